// CLayer's DXF side: the reader of one LAYER entry of the TABLES section and the colour code it takes
// from its line type.
#include "core/linetypes/Layer.h"

#include "core/dxf/DxfEntityStyle.h"
#include "core/dxf/DxfLTypes.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LineType2.h"

namespace {

// DXF group codes of a LAYER entry.
constexpr int kDxfCodeName = 2;

}  // namespace

CLineType2* CLayer::SetFromDxf(CStdioFile* file, CString& value, bool* endOfFile)
{
    DxfEntityStyle lineStyle;
    CString linetypeName;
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
            SetExportName(value);
            MakeShortName(kShortNameBytes);
            break;
        default:
            if (lineStyle.Take(code, value) && code == kDxfCodeLinetype)
                linetypeName = value;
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
    if (lineStyle.styleRead)
        type->m_dxfName = linetypeName;
    return type;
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
