// The line length command driven as the user runs it: a segment picked near one of its ends gets the
// length clicked or typed (with the value box's unit), the vertices beyond the moving end follow, and
// the changed line replaces the picked one in one undoable step.
#include "commands/Com55.h"
#include "core/dimensions/SizeInput1.h"
#include "tests/commands/CommandDrawingFixture.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

const CDPoint O(120, 120);

CDPoint At(double x, double y)
{
    return CDPoint(O.x + x, O.y + y);
}

class LineLengthCommandTest : public CommandDrawingFixture {
protected:
    void SetUp() override
    {
        CommandDrawingFixture::SetUp();
        m_savedUnit = CSizeInput1::sTanni;
        CSizeInput1::sTanni = 2;   // paper millimetres
    }
    void TearDown() override
    {
        CommandDrawingFixture::TearDown();
        CSizeInput1::sTanni = m_savedUnit;
    }
    CCom55* Command() { return static_cast<CCom55*>(Driver().Command()); }
    CSizeInput1* Box() { return Command()->m_pSizeInput; }
    std::string Shown()
    {
        CString text;
        Box()->GetDlgItemText(IDC_SIZE_NOW, text);
        return std::string((const char*)text);
    }
    // The user types the value with its unit into the box and confirms it.
    void Type(double value, int unit) { Driver().TypeValue(value, unit); }
    static void ExpectPoints(const std::vector<CDPoint>& got, const std::vector<CDPoint>& want)
    {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << "point " << i;
            EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << "point " << i;
        }
    }
    // Runs one length change on a new line through points and checks the line that replaces it.
    void ExpectChange(const std::vector<CDPoint>& points, CDPoint pick, const std::vector<CDPoint>& changed,
                      const std::function<void()>& give)
    {
        CLine* line = AddLine(points);
        Driver().Repaint();
        ASSERT_TRUE(Driver().Start("CCom55"));
        ASSERT_NE(Box(), nullptr);
        EXPECT_FALSE(Box()->IsWindowVisible());
        EXPECT_EQ(Box()->m_strCaption, CString("長さ"));
        ExpectGuide(33116);
        ASSERT_EQ(Driver().Click(pick), (DWORD_PTR)line);
        EXPECT_EQ(Command()->m_nCT, 1);
        ExpectGuide(33117);
        EXPECT_TRUE(Box()->IsWindowVisible());
        const std::size_t entities = Driver().Entities().size();
        const int operations = Manage().GetOpCount();
        const int begins = EntryBegins();
        give();
        ASSERT_NE(Driver().Command(), nullptr);   // the command stays for the next line
        EXPECT_EQ(Command()->m_nCT, 0);
        EXPECT_EQ(Command()->m_pStroke, nullptr);
        EXPECT_FALSE(Box()->IsWindowVisible());
        EXPECT_EQ(EntryBegins(), begins + 1);
        EXPECT_EQ(Manage().GetOpCount(), operations + 1);
        EXPECT_FALSE(Holds(line));
        ASSERT_EQ(Driver().Entities().size(), entities);
        CStroke* replaced = Driver().Entities().back();
        ExpectPoints(PointsOf(replaced), changed);
        for (const CDPoint& p : PointsOf(replaced))
            EXPECT_EQ(p.flag, 0);
        // One undo step brings the old line back.
        ASSERT_TRUE(Driver().Undo());
        EXPECT_TRUE(Holds(line));
        EXPECT_FALSE(Holds(replaced));
        ExpectPoints(PointsOf(line), points);
        Driver().Cancel();
        Remove({line});
    }

    int m_savedUnit = 0;
};

TEST_F(LineLengthCommandTest, TheClickedLengthMovesTheNearerEndAndEveryVertexBeyondIt)
{
    const CDPoint A = At(0, 0), B = At(10, 0), C = At(10, 20), D = At(30, 20);
    const struct {
        const char* name;
        std::vector<CDPoint> points;
        CDPoint pick;
        CDPoint pointer;
        std::string shown;   // the length at the pointer in the box, paper mm
        std::vector<CDPoint> changed;
    } cases[] = {
        {"end side lengthened", {A, B}, At(9, 0), At(15, 0), "15.000000", {A, At(15, 0)}},
        {"end side shortened, pointer off the line", {A, B}, At(9, 0), At(4, 3), "4.000000", {A, At(4, 0)}},
        {"start side", {A, B}, At(1, 0), At(-5, 0), "15.000000", {At(-5, 0), B}},
        {"beyond the fixed end: the segment turns over", {A, B}, At(8, 0), At(-6, 0), "-6.000000", {A, At(-6, 0)}},
        {"vertical segment", {A, At(0, 10)}, At(0, 9), At(0, 12.5), "12.500000", {A, At(0, 12.5)}},
        {"polyline near C on B-C: C and D follow", {A, B, C, D}, At(10, 18), At(10, 25), "25.000000",
         {A, B, At(10, 25), At(30, 25)}},
        {"polyline near B on B-C: A and B follow", {A, B, C, D}, At(10, 2), At(10, -5), "25.000000",
         {At(0, -5), At(10, -5), C, D}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        ExpectChange(entry.points, entry.pick, entry.changed, [&] {
            Driver().Move(At(entry.pointer.x - O.x + 1, entry.pointer.y - O.y + 1));
            Driver().Move(entry.pointer);
            EXPECT_EQ(Shown(), entry.shown);
            Driver().Click(entry.pointer);
        });
    }
}

TEST_F(LineLengthCommandTest, TheTypedLengthIsTakenInTheBoxsUnit)
{
    const struct {
        const char* name;
        double value;
        int unit;
        double paper;   // the new length in paper mm at scale 100
    } cases[] = {
        {"full-size mm", 25, 0, 0.25},
        {"full-size m", 2.5, 1, 25.0},
        {"paper mm", 12.5, 2, 12.5},
        {"paper m", 0.02, 3, 20.0},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        ExpectChange({At(0, 0), At(6, 8)}, At(5.4, 7.2), {At(0, 0), At(0.6 * entry.paper, 0.8 * entry.paper)},
                     [&] { Type(entry.value, entry.unit); });
    }
}

TEST_F(LineLengthCommandTest, PicksAwayFromLinesAndLengthsOfNothingAreRefused)
{
    CLine* line = AddLine({At(0, 0), At(10, 0)});
    CLine* point = AddLine({At(0, 40), At(0, 40)});
    AddCircle(At(50, 0), 5);
    Driver().Repaint();
    ASSERT_TRUE(Driver().Start("CCom55"));
    EXPECT_EQ(Driver().Command()->GetComCaption(), CString("線の長さ指定"));
    // Farther than 16 pixels from the line, on a circle, on a segment of no length.
    EXPECT_EQ(Driver().Click(At(5, Pixels(17))), 0u);
    EXPECT_EQ(Driver().Click(At(55, 0)), 0u);
    EXPECT_EQ(Driver().Click(At(0, 40)), 0u);
    EXPECT_EQ(point->GetSnap(), 0);
    EXPECT_EQ(Command()->m_nCT, 0);
    EXPECT_FALSE(Box()->IsWindowVisible());
    // Within 16 pixels the line is taken.
    ASSERT_EQ(Driver().Click(At(8, Pixels(15))), (DWORD_PTR)line);
    const int operations = Manage().GetOpCount();
    // A length of nothing, clicked on the fixed end or typed, leaves the command waiting.
    Driver().Click(At(0, 3));
    Type(0, 2);
    EXPECT_EQ(Command()->m_nCT, 1);
    EXPECT_TRUE(Box()->IsWindowVisible());
    EXPECT_TRUE(Holds(line));
    // A finish forced now discards the copy and changes nothing.
    Driver().Finish();
    EXPECT_EQ(Command()->m_nCT, 0);
    EXPECT_EQ(Command()->m_pStroke, nullptr);
    EXPECT_TRUE(Holds(line));
    EXPECT_EQ(Manage().GetOpCount(), operations);
    ExpectPoints(PointsOf(line), {At(0, 0), At(10, 0)});
}

TEST_F(LineLengthCommandTest, TheRubberBandIsErasedPixelForPixel)
{
    AddLine({At(0, 0), At(10, 0), At(10, 20)});
    CRasterSurface& raster = Raster();
    Driver().Repaint();
    ASSERT_TRUE(Driver().Start("CCom55"));
    Driver().Click(At(9, 0));
    const std::vector<uint32_t> picked = raster.Snapshot();
    Driver().Move(At(14, 3));
    Driver().Move(At(22, -4));
    EXPECT_NE(raster.Snapshot(), picked);
    EraseOnlyMove(At(22, 0));
    EXPECT_TRUE(raster.Snapshot() == picked);
}

} // namespace
