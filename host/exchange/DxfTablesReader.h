// CDxfTablesReader: the TABLES section of a DXF file read into the tables of a drawing being read: the
// LAYER table through the layer table's own reader, the LTYPE table's named entries as line types.
#pragma once

#include "core/linetypes/LineType2.h"
#include "host/exchange/DrawingFormat.h"

#include <memory>
#include <vector>

class CDxfFileStream;
class CDxfLayerNames;
class CLTypeArray;
class CLayerActivation;

class CDxfTablesReader {
public:
    // Reads into lineTypes and layers (both the reader's, not yet the drawing's) and counts what it
    // read in report; the layers a LAYER table is filled up with are spare for layerNames.
    CDxfTablesReader(CDxfFileStream& stream, CLTypeArray& lineTypes, CLayerActivation& layers,
                     CDxfLayerNames& layerNames, HostReadReport& report);

    // Reads the section from its name group on, up to its ENDSEC; false with the stream's error set
    // when the file ends first.
    bool Read();

private:
    bool ReadLineTypeTable();
    void AppendTableLineTypes();
    void DropRepeatedLayers();
    void FillUpLayers();
    void GivePlainLineType();

    CDxfFileStream& m_stream;
    CLTypeArray& m_lineTypes;
    CLayerActivation& m_layers;
    CDxfLayerNames& m_layerNames;
    HostReadReport& m_report;
    // The LTYPE table's line types, kept aside until the section ends: the layer table's reader empties
    // the line-type table when its layers bring line types of their own.
    std::vector<std::unique_ptr<CLineType2>> m_tableLineTypes;
};
