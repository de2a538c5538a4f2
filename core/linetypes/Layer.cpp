// CLayer: its archive record, the DXF LAYER entry reader and the short name.
#include "core/linetypes/Layer.h"

#include "core/host/ArchiveVersion.h"
#include "core/linetypes/DxfEntityStyle.h"
#include "core/linetypes/DxfLTypes.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LineType2.h"
#include "platform/Archive.h"

ZV_IMPLEMENT_SERIAL(CLayer, CObject, 1)

namespace {

// The layer record carries export name, dependent line type and flags from this version on.
constexpr int kLayerRecordFullVersion = 300;

// DXF group codes of a LAYER entry.
constexpr int kDxfCodeName = 2;

}  // namespace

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
        m_exportName = m_name;
        if (version >= kLayerRecordFullVersion)
            ar >> m_exportName >> m_dependLTypeId >> m_visible >> m_enable;
        MakeShortName(kShortNameBytes);
    }
}

CLineType2* CLayer::SetFromDxf(CStdioFile* file, CString& value, bool* endOfFile)
{
    DxfEntityStyle lineStyle;
    bool reachedEnd = true;
    int code = 0;
    while (ReadDxfGroup(file, code, value)) {
        if (code == kDxfCodeEntity) {
            reachedEnd = false;
            break;
        }
        switch (code) {
        case kDxfCodeName:
            m_name = value;
            m_exportName = value;
            MakeShortName(kShortNameBytes);
            break;
        default:
            lineStyle.Take(code, value);
            break;
        }
    }
    if (endOfFile != nullptr)
        *endOfFile = reachedEnd;
    if (!lineStyle.Given())
        return nullptr;
    CLineType2* type = lineStyle.NewLineType();
    if (!m_name.IsEmpty())
        type->m_name = m_name;
    return type;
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

int CLayer::GetColorCode(dxfLTypes* context)
{
    if (context == nullptr || context->pLTypes == nullptr)
        return 0;
    CLineType2* type = context->pLTypes->GetLtype(m_dependLTypeId);
    if (type == nullptr)
        return 0;
    return type->GetRGBToDxf(type->m_dxfColorKind != 0 ? type->m_revColor : type->m_stdColor);
}
