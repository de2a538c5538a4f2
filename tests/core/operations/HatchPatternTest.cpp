// Generating hatches: the scan lines of the built-in patterns with their angle folding and families,
// Create's answers, the tiling of a pattern over the outline cell by cell, its cancel through the
// progress dialog, and the bounds that keep a tiny pitch or tile from running away.
#include "core/operations/Hatch.h"

#include "core/entities/Block.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/geometry/Constants.h"
#include "core/widgets/Darvex2Resources.h"
#include "platform/base/Time.h"
#include "platform/dialogs/DialogDriver.h"
#include "platform/window/Application.h"
#include "platform/window/Resources.h"
#include "tests/support/PointChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using point_checks::MakeLine;
using point_checks::Points;
using point_checks::XY;

constexpr point_checks::PointsNear ExpectPoints{1e-12};

// One generated two-point line.
struct Piece {
    double x1, y1, x2, y2;
};

std::vector<Piece> PiecesOf(CHatch& hatch)
{
    std::vector<Piece> pieces;
    for (CStroke* entity : ListEntities(*hatch.m_pHatchList)) {
        auto* line = static_cast<CLine*>(entity);
        EXPECT_EQ(line->GetSize(), 2);
        pieces.push_back({line->GetPt(0)->x, line->GetPt(0)->y, line->GetPt(1)->x, line->GetPt(1)->y});
    }
    return pieces;
}

void ExpectPieces(CHatch& hatch, const std::vector<Piece>& want, const std::string& what = "")
{
    const std::vector<Piece> got = PiecesOf(hatch);
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x1, want[i].x1, 1e-6) << what << " piece " << i;
        EXPECT_NEAR(got[i].y1, want[i].y1, 1e-6) << what << " piece " << i;
        EXPECT_NEAR(got[i].x2, want[i].x2, 1e-6) << what << " piece " << i;
        EXPECT_NEAR(got[i].y2, want[i].y2, 1e-6) << what << " piece " << i;
    }
}

const Points kSquare10 = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};

// Horizontal pieces across the square at the heights, vertical ones at the x positions.
std::vector<Piece> Across(const std::vector<double>& heights)
{
    std::vector<Piece> pieces;
    for (double y : heights)
        pieces.push_back({0, y, 10, y});
    return pieces;
}
std::vector<Piece> Upright(const std::vector<double>& xs)
{
    std::vector<Piece> pieces;
    for (double x : xs)
        pieces.push_back({x, 0, x, 10});
    return pieces;
}
std::vector<Piece> operator+(std::vector<Piece> a, const std::vector<Piece>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(HatchPatternTest, SquareWithPitchTwoGivesFiveScanLines)
{
    // The enlarged box is (-1, -1)-(11, 11): lines at y = -1, 1, 3, 5, 7, 9; the first misses.
    auto square = MakeLine(kSquare10);
    CHatch hatch(7, 4, 50, 0);
    ASSERT_EQ(hatch.Create(square.get(), kHatchNormalCross, 0.0, 2.0, 0.0), 1);
    ExpectPieces(hatch, Across({1, 3, 5, 7, 9}));
    // The pieces are the hatch's, in its line type, layer and scale.
    for (CStroke* piece : ListEntities(*hatch.m_pHatchList)) {
        EXPECT_EQ(piece->GetLineType(), 7);
        EXPECT_EQ(piece->GetProperty(kPropLayer), 4);
        EXPECT_EQ(piece->GetScale(), 50);
    }
    // The outline is a copy; the caller keeps its own.
    EXPECT_NE(hatch.m_pOutline, square.get());
    EXPECT_EQ(hatch.GetSize(), 5);
}

TEST(HatchPatternTest, AnglesFoldIntoOneHalfTurn)
{
    // -30 folds to -pi/6: lines left to right falling by tan(pi/6), starting at the enlarged box's
    // bottom and spaced pitch apart across; 90 and 270 both give upright lines from the box's left edge.
    const double fall = std::tan(kPi / 6.0);
    std::vector<Piece> falling;
    // Across the lines, the square's corners lie between 0 and 13.66 (x sin 30 + y cos 30); the line
    // through the box's corner (-1, -1) lies at -1.366, the others 2 apart.
    for (int k = 1; k <= 7; ++k) {
        const double c = -0.5 - std::cos(kPi / 6.0) + 2.0 * k;
        // Where the line x sin30 + y cos30 = c meets the square's edges, from left to right.
        const double yAtLeft = c / std::cos(kPi / 6.0);
        const double yAtRight = yAtLeft - 10.0 * fall;
        const double x1 = yAtLeft > 10.0 ? (c - 10.0 * std::cos(kPi / 6.0)) / 0.5 : 0.0;
        const double x2 = yAtRight < 0.0 ? c / 0.5 : 10.0;
        falling.push_back({x1, yAtLeft - x1 * fall, x2, yAtLeft - x2 * fall});
    }
    struct Case {
        double angle;
        std::vector<Piece> want;
    };
    const Case cases[] = {
        {-30.0, falling},
        {330.0, falling},
        {90.0, Upright({1, 3, 5, 7, 9})},
        {270.0, Upright({1, 3, 5, 7, 9})},
        {-90.0, Upright({1, 3, 5, 7, 9})},
        {180.0, Across({1, 3, 5, 7, 9})},
    };
    auto square = MakeLine(kSquare10);
    for (const Case& c : cases) {
        CHatch hatch(0, 0, 100, 0);
        ASSERT_EQ(hatch.Create(square.get(), kHatchNormalCross, c.angle, 2.0, 0.0), 1);
        ExpectPieces(hatch, c.want, "angle " + std::to_string(c.angle));
        EXPECT_EQ(hatch.GetAngle(), c.angle);
    }
}

TEST(HatchPatternTest, BuiltInPatternsGenerateTheirFamiliesInOrder)
{
    struct Case {
        const char* pattern;
        double pitch, gap;
        std::vector<Piece> want;
    };
    const Case cases[] = {
        {kHatchRectCross, 2.0, 0.0, Upright({1, 3, 5, 7, 9}) + Across({1, 3, 5, 7, 9})},
        // Two families of period 2.5, the second 0.5 higher: pairs of lines 0.5 apart.
        {kHatchDoubleCross, 2.0, 0.5, Across({1.5, 4, 6.5, 9}) + Across({2, 4.5, 7, 9.5})},
        // A name beginning with "_" that is none of the four draws as "_NORMAL_CROSS".
        {"_NO_SUCH_PATTERN", 2.0, 0.0, Across({1, 3, 5, 7, 9})},
        {"_", 2.0, 0.0, Across({1, 3, 5, 7, 9})},
    };
    auto square = MakeLine(kSquare10);
    for (const Case& c : cases) {
        CHatch hatch(0, 0, 100, 0);
        ASSERT_EQ(hatch.Create(square.get(), c.pattern, 0.0, c.pitch, c.gap), 1) << c.pattern;
        ExpectPieces(hatch, c.want, c.pattern);
        EXPECT_EQ(std::string(hatch.GetPatternName()), c.pattern);
    }

    // "_DIAMOND_CROSS": the family at -angle first, then the one at angle.
    CHatch diamond(0, 0, 100, 0);
    ASSERT_EQ(diamond.Create(square.get(), kHatchDiamondCross, 45.0, 2.0, 0.0), 1);
    const std::vector<Piece> pieces = PiecesOf(diamond);
    ASSERT_EQ(pieces.size() % 2, 0u);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const double slope = (pieces[i].y2 - pieces[i].y1) / (pieces[i].x2 - pieces[i].x1);
        EXPECT_NEAR(slope, i < pieces.size() / 2 ? -1.0 : 1.0, 1e-9) << "piece " << i;
    }
}

TEST(HatchPatternTest, CreateAnswersZeroWithoutAUsableOutline)
{
    // No outline at all: nothing to hatch.
    CHatch empty(0, 0, 100, 0);
    EXPECT_EQ(empty.Create(nullptr, kHatchNormalCross, 0.0, 2.0, 0.0), 0);
    EXPECT_EQ(empty.m_pHatchList->GetCount(), 0);

    // A generated hatch given an outline of two points: the generated lines are gone, the stored
    // pattern, pitch and gap are the new ones, the outline is the old one.
    auto square = MakeLine(kSquare10);
    CHatch hatch(0, 0, 100, 0);
    ASSERT_EQ(hatch.Create(square.get(), kHatchNormalCross, 0.0, 2.0, 0.0), 1);
    auto twoPoints = MakeLine({{0, 0}, {5, 5}});
    EXPECT_EQ(hatch.Create(twoPoints.get(), kHatchRectCross, 10.0, 3.0, 0.25), 0);
    EXPECT_EQ(hatch.m_pHatchList->GetCount(), 0);
    EXPECT_EQ(std::string(hatch.GetPatternName()), kHatchRectCross);
    EXPECT_EQ(hatch.GetPitch(), 3.0);
    EXPECT_EQ(hatch.GetGap(), 0.25);
    EXPECT_EQ(hatch.GetSize(), 5);
    // The angle is stored only once the outline is accepted: it stays 0. ReCreate works from the stored
    // values on the outline kept: "_RECT_CROSS" at pitch 3 gives 3 upright and 3 flat lines.
    EXPECT_EQ(hatch.GetAngle(), 0.0);
    EXPECT_EQ(hatch.ReCreate(), 1);
    ExpectPieces(hatch, Upright({2, 5, 8}) + Across({2, 5, 8}));
}

TEST(HatchPatternTest, PitchesThatCannotBeDrawnGenerateNothing)
{
    // A pitch that is not a positive number, or one so small that a family would hold more than the
    // bound of lines, used to loop for ever or until memory ran out: now nothing is generated and
    // Create says so.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* pattern;
        double angle, pitch, gap;
    } cases[] = {
        {kHatchNormalCross, 0.0, 0.0, 0.0},
        {kHatchNormalCross, 0.0, -2.0, 0.0},
        {kHatchNormalCross, 0.0, nan, 0.0},
        {kHatchNormalCross, 0.0, inf, 0.0},
        {kHatchNormalCross, 0.0, 1e-9, 0.0},
        {kHatchRectCross, 30.0, 1e-300, 0.0},
        {kHatchDoubleCross, 0.0, -0.5, 0.5},     // period pitch + gap = 0
        {kHatchNormalCross, nan, 2.0, 0.0},
        {kHatchNormalCross, inf, 2.0, 0.0},
    };
    auto square = MakeLine(kSquare10);
    for (const auto& c : cases) {
        CHatch hatch(0, 0, 100, 0);
        EXPECT_EQ(hatch.Create(square.get(), c.pattern, c.angle, c.pitch, c.gap), 0)
            << c.pattern << " angle " << c.angle << " pitch " << c.pitch;
        EXPECT_EQ(hatch.m_pHatchList->GetCount(), 0);
    }

    // The largest family that is drawn: across a 100 mm square, enlarged to 102 mm, a pitch of 102 mm
    // over the bound less one; those of its lines that meet the square (100 / 102 of them) give pieces.
    // A hair less and the family is refused.
    auto large = MakeLine({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    CHatch atBound(0, 0, 100, 0);
    EXPECT_EQ(atBound.Create(large.get(), kHatchNormalCross, 0.0, 102.0 / (kMaxHatchScanLines - 1), 0.0), 1);
    EXPECT_NEAR(atBound.m_pHatchList->GetCount(), kMaxHatchScanLines * 100.0 / 102.0, 2.0);
    CHatch pastBound(0, 0, 100, 0);
    EXPECT_EQ(pastBound.Create(large.get(), kHatchNormalCross, 0.0, 102.0 / (kMaxHatchScanLines + 1), 0.0), 0);
}

TEST(HatchPatternTest, OutlinesThatWindTooOftenGenerateNothing)
{
    // A comb of 20 teeth, 1 mm wide and 9 mm deep: each flat line across the teeth gives 20 pieces. At a
    // pitch of 0.0003 mm its 40,000 lines would give 600,000 pieces, more than a family may hold: the
    // family is refused whole, and so is the pattern. At 0.7 mm the pattern is drawn: one piece below
    // the teeth, 13 lines of 20 pieces across them.
    const int teeth = 20;
    Points comb = {{0, 0}, {2.0 * teeth, 0}, {2.0 * teeth, 10}};
    for (int i = teeth - 1; i >= 0; --i) {
        for (XY corner : {XY{2.0 * i + 1, 10}, XY{2.0 * i + 1, 1}, XY{2.0 * i, 1}, XY{2.0 * i, 10}})
            comb.push_back(corner);
    }
    comb.back() = {0, 0};   // the first notch's left edge closes the comb
    auto outline = MakeLine(comb);
    CHatch hatch(0, 0, 100, 0);
    EXPECT_EQ(hatch.Create(outline.get(), kHatchNormalCross, 0.0, 0.0003, 0.0), 0);
    EXPECT_EQ(hatch.m_pHatchList->GetCount(), 0);
    EXPECT_EQ(hatch.Create(outline.get(), kHatchNormalCross, 0.0, 0.7, 0.0), 1);
    EXPECT_EQ(hatch.m_pHatchList->GetCount(), 1 + 13 * teeth);
}

// ---- Tiling ------------------------------------------------------------------------------------------

namespace {

// A pattern of one horizontal line from (-half, 0) to (half, 0): drawn centred on the origin.
OwnedList PatternLine(double half)
{
    OwnedList pattern(new CMyObList);
    pattern->AddTail(MakeLine({{-half, 0}, {half, 0}}).release());
    return pattern;
}

} // namespace

TEST(HatchPatternTest, TilesArePlacedScaledAndClippedCellByCell)
{
    struct Case {
        const char* what;
        Points outline;
        double half, pitch, offset, scale;
        std::vector<Piece> want;
    };
    const Case cases[] = {
        // Cells of 5 from the box's corner; the tile's line is moved by (2.5, 2.5) into the cell (0, 0)-(5,
        // 5). The cells touching the outline are clipped; the middle one lies wholly inside and takes the
        // tile as it is, even where its line reaches out of the cell and of the outline.
        {"3 x 3 cells", {{0, 0}, {15, 0}, {15, 15}, {0, 15}, {0, 0}}, 9.0, 5.0, 2.5, 1.0,
         {{0, 2.5, 11.5, 2.5}, {0, 2.5, 15, 2.5}, {3.5, 2.5, 15, 2.5},
          {0, 7.5, 11.5, 7.5}, {-1.5, 7.5, 16.5, 7.5}, {3.5, 7.5, 15, 7.5},
          {0, 12.5, 11.5, 12.5}, {0, 12.5, 15, 12.5}, {3.5, 12.5, 15, 12.5}}},
        // Scale 2: the moved tile and the cells are twice the size.
        {"scale 2", {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}}, 1.0, 5.0, 2.5, 2.0,
         {{3, 5, 7, 5}, {13, 5, 17, 5}, {3, 15, 7, 15}, {13, 15, 17, 15}}},
        // A triangle: the cell wholly outside its hypotenuse gets nothing, the crossing ones are clipped.
        {"triangle", {{0, 0}, {10, 0}, {0, 10}, {0, 0}}, 2.5, 5.0, 2.5, 1.0,
         {{0, 2.5, 5, 2.5}, {5, 2.5, 7.5, 2.5}, {0, 7.5, 2.5, 7.5}}},
    };
    for (const Case& c : cases) {
        CHatch hatch(3, 2, 200, 0);
        OwnedList pattern = PatternLine(c.half);
        CLine* outline = MakeLine(c.outline).release();
        ASSERT_EQ(hatch.GeneratePatFromBlock(outline, pattern.get(), c.pitch, c.pitch, c.offset, c.offset,
                                             c.scale, 0), 1)
            << c.what;
        // The hatch took that very outline; the pattern stays as it was.
        EXPECT_EQ(hatch.m_pOutline, outline);
        ASSERT_EQ(pattern->GetCount(), 1);
        ExpectPoints(*static_cast<CLine*>(pattern->GetHead()), {{-c.half, 0}, {c.half, 0}});
        ExpectPieces(hatch, c.want, c.what);
        for (CStroke* piece : ListEntities(*hatch.m_pHatchList)) {
            EXPECT_EQ(piece->GetLineType(), 3);
            EXPECT_EQ(piece->GetProperty(kPropLayer), 2);
            EXPECT_EQ(piece->GetScale(), 200);
        }
    }
}

TEST(HatchPatternTest, TilingAppendsAndKeepsItsOwnOutline)
{
    // The SXF reader generates one family after another; a tiling adds to what is there. Handing the
    // hatch its own outline again (as a pattern file's generation does) keeps it.
    CHatch hatch(0, 0, 100, 0);
    auto square = MakeLine(kSquare10);
    ASSERT_EQ(hatch.Create(square.get(), kHatchNormalCross, 0.0, 2.0, 0.0), 1);
    CLine* own = hatch.m_pOutline;
    OwnedList pattern = PatternLine(1.0);
    ASSERT_EQ(hatch.GeneratePatFromBlock(own, pattern.get(), 5, 5, 2.5, 2.5, 1.0, 0), 1);
    EXPECT_EQ(hatch.m_pOutline, own);
    EXPECT_EQ(hatch.m_pHatchList->GetCount(), 5 + 4);
    ASSERT_EQ(hatch.GeneratePatFromBlock(nullptr, pattern.get(), 5, 5, 2.5, 2.5, 1.0, 0), 1);
    EXPECT_EQ(hatch.m_pOutline, own);
    EXPECT_EQ(hatch.m_pHatchList->GetCount(), 5 + 4 + 4);
}

TEST(HatchPatternTest, TilingsThatCannotBeDoneAreRefused)
{
    // Cells of no size, a negative or non-numeric size, or so many cells or copies that the tiling
    // would run for hours: 0, nothing generated, what was generated before kept, the outline taken.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double pitchX, pitchY, scale;
        int patternLines;
    } cases[] = {
        {0.0, 5.0, 1.0, 1},
        {5.0, -5.0, 1.0, 1},
        {nan, 5.0, 1.0, 1},
        {5.0, 5.0, 0.0, 1},
        {5.0, 5.0, nan, 1},
        {5.0, 5.0, 1e308, 1},          // cells of infinite size
        {1e-9, 1e-9, 1.0, 1},          // 10^20 cells
        {0.01, 0.02, 1.0, 1},          // 1001 x 501 cells: more than the bound
        {0.05, 0.05, 1.0, 13},         // 201 x 201 cells, each with 13 lines of 2 points: too many copies
    };
    for (const auto& c : cases) {
        CHatch hatch(0, 0, 100, 0);
        auto square = MakeLine(kSquare10);
        ASSERT_EQ(hatch.Create(square.get(), kHatchNormalCross, 0.0, 2.0, 0.0), 1);
        OwnedList pattern(new CMyObList);
        for (int i = 0; i < c.patternLines; ++i)
            pattern->AddTail(MakeLine({{0, 0}, {0.001, 0}}).release());
        CLine* outline = MakeLine(kSquare10).release();
        EXPECT_EQ(hatch.GeneratePatFromBlock(outline, pattern.get(), c.pitchX, c.pitchY, 0, 0, c.scale, 0), 0)
            << c.pitchX << " x " << c.pitchY << " scale " << c.scale;
        EXPECT_EQ(hatch.m_pOutline, outline);
        EXPECT_EQ(hatch.m_pHatchList->GetCount(), 5);
    }
    // The copies of what blocks and hatches of the pattern hold count as well: 21 x 21 cells of a block
    // of 1200 lines would make over half a million copies.
    {
        CHatch hatch(0, 0, 100, 0);
        auto* lines = new CMyObList;
        for (int i = 0; i < 1200; ++i)
            lines->AddTail(MakeLine({{0, 0}, {0.001, 0}}).release());
        OwnedList pattern(new CMyObList);
        pattern->AddTail(new CBlock("MANY", lines));
        EXPECT_EQ(hatch.GeneratePatFromBlock(MakeLine(kSquare10).release(), pattern.get(), 0.5, 0.5, 0, 0, 1.0, 0), 0);
        EXPECT_EQ(hatch.m_pHatchList->GetCount(), 0);
    }
    // A polyline counts as its points: 21 x 21 cells of one polyline of 1200 points are too many copies.
    {
        CHatch hatch(0, 0, 100, 0);
        Points zigzag;
        for (int i = 0; i < 1200; ++i)
            zigzag.push_back({0.0001 * i, 0.0001 * (i % 2)});
        OwnedList pattern(new CMyObList);
        pattern->AddTail(MakeLine(zigzag).release());
        EXPECT_EQ(hatch.GeneratePatFromBlock(MakeLine(kSquare10).release(), pattern.get(), 0.5, 0.5, 0, 0, 1.0, 0), 0);
        EXPECT_EQ(hatch.m_pHatchList->GetCount(), 0);
    }
    // No pattern, or an outline of fewer than three points, tiles nothing either.
    CHatch hatch(0, 0, 100, 0);
    EXPECT_EQ(hatch.GeneratePatFromBlock(MakeLine(kSquare10).release(), nullptr, 5, 5, 0, 0, 1.0, 0), 0);
    OwnedList pattern = PatternLine(1.0);
    EXPECT_EQ(hatch.GeneratePatFromBlock(MakeLine({{0, 0}, {5, 5}}).release(), pattern.get(), 5, 5, 0, 0, 1.0, 0), 0);
    EXPECT_EQ(hatch.m_pHatchList->GetCount(), 0);
}

// ---- The progress dialog -----------------------------------------------------------------------------

namespace {

constexpr UINT WM_USER_ACTS = WM_APP + 11;
// The caption the host gives the tiling's progress dialog.
constexpr UINT kTilingCaption = 131;
constexpr char kTilingCaptionText[] = "ﾊｯﾁﾝｸﾞ";

void AddTilingCaption(CResourceModule& module) { module.AddString(kTilingCaption, kTilingCaptionText); }
CResourceRegistration tilingCaption("hatch-pattern-tests", &AddTilingCaption);

// The main window; what the user does while the tiling runs comes as a message it was posted.
class UserWnd : public CWnd {
public:
    std::function<void()> act;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_USER_ACTS) {
            if (act)
                act();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class HatchTilingProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxResetMessageQueue();
        SetClock(&clock);
        ASSERT_TRUE(mainWnd.CreateEx(0, "Probe", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                                     nullptr, nullptr));
        app.m_pMainWnd = &mainWnd;
    }
    void TearDown() override
    {
        app.m_pMainWnd = nullptr;
        mainWnd.DestroyWindow();
        SetClock(nullptr);
        AfxResetMessageQueue();
    }

    ManualClock clock;
    CWinApp app{"hatch-pattern-tests"};
    UserWnd mainWnd;
};

} // namespace

TEST_F(HatchTilingProgressTest, CancelRemovesEveryGeneratedEntity)
{
    // The hatch holds scan lines and a first tiling; the user cancels the second tiling as soon as its
    // dialog shows.
    CHatch hatch(0, 0, 100, 0);
    auto square = MakeLine(kSquare10);
    ASSERT_EQ(hatch.Create(square.get(), kHatchNormalCross, 0.0, 2.0, 0.0), 1);
    OwnedList pattern = PatternLine(1.0);
    ASSERT_EQ(hatch.GeneratePatFromBlock(nullptr, pattern.get(), 5, 5, 2.5, 2.5, 1.0, 0), 1);
    ASSERT_EQ(hatch.m_pHatchList->GetCount(), 9);

    CString status;
    bool ownerDisabled = false;
    mainWnd.act = [&]() {
        CWnd* dialog = CWnd::FindWindow(nullptr, kTilingCaptionText);
        ASSERT_NE(dialog, nullptr);
        dialog->GetDlgItemText(IDC_PROGRESS_STATUS, status);
        ownerDisabled = !mainWnd.IsWindowEnabled();
        CDialogUser(dialog).Click(IDCANCEL);
    };
    mainWnd.PostMessage(WM_USER_ACTS);
    CLine* outline = hatch.m_pOutline;
    EXPECT_EQ(hatch.GeneratePatFromBlock(nullptr, pattern.get(), 5, 5, 2.5, 2.5, 1.0, 1), 0);

    EXPECT_EQ(std::string(status), "ﾊﾟﾀｰﾝ・ﾊｯﾁ 作成中...");
    EXPECT_TRUE(ownerDisabled);
    EXPECT_EQ(hatch.m_pHatchList->GetCount(), 0);
    EXPECT_EQ(hatch.m_pOutline, outline);
    EXPECT_EQ(pattern->GetCount(), 1);
    // The dialog is gone and its owner enabled again.
    EXPECT_EQ(CWnd::FindWindow(nullptr, kTilingCaptionText), nullptr);
    EXPECT_TRUE(mainWnd.IsWindowEnabled());
}

TEST(HatchPatternTest, TilingRunsWithoutADialogWhereNoneCanBeShown)
{
    // No main window: the dialog cannot be made, the tiling runs all the same.
    CHatch hatch(0, 0, 100, 0);
    auto square = MakeLine(kSquare10);
    hatch.Create(square.get(), kHatchNormalCross, 0.0, 2.0, 0.0);
    OwnedList pattern = PatternLine(1.0);
    EXPECT_EQ(hatch.GeneratePatFromBlock(nullptr, pattern.get(), 5, 5, 2.5, 2.5, 1.0, 1), 1);
    EXPECT_EQ(hatch.m_pHatchList->GetCount(), 5 + 4);
}
