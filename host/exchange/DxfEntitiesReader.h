// CDxfEntitiesReader: the ENTITIES section of a DXF file, each entity read by the reader registered for
// its DXF name (core/dxf/DxfReaderRegistry.h); kinds nothing reads are passed over and counted.
#pragma once

#include "core/dxf/DxfReaderRegistry.h"
#include "host/exchange/DrawingFormat.h"

#include <memory>
#include <string>
#include <vector>

class CDxfFileStream;
class CMyObList;
class CObList;
class CObject;
struct dxfLTypes;

// A drawing without line types (one made new, read from a file without a LAYER table) gets a plain one
// (continuous, black, the thinnest width) in place 0 before any entity is read, in a block or in the
// ENTITIES section: the view's line type for new entities and the dependent line type of the default
// layers name that place. Otherwise the first line type an entity brings would land there, and every
// entity without line-type groups after it would take that entity's colour, pattern and weight.
void HoldFirstDxfLineType(dxfLTypes* context);

// The reader of the DXF entity name (as the file spells it) in the host, in the ENTITIES section and
// inside blocks alike: the one the registry has, and for an LWPOLYLINE the host's own
// (CDxfLwPolylineReader); null for a kind nothing reads.
const IDxfEntityReader* HostDxfEntityReader(const CString& name);

class CDxfEntitiesReader {
public:
    // Reads entities at the drawing scale 1:scale with the tables of context into entities (the
    // reader's list, not yet the drawing's) and counts them in report. The entities start with the
    // line type and layer the view gives new entities, asked once here. An INSERT places the entities
    // of its block of blocks (the CBlock objects read from BLOCKS) among them; the block reader counts
    // the INSERTs.
    CDxfEntitiesReader(CDxfFileStream& stream, dxfLTypes* context, int scale, CMyObList& entities,
                       CObList& blocks, HostReadReport& report);

    // Reads the section from its name group on, up to its ENDSEC; false with the stream's error set
    // when the file ends first. The counts reach the report either way.
    bool Read();

private:
    // One entity name of the section (as the file spells it): who reads it and what became of its
    // entities. The report's maps are filled from these once, at the end of the section.
    struct Kind {
        std::string name;                          // all of the name's bytes
        std::string reportName;                    // the name up to a NUL byte, as the report keys it
        const IDxfEntityReader* reader = nullptr;  // null: nothing reads the kind
        bool countedWhenSkipped = true;            // a SEQEND is passed over without a count
        bool insert = false;                       // an INSERT: its block's entities placed
        int read = 0;
        int skipped = 0;
        int dropped = 0;
        int projected = 0;                         // of those read, read as the plan view of a tilted plane
    };

    bool ReadEntities();
    // Places the entities of the INSERT whose group 0 was just read; false when the file ends in it.
    bool ReadInsert();
    // The kind of the entity name in value, added at its first appearance.
    Kind& KindOf(const CString& value);
    // Keeps what an entity's reader gave: an entity is read, no entity (or an object that is no
    // entity) dropped, an entity the reader skipped counted as skipped (under the name it gives).
    void Keep(Kind& kind, DxfEntityRead read);
    void Report();

    CDxfFileStream& m_stream;
    dxfLTypes* m_context;
    DxfEntityProperties m_properties;
    CMyObList& m_entities;
    CObList& m_blocks;
    HostReadReport& m_report;
    std::vector<Kind> m_kinds;
};
