// The line-type groups of a DXF entity and the line type they make.
#include "core/dxf/DxfEntityStyle.h"

#include "core/linetypes/LineType.h"
#include "core/linetypes/LineType2.h"
#include "core/linetypes/TextScan.h"

#include <map>
#include <memory>
#include <tuple>

namespace {

constexpr int kDxfCodeLineWeight = 370;

}  // namespace

bool DxfEntityStyle::Take(int code, const CString& value)
{
    switch (code) {
    case kDxfCodeLinetype:
        styleRead = true;
        style = CLineType::GetLTypeFromDxf(value);
        return true;
    case kDxfCodeColour:
        colourRead = true;
        colour = CLineType::GetLColorFromDxf(LeadingInt(value));
        return true;
    default:
        return false;
    }
}

bool DxfEntityStyle::TakeWeight(int code, const CString& value)
{
    if (code != kDxfCodeLineWeight)
        return false;
    widthIndex = CLineType::GetLWeightFromDxf(value);
    return true;
}

CLineType2* DxfEntityStyle::NewLineType() const { return CLineType2::FromDxf(style, widthIndex, colour); }

CLineType2* DxfEntityStyle::LineTypeKey() const
{
    // Never freed: the keys outlive every table and reading, and the pens they hold the program's end.
    using Key = std::tuple<int, int, COLORREF>;
    static auto* const keys = new std::map<Key, std::unique_ptr<CLineType2>>();
    std::unique_ptr<CLineType2>& key = (*keys)[Key(style, widthIndex, colour)];
    if (!key)
        key.reset(NewLineType());
    return key.get();
}
