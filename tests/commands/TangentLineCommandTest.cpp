// The tangent line of two circles driven as the user runs it: the common tangents of many circle pairs
// touch both circles, the one nearest the pointer is added as a line, and pairs without a common
// tangent are refused at the second pick.
#include "commands/Com06.h"
#include "tests/commands/CommandDrawingFixture.h"

#include <cmath>

namespace {

// Picks two circles with CCom06, checks the tangents it computes and follows the chosen one into
// the drawing. The second accepted click fills m_vTangent and m_nTangents, a move sets m_nChosen
// from the pointer, and a third click adds that tangent and returns m_nCT to 0 for the next pair.
// A refused second circle leaves the count at 1 with the first pick kept. The static helpers
// measure a tangent independently of the command, so the results are checked by geometry rather
// than against stored coordinates.
class TangentLineCommandTest : public CommandDrawingFixture {
protected:
    // Distance from c to the infinite line of v.
    static double LineDistance(const CVect& v, const CDPoint& c)
    {
        // The cross product divided by the length: for a line from (0, 0) to (10, 0) and c = (3,
        // 5) it is |3 * 0 - 5 * 10| / 10 = 5. A vector of no length gives 0 / 0, a NaN that fails
        // EXPECT_NEAR.
        const double dx = v.end.x - v.start.x, dy = v.end.y - v.start.y;
        return std::fabs((c.x - v.start.x) * dy - (c.y - v.start.y) * dx) / std::hypot(dx, dy);
    }
    static double Distance(const CDPoint& a, const CDPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }
    static CDPoint Along(const CVect& v, double t)
    {
        // t is 0 at the start and 1 at the end.
        return CDPoint(v.start.x + t * (v.end.x - v.start.x), v.start.y + t * (v.end.y - v.start.y));
    }
    CCom06* Command() { return static_cast<CCom06*>(Driver().Command()); }
};

// Paper points of the view where the circles are placed.
const CDPoint O(120, 120);

CDPoint At(double x, double y)
{
    return CDPoint(O.x + x, O.y + y);
}

TEST_F(TangentLineCommandTest, EveryTangentTouchesBothCirclesAndTheChosenOneIsAdded)
{
    const struct {
        const char* name;
        CDPoint c1;
        double r1;
        CDPoint c2;
        double r2;
        // Circles apart have two outer and two inner tangents, since 30 > 5 + 10. At distance 8 <
        // 5 + 5 the inner ones vanish. At exactly 10 the inner ones merge into one whose two
        // touching points coincide, and it is left out, which leaves 2.
        int tangents;
    } cases[] = {
        {"apart, radii 5 and 10", At(0, 0), 5, At(30, 0), 10, 4},
        {"apart, equal radii side by side", At(0, 0), 5, At(20, 0), 5, 4},
        {"one above the other: vertical tangents", At(0, 0), 5, At(0, 30), 10, 4},
        {"slanting, equal radii one above the other", At(0, 0), 4, At(1e-7, 25), 4, 4},
        {"overlapping: outer tangents only", At(0, 0), 5, At(8, 0), 5, 2},
        {"touching from outside: no tangent of no length", At(0, 0), 5, At(10, 0), 5, 2},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        CArc* first = AddCircle(entry.c1, entry.r1);
        CArc* second = AddCircle(entry.c2, entry.r2);
        Driver().Repaint();
        ASSERT_TRUE(Driver().Start("CCom06"));
        // The leftmost point of the first circle and the rightmost of the second keep the picks
        // apart even when the circles overlap or touch. An accepted click returns the picked
        // circle's address.
        EXPECT_EQ(Driver().Click(CDPoint(entry.c1.x - entry.r1, entry.c1.y)), (DWORD_PTR)first);
        EXPECT_EQ(Driver().Click(CDPoint(entry.c2.x + entry.r2, entry.c2.y)), (DWORD_PTR)second);
        ASSERT_EQ(Command()->m_nCT, 2);
        ExpectGuide(33010);
        ASSERT_EQ(Command()->m_nTangents, entry.tangents);
        for (int i = 0; i < entry.tangents; ++i) {
            SCOPED_TRACE(i);
            const CVect& t = Command()->m_vTangent[i];
            EXPECT_NEAR(LineDistance(t, entry.c1), entry.r1, 1e-9);
            EXPECT_NEAR(LineDistance(t, entry.c2), entry.r2, 1e-9);
            // An end on its circle and a line one radius from the centre together make that end
            // the touching point. Either check alone would accept a line that cuts the circle or
            // an end lying elsewhere on the tangent.
            EXPECT_NEAR(Distance(t.start, entry.c1), entry.r1, 1e-9);
            EXPECT_NEAR(Distance(t.end, entry.c2), entry.r2, 1e-9);
            for (int j = 0; j < i; ++j)
                EXPECT_FALSE(t == Command()->m_vTangent[j]) << "tangent " << j << " found twice";
        }
        // The pointer near the last tangent shows it; the click adds it as one undoable line.
        const CVect wanted = Command()->m_vTangent[entry.tangents - 1];
        // The two inner tangents cross at r1 / (r1 + r2) of their length: 0.5 for equal radii, 1/3
        // for 5 and 10. At 0.3 the pointer is off the crossing, so the nearest tangent is
        // unambiguous.
        const CDPoint pointer = Along(wanted, 0.3);
        const std::size_t entities = Driver().Entities().size();
        const int operations = Manage().GetOpCount();
        const int begins = EntryBegins();
        Driver().Move(pointer);
        EXPECT_EQ(Command()->m_nChosen, entry.tangents - 1);
        Driver().Click(pointer);
        ASSERT_NE(Driver().Command(), nullptr);   // the command stays for the next pair
        EXPECT_EQ(Command()->m_nCT, 0);
        EXPECT_EQ(EntryBegins(), begins + 1);
        EXPECT_EQ(Manage().GetOpCount(), operations + 1);
        ASSERT_EQ(Driver().Entities().size(), entities + 1);
        const std::vector<CDPoint> added = PointsOf(Driver().Entities().back());
        ASSERT_EQ(added.size(), 2u);
        EXPECT_NEAR(Distance(added[0], wanted.start), 0.0, 1e-12);
        EXPECT_NEAR(Distance(added[1], wanted.end), 0.0, 1e-12);
        // The circles are no longer picked.
        EXPECT_EQ(first->GetSnap(), 0);
        EXPECT_EQ(second->GetSnap(), 0);
        EXPECT_TRUE(Driver().Undo());
        EXPECT_EQ(Driver().Entities().size(), entities);
        Driver().Cancel();
        Remove({first, second});
    }
}

TEST_F(TangentLineCommandTest, PairsWithoutACommonTangentAreRefusedAtTheSecondPick)
{
    // In each case the centre distance plus the small radius is at most 10: 2 + 3, 0 + 4 and 4 +
    // 6. The last sum equals the big radius, so the circles share one point and a tangent there
    // would have no length.
    const struct {
        const char* name;
        CDPoint c2;
        double r2;
    } cases[] = {
        {"small circle inside", At(2, 0), 3},
        {"concentric", At(0, 0), 4},
        {"touching from inside", At(4, 0), 6},
    };
    CArc* big = AddCircle(At(0, 0), 10);
    CArc* outside = AddCircle(At(60, 0), 5);
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        CArc* inner = AddCircle(entry.c2, entry.r2);
        Driver().Repaint();
        ASSERT_TRUE(Driver().Start("CCom06"));
        ASSERT_EQ(Driver().Click(At(-10, 0)), (DWORD_PTR)big);
        // 0.6 and 0.8 give a point on the circle, because 0.36 + 0.64 = 1. For the circle touching
        // from inside this is (7.6, 4.8), away from (10, 0), where both circles could be picked.
        EXPECT_EQ(Driver().Click(CDPoint(entry.c2.x + entry.r2 * 0.6, entry.c2.y + entry.r2 * 0.8)), 0u);
        EXPECT_EQ(Command()->m_nCT, 1);
        EXPECT_EQ(Command()->m_pCircle2, nullptr);
        EXPECT_EQ(inner->GetSnap(), 0);
        // The second pick is asked for again: a circle outside gives the tangents.
        EXPECT_EQ(Driver().Click(At(65, 0)), (DWORD_PTR)outside);
        EXPECT_EQ(Command()->m_nCT, 2);
        EXPECT_EQ(Command()->m_nTangents, 4);
        Driver().Cancel();
    }
}

TEST_F(TangentLineCommandTest, ClicksOnNothingOnALineOrTwiceOnTheSameCircleAreIgnored)
{
    CArc* circle = AddCircle(At(0, 0), 5);
    AddLine({At(-20, 40), At(20, 40)});
    Driver().Repaint();
    ASSERT_TRUE(Driver().Start("CCom06"));
    EXPECT_EQ(Driver().Command()->GetComCaption(), CString("2円の接線"));
    ExpectGuide(33008);
    EXPECT_EQ(Driver().Click(At(0, 40)), 0u);
    EXPECT_EQ(Command()->m_nCT, 0);
    ASSERT_EQ(Driver().Click(At(5, 0)), (DWORD_PTR)circle);
    // (-5, 0) is the opposite point of the circle already picked, so the refusal depends on the
    // entity and not on the position clicked.
    EXPECT_EQ(Driver().Click(At(-5, 0)), 0u);
    EXPECT_EQ(Command()->m_nCT, 1);
    ExpectGuide(33009);
    // A finish forced before the tangent is chosen adds nothing.
    const std::size_t entities = Driver().Entities().size();
    Driver().Finish();
    EXPECT_EQ(Driver().Entities().size(), entities);
    // The forced finish also releases the first pick, so the next entry starts from nothing.
    EXPECT_EQ(circle->GetSnap(), 0);
    EXPECT_EQ(Command()->m_nCT, 0);
}

TEST_F(TangentLineCommandTest, TheTangentShownIsErasedPixelForPixel)
{
    AddCircle(At(0, 0), 5);
    AddCircle(At(30, 0), 10);
    CRasterSurface& raster = Raster();
    Driver().Repaint();
    ASSERT_TRUE(Driver().Start("CCom06"));
    Driver().Click(At(-5, 0));
    Driver().Click(At(40, 0));
    const std::vector<uint32_t> picked = raster.Snapshot();
    // At x = 15 the upper outer tangent is at about y = 7.6 and the upper inner one at about 2.9,
    // with the lower two mirrored. The three moves are therefore nearest to three different
    // tangents, and each has to replace the one shown before.
    Driver().Move(At(15, 12));
    Driver().Move(At(15, 2));
    Driver().Move(At(15, -12));
    EXPECT_NE(raster.Snapshot(), picked);
    EraseOnlyMove(At(15, 0));
    EXPECT_TRUE(raster.Snapshot() == picked);
}

} // namespace
