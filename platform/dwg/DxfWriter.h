// DxfWriter: turns a drawing database into the text of an ASCII DXF file of release 2000 (AC1015):
// header, classes, tables, blocks, entities and objects, with handles and owners as other CAD
// programs expect them, and every string in Shift-JIS as the header's code page says. The text goes
// out in pieces as it is made, so that it is never held whole.
#pragma once

#include "platform/dwg/DxfEntitySection.h"
#include "platform/dwg/DxfGroupWriter.h"
#include "platform/dwg/OdDb.h"
#include "platform/dwg/OdGePoint3d.h"
#include "platform/dwg/OdString.h"

#include <string>
#include <string_view>
#include <vector>

class OdDbDatabase;

class DxfWriter {
public:
    // The text goes to sink, in order (see DxfGroupWriter::Sink); the entities' records are those
    // formatted into entities, which has seen every entity of the model space.
    DxfWriter(const OdDbDatabase& database, DxfEntitySection& entities, DxfGroupWriter::Sink sink);
    void Write();

private:
    // A layer or line type an entity names that its table lacks (its record was renamed): written
    // with the defaults so that every name the entities use is defined.
    struct ExtraRecord {
        OdString name;
        OdUInt64 handle;
    };
    // Group pairs.
    void Pair(int code, std::string_view value) { m_groups.Pair(code, value); }
    void Name(int code, const OdString& name);
    void Integer(int code, long long value) { m_groups.Integer(code, value); }
    void Real(int code, double value) { m_groups.Real(code, value); }
    void Handle(int code, OdUInt64 handle) { m_groups.Handle(code, handle); }
    void Point(int code, double x, double y) { m_groups.Point(code, x, y); }
    void Point(int code, const OdGePoint3d& point) { m_groups.Point(code, point); }
    void Reactors(OdUInt64 owner);

    void WriteHeader();
    void WriteClasses();
    void WriteTables();
    void WriteViewportTable();
    void WriteLinetypeTable();
    void WriteLayerTable();
    void WriteTextStyleTable();
    void WriteOtherTables();
    void WriteBlockRecordTable();
    void WriteBlocks();
    void WriteEntities();
    void WriteObjects();
    void WriteLayout(OdUInt64 handle, const char* name, int tabOrder, OdUInt64 blockRecord);
    void TableStart(const char* name, OdUInt64 handle, size_t count);
    void RecordStart(const char* type, OdUInt64 handle, OdUInt64 owner, const char* subclass);

    OdUInt64 Allocate() { return m_nextHandle++; }

    const OdDbDatabase& m_database;
    DxfEntitySection& m_entities;
    DxfGroupWriter m_groups;
    OdUInt64 m_nextHandle;
    std::vector<ExtraRecord> m_extraLayers;
    std::vector<ExtraRecord> m_extraLinetypes;
    bool m_hasExtents = false;
    OdGePoint3d m_extentsMin;
    OdGePoint3d m_extentsMax;

    // Handles of what the file holds beyond the database's own objects.
    OdUInt64 m_blockRecordTable, m_viewportTable, m_activeViewport, m_viewTable, m_ucsTable, m_appIdTable, m_acadAppId;
    OdUInt64 m_dimStyleTable, m_standardDimStyle;
    OdUInt64 m_modelBlock, m_modelBlockEnd, m_paperBlock, m_paperBlockEnd;
    OdUInt64 m_rootDictionary, m_groupDictionary, m_layoutDictionary, m_modelLayout, m_paperLayout;
    OdUInt64 m_mlineStyleDictionary, m_standardMlineStyle, m_plotStyleDictionary, m_normalPlotStyle;
};
