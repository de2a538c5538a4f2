// DXF input of the circle and arc entity (the DXF entities CIRCLE and ARC) and its DWG/DXF output as a
// database circle or arc.
#include "core/entities/Arc.h"

#include "core/dxf/DxfEntityStyle.h"
#include "core/dxf/DxfExtrusion.h"
#include "core/dxf/DxfReaderRegistry.h"
#include "core/dxf/DxfUnits.h"
#include "core/entities/PlanViewDxf.h"
#include "core/geometry/Constants.h"
#include "platform/base/File.h"
#include "platform/dwg/DwgConstants.h"
#include "platform/dwg/OdDbArc.h"
#include "platform/dwg/OdDbBlockTableRecord.h"
#include "platform/dwg/OdDbCircle.h"
#include "platform/dwg/OdDbDatabase.h"

#include <cmath>

namespace {

// What SetFromDxf answers: the kind of entity read.
constexpr int kDxfKindCircle = 1;
constexpr int kDxfKindArc = 2;

// Group codes the reader knows; codes outside 0 .. kDxfLastCode, and codes not listed, are skipped.
constexpr int kCodeCentreX = 10;
constexpr int kCodeCentreY = 20;
constexpr int kCodeElevation = 30;      // the centre's z in the arc's own plane
constexpr int kCodeRadius = 40;
constexpr int kCodeStartAngle = 50;
constexpr int kCodeEndAngle = 51;
constexpr int kDxfLastCode = kDxfCodeExtrusionZ;

constexpr double kDegreesPerHalfTurn = 180.0;

const CDPoint kNoOffset(0.0, 0.0);

// The centre, radius and (for an arc) angles of a circle or arc in the database, from the paper values.
template <class Curve>
void SetCurveGeometry(Curve& curve, const CDPoint& centre, double radius, const CDPoint& paperOrigin,
                      const CDPoint& outputOrigin, double scale)
{
    const double unit = _dxf_mm_m();
    curve.setCenter(OdGePoint3d((centre.x - paperOrigin.x) * scale / unit + outputOrigin.x,
                                (centre.y - paperOrigin.y) * scale / unit + outputOrigin.y, 0.0));
    curve.setRadius(radius / unit * scale);
}

} // namespace

// ---- DXF input -------------------------------------------------------------------------------------

// Reads a CIRCLE (result 1) or, for any other entity name, an ARC (result 2) up to the next group 0 or
// the end of the file. A CIRCLE is always the full circle: its angle groups are not read. One whose
// extrusion runs along -Z is mirrored into the drawing's plane (x becomes -x, the arc from 180 - end to
// 180 - start degrees). One whose extrusion leaves the Z axis is read as its plan view: its centre, radius
// and angles lie in its own plane (the arbitrary-axis rule), and seen from above it is an ellipse.
int CArc::ReadDxf(CStdioFile* file, dxfLTypes* context, CString& value, std::unique_ptr<CStroke>& planView)
{
    const bool circle = value == "CIRCLE";
    m_type = circle ? 0 : 1;
    m_startAngle = 0.0;
    m_endAngle = kTwoPi;
    double elevation = 0.0;

    DxfEntityStyle lineStyle;
    DxfExtrusion extrusion;

    // Paper millimetres at this arc's scale, as the output writes them back; a value that overflows
    // reads 0.
    auto coordinate = [&](const CString& text) { return DxfPaperCoordinate(text, GetProperty(kPropScale)); };
    auto size = [&](const CString& text) { return DxfPaperSize(text, GetProperty(kPropScale)); };
    auto angle = [](const CString& text) {
        const double degrees = DxfNumber(text);
        return DxfWritingBack(degrees / kDegreesPerHalfTurn * kPi, degrees,
                              [](double radians) { return radians * kDegreesPerRadian; });
    };

    int code = 0;
    while (file && ReadDxfGroup(file, code, value)) {
        if (code == kDxfCodeEntity)
            break;      // value names the next entity, which the caller reads
        if (code < 0 || code > kDxfLastCode)
            continue;
        if (lineStyle.Take(code, value) || extrusion.Take(code, value))
            continue;
        switch (code) {
        case kDxfCodeLayer: SetDxfLayer(context, value); break;
        case kCodeCentreX: m_centre.x = coordinate(value); break;
        case kCodeCentreY: m_centre.y = coordinate(value); break;
        case kCodeElevation: elevation = coordinate(value); break;
        case kCodeRadius: m_radius = size(value); break;
        case kCodeStartAngle:
            if (!circle)
                m_startAngle = angle(value);
            break;
        case kCodeEndAngle:
            if (!circle)
                m_endAngle = angle(value);
            break;
        default: break;
        }
    }

    const int kind = circle ? kDxfKindCircle : kDxfKindArc;
    if (extrusion.OffPlane()) {
        SetLineType(context, lineStyle);
        const DxfPlanView plan(extrusion);
        DxfPlanConic conic;
        conic.centre = plan.Of(m_centre.x, m_centre.y, elevation);
        conic.u = plan.OfDirection(m_radius, 0.0);
        conic.v = plan.OfDirection(0.0, m_radius);
        conic.full = circle;
        conic.start = circle ? 0.0 : m_startAngle;
        conic.end = circle || m_endAngle > m_startAngle ? m_endAngle : m_endAngle + kTwoPi;
        conic.radius = m_radius;
        planView = DxfPlanViewOf(conic, *this);
        return kind | kDxfReadProjected;
    }
    if (extrusion.Mirrored()) {
        m_centre.x = -m_centre.x;
        if (!circle) {
            const double start = m_startAngle;
            m_startAngle = kPi - m_endAngle;
            m_endAngle = kPi - start;
        }
    }
    Calc3Points();
    SetLineType(context, lineStyle);
    return kind;
}

int CArc::SetFromDxf(CStdioFile* file, dxfLTypes* context, CString& value)
{
    std::unique_ptr<CStroke> planView;
    const int kind = ReadDxf(file, context, value, planView);
    return DxfProjected(kind) ? kDxfReadOffPlane : kind;
}

// ---- DWG/DXF output --------------------------------------------------------------------------------

// A full circle becomes a database circle, an arc a database arc whose end angle lies above its start.
// The arc's own angles do not change.
void CArc::WriteDxf(OdSmartPtr<OdDbDatabase> db, double scale, CDPoint* paperOrigin, CDPoint* outputOrigin,
                    CString layer, CPen* pen, CLineType2* lineType)
{
    if (db.isNull())
        return;
    const CDPoint& paper = paperOrigin ? *paperOrigin : kNoOffset;
    const CDPoint& output = outputOrigin ? *outputOrigin : kNoOffset;

    if (m_type == 0) {
        OdDbCirclePtr circle = OdDbCircle::createObject();
        AppendDxfEntity(db, circle, layer, pen, scale, lineType);
        SetCurveGeometry(*circle, m_centre, m_radius, paper, output, scale);
        return;
    }
    OdDbArcPtr arc = OdDbArc::createObject();
    AppendDxfEntity(db, arc, layer, pen, scale, lineType);
    SetCurveGeometry(*arc, m_centre, m_radius, paper, output, scale);
    double start = m_startAngle;
    double end = m_endAngle < m_startAngle ? m_endAngle + kTwoPi : m_endAngle;
    if (end < start) {
        // The end lay more than a turn below the start: raised by one turn it would still lie below, and
        // a file read and written again would raise it by a turn each time. The same arc goes out with
        // its start within the first turn and its end within the turn after the start.
        const auto firstTurn = [](double angle) {
            const double within = std::fmod(angle, kTwoPi);
            return within < 0.0 ? within + kTwoPi : within;
        };
        start = firstTurn(m_startAngle);
        end = firstTurn(m_endAngle);
        if (end < start)
            end += kTwoPi;
    }
    arc->setStartAngle(start);
    arc->setEndAngle(end);
}
