#include "slopeworks/area/FigureTotal.h"

#include "core/entities/Line.h"
#include "core/entities/LineGeometry.h"
#include "core/geometry/PointNumbers.h"
#include "core/geometry/PointOrder.h"
#include "slopeworks/area/AreaRounding.h"
#include "slopeworks/area/BlockArray.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// The unit the sides in force are rounded to, in metres (0.01 for two decimals).
double SideUnit()
{
    return std::pow(10.0, -std::clamp(AreaRoundingInForce().keta2[kAreaKindSide], -6, 12));
}

}  // namespace

std::vector<HairlineFace> AreaLeftOut(const std::vector<CLine*>& lines, const std::vector<CLine*>& faces)
{
    // A point inside each face: the middle of the triangle at one of its first corners that lies clearly
    // inside it.
    constexpr int kCornersTried = 16;
    std::vector<CDPoint> inside;
    CPointNumbers faceCorners;
    for (CLine* face : faces) {
        const int corners = face->GetSize() - 1;
        bool found = false;
        for (int i = 0; i < corners && i < kCornersTried && !found; ++i) {
            const CDPoint middle = (*face->GetPt((i + corners - 1) % corners) + *face->GetPt(i) +
                                    *face->GetPt((i + 1) % corners)) / 3.0;
            if (IsClearlyInside(*face, middle)) {
                inside.push_back(middle);
                found = true;
            }
        }
        if (!found)
            return {};
        for (int i = 0; i < corners; ++i)
            faceCorners.NumberOf(*face->GetPt(i));
    }
    const int faceCornerCount = faceCorners.Count();
    std::vector<HairlineFace> leftOut;
    for (CLine* line : lines) {
        const int size = line->GetSize();
        if (size < 4 || !(*line->GetPt(0) == *line->GetPt(size - 1)))
            continue;
        double held = 0.0;
        for (size_t f = 0; f < faces.size(); ++f) {
            const CVect box = line->GetMinMax();
            const CDPoint& p = inside[f];
            if (p.x >= box.start.x && p.x <= box.end.x && p.y >= box.start.y && p.y <= box.end.y &&
                IsClearlyInside(*line, p))
                held += std::fabs(faces[f]->GetArea());
        }
        const double area = std::fabs(line->GetArea());
        if (!(area - held > kFigureAreaTolerance * area))
            continue;
        HairlineFace face;
        face.area = area - held;
        bool named = false;
        for (int i = 0; i + 1 < size; ++i) {
            const CDPoint& p = *line->GetPt(i);
            if (faceCorners.NumberOf(p) < faceCornerCount)
                continue;
            if (!named || IsLowerLeft(p, face.corner))
                face.corner = p;
            named = true;
        }
        if (named)
            leftOut.push_back(face);
    }
    return leftOut;
}

double TotalAreaBound(double covered)
{
    return std::max(kTotalAreaShare * covered, kTotalAreaSlack);
}

double HairlineArea(const std::vector<HairlineFace>& hairlines, double scale)
{
    const double metres = scale / 1000.0;
    double area = 0.0;
    for (const HairlineFace& hairline : hairlines)
        area += std::fabs(hairline.area) * metres * metres;
    return area;
}

CString HairlineRefusal(const std::vector<HairlineFace>& hairlines, double scale)
{
    constexpr size_t kNamedHairlines = 5;
    CString message;
    message.Format(kHairlineMessage, (int)hairlines.size(), HairlineArea(hairlines, scale));
    for (size_t k = 0; k < hairlines.size() && k < kNamedHairlines; ++k) {
        CString one;
        one.Format(kHairlineNaming, hairlines[k].corner.x, hairlines[k].corner.y,
                   HairlineArea({hairlines[k]}, scale));
        message += one;
    }
    if (hairlines.size() > kNamedHairlines) {
        CString more;
        more.Format(kMoreHairlinesNaming, (int)(hairlines.size() - kNamedHairlines));
        message += more;
    }
    return message;
}

double HalfSideRounding(double scale)
{
    return scale > 0.0 ? SideUnit() / 2.0 * 1000.0 / scale : 0.0;
}

CString TotalMissRefusal(const CString& figureNaming, double listed, double area, double share)
{
    const int decimals = std::clamp(AreaRoundingInForce().keta2[kAreaKindSide], 0, 12);
    CString unit;
    unit.Format("%.*f", decimals, SideUnit());
    CString message;
    message.Format(kTotalMissMessage, unit.GetString(), figureNaming.GetString(), listed, area, share);
    return message;
}
