// Tests of the ellipse's DWG/DXF output: it writes its outline straight into the database, and the
// database receives exactly what the outline path every other stroke takes (its edge polyline written
// as a polyline) gives it.
#include "core/entities/Ellipse.h"
#include "core/geometry/Constants.h"
#include "core/linetypes/LineType2.h"
#include "platform/dwg/OdDbDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> CallTexts(const OdDbDatabase& db)
{
    std::vector<std::string> texts;
    for (const OdDbCall& call : db.calls())
        texts.push_back(call.ToString());
    return texts;
}

} // namespace

TEST(EllipseDxfOutputTest, WritesWhatItsEdgePolylineWouldWrite)
{
    struct Case {
        const char* what;
        double cx, cy, axis;
        int type;
        double start, end, radiusAlong, radiusAcross;
        int lineType;       // the entity's own line type, or -1
        int style;          // of the line type handed to WriteDxf
        double scale;
        CDPoint origin, base;
    };
    const Case cases[] = {
        {"full, solid", 10, 20, 0.3, 0, 0, kTwoPi, 10, 5, 0, kStyleSolid, 100, {0, 0}, {0, 0}},
        {"partial, dashed, moved", -4, 7.5, 1.2, 1, 0.25, 2.5, 3, 1.5, 2, kStyleDashed, 500, {1, 2}, {-30, 40}},
        {"past parameter 0, dotted", 0, 0, 0, 1, 6.0, 0.5, 8, 2, 1, kStyleDotted, 250, {0, 0}, {5, 5}},
        {"without a line type of its own", 3, 3, 0, 0, 0, kTwoPi, 1, 1, -1, kStyleDashDot, 100, {0, 0}, {0, 0}},
        {"two samples only", 0, 0, 0, 1, 0.12, 0.13, 10, 5, 0, kStyleSolid, 1000, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDPoint centre(c.cx, c.cy);
        CEllipse ellipse(&centre, c.axis, c.type, c.start, c.end, c.radiusAlong, c.radiusAcross);
        ellipse.SetLineType(c.lineType);
        CLineType2 lineType("", c.style, 3, RGB(255, 0, 0), RGB(0, 0, 255), 0);
        CDPoint origin = c.origin, base = c.base;

        OdDbDatabasePtr direct = OdDbDatabase::createObject();
        ellipse.WriteDxf(direct, c.scale, &origin, &base, "法面", nullptr, &lineType);
        OdDbDatabasePtr throughEdge = OdDbDatabase::createObject();
        ellipse.CStroke::WriteDxf(throughEdge, c.scale, &origin, &base, "法面", nullptr, &lineType);

        const std::vector<std::string> calls = CallTexts(*direct);
        EXPECT_GT(calls.size(), 10u);
        EXPECT_EQ(calls, CallTexts(*throughEdge));
        EXPECT_EQ(ellipse.GetLineType(), c.lineType);
    }
}
