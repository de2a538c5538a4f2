// The plan view of a circle, arc or ellipse of a tilted plane, as an ellipse or as chord points.
#include "core/entities/PlanViewDxf.h"

#include "core/draw/DrawFunctions.h"
#include "core/dxf/DxfExtrusion.h"
#include "core/entities/Ellipse.h"
#include "core/entities/Line.h"
#include "core/entities/StrokeTypes.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"

#include <utility>
#include <vector>

namespace {

// A new T with the properties of source, made without asking the view.
template <class T>
std::unique_ptr<T> WithPropertiesOf(CStroke& source)
{
    auto entity = std::make_unique<T>(source.GetLineType(), source.GetProperty(kPropLayer), source.GetScale(),
                                      source.GetGroupID());
    entity->SetProperty(&source);
    return entity;
}

// The curve's start brought into one turn and its end raised past it by at most one: parameters
// however large (a damaged or hand-made file) sweep what they mean on the curve, and no chord walk over
// them runs away.
void SweepOfOneTurn(const DxfPlanConic& conic, double& start, double& end)
{
    if (conic.full) {
        start = 0.0;
        end = kTwoPi;
        return;
    }
    start = NormalizeAngle(conic.start);
    end = NormalizeAngle(conic.end);
    if (end <= start)
        end += kTwoPi;
}

}  // namespace

std::unique_ptr<CStroke> DxfPlanViewOf(const DxfPlanConic& conic, CStroke& source)
{
    DxfPlanEllipse axes;
    if (DxfPrincipalAxes(conic.u, conic.v, axes)) {
        auto ellipse = WithPropertiesOf<CEllipse>(source);
        ellipse->SetOri(conic.centre.x, conic.centre.y);
        ellipse->SetAngleO(axes.axisAngle);
        ellipse->SetRadiusAlong(axes.radiusAlong);
        ellipse->SetRadiusAcross(axes.radiusAcross);
        ellipse->SetType(conic.full ? 0 : 1);
        if (conic.full) {
            ellipse->SetStart(0.0);
            ellipse->SetEnd(kTwoPi);
        } else {
            // Counter-clockwise in the plan: a curve seen from below runs from its end to its start.
            const double from = axes.ParameterOf(axes.reversed ? conic.end : conic.start);
            const double to = axes.ParameterOf(axes.reversed ? conic.start : conic.end);
            ellipse->SetStart(from);
            ellipse->SetEnd(to);
        }
        ellipse->GetMid();
        return ellipse;
    }

    // The chord points of an arc of the radius in the curve's plane, each taken to the plan.
    double start = 0.0;
    double end = 0.0;
    SweepOfOneTurn(conic, start, end);
    const std::vector<CDPoint> chain = ChordChain(CDPoint(0.0, 0.0), conic.radius, start, end);
    auto line = WithPropertiesOf<CLine>(source);
    line->SetSize((int)chain.size());
    for (size_t i = 0; i < chain.size(); ++i) {
        const double c = conic.radius > 0.0 ? chain[i].x / conic.radius : 0.0;
        const double s = conic.radius > 0.0 ? chain[i].y / conic.radius : 0.0;
        const CDPoint point = DxfPlanPoint(conic.centre.x + conic.u.x * c + conic.v.x * s,
                                           conic.centre.y + conic.u.y * c + conic.v.y * s);
        line->SetPt((int)i, point.x, point.y);
    }
    return line;
}
