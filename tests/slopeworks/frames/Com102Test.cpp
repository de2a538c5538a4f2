// The range frame command run through the host's command driver as a user runs it: the pick of the
// range, the base point and edge, the settings dialogs, the drags of the preview and the build under
// the progress dialog, checked by what the drawing holds afterwards, the messages and the undo step.
// The drawing's scale is 100, so a width of 300 mm is 3 paper mm and a pitch of 1500 mm is 15.
#include "slopeworks/frames/Com102.h"

#include "core/document/ObjManage.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/hostlink/HostProtocol.h"
#include "core/linetypes/LineType2.h"
#include "core/widgets/Darvex2Resources.h"
#include "core/widgets/ProgressDlg.h"
#include "host/HostCommandDriver.h"
#include "host/HostMainFrame.h"
#include "host/program/RunScript.h"
#include "platform/controls/ControlDefs.h"
#include "platform/controls/ControlMessages.h"
#include "platform/window/MessageBox.h"
#include "slopeworks/area/Com100.h"
#include "slopeworks/frames/Com106.h"
#include "tests/support/DriverFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr double kWidth = 3.0;      // 300 mm
constexpr double kPitch = 15.0;     // 1500 mm
constexpr double kAnchorRadius = 1.0;
constexpr double kDotRadius = 0.25;
constexpr double kMarkRadius = 2.0;
constexpr int kCenterType = 6;
constexpr int kAnchorType = 1;
constexpr UINT WM_PROBE = WM_APP + 21;

// What the user sets in the two dialogs.
struct FrameChoice {
    const char* width = "300";
    int anchor = 0;
    int hanti = 0;
    int mizukiri = 0;
    int center = 0;
    int layout = 0;
    int subAnc = 0;
    int subCount = 2;
};

// The progress bar watched from inside the build: every position it is given, the Cancel button
// pressed once it reaches a stage, and what a repaint draws meanwhile.
class BarWatch : public CWnd {
public:
    std::vector<int> positions;
    int cancelAt = -1;
    CWnd* cancel = nullptr;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == PBM_SETPOS) {
            positions.push_back((int)wParam);
            if (cancelAt >= 0 && (int)wParam >= cancelAt && cancel != nullptr) {
                cancel->PostMessage(BM_CLICK);
                cancel = nullptr;
            }
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A window whose posted probe arrives at the build's first pump, once its progress window is shown.
class Probe : public CWnd {
public:
    std::function<void()> onProgressShown;
    CCom102* command = nullptr;
    bool done = false;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_PROBE)
            return CWnd::WindowProc(message, wParam, lParam);
        if (!done && command->m_pProgress != nullptr && command->m_pProgress->m_hWnd != nullptr) {
            done = true;
            onProgressShown();
        }
        return 0;
    }
};

class Com102Test : public RasterDriverBase {
protected:
    void SetUp() override
    {
        RasterDriverBase::SetUp();
        // Line types 0 .. 7 in the drawing, so that the option combos offer the stored ones.
        for (int i = 0; i < 8; ++i)
            Document()->m_lineTypes.Add(new CLineType2("線種", i % 5, 1, 0, 0xFFFFFF, i));
        SetMessageBoxScript({});
        ClearMessageBoxLog();
        MainFrame()->m_nPickMode = kHostPickRect;
        m_frameSize = CCom106::FrameSize;
        m_mizukiriSize = CCom106::MizukiriSize;
        m_mizukiriOn = CCom106::MizukiriOn;
    }
    void TearDown() override
    {
        RasterDriverBase::TearDown();
        RemoveMessageBoxScript();
        // The quantity command's statics that a confirmed dialog sets, as the other tests find them.
        CCom106::FrameSize = m_frameSize;
        CCom106::MizukiriSize = m_mizukiriSize;
        CCom106::MizukiriOn = m_mizukiriOn;
    }
    double m_frameSize = 0.0;
    double m_mizukiriSize = 0.0;
    int m_mizukiriOn = 0;

    CLine* AddLine(std::vector<CDPoint> points, int lineType = 0)
    {
        auto* line = new CLine;
        for (const CDPoint& p : points)
            line->AddPt(p.x, p.y);
        line->SetLineType(lineType);
        Manage().AddTail(line, 0);
        Manage().CountOneUp();
        return line;
    }
    CLine* AddRectangle(double x0, double y0, double x1, double y1)
    {
        return AddLine({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}});
    }

    // The dialogs' answers: every value typed, the options set through their button.
    void Answer(const FrameChoice& choice)
    {
        Driver().AnswerDialog(IDD_COM102_FRAME, [choice](CDialogUser& user) {
            user.Type(IDC_COM102_WIDTH, choice.width);
            user.Type(IDC_COM102_PITCH_V, "1500");
            user.Type(IDC_COM102_PITCH_H, "1500");
            user.SetCheck(IDC_COM102_ANCHOR, choice.anchor);
            user.SetCheck(IDC_COM102_HANTI, choice.hanti);
            user.SetCheck(IDC_COM102_MIZUKIRI, choice.mizukiri);
            user.SetCheck(IDC_COM102_CENTER, choice.center);
            user.Click(IDC_COM102_DETAIL);
            user.Click(IDOK);
        });
        Driver().AnswerDialog(IDD_COM102_OPTIONS, [choice](CDialogUser& user) {
            user.Choose(IDC_COM102_ANC_LTYPE, kAnchorType + 1);
            user.Type(IDC_COM102_ANC_DIAMETER, "200");
            user.Click(choice.layout == 1 ? IDC_COM102_LAYOUT_STAGGER : IDC_COM102_LAYOUT_ALL);
            user.SetCheck(IDC_COM102_SUBANC, choice.subAnc);
            user.Type(IDC_COM102_SUBANC_COUNT, std::to_string(choice.subCount).c_str());
            user.Type(IDC_COM102_HANTI_SIZE, "141");
            user.Choose(IDC_COM102_MIZU_LTYPE, 2);
            user.Type(IDC_COM102_MIZU_HEIGHT, "200");
            user.Choose(IDC_COM102_CENTER_LAYER, 15);
            user.Choose(IDC_COM102_CENTER_LTYPE, kCenterType + 1);
            user.Click(IDOK);
        });
    }

    // The range picked with a rectangle around it.
    void PickRange(CDPoint low, CDPoint high)
    {
        ASSERT_TRUE(Driver().Start("CCom102"));
        Driver().Click(low);
        Driver().Move(high);
        Driver().Click(high);
        Driver().Finish();
    }
    CCom102* Command() { return dynamic_cast<CCom102*>(Driver().Command()); }

    // Up to the preview: the range, the base point, the edge and the dialogs.
    void SetUpFrame(CDPoint low, CDPoint high, CDPoint base, CDPoint edge, const FrameChoice& choice)
    {
        Answer(choice);
        PickRange(low, high);
        ASSERT_NE(Command(), nullptr);
        ASSERT_EQ(Command()->m_nCT, 1);
        Driver().Click(base);
        Driver().Move(edge);
        Driver().Click(edge);
        ASSERT_NE(Command(), nullptr);
        ASSERT_EQ(Command()->m_nCT, 4);
    }

    // The 100 x 60 rectangle framed from the base point (10, 10) along its bottom edge.
    void BuildRectangle(const FrameChoice& choice, CDPoint base = CDPoint(10, 10))
    {
        AddRectangle(0, 0, 100, 60);
        m_before = Driver().Entities().size();
        m_stepsBefore = Driver().UndoSteps();
        SetUpFrame(CDPoint(-10, -10), CDPoint(110, 70), base, CDPoint(50, 0), choice);
        Driver().Finish();
    }

    std::vector<CStroke*> Added()
    {
        const std::vector<CStroke*> all = Driver().Entities();
        return std::vector<CStroke*>(all.begin() + (std::ptrdiff_t)std::min(m_before, all.size()), all.end());
    }
    std::vector<CArc*> Circles(double radius)
    {
        std::vector<CArc*> circles;
        for (CStroke* stroke : Added()) {
            if (stroke->GetStrokeType() == kStrokeArc && std::fabs(static_cast<CArc*>(stroke)->GetRad() - radius) < 1e-9)
                circles.push_back(static_cast<CArc*>(stroke));
        }
        return circles;
    }
    static bool HasCircleAt(const std::vector<CArc*>& circles, double x, double y)
    {
        for (CArc* circle : circles) {
            if (std::hypot(circle->GetOri().x - x, circle->GetOri().y - y) < 1e-6)
                return true;
        }
        return false;
    }
    std::vector<CLine*> Polylines()
    {
        std::vector<CLine*> lines;
        for (CStroke* stroke : Added()) {
            if (stroke->GetStrokeType() == kStrokeLine)
                lines.push_back(static_cast<CLine*>(stroke));
        }
        return lines;
    }
    static CVect Box(CStroke* stroke) { return stroke->GetMinMax(); }

    std::size_t m_before = 0;
    int m_stepsBefore = 0;
};

// ---- The range ------------------------------------------------------------------------------------

// A selection that joins into no closed figure of three or more vertices is refused with the message
// and the pick starts again; an open chain is closed and, of several figures, the first is the range.
TEST_F(Com102Test, TheRangeIsTheFirstJoinedFigureClosed)
{
    struct Case {
        const char* name;
        std::vector<CDPoint> points;
        bool taken;
        int edgePoints;
    };
    const Case cases[] = {
        {"a single segment", {{0, 0}, {100, 0}}, false, 0},
        {"there and back: two distinct vertices", {{0, 0}, {100, 0}, {0, 0}}, false, 0},
        {"an open chain of four vertices", {{0, 0}, {100, 0}, {100, 60}, {0, 60}}, true, 5},
        {"a closed rectangle", {{0, 0}, {100, 0}, {100, 60}, {0, 60}, {0, 0}}, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Manage().GetStrokeList()->DeleteAll();
        AddLine(c.points);
        ClearMessageBoxLog();
        PickRange(CDPoint(-10, -10), CDPoint(110, 70));
        ASSERT_NE(Command(), nullptr);
        if (c.taken) {
            EXPECT_TRUE(GetMessageBoxLog().empty());
            EXPECT_EQ(Command()->m_nCT, 1);
            EXPECT_EQ(Command()->m_bSelectPhase, 0);
            ASSERT_NE(Command()->m_pEdge, nullptr);
            EXPECT_EQ(Command()->m_pEdge->GetSize(), c.edgePoints);
            EXPECT_EQ(*Command()->m_pEdge->GetFirstPoint(), *Command()->m_pEdge->GetLastPoint());
        } else {
            ASSERT_EQ(GetMessageBoxLog().size(), 1u);
            EXPECT_EQ(GetMessageBoxLog()[0].text, kCom102Incomplete);
            EXPECT_EQ(Command()->m_nCT, 0);
            EXPECT_EQ(Command()->m_bSelectPhase, 1);
            EXPECT_EQ(Command()->m_pEdge, nullptr);
        }
        EXPECT_FALSE(Manage().IsSnaped());
        Driver().Cancel();
    }
}

TEST_F(Com102Test, OfTwoFiguresOnlyTheFirstIsFramed)
{
    AddLine({{0, 0}, {100, 0}, {100, 60}, {0, 60}});
    AddRectangle(200, 0, 260, 40);
    m_before = Driver().Entities().size();
    FrameChoice choice;
    choice.center = 1;
    SetUpFrame(CDPoint(-10, -10), CDPoint(270, 70), CDPoint(10, 10), CDPoint(50, 0), choice);
    Driver().Finish();
    ASSERT_FALSE(Added().empty());
    for (CStroke* stroke : Added())
        EXPECT_LE(Box(stroke).end.x, 100.0 + kMarkRadius + 1e-6);
}

// The inner boundary lies w/2 inside an edge drawn in the slope area command's line type and w inside
// the others; the perimeter's centre line, 0 and w/2.
TEST_F(Com102Test, InnerBoundaryFollowsTheEdgesLineTypes)
{
    const int special = CCom100::defLType2;
    AddLine({{0, 0}, {100, 0}}, special);
    AddLine({{100, 0}, {100, 60}});
    AddLine({{100, 60}, {0, 60}});
    AddLine({{0, 60}, {0, 0}});
    SetUpFrame(CDPoint(-10, -10), CDPoint(110, 70), CDPoint(10, 10), CDPoint(50, 0), FrameChoice());
    CLine* inner = Command()->m_pInner;
    ASSERT_NE(inner, nullptr);
    const CVect box = inner->GetMinMax();
    EXPECT_NEAR(box.start.x, kWidth, 1e-9);
    EXPECT_NEAR(box.end.x, 100 - kWidth, 1e-9);
    EXPECT_NEAR(box.start.y, kWidth / 2, 1e-9) << "the special bottom edge carries the frame's centre";
    EXPECT_NEAR(box.end.y, 60 - kWidth, 1e-9);
    Driver().Cancel();
}

// ---- The grid -------------------------------------------------------------------------------------

// The centre lines run w/2 from the base point, a pitch apart, in their own group with the grid marks;
// the openings and anchors form the group before it; the whole build is one operation.
TEST_F(Com102Test, CentreLinesLieHalfAWidthFromTheBasePoint)
{
    FrameChoice choice;
    choice.center = 1;
    BuildRectangle(choice);
    const int steps = m_stepsBefore;
    EXPECT_EQ(Driver().Command(), nullptr) << "the build ends the command";
    // The quantity command's statics, in metres, from the confirmed dialog.
    EXPECT_DOUBLE_EQ(CCom106::FrameSize, 0.3);
    EXPECT_DOUBLE_EQ(CCom106::MizukiriSize, 0.2);
    EXPECT_EQ(CCom106::MizukiriOn, 0);
    std::set<int> groups;
    std::vector<double> rows, columns;
    for (CStroke* stroke : Added()) {
        groups.insert(stroke->GetGroupID());
        if (stroke->GetStrokeType() != kStrokeLine || stroke->GetLineType() != kCenterType)
            continue;
        auto* line = static_cast<CLine*>(stroke);
        EXPECT_EQ(line->GetProperty(kPropLayer), 15);
        if (line->GetSize() != 2)
            continue;   // the perimeter's centre line
        if (std::fabs(line->GetPt(0)->y - line->GetPt(1)->y) < 1e-9)
            rows.push_back(line->GetPt(0)->y);
        else
            columns.push_back(line->GetPt(0)->x);
    }
    // Besides the grid's lines, only pieces of the perimeter's centre line, w/2 inside the outline.
    const std::set<double> perimeterRows{1.5, 58.5}, perimeterColumns{1.5, 98.5};
    std::vector<double> gridRows, gridColumns;
    for (double y : rows) {
        if (!perimeterRows.count(y))
            gridRows.push_back(y);
    }
    for (double x : columns) {
        if (!perimeterColumns.count(x))
            gridColumns.push_back(x);
    }
    EXPECT_EQ(gridRows, (std::vector<double>{11.5, 26.5, 41.5, 56.5}));
    EXPECT_EQ(gridColumns, (std::vector<double>{11.5, 26.5, 41.5, 56.5, 71.5, 86.5}));
    ASSERT_EQ(groups.size(), 2u);
    const int g = *groups.begin();
    EXPECT_EQ(*groups.rbegin(), g + 1);
    for (CArc* mark : Circles(kMarkRadius))
        EXPECT_EQ(mark->GetGroupID(), g + 1);
    EXPECT_TRUE(HasCircleAt(Circles(kMarkRadius), 11.5, 11.5));
    EXPECT_EQ(Driver().UndoSteps(), steps + 1);
    ASSERT_TRUE(Driver().Undo());
    EXPECT_EQ(Driver().Entities().size(), m_before);
}

// Staggered anchors: the grid point (0, 0) has one, the grid points alternate, and along the perimeter
// the alternation goes on from the last grid point of each line.
TEST_F(Com102Test, StaggeredAnchorsAlternateFromTheFirstGridPoint)
{
    FrameChoice choice;
    choice.anchor = 1;
    choice.layout = 1;
    BuildRectangle(choice);
    const std::vector<CArc*> anchors = Circles(kAnchorRadius);
    for (CArc* anchor : anchors)
        EXPECT_EQ(anchor->GetLineType(), kAnchorType);
    for (int j = 0; j < 4; ++j) {
        const double y = 11.5 + kPitch * j;
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(testing::Message() << "grid point " << i << ", " << j);
            EXPECT_EQ(HasCircleAt(anchors, 11.5 + kPitch * i, y), (i + j) % 2 == 0);
        }
        // The perimeter's centre line lies w/2 inside the outline.
        EXPECT_EQ(HasCircleAt(anchors, 1.5, y), j % 2 == 1) << "row " << j << " left";
        EXPECT_EQ(HasCircleAt(anchors, 98.5, y), j % 2 == 0) << "row " << j << " right";
    }
}

// Every span between two cross lines along a horizontal frame gets the chosen count of dots, evenly.
TEST_F(Com102Test, AuxiliaryAnchorsDivideEverySpan)
{
    for (int count : {1, 3}) {
        SCOPED_TRACE(count);
        Manage().GetStrokeList()->DeleteAll();
        FrameChoice choice;
        choice.anchor = 1;
        choice.subAnc = 1;
        choice.subCount = count;
        BuildRectangle(choice);
        const std::vector<CArc*> dots = Circles(kDotRadius);
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 5; ++i) {
                const double left = 11.5 + kPitch * i;
                const double y = 11.5 + kPitch * j;
                int inSpan = 0;
                for (CArc* dot : dots) {
                    const CDPoint c = dot->GetOri();
                    if (std::fabs(c.y - y) < 1e-6 && c.x > left + 1e-6 && c.x < left + kPitch - 1e-6)
                        ++inSpan;
                }
                EXPECT_EQ(inSpan, count) << "span " << i << " of row " << j;
                for (int k = 1; k <= count; ++k)
                    EXPECT_TRUE(HasCircleAt(dots, left + k * kPitch / (count + 1), y));
            }
        }
    }
}

// Openings smaller than 0.1 paper mm² are dropped: a sliver between the last beam and the inner
// boundary goes, a thin opening of more area stays.
TEST_F(Com102Test, SmallOpeningsAreDropped)
{
    const struct {
        double right;
        int openings;
    } cases[] = {{96.0011, 0}, {96.2, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.right);
        Manage().GetStrokeList()->DeleteAll();
        AddRectangle(0, 0, c.right, 60);
        m_before = Driver().Entities().size();
        SetUpFrame(CDPoint(-10, -10), CDPoint(110, 70), CDPoint(0, 0), CDPoint(50, 0), FrameChoice());
        Driver().Finish();
        int lastColumn = 0;
        for (CLine* opening : Polylines()) {
            const CVect box = Box(opening);
            if (box.start.x > 93.0)
                ++lastColumn;
            EXPECT_GE(std::fabs(opening->GetArea()), 0.1);
        }
        EXPECT_EQ(lastColumn, c.openings);
    }
}

// A grid mark already drawn (a circle of radius 2.0 in the centre-line type) is not drawn again.
TEST_F(Com102Test, GridMarksAlreadyDrawnAreNotRepeated)
{
    AddRectangle(0, 0, 100, 60);
    CDPoint at(26.5, 26.5);
    auto* drawn = new CArc(&at, kMarkRadius, 0);
    drawn->SetLineType(kCenterType);
    Manage().AddTail(drawn, 0);
    m_before = Driver().Entities().size();
    FrameChoice choice;
    choice.center = 1;
    SetUpFrame(CDPoint(-10, -10), CDPoint(110, 70), CDPoint(10, 10), CDPoint(50, 0), choice);
    Driver().Finish();
    const std::vector<CArc*> marks = Circles(kMarkRadius);
    EXPECT_FALSE(HasCircleAt(marks, 26.5, 26.5));
    EXPECT_TRUE(HasCircleAt(marks, 41.5, 26.5));
    EXPECT_TRUE(HasCircleAt(marks, 11.5, 11.5));
    // Nor does a mark repeat one of its own build (a grid point on the perimeter's centre line).
    for (std::size_t a = 0; a < marks.size(); ++a) {
        for (std::size_t b = a + 1; b < marks.size(); ++b)
            EXPECT_GE(std::hypot(marks[a]->GetOri().x - marks[b]->GetOri().x, marks[a]->GetOri().y - marks[b]->GetOri().y), 0.5);
    }
}

// ---- The drags ------------------------------------------------------------------------------------

// A move drag shifts the base point by the drag, a rotate drag turns the frame by the change of the
// cursor's direction from the base point; the preview follows while dragging and the build takes it.
TEST_F(Com102Test, DragsMoveAndRotateThePreviewAndTheResult)
{
    AddRectangle(0, 0, 100, 60);
    m_before = Driver().Entities().size();
    FrameChoice choice;
    choice.center = 1;
    SetUpFrame(CDPoint(-10, -10), CDPoint(110, 70), CDPoint(10, 10), CDPoint(50, 0), choice);
    CCom102* command = Command();
    ASSERT_NE(command->m_dlgMove.m_hWnd, nullptr) << "the palette is shown with the preview";
    EXPECT_EQ(command->m_dlgMove.m_nMode, 1);
    auto firstPreviewPoint = [&] {
        return *static_cast<CLine*>(command->m_pTemp->GetFirstStroke())->GetPt(0);
    };
    const CDPoint before = firstPreviewPoint();

    Driver().Press(CDPoint(50, 30));
    EXPECT_EQ(View()->m_nCursorType, kCursorMove);
    Driver().Move(CDPoint(55, 32));
    // The first along beam's side keeps its ends on the range's box, 2 higher.
    EXPECT_NEAR(firstPreviewPoint().y - before.y, 2.0, 1e-9);
    EXPECT_EQ(command->m_ptSymbol, CDPoint(55, 32) - CDPoint(50, 30) + CDPoint(10, 10));
    Driver().Release(CDPoint(55, 32));
    EXPECT_EQ(View()->m_nCursorType, kCursorInput);
    EXPECT_EQ(command->m_ptOrigin, CDPoint(15, 12));

    // The palette's rotate button, then a quarter of a right angle about the base point, twice.
    CDialogUser palette(&command->m_dlgMove);
    ASSERT_TRUE(palette.Click(IDC_COM102_ROTATE));
    EXPECT_EQ(command->m_dlgMove.m_nMode, 0);
    const double step = kPi / 8;
    for (int turn = 0; turn < 2; ++turn) {
        const double from = turn * step;
        Driver().Press(CDPoint(15 + 40 * std::cos(from), 12 + 40 * std::sin(from)));
        EXPECT_EQ(View()->m_nCursorType, kCursorRotate);
        const CDPoint to(15 + 40 * std::cos(from + step), 12 + 40 * std::sin(from + step));
        Driver().Move(to);
        Driver().Release(to);
    }
    EXPECT_NEAR(command->m_dAngle, 2 * step, 1e-9);
    Driver().Finish();

    // The centre line through the grid point (0, 0) runs at the turned angle through it.
    const CDPoint corner(15 + 1.5 * std::cos(2 * step) - 1.5 * std::sin(2 * step),
                         12 + 1.5 * std::sin(2 * step) + 1.5 * std::cos(2 * step));
    EXPECT_TRUE(HasCircleAt(Circles(kMarkRadius), corner.x, corner.y));
    int turned = 0;
    for (CLine* line : Polylines()) {
        if (line->GetLineType() != kCenterType || line->GetSize() != 2)
            continue;
        const double angle = std::atan2(line->GetPt(1)->y - line->GetPt(0)->y, line->GetPt(1)->x - line->GetPt(0)->x);
        // A grid line at the turned angle, or a piece of the perimeter's centre line along an edge.
        if (std::fabs(std::remainder(angle - 2 * step, kPi / 2)) < 1e-9)
            ++turned;
        else
            EXPECT_NEAR(std::remainder(angle, kPi / 2), 0.0, 1e-9);
    }
    EXPECT_GT(turned, 0);
}

// A run script's dialog step for the palette acts on it at once, while it is open, and its press, move
// and release drag the preview: here a quarter turn about the base point.
TEST_F(Com102Test, AScriptTurnsThePaletteAndDragsThePreview)
{
    AddRectangle(0, 0, 100, 60);
    const char* script = "dialog 144 ok\n"
                         "command CCom102\n"
                         "click -10 -10\nmove 110 70\nclick 110 70\nfinish\n"
                         "click 10 10\nmove 50 0\nclick 50 0\n"
                         "dialog 146 click 1078\n"
                         "press 60 10\nmove 40 40\nmove 10 60\nrelease 10 60\n";
    std::vector<RunStep> steps;
    std::vector<RunScriptProblem> problems;
    ASSERT_TRUE(ParseRunScript(script, steps, problems));
    // The script leaves the command in the middle of its entry, which the run names as its one problem.
    EXPECT_FALSE(RunScriptSteps(Driver(), steps, std::string(), problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_EQ(problems[0].text.rfind("CCom102 still waits for a point", 0), 0u) << problems[0].text;
    ASSERT_NE(Command(), nullptr);
    EXPECT_EQ(Command()->m_dlgMove.m_nMode, 0);
    EXPECT_NEAR(Command()->m_dAngle, kPi / 2, 1e-9);
    EXPECT_EQ(Command()->m_ptOrigin, CDPoint(10, 10));
    Driver().Cancel();
}

// The preview shows anchor marks only with staggered placement, anchors on or not.
TEST_F(Com102Test, PreviewShowsAnchorsOnlyWhenStaggered)
{
    for (int layout : {0, 1}) {
        SCOPED_TRACE(layout);
        Manage().GetStrokeList()->DeleteAll();
        AddRectangle(0, 0, 100, 60);
        FrameChoice choice;
        choice.layout = layout;
        SetUpFrame(CDPoint(-10, -10), CDPoint(110, 70), CDPoint(10, 10), CDPoint(50, 0), choice);
        int circles = 0;
        for (POSITION pos = Command()->m_pTemp->GetHeadPosition(); pos != nullptr;)
            circles += static_cast<CStroke*>(Command()->m_pTemp->GetNext(pos))->GetStrokeType() == kStrokeArc;
        EXPECT_EQ(circles > 0, layout == 1);
        Driver().Cancel();
    }
}

// ---- Settings and refusals ------------------------------------------------------------------------

// A width that is no positive number keeps the dialog open with the message; cancelling the dialog
// ends the command without adding anything.
TEST_F(Com102Test, WidthZeroIsRefusedAndCancelAddsNothing)
{
    AddRectangle(0, 0, 100, 60);
    m_before = Driver().Entities().size();
    bool stayedOpen = false;
    Driver().AnswerDialog(IDD_COM102_FRAME, [&](CDialogUser& user) {
        user.Type(IDC_COM102_WIDTH, "0");
        user.Click(IDOK);
        stayedOpen = user.IsOpen();
        user.Click(IDCANCEL);
    });
    PickRange(CDPoint(-10, -10), CDPoint(110, 70));
    Driver().Click(CDPoint(10, 10));
    Driver().Click(CDPoint(50, 0));
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(GetMessageBoxLog().size(), 1u);
    EXPECT_EQ(GetMessageBoxLog()[0].text, kCom102BadWidth);
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_EQ(Driver().Entities().size(), m_before);
}

// A range whose grid passes a ceiling is refused with the message and adds nothing.
TEST_F(Com102Test, ARangePastTheCeilingIsRefused)
{
    const struct {
        const char* ceiling;
        double width;
        double height;
    } cases[] = {{"grid lines a direction: 1334 along the range", 20000, 60},
                 {"marks: 200 by 200 grid points", 3000, 3000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ceiling);
        Manage().GetStrokeList()->DeleteAll();
        ClearMessageBoxLog();
        AddRectangle(0, 0, c.width, c.height);
        m_before = Driver().Entities().size();
        SetUpFrame(CDPoint(-10, -10), CDPoint(c.width + 10, c.height + 10), CDPoint(10, 10), CDPoint(50, 0),
                   FrameChoice());
        Driver().Finish();
        ASSERT_EQ(GetMessageBoxLog().size(), 1u);
        EXPECT_EQ(GetMessageBoxLog()[0].text, kCom102TooLarge);
        EXPECT_EQ(Driver().Command(), nullptr);
        EXPECT_EQ(Driver().Entities().size(), m_before);
    }
}

// ---- The build under the progress dialog --------------------------------------------------------

class Com102ProgressTest : public Com102Test {
protected:
    // Builds with the bar watched; Cancel pressed once the bar reaches cancelAt (-1: never).
    void BuildWatched(const FrameChoice& choice, int cancelAt)
    {
        AddRectangle(0, 0, 100, 60);
        m_before = Driver().Entities().size();
        m_operations = Manage().GetOpCount();
        SetUpFrame(CDPoint(-10, -10), CDPoint(110, 70), CDPoint(10, 10), CDPoint(50, 0), choice);
        CCom102* command = Command();
        CRasterSurface& raster = Raster();
        m_watch = std::make_unique<BarWatch>();
        m_watch->cancelAt = cancelAt;
        Probe probe;
        ASSERT_TRUE(probe.CreateEx(0, "Probe", "probe", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
        probe.command = command;
        probe.onProgressShown = [&] {
            CProgressDlg* progress = command->m_pProgress;
            m_mainDisabled = !AfxGetMainWnd()->IsWindowEnabled();
            m_busy = command->m_bBusy;
            m_watch->cancel = progress->GetDlgItem(IDCANCEL);
            m_watch->SubclassDlgItem(IDC_PROGRESS_BAR, progress);
            // A repaint while the build runs draws nothing.
            const std::vector<uint32_t> before = raster.Snapshot();
            Driver().Repaint();
            m_repaintDrewNothing = raster.Snapshot() == before;
        };
        probe.PostMessage(WM_PROBE);
        Driver().Finish();
        probe.DestroyWindow();
    }

    std::unique_ptr<BarWatch> m_watch;
    int m_operations = 0;
    bool m_mainDisabled = false;
    bool m_repaintDrewNothing = false;
    int m_busy = 0;
};

// Through to the end the bar goes to 380, or 430 with the drip lines.
TEST_F(Com102ProgressTest, TheBarEndsAt380Or430)
{
    for (int drip : {0, 1}) {
        SCOPED_TRACE(drip);
        Manage().GetStrokeList()->DeleteAll();
        FrameChoice choice;
        choice.mizukiri = drip;
        choice.center = 1;
        BuildWatched(choice, -1);
        EXPECT_TRUE(m_mainDisabled);
        EXPECT_EQ(m_busy, 1);
        EXPECT_TRUE(m_repaintDrewNothing);
        ASSERT_FALSE(m_watch->positions.empty());
        EXPECT_EQ(m_watch->positions.back(), drip ? 430 : 380);
        EXPECT_TRUE(AfxGetMainWnd()->IsWindowEnabled());
        EXPECT_GT(Added().size(), 0u);
    }
}

// Cancel pressed as the bar reaches each stage: the command ends, nothing is added, no operation is
// counted and the main window is enabled again.
TEST_F(Com102ProgressTest, CancelAtEachStageAddsNothing)
{
    const struct {
        const char* stage;
        int at;
    } stages[] = {{"along beams", 20},   {"cross beams", 100},  {"clipping", 150},   {"boundary pieces", 190},
                  {"joining", 220},      {"drip lines", 350},   {"anchors", 370},    {"centre lines", 390}};
    for (const auto& stage : stages) {
        SCOPED_TRACE(stage.stage);
        Manage().GetStrokeList()->DeleteAll();
        FrameChoice choice;
        choice.anchor = 1;
        choice.subAnc = 1;
        choice.hanti = 1;
        choice.mizukiri = 1;
        choice.center = 1;
        BuildWatched(choice, stage.at);
        EXPECT_EQ(Driver().Command(), nullptr);
        EXPECT_EQ(Driver().Entities().size(), m_before);
        EXPECT_EQ(Manage().GetOpCount(), m_operations);
        EXPECT_TRUE(AfxGetMainWnd()->IsWindowEnabled());
        ASSERT_FALSE(m_watch->positions.empty());
        EXPECT_LT(m_watch->positions.back(), 430);
    }
}

} // namespace
