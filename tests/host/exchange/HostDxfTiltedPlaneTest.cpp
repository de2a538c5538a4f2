// The host's DXF input of entities drawn in planes that leave the Z axis (tests/fixtures/dxf/tilted:
// tilted.py writes the drawing with ezdxf and what ezdxf computes of its plan view): every entity is read
// as it is seen from above, within 1e-6 of ezdxf's plan view, counted as projected, and the DXF written
// of the drawing passes ezdxf's audit.
#include "core/document/ObjManage.h"
#include "core/entities/Ellipse.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/geometry/Constants.h"
#include "host/exchange/HostDxfReader.h"
#include "host/exchange/HostDxfWriter.h"
#include "tests/host/TempFolder.h"
#include "tests/support/DxfAudit.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kTolerance = 1e-6;

std::string FixturePath(const std::string& name)
{
    return std::string(ZELVA_FIXTURES) + "/dxf/tilted/" + name;
}

// One line of expected.txt: its kind and its numbers.
struct Expected {
    std::string kind;
    std::vector<double> values;
};

std::vector<Expected> ReadExpected()
{
    std::vector<Expected> items;
    std::ifstream in(FixturePath("expected.txt"));
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        Expected item;
        fields >> item.kind;
        for (double v; fields >> v;)
            item.values.push_back(v);
        items.push_back(item);
    }
    return items;
}

// The curve centre + u cos t + v sin t, t from t0 to t1, of the plan.
struct Curve {
    CDPoint centre, u, v;
    double t0 = 0.0, t1 = 0.0;

    CDPoint At(double t) const
    {
        return CDPoint(centre.x + u.x * std::cos(t) + v.x * std::sin(t), centre.y + u.y * std::cos(t) + v.y * std::sin(t));
    }
};

// The curve of the numbers from first on: cx cy ux uy vx vy t0 t1.
Curve CurveOf(const std::vector<double>& v, size_t first)
{
    return {CDPoint(v[first], v[first + 1]), CDPoint(v[first + 2], v[first + 3]), CDPoint(v[first + 4], v[first + 5]),
            v[first + 6], v[first + 7]};
}

double Distance(const CDPoint& a, const CDPoint& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// How far p lies from the curve: the nearest of many samples, then narrowed down about it.
double DistanceToCurve(const CDPoint& p, const Curve& curve)
{
    constexpr int kSamples = 4000;
    const double step = (curve.t1 - curve.t0) / kSamples;
    double best = curve.t0;
    for (int i = 0; i <= kSamples; ++i) {
        const double t = curve.t0 + step * i;
        if (Distance(curve.At(t), p) < Distance(curve.At(best), p))
            best = t;
    }
    double low = std::max(curve.t0, best - step);
    double high = std::min(curve.t1, best + step);
    for (int i = 0; i < 200; ++i) {
        const double a = low + (high - low) / 3.0;
        const double b = high - (high - low) / 3.0;
        if (Distance(curve.At(a), p) < Distance(curve.At(b), p))
            high = b;
        else
            low = a;
    }
    return Distance(curve.At((low + high) / 2.0), p);
}

std::vector<CDPoint> PointsOf(CLine& line)
{
    std::vector<CDPoint> points;
    for (int i = 0; i < line.GetSize(); ++i)
        points.push_back(*line.GetPt(i));
    return points;
}

// The polyline's points run along the segments (x0 y0 x1 y1, then the curve of a bulged one), in
// order: each segment's ends are points of the polyline, the points between them lie on its curve.
void ExpectAlongSegments(const std::vector<CDPoint>& points, const std::vector<Expected>& segments)
{
    ASSERT_FALSE(segments.empty());
    ASSERT_FALSE(points.empty());
    EXPECT_LT(Distance(points[0], CDPoint(segments[0].values[0], segments[0].values[1])), kTolerance);
    size_t index = 0;
    for (const Expected& segment : segments) {
        const std::vector<double>& v = segment.values;
        const CDPoint end(v[2], v[3]);
        const bool bulged = v[6] != 0.0 || v[7] != 0.0;
        SCOPED_TRACE(::testing::Message() << "segment from (" << v[0] << ", " << v[1] << ")");
        int between = 0;
        for (++index; index < points.size() && Distance(points[index], end) > kTolerance; ++index) {
            ++between;
            if (bulged) {
                EXPECT_LT(DistanceToCurve(points[index], CurveOf(v, 4)), kTolerance);
            }
        }
        ASSERT_LT(index, points.size()) << "the segment's end is no point of the polyline";
        EXPECT_EQ(between >= 8, bulged) << between << " points between: a bulged segment is walked in chords";
    }
    EXPECT_EQ(index, points.size() - 1) << "points after the last segment";
}

// A circle, arc or ellipse: an ellipse whose curve is ezdxf's (every point of each on the other, the
// same ends), or, seen edge-on, the chord points of ezdxf's curve from its start to its end.
void ExpectCurve(CStroke* entity, const Expected& expected)
{
    const std::vector<double>& v = expected.values;
    const Curve theirs = CurveOf(v, 4);
    const bool full = v[12] != 0.0;
    if (auto* ellipse = dynamic_cast<CEllipse*>(entity)) {
        EXPECT_EQ(ellipse->GetType(), full ? 0 : 1);
        if (!full) {
            // Counter-clockwise here: an arc whose plane is seen from below starts where ezdxf's ends.
            const bool clockwise = theirs.u.x * theirs.v.y - theirs.u.y * theirs.v.x < 0.0;
            const CDPoint start(v[0], v[1]), end(v[2], v[3]);
            EXPECT_LT(Distance(ellipse->GetStart(), clockwise ? end : start), kTolerance);
            EXPECT_LT(Distance(ellipse->GetEnd(), clockwise ? start : end), kTolerance);
        }
        std::unique_ptr<CLine> edge(ellipse->GetEdgeLine());
        ASSERT_GE(edge->GetSize(), 8);
        for (const CDPoint& point : PointsOf(*edge))
            EXPECT_LT(DistanceToCurve(point, theirs), kTolerance);
        // The ellipse as it holds itself: its parameters run counter-clockwise from start to end.
        const double a = ellipse->GetAngleO();
        Curve ours{ellipse->GetOri(),
                   CDPoint(std::cos(a) * ellipse->GetRadiusAlong(), std::sin(a) * ellipse->GetRadiusAlong()),
                   CDPoint(-std::sin(a) * ellipse->GetRadiusAcross(), std::cos(a) * ellipse->GetRadiusAcross()),
                   ellipse->GetAngleS(), ellipse->GetAngleE()};
        if (full)
            ours.t1 = ours.t0 + kTwoPi;
        else if (ours.t1 < ours.t0)
            ours.t1 += kTwoPi;
        for (int i = 0; i <= 16; ++i)
            EXPECT_LT(DistanceToCurve(theirs.At(theirs.t0 + (theirs.t1 - theirs.t0) * i / 16), ours), kTolerance);
        return;
    }
    auto* line = dynamic_cast<CLine*>(entity);
    ASSERT_NE(line, nullptr) << "neither an ellipse nor chord points";
    const std::vector<CDPoint> points = PointsOf(*line);
    ASSERT_GE(points.size(), 8u);
    EXPECT_LT(Distance(points.front(), CDPoint(v[0], v[1])), kTolerance);
    EXPECT_LT(Distance(points.back(), CDPoint(v[2], v[3])), kTolerance);
    for (const CDPoint& point : points)
        EXPECT_LT(DistanceToCurve(point, theirs), kTolerance);
}

class HostDxfTiltedPlaneTest : public HostFixture, protected TempFolder {
protected:
    HostDxfTiltedPlaneTest() : TempFolder("host-dxf-tilted-plane") {}

    std::vector<CStroke*> Entities() { return ListEntities(*View()->GetManage()->GetStrokeList()); }
};

// The polylines (an LWPOLYLINE with its elevation, a POLYLINE with its own, both with bulges), circles,
// arcs, an ellipse and a text of tilted planes are read where ezdxf sees them from above; a circle of an
// upright plane as the line it is seen as, an arc of a plane seen from below running the other way; a
// LINE, in world coordinates already, as it stands. All but the LINE are counted as projected.
TEST_F(HostDxfTiltedPlaneTest, EntitiesOfTiltedPlanesAreReadAsSeenFromAbove)
{
    HostReadReport report;
    CString error;
    ASSERT_TRUE(CHostDxfReader(1, 1.0).Read(View(), FixturePath("tilted.dxf").c_str(), report, error))
        << error.GetString();
    const std::map<std::string, int> projected = {{"ARC", 2},    {"CIRCLE", 2},   {"ELLIPSE", 1},
                                                  {"LWPOLYLINE", 1}, {"POLYLINE", 1}, {"TEXT", 1}};
    std::map<std::string, int> read = projected;
    read["LINE"] = 1;
    EXPECT_EQ(report.read, read);
    EXPECT_EQ(report.projected, projected);
    EXPECT_TRUE(report.skipped.empty());
    EXPECT_TRUE(report.dropped.empty());

    const std::vector<Expected> expected = ReadExpected();
    const std::vector<CStroke*> entities = Entities();
    ASSERT_EQ(entities.size(), 9u);
    size_t item = 0;
    for (CStroke* entity : entities) {
        ASSERT_LT(item, expected.size());
        const Expected& next = expected[item];
        SCOPED_TRACE(next.kind + " item " + std::to_string(item));
        if (next.kind == "POLYLINE") {
            auto* line = dynamic_cast<CLine*>(entity);
            ASSERT_NE(line, nullptr);
            const size_t count = (size_t)next.values[0];
            ExpectAlongSegments(PointsOf(*line), std::vector<Expected>(expected.begin() + item + 1,
                                                                       expected.begin() + item + 1 + count));
            item += count + 1;
        } else if (next.kind == "CURVE") {
            ExpectCurve(entity, next);
            ++item;
        } else if (next.kind == "LINE") {
            auto* line = dynamic_cast<CLine*>(entity);
            ASSERT_NE(line, nullptr);
            ASSERT_EQ(line->GetSize(), 2);
            EXPECT_LT(Distance(*line->GetPt(0), CDPoint(next.values[0], next.values[1])), kTolerance);
            EXPECT_LT(Distance(*line->GetPt(1), CDPoint(next.values[2], next.values[3])), kTolerance);
            ++item;
        } else {
            ASSERT_EQ(next.kind, "TEXT");
            auto* text = dynamic_cast<CText*>(entity);
            ASSERT_NE(text, nullptr);
            EXPECT_LT(Distance(text->GetOrg(), CDPoint(next.values[0], next.values[1])), kTolerance);
            ++item;
        }
    }
    EXPECT_EQ(item, expected.size());

    // What is read is written as an audited DXF: the ellipses and polylines as polylines.
    const std::string output = PathOf("output.dxf");
    ASSERT_TRUE(WriteDrawingDxf(View(), output.c_str(), 1, 1.0, error)) << error.GetString();
    const std::vector<std::string> listing = dxf_audit::Audit(output);
    EXPECT_TRUE(dxf_audit::Problems(listing).empty());
    EXPECT_EQ(dxf_audit::LinesStartingWith(listing, {"LWPOLYLINE ", "LINE "}).size(), 8u);
    EXPECT_EQ(dxf_audit::LinesStartingWith(listing, {"TEXT "}).size(), 1u);
}

// An ELLIPSE's parameters are angles: seen edge-on, one beyond a turn (a start of 1e6 or more) gives the
// chord points of the same parameter taken modulo a turn.
TEST_F(HostDxfTiltedPlaneTest, EllipseParametersBeyondATurnAreTakenModuloOne)
{
    auto file = [](double start) {
        char text[512];
        std::snprintf(text, sizeof text,
                      "0\nSECTION\n2\nENTITIES\n0\nELLIPSE\n8\n0\n10\n10\n20\n-20\n30\n0\n11\n0\n21\n1\n"
                      "31\n0\n210\n0.6\n220\n0\n230\n0\n40\n0.5\n41\n%.17g\n42\n2\n0\nENDSEC\n0\nEOF\n",
                      start);
        return std::string(text);
    };
    auto read = [this](const std::string& text) {
        HostReadReport report;
        CString error;
        EXPECT_TRUE(CHostDxfReader(1, 1.0).Read(View(), Write("ellipse.dxf", text).c_str(), report, error))
            << error.GetString();
        return Entities();
    };
    for (const double start : {1e6, 1e9, 1e308, -1e9}) {
        SCOPED_TRACE(start);
        const double withinATurn = std::fmod(start, kTwoPi);
        std::vector<CStroke*> entities = read(file(withinATurn));
        ASSERT_EQ(entities.size(), 1u);
        auto* line = dynamic_cast<CLine*>(entities[0]);
        ASSERT_NE(line, nullptr);
        const std::vector<CDPoint> expected = PointsOf(*line);
        ASSERT_GE(expected.size(), 8u);
        entities = read(file(start));
        ASSERT_EQ(entities.size(), 1u);
        line = dynamic_cast<CLine*>(entities[0]);
        ASSERT_NE(line, nullptr);
        const std::vector<CDPoint> points = PointsOf(*line);
        ASSERT_EQ(points.size(), expected.size());
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_LT(Distance(points[i], expected[i]), 1e-9) << i;
    }
}

}  // namespace
