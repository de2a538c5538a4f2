// The example drawing document examples/slope-face.zdoc: a slope face hatched with a built-in pattern,
// its berm hatched with the example pattern file of anchor heads, the road at its foot and the site
// photo placed beside it. Built with the libraries in a host of its own and saved as the host saves.
#pragma once

#include <filesystem>
#include <string>

class CLine;
class CLineType2;

namespace example_parts {

// Where the pieces of the example lie, in paper millimetres (the tests look for them in its pictures).
// The slope face: a trapezoid from the foot (-170, -50)-(50, -50) to the crown (-140, 60)-(20, 60).
constexpr double kSlopeFoot = -50.0, kSlopeCrown = 60.0;
// The berm above it: the rectangle (-140, 60)-(20, 80).
constexpr double kBermLeft = -140.0, kBermRight = 20.0, kBermTop = 80.0;
// The site photo (64 x 48 pixels, 4:3): the rectangle (80, -20)-(176, 52).
constexpr double kPhotoLeft = 80.0, kPhotoBottom = -20.0, kPhotoRight = 176.0, kPhotoTop = 52.0;

// The line type the slope examples draw the outlines of slope and berm with, as line type id.
CLineType2* NewSlopeLineType(int id);
// The slope face and the berm above it as new closed polylines with that line type and layer.
CLine* SlopeFaceOutline(int lineType, int layer);
CLine* BermOutline(int lineType, int layer);

// Writes folder/slope-face.zdoc from folder/patterns/anchor.hat and folder/site-photo.png, which must be
// there; the hatch and the image keep those names relative to folder. False with the cause in why.
bool WriteSlopeFaceDocument(const std::filesystem::path& folder, std::string& why);

} // namespace example_parts
