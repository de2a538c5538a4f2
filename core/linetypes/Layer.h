// CLayer, one layer of a drawing: shown name, export name for DXF and DWG, visible and enabled flags
// and the dependent line type of its entities whose own line type is -1.
#pragma once

#include "platform/base/Object.h"
#include "platform/base/String.h"

class CLineType2;
class CStdioFile;
struct dxfLTypes;

// Bytes of the short name shown in narrow places, before its ellipsis.
constexpr int kShortNameBytes = 12;

class CLayer : public CObject {
    ZV_DECLARE_SERIAL(CLayer)
public:
    explicit CLayer(CString name = "LAYER");
    ~CLayer() override;

    int GetDependLinetypeId() const { return m_dependLTypeId; }
    void SetDependLinetypeId(int id) { m_dependLTypeId = id; }
    CString GetExportName() const { return m_exportName; }
    void SetExportName(CString name);
    // A count that goes up whenever any layer's export name is set (through SetExportName, loading or
    // DXF input), so that a table's lookup by export name knows when to look again.
    static unsigned long long GetExportNameChanges();

    // Name, and from version 300 on export name, dependent line type and the two flags.
    void Serialize(CArchive& ar) override;

    // Reads one entry of the DXF LAYER table, up to and including the next group 0 (whose value is
    // left in value). Returns the line type the entry describes (new, the caller's), or null when it
    // names neither linetype nor colour. endOfFile, when given, tells whether the file ended first.
    CLineType2* SetFromDxf(CStdioFile* file, CString& value, bool* endOfFile = nullptr);

    // The name cut to at most bytes bytes, never inside a double-byte character, with "…" appended
    // when cut; stored and returned.
    CString MakeShortName(int bytes);
    // The stored short name, made when there is none.
    CString GetShortName();

    // DXF colour number of the dependent line type in the reader's line-type table, 0 without one.
    int GetColorCode(dxfLTypes* context);

    int m_id = 0;               // index in the table
    CString m_name;             // shown to the user
    int m_visible = 1;
    int m_enable = 1;           // its entities can be picked and snapped to
    int m_dxfLTypeIndex = 2;    // line type found or added for it by the DXF reader
    int m_dependLTypeId = 0;    // line type of its entities whose line type is -1
    CString m_exportName;       // written to DXF and DWG, matched on DXF input; set by SetExportName
    CString m_shortName;        // empty until made
};
