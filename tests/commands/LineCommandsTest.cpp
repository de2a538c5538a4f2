// The line, polyline and rectangle commands run through the host's command driver as the user runs
// them: clicks, moves, back steps and finish in; the entities the drawing received, its undo steps, the
// messages the view and the main window got, and the pixels of the view's raster out.
#include "commands/Com01.h"
#include "commands/Com02.h"
#include "commands/Com03.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/hostlink/HostProtocol.h"
#include "host/HostCommandDriver.h"
#include "host/HostDefaults.h"
#include "host/HostMainFrame.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/RasterSurface.h"
#include "tests/support/DriverFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The layer an entity carries (kept protected by the entity).
struct LayerPeek : CStroke {
    static int Of(const CStroke* stroke) { return stroke->*(&LayerPeek::m_layer); }
};

enum class Act { Move, Click, Back, Finish, MenuFinish };
struct Step {
    Act act;
    CDPoint at;
};
Step Move(double x, double y) { return {Act::Move, CDPoint(x, y)}; }
Step Click(double x, double y) { return {Act::Click, CDPoint(x, y)}; }
// A move to the point and a click there, as a hand does it.
std::vector<Step> To(double x, double y) { return {Move(x, y), Click(x, y)}; }
const Step kBack{Act::Back, CDPoint()};
const Step kFinish{Act::Finish, CDPoint()};
const Step kMenuFinish{Act::MenuFinish, CDPoint()};

std::vector<Step> Steps(std::initializer_list<std::vector<Step>> parts)
{
    std::vector<Step> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class LineCommandsTest : public RasterDriverBase {
protected:
    void Run(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            switch (step.act) {
            case Act::Move: Driver().Move(step.at); break;
            case Act::Click: Driver().Click(step.at); break;
            case Act::Back: Driver().Back(); break;
            case Act::Finish: Driver().Finish(); break;
            case Act::MenuFinish: EXPECT_TRUE(Driver().ChooseMenuItem(ID_CAD_FINISH)); break;
            }
        }
    }
    static std::vector<CDPoint> PointsOf(const CStroke* stroke)
    {
        std::vector<CDPoint> points;
        auto* line = static_cast<const CLine*>(stroke);
        for (int i = 0; i < line->GetSize(); ++i)
            points.push_back(*line->GetPt(i));
        return points;
    }
};

const std::vector<CDPoint> kRectangle{CDPoint(10, 10), CDPoint(40, 10), CDPoint(40, 30), CDPoint(10, 30),
                                      CDPoint(10, 10)};

TEST_F(LineCommandsTest, EntriesOfLinesPolylinesAndRectangles)
{
    using Points = std::vector<CDPoint>;
    const struct {
        const char* name;
        const char* command;
        std::vector<Step> steps;
        std::vector<Points> registered;   // every entity handed over, in order
        int pending;                      // vertices of an entity still being entered at the end
    } cases[] = {
        {"line: two clicks finish by themselves", "CCom01", Steps({To(10, 10), To(60, 20)}),
         {{CDPoint(10, 10), CDPoint(60, 20)}}, 0},
        {"line: a third click starts the next line", "CCom01", Steps({To(10, 10), To(60, 20), To(70, 80)}),
         {{CDPoint(10, 10), CDPoint(60, 20)}}, 1},
        {"line: a back step drops the first point", "CCom01", Steps({To(10, 10), {kBack}, To(30, 30), To(50, 40)}),
         {{CDPoint(30, 30), CDPoint(50, 40)}}, 0},
        {"line: a forced finish after one point", "CCom01", Steps({To(10, 10), {kFinish}}), {}, 0},
        {"line: the click point counts, not the last move", "CCom01",
         Steps({To(10, 10), {Move(90, 90)}, {Click(60, 20)}}), {{CDPoint(10, 10), CDPoint(60, 20)}}, 0},
        {"polyline: three clicks and the menu's finish", "CCom02",
         Steps({To(10, 10), To(60, 20), To(40, 70), {kMenuFinish}}),
         {{CDPoint(10, 10), CDPoint(60, 20), CDPoint(40, 70)}}, 0},
        {"polyline: back to one vertex, a forced finish", "CCom02",
         Steps({To(10, 10), To(60, 20), {kBack}, {kFinish}}), {}, 0},
        {"polyline: a back step replaces the last vertex", "CCom02",
         Steps({To(10, 10), To(60, 20), To(40, 70), {kBack}, To(80, 75), {kMenuFinish}}),
         {{CDPoint(10, 10), CDPoint(60, 20), CDPoint(80, 75)}}, 0},
        {"polyline: two after each other", "CCom02",
         Steps({To(10, 10), To(60, 20), {kMenuFinish}, To(5, 5), To(6, 90), {kMenuFinish}}),
         {{CDPoint(10, 10), CDPoint(60, 20)}, {CDPoint(5, 5), CDPoint(6, 90)}}, 0},
        {"polyline: backing out of it all, then a new one", "CCom02",
         Steps({To(10, 10), To(60, 20), {kBack}, {kBack}, To(1, 2), To(3, 4), {kMenuFinish}}),
         {{CDPoint(1, 2), CDPoint(3, 4)}}, 0},
        {"polyline: repeated clicks stay vertices", "CCom02",
         Steps({To(10, 10), {Click(10, 10)}, {kMenuFinish}}), {{CDPoint(10, 10), CDPoint(10, 10)}}, 0},
        {"rectangle: the corner the pointer left", "CCom03",
         Steps({To(10, 10), {Move(20, 50)}, {Move(40, 30)}, {Click(300, 200)}}), {kRectangle}, 0},
        {"rectangle: no move between the clicks", "CCom03", Steps({{Click(25, 35)}, {Click(90, 90)}}),
         {Points(5, CDPoint(25, 35))}, 0},
        {"rectangle: a forced finish after one corner", "CCom03", Steps({To(10, 10), {Move(40, 30)}, {kFinish}}),
         {}, 0},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        ASSERT_TRUE(Driver().Start(entry.command));
        const int added = View()->m_log.Count(WM_CAD_ADD_STROKE);
        const int ends = MainFrame()->m_log.Count(WM_CAD_END_COMMAND);
        const int operations = Manage().GetOpCount();
        const std::size_t entities = Driver().Entities().size();
        Run(entry.steps);
        // The commands stay for the next entity.
        CComBase* command = Driver().Command();
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(MainFrame()->m_log.Count(WM_CAD_END_COMMAND), ends);
        const int count = (int)entry.registered.size();
        EXPECT_EQ(View()->m_log.Count(WM_CAD_ADD_STROKE), added + count);
        EXPECT_EQ(Manage().GetOpCount(), operations + count);
        const std::vector<CStroke*> all = Driver().Entities();
        ASSERT_EQ(all.size(), entities + count);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(PointsOf(all[entities + i]), entry.registered[i]);
        if (entry.pending == 0) {
            EXPECT_EQ(command->m_pStroke, nullptr);
            EXPECT_EQ(command->GetEnBack(), 0);
        } else {
            ASSERT_NE(command->m_pStroke, nullptr);
            EXPECT_EQ((int)PointsOf(command->m_pStroke).size(), entry.pending);
        }
        Driver().Cancel();
        // One undo takes back the last entity whole.
        if (count > 0) {
            ASSERT_TRUE(Driver().Undo());
            EXPECT_EQ(Driver().Entities().size(), entities + count - 1);
            ASSERT_TRUE(Driver().Redo());
        }
    }
}

// The line takes the line type, layer and scale of its second click; the polyline and the rectangle
// keep those of their first click.
TEST_F(LineCommandsTest, PropertiesOfTheMomentOfEntryOrOfTheFirstClick)
{
    const struct {
        const char* command;
        std::vector<Step> first;
        std::vector<Step> rest;
        bool ofTheEntry;
    } cases[] = {
        {"CCom01", To(10, 10), To(50, 50), true},
        {"CCom02", To(10, 10), Steps({To(50, 50), {kMenuFinish}}), false},
        {"CCom03", To(10, 10), Steps({{Move(50, 50)}, {Click(50, 50)}}), false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.command);
        Document()->m_nLayer = 3;
        Document()->m_nLineType = 2;
        Document()->m_nScale = 200;
        ASSERT_TRUE(Driver().Start(entry.command));
        Run(entry.first);
        Document()->m_nLayer = 7;
        Document()->m_nLineType = 4;
        Document()->m_nScale = 500;
        const std::size_t entities = Driver().Entities().size();
        Run(entry.rest);
        ASSERT_EQ(Driver().Entities().size(), entities + 1);
        const CStroke* stroke = Driver().Entities().back();
        EXPECT_EQ(LayerPeek::Of(stroke), entry.ofTheEntry ? 7 : 3);
        EXPECT_EQ(stroke->GetLineType(), entry.ofTheEntry ? 4 : 2);
        EXPECT_EQ(stroke->GetScale(), entry.ofTheEntry ? 500 : 200);
        Driver().Cancel();
    }
}

TEST_F(LineCommandsTest, PolylineBackStepsMoveTheOriginOfRelativeInput)
{
    ASSERT_TRUE(Driver().Start("CCom02"));
    CComBase* command = Driver().Command();
    const CDPoint a(10, 10), b(60, 20), c(40, 70);
    Run(Steps({To(a.x, a.y), To(b.x, b.y), To(c.x, c.y), {Move(90, 90)}}));
    EXPECT_EQ(command->GetEnough(), 1);
    const int origins = View()->m_log.Count(WM_CAD_SET_ORIGIN);
    Driver().Back();
    EXPECT_EQ(View()->m_log.Count(WM_CAD_SET_ORIGIN), origins + 1);
    EXPECT_EQ(View()->m_origin, b);
    EXPECT_EQ(command->m_ptMove, b);
    EXPECT_EQ(command->m_nCT, 2);
    EXPECT_EQ(command->GetEnough(), 1);
    Driver().Back();
    EXPECT_EQ(View()->m_origin, a);
    EXPECT_EQ(command->GetEnough(), 0);
    EXPECT_EQ(command->GetEnBack(), 1);
    // The last vertex goes without a new origin: there is none left to move it to.
    Driver().Back();
    EXPECT_EQ(View()->m_log.Count(WM_CAD_SET_ORIGIN), origins + 2);
    EXPECT_EQ(command->m_pStroke, nullptr);
    EXPECT_EQ(command->GetEnBack(), 0);
    EXPECT_FALSE(Driver().ChooseMenuItem(ID_CAD_BACK_POINT));
    // A back step with nothing entered does nothing.
    Driver().Back();
    EXPECT_EQ(command->m_nCT, 0);
    EXPECT_EQ(View()->m_log.Count(WM_CAD_SET_ORIGIN), origins + 2);
}

TEST_F(LineCommandsTest, CaptionsGuidesAndFlags)
{
    const struct {
        const char* command;
        const char* caption;
        UINT before;    // the guide before the first click
        UINT after;     // and after it
        bool back;      // a back step is offered after the first click
    } cases[] = {
        {"CCom01", "直線", 33000, 33001, true},
        {"CCom02", "連続線", 33002, 33003, true},
        {"CCom03", "四角形", 33004, 33004, false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.command);
        ASSERT_TRUE(Driver().Start(entry.command));
        CComBase* command = Driver().Command();
        EXPECT_EQ(command->GetComCaption(), CString(entry.caption));
        EXPECT_EQ(command->IsEnPreConv(), 1);
        EXPECT_EQ(command->IsEnAutoSet(), 1);
        EXPECT_EQ(command->m_bContinue, 1);
        CString expected;
        expected.LoadString(entry.before);
        CString guide;
        command->GetGuideString(guide);
        EXPECT_EQ(guide, expected);
        EXPECT_EQ(command->GetEnBack(), 0);
        Run(To(10, 10));
        expected.LoadString(entry.after);
        command->GetGuideString(guide);
        EXPECT_EQ(guide, expected);
        EXPECT_EQ(command->GetEnBack(), entry.back ? 1 : 0);
        Driver().Cancel();
    }
    // The host has a guide of its own for each of them.
    CString first, second;
    first.LoadString(33000);
    second.LoadString(33001);
    EXPECT_NE(first, second);
}

// Every loose segment a move draws is taken off by the next move, the polyline's segments come off with
// the back steps, and the rectangle's outline follows the pointer without a trace: backing out leaves
// the view's pixels as they were.
TEST_F(LineCommandsTest, PreviewsAreErasedPixelForPixel)
{
    CRasterSurface& raster = Raster();
    // A solid rubber-band pen: dotted pens fall differently on a polyline drawn whole than on its
    // segments drawn one by one.
    View()->Pen(kDrawRubber, kHostLineType).CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    const std::vector<uint32_t> blank = raster.Snapshot();

    ASSERT_TRUE(Driver().Start("CCom02"));
    Run(Steps({To(100, 100), {Move(160, 90)}, To(200, 100), {Move(120, 200)}, To(150, 180), {Move(90, 150)}}));
    EXPECT_NE(raster.Snapshot(), blank);
    for (int step = 0; step < 3; ++step)
        Driver().Back();
    EXPECT_EQ(Driver().Command()->GetEnBack(), 0);
    EXPECT_TRUE(raster.Snapshot() == blank);
    // Back steps right after a click, before the pointer moves on.
    Run(Steps({To(100, 100), To(200, 100), To(150, 180), {kBack}, {kBack}, {kBack}}));
    EXPECT_TRUE(raster.Snapshot() == blank);

    ASSERT_TRUE(Driver().Start("CCom01"));
    Run(Steps({To(100, 100), {Move(160, 90)}, {Move(200, 150)}}));
    EXPECT_NE(raster.Snapshot(), blank);
    Driver().Back();
    EXPECT_TRUE(raster.Snapshot() == blank);

    // The rectangle at a pointer position looks the same however the pointer came there.
    ASSERT_TRUE(Driver().Start("CCom03"));
    Run(Steps({To(100, 100), {Move(200, 150)}}));
    const std::vector<uint32_t> once = raster.Snapshot();
    EXPECT_NE(once, blank);
    Run(Steps({{Move(160, 90)}, {Move(60, 40)}, {Move(200, 150)}}));
    EXPECT_TRUE(raster.Snapshot() == once);
    Driver().Cancel();
}

} // namespace
