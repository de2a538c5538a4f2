// The example document of the slope's dimensions: the slope, road, drain and catch basin drawn with the
// libraries' entities, their dimensions made in a drawing view as a command makes them, and the drawing
// saved as the host saves.
#include "tests/support/example_parts/SlopeDimensionsDocument.h"

#include "core/dimensions/SizeJntLine.h"
#include "core/dimensions/SizeLine.h"
#include "core/dimensions/SizeRadius.h"
#include "core/document/ObjManage.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/geometry/Constants.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LineType.h"
#include "core/linetypes/LineType2.h"
#include "host/HostView.h"
#include "tests/support/example_parts/SlopeFaceDocument.h"

#include <cmath>
#include <iterator>
#include <memory>

namespace example_parts {

namespace {

namespace fs = std::filesystem;

// Line types and layers of the drawing, by index.
enum { kTypeOutline, kTypeRoad, kTypeDrain, kTypeDimension, kTypeDimensionText };
enum { kLayerSlope = 1, kLayerRoad, kLayerDrain, kLayerDimension };

constexpr char kDocumentName[] = "slope-dimensions.zdoc";
// The radius dimension leaves the basin's centre 30 degrees below the level, to the right.
constexpr double kBasinRadiusAngle = -kPi / 6.0;
// Lengths in metres (unit 2) with two decimals and their label.
constexpr int kUnitMetre = 2;
constexpr int kMetreDecimals = 2;

CDPoint At(const PaperPoint& p) { return CDPoint(p.x, p.y); }

COLORREF Colour(const PaperColour& colour) { return RGB(colour.red, colour.green, colour.blue); }

// What every dimension of the plan shares: the header before its value in metres, on the dimension layer.
void ShowInMetres(CSizeObj& dimension, const char* header)
{
    dimension.m_strTextHeader = header;
    dimension.m_nTextLUnit = kUnitMetre;
    dimension.m_nTextLDigit = kMetreDecimals;
    dimension.m_nTextLBUnit = 1;
    dimension.SetProperty(kPropLayer, kLayerDimension);
}

// A linear dimension of from-to along the dimension line start-end.
std::unique_ptr<CSizeLine> Linear(const PaperPoint& from, const PaperPoint& to, const CDPoint& start,
                                  const CDPoint& end, const char* header)
{
    auto dimension = std::make_unique<CSizeLine>();
    dimension->m_ptSubS = At(from);
    dimension->m_ptSubE = At(to);
    dimension->m_ptSizeS = start;
    dimension->m_ptSizeE = end;
    ShowInMetres(*dimension, header);
    return dimension;
}

std::unique_ptr<CSizeLine> SlopeLength()
{
    const auto [start, end] = SlopeLengthLine();
    return Linear(kSlopeLengthFrom, kSlopeLengthTo, At(start), At(end), "法長 L=");
}

std::unique_ptr<CSizeLine> BermWidth()
{
    return Linear(kBermWidthFrom, kBermWidthTo, CDPoint(kBermWidthLineX, kBermWidthFrom.y),
                  CDPoint(kBermWidthLineX, kBermWidthTo.y), "小段幅 W=");
}

// The basin's radius: the line from the centre through the circle, the value beyond it.
std::unique_ptr<CSizeRadius> BasinRadius()
{
    auto dimension = std::make_unique<CSizeRadius>();
    dimension->m_ptSizeS = At(kBasinCentre);
    dimension->m_ptSizeE = At(BasinRadiusEnd());
    dimension->m_nDirectType = kDimLineThrough;
    dimension->m_nTextPos = kDimTextBeyondEnd;
    ShowInMetres(*dimension, "R=");
    return dimension;
}

// The drain's length, shown along a dimension polyline outside the drain; null without one.
std::unique_ptr<CSizeJntLine> DrainLength(CLine* drain)
{
    auto dimension = std::make_unique<CSizeJntLine>(drain);
    CLine* line = dimension->m_pSizeLine;
    if (line == nullptr || line->GetSize() != (int)std::size(kDrainDimension))
        return nullptr;
    for (int i = 0; i < line->GetSize(); ++i)
        line->SetPt(i, kDrainDimension[i].x, kDrainDimension[i].y);
    ShowInMetres(*dimension, "延長 L=");
    return dimension;
}

bool Draw(CHostView& view, std::string& why)
{
    CHostDocument& document = *view.GetHostDocument();
    CLTypeArray* types = document.m_pLTypes;
    const COLORREF reverse = RGB(0, 255, 255);
    types->Add(NewSlopeLineType(kTypeOutline));
    types->Add(new CLineType2("road", kStyleSolid, 2, 0.35, RGB(60, 60, 60), reverse, 0, nullptr, kTypeRoad));
    types->Add(new CLineType2("drain", kStyleSolid, 2, 0.35, RGB(0, 90, 200), reverse, 0, nullptr, kTypeDrain));
    types->Add(new CLineType2("dimension", kStyleSolid, 1, 0.13, Colour(kDimensionLineColour), reverse, 0, nullptr,
                              kTypeDimension));
    types->Add(new CLineType2("dimension text", kStyleSolid, 1, 0.13, Colour(kDimensionTextColour), reverse, 0,
                              nullptr, kTypeDimensionText));
    NameLayers(document.m_pLayers, {{kLayerSlope, "SLOPE"}, {kLayerRoad, "ROAD"}, {kLayerDrain, "DRAIN"},
                                    {kLayerDimension, "DIMENSION"}});
    // New dimensions ask the view for these two.
    document.m_nDimLineType = kTypeDimension;
    document.m_nDimLineType2 = kTypeDimensionText;
    CObjManage* manage = document.m_pManage;

    // The slope face, its berm, the road at its foot, the drain and its catch basin.
    manage->AddTail(SlopeFaceOutline(kTypeOutline, kLayerSlope), 0);
    manage->AddTail(BermOutline(kTypeOutline, kLayerSlope), 0);
    for (double y : {kRoadTop, kRoadBottom})
        manage->AddTail(Polyline(kTypeRoad, kLayerRoad, {{-195, y}, {195, y}}), 0);
    CLine* drain = Polyline(kTypeDrain, kLayerDrain, kDrain, std::size(kDrain));
    manage->AddTail(drain, 0);
    CDPoint centre = At(kBasinCentre);
    auto basin = std::make_unique<CArc>(&centre, kBasinRadius);
    basin->SetProperty(kPropLineType, kTypeDrain);
    basin->SetProperty(kPropLayer, kLayerDrain);
    manage->AddTail(basin.release(), 0);

    // The dimensions.
    std::unique_ptr<CSizeJntLine> drainLength = DrainLength(drain);
    if (drainLength == nullptr) {
        why = "the drain's dimension has no polyline of the drain's points";
        return false;
    }
    std::unique_ptr<CSizeObj> dimensions[] = {SlopeLength(), BermWidth(), BasinRadius(), std::move(drainLength)};
    for (std::unique_ptr<CSizeObj>& dimension : dimensions) {
        if (!PlaceAsPainted(view, *dimension)) {
            why = "no surface to place the dimensions on";
            return false;
        }
        manage->AddTail(dimension.release(), 0);
    }
    return true;
}

} // namespace

std::pair<PaperPoint, PaperPoint> SlopeLengthLine()
{
    // Out to the left of the edge from the foot to the crown.
    const double dx = kSlopeLengthTo.x - kSlopeLengthFrom.x, dy = kSlopeLengthTo.y - kSlopeLengthFrom.y;
    const double outX = -dy / std::hypot(dx, dy) * kSlopeLengthOffset;
    const double outY = dx / std::hypot(dx, dy) * kSlopeLengthOffset;
    return {{kSlopeLengthFrom.x + outX, kSlopeLengthFrom.y + outY}, {kSlopeLengthTo.x + outX, kSlopeLengthTo.y + outY}};
}

PaperPoint BasinRadiusEnd()
{
    return {kBasinCentre.x + kBasinRadius * std::cos(kBasinRadiusAngle),
            kBasinCentre.y + kBasinRadius * std::sin(kBasinRadiusAngle)};
}

bool WriteSlopeDimensionsDocument(const fs::path& folder, std::string& why)
{
    return WriteExampleDocument(folder, kDocumentName, Draw, why);
}

} // namespace example_parts
