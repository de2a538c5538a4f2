// The example slope face document, drawn with the libraries' entities and saved as the host saves.
#include "tests/support/example_parts/SlopeFaceDocument.h"

#include "core/document/ObjManage.h"
#include "core/entities/ImageObject.h"
#include "core/entities/Line.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LineType.h"
#include "core/linetypes/LineType2.h"
#include "core/operations/Hatch.h"
#include "host/HostView.h"
#include "tests/support/example_parts/ExampleDocument.h"

#include <memory>

namespace example_parts {

namespace {

namespace fs = std::filesystem;

// Line types and layers of the drawing, by index.
enum { kTypeOutline, kTypeHatch, kTypeRoad };
enum { kLayerSlope = 1, kLayerHatch, kLayerRoad, kLayerPhoto };

// The names the stored hatch and image keep: relative to the examples folder.
constexpr char kPatternName[] = "patterns/anchor.hat";
constexpr char kPhotoName[] = "site-photo.png";
constexpr char kDocumentName[] = "slope-face.zdoc";

// A hatch over outline (the caller keeps it) on the hatch layer; null when nothing was generated.
std::unique_ptr<CHatch> Hatch(CLine* outline, const char* pattern, double angleOrScale, double pitch)
{
    auto hatch = std::make_unique<CHatch>(kTypeHatch, kLayerHatch, 100, 0);
    if (hatch->Create(outline, pattern, angleOrScale, pitch, 0.0) != 1)
        return nullptr;
    return hatch;
}

} // namespace

CLineType2* NewSlopeLineType(int id)
{
    return new CLineType2("slope", kStyleSolid, 2, 0.35, RGB(120, 70, 20), RGB(0, 255, 255), 0, nullptr, id);
}

CLine* SlopeFaceOutline(int lineType, int layer)
{
    return Polyline(lineType, layer,
                    {{-170, kSlopeFoot}, {50, kSlopeFoot}, {kBermRight, kSlopeCrown}, {kBermLeft, kSlopeCrown},
                     {-170, kSlopeFoot}});
}

CLine* BermOutline(int lineType, int layer)
{
    return Polyline(lineType, layer,
                    {{kBermLeft, kSlopeCrown}, {kBermRight, kSlopeCrown}, {kBermRight, kBermTop},
                     {kBermLeft, kBermTop}, {kBermLeft, kSlopeCrown}});
}

namespace {

bool Draw(CHostDocument& document, std::string& why)
{
    CLTypeArray* types = document.m_pLTypes;
    types->Add(NewSlopeLineType(kTypeOutline));
    types->Add(new CLineType2("hatch", kStyleSolid, 1, 0.13, RGB(0, 110, 40), RGB(0, 255, 255), 0, nullptr, kTypeHatch));
    types->Add(new CLineType2("road", kStyleSolid, 2, 0.35, RGB(60, 60, 60), RGB(0, 255, 255), 0, nullptr, kTypeRoad));
    NameLayers(document.m_pLayers, {{kLayerSlope, "SLOPE"}, {kLayerHatch, "HATCH"}, {kLayerRoad, "ROAD"},
                                    {kLayerPhoto, "PHOTO"}});
    CObjManage* manage = document.m_pManage;

    // The slope face and its hatch of 45-degree lines 5 mm apart.
    CLine* face = SlopeFaceOutline(kTypeOutline, kLayerSlope);
    manage->AddTail(face, 0);
    std::unique_ptr<CHatch> faceHatch = Hatch(face, kHatchNormalCross, 45.0, 5.0);
    // The berm and its anchor heads, the pattern's 5 mm cells at twice their size.
    CLine* berm = BermOutline(kTypeOutline, kLayerSlope);
    manage->AddTail(berm, 0);
    std::unique_ptr<CHatch> bermHatch = Hatch(berm, kPatternName, 2.0, 0.0);
    if (faceHatch == nullptr || bermHatch == nullptr) {
        why = "a hatch generated nothing";
        return false;
    }
    manage->AddTail(faceHatch.release(), 0);
    manage->AddTail(bermHatch.release(), 0);

    // The road at the foot of the slope.
    manage->AddTail(Polyline(kTypeRoad, kLayerRoad, {{-190, -70}, {190, -70}}), 0);
    manage->AddTail(Polyline(kTypeRoad, kLayerRoad, {{-190, -95}, {190, -95}}), 0);

    // The site photo beside the slope.
    auto photo = std::make_unique<CImageObject>();
    if (photo->LoadImageA(kPhotoName) != 1) {
        why.assign(kPhotoName).append(" cannot be read");
        return false;
    }
    photo->SetProperty(kPropLineType, kTypeOutline);
    photo->SetProperty(kPropLayer, kLayerPhoto);
    photo->SetLeftBottom(CDPoint(kPhotoLeft, kPhotoBottom));
    photo->SetRightTop(CDPoint(kPhotoRight, kPhotoTop));
    manage->AddTail(photo.release(), 0);
    return true;
}

} // namespace

bool WriteSlopeFaceDocument(const fs::path& folder, std::string& why)
{
    return WriteExampleDocument(folder, kDocumentName, [](CHostView& view, std::string& drawWhy) {
        return Draw(*view.GetHostDocument(), drawWhy);
    }, why);
}

} // namespace example_parts
