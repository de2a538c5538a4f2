// The slope frames from centre lines run as the user runs them: lines drawn, picked with the host's
// pick tool or selected before the start, the frame settings answered through the dialog driver, and
// the frame outline, drip lines, anchors, auxiliary anchors and grid marks read back from the drawing
// with their properties, groups and the one undo step.
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/StrokeTypes.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/dialogs/DialogDriver.h"
#include "platform/window/MessageBox.h"
#include "slopeworks/frames/Com101.h"
#include "slopeworks/frames/Com101Resources.h"
#include "slopeworks/frames/Com101Settings.h"
#include "slopeworks/frames/Com106.h"
#include "tests/commands/CommandDrawingFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// What the user sets in the two dialogs; an empty optional leaves the control as it opened.
struct FrameAnswer {
    const char* width = "300";
    int anchor = 0;
    int hanti = 0;
    int mizukiri = 0;
    int gridMark = 0;
    // The option details, opened only when one of them is set.
    std::optional<int> subAnc;
    std::optional<int> ancItem;        // line-type combo items: line type + 1
    std::optional<int> gridItem;
    std::optional<int> mizukiriItem;
    std::optional<int> gridLayer;
    std::optional<const char*> ancDiameter;
};

bool OpensDetails(const FrameAnswer& answer)
{
    return answer.subAnc || answer.ancItem || answer.gridItem || answer.mizukiriItem || answer.gridLayer ||
           answer.ancDiameter;
}

DialogScript Details(FrameAnswer answer)
{
    return [answer](CDialogUser& user) {
        if (answer.ancItem)
            user.Choose(IDC_COM101_ANC_LTYPE, *answer.ancItem);
        if (answer.gridItem)
            user.Choose(IDC_COM101_GRID_LTYPE, *answer.gridItem);
        if (answer.mizukiriItem)
            user.Choose(IDC_COM101_MIZUKIRI_LTYPE, *answer.mizukiriItem);
        if (answer.gridLayer)
            user.Choose(IDC_COM101_GRID_LAYER, *answer.gridLayer);
        if (answer.subAnc)
            user.SetCheck(IDC_COM101_SUB_ANC, *answer.subAnc);
        if (answer.ancDiameter)
            user.Type(IDC_COM101_ANC_DIAMETER, *answer.ancDiameter);
        user.Click(IDOK);
    };
}

DialogScript Settings(FrameAnswer answer)
{
    return [answer](CDialogUser& user) {
        user.Type(IDC_COM101_WIDTH, answer.width);
        user.SetCheck(IDC_COM101_ANCHOR, answer.anchor);
        user.SetCheck(IDC_COM101_HANTI, answer.hanti);
        user.SetCheck(IDC_COM101_MIZUKIRI, answer.mizukiri);
        user.SetCheck(IDC_COM101_GRID_MARK, answer.gridMark);
        if (OpensDetails(answer))
            user.Click(IDC_COM101_OPTIONS);
        user.Click(IDOK);
    };
}

using Polyline = std::vector<CDPoint>;

class Com101Test : public CommandDrawingFixture {
protected:
    void SetUp() override
    {
        CommandDrawingFixture::SetUp();
        ClearMessageBoxLog();
    }

    // Centre lines drawn at the drawing's scale.
    void Draw(const std::vector<Polyline>& lines)
    {
        for (const Polyline& points : lines)
            AddLine(points);
        Driver().Repaint();
    }
    // Selects every entity of the drawing, as a pick of all of them would.
    void SelectAll()
    {
        Manage().SetSnapLev(1);
        for (CStroke* entity : Driver().Entities())
            entity->SetSnap(1);
    }
    // Draws the lines, selects them, and runs the command with the answers; the entities it added.
    std::vector<CStroke*> Frame(const std::vector<Polyline>& lines, FrameAnswer answer)
    {
        Draw(lines);
        const std::size_t before = Driver().Entities().size();
        SelectAll();
        Driver().AnswerDialog(IDD_COM101_FRAME, Settings(answer));
        Driver().AnswerDialog(IDD_COM101_OPTIONS, Details(answer));
        EXPECT_TRUE(Driver().Start("CCom101"));
        EXPECT_EQ(Driver().Command(), nullptr) << "the command ends after its entry";
        return AddedSince(before);
    }

    // The entities added to the drawing after the first count.
    std::vector<CStroke*> AddedSince(std::size_t count)
    {
        const std::vector<CStroke*> all = Driver().Entities();
        return std::vector<CStroke*>(all.begin() + (long)std::min(count, all.size()), all.end());
    }

    static std::vector<CLine*> Outlines(const std::vector<CStroke*>& added)
    {
        std::vector<CLine*> lines;
        for (CStroke* entity : added) {
            if (entity->GetStrokeType() == kStrokeLine && entity->IsPolygon())
                lines.push_back(static_cast<CLine*>(entity));
        }
        return lines;
    }
    static std::vector<CLine*> OpenLines(const std::vector<CStroke*>& added)
    {
        std::vector<CLine*> lines;
        for (CStroke* entity : added) {
            if (entity->GetStrokeType() == kStrokeLine && !entity->IsPolygon())
                lines.push_back(static_cast<CLine*>(entity));
        }
        return lines;
    }
    static std::vector<CArc*> Circles(const std::vector<CStroke*>& added, double radius)
    {
        std::vector<CArc*> circles;
        for (CStroke* entity : added) {
            if (entity->GetStrokeType() == kStrokeArc && std::fabs(static_cast<CArc*>(entity)->GetRad() - radius) < 1e-9)
                circles.push_back(static_cast<CArc*>(entity));
        }
        return circles;
    }

    StaticGuard<Com101Settings> m_settings{TheCom101Settings()};
    StaticGuard<double> m_frameSize{CCom106::FrameSize};
    StaticGuard<double> m_mizukiriSize{CCom106::MizukiriSize};
    StaticGuard<int> m_mizukiriOn{CCom106::MizukiriOn};
};

const Polyline kAcross{CDPoint(100, 100), CDPoint(200, 100)};
const Polyline kUpright{CDPoint(150, 50), CDPoint(150, 150)};

TEST_F(Com101Test, CrossOfTwoLinesGivesOneOutlineOneAnchorAndOneGridMark)
{
    FrameAnswer answer;
    answer.anchor = 1;
    answer.gridMark = 1;
    const std::vector<CStroke*> added = Frame({kAcross, kUpright}, answer);

    // The two beams of width 3 (300 mm at 1:100) merged into one cross.
    const std::vector<CLine*> outlines = Outlines(added);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_NEAR(std::fabs(outlines[0]->GetArea()), 100 * 3 + 100 * 3 - 3 * 3, 1e-6);
    // One anchor of diameter 200 mm, one grid mark of radius 2.0 at the crossing.
    const std::vector<CArc*> anchors = Circles(added, 1.0);
    ASSERT_EQ(anchors.size(), 1u);
    EXPECT_NEAR(anchors[0]->GetOri().x, 150.0, 1e-9);
    EXPECT_NEAR(anchors[0]->GetOri().y, 100.0, 1e-9);
    EXPECT_EQ(anchors[0]->GetProperty(kPropLineType), 1);
    const std::vector<CArc*> marks = Circles(added, 2.0);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->GetProperty(kPropLayer), 15);
    EXPECT_EQ(marks[0]->GetProperty(kPropLineType), 6);
    EXPECT_EQ(added.size(), 3u);
    // The frame in one new group, the grid marks in the next.
    EXPECT_EQ(outlines[0]->GetGroupID(), 1);
    EXPECT_EQ(anchors[0]->GetGroupID(), 1);
    EXPECT_EQ(marks[0]->GetGroupID(), 2);
    // The quantity command's statics, in metres.
    EXPECT_DOUBLE_EQ(CCom106::FrameSize, 0.3);
    EXPECT_DOUBLE_EQ(CCom106::MizukiriSize, 0.2);
    EXPECT_EQ(CCom106::MizukiriOn, 1);
    // One operation: one undo takes all of it away.
    ASSERT_TRUE(Driver().Undo());
    EXPECT_EQ(Driver().Entities().size(), 2u);
}

TEST_F(Com101Test, TheLinesOfTheFrame)
{
    const struct {
        const char* name;
        std::vector<Polyline> lines;
        std::size_t outlines;
        double area;   // of the first outline
    } cases[] = {
        {"one line, one beam", {kAcross}, 1, 300.0},
        {"an identical line counts once", {kAcross, kAcross}, 1, 300.0},
        {"the same line reversed gives a second beam that the union merges",
         {kAcross, {CDPoint(200, 100), CDPoint(100, 100)}}, 1, 300.0},
        {"lines along each other merge", {kAcross, {CDPoint(150, 100), CDPoint(250, 100)}}, 1, 450.0},
        {"lines that do not meet give beams of their own",
         {kAcross, {CDPoint(100, 120), CDPoint(200, 120)}}, 2, 300.0},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const std::vector<CStroke*> added = Frame(entry.lines, FrameAnswer{});
        const std::vector<CLine*> outlines = Outlines(added);
        ASSERT_EQ(outlines.size(), entry.outlines);
        EXPECT_EQ(added.size(), entry.outlines);
        EXPECT_NEAR(std::fabs(outlines[0]->GetArea()), entry.area, 1e-6);
        Remove(Driver().Entities());
    }
}

TEST_F(Com101Test, AnArcGivesACurvedBeam)
{
    CDPoint centre(150, 100);
    AddCircle(centre, 30.0)->SetProperty(kPropScale, 100);
    Driver().Repaint();
    auto* arc = static_cast<CArc*>(Driver().Entities().back());
    arc->SetType(1);
    arc->SetAngles(0.0, 3.141592654);
    arc->Calc3Points();
    const std::vector<CStroke*> added = Frame({}, FrameAnswer{});
    const std::vector<CLine*> outlines = Outlines(added);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_GT(outlines[0]->GetSize(), 20);
    // Half an annulus between the radii 28.5 and 31.5, up to the chords.
    EXPECT_NEAR(std::fabs(outlines[0]->GetArea()), 3.141592654 / 2 * (31.5 * 31.5 - 28.5 * 28.5), 1.0);
}

TEST_F(Com101Test, CrossingsCloserThanATenthGiveOneMark)
{
    FrameAnswer answer;
    answer.anchor = 1;
    answer.gridMark = 1;
    const std::vector<CStroke*> added =
        Frame({kAcross, kUpright, {CDPoint(150.05, 50), CDPoint(150.05, 150)}, {CDPoint(170, 50), CDPoint(170, 150)}},
              answer);
    EXPECT_EQ(Circles(added, 1.0).size(), 2u);
    EXPECT_EQ(Circles(added, 2.0).size(), 2u);
}

TEST_F(Com101Test, AuxiliaryAnchorsDivideTheSpans)
{
    const struct {
        const char* name;
        double span;   // paper mm between the two uprights (full size at 1:100: x 100)
        std::size_t dots;
    } cases[] = {
        {"980 mm: none", 9.8, 0},
        {"1000 mm: one at the middle", 10.0, 1},
        {"2000 mm: three", 20.0, 3},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        FrameAnswer answer;
        answer.anchor = 1;
        answer.subAnc = 1;
        const double right = 100.0 + entry.span;
        const std::vector<CStroke*> added =
            Frame({{CDPoint(97, 100), CDPoint(right + 3, 100)}, {CDPoint(100, 80), CDPoint(100, 120)},
                   {CDPoint(right, 80), CDPoint(right, 120)}},
                  answer);
        const std::vector<CArc*> dots = Circles(added, 0.25);
        ASSERT_EQ(dots.size(), entry.dots);
        for (std::size_t k = 0; k < dots.size(); ++k) {
            EXPECT_NEAR(dots[k]->GetOri().x, 100.0 + entry.span * (k + 1) / (entry.dots + 1), 1e-6);
            EXPECT_NEAR(dots[k]->GetOri().y, 100.0, 1e-9);
            EXPECT_EQ(dots[k]->GetProperty(kPropLineType), 1);
        }
        EXPECT_EQ(Circles(added, 1.0).size(), 2u);
        Remove(Driver().Entities());
    }
}

TEST_F(Com101Test, AuxiliaryAnchorsPastTheCeilingRefuseTheBuild)
{
    // A span of 600 m of paper would take over 120,000 dots at 1:100.
    FrameAnswer answer;
    answer.anchor = 1;
    answer.subAnc = 1;
    const std::vector<CStroke*> added =
        Frame({{CDPoint(0, 100), CDPoint(600000, 100)}, {CDPoint(0, 90), CDPoint(0, 110)},
               {CDPoint(600000, 90), CDPoint(600000, 110)}},
              answer);
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(View()->m_log.Count(WM_CAD_ADD_LIST), 0);
    const std::vector<MessageBoxRecord>& boxes = GetMessageBoxLog();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_STREQ(boxes[0].text.GetString(), kTooManySubAnc);
    EXPECT_STREQ(boxes[0].caption.GetString(), "のり枠作成（中心線）");
}

TEST_F(Com101Test, DripLinesOnlyUnderNearHorizontalBeamsInsideOpenings)
{
    // A # of four lines: one opening between x and y 101.5 and 118.5.
    FrameAnswer answer;
    answer.mizukiri = 1;
    const std::vector<CStroke*> added = Frame({{CDPoint(90, 100), CDPoint(130, 100)},
                                               {CDPoint(130, 120), CDPoint(90, 120)},
                                               {CDPoint(100, 90), CDPoint(100, 130)},
                                               {CDPoint(120, 90), CDPoint(120, 130)}},
                                              answer);
    // The outer boundary and the opening.
    EXPECT_EQ(Outlines(added).size(), 2u);
    // The line 3.5 (150 + 200 mm) above the lower beam, across the opening; the one above the upper
    // beam lies in no opening, the uprights get none.
    const std::vector<CLine*> drips = OpenLines(added);
    ASSERT_EQ(drips.size(), 1u);
    const std::vector<CDPoint> points = PointsOf(drips[0]);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(std::min(points[0].x, points[1].x), 101.5, 1e-6);
    EXPECT_NEAR(std::max(points[0].x, points[1].x), 118.5, 1e-6);
    EXPECT_NEAR(points[0].y, 103.5, 1e-6);
    EXPECT_NEAR(points[1].y, 103.5, 1e-6);
    EXPECT_EQ(drips[0]->GetProperty(kPropLineType), 1);
    EXPECT_EQ(drips[0]->GetGroupID(), 1);
}

TEST_F(Com101Test, HaunchesFillTheInnerCorners)
{
    FrameAnswer answer;
    answer.hanti = 1;
    const std::vector<CStroke*> added = Frame({kAcross, kUpright}, answer);
    const std::vector<CLine*> outlines = Outlines(added);
    ASSERT_EQ(outlines.size(), 1u);
    // Each of the four inner corners cut back by 1.41 (141 mm) along both edges adds a triangle.
    EXPECT_NEAR(std::fabs(outlines[0]->GetArea()), 591.0 + 4 * 1.41 * 1.41 / 2, 1e-6);
}

TEST_F(Com101Test, TheByLayerItemLeavesAnchorsInTheCurrentLineType)
{
    Document()->m_nLineType = 3;
    FrameAnswer answer;
    answer.anchor = 1;
    answer.gridMark = 1;
    answer.mizukiri = 1;
    answer.subAnc = 1;
    answer.ancItem = 0;
    answer.gridItem = 0;
    answer.mizukiriItem = 0;
    answer.gridLayer = 4;
    const std::vector<CStroke*> added = Frame({{CDPoint(90, 100), CDPoint(130, 100)},
                                               {CDPoint(130, 120), CDPoint(90, 120)},
                                               {CDPoint(100, 90), CDPoint(100, 130)},
                                               {CDPoint(120, 90), CDPoint(120, 130)}},
                                              answer);
    const std::vector<CArc*> anchors = Circles(added, 1.0);
    ASSERT_EQ(anchors.size(), 4u);
    for (CArc* anchor : anchors)
        EXPECT_EQ(anchor->GetProperty(kPropLineType), 3);
    const std::vector<CArc*> dots = Circles(added, 0.25);
    ASSERT_EQ(dots.size(), 10u);   // spans of 1000, 2000 and 1000 mm on each of the two lines
    for (CArc* dot : dots)
        EXPECT_EQ(dot->GetProperty(kPropLineType), 3);
    const std::vector<CArc*> marks = Circles(added, 2.0);
    ASSERT_EQ(marks.size(), 4u);
    for (CArc* mark : marks) {
        EXPECT_EQ(mark->GetProperty(kPropLineType), -1);
        EXPECT_EQ(mark->GetProperty(kPropLayer), 4);
    }
    const std::vector<CLine*> drips = OpenLines(added);
    ASSERT_EQ(drips.size(), 1u);
    EXPECT_EQ(drips[0]->GetProperty(kPropLineType), -1);
    // Stored for the next run: the items minus one, the layer index.
    EXPECT_EQ(TheCom101Settings().ancLType, -1);
    EXPECT_EQ(TheCom101Settings().gridLType, -1);
    EXPECT_EQ(TheCom101Settings().mizukiriLType, -1);
    EXPECT_EQ(TheCom101Settings().gridLayer, 4);
}

TEST_F(Com101Test, PickedWithThePickToolThenFinished)
{
    Draw({kAcross, kUpright, {CDPoint(100, 130), CDPoint(200, 130)}});
    const std::size_t before = Driver().Entities().size();
    Driver().AnswerDialog(IDD_COM101_FRAME, Settings(FrameAnswer{}));
    ASSERT_TRUE(Driver().Start("CCom101"));
    ExpectGuide(IDS_COM101_GUIDE_PICK);
    // The pick tool takes the first two lines; the third stays out.
    Driver().Click(CDPoint(120, 100.2));
    Driver().Click(CDPoint(150.2, 60));
    Driver().Finish();
    EXPECT_EQ(Driver().Command(), nullptr);
    const std::vector<CStroke*> added = AddedSince(before);
    ASSERT_EQ(Outlines(added).size(), 1u);
    EXPECT_NEAR(std::fabs(Outlines(added)[0]->GetArea()), 591.0, 1e-6);
    // The guide of the settings went to the host before the dialog.
    EXPECT_GE(View()->m_log.Count(WM_CAD_SHOW_GUIDE), 1);
}

TEST_F(Com101Test, TheWidthMustBeginWithANumber)
{
    Draw({kAcross});
    const std::size_t before = Driver().Entities().size();
    SelectAll();
    bool stayedOpen = false;
    Driver().AnswerDialog(IDD_COM101_FRAME, [&stayedOpen](CDialogUser& user) {
        user.Type(IDC_COM101_WIDTH, "abc");
        user.Click(IDOK);
        stayedOpen = user.IsOpen();
        user.Click(IDCANCEL);
    });
    ASSERT_TRUE(Driver().Start("CCom101"));
    EXPECT_TRUE(stayedOpen);
    const std::vector<MessageBoxRecord>& boxes = GetMessageBoxLog();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_STREQ(boxes[0].text.GetString(), "数値のみ有効です。");
    EXPECT_STREQ(boxes[0].caption.GetString(), "フレーム幅");
    // Cancelled: nothing added, the command ended, the width not stored.
    EXPECT_EQ(Driver().Entities().size(), before);
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_STREQ(TheCom101Settings().width.GetString(), "300");
}

TEST_F(Com101Test, TheWidthIsTheNumberItBeginsWith)
{
    FrameAnswer answer;
    answer.width = "12abc";
    const std::vector<CStroke*> added = Frame({kAcross}, answer);
    ASSERT_EQ(Outlines(added).size(), 1u);
    EXPECT_NEAR(std::fabs(Outlines(added)[0]->GetArea()), 100 * 0.12, 1e-9);
    EXPECT_STREQ(TheCom101Settings().width.GetString(), "12abc");
    EXPECT_TRUE(GetMessageBoxLog().empty());
}

TEST_F(Com101Test, TheNextRunOpensWithTheStoredSettings)
{
    FrameAnswer answer;
    answer.width = "30";
    answer.anchor = 1;
    answer.ancDiameter = "400";
    Frame({kAcross}, answer);
    EXPECT_DOUBLE_EQ(TheCom101Settings().ancDiameter, 400.0);

    // The next run shows "30" itself, not the item "300" it begins, and the checks as left.
    Draw({kUpright});
    SelectAll();
    std::string width;
    int anchor = -1;
    std::string diameter;
    Driver().AnswerDialog(IDD_COM101_FRAME, [&](CDialogUser& user) {
        width = user.GetText(IDC_COM101_WIDTH).GetString();
        anchor = user.GetCheck(IDC_COM101_ANCHOR);
        user.Click(IDC_COM101_OPTIONS);
        user.Click(IDCANCEL);
    });
    Driver().AnswerDialog(IDD_COM101_OPTIONS, [&](CDialogUser& user) {
        diameter = user.GetText(IDC_COM101_ANC_DIAMETER).GetString();
        user.Click(IDCANCEL);
    });
    ASSERT_TRUE(Driver().Start("CCom101"));
    EXPECT_EQ(width, "30");
    EXPECT_EQ(anchor, 1);
    EXPECT_EQ(std::stod(diameter), 400.0);
}

TEST_F(Com101Test, AnAnchorDiameterOutOfRangeKeepsTheDetailsOpen)
{
    Draw({kAcross});
    SelectAll();
    bool stayedOpen = false;
    Driver().AnswerDialog(IDD_COM101_FRAME, [](CDialogUser& user) {
        user.Click(IDC_COM101_OPTIONS);
        user.Click(IDCANCEL);
    });
    Driver().AnswerDialog(IDD_COM101_OPTIONS, [&stayedOpen](CDialogUser& user) {
        user.Type(IDC_COM101_ANC_DIAMETER, "5");
        user.Click(IDOK);
        stayedOpen = user.IsOpen();
        user.Click(IDCANCEL);
    });
    ASSERT_TRUE(Driver().Start("CCom101"));
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(GetMessageBoxLog().empty());
    EXPECT_DOUBLE_EQ(TheCom101Settings().ancDiameter, 200.0);
}

TEST_F(Com101Test, CancelAddsNothing)
{
    Draw({kAcross, kUpright});
    const std::size_t before = Driver().Entities().size();
    const int undoSteps = Driver().UndoSteps();
    SelectAll();
    Driver().AnswerDialog(IDD_COM101_FRAME, [](CDialogUser& user) { user.Click(IDCANCEL); });
    ASSERT_TRUE(Driver().Start("CCom101"));
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_EQ(Driver().Entities().size(), before);
    EXPECT_EQ(Driver().UndoSteps(), undoSteps);
    EXPECT_EQ(View()->m_log.Count(WM_CAD_ADD_LIST), 0);
}

} // namespace
