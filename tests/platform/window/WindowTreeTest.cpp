// The window tree of the layer: Z order and its navigation, the MDI client and its child frames with their
// views, destruction order, subclassing, dialog items, geometry, focus, owners and command routing.
#include "platform/controls/ControlMessages.h"
#include "platform/window/Application.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every message any probe receives, in order, as "<name>:<message>".
std::vector<std::string>* g_journal = nullptr;

// A window that notes its own end in the shared journal. Each entry is written before the message
// goes on to CWnd, so a window's line comes ahead of the lines of windows destroyed while CWnd
// handles that message.
class JournalWnd : public CWnd {
public:
    explicit JournalWnd(std::string name = "") : m_name(std::move(name)) {}
    std::string m_name;
    int postNcDestroyCalls = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (g_journal && (message == WM_DESTROY || message == WM_NCDESTROY))
            g_journal->push_back(m_name + (message == WM_DESTROY ? ":destroy" : ":ncdestroy"));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // The base is not called and the object is not deleted here, so a JournalWnd can live on the
    // stack. One made with new has to be deleted by the test itself.
    void PostNcDestroy() override
    {
        ++postNcDestroyCalls;
        if (g_journal)
            g_journal->push_back(m_name + ":post");
    }
};

class WindowTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxResetMessageQueue();
        // The log is shared by the tests, and they compare its vectors whole. An entry left from
        // an earlier test would make those comparisons fail.
        GetWindowCallLog().Clear();
    }
    void TearDown() override
    {
        // The journal is a local vector of the test body, and a failed ASSERT leaves that body
        // early. Without this reset the pointer would outlive the vector, and the next JournalWnd
        // to be destroyed would write through it.
        g_journal = nullptr;
        // The installed search can hold references to a test's local windows, so it must not stay
        // in place for the next test's FindWindow.
        SetForeignWindowSearch(nullptr);
        AfxResetMessageQueue();
    }

    // The parent must already have a window. WS_CHILD is not passed because CWnd::Create is the
    // call for child windows. WS_VISIBLE is set, so whether such a child shows depends on its
    // parents alone.
    static BOOL MakeChild(CWnd& child, CWnd& parent, int id, const char* title = "",
                          CRect rect = CRect(0, 0, 10, 10))
    {
        return child.Create(nullptr, title, WS_VISIBLE, rect, &parent, (UINT)id);
    }
};

TEST_F(WindowTreeTest, ChildrenKeepCreationOrderAndZOrderMoves)
{
    JournalWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "Top", "top", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    JournalWnd a, b, c;
    ASSERT_TRUE(MakeChild(a, parent, 1));
    ASSERT_TRUE(MakeChild(b, parent, 2));
    ASSERT_TRUE(MakeChild(c, parent, 3));

    // Starts at the topmost child and steps down with GW_HWNDNEXT until there is none left, so the
    // ids come out from top to bottom.
    auto order = [&]() {
        std::vector<int> ids;
        for (CWnd* w = parent.GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT))
            ids.push_back(w->GetDlgCtrlID());
        return ids;
    };
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3}));   // the first created is topmost
    EXPECT_EQ(parent.GetTopWindow(), &a);
    EXPECT_EQ(c.GetWindow(GW_HWNDPREV), &b);
    EXPECT_EQ(a.GetWindow(GW_HWNDPREV), nullptr);
    EXPECT_EQ(b.GetWindow(GW_HWNDFIRST), &a);
    EXPECT_EQ(b.GetWindow(GW_HWNDLAST), &c);

    c.BringWindowToTop();
    EXPECT_EQ(order(), (std::vector<int>{3, 1, 2}));
    // SWP_NOMOVE and SWP_NOSIZE make the four zeros count for nothing: only the Z order changes,
    // and c goes from first back to last.
    c.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3}));
    // The window passed is the one to be placed behind, not in front of: a goes directly below b,
    // which turns 1, 2, 3 into 2, 1, 3.
    a.SetWindowPos(&b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), (std::vector<int>{2, 1, 3}));
    // One entry for the one BringWindowToTop call; the two SetWindowPos calls changed the order
    // without being logged here.
    EXPECT_EQ(GetWindowCallLog().broughtToTop, (std::vector<HWND>{c.m_hWnd}));

    EXPECT_EQ(a.GetParent(), &parent);
    EXPECT_TRUE(parent.IsChild(&c));
    EXPECT_FALSE(c.IsChild(&parent));
    EXPECT_EQ(parent.GetDlgItem(2), &b);
    EXPECT_EQ(parent.GetDlgItem(99), nullptr);
    EXPECT_EQ(c.GetTopLevelParent(), &parent);
}

TEST_F(WindowTreeTest, DestructionGoesToTheChildrenBeforeTheParentEnds)
{
    std::vector<std::string> journal;
    g_journal = &journal;
    auto* parent = new JournalWnd("parent");
    ASSERT_TRUE(parent->CreateEx(0, "Top", "top", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    JournalWnd child("child"), grandchild("grandchild");
    ASSERT_TRUE(MakeChild(child, *parent, 1));
    ASSERT_TRUE(MakeChild(grandchild, child, 2));
    HWND parentHandle = parent->m_hWnd;
    // Gives the focus to a window that is about to go, so that the check for no focus after the
    // destruction means something.
    child.SetFocus();
    ASSERT_EQ(CWnd::GetFocus(), &child);

    EXPECT_TRUE(parent->DestroyWindow());
    // WM_DESTROY runs from the parent down, WM_NCDESTROY from the innermost child up, and
    // PostNcDestroy follows each window's own WM_NCDESTROY directly. A parent therefore still has
    // its children while it handles WM_DESTROY, and has none left when its own handle ends.
    EXPECT_EQ(journal, (std::vector<std::string>{"parent:destroy", "child:destroy", "grandchild:destroy",
                                                  "grandchild:ncdestroy", "grandchild:post", "child:ncdestroy",
                                                  "child:post", "parent:ncdestroy", "parent:post"}));
    EXPECT_EQ(parent->m_hWnd, nullptr);
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_FALSE(IsWindow(parentHandle));
    EXPECT_EQ(CWnd::GetFocus(), nullptr);
    EXPECT_FALSE(parent->DestroyWindow());   // nothing left to destroy
    g_journal = nullptr;
    delete parent;
    // The child went down with its parent exactly once; the second, failing DestroyWindow on the
    // parent did not reach it again.
    EXPECT_EQ(child.postNcDestroyCalls, 1);
}

TEST_F(WindowTreeTest, DeletingTheObjectDestroysItsWindowWithoutPostNcDestroy)
{
    // Kept outside the inner scope, since the object and its m_hWnd are gone by the time the
    // handle is checked.
    HWND handle;
    {
        JournalWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, "Top", "scoped", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
        handle = wnd.m_hWnd;
    }
    EXPECT_FALSE(IsWindow(handle));
}

// Returning -1 from OnCreate refuses the window: creation then reports failure and the object is
// left without a handle.
class RefusingWnd : public CWnd {
public:
    int OnCreate(LPCREATESTRUCT) override { return -1; }
};

TEST_F(WindowTreeTest, CreationFailsWhenOnCreateRefusesOrTheParentIsMissing)
{
    RefusingWnd refusing;
    EXPECT_FALSE(refusing.CreateEx(0, "Top", "no", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(refusing.m_hWnd, nullptr);
    CWnd orphan;
    // First no parent at all, then a handle that belongs to no window. The same object can be
    // tried twice because a failed creation leaves it unattached.
    EXPECT_FALSE(orphan.CreateEx(0, "Child", "", WS_CHILD, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_FALSE(orphan.CreateEx(0, "Child", "", WS_CHILD, 0, 0, 10, 10, (HWND)0x4444, nullptr));
}

// A child frame's view that answers the host's queries.
class TestView : public CView {
    // The test never constructs a TestView. It hands RUNTIME_CLASS(TestView) to the frame in the
    // create context, and that needs the runtime class data and the creation by class that these
    // macros provide.
    ZV_DECLARE_DYNCREATE(TestView)
};
ZV_IMPLEMENT_DYNCREATE(TestView, CView)

// The drawing view as the libraries find it: the first child of the topmost child of the MDI client.
CWnd* FindDrawingView()
{
    CWnd* main = AfxGetMainWnd();
    // The kind is checked before the static_cast below, since an application's main window may be
    // any CWnd and only a CMDIFrameWnd has m_hWndMDIClient.
    if (!main || !main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return nullptr;
    CWnd* client = CWnd::FromHandle(static_cast<CMDIFrameWnd*>(main)->m_hWndMDIClient);
    CWnd* frame = client ? client->GetWindow(GW_CHILD) : nullptr;
    // GW_CHILD gives the topmost child, so the answer follows the Z order of the frames: whichever
    // frame is on top supplies the view. Without a frame the result is null.
    return frame ? frame->GetWindow(GW_CHILD) : nullptr;
}

TEST_F(WindowTreeTest, TheViewIsTheFirstChildOfTheActiveChildFrame)
{
    CWinApp app("tree");
    EXPECT_EQ(FindDrawingView(), nullptr);   // no main window yet

    auto* main = new CMDIFrameWnd;
    ASSERT_TRUE(main->Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
    app.m_pMainWnd = main;
    ASSERT_NE(main->m_hWndMDIClient, nullptr);
    EXPECT_EQ(CWnd::FromHandle(main->m_hWndMDIClient)->GetClassName(), "MDICLIENT");
    EXPECT_EQ(FindDrawingView(), nullptr);   // no child frame yet

    CDocument first, second;
    CCreateContext context;
    // The frame makes its view from this class and ties it to m_pCurrentDoc. The same context
    // serves both frames, with only the document exchanged in between.
    context.m_pNewViewClass = RUNTIME_CLASS(TestView);
    context.m_pCurrentDoc = &first;
    auto* frame1 = new CMDIChildWnd;
    ASSERT_TRUE(frame1->Create(nullptr, "one", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                               main, &context));
    context.m_pCurrentDoc = &second;
    auto* frame2 = new CMDIChildWnd;
    // No parent is passed, yet the frame lands in the MDI client of main, as MDIGetActive shows
    // below.
    ASSERT_TRUE(frame2->Create(nullptr, "two", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                               nullptr, &context));

    // The newest frame is active and topmost; its view shows the second document.
    EXPECT_EQ(main->MDIGetActive(), frame2);
    CWnd* view = FindDrawingView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsKindOf(RUNTIME_CLASS(CView)));
    EXPECT_EQ(static_cast<CView*>(view)->GetDocument(), &second);
    EXPECT_EQ(frame2->GetActiveView(), view);
    EXPECT_EQ(main->GetActiveDocument(), &second);
    EXPECT_EQ(view->GetParentFrame(), frame2);

    // Activating frame1 also raises it above frame2, which is why the search by Z order now
    // arrives at the first document.
    main->MDIActivate(frame1);
    EXPECT_EQ(static_cast<CView*>(FindDrawingView())->GetDocument(), &first);

    // Closing the active frame leaves the other one on top.
    frame1->MDIDestroy();
    EXPECT_EQ(main->MDIGetActive(), frame2);
    EXPECT_EQ(static_cast<CView*>(FindDrawingView())->GetDocument(), &second);
    POSITION pos = first.GetFirstViewPosition();
    EXPECT_EQ(pos, nullptr);   // the destroyed view left its document

    // Destroying the main window ends the application (the frames and views delete themselves).
    main->DestroyWindow();
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    MSG msg;
    // GetMessage returns FALSE for WM_QUIT, so this shows that destroying the main window posted
    // the quit message.
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
}

// A control that takes its own notifications back from its parent.
class SelfNotifyingControl : public CWnd {
public:
    int reflected = 0;
    // TRUE keeps the notification from going on to the parent, FALSE lets the parent's command
    // routing have it. The high word of wParam is the notification code.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT*) override
    {
        if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        ++reflected;
        return TRUE;
    }
};

// A target that records the commands that reach it.
class CommandWnd : public CWnd {
public:
    std::vector<UINT> commands;
    BOOL OnCmdMsg(UINT nID, int nCode, void*, void*) override
    {
        // Packs id and code into one number for comparing: id 7 with EN_CHANGE (0x0300, 768) gives
        // 1468, and 40001 with code 0 gives 4000100. Codes can exceed 99, so the number cannot be
        // split again into its two parts.
        commands.push_back(nID * 100 + (UINT)nCode);
        return TRUE;
    }
};

TEST_F(WindowTreeTest, CommandsFromControlsAreOfferedToTheControlFirst)
{
    CommandWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "Top", "cmd", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    SelfNotifyingControl control;
    ASSERT_TRUE(MakeChild(control, parent, 7));
    // lParam names the control, and that is how the parent knows whom to ask first. The click is
    // taken there and never reaches OnCmdMsg; EN_CHANGE is refused by the control and does. The
    // menu command has lParam 0, so there is no control to ask.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), (LPARAM)control.m_hWnd);
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(7, EN_CHANGE), (LPARAM)control.m_hWnd);
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(40001, 0), 0);   // a menu command
    EXPECT_EQ(control.reflected, 1);
    EXPECT_EQ(parent.commands, (std::vector<UINT>{7 * 100 + EN_CHANGE, 40001 * 100}));
}

// Takes WM_USER itself and leaves everything else to the window it subclasses.
class SubclassWnd : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_USER)
            return 1000;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Answers 1 where SubclassWnd answers 1000, so the result of WM_USER tells which of the two
// objects got the message first. WM_USER + 1 is known to this class alone and has to be passed on
// to get its 1.
class OriginalWnd : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_USER || message == WM_USER + 1)
            return 1;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(WindowTreeTest, SubclassingRoutesMessagesToTheNewObjectAndPassesTheRestOn)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "Top", "dialog", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    OriginalWnd original;
    ASSERT_TRUE(MakeChild(original, parent, 1003, "text"));
    {
        // The inner scope ends the member while the window lives on. An object that created its
        // window takes the window with it; one that only subclassed it must give the handle back
        // to the object that had it before.
        SubclassWnd member;
        ASSERT_TRUE(member.SubclassDlgItem(1003, &parent));
        EXPECT_EQ(CWnd::FromHandle(original.m_hWnd), &member);
        EXPECT_EQ(member.SendMessage(WM_USER), 1000);
        EXPECT_EQ(member.SendMessage(WM_USER + 1), 1);   // passed on to the original object
        CString text;
        member.GetWindowText(text);
        EXPECT_EQ(text, "text");
        EXPECT_FALSE(member.SubclassWindow(original.m_hWnd));   // already holds a window
    }
    // The member is gone; the window stays with the original object.
    ASSERT_TRUE(IsWindow(original.m_hWnd));
    EXPECT_EQ(CWnd::FromHandle(original.m_hWnd), &original);
    EXPECT_EQ(original.SendMessage(WM_USER), 1);
}

// One text and what reading it must give. The value is 0 for a text that cannot be read, so only
// the translated flag tells such a text from a real zero.
struct IntCase {
    const char* text;
    BOOL isSigned;
    BOOL translated;
    UINT value;
};

class DialogItemIntTest : public WindowTreeTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(DialogItemIntTest, ReadsTheItemsNumber)
{
    const IntCase& c = GetParam();
    CWnd parent, item;
    ASSERT_TRUE(parent.CreateEx(0, "Top", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
    ASSERT_TRUE(MakeChild(item, parent, 5));
    parent.SetDlgItemText(5, c.text);
    // Neither TRUE nor FALSE, so a call that leaves the flag unwritten fails the comparison below.
    BOOL translated = -1;
    EXPECT_EQ(parent.GetDlgItemInt(5, &translated, c.isSigned), c.value);
    EXPECT_EQ(translated, c.translated);
}

// The limits are those of 32 bits: 4294967295 is the largest unsigned number and one more fails,
// while 2147483648 is one above the largest signed number. Blanks around the digits are accepted,
// letters after them spoil the whole text, and a minus sign counts only in a signed reading.
INSTANTIATE_TEST_SUITE_P(
    Texts, DialogItemIntTest,
    ::testing::Values(IntCase{"42", TRUE, TRUE, 42}, IntCase{" -17 ", TRUE, TRUE, (UINT)-17},
                      IntCase{"-17", FALSE, FALSE, 0}, IntCase{"4294967295", FALSE, TRUE, 4294967295u},
                      IntCase{"4294967296", FALSE, FALSE, 0}, IntCase{"2147483648", TRUE, FALSE, 0},
                      IntCase{"12abc", TRUE, FALSE, 0}, IntCase{"", TRUE, FALSE, 0}, IntCase{"-", TRUE, FALSE, 0}));

TEST_F(WindowTreeTest, WindowTextIsCutWithoutSplittingADoubleByteCharacter)
{
    CWnd wnd;
    // "aソb": 'a', the two bytes of ソ (0x83 0x5C, the trail byte is a backslash), 'b'.
    ASSERT_TRUE(wnd.CreateEx(0, "Top", "aソb", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
    char buffer[8];
    EXPECT_EQ(wnd.GetWindowText(buffer, 3), 1);   // room for 2 bytes: only 'a' fits whole
    EXPECT_STREQ(buffer, "a");
    EXPECT_EQ(wnd.GetWindowText(buffer, 4), 3);
    EXPECT_STREQ(buffer, "aソ");
    EXPECT_EQ(wnd.GetWindowText(buffer, 0), 0);
    // Lengths are in bytes: 1 + 2 + 1 = 4 for three characters. The test relies on the literal
    // being stored in Shift_JIS; in UTF-8 the middle character would take three bytes and the
    // length would be 5.
    EXPECT_EQ(wnd.GetWindowTextLength(), 4);
    // A null handle gives length 0 and also empties the buffer, so a caller does not go on with
    // text from an earlier call.
    EXPECT_EQ(GetWindowText(nullptr, buffer, 8), 0);
    EXPECT_STREQ(buffer, "");
}

TEST_F(WindowTreeTest, GeometryOfNestedChildren)
{
    CWnd top, child, inner;
    ASSERT_TRUE(top.CreateEx(0, "Top", "", WS_OVERLAPPEDWINDOW, 100, 50, 400, 300, nullptr, nullptr));
    ASSERT_TRUE(MakeChild(child, top, 1, "", CRect(10, 20, 110, 220)));
    ASSERT_TRUE(MakeChild(inner, child, 2, "", CRect(5, 5, 25, 15)));
    CRect rect;
    inner.GetWindowRect(&rect);
    // The offsets add up from the top window: 100 + 10 + 5 = 115 across and 50 + 20 + 5 = 75 down.
    // Here the client area starts at the window's own corner, with no allowance for a frame or
    // caption.
    EXPECT_EQ(rect, CRect(115, 75, 135, 85));
    inner.GetClientRect(&rect);
    EXPECT_EQ(rect, CRect(0, 0, 20, 10));
    CPoint point(120, 80);
    inner.ScreenToClient(&point);
    EXPECT_EQ(point, CPoint(5, 5));
    // The point still holds (5, 5) from inner, but is now read as a point of child, whose corner
    // is at (110, 70) on the screen; hence (115, 75).
    child.ClientToScreen(&point);
    EXPECT_EQ(point, CPoint(115, 75));

    child.MoveWindow(0, 0, 50, 40);
    child.GetClientRect(&rect);
    EXPECT_EQ(rect, CRect(0, 0, 50, 40));
    inner.GetWindowRect(&rect);
    // Only child was moved, to the corner of top. Inner keeps its place inside child and so comes
    // to 100 + 5 and 50 + 5 on the screen.
    EXPECT_EQ(rect, CRect(105, 55, 125, 65));
    child.MoveWindow(0, 0, -5, -5);   // a negative size is an empty window
    child.GetClientRect(&rect);
    EXPECT_EQ(rect, CRect(0, 0, 0, 0));
}

class FocusProbe : public CWnd {
public:
    std::vector<std::pair<UINT, HWND>> events;
    void OnSetFocus(CWnd* pOldWnd) override { events.push_back({WM_SETFOCUS, pOldWnd ? pOldWnd->m_hWnd : nullptr}); }
    void OnKillFocus(CWnd* pNewWnd) override { events.push_back({WM_KILLFOCUS, pNewWnd ? pNewWnd->m_hWnd : nullptr}); }
};

TEST_F(WindowTreeTest, FocusMovesWithNotificationsAndLeavesADisabledWindow)
{
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, "Top", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    FocusProbe a, b;
    ASSERT_TRUE(MakeChild(a, top, 1));
    ASSERT_TRUE(MakeChild(b, top, 2));
    a.SetFocus();
    // SetFocus returns the window that had the focus before. Each side is told about the other: a
    // learns who takes the focus, b from whom it came.
    EXPECT_EQ(b.SetFocus(), &a);
    EXPECT_EQ(a.events.back(), std::make_pair((UINT)WM_KILLFOCUS, b.m_hWnd));
    EXPECT_EQ(b.events.back(), std::make_pair((UINT)WM_SETFOCUS, a.m_hWnd));

    EXPECT_FALSE(b.EnableWindow(FALSE));   // was enabled
    EXPECT_FALSE(b.IsWindowEnabled());
    // Disabling the focused window leaves no window with the focus; it does not fall back to a,
    // which had it before.
    EXPECT_EQ(CWnd::GetFocus(), nullptr);
    EXPECT_TRUE(b.EnableWindow(TRUE));     // was disabled

    a.SetCapture();
    EXPECT_EQ(CWnd::GetCapture(), &a);
    ReleaseCapture();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(WindowTreeTest, VisibilityFollowsTheParents)
{
    CWnd top, child;
    ASSERT_TRUE(top.CreateEx(0, "Top", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(MakeChild(child, top, 1));
    // MakeChild gives the child WS_VISIBLE, but a window counts as visible only when its parents
    // are visible too. Showing top is enough to change the answer.
    EXPECT_FALSE(child.IsWindowVisible());   // its parent is hidden
    // ShowWindow returns whether the window was visible before the call, not whether it worked:
    // FALSE this first time, TRUE the next.
    EXPECT_FALSE(top.ShowWindow(SW_SHOW));
    EXPECT_TRUE(child.IsWindowVisible());
    EXPECT_TRUE(top.ShowWindow(SW_SHOWMAXIMIZED));
    EXPECT_TRUE(top.IsZoomed());
    top.ShowWindow(SW_MINIMIZE);
    EXPECT_TRUE(top.IsIconic());
    EXPECT_FALSE(top.IsZoomed());
}

// Records the context-menu requests that reach it.
class ContextMenuWnd : public CWnd {
public:
    std::vector<std::pair<HWND, CPoint>> requests;
    void OnContextMenu(CWnd* pWnd, CPoint pos) override { requests.push_back({pWnd ? pWnd->m_hWnd : nullptr, pos}); }
};

TEST_F(WindowTreeTest, ReparentingAndUnhandledRequestsThatGoUpToTheParent)
{
    ContextMenuWnd first, second;
    ASSERT_TRUE(first.CreateEx(0, "Top", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(second.CreateEx(0, "Top", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    CWnd child, grandchild;
    ASSERT_TRUE(MakeChild(child, first, 1));
    ASSERT_TRUE(MakeChild(grandchild, child, 2));

    // A child that does not take the context menu passes it to its parent, naming itself.
    child.SendMessage(WM_CONTEXTMENU, (WPARAM)child.m_hWnd, MAKELPARAM(30, 40));
    // An ASSERT, since the next lines index the first request and must not run on an empty list.
    ASSERT_EQ(first.requests.size(), 1u);
    EXPECT_EQ(first.requests[0].first, child.m_hWnd);
    EXPECT_EQ(first.requests[0].second, CPoint(30, 40));

    EXPECT_EQ(child.SetParent(&second), &first);
    EXPECT_EQ(child.GetParent(), &second);
    EXPECT_EQ(second.GetWindow(GW_CHILD), &child);
    EXPECT_EQ(first.GetWindow(GW_CHILD), nullptr);
    // Refused with null and without any change. Accepting it would close a ring of parents cut off
    // from the top, and a walk up the parents would not end.
    EXPECT_EQ(child.SetParent(&grandchild), nullptr);   // a window cannot go under its own child
    EXPECT_EQ(child.GetParent(), &second);

    CWnd owned;
    // For a WS_POPUP window the handle passed is the owner, not a parent. That is the difference
    // checked next: owned has an owner, while child, which has a parent, has none.
    ASSERT_TRUE(owned.CreateEx(0, "Popup", "", WS_POPUP, 0, 0, 10, 10, second.m_hWnd, nullptr));
    EXPECT_EQ(owned.GetWindow(GW_OWNER), &second);
    EXPECT_EQ(child.GetWindow(GW_OWNER), nullptr);
    second.DestroyWindow();   // takes the windows it owns with it
    EXPECT_EQ(owned.m_hWnd, nullptr);
    EXPECT_EQ(child.m_hWnd, nullptr);
}

TEST_F(WindowTreeTest, FindWindowSearchesOurTopLevelWindowsThenTheInstalledSearch)
{
    CWnd mine;
    ASSERT_TRUE(mine.CreateEx(0, "ZelvaMain", "ZELVA5 drawing", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(CWnd::FindWindow(nullptr, "zelva5 DRAWING"), &mine);   // titles match without case
    EXPECT_EQ(CWnd::FindWindow("zelvamain", nullptr), &mine);
    EXPECT_EQ(FindWindow(nullptr, "ZELVA5"), nullptr);               // whole titles only

    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, "Other", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
    // Asked after our own windows have failed to match. The handle of other stands for a foreign
    // window; its own title is empty, so only this search can find it as VELDOR. The title is
    // tested first because a caller may search by class and pass none.
    SetForeignWindowSearch([&](LPCTSTR, LPCTSTR title) -> HWND {
        return title && CString(title) == "VELDOR" ? other.m_hWnd : nullptr;
    });
    EXPECT_EQ(FindWindow(nullptr, "VELDOR"), other.m_hWnd);
    EXPECT_EQ(FindWindow(nullptr, "nothing"), nullptr);

    EXPECT_TRUE(other.SetForegroundWindow());
    EXPECT_EQ(CWnd::GetForegroundWindow(), &other);
    EXPECT_EQ(GetWindowCallLog().foreground, (std::vector<HWND>{other.m_hWnd}));
    EXPECT_EQ(CWnd::GetActiveWindow(), &other);

    // The desktop's children are the top-level windows, newest first.
    EXPECT_EQ(CWnd::GetDesktopWindow()->GetWindow(GW_CHILD), &other);
}

TEST_F(WindowTreeTest, SafeOwnerIsTheMainWindowsActivePopupAndCanBeDisabled)
{
    CWinApp app("owner");
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, "Main", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr));
    app.m_pMainWnd = &main;
    EXPECT_EQ(CWnd::GetSafeOwner(), &main);

    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, "Popup", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, main.m_hWnd, nullptr));
    EXPECT_EQ(popup.GetOwner(), &main);
    popup.SetActiveWindow();
    EXPECT_EQ(CWnd::GetSafeOwner(), &popup);   // the main window's last active popup

    HWND disabled = nullptr;
    CWnd child;
    ASSERT_TRUE(MakeChild(child, popup, 1));
    // From child the way leads up to its top-level window, the popup. The main window is not that
    // owner, so it is disabled and its handle reported, for the caller to enable again once the
    // dialog is done.
    EXPECT_EQ(CWnd::GetSafeOwner(&child, &disabled), &popup);
    EXPECT_EQ(disabled, main.m_hWnd);
    EXPECT_FALSE(main.IsWindowEnabled());
    main.EnableWindow(TRUE);
    // The main window is a local object here, so the application must not be left pointing at it.
    app.m_pMainWnd = nullptr;
}

TEST_F(WindowTreeTest, CursorCallsAreRecorded)
{
    HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    EXPECT_EQ(LoadCursor(nullptr, IDC_WAIT), wait);   // one handle per resource
    EXPECT_EQ(GetCursorResourceId(wait), 32514u);
    // SetCursor returns the cursor it replaces, which is put back below. Only these two calls
    // appear in the log; loading a cursor adds nothing.
    HCURSOR previous = SetCursor(wait);
    EXPECT_EQ(GetCursor(), wait);
    SetCursor(previous);
    EXPECT_EQ(GetWindowCallLog().cursors, (std::vector<HCURSOR>{wait, previous}));
    EXPECT_EQ(GetCursorResourceId(nullptr), 0u);
}

}  // namespace
