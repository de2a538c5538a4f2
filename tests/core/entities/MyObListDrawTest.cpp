// Tests of the drawing loop of the entity list in a running host: the message pump between entities,
// restarts on a new paint, the rectangle preview of long lists and damaged entries.
#include "core/entities/MyObList.h"
#include "core/entities/Stroke.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/RecordingSurface.h"
#include "tests/support/HostFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// An entity that records the modes it was drawn with and may run an action when drawn.
class DrawnStroke : public CStroke {
public:
    DrawnStroke(std::vector<int>* modes, double x = 0.0) : m_modes(modes), m_x(x) {}
    void Draw(CDC*, CWnd*, int mode, CDPoint*, int) override
    {
        m_modes->push_back(mode);
        if (onDraw)
            onDraw();
    }
    void Fill(CDC*, CWnd*) override { ++fills; }
    void DrawRot(CDC*, CWnd*, CDPoint*, double, int) override { m_modes->push_back(kRotated); }
    void DrawMirror(CDC*, CWnd*, CVect*, int) override { m_modes->push_back(kMirrored); }

    // What the previews record in place of a draw mode.
    static constexpr int kRotated = -1;
    static constexpr int kMirrored = -2;
    CVect GetMinMax() override { return CVect(m_x, 0.0, m_x + 10.0, 5.0); }

    std::function<void()> onDraw;
    int fills = 0;

private:
    std::vector<int>* m_modes;
    double m_x;
};

class MyObListDrawTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        ASSERT_TRUE(m_dc.CreateSurfaceDC(&m_surface));
        Host().Pump();
        m_surface.Clear();
        View()->m_log.Clear();
        // The list plays the document's list of the view, which is interruptible on the screen.
        m_list.SetStop(1);
    }
    void TearDown() override
    {
        m_list.DeleteAll();
        HostFixture::TearDown();
    }

    // Appends n recording entities; the k-th (from 0) may be given an action.
    void Fill(int n)
    {
        for (int k = 0; k < n; k++)
            m_list.AddTail(new DrawnStroke(&m_modes, k * 10.0));
    }
    DrawnStroke* At(int k) { return static_cast<DrawnStroke*>(m_list.GetAt(m_list.FindIndex(k))); }

    CRecordingSurface m_surface{SurfaceInfo{800, 600, 96, 96, DT_RASDISPLAY}};
    CDC m_dc;
    CMyObList m_list;
    std::vector<int> m_modes;
};

} // namespace

TEST_F(MyObListDrawTest, DrawsEveryEntityInItsModeAndFillsFirst)
{
    struct Case {
        int mode;
        int snapOfSecond;
        std::vector<int> wantModes;
        int wantFills;
    };
    const Case cases[] = {
        {0, 0, {0, 0, 0}, 1},
        {0, 2, {0, 2, 0}, 1},     // a selected entity is highlighted in normal drawing
        {1, 2, {1, 1, 1}, 0},     // rubber band: no fill, one mode for all
        {2, 0, {2, 2, 2}, 1},
    };
    for (const Case& c : cases) {
        m_list.DeleteAll();
        m_modes.clear();
        Fill(3);
        At(1)->SetSnap(c.snapOfSecond);
        EXPECT_EQ(m_list.Draw(&m_dc, View(), nullptr, c.mode, 0), 0) << c.mode;
        EXPECT_EQ(m_modes, c.wantModes) << c.mode;
        EXPECT_EQ(At(0)->fills, c.wantFills) << c.mode;
        EXPECT_EQ(m_list.CanClose(), 1);
        EXPECT_EQ(m_list.IsDrawing(), 0);
    }
}

TEST_F(MyObListDrawTest, NullDcAndNestedDrawReturnOneWithoutDrawing)
{
    Fill(2);
    EXPECT_EQ(m_list.Draw(nullptr, View(), nullptr, 0, 0), 1);
    EXPECT_TRUE(m_modes.empty());

    int nested = -1;
    At(0)->onDraw = [&] { nested = m_list.Draw(&m_dc, View(), nullptr, 0, 0); };
    EXPECT_EQ(m_list.Draw(&m_dc, View(), nullptr, 0, 0), 0);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(m_modes.size(), 2u);     // the nested call drew nothing
}

TEST_F(MyObListDrawTest, CommandDuringDrawingEndsItAndIsDeliveredAfterwards)
{
    Fill(5);
    At(1)->onDraw = [&] { View()->PostMessage(WM_COMMAND, ID_CAD_REFRESH, 0); };
    EXPECT_EQ(m_list.Draw(&m_dc, View(), nullptr, 0, 0), 1);
    EXPECT_EQ(m_modes.size(), 2u);
    EXPECT_EQ(m_list.GetCount(), 5);              // only a paint gives up the entities
    EXPECT_EQ(m_list.CanClose(), 0);              // abandoned
    EXPECT_EQ(View()->m_log.GetCommands().size(), 0u);
    Host().Pump();
    EXPECT_EQ(View()->m_log.GetCommands(), std::vector<UINT>{ID_CAD_REFRESH});
}

TEST_F(MyObListDrawTest, CloseAndQuitEndTheDrawingAndStayQueued)
{
    for (UINT message : {(UINT)WM_CLOSE, (UINT)WM_QUIT}) {
        m_list.DeleteAll();
        m_modes.clear();
        Fill(3);
        At(0)->onDraw = [&] {
            if (message == WM_QUIT)
                ::PostQuitMessage(7);
            else
                View()->PostMessage(message, 0, 0);
        };
        EXPECT_EQ(m_list.Draw(&m_dc, View(), nullptr, 0, 0), 1) << message;
        EXPECT_EQ(m_modes.size(), 1u) << message;
        MSG msg{};
        ASSERT_TRUE(::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) << message;
        EXPECT_EQ(msg.message, message);
        if (message == WM_QUIT)
            EXPECT_EQ((int)msg.wParam, 7);
        else
            EXPECT_EQ(msg.hwnd, View()->GetSafeHwnd());
    }
}

TEST_F(MyObListDrawTest, PaintOfTheViewOrItsFrameRestartsOtherMessagesAreDispatched)
{
    struct Case {
        const char* name;
        std::function<CWnd*()> target;
        bool wantRestart;
    };
    const Case cases[] = {
        {"view", [&] { return (CWnd*)View(); }, true},
        {"frame", [&] { return View()->GetParent(); }, true},
        {"main window", [&] { return (CWnd*)MainFrame(); }, false},
    };
    for (const Case& c : cases) {
        m_list.RemoveAll();
        m_modes.clear();
        View()->m_log.Clear();
        Fill(4);
        std::vector<CStroke*> owned = {At(0), At(1), At(2), At(3)};
        // A private message for the view is dispatched while the loop goes on.
        At(0)->onDraw = [&] { View()->PostMessage(WM_CAD_SET_CURSOR, 1, 3); };
        At(1)->onDraw = [&] { c.target()->PostMessage(WM_PAINT, 0, 0); };
        EXPECT_EQ(m_list.Draw(&m_dc, View(), nullptr, 0, 0), c.wantRestart ? 1 : 0) << c.name;
        EXPECT_EQ(m_modes.size(), c.wantRestart ? 2u : 4u) << c.name;
        EXPECT_EQ(View()->m_log.Count(WM_CAD_SET_CURSOR), 1) << c.name;
        // A restart gives up the entities (nodes only: they live on) and leaves the loop unfinished.
        EXPECT_EQ(m_list.IsEmpty(), c.wantRestart) << c.name;
        EXPECT_EQ(m_list.CanClose(), c.wantRestart ? 0 : 1) << c.name;
        m_list.RemoveAll();
        for (CStroke* stroke : owned)
            delete stroke;
    }
    // The list can be drawn again at once.
    std::vector<int> modes;
    DrawnStroke again(&modes);
    m_list.AddTail(&again);
    EXPECT_EQ(m_list.Draw(&m_dc, View(), nullptr, 0, 0), 0);
    EXPECT_EQ(modes.size(), 1u);
    m_list.RemoveAll();
}

TEST_F(MyObListDrawTest, RotateAndMirrorPreviewsOfALongListDrawTheTurnedOutline)
{
    struct Case {
        int count;
        size_t wantEntityDraws;
        size_t wantLines;
    };
    for (const Case& c : {Case{200, 200u, 0u}, Case{201, 0u, 4u}}) {
        m_list.DeleteAll();
        Fill(c.count);
        m_list.SetMinMax();
        m_modes.clear();
        m_surface.Clear();
        CDPoint centre(0.0, 0.0, 0);
        m_list.DrawRot(&m_dc, View(), &centre, 3.141592654 / 2);
        CVect axis(0.0, 0.0, 1.0, 0.0);
        m_list.DrawMirror(&m_dc, View(), &axis);
        size_t lines = 0;
        for (const RecordedPrimitive& drawn : m_surface.Primitives())
            lines += drawn.kind == PrimitiveKind::Line ? 1 : 0;
        EXPECT_EQ(lines, 2 * c.wantLines) << c.count;
        EXPECT_EQ(std::count(m_modes.begin(), m_modes.end(), DrawnStroke::kRotated), (long)c.wantEntityDraws);
        EXPECT_EQ(std::count(m_modes.begin(), m_modes.end(), DrawnStroke::kMirrored), (long)c.wantEntityDraws);
        if (c.wantLines) {
            // The first side of the box, (0, 0) to (count * 10, 0), turned a quarter about the origin.
            CViewInfo* vi = &View()->m_viewInfo;
            const RecordedPrimitive& first = m_surface.Primitives()[0];
            ASSERT_EQ(first.points.size(), 2u);
            CPoint from = vi->PapToView(0.0, 0.0);
            CPoint to = vi->PapToView(0.0, c.count * 10.0);
            EXPECT_EQ(first.points[0].x, from.x);
            EXPECT_EQ(first.points[0].y, from.y);
            EXPECT_NEAR(first.points[1].x, to.x, 1);
            EXPECT_NEAR(first.points[1].y, to.y, 1);
        }
    }
}

TEST_F(MyObListDrawTest, MessagesWaitWhenThePumpIsOff)
{
    struct Case {
        int stop;
        int mode;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 2}}) {
        m_list.DeleteAll();
        m_modes.clear();
        Fill(3);
        m_list.SetStop(c.stop);
        At(0)->onDraw = [&] { View()->PostMessage(WM_COMMAND, ID_CAD_REFRESH, 0); };
        EXPECT_EQ(m_list.Draw(&m_dc, View(), nullptr, c.mode, 0), 0);
        EXPECT_EQ(m_modes.size(), 3u);
        Host().Pump();
    }
}

TEST_F(MyObListDrawTest, DamagedEntryEmptiesTheListAndIsReported)
{
    struct Case {
        int mode;
        int wantResult;     // the fill finds it first in normal drawing and the empty loop ends normally
        size_t wantDrawn;
        int wantCanClose;
    };
    const Case cases[] = {{1, 1, 1u, 0}, {0, 0, 0u, 1}};
    for (const Case& c : cases) {
        m_list.DeleteAll();
        m_modes.clear();
        Fill(3);
        std::vector<CStroke*> owned = {At(0), At(1), At(2)};
        CStroke* damaged = At(1);
        damaged->SetProperty(kPropLayer, 256);
        EXPECT_EQ(m_list.Draw(&m_dc, View(), nullptr, c.mode, 0), c.wantResult) << c.mode;
        EXPECT_EQ(m_modes.size(), c.wantDrawn) << c.mode;
        EXPECT_TRUE(m_list.IsEmpty());
        EXPECT_EQ(m_list.GetDamagedEntry(), damaged);
        EXPECT_EQ(m_list.IsDrawing(), 0);
        EXPECT_EQ(m_list.CanClose(), c.wantCanClose);
        // The owner deletes the entities; the list referred to them only.
        for (CStroke* stroke : owned)
            delete stroke;
    }
}

TEST_F(MyObListDrawTest, PreviewOfALongListDrawsOnlyItsRectangle)
{
    struct Case {
        int count;
        bool wantRectangleOnly;
    };
    for (const Case& c : {Case{200, false}, Case{201, true}}) {
        m_list.DeleteAll();
        m_modes.clear();
        m_surface.Clear();
        Fill(c.count);
        m_list.SetMinMax();
        CDPoint offset(1.0, 2.0, 0);
        EXPECT_EQ(m_list.Draw(&m_dc, View(), &offset, 1, 1), 0);
        EXPECT_EQ(m_modes.empty(), c.wantRectangleOnly) << c.count;
        if (c.wantRectangleOnly) {
            ASSERT_EQ(m_surface.Primitives().size(), 1u);
            const RecordedPrimitive& drawn = m_surface.Primitives()[0];
            CViewInfo* vi = &View()->m_viewInfo;
            CPoint low = vi->PapToView(1.0, 2.0);
            CPoint high = vi->PapToView(c.count * 10.0 + 1.0, 7.0);
            ASSERT_EQ(drawn.kind, PrimitiveKind::Rectangle);
            EXPECT_EQ(drawn.rect.left, std::min(low.x, high.x));
            EXPECT_EQ(drawn.rect.top, std::min(low.y, high.y));
            EXPECT_EQ(drawn.rect.right, std::max(low.x, high.x) + 1);
            EXPECT_EQ(drawn.rect.bottom, std::max(low.y, high.y) + 1);
            // Drawn with the rubber-band pen of the view.
            EXPECT_EQ(m_dc.GetCurrentPen(), View()->GetPen(1, 0));
        }
    }
}

TEST_F(MyObListDrawTest, InvalidateAreaCoversTheChosenEntitiesWithItsMargin)
{
    Fill(3);
    At(0)->SetSnap(1);
    At(2)->SetSnap(1);
    CViewInfo* vi = &View()->m_viewInfo;
    CVect first(0.0, 0.0, 10.0, 5.0), last(20.0, 0.0, 30.0, 5.0);
    CRect want = vi->PapToView(&first);
    CRect second = vi->PapToView(&last);
    want.UnionRect(&want, &second);
    want.InflateRect(2, 2, 3, 3);
    EXPECT_EQ(CRect(m_list.GetInvalidateArea(1, 0)), want);
    // Nothing chosen: the empty rectangle, no margin.
    EXPECT_TRUE(m_list.GetInvalidateArea(2, 99).IsRectNull());
    // A damaged entry ends the scan with what was gathered.
    At(1)->SetProperty(kPropLayer, 300);
    CRect upToDamaged = vi->PapToView(&first);
    EXPECT_EQ(CRect(m_list.GetInvalidateArea(1, 0)), upToDamaged);
}

TEST_F(MyObListDrawTest, InvalidateAreaOfFarEntitiesStaysWithinTheIntRange)
{
    // Entities far beyond both ends of the device range: their areas are held to the device area
    // before they are measured, united and widened.
    for (double x : {-1e12, 1e12, 1e300}) {
        m_list.AddTail(new DrawnStroke(&m_modes, x));
        At(m_list.GetCount() - 1)->SetSnap(1);
    }
    const CRect area = m_list.GetInvalidateArea(1, 0);
    EXPECT_EQ(area.left, -kMaxDeviceAreaCoordinate - 2);
    EXPECT_EQ(area.right, kMaxDeviceAreaCoordinate + 1 + 3);
    EXPECT_GT(area.Width(), 0);
    EXPECT_GT(area.Height(), 0);
}

TEST_F(MyObListDrawTest, SelectPenTakesTheViewsPenAndItsColourForText)
{
    CPen& pen = View()->Pen(1, 3);
    ASSERT_TRUE(pen.CreatePen(PS_SOLID, 1, RGB(10, 20, 30)));
    CPen* before = m_dc.GetCurrentPen();
    EXPECT_EQ(m_list.SelectPen(&m_dc, View(), 1, 3), before);
    EXPECT_EQ(m_dc.GetCurrentPen(), &pen);
    EXPECT_EQ(m_dc.GetTextColor(), RGB(10, 20, 30));
    EXPECT_EQ(m_list.SelectPen(&m_dc, nullptr, 1, 3), nullptr);
}
