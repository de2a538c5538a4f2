// CLayer: its archive record and the short name. Its DXF side is in core/dxf/LayerDxf.cpp.
#include "core/linetypes/Layer.h"

#include "core/hostlink/ArchiveVersion.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LineType2.h"
#include "platform/base/Archive.h"

ZV_IMPLEMENT_SERIAL(CLayer, CObject, 1)

namespace {

// The layer record carries export name, dependent line type and flags from this version on.
constexpr int kLayerRecordFullVersion = 300;

unsigned long long exportNameChanges = 0;

}  // namespace

void CLayer::SetExportName(CString name)
{
    m_exportName = name;
    ++exportNameChanges;
}

unsigned long long CLayer::GetExportNameChanges() { return exportNameChanges; }

CLayer::CLayer(CString name) : m_name(name), m_exportName(name)
{
}

CLayer::~CLayer() = default;

void CLayer::Serialize(CArchive& ar)
{
    const int version = GetArchiveVersion();
    if (ar.IsStoring()) {
        ar << m_name;
        if (version >= kLayerRecordFullVersion)
            ar << m_exportName << m_dependLTypeId << m_visible << m_enable;
    } else {
        ar >> m_name;
        SetExportName(m_name);
        if (version >= kLayerRecordFullVersion) {
            ar >> m_exportName >> m_dependLTypeId >> m_visible >> m_enable;
            SetExportName(m_exportName);
        }
        MakeShortName(kShortNameBytes);
    }
}

CString CLayer::MakeShortName(int bytes)
{
    if (bytes < 0)
        bytes = 0;
    if (m_name.GetLength() <= bytes) {
        m_shortName = m_name;
        return m_shortName;
    }
    // Step through whole characters; a double-byte character that the cut would split is left out.
    const char* text = m_name.GetString();
    int kept = 0;
    while (kept < bytes) {
        if (IsDBCSLeadByte((BYTE)text[kept])) {
            if (kept + 1 == bytes)
                break;
            kept += 2;
        } else {
            kept += 1;
        }
    }
    m_shortName = m_name.Left(kept) + "…";
    return m_shortName;
}

CString CLayer::GetShortName()
{
    if (m_shortName.IsEmpty())
        MakeShortName(kShortNameBytes);
    return m_shortName;
}
