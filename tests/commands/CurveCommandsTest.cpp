// The open and closed curve commands run through the host's command driver: the point lists the
// document receives, the finish item, back steps, guide texts, and the preview on the view's raster.
#include "commands/Com07.h"
#include "commands/Com08.h"
#include "core/entities/ClosedSpline.h"
#include "core/entities/Spline.h"
#include "tests/commands/RasterDriverFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

class CurveCommandsTest : public RasterDriverFixture {
protected:
    static std::vector<CDPoint> PointsOf(CStroke* stroke)
    {
        std::vector<CDPoint> points;
        auto* curve = static_cast<CSpline*>(stroke);
        for (int i = 0; i < curve->GetSize(); ++i)
            points.push_back(*curve->GetPt(i));
        return points;
    }
};

const CDPoint A(100, 100), B(200, 100), C(150, 180), D(120, 200);

// One user input: a pointer movement, a click, a back step, or the finish item of the context menu.
enum class Input { Move, Click, Back, Finish };
struct Step {
    Input input;
    CDPoint at;
};
// Move to p and click there, as a user does.
std::vector<Step> MoveAndClick(std::vector<CDPoint> points)
{
    std::vector<Step> steps;
    for (const CDPoint& p : points) {
        steps.push_back({Input::Move, p});
        steps.push_back({Input::Click, p});
    }
    return steps;
}
std::vector<Step> operator+(std::vector<Step> first, const std::vector<Step>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}
const std::vector<Step> kFinish{{Input::Finish, CDPoint()}};
const std::vector<Step> kBack{{Input::Back, CDPoint()}};

TEST_F(CurveCommandsTest, EntriesHandTheEnteredPointsToTheDocument)
{
    const CDPoint nearA(100.00001, 100);
    const struct {
        const char* name;
        const char* command;
        std::vector<Step> steps;
        bool finishOffered;               // the finish item is enabled at the end of the steps
        std::vector<CDPoint> registered;  // empty: nothing handed over
    } cases[] = {
        // The open curve leaves out the point that follows the pointer.
        {"open: three points", "CCom07", MoveAndClick({A, B, C}) + kFinish, true, {A, B, C}},
        {"open: pointer moved on before the finish", "CCom07",
         MoveAndClick({A, B, C}) + std::vector<Step>{{Input::Move, D}} + kFinish, true, {A, B, C}},
        {"open: a second click on the first point adds nothing", "CCom07",
         MoveAndClick({A}) + std::vector<Step>{{Input::Click, A}} + MoveAndClick({B, C}) + kFinish, true,
         {A, B, C}},
        {"open: a click 0.00001 away is a point", "CCom07", MoveAndClick({A, nearA, B}) + kFinish, true,
         {A, nearA, B}},
        // A snapped or typed click away from the pointer enters the click, not the pointer position.
        {"open: click away from the pointer", "CCom07",
         MoveAndClick({A}) + std::vector<Step>{{Input::Move, D}, {Input::Click, B}} + MoveAndClick({C}) + kFinish,
         true, {A, B, C}},
        // Enough input is cleared only when one point is left.
        {"open: back step from three points", "CCom07", MoveAndClick({A, B, C}) + kBack + kFinish, true, {A, B}},
        {"open: back step from two points", "CCom07", MoveAndClick({A, B}) + kBack + kFinish, false, {}},
        {"open: two points", "CCom07", MoveAndClick({A, B}) + kFinish, false, {}},
        // The closed curve hands over its entered points and the following point, which closes it.
        {"closed: three points", "CCom08", MoveAndClick({A, B, C}) + kFinish, true, {A, B, C, A}},
        {"closed: pointer moved on before the finish", "CCom08",
         MoveAndClick({A, B, C}) + std::vector<Step>{{Input::Move, D}} + kFinish, true, {A, B, C, A}},
        {"closed: four points", "CCom08", MoveAndClick({A, B, C, D}) + kFinish, true, {A, B, C, D, A}},
        {"closed: click away from the pointer", "CCom08",
         MoveAndClick({A}) + std::vector<Step>{{Input::Move, D}, {Input::Click, B}} + MoveAndClick({C}) + kFinish,
         true, {A, B, C, A}},
        {"closed: back step from four points", "CCom08", MoveAndClick({A, B, C, D}) + kBack + kFinish, true,
         {A, B, C, A}},
        {"closed: back step from two points", "CCom08", MoveAndClick({A, B}) + kBack + kFinish, false, {}},
        {"closed: a second click on the first point adds nothing", "CCom08",
         MoveAndClick({A}) + std::vector<Step>{{Input::Click, A}} + MoveAndClick({B}) + kFinish, false, {}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        ASSERT_TRUE(Driver().Start(entry.command));
        const Counts before = Now();
        for (const Step& step : entry.steps) {
            switch (step.input) {
            case Input::Move:
                Driver().Move(step.at);
                break;
            case Input::Click:
                Driver().Click(step.at);
                break;
            case Input::Back:
                Driver().Back();
                break;
            case Input::Finish:
                EXPECT_EQ(Driver().ChooseMenuItem(ID_CAD_FINISH), entry.finishOffered);
                if (!entry.finishOffered)
                    Driver().Finish();   // forced: the entry still runs and drops the curve
                break;
            }
        }
        ExpectEntries(before, entry.registered.empty() ? 0 : 1);
        CComBase* command = Driver().Command();
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->m_nCT, 0);
        EXPECT_EQ(command->m_pStroke, nullptr);
        if (!entry.registered.empty()) {
            CStroke* entered = Driver().Entities().back();
            const bool closed = std::string(entry.command) == "CCom08";
            EXPECT_EQ(dynamic_cast<CClosedSpline*>(entered) != nullptr, closed);
            ASSERT_NE(dynamic_cast<CSpline*>(entered), nullptr);
            EXPECT_EQ(PointsOf(entered), entry.registered);
        }
        Driver().Cancel();
        UndoEntries(before, entry.registered.empty() ? 0 : 1);
    }
}

// While a curve is entered its point list holds the entered points, the point that follows the pointer
// and, for the closed curve, a copy of the first point.
TEST_F(CurveCommandsTest, TheFollowingPointAndTheClosingCopy)
{
    const struct {
        const char* command;
        std::vector<CDPoint> afterTwoClicks;   // pointer then moved to D
    } cases[] = {
        {"CCom07", {A, B, D}},
        {"CCom08", {A, B, D, A}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.command);
        ASSERT_TRUE(Driver().Start(entry.command));
        CComBase* command = Driver().Command();
        EXPECT_EQ(command->GetEnBack(), 0);
        for (const Step& step : MoveAndClick({A, B}))
            step.input == Input::Move ? Driver().Move(step.at) : (void)Driver().Click(step.at);
        Driver().Move(D);
        ASSERT_NE(command->m_pStroke, nullptr);
        EXPECT_EQ(PointsOf(command->m_pStroke), entry.afterTwoClicks);
        EXPECT_EQ(command->m_nCT, 2);
        EXPECT_EQ(command->GetEnough(), 0);
        // A back step makes B the following point; the next movement takes it to the pointer.
        Driver().Back();
        EXPECT_EQ(command->m_nCT, 1);
        Driver().Move(C);
        std::vector<CDPoint> afterBack{A, C};
        if (std::string(entry.command) == "CCom08")
            afterBack.push_back(A);
        EXPECT_EQ(PointsOf(command->m_pStroke), afterBack);
        Driver().Back();
        EXPECT_EQ(command->m_pStroke, nullptr);
        EXPECT_EQ(command->GetEnBack(), 0);
        Driver().Cancel();
    }
}

// The closed curve's following point does not go onto the first point: there it would close the
// curve on itself.
TEST_F(CurveCommandsTest, TheClosedCurvesFollowingPointStaysOffTheFirstPoint)
{
    ASSERT_TRUE(Driver().Start("CCom08"));
    for (const Step& step : MoveAndClick({A, B}))
        step.input == Input::Move ? Driver().Move(step.at) : (void)Driver().Click(step.at);
    Driver().Move(C);
    Driver().Move(A);
    EXPECT_EQ(PointsOf(Driver().Command()->m_pStroke), (std::vector<CDPoint>{A, B, C, A}));
}

TEST_F(CurveCommandsTest, CaptionsAndGuideTexts)
{
    for (const char* name : {"CCom07", "CCom08"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Driver().Start(name));
        CComBase* command = Driver().Command();
        EXPECT_EQ(std::string(command->GetComCaption()), name == std::string("CCom07") ? "開曲線" : "閉曲線");
        EXPECT_EQ(command->IsEnPreConv(), 1);
        EXPECT_EQ(command->IsEnAutoSet(), 1);
        CString first, next, expectFirst, expectNext;
        expectFirst.LoadString(IDS_CURVE_GUIDE_FIRST);
        expectNext.LoadString(IDS_CURVE_GUIDE_NEXT);
        command->GetGuideString(first);
        Driver().Click(A);
        command->GetGuideString(next);
        EXPECT_EQ(first, expectFirst);
        EXPECT_EQ(next, expectNext);
        EXPECT_NE(first, next);
        Driver().Cancel();
    }
}

// Every preview a movement or a click draws is taken off again: backing out of a whole curve leaves
// the view's pixels as they were, and an entry leaves only the curve drawn for good.
TEST_F(CurveCommandsTest, ThePreviewIsErasedPixelForPixel)
{
    for (const char* name : {"CCom07", "CCom08"}) {
        SCOPED_TRACE(name);
        CRasterSurface& raster = Raster();
        const std::vector<uint32_t> blank = raster.Snapshot();
        ASSERT_TRUE(Driver().Start(name));
        Driver().Move(A);
        Driver().Click(A);
        Driver().Move(CDPoint(160, 90));
        Driver().Move(B);
        Driver().Click(B);
        Driver().Move(CDPoint(120, 200));
        Driver().Move(C);
        EXPECT_NE(raster.Snapshot(), blank);
        Driver().Click(C);
        Driver().Move(D);
        Driver().Back();
        // A click right after a back step, with no movement between.
        Driver().Click(D);
        Driver().Move(CDPoint(90, 150));
        for (int step = 0; step < 3; ++step)
            Driver().Back();
        EXPECT_EQ(Driver().Command()->GetEnBack(), 0);
        EXPECT_TRUE(raster.Snapshot() == blank);
        // An entry leaves the curve and nothing of its preview.
        for (const CDPoint& p : {A, B, C, D}) {
            Driver().Move(p);
            Driver().Click(p);
        }
        Driver().Move(CDPoint(90, 150));
        ASSERT_TRUE(Driver().ChooseMenuItem(ID_CAD_FINISH));
        const std::vector<uint32_t> entered = raster.Snapshot();
        EXPECT_TRUE(entered == DrawnAlone(Driver().Entities().back()));
        Driver().Cancel();
    }
}

// Heap bytes in use (0 where the allocator does not tell, as under the sanitizers).
size_t HeapInUse() { return mallinfo2().uordblks; }

// The preview of a curve of many points, redrawn at every pointer movement, keeps nothing of the curves
// it drew: the memory in use after many movements is what it was after the first.
TEST_F(CurveCommandsTest, ThePreviewKeepsNothingOfItsMovements)
{
    constexpr int kClicks = 20;
    constexpr int kMoves = 60;
    constexpr size_t kSlack = 256 * 1024;
    for (const char* name : {"CCom07", "CCom08"}) {
        SCOPED_TRACE(name);
        Raster();
        ASSERT_TRUE(Driver().Start(name));
        for (int i = 0; i < kClicks; ++i) {
            const double angle = 2.0 * M_PI * i / kClicks;
            Driver().Click(CDPoint(150.0 + 60.0 * std::cos(angle), 150.0 + 60.0 * std::sin(angle)));
        }
        Driver().Move(CDPoint(150, 150));
        const size_t before = HeapInUse();
        for (int i = 0; i < kMoves; ++i)
            Driver().Move(CDPoint(140.0 + i * 0.25, 145.0 + i * 0.1));
        EXPECT_LE(HeapInUse(), before + kSlack);
        Driver().Cancel();
    }
}

} // namespace

namespace {

// Points clicked again (the first one to close the curve by hand, one clicked twice with another
// between) still make a curve of finite points.
TEST_F(CurveCommandsTest, PointsClickedAgainMakeAFiniteCurve)
{
    const struct {
        const char* command;
        std::vector<CDPoint> clicks;
    } cases[] = {
        {"CCom07", {A, B, A}},
        {"CCom07", {A, B, A, B}},
        {"CCom08", {A, B, C, A}},
        {"CCom08", {A, B, A, B}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.command);
        ASSERT_TRUE(Driver().Start(entry.command));
        for (const Step& step : MoveAndClick(entry.clicks))
            step.input == Input::Move ? Driver().Move(step.at) : (void)Driver().Click(step.at);
        ASSERT_TRUE(Driver().ChooseMenuItem(ID_CAD_FINISH));
        auto* curve = dynamic_cast<CSpline*>(Driver().Entities().back());
        ASSERT_NE(curve, nullptr);
        CDPoint origin;
        curve->SetLocusArray(&origin, 1);
        ASSERT_GT(curve->GetLocusSize(), 0);
        for (int i = 0; i < curve->GetLocusSize(); ++i) {
            ASSERT_TRUE(std::isfinite(curve->GetLocus(i)->x) && std::isfinite(curve->GetLocus(i)->y)) << i;
        }
        Driver().Cancel();
    }
}

} // namespace
