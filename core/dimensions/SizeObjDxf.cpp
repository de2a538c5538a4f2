// The DXF DIMENSION reader: one DIMENSION entity's groups turned into a linear, radius (diameter) or
// angle dimension, and its registration under "DIMENSION" for the host's reader and the block reader.
#include "core/dimensions/SizeObj.h"

#include "core/dimensions/SizeAngle.h"
#include "core/dimensions/SizeLine.h"
#include "core/dimensions/SizeRadius.h"
#include "core/dxf/DxfGroup.h"
#include "core/dxf/DxfReaderRegistry.h"
#include "core/entities/Arc.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Intersections.h"
#include "platform/base/File.h"

#include <cmath>
#include <memory>
#include <utility>

namespace {

// Groups of the DIMENSION entity the reader takes; every other group is passed over.
constexpr int kCodeText = 1;
constexpr const char* kMeasuredValueText = "<>";
constexpr int kCodeDefinitionX = 10;   // D10 and the other points: x at 1n, y at 2n
constexpr int kCodeTextX = 11;
constexpr int kCodeFirstX = 13;
constexpr int kCodeSecondX = 14;
constexpr int kCodeArcX = 15;
constexpr int kCodeArcPointX = 16;
constexpr int kCodeYOffset = 10;
constexpr int kCodeFlags = 70;

// The dimension type is the flags modulo 32; the higher bits (block reference, user text position)
// are not the type.
constexpr int kDimensionTypeModulus = 32;
enum DxfDimensionType : int {
    kDxfRotated = 0,
    kDxfAligned = 1,
    kDxfAngleTwoLines = 2,
    kDxfDiameter = 3,
    kDxfRadius = 4,
    kDxfAngleThreePoints = 5,
};

// What the result kind says about the dimension made.
constexpr int kResultNone = -1;
constexpr int kResultRadius = 1;
constexpr int kResultLinear = 2;
constexpr int kResultAngle = 3;

// CrossLL's answer for two parallel lines.
constexpr int kCrossParallel = -1;

// What one DIMENSION entity says; points that never come stay (0, 0).
struct DxfDimensionGroups {
    CDPoint d10, d11, d13, d14, d15, d16;
    int flags = 0;
    bool hasText = false;
    CString text;
    CString layer;
};

// The points and their x groups; the y group of each is 10 more.
struct PointGroup {
    int xCode;
    CDPoint DxfDimensionGroups::*point;
};
constexpr PointGroup kPointGroups[] = {
    {kCodeDefinitionX, &DxfDimensionGroups::d10}, {kCodeTextX, &DxfDimensionGroups::d11},
    {kCodeFirstX, &DxfDimensionGroups::d13},      {kCodeSecondX, &DxfDimensionGroups::d14},
    {kCodeArcX, &DxfDimensionGroups::d15},        {kCodeArcPointX, &DxfDimensionGroups::d16},
};

// Sets the x or y of the point whose group code is code from the value line, as paper millimetres at
// the scale 1:scale; nothing for a code that is no point's.
void SetCoordinate(DxfDimensionGroups& groups, int code, const CString& value, int scale)
{
    for (const PointGroup& group : kPointGroups) {
        if (code == group.xCode)
            (groups.*group.point).x = DxfPaperCoordinate(value, scale);
        else if (code == group.xCode + kCodeYOffset)
            (groups.*group.point).y = DxfPaperCoordinate(value, scale);
    }
}

// Reads the entity's groups up to the next group 0, whose value stays in value; at the end of the file
// the groups read so far. Coordinates become paper millimetres at the scale 1:scale; text that is no
// finite number reads 0.
DxfDimensionGroups ReadGroups(CStdioFile* file, CString& value, int scale)
{
    DxfDimensionGroups groups;
    int code = -1;
    while (ReadDxfGroup(file, code, value)) {
        if (code == kDxfCodeEntity)
            break;
        if (code == kDxfCodeLayer) {
            groups.layer = value;
        } else if (code == kCodeText) {
            // "<>" alone stands for the measured value: the dimension keeps measuring.
            CString unused;
            groups.text = CText::GetDxfString(value, unused);
            groups.hasText = groups.text != kMeasuredValueText;
        } else if (code == kCodeFlags) {
            groups.flags = DxfInteger(value);
        } else {
            SetCoordinate(groups, code, value, scale);
        }
    }
    return groups;
}

bool IsFinite(const CDPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// A linear dimension: S on D10, measured points D14 (start) and D13 (end). The dimension line runs
// through D10 horizontally when D14 stands straight above or below it, vertically when level with it,
// and otherwise parallel to D14-D13.
std::unique_ptr<CSizeObj> MakeLinear(const DxfDimensionGroups& groups)
{
    const CDPoint& d10 = groups.d10;
    const CDPoint& d13 = groups.d13;
    const CDPoint& d14 = groups.d14;
    CDPoint end;
    if (d14.x == d10.x)
        end = CDPoint(d13.x, d10.y);
    else if (d14.y == d10.y)
        end = CDPoint(d10.x, d13.y);
    else
        end = CDPoint(d10.x + (d13.x - d14.x), d10.y + (d13.y - d14.y));
    if (!IsFinite(end))
        return nullptr;
    auto dimension = std::make_unique<CSizeLine>();
    dimension->m_ptSizeS = d10;
    dimension->m_ptSizeE = end;
    dimension->m_ptSubS = d14;
    dimension->m_ptSubE = d13;
    return dimension;
}

// A radius or diameter dimension from D10 to D15; the start mark is the centre mark for a radius and
// the ordinary start mark for a diameter.
std::unique_ptr<CSizeObj> MakeRadius(const DxfDimensionGroups& groups, bool diameter)
{
    auto dimension = std::make_unique<CSizeRadius>();
    if (dimension->m_pMarkS != nullptr)
        dimension->m_pMarkS->ChangeMarkType(diameter ? CSizeObj::defMarkSType : CSizeObj::defMarkCType);
    dimension->m_ptSizeS = groups.d10;
    dimension->m_ptSizeE = groups.d15;
    return dimension;
}

// An angle dimension with the dimension arc about centre through arcPoint, from the direction of
// measuredS to that of measuredE; null when the points give no finite arc.
std::unique_ptr<CSizeObj> MakeAngle(const CDPoint& centre, const CDPoint& arcPoint, const CDPoint& measuredS,
                                    const CDPoint& measuredE)
{
    const double radius = std::hypot(arcPoint.x - centre.x, arcPoint.y - centre.y);
    if (!IsFinite(centre) || !std::isfinite(radius))
        return nullptr;
    auto dimension = std::make_unique<CSizeAngle>();
    dimension->m_ptMeasuredS = measuredS;
    dimension->m_ptMeasuredE = measuredE;
    CArc* arc = dimension->m_pDimArc;
    if (arc == nullptr)
        return nullptr;
    CDPoint vertex = centre;
    arc->SetOri(&vertex);
    arc->SetRad(radius);
    arc->SetAngles(MyAtan(&centre, &measuredS), MyAtan(&centre, &measuredE));
    arc->Calc3Points();
    return dimension;
}

// The angle between the line D10-D15 and the line D14-D13, from D14 to D10, the arc through D16. Two
// parallel lines have no vertex: no dimension is made for them.
std::unique_ptr<CSizeObj> MakeAngleOfTwoLines(const DxfDimensionGroups& groups)
{
    CDPoint vertex;
    if (CrossLL(0.0, &groups.d10, &groups.d15, &groups.d14, &groups.d13, vertex) == kCrossParallel)
        return nullptr;
    return MakeAngle(CDPoint(vertex.x, vertex.y), groups.d16, groups.d14, groups.d10);
}

// The angle at D15 from D13 to D14, the arc through D10.
std::unique_ptr<CSizeObj> MakeAngleOfThreePoints(const DxfDimensionGroups& groups)
{
    return MakeAngle(groups.d15, groups.d10, groups.d13, groups.d14);
}

// The dimension the groups describe, with kind set; null (kind -1) for a type not built here (builtType
// false) or geometry that gives no dimension.
std::unique_ptr<CSizeObj> MakeDimension(const DxfDimensionGroups& groups, int& kind, bool& builtType)
{
    kind = kResultNone;
    builtType = true;
    std::unique_ptr<CSizeObj> dimension;
    int resultKind = kResultNone;
    switch (groups.flags % kDimensionTypeModulus) {
    case kDxfRotated:
    case kDxfAligned:
        dimension = MakeLinear(groups);
        resultKind = kResultLinear;
        break;
    case kDxfAngleTwoLines:
        dimension = MakeAngleOfTwoLines(groups);
        resultKind = kResultAngle;
        break;
    case kDxfDiameter:
    case kDxfRadius:
        dimension = MakeRadius(groups, groups.flags % kDimensionTypeModulus == kDxfDiameter);
        resultKind = kResultRadius;
        break;
    case kDxfAngleThreePoints:
        dimension = MakeAngleOfThreePoints(groups);
        resultKind = kResultAngle;
        break;
    default:
        // Ordinate and the rest, and the negative remainder of negative flags.
        builtType = false;
        return nullptr;
    }
    if (dimension)
        kind = resultKind;
    return dimension;
}

// The registry's reader of DIMENSION entities. The dimension is made with the view's properties and
// dimension line types, as the reader makes it, not with the ones the caller passes. A DIMENSION of a
// type no dimension is built for is reported as skipped rather than refused.
class DimensionReader : public IDxfEntityReader {
public:
    DxfEntityRead Read(CStdioFile* file, dxfLTypes* context, CString& value,
                       const DxfEntityProperties&) const override
    {
        int kind = kResultNone;
        bool builtType = false;
        DxfEntityRead read;
        read.entity.reset(CSizeObj::ReadDxfDimension(file, context, value, &kind, &builtType));
        read.skipped = !read.entity && !builtType;
        return read;
    }
};

struct RegisterDimensionReader {
    RegisterDimensionReader()
    {
        CDxfReaderRegistry::Instance().Register("DIMENSION", std::make_unique<DimensionReader>());
    }
};

const RegisterDimensionReader registerDimensionReader;

}  // namespace

CSizeObj* CSizeObj::GetSizeObjFromDxf(CStdioFile* file, dxfLTypes* types, CString& value, int* result)
{
    return ReadDxfDimension(file, types, value, result, nullptr);
}

CSizeObj* CSizeObj::ReadDxfDimension(CStdioFile* file, dxfLTypes* types, CString& value, int* result,
                                     bool* builtType)
{
    if (result != nullptr)
        *result = kResultNone;
    // 1. The drawing scale a new dimension takes now.
    int scale = 1;
    {
        CSizeObj probe;
        scale = probe.GetProperty(kPropScale);
    }
    // 2, 3. The entity's groups, up to the next entity's name.
    const DxfDimensionGroups groups = ReadGroups(file, value, scale);
    // 4. The dimension of its type.
    int kind = kResultNone;
    bool built = false;
    std::unique_ptr<CSizeObj> dimension = MakeDimension(groups, kind, built);
    if (builtType != nullptr)
        *builtType = built;
    if (!dimension)
        return nullptr;

    // 5, 6. A text group makes the value manual; the text stands on D11.
    if (CText* text = dimension->m_pText) {
        if (groups.hasText) {
            text->SetString(groups.text);
            dimension->m_nScaleMode = kDimValueManual;
        }
        text->SetOrg(groups.d11);
        text->RecalcRect();
    }
    // 7. The layer by name, on text and marks too.
    dimension->SetDxfLayer(types, groups.layer);
    if (result != nullptr)
        *result = kind;
    return dimension.release();
}
