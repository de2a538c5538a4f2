// Picking on the document: the entity nearest to the cursor with its filters and the text and hatch
// outlines, the point a point-input rule gives on it, and the nearest defining point.
#include "core/document/Combo1Info.h"
#include "core/document/ObjManage.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "core/geometry/Constants.h"
#include "core/linetypes/LayerActivation.h"
#include "core/operations/Hatch.h"
#include "tests/support/HostFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds a two-point line in group 0. The scale defaults to 100 and matters only where a rule
// converts full-scale lengths to paper lengths.
CLine* Segment(double x1, double y1, double x2, double y2, int layer = 0, int scale = 100)
{
    auto* line = new CLine(0, layer, scale, 0);
    line->AddPt(x1, y1);
    line->AddPt(x2, y2);
    return line;
}

class SelectionPickTest : public HostFixture {
protected:
    CObjManage* Manage() { return &Document()->m_manage; }
    // Hands back the same pointer with its concrete type, so a test can change the entity later
    // and compare a pick result with it. The tests add entities and never delete them.
    template <class Entity>
    Entity* Add(Entity* entity)
    {
        Manage()->AddTail(entity, 0);
        return entity;
    }
};

// Marks an output point before a call. It lies far from all coordinates used here, so finding it
// afterwards proves that the call wrote nothing.
const CDPoint kUntouched(-777, -777);

}  // namespace

// From the cursor (25, 2) the line is 2 away at (25, 0) and the circle, centre (25, 10) and radius
// 3, is 5 away at (25, 7). The line therefore wins unless a filter excludes it, and the circle as
// answer shows that the filter worked.
TEST_F(SelectionPickTest, NearestEntityAndItsFilters)
{
    CLine* line = Add(Segment(0, 0, 50, 0, 2));
    CDPoint centre(25, 10);
    CArc* circle = Add(new CArc(&centre, 3.0));
    // Indexed by stroke type. The single 0 at index 1 is what excludes the line, and it counts
    // only when the filter mode is on.
    int noLines[kStrokeImage + 1] = {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

    struct Case {
        const char* name;
        int selectLine;
        int includeSelected;
        int filterMode;
        int* typeMask;
        int lineSwitch;        // CLine::bAbleSnap
        int disableLayer;      // layer 2 disabled
        int activeLayer;
        CStroke* answer;
    };
    // Mask, class switch and layer state each appear with the filter mode on and off, since they
    // must have no effect when it is 0. The selected state is different: it excludes the line even
    // without the filter. A disabled layer stays pickable while it is the active one.
    const Case cases[] = {
        {"nearest", 0, 0, 0, nullptr, 1, 0, 0, line},
        {"selected skipped", 1, 0, 0, nullptr, 1, 0, 0, circle},
        {"selected included", 1, 1, 0, nullptr, 1, 0, 0, line},
        {"mask without lines", 0, 0, 1, noLines, 1, 0, 0, circle},
        {"mask unused without filter", 0, 0, 0, noLines, 1, 0, 0, line},
        {"class switch off", 0, 0, 1, nullptr, 0, 0, 0, circle},
        {"class switch off without filter", 0, 0, 0, nullptr, 0, 0, 0, line},
        {"disabled layer", 0, 0, 1, nullptr, 1, 1, 0, circle},
        {"disabled active layer", 0, 0, 1, nullptr, 1, 1, 2, line},
        {"disabled layer without filter", 0, 0, 0, nullptr, 1, 1, 0, line},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The guard lives for one pass of the loop, so a switched-off class does not carry over
        // into the next row. The selection, layer 2 and the active layer are set again in each
        // pass for the same reason.
        StaticGuard<int> lineSwitch(CLine::bAbleSnap, c.lineSwitch);
        line->SetSnap(c.selectLine);
        Document()->m_layers.SetEnable(2, c.disableLayer ? 0 : 1);
        Document()->m_layers.SetActive(c.activeLayer);
        CDPoint p(25, 2);
        CDPoint nearest = kUntouched;
        double dist = -1;
        EXPECT_EQ(Manage()->GetSnapedStroke(&p, nearest, dist, c.includeSelected, c.filterMode, c.typeMask),
                  c.answer);
        EXPECT_DOUBLE_EQ(dist, c.answer == line ? 2.0 : 5.0);
        EXPECT_EQ(nearest, c.answer == line ? CDPoint(25, 0) : CDPoint(25, 7));
    }

    // Nothing to pick.
    line->SetSnap(1);
    circle->SetSnap(1);
    CDPoint p(25, 2);
    CDPoint nearest = kUntouched;
    double dist = -1;
    EXPECT_EQ(Manage()->GetSnapedStroke(&p, nearest, dist, 0, 0, nullptr), nullptr);
    // A failed pick still overwrites the distance, with the far value, but leaves the nearest
    // point alone. Callers have to test the returned entity before using the point.
    EXPECT_EQ(dist, kFarDistance);
    EXPECT_EQ(nearest, kUntouched);
}

// A point inside the outline of a text or a hatch picks it at distance 0, even when a line earlier in
// the list passes through the point; the nearest point stays the one that line wrote.
TEST_F(SelectionPickTest, TextsAndHatchesArePickedInsideTheirOutline)
{
    CLine square;
    for (CDPoint corner : {CDPoint(100, 100), CDPoint(140, 100), CDPoint(140, 140), CDPoint(100, 140)})
        square.AddPt(corner.x, corner.y);
    CText* text = new CText("ABCD", CDPoint(20, 20), 10, 10, 0, 0, 30);
    CLine* outline = text->GetRect();
    // Points 0 and 2 are read below as opposite corners, and the middle of that diagonal is the
    // point inside the text.
    ASSERT_GE(outline->GetSize(), 4);
    // The middle of the text's outline.
    const CDPoint inText((outline->GetPt(0)->x + outline->GetPt(2)->x) / 2,
                         (outline->GetPt(0)->y + outline->GetPt(2)->y) / 2);
    const CDPoint inHatch(120, 120);

    // Both lines go in before the text and the hatch and pass exactly through the test points.
    // Distance 0 is thus already reached when the outlines are examined, and the outline must
    // still win the tie.
    Add(Segment(inText.x - 30, inText.y, inText.x + 30, inText.y));
    Add(Segment(inHatch.x - 30, inHatch.y, inHatch.x + 30, inHatch.y));
    Add(text);
    CHatch* hatch = Add(new CHatch(&square));

    struct Case {
        const char* name;
        CDPoint p;
        CStroke* answer;
    };
    const Case cases[] = {{"text", inText, text}, {"hatch", inHatch, hatch}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDPoint p = c.p;
        CDPoint nearest = kUntouched;
        double dist = -1;
        EXPECT_EQ(Manage()->GetSnapedStroke(&p, nearest, dist, 0, 0, nullptr), c.answer);
        EXPECT_EQ(dist, 0.0);
        EXPECT_EQ(nearest, c.p);
    }
}

// The point-input rules on the nearest entity: the distance rule measures full-scale millimetres from
// the nearer end of the picked entity's own segment.
TEST_F(SelectionPickTest, PointsGivenByTheRules)
{
    CLine* first = Add(Segment(0, 0, 40, 0, 0, 100));

    struct Case {
        const char* name;
        int mode;
        double value;
        CDPoint p;
        CDPoint answer;
    };
    // At scale 100 a distance of 1000 is 10 on paper. The cursor at x = 5 is nearer the start,
    // giving 0 + 10 = 10; at x = 33 it is nearer the end, giving 40 - 10 = 30. Division by 4 puts
    // points every 40 / 4 = 10, and 10 is the closest to 12.
    const std::vector<Case> oneLine = {
        {"distance from the start", CCombo1Info::kDistance, 1000, CDPoint(5, 1), CDPoint(10, 0)},
        {"distance from the end", CCombo1Info::kDistance, 1000, CDPoint(33, -1), CDPoint(30, 0)},
        {"division", CCombo1Info::kDivision, 4, CDPoint(12, 1), CDPoint(10, 0)},
        {"free point", CCombo1Info::kFreeOnLine, 0, CDPoint(12, 1), CDPoint(12, 0)},
        {"end point rule takes the nearest point", CCombo1Info::kEndPoint, 0, CDPoint(12, 1), CDPoint(12, 0)},
    };
    // Runs against whatever the document holds at the time, first with one line and later with
    // three entities. The point is both input and output, so each case works on a copy.
    auto run = [&](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            CCombo1Info rule("", c.mode, c.value);
            CDPoint p = c.p;
            EXPECT_EQ(Manage()->GetOnlinePoint(&p, &rule), 1);
            EXPECT_NEAR(p.x, c.answer.x, 1e-9);
            EXPECT_NEAR(p.y, c.answer.y, 1e-9);
        }
    };
    run(oneLine);

    // Entities after the first are picked when nearer. The second line has scale 200; the circle gives no
    // segment, so the distance rule leaves its nearest point instead of measuring along the first line.
    Add(Segment(0, 20, 50, 20, 0, 200));
    CDPoint centre(15, -20);
    Add(new CArc(&centre, 5.0));
    const std::vector<Case> three = {
        {"second line", CCombo1Info::kDistance, 1000, CDPoint(40, 18), CDPoint(45, 20)},
        {"first line still", CCombo1Info::kDistance, 1000, CDPoint(5, 2), CDPoint(10, 0)},
        {"circle after a line's segment", CCombo1Info::kDistance, 1000, CDPoint(15, -14), CDPoint(15, -15)},
        {"end of the second line", CCombo1Info::kDistance, 1000, CDPoint(53, 19), CDPoint(50, 20)},
    };
    run(three);
    (void)first;
}

// The two kinds of refusal treat the caller's point differently. With no entities the call returns
// 0 and sets the point to the origin; with a null argument it returns 0 and leaves the point as it
// was.
TEST_F(SelectionPickTest, RefusalsAndEmptyDocuments)
{
    CCombo1Info rule("", CCombo1Info::kDistance, 1000);
    CDPoint p(5, 5);
    EXPECT_EQ(Manage()->GetOnlinePoint(&p, &rule), 0);
    EXPECT_EQ(p, CDPoint(0, 0));
    p = CDPoint(5, 5);
    EXPECT_EQ(Manage()->GetOldPoint(&p), 0);
    EXPECT_EQ(p, CDPoint(0, 0));

    // With a line present, the null arguments alone account for the refusals that follow.
    Add(Segment(0, 0, 40, 0));
    p = CDPoint(5, 5);
    EXPECT_EQ(Manage()->GetOnlinePoint(&p, nullptr), 0);
    EXPECT_EQ(Manage()->GetOnlinePoint(nullptr, &rule), 0);
    EXPECT_EQ(Manage()->GetOldPoint(nullptr), 0);
    EXPECT_EQ(p, CDPoint(5, 5));
    CDPoint nearest = kUntouched;
    double dist = -1;
    EXPECT_EQ(Manage()->GetSnapedStroke(nullptr, nearest, dist, 0, 0, nullptr), nullptr);
    EXPECT_EQ(nearest, kUntouched);
}

// Only the points a line was built from count, not the closest place along it. From (37, 9) the
// second line passes less than 3 away, yet the answer is its end (40, 12), about 4.2 away; the
// next candidate, (40, 0), is about 9.5 away.
TEST_F(SelectionPickTest, NearestDefiningPoint)
{
    Add(Segment(0, 0, 40, 0));
    Add(Segment(0, 10, 40, 12));
    CDPoint p(37, 9);
    EXPECT_EQ(Manage()->GetOldPoint(&p), 1);
    EXPECT_EQ(p, CDPoint(40, 12));
}
