// The example drawing document examples/slope-dimensions.zdoc: the slope face and its berm, the road, a
// drain along the berm and down beside the slope into a catch basin, and their dimensions: the slope
// length and the berm width (linear), the basin's radius and the drain's length (polyline length).
// Built with the libraries in a host of its own, the dimensions with the host's dimension line types,
// and saved as the host saves.
#pragma once

#include "tests/support/example_parts/ExampleDocument.h"

#include <filesystem>
#include <string>
#include <utility>

namespace example_parts {

// Where the pieces lie, in paper millimetres at 1:100 (the tests look for them in its pictures).
// The slope face, (-170, -50)-(50, -50) at its foot to (-140, 60)-(20, 60) at its crown, and the berm
// above it up to y 80, as in the slope face example.
// The slope length: the face's left edge, dimensioned 12 mm out to its left.
constexpr PaperPoint kSlopeLengthFrom{-170.0, -50.0}, kSlopeLengthTo{-140.0, 60.0};
constexpr double kSlopeLengthOffset = 12.0;
// Its dimension line, from the foot's end to the crown's.
std::pair<PaperPoint, PaperPoint> SlopeLengthLine();
// The berm width at the berm's right end, dimensioned along x 35.
constexpr PaperPoint kBermWidthFrom{20.0, 60.0}, kBermWidthTo{20.0, 80.0};
constexpr double kBermWidthLineX = 35.0;
// The drain: along the berm at y 85, then down at x 60 to the top of the catch basin; its dimension
// polyline runs 8 mm outside it.
constexpr PaperPoint kDrain[] = {{-140.0, 85.0}, {60.0, 85.0}, {60.0, -56.0}};
constexpr PaperPoint kDrainDimension[] = {{-140.0, 93.0}, {68.0, 93.0}, {68.0, -56.0}};
// The catch basin, a circle, and the end of its radius dimension on the circle, 30 degrees below the
// centre's level to the right.
constexpr PaperPoint kBasinCentre{60.0, -62.0};
constexpr double kBasinRadius = 6.0;
PaperPoint BasinRadiusEnd();
// The road's two edges, from x -195 to 195.
constexpr double kRoadTop = -80.0, kRoadBottom = -105.0;

// The value texts, as the dimensions show them at 1:100 (in the libraries' Shift-JIS).
constexpr char kSlopeLengthText[] = "法長 L=11.40m";
constexpr char kBermWidthText[] = "小段幅 W=2.00m";
constexpr char kBasinRadiusText[] = "R=0.60m";
constexpr char kDrainLengthText[] = "延長 L=34.10m";

// The colours of the dimensions' two line types: dimension and extension lines; marks and texts.
struct PaperColour {
    int red, green, blue;
};
constexpr PaperColour kDimensionLineColour{0, 130, 0};
constexpr PaperColour kDimensionTextColour{200, 0, 0};

// Writes folder/slope-dimensions.zdoc. False with the cause in why.
bool WriteSlopeDimensionsDocument(const std::filesystem::path& folder, std::string& why);

} // namespace example_parts
