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
// The colour number and the linetype name (in any case) that name the layer's.
constexpr int kDxfColourByLayer = 256;
constexpr const char* kDxfLinetypeByLayer = "BYLAYER";
// The colour number and the linetype name (in any case) that name the INSERT's.
constexpr int kDxfColourByBlock = 0;
constexpr const char* kDxfLinetypeByBlock = "BYBLOCK";

}  // namespace

bool DxfEntityStyle::Take(int code, const CString& value)
{
    // A group that names the layer's colour or linetype means what its absence means: the entity
    // follows its layer there, whatever an earlier group of the same code said.
    switch (code) {
    case kDxfCodeLinetype:
        styleRead = value.CompareNoCase(kDxfLinetypeByLayer) != 0;
        styleByBlock = value.CompareNoCase(kDxfLinetypeByBlock) == 0;
        style = styleRead ? CLineType::GetLTypeFromDxf(value) : DxfEntityStyle().style;
        return true;
    case kDxfCodeColour: {
        const int number = LeadingInt(value);
        colourRead = number != kDxfColourByLayer;
        colourByBlock = number == kDxfColourByBlock;
        colour = colourRead ? CLineType::GetLColorFromDxf(number) : DxfEntityStyle().colour;
        return true;
    }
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
