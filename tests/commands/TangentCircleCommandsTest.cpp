// The circle and the arc tangent to two lines driven as the user runs them: centre and radius for the
// pointer in the angle of the picked rays and between parallel lines, the side kept when the pointer is
// as far from both lines, the arc's angles clicked or typed, and the picks that are refused.
#include "commands/Com09.h"
#include "commands/Com14.h"
#include "core/dimensions/SizeInput1.h"
#include "tests/commands/CommandDrawingFixture.h"

#include <cmath>

namespace {

// Runs the two commands through the fixture's driver and reads the result straight from the
// command object. After Start, two clicks pick the segments and m_nCT goes from 0 to 2; a pointer
// move then sets centre, radius and side, and the next click either adds the circle or, in CCom09,
// fixes it before two angles are given. A finished entry puts m_nCT back to 0 while the command
// keeps running. Lines must be in the drawing before they are clicked, and all positions are
// offsets from O, so every test shares one coordinate system.
const CDPoint O(200, 150);

CDPoint At(double x, double y)
{
    return CDPoint(O.x + x, O.y + y);
}

class TangentCircleCommandsTest : public CommandDrawingFixture {
protected:
    // The cast is unchecked: it needs a running CCom14 or a class derived from it, and the CCom09
    // tests use it too. Where a click might have ended the command, the tests assert that
    // Driver().Command() is not null first.
    CCom14* Command() { return static_cast<CCom14*>(Driver().Command()); }
    // Starts the command and picks the two segments.
    void PickBoth(const char* name, CDPoint first, CDPoint second)
    {
        // A failing ASSERT leaves only this helper, not the test that called it. Click gives 1 for
        // an accepted segment and 0 for a refused one.
        ASSERT_TRUE(Driver().Start(name));
        ASSERT_EQ(Driver().Click(first), 1u);
        ASSERT_EQ(Driver().Click(second), 1u);
        ASSERT_EQ(Command()->m_nCT, 2);
    }
    void ExpectCircle(CDPoint centre, double radius)
    {
        EXPECT_NEAR(Command()->m_ptCentre.x, centre.x, 1e-9);
        EXPECT_NEAR(Command()->m_ptCentre.y, centre.y, 1e-9);
        EXPECT_NEAR(Command()->m_dRadius, radius, 1e-9);
    }
};

TEST_F(TangentCircleCommandsTest, TheCircleTouchesBothLinesWithItsCentreOnTheBisector)
{
    const struct {
        const char* name;
        std::vector<CDPoint> line1, line2;
        // The picks choose which ray of each line bounds the angle: the same x axis picked at (-5,
        // 0) instead of (5, 0) puts the circle in the quadrant with negative x.
        CDPoint pick1, pick2;
        CDPoint pointer;
        CDPoint centre;
        double radius;
        // 1 when the pointer is nearer the first picked line, 2 when it is nearer the second.
        int side;
    } cases[] = {
        {"axes, nearer the x axis", {At(-20, 0), At(20, 0)}, {At(0, -20), At(0, 20)}, At(5, 0), At(0, 5),
         At(3, -1), At(3, 3), 3, 1},
        {"axes, nearer the y axis", {At(-20, 0), At(20, 0)}, {At(0, -20), At(0, 20)}, At(5, 0), At(0, 5),
         At(-1, 4), At(4, 4), 4, 2},
        {"axes, the other quadrant picked", {At(-20, 0), At(20, 0)}, {At(0, -20), At(0, 20)}, At(-5, 0),
         At(0, 5), At(-3, -1), At(-3, 3), 3, 1},
        {"slanting lines meeting away from the segments", {At(10, 0), At(30, 0)}, {At(10, 10), At(30, 30)},
         At(25, 0), At(25, 25), At(20, -2), At(20, 20 * std::tan(3.141592653589793 / 8)),
         20 * std::tan(3.141592653589793 / 8), 1},
        {"first pick on the corner itself: the ray towards the segment's far end", {At(-10, 0), At(20, 0)},
         {At(0, 5), At(0, 20)}, At(0, 0), At(0, 10), At(3, -1), At(3, 3), 3, 1},
        {"parallel, same direction", {At(0, 0), At(20, 0)}, {At(0, 10), At(20, 10)}, At(5, 0), At(5, 10),
         At(7, 1), At(7, 5), 5, 1},
        {"parallel, nearer the upper line", {At(0, 0), At(20, 0)}, {At(0, 10), At(20, 10)}, At(5, 0),
         At(5, 10), At(2, 9), At(2, 5), 5, 2},
        {"parallel, opposed directions", {At(0, 0), At(20, 0)}, {At(20, 10), At(0, 10)}, At(5, 0),
         At(5, 10), At(7, 1), At(7, 5), 5, 1},
        {"parallel, picked at the first points", {At(0, 0), At(20, 0)}, {At(0, 10), At(20, 10)}, At(0.001, 0),
         At(0.001, 10), At(12, 2), At(12, 5), 5, 1},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        CLine* line1 = AddLine(entry.line1);
        CLine* line2 = AddLine(entry.line2);
        Driver().Repaint();
        PickBoth("CCom14", entry.pick1, entry.pick2);
        Driver().Move(entry.pointer);
        ExpectCircle(entry.centre, entry.radius);
        EXPECT_EQ(Command()->m_nSide, entry.side);
        // Counted after the move and before the click, so the differences below belong to the
        // click alone.
        const std::size_t entities = Driver().Entities().size();
        const int operations = Manage().GetOpCount();
        const int begins = EntryBegins();
        Driver().Click(entry.pointer);
        ASSERT_NE(Driver().Command(), nullptr);
        EXPECT_EQ(Command()->m_nCT, 0);
        EXPECT_EQ(Command()->m_pMark1, nullptr);
        EXPECT_EQ(Command()->m_pSeg2, nullptr);
        EXPECT_EQ(EntryBegins(), begins + 1);
        EXPECT_EQ(Manage().GetOpCount(), operations + 1);
        ASSERT_EQ(Driver().Entities().size(), entities + 1);
        CStroke* added = Driver().Entities().back();
        ASSERT_EQ(added->GetStrokeType(), (UINT)kStrokeArc);
        auto* circle = static_cast<CArc*>(added);
        // Type 0 is the full circle; the arc command's result has type 1 in the same class.
        EXPECT_EQ(circle->GetType(), 0);
        EXPECT_NEAR(circle->GetOri().x, entry.centre.x, 1e-9);
        EXPECT_NEAR(circle->GetOri().y, entry.centre.y, 1e-9);
        EXPECT_NEAR(circle->GetRad(), entry.radius, 1e-9);
        EXPECT_TRUE(Driver().Undo());
        EXPECT_FALSE(Holds(added));
        Driver().Cancel();
        // Several cases put a segment in the same place, so both lines go before the next case,
        // after the command that picked them has been cancelled.
        Remove({line1, line2});
    }
}

TEST_F(TangentCircleCommandsTest, APointerAsFarFromBothLinesKeepsTheSideChosenBefore)
{
    AddLine({At(-20, 0), At(20, 0)});
    AddLine({At(0, -20), At(0, 20)});
    Driver().Repaint();
    PickBoth("CCom14", At(5, 0), At(0, 5));
    // (2, -2) is 2 from both lines: on side 1 the circle touches the x axis at (2, 0), on side 2 the
    // y axis at (0, -2).
    Driver().Move(At(3, -1));
    Driver().Move(At(2, -2));
    EXPECT_EQ(Command()->m_nSide, 1);
    ExpectCircle(At(2, 2), 2);
    // (-1, 3) is 1 from the y axis and 3 from the x axis, which switches to side 2. Back at (2,
    // -2) the foot is now (0, -2), and the bisector y = x, followed past the corner, gives the
    // centre (-2, -2) with a radius that is still positive.
    Driver().Move(At(-1, 3));
    Driver().Move(At(2, -2));
    EXPECT_EQ(Command()->m_nSide, 2);
    ExpectCircle(At(-2, -2), 2);
}

TEST_F(TangentCircleCommandsTest, RefusedPicksAndCirclesOfNoSize)
{
    CLine* axis = AddLine({At(-20, 0), At(20, 0)});
    AddLine({At(0, -20), At(0, 20)});
    AddLine({At(40, 0), At(60, 0)});   // on the line of the x axis
    AddCircle(At(0, 40), 5);
    Driver().Repaint();
    ASSERT_TRUE(Driver().Start("CCom14"));
    EXPECT_EQ(Driver().Command()->GetComCaption(), CString("2直線に接する円"));
    ExpectGuide(33025);
    // (5, 40) lies exactly on the circle of radius 5 about (0, 40), so the click is refused for
    // the kind of entity it hits, not for missing it.
    EXPECT_EQ(Driver().Click(At(5, 40)), 0u);      // a circle
    EXPECT_EQ(Driver().Click(At(30, 60)), 0u);     // nothing near
    EXPECT_EQ(Command()->m_nCT, 0);
    ASSERT_EQ(Driver().Click(At(5, 0)), 1u);
    // The same segment again is discarded and asked for again.
    EXPECT_EQ(Driver().Click(At(8, 0)), 0u);
    EXPECT_EQ(Command()->m_nCT, 1);
    EXPECT_EQ(Command()->m_pSeg2, nullptr);
    // The axis is still the first pick here, yet its selection flag is already 0 after the
    // repeated click.
    EXPECT_EQ(axis->GetSnap(), 0);
    ExpectGuide(33026);
    // The pointer on the corner gives a circle of no size: the click adds nothing but ends the entry.
    ASSERT_EQ(Driver().Click(At(0, 5)), 1u);
    ExpectGuide(33027);
    Driver().Move(At(0, 0));
    EXPECT_NEAR(Command()->m_dRadius, 0.0, 1e-12);
    std::size_t entities = Driver().Entities().size();
    int operations = Manage().GetOpCount();
    Driver().Click(At(0, 0));
    EXPECT_EQ(Driver().Entities().size(), entities);
    // The operation count goes up although no entity was added, so it cannot be used to count
    // circles.
    EXPECT_EQ(Manage().GetOpCount(), operations + 1);
    EXPECT_EQ(Command()->m_nCT, 0);
    EXPECT_EQ(Command()->m_pSeg1, nullptr);
    // Two segments of one straight line: every circle between them has no size.
    ASSERT_EQ(Driver().Click(At(10, 0)), 1u);
    ASSERT_EQ(Driver().Click(At(50, 0)), 1u);
    Driver().Move(At(30, 4));
    // These lines have neither a single corner nor a gap between them, so no particular centre is
    // expected; it only must not become infinite or NaN. The radius is half of a gap of 0.
    EXPECT_TRUE(std::isfinite(Command()->m_ptCentre.x) && std::isfinite(Command()->m_ptCentre.y));
    EXPECT_NEAR(Command()->m_dRadius, 0.0, 1e-9);
    entities = Driver().Entities().size();
    Driver().Click(At(30, 4));
    EXPECT_EQ(Driver().Entities().size(), entities);
}

TEST_F(TangentCircleCommandsTest, TheArcTakesClickedOrTypedAngles)
{
    AddLine({At(-20, 0), At(20, 0)});
    AddLine({At(0, -20), At(0, 20)});
    Driver().Repaint();
    const double pi = 3.141592653589793;
    const struct {
        const char* name;
        bool typed;
        // An end smaller than the start is a valid case: 300 to 45 runs through 0.
        double start, end;   // degrees typed, or the directions clicked
    } cases[] = {
        {"typed 0 and 90", true, 0, 90},
        {"typed 300 and 45: through angle 0", true, 300, 45},
        {"clicked 90 and 180", false, 90, 180},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        ASSERT_TRUE(Driver().Start("CCom09"));
        EXPECT_EQ(Driver().Command()->GetComCaption(), CString("2直線に接する円弧"));
        ExpectGuide(33012);
        ASSERT_EQ(Driver().Click(At(5, 0)), 1u);
        ExpectGuide(33013);
        ASSERT_EQ(Driver().Click(At(0, 5)), 1u);
        ExpectGuide(33014);
        // The same box serves both angles, hidden until the circle is fixed and again once the arc
        // is added.
        CSizeInput1* box = Command()->m_pSizeInput;
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->IsWindowVisible());
        Driver().Move(At(3, -1));
        // A click on the centre itself is ignored.
        EXPECT_EQ(Driver().Click(At(3, 3)), 0u);
        EXPECT_EQ(Command()->m_nCT, 2);
        Driver().Click(At(3, -1));
        EXPECT_EQ(Command()->m_nCT, 3);
        EXPECT_TRUE(box->IsWindowVisible());
        EXPECT_EQ(box->m_strCaption, CString("開始角度"));
        ExpectGuide(33015);
        // Earlier arcs are not undone, so the counts are taken afresh in each pass.
        const std::size_t entities = Driver().Entities().size();
        const int operations = Manage().GetOpCount();
        auto give = [&](double degrees) {
            if (entry.typed) {
                Driver().TypeValue(degrees, -1);
            } else {
                const double a = degrees / 180 * pi;
                // The point is 7 from the centre while the radius is 3, so only its direction can
                // give the angle: 90 degrees is clicked at (3, 10) and 180 at (-4, 3).
                Driver().Move(At(3 + 7 * std::cos(a), 3 + 7 * std::sin(a)));
                Driver().Click(At(3 + 7 * std::cos(a), 3 + 7 * std::sin(a)));
            }
        };
        give(entry.start);
        EXPECT_EQ(Command()->m_nCT, 4);
        EXPECT_EQ(box->m_strCaption, CString("終了角度"));
        ExpectGuide(33016);
        give(entry.end);
        ASSERT_NE(Driver().Command(), nullptr);
        EXPECT_EQ(Command()->m_nCT, 0);
        EXPECT_FALSE(box->IsWindowVisible());
        EXPECT_EQ(Manage().GetOpCount(), operations + 1);
        ASSERT_EQ(Driver().Entities().size(), entities + 1);
        auto* arc = static_cast<CArc*>(Driver().Entities().back());
        ASSERT_EQ(arc->GetStrokeType(), (UINT)kStrokeArc);
        EXPECT_EQ(arc->GetType(), 1);
        EXPECT_NEAR(arc->GetOri().x, At(3, 3).x, 1e-9);
        EXPECT_NEAR(arc->GetOri().y, At(3, 3).y, 1e-9);
        EXPECT_NEAR(arc->GetRad(), 3, 1e-9);
        EXPECT_NEAR(arc->GetStartAngle(), entry.start / 180 * pi, 1e-8);
        // The end angle is stored as given, without a full turn added: for 300 and 45 it stays
        // below the start angle.
        EXPECT_NEAR(arc->GetEndAngle(), entry.end / 180 * pi, 1e-8);
        Driver().Cancel();
    }
}

TEST_F(TangentCircleCommandsTest, TheRubberBandsAreErasedPixelForPixel)
{
    AddLine({At(-20, 0), At(20, 0)});
    AddLine({At(0, -20), At(0, 20)});
    CRasterSurface& raster = Raster();
    Driver().Repaint();
    for (const char* name : {"CCom14", "CCom09"}) {
        SCOPED_TRACE(name);
        PickBoth(name, At(5, 0), At(0, 5));
        // The reference picture has both picks made and no preview yet; every later comparison in
        // the pass is against it.
        const std::vector<uint32_t> picked = raster.Snapshot();
        Driver().Move(At(3, -1));
        // The second move must take off the circle of the first before drawing its own, or remains
        // would show up in the comparisons with the reference.
        Driver().Move(At(-1, 6));
        EXPECT_NE(raster.Snapshot(), picked);
        if (std::string(name) == "CCom09") {
            // The arc from the start angle with the line to the pointer.
            Driver().Click(At(-1, 6));
            // Fixing the circle at count 3 takes its preview off completely, before the arc stage
            // draws anything.
            EXPECT_TRUE(raster.Snapshot() == picked);
            Driver().Move(At(10, 4));
            Driver().Move(At(6, 12));
            EXPECT_NE(raster.Snapshot(), picked);
        }
        EraseOnlyMove(At(6, 6));
        EXPECT_TRUE(raster.Snapshot() == picked);
        Driver().Cancel();
    }
}

} // namespace
