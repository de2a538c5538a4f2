// The window registry and CWnd: window state by handle, the tree in Z order, creation and destruction,
// message routing to the per-message handlers, focus, capture, activation, geometry and painting state.
#include "platform/Window.h"

#include "platform/Application.h"
#include "platform/Dc.h"
#include "platform/Gdi.h"
#include "platform/Menu.h"
#include "platform/MessageQueue.h"
#include "platform/Resources.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

using namespace window_detail;

namespace {

// Size given to a window created with CW_USEDEFAULT.
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;
// The desktop record's rectangle, the area CenterWindow falls back on and the screen sizes from
// GetSystemMetrics come from this one pair of constants. Change them here and the three stay in
// agreement.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
// First control id of the MDI client's child frames.
constexpr int kFirstMDIChildId = 0xFF00;

// Everything known about one window. CWnd objects hold little more than the handle and look the
// record up again for each operation, so a handle whose window is gone simply finds no record. The
// records form a tree through parent and children; owner is a separate link that matters for
// top-level windows.
struct WindowRecord {
    HWND hwnd = nullptr;
    std::vector<CWnd*> chain;            // receivers: the creator first, the latest subclasser last
    CString className;
    CString text;
    DWORD style = 0;
    DWORD exStyle = 0;
    CRect rect;                          // in the parent's client coordinates (screen for top-level)
    HWND parent = nullptr;               // the parent of a child; the desktop for a top-level window
    HWND owner = nullptr;
    std::vector<HWND> children;          // Z order, topmost first
    int id = 0;
    // The pending paint state. updateRect has a meaning only while invalid is true: clearing the
    // flag leaves the old rectangle behind, and the next invalidation overwrites it instead of
    // joining it.
    bool invalid = false;
    CRect updateRect;
    // Set once at the start of Destroy and not cleared again. It makes a second Destroy of the
    // same window return at once, makes SubclassWindow refuse the window and keeps it out of the
    // paint search.
    bool destroying = false;
    // The queue of the thread that created the window. Painting is offered to that thread alone,
    // because FindWindowToPaint compares this pointer with the asking queue.
    std::shared_ptr<ThreadQueue> queue;
    HMENU menu = nullptr;
    HMENU systemMenu = nullptr;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    WPARAM font = 0;
    BOOL redraw = TRUE;
    LONG_PTR userData = 0;
    // The owned window that was activated last, kept by SetActiveWindow. Destroy clears it in
    // every top-level window that still names the dying one.
    HWND lastActivePopup = nullptr;

    // Messages enter at the back of the chain, with the latest subclasser, and travel towards the
    // front through each receiver's super pointer.
    CWnd* Receiver() const { return chain.empty() ? nullptr : chain.back(); }
    bool IsChild() const { return (style & WS_CHILD) != 0; }
};

// These values are positions in the Z order written as handles. Find turns them away before
// searching the map, and the CWnd destructor checks for them so that constants such as wndTop do
// not try to destroy a window.
bool IsSpecialHandle(HWND hwnd)
{
    return hwnd == HWND_TOP || hwnd == HWND_BOTTOM || hwnd == HWND_TOPMOST || hwnd == HWND_NOTOPMOST;
}

bool EqualNoCase(const char* a, const char* b)
{
    return CString(a).CompareNoCase(b) == 0;
}

// A stack, because handling one message often sends another. The top entry is the message being
// handled right now; Default and GetCurrentMessage read it. Being thread_local, it needs no lock.
thread_local std::vector<MSG> t_currentMessages;

}  // namespace

// The registry of windows (one per process, never destroyed so that static CWnd objects can be torn
// down in any order).
struct WindowRegistry {
    // Recursive because holders of the lock call Find, which locks again: QueueOfWindow and
    // FindWindowToPaint do so.
    std::recursive_mutex mutex;
    // The records are held by pointer, so a WindowRecord* stays valid while other windows come and
    // go. It dies when Destroy erases its own entry, which can happen inside any message sent to a
    // handler; code that sends a message must look the record up again before using it further.
    std::map<HWND, std::unique_ptr<WindowRecord>> records;   // ordered by creation
    // Handles start at 0x10000 and grow by 4: the desktop gets 0x10000 and the next window
    // 0x10004. That keeps them clear of null and of the small special value HWND_BOTTOM, and it
    // makes the map's key order the order of creation.
    uintptr_t nextHandle = 0x10000;
    HWND desktop = nullptr;
    CWnd* desktopWnd = nullptr;
    HWND focus = nullptr;
    HWND capture = nullptr;
    HWND active = nullptr;
    HWND foreground = nullptr;
    // Counts up with each MDI child and returns to the first value once it has passed 0xFFFF;
    // CMDIChildWnd::Create does the wrapping.
    int nextMDIChildId = kFirstMDIChildId;
    HCURSOR cursor = nullptr;
    POINT cursorPos{0, 0};
    // A trace of the calls to SetForegroundWindow, BringWindowToTop and SetCursor, in call order.
    // The first two are entered before the handle is checked, so failed calls appear as well.
    WindowCallLog callLog;
    ForeignWindowSearch foreignSearch;

    static WindowRegistry& Get()
    {
        static WindowRegistry* registry = new WindowRegistry;
        return *registry;
    }

    // Builds the desktop record by hand and puts it in the map directly. Get() is still
    // initialising its static at this point, so nothing called from here may go back through Get()
    // or Reg().
    WindowRegistry()
    {
        desktopWnd = new CWnd;
        auto record = std::make_unique<WindowRecord>();
        desktop = NewHandle();
        record->hwnd = desktop;
        record->className = "#32769";
        record->style = WS_VISIBLE;
        record->rect = CRect(0, 0, kScreenWidth, kScreenHeight);
        record->chain.push_back(desktopWnd);
        desktopWnd->m_hWnd = desktop;
        records[desktop] = std::move(record);
    }

    HWND NewHandle()
    {
        HWND hwnd = (HWND)nextHandle;
        nextHandle += 4;
        return hwnd;
    }

    // Returns null for null, special and unknown handles, so callers need a single check. The lock
    // covers the search but not the use of the returned pointer.
    WindowRecord* Find(HWND hwnd)
    {
        if (!hwnd || IsSpecialHandle(hwnd))
            return nullptr;
        std::lock_guard<std::recursive_mutex> lock(mutex);
        auto it = records.find(hwnd);
        return it == records.end() ? nullptr : it->second.get();
    }

    static void SetHandle(CWnd* wnd, HWND hwnd) { wnd->m_hWnd = hwnd; }
    static void SetSuper(CWnd* wnd, CWnd* super) { wnd->m_pSuperWnd = super; }
    static bool InDestructor(const CWnd* wnd) { return wnd->m_bDestroyingInDestructor; }

    // Relinks the receivers' super pointers after the chain changed.
    static void Relink(WindowRecord& record)
    {
        // The front receiver gets no super and ends in the global DefWindowProc; each later one
        // points to its predecessor. For a chain A, B, C the supers are null, A and B. Run this
        // after every insertion or removal, or messages would still pass through a receiver that
        // has left.
        for (size_t i = 0; i < record.chain.size(); ++i)
            SetSuper(record.chain[i], i == 0 ? nullptr : record.chain[i - 1]);
    }

    // The origin of the window's client area in screen coordinates.
    POINT ClientOrigin(const WindowRecord* record)
    {
        // Adds up the offsets from the window to its top-level ancestor. A child at (10, 20) in a
        // top-level window at (100, 50) gives (110, 70). The loop stops after the first window
        // that is no child, because that rectangle is already in screen coordinates. No frame or
        // caption is taken off, so the client area and the window share their origin.
        POINT origin{0, 0};
        while (record && record->hwnd != desktop) {
            origin.x += record->rect.left;
            origin.y += record->rect.top;
            if (!record->IsChild())
                break;
            record = Find(record->parent);
        }
        return origin;
    }

    // The Z-order list that holds this window. It is found through record.parent, so the parent
    // field must still name the old parent when a window is taken out of its list.
    std::vector<HWND>& SiblingsOf(WindowRecord& record)
    {
        WindowRecord* parent = Find(record.parent);
        if (!parent)
            parent = Find(desktop);
        return parent->children;
    }

    void Unlink(WindowRecord& record)
    {
        std::vector<HWND>& siblings = SiblingsOf(record);
        siblings.erase(std::remove(siblings.begin(), siblings.end(), record.hwnd), siblings.end());
    }

    // Takes the window out of its list and puts it back at the new place. With the order A, B, C,
    // moving A after B gives B, A, C. The topmost variants count as plain top, since no separate
    // topmost band is kept. If insertAfter is not a sibling, the window goes to the top.
    void MoveInZOrder(WindowRecord& record, HWND insertAfter)
    {
        std::vector<HWND>& siblings = SiblingsOf(record);
        auto it = std::find(siblings.begin(), siblings.end(), record.hwnd);
        if (it == siblings.end())
            return;
        siblings.erase(it);
        if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
            siblings.insert(siblings.begin(), record.hwnd);
        } else if (insertAfter == HWND_BOTTOM) {
            siblings.push_back(record.hwnd);
        } else {
            // This search has to follow the erase above, because erasing invalidates iterators
            // into the vector and shifts the later elements.
            auto after = std::find(siblings.begin(), siblings.end(), insertAfter);
            if (after == siblings.end())
                siblings.insert(siblings.begin(), record.hwnd);
            else
                siblings.insert(after + 1, record.hwnd);
        }
    }

    // True when ancestor is hwnd or one of its parents.
    bool IsSelfOrAncestor(HWND ancestor, HWND hwnd)
    {
        // The climb ends at the first window without WS_CHILD. The desktop is therefore not found
        // as the ancestor of an ordinary top-level window, and owners do not count as ancestors.
        for (WindowRecord* record = Find(hwnd); record; record = record->IsChild() ? Find(record->parent) : nullptr) {
            if (record->hwnd == ancestor)
                return true;
        }
        return false;
    }

    // Follows parents while the window is a child. A top-level window yields itself, and an
    // unknown handle yields null. If a parent cannot be found, the last window reached is the
    // answer.
    HWND TopLevelOf(HWND hwnd)
    {
        WindowRecord* record = Find(hwnd);
        while (record && record->IsChild()) {
            WindowRecord* parent = Find(record->parent);
            if (!parent)
                break;
            record = parent;
        }
        return record ? record->hwnd : nullptr;
    }

    BOOL Destroy(HWND hwnd);
    // recorded tells whether the window was made at all: from then on the window layer owns its
    // destruction, even when creation fails later. A subclasser goes in front of wnd before the first
    // message, so that it sees the window's creation.
    BOOL Create(CWnd* wnd, CREATESTRUCT& cs, bool* recorded = nullptr, CWnd* subclasser = nullptr);
};

namespace {

WindowRegistry& Reg() { return WindowRegistry::Get(); }

// Sends a message to the window's receiver, keeping it as the thread's current message meanwhile.
LRESULT Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* record = Reg().Find(hwnd);
    if (!record)
        return 0;
    // Only the last receiver of the chain is called here. It decides whether the message goes on
    // to the earlier ones, by calling its DefWindowProc or Default.
    CWnd* receiver = record->Receiver();
    if (!receiver)
        return DefWindowProc(hwnd, message, wParam, lParam);
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    t_currentMessages.push_back(msg);
    // Popping in a destructor keeps the stack balanced when a handler throws as well. The guard
    // touches neither the record nor the receiver, since both may have been destroyed by the time
    // WindowProc returns.
    struct Pop {
        ~Pop() { t_currentMessages.pop_back(); }
    } pop;
    return receiver->WindowProc(message, wParam, lParam);
}

// Grows the window's single update rectangle. In a client area of 100 by 50, the rectangle
// (80,40)-(200,90) is cut to (80,40)-(100,50); joined with an earlier (0,0)-(10,10) it becomes
// (0,0)-(100,50). A null rect means the whole client area. An empty intersection changes nothing,
// so a window of zero size does not become invalid.
void InvalidateRecord(WindowRecord& record, const RECT* rect)
{
    CRect client(0, 0, record.rect.Width(), record.rect.Height());
    CRect area = rect ? CRect(*rect) : client;
    CRect clipped;
    if (!clipped.IntersectRect(&area, &client))
        return;
    if (record.invalid)
        record.updateRect.UnionRect(&record.updateRect, &clipped);
    else
        record.updateRect = clipped;
    record.invalid = true;
}

// Tells the window its stored geometry, size before position. The rectangle is copied first
// because the WM_SIZE handler may move, resize or destroy the window; if it is gone, the second
// message finds no record and does nothing.
void SendSizeAndMove(HWND hwnd, bool size, bool move)
{
    WindowRecord* record = Reg().Find(hwnd);
    if (!record)
        return;
    CRect rect = record->rect;
    // Minimized wins when both style bits are set.
    UINT sizeType = (record->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (record->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    if (size)
        SendMessage(hwnd, WM_SIZE, sizeType, MAKELPARAM(rect.Width(), rect.Height()));
    if (move)
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(rect.left, rect.top));
}

}  // namespace

// ---- Creation and destruction ----------------------------------------------------------------------

namespace {

struct WindowClassEntry {
    CString name;
    WindowClassFactory factory;
};

struct WindowClasses {
    std::mutex mutex;
    std::vector<WindowClassEntry> entries;
};

// Allocated on first use and kept for the whole run, so classes can be registered from static
// initialisers in any order.
WindowClasses& Classes()
{
    static WindowClasses* classes = new WindowClasses;
    return *classes;
}

// Finds the factory by name without regard to case. Null means there is none, including for a
// class given as an atom or not given at all; callers then choose a plain receiver or the object
// itself.
WindowClassFactory FindWindowClassFactory(LPCTSTR className)
{
    if (!className || IS_INTRESOURCE(className))
        return nullptr;
    WindowClasses& classes = Classes();
    std::lock_guard<std::mutex> lock(classes.mutex);
    for (const WindowClassEntry& entry : classes.entries)
        if (entry.name.CompareNoCase(className) == 0)
            return entry.factory;
    return nullptr;
}

CREATESTRUCT CreateStructOf(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND hWndParent, HMENU hMenuOrId, LPVOID lpParam)
{
    // Fills the structure that PreCreateWindow may edit and that WM_NCCREATE and WM_CREATE later
    // carry by address. For a child window, hMenu holds the control id instead of a menu.
    CREATESTRUCT cs{};
    cs.lpCreateParams = lpParam;
    cs.hInstance = AfxGetInstanceHandle();
    cs.hMenu = hMenuOrId;
    cs.hwndParent = hWndParent;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = (LONG)style;
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    return cs;
}

// The first receiver of a window whose class nobody registered (a custom control of the host's):
// default processing only.
class CPlainClassWindow : public CWnd {
protected:
    void PostNcDestroy() override { delete this; }
};

// Makes the window with a new receiver from the factory (a plain one without a factory) and the
// subclasser, if any, in front of it. Null on failure; the receiver is gone then, deleted here or by the
// window's destruction.
HWND CreateWithClassReceiver(WindowClassFactory factory, CREATESTRUCT& cs, CWnd* subclasser = nullptr)
{
    CWnd* receiver = factory ? factory() : new CPlainClassWindow;
    if (!receiver)
        return nullptr;
    // Tells the two kinds of failure apart. Before the record exists, nobody else knows the
    // receiver, so it is deleted here. Afterwards Destroy has already run PostNcDestroy on it, and
    // touching it again would be a use after deletion.
    bool recorded = false;
    if (Reg().Create(receiver, cs, &recorded, subclasser))
        return receiver->m_hWnd;
    if (!recorded)
        delete receiver;
    return nullptr;
}

}  // namespace

void RegisterWindowClass(LPCTSTR className, WindowClassFactory factory)
{
    if (!className || IS_INTRESOURCE(className) || !factory)
        return;
    WindowClasses& classes = Classes();
    std::lock_guard<std::mutex> lock(classes.mutex);
    // Registering a name a second time replaces its factory. Windows that exist already keep the
    // receivers they were made with.
    for (WindowClassEntry& entry : classes.entries) {
        if (entry.name.CompareNoCase(className) == 0) {
            entry.factory = factory;
            return;
        }
    }
    classes.entries.push_back(WindowClassEntry{CString(className), factory});
}

BOOL IsWindowClassRegistered(LPCTSTR className) { return FindWindowClassFactory(className) != nullptr; }

HWND CreateClassWindow(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                       int height, HWND hWndParent, HMENU hMenuOrId, LPVOID lpParam)
{
    CREATESTRUCT cs = CreateStructOf(exStyle, className, windowName, style, x, y, width, height, hWndParent,
                                     hMenuOrId, lpParam);
    // No subclasser is passed, so the window is served by the class's own receiver until somebody
    // subclasses it.
    return CreateWithClassReceiver(FindWindowClassFactory(className), cs);
}

// Builds the record, links it into the tree, then runs the creation messages. The parent is
// checked before anything is changed, so a failure there leaves wnd without a handle and recorded
// false. Any later failure goes through Destroy, which also calls PostNcDestroy, and after that
// the caller may not assume that wnd still exists.
BOOL WindowRegistry::Create(CWnd* wnd, CREATESTRUCT& cs, bool* recorded, CWnd* subclasser)
{
    if (recorded)
        *recorded = false;
    HWND parentHandle = cs.hwndParent;
    const bool child = (cs.style & WS_CHILD) != 0;
    WindowRecord* parent = Find(parentHandle);
    if (child && !parent)
        return FALSE;
    if (parentHandle && !parent && parentHandle != desktop)
        return FALSE;

    auto record = std::make_unique<WindowRecord>();
    HWND hwnd = NewHandle();
    record->hwnd = hwnd;
    // A class given by atom has no text to keep, so the name stays empty; reading the atom as a
    // string pointer would be invalid.
    record->className = cs.lpszClass && IS_INTRESOURCE(cs.lpszClass) ? CString() : CString(cs.lpszClass);
    record->text = cs.lpszName;
    record->style = (DWORD)cs.style;
    record->exStyle = cs.dwExStyle;
    // CW_USEDEFAULT in x decides for y as well, and in cx for the height. With x defaulted the
    // window stands at (0, 0) whatever y says. Negative sizes become 0, so the rectangle is not
    // inverted.
    int x = cs.x == CW_USEDEFAULT ? 0 : cs.x;
    int y = cs.x == CW_USEDEFAULT ? 0 : cs.y;
    int width = cs.cx == CW_USEDEFAULT ? kDefaultWidth : std::max(cs.cx, 0);
    int height = cs.cx == CW_USEDEFAULT ? kDefaultHeight : std::max(cs.cy, 0);
    record->rect = CRect(x, y, x + width, y + height);
    // Creation binds the window to the calling thread's queue. The record keeps the queue alive by
    // sharing it.
    record->queue = CurrentThreadQueue();
    if (child) {
        record->parent = parentHandle;
        record->id = (int)(intptr_t)cs.hMenu;
        parent->children.push_back(hwnd);       // a new child goes to the bottom of the Z order
    } else {
        record->parent = desktop;
        // A top-level window cannot be owned by a child: the owner becomes the top-level window
        // above the given parent. Naming the desktop as parent means no owner.
        record->owner = parent && parentHandle != desktop ? TopLevelOf(parentHandle) : nullptr;
        record->menu = cs.hMenu;
        WindowRecord* desk = Find(desktop);
        desk->children.insert(desk->children.begin(), hwnd);   // a new top-level window goes on top
    }
    record->chain.push_back(wnd);
    if (subclasser)
        record->chain.push_back(subclasser);
    // The handles and super pointers have to be in place before the first message, because the
    // handlers of WM_NCCREATE and WM_CREATE already use m_hWnd and pass messages down the chain.
    for (CWnd* receiver : record->chain)
        SetHandle(receiver, hwnd);
    Relink(*record);
    {
        std::lock_guard<std::recursive_mutex> lock(mutex);
        // Ownership moves into the map here, so the local record is null from now on. Later steps
        // go by handle.
        records[hwnd] = std::move(record);
    }
    if (recorded)
        *recorded = true;
    if (subclasser)
        subclasser->PreSubclassWindow();

    // A zero answer to WM_NCCREATE or -1 from WM_CREATE rejects the window. Handlers may also
    // destroy it themselves, hence the IsWindow checks between the steps; calling Destroy on a
    // handle that is already gone just returns FALSE.
    if (!SendMessage(hwnd, WM_NCCREATE, 0, (LPARAM)&cs)) {
        Destroy(hwnd);
        return FALSE;
    }
    if (!IsWindow(hwnd) || SendMessage(hwnd, WM_CREATE, 0, (LPARAM)&cs) == -1) {
        Destroy(hwnd);
        return FALSE;
    }
    if (!IsWindow(hwnd))
        return FALSE;
    // Sent after WM_CREATE, so that children made in the create handler exist when the first
    // WM_SIZE lays them out.
    SendSizeAndMove(hwnd, true, true);
    WindowRecord* created = Find(hwnd);
    if (created && (created->style & WS_VISIBLE)) {
        InvalidateRecord(*created, nullptr);
        SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
    }
    return IsWindow(hwnd);
}

// Takes a window down in a fixed order: owned windows, focus and capture, WM_DESTROY, children,
// WM_NCDESTROY, resources, links, the record, and last the C++ objects. A parent thus hears
// WM_DESTROY while its children still exist, and WM_NCDESTROY after they are gone. The desktop
// cannot be destroyed.
BOOL WindowRegistry::Destroy(HWND hwnd)
{
    WindowRecord* record = Find(hwnd);
    if (!record || record->destroying || hwnd == desktop)
        return FALSE;
    record->destroying = true;

    // Owned top-level windows go before their owner.
    std::vector<HWND> owned;
    // The owned handles are collected first and destroyed afterwards, because each destruction
    // removes an entry from the list being walked here.
    for (HWND top : Find(desktop)->children) {
        WindowRecord* other = Find(top);
        if (other && other->owner == hwnd)
            owned.push_back(top);
    }
    for (HWND top : owned)
        Destroy(top);

    // Focus, capture and activation are dropped silently, without the messages that SetFocus or
    // ReleaseCapture would send to a window that is going away.
    if (focus && IsSelfOrAncestor(hwnd, focus))
        focus = nullptr;
    if (capture && IsSelfOrAncestor(hwnd, capture))
        capture = nullptr;
    if (active == hwnd)
        active = nullptr;
    if (foreground == hwnd)
        foreground = nullptr;

    SendMessage(hwnd, WM_DESTROY, 0, 0);
    record = Find(hwnd);
    if (record) {
        // A copy, since each child's destruction unlinks it from record->children.
        std::vector<HWND> children = record->children;
        for (HWND childHandle : children)
            Destroy(childHandle);
    }
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);

    // Looked up once more, because the handlers of the last messages ran foreign code and the old
    // pointer cannot be relied on.
    record = Find(hwnd);
    if (!record)
        return TRUE;
    if (record->queue)
        ForgetWindow(*record->queue, hwnd);
    // Children are left out: they keep their number in id and have no menu. The handle of a
    // top-level window's menu is invalid after this, which CFrameWnd::Create relies on when
    // creation fails.
    if (!record->IsChild() && record->menu)
        ::DestroyMenu(record->menu);
    if (record->systemMenu)
        ::DestroyMenu(record->systemMenu);
    // A surface registered for this window must not outlive it under a handle that may be reused.
    SetWindowSurface(hwnd, nullptr);

    // The application's main window is gone: the application ends, as the platform's frame does.
    CWinApp* app = AfxGetApp();
    // Copied after WM_NCDESTROY, so a receiver that unsubclassed itself in a handler is no longer
    // in it. The copy is needed because the record and its chain are erased before the objects are
    // told.
    std::vector<CWnd*> chain = record->chain;
    for (CWnd* wnd : chain) {
        if (app && app->m_pMainWnd == wnd) {
            app->m_pMainWnd = nullptr;
            PostQuitMessage(0);
        }
    }

    // Has to come before the erase, since unlinking needs the record and its parent field.
    Unlink(*record);
    for (HWND top : Find(desktop)->children) {
        WindowRecord* other = Find(top);
        if (other && other->lastActivePopup == hwnd)
            other->lastActivePopup = nullptr;
    }
    {
        std::lock_guard<std::recursive_mutex> lock(mutex);
        records.erase(hwnd);
    }
    // Clearing the handles before PostNcDestroy keeps a destructor started by `delete this` from
    // trying to destroy the window a second time.
    for (CWnd* wnd : chain) {
        SetHandle(wnd, nullptr);
        SetSuper(wnd, nullptr);
    }
    // Last: PostNcDestroy may delete the object.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // An object whose destructor started this destruction is skipped, because a PostNcDestroy
        // that deletes the object would delete it twice. The others are told from the latest
        // subclasser back to the creator.
        if (!InDestructor(*it))
            (*it)->PostNcDestroy();
    }
    return TRUE;
}

// ---- What the message queue asks of the registry -----------------------------------------------------

namespace window_detail {

std::shared_ptr<ThreadQueue> QueueOfWindow(HWND hwnd)
{
    WindowRegistry& reg = Reg();
    // The lock spans both the search and the copying of the shared pointer, so the record cannot
    // be erased between the two.
    std::lock_guard<std::recursive_mutex> lock(reg.mutex);
    WindowRecord* record = reg.Find(hwnd);
    return record ? record->queue : nullptr;
}

// Picks the next window that needs WM_PAINT for one thread, the earliest created first. A non-null
// filter limits the search to that one window. An invalid window that is hidden, or that has a
// hidden ancestor, is passed over but stays invalid, so it is found once it can be seen.
HWND FindWindowToPaint(const ThreadQueue* queue, HWND filter)
{
    WindowRegistry& reg = Reg();
    std::lock_guard<std::recursive_mutex> lock(reg.mutex);
    for (auto& [hwnd, record] : reg.records) {
        if (!record->invalid || record->queue.get() != queue || record->destroying)
            continue;
        if (filter && filter != hwnd)
            continue;
        if (IsWindowVisible(hwnd))
            return hwnd;
    }
    return nullptr;
}

void ValidateWholeWindow(HWND hwnd)
{
    if (WindowRecord* record = Reg().Find(hwnd))
        record->invalid = false;
}

}  // namespace window_detail

// ---- CCmdTarget ------------------------------------------------------------------------------------

ZV_IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

BOOL CCmdTarget::OnCmdMsg(UINT, int, void*, void*) { return FALSE; }

// ---- CWnd: handles ---------------------------------------------------------------------------------

ZV_IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
// These objects exist to be passed as pWndInsertAfter. Their handles are Z-order positions, so no
// record belongs to them.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::CWnd() : m_hWnd(nullptr) {}

CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd) {}

// A creator destroys the window; a later subclasser only leaves the chain. When this runs, the
// derived parts of the object are already gone, so messages sent from here reach CWnd's own
// handlers and not the overrides. A class that needs its own OnDestroy to run must destroy the
// window earlier.
CWnd::~CWnd()
{
    if (m_hWnd && !IsSpecialHandle(m_hWnd) && IsWindow(m_hWnd)) {
        m_bDestroyingInDestructor = true;
        WindowRecord* record = Reg().Find(m_hWnd);
        if (record && !record->chain.empty() && record->chain.front() != this)
            UnsubclassWindow();   // a subclassing object (a control member) leaves the window to the others
        else
            Reg().Destroy(m_hWnd);
    }
}

// Returns the latest subclasser, not necessarily the object that created the window. No temporary
// object is made for an unknown handle: the result is null.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    WindowRecord* record = Reg().Find(hWnd);
    return record ? record->Receiver() : nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return FromHandle(hWnd); }

BOOL CWnd::Attach(HWND hWnd) { return SubclassWindow(hWnd); }

HWND CWnd::Detach() { return UnsubclassWindow(); }

// Puts this object in front of the window's present receivers. It must not have a window yet, and
// the window must not be in the middle of its destruction. PreSubclassWindow comes last, when the
// handle and the super pointer are already usable.
BOOL CWnd::SubclassWindow(HWND hWnd)
{
    WindowRecord* record = Reg().Find(hWnd);
    if (m_hWnd || !record || record->destroying)
        return FALSE;
    record->chain.push_back(this);
    WindowRegistry::Relink(*record);
    m_hWnd = hWnd;
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (!pParent)
        return FALSE;
    CWnd* item = pParent->GetDlgItem((int)nID);
    return item ? SubclassWindow(item->m_hWnd) : FALSE;
}

// Leaves the chain from any position, not just the end, and joins the neighbours again. The window
// lives on with the remaining receivers. Null is returned when this object is not among them.
HWND CWnd::UnsubclassWindow()
{
    WindowRecord* record = Reg().Find(m_hWnd);
    if (!record)
        return nullptr;
    auto it = std::find(record->chain.begin(), record->chain.end(), this);
    if (it == record->chain.end())
        return nullptr;
    record->chain.erase(it);
    WindowRegistry::Relink(*record);
    HWND hwnd = m_hWnd;
    m_hWnd = nullptr;
    m_pSuperWnd = nullptr;
    return hwnd;
}

void CWnd::PreSubclassWindow() {}

// ---- CWnd: creation and destruction ----------------------------------------------------------------

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, void* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU hMenuOrId, LPVOID lpParam)
{
    if (m_hWnd)
        return FALSE;
    CREATESTRUCT cs = CreateStructOf(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight,
                                     hWndParent, hMenuOrId, lpParam);
    // PreCreateWindow may change any field, the class name included, so the factory is looked up
    // from cs afterwards and not from the arguments.
    if (!PreCreateWindow(cs))
        return FALSE;
    // A class with behaviour of its own keeps its receiver first; this object subclasses it.
    if (WindowClassFactory factory = FindWindowClassFactory(cs.lpszClass))
        return CreateWithClassReceiver(factory, cs, this) != nullptr;
    // Without a registered class this object is the first receiver, and so it is the one whose
    // destructor destroys the window.
    return Reg().Create(this, cs);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    HWND parent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    HMENU idOrMenu = (HMENU)(uintptr_t)nID;
    // A left edge of CW_USEDEFAULT asks for the default position and size together; the other
    // three edges are ignored then.
    if (rect.left == CW_USEDEFAULT)
        return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, parent, idOrMenu, lpParam);
    // Computed in 64 bits because the difference of two ints may not fit in an int. From left
    // -2000000000 to right 2000000000 the width is 4000000000, which is clamped to 0x7FFFFFFF. An
    // inverted rectangle gives 0.
    int64_t width = (int64_t)rect.right - rect.left;
    int64_t height = (int64_t)rect.bottom - rect.top;
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    (int)std::clamp<int64_t>(width, 0, 0x7FFFFFFF), (int)std::clamp<int64_t>(height, 0, 0x7FFFFFFF),
                    parent, idOrMenu, lpParam);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::DestroyWindow() { return m_hWnd ? Reg().Destroy(m_hWnd) : FALSE; }

void CWnd::PostNcDestroy() {}

// ---- CWnd: routing ---------------------------------------------------------------------------------

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message goes first to the handlers through OnWndMsg. A FALSE from there means unhandled,
    // and the message moves on to the default processing.
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The next receiver down gets the complete message through its own WindowProc, so its handlers
    // run too. The first receiver has no super and ends in the global DefWindowProc.
    if (m_pSuperWnd)
        return m_pSuperWnd->WindowProc(message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Passes on the message being handled with its original parameters. Arguments that a handler
// changed locally before calling its base have no effect here. Outside any message it does nothing
// and returns 0.
LRESULT CWnd::Default()
{
    if (t_currentMessages.empty())
        return 0;
    // A copy, not a reference: the processing below may send messages, and growing the stack can
    // move its elements.
    const MSG msg = t_currentMessages.back();
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

const MSG* CWnd::GetCurrentMessage() { return t_currentMessages.empty() ? nullptr : &t_currentMessages.back(); }

// Translates a message into a handler call. TRUE means handled, with the answer in *pResult; FALSE
// leaves it to DefWindowProc. Most handlers return nothing and so answer 0. Their base versions
// call Default, which takes the message on down the chain.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT result = 0;
    // Two signed 16-bit halves make up the point, so it is unpacked up front for the mouse cases.
    // The cast to DWORD drops everything above the low 32 bits.
    CPoint point((LPARAM)(DWORD)lParam);
    switch (message) {
    case WM_COMMAND:
        if (!OnCommand(wParam, lParam))
            return FALSE;
        break;
    case WM_NOTIFY:
        if (!OnNotify(wParam, lParam, &result))
            return FALSE;
        break;
    case WM_CREATE: result = OnCreate((LPCREATESTRUCT)lParam); break;
    case WM_DESTROY: OnDestroy(); break;
    case WM_NCDESTROY:
        // The object may be gone once the handler returns.
        OnNcDestroy();
        if (pResult)
            *pResult = 0;
        return TRUE;
    case WM_CLOSE: OnClose(); break;
    case WM_PAINT: OnPaint(); break;
    case WM_ERASEBKGND: result = OnEraseBkgnd(CDC::FromHandle((HDC)wParam)); break;
    case WM_TIMER: OnTimer((UINT_PTR)wParam); break;
    case WM_SIZE: OnSize((UINT)wParam, LOWORD(lParam), HIWORD(lParam)); break;
    // The casts keep the sign: a window at x = -5 arrives as 0xFFFB in the low word and has to
    // become -5 again, not 65531. A size has no sign and is taken as it is.
    case WM_MOVE: OnMove((SHORT)LOWORD(lParam), (SHORT)HIWORD(lParam)); break;
    case WM_SHOWWINDOW: OnShowWindow((BOOL)wParam, (UINT)lParam); break;
    case WM_ENABLE: OnEnable((BOOL)wParam); break;
    case WM_SETFOCUS: OnSetFocus(FromHandle((HWND)wParam)); break;
    case WM_KILLFOCUS: OnKillFocus(FromHandle((HWND)wParam)); break;
    case WM_ACTIVATE: OnActivate(LOWORD(wParam), FromHandle((HWND)lParam), HIWORD(wParam)); break;
    case WM_MOUSEMOVE: OnMouseMove((UINT)wParam, point); break;
    case WM_LBUTTONDOWN: OnLButtonDown((UINT)wParam, point); break;
    case WM_LBUTTONUP: OnLButtonUp((UINT)wParam, point); break;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk((UINT)wParam, point); break;
    case WM_RBUTTONDOWN: OnRButtonDown((UINT)wParam, point); break;
    case WM_RBUTTONUP: OnRButtonUp((UINT)wParam, point); break;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk((UINT)wParam, point); break;
    case WM_MBUTTONDOWN: OnMButtonDown((UINT)wParam, point); break;
    case WM_MBUTTONUP: OnMButtonUp((UINT)wParam, point); break;
    case WM_MOUSEWHEEL: result = OnMouseWheel(LOWORD(wParam), (short)HIWORD(wParam), point); break;
    case WM_MOUSELEAVE: OnMouseLeave(); break;
    case WM_KEYDOWN: OnKeyDown((UINT)wParam, LOWORD(lParam), HIWORD(lParam)); break;
    case WM_KEYUP: OnKeyUp((UINT)wParam, LOWORD(lParam), HIWORD(lParam)); break;
    case WM_CHAR: OnChar((UINT)wParam, LOWORD(lParam), HIWORD(lParam)); break;
    case WM_CONTEXTMENU: OnContextMenu(FromHandle((HWND)wParam), point); break;
    case WM_SETCURSOR: result = OnSetCursor(FromHandle((HWND)wParam), LOWORD(lParam), HIWORD(lParam)); break;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        // A non-null lParam names a scroll bar control, which gets the first chance through
        // OnChildNotify. The test against this stops a control that handles its own message from
        // notifying itself.
        CWnd* control = lParam ? FromHandle((HWND)lParam) : nullptr;
        if (control && control != this && control->OnChildNotify(message, wParam, lParam, &result))
            break;
        CScrollBar* bar = reinterpret_cast<CScrollBar*>(control);
        if (message == WM_HSCROLL)
            OnHScroll(LOWORD(wParam), HIWORD(wParam), bar);
        else
            OnVScroll(LOWORD(wParam), HIWORD(wParam), bar);
        break;
    }
    case WM_DRAWITEM:
        OnDrawItem((int)wParam, (LPDRAWITEMSTRUCT)lParam);
        result = TRUE;
        break;
    case WM_MEASUREITEM:
        OnMeasureItem((int)wParam, (LPMEASUREITEMSTRUCT)lParam);
        result = TRUE;
        break;
    case WM_COMPAREITEM:
    case WM_DELETEITEM: {
        // Both messages carry the control's handle inside a structure whose type depends on the
        // message. Without a willing control they count as unhandled, so the default processing
        // sees them.
        HWND item = message == WM_COMPAREITEM ? (lParam ? ((LPCOMPAREITEMSTRUCT)lParam)->hwndItem : nullptr)
                                              : (lParam ? ((LPDELETEITEMSTRUCT)lParam)->hwndItem : nullptr);
        CWnd* control = FromHandle(item);
        if (!control || control == this || !control->OnChildNotify(message, wParam, lParam, &result))
            return FALSE;
        break;
    }
    case WM_SYSCOMMAND: OnSysCommand((UINT)wParam, lParam); break;
    case WM_QUERYDRAGICON: result = (LRESULT)OnQueryDragIcon(); break;
    case WM_INITMENUPOPUP: OnInitMenuPopup(CMenu::FromHandle((HMENU)wParam), LOWORD(lParam), HIWORD(lParam)); break;
    default:
        return FALSE;
    }
    if (pResult)
        *pResult = result;
    return TRUE;
}

// Offers the command to the control that sent it, then to the command route through OnCmdMsg. Menu
// commands have no control handle in lParam and go straight to the route.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    // The notification code is widened with its sign, so 0xFFFF becomes -1.
    int code = (int)(SHORT)HIWORD(wParam);
    HWND controlHandle = (HWND)lParam;
    if (controlHandle) {
        CWnd* control = FromHandle(controlHandle);
        LRESULT result = 0;
        if (control && control != this && control->OnChildNotify(WM_COMMAND, wParam, lParam, &result))
            return TRUE;
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

// Same order as OnCommand: the sending control first, then the command route. The handler's answer
// travels back through pResult, which OnWndMsg turns into the message's result.
BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* header = (NMHDR*)lParam;
    if (!header)
        return FALSE;
    CWnd* control = FromHandle(header->hwndFrom);
    if (control && control != this && control->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    return OnCmdMsg((UINT)header->idFrom, (int)header->code, header, pResult);
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return m_hWnd ? ::PostMessage(m_hWnd, message, wParam, lParam) : FALSE;
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const
{
    CWnd* item = GetDlgItem(nID);
    return item ? item->SendMessage(message, wParam, lParam) : 0;
}

BOOL CWnd::IsDialogMessage(LPMSG lpMsg) { return ::IsDialogMessage(m_hWnd, lpMsg); }

// ---- CWnd: per-message handlers (the base passes each on to the default processing) -----------------

int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return (BOOL)Default(); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return (HCURSOR)Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }

// Lets the control draw itself first. Its OnChildNotify needs the raw message parameters, which
// the arguments no longer contain, so they are taken from the current message. Menu items have no
// control window and go straight to the default.
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct && lpDrawItemStruct->CtlType != ODT_MENU) {
        CWnd* control = FromHandle(lpDrawItemStruct->hwndItem);
        const MSG* msg = GetCurrentMessage();
        LRESULT result = 0;
        if (control && control != this && msg &&
            control->OnChildNotify(WM_DRAWITEM, msg->wParam, msg->lParam, &result))
            return;
    }
    Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct && lpMeasureItemStruct->CtlType != ODT_MENU) {
        // The measure structure carries no window handle, so the control is found by its id among
        // this window's children.
        CWnd* control = GetDlgItem(nIDCtl);
        const MSG* msg = GetCurrentMessage();
        LRESULT result = 0;
        if (control && control != this && msg &&
            control->OnChildNotify(WM_MEASUREITEM, msg->wParam, msg->lParam, &result))
            return;
    }
    Default();
}

// ---- CWnd: text, style, identity -------------------------------------------------------------------

void CWnd::SetWindowText(LPCTSTR lpszString) { ::SetWindowText(m_hWnd, lpszString); }

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const
{
    int length = GetWindowTextLength();
    // One byte more than the text for the terminator. The string is then built from the count
    // actually copied, not from the length asked for earlier.
    std::vector<char> buffer((size_t)length + 1, '\0');
    int copied = ::GetWindowText(m_hWnd, buffer.data(), length + 1);
    rString = CString(buffer.data(), copied);
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }

DWORD CWnd::GetStyle() const
{
    WindowRecord* record = Reg().Find(m_hWnd);
    return record ? record->style : 0;
}

DWORD CWnd::GetExStyle() const
{
    WindowRecord* record = Reg().Find(m_hWnd);
    return record ? record->exStyle : 0;
}

namespace {

// Changes style bits of a window; with flags, the frame is brought up to date as SetWindowPos does.
BOOL ModifyStyleBits(CWnd& wnd, bool extended, DWORD remove, DWORD add, UINT flags)
{
    WindowRecord* record = Reg().Find(wnd.m_hWnd);
    if (!record)
        return FALSE;
    DWORD& bits = extended ? record->exStyle : record->style;
    // Bits are removed first and added afterwards, so a bit named in both ends up set. With the
    // bits 0110, removing 0010 and adding 0001 gives 0101.
    DWORD style = (bits & ~remove) | add;
    // FALSE here means that nothing changed, not that the call failed. No SetWindowPos follows in
    // that case.
    if (style == bits)
        return FALSE;
    bits = style;
    if (flags)
        wnd.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

}  // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleBits(*this, false, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleBits(*this, true, dwRemove, dwAdd, nFlags);
}

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

// Top-level windows have no id, so for them nothing is stored and 0 is returned.
int CWnd::SetDlgCtrlID(int nID)
{
    WindowRecord* record = Reg().Find(m_hWnd);
    if (!record || !record->IsChild())
        return 0;
    int previous = record->id;
    record->id = nID;
    return previous;
}

CString CWnd::GetClassName() const
{
    WindowRecord* record = Reg().Find(m_hWnd);
    return record ? record->className : CString();
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return (HICON)SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, (LPARAM)hIcon);
}

HICON CWnd::GetIcon(BOOL bBigIcon) const { return (HICON)SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0); }

// ---- CWnd: dialog items ----------------------------------------------------------------------------

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    if (CWnd* item = GetDlgItem(nID))
        item->SetWindowText(lpszString);
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    // The buffer is emptied before the search, so the caller finds a valid empty string even when
    // there is no such item.
    if (lpStr && nMaxCount > 0)
        lpStr[0] = '\0';
    CWnd* item = GetDlgItem(nID);
    return item ? item->GetWindowText(lpStr, nMaxCount) : 0;
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    rString.Empty();
    CWnd* item = GetDlgItem(nID);
    if (!item)
        return 0;
    item->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    CString text;
    if (bSigned)
        text.Format("%d", (int)nValue);
    else
        text.Format("%u", nValue);
    SetDlgItemText(nID, text);
}

// Reads the item's text as a decimal number. *lpTrans turns TRUE only at the very end, so it
// separates a real 0 from a failure. " 42 " gives 42, and "-42" read as signed gives -42, returned
// as 4294967254. "12ab", an empty text and "-5" read as unsigned fail.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    if (lpTrans)
        *lpTrans = FALSE;
    CString text;
    if (!GetDlgItem(nID))
        return 0;
    GetDlgItemText(nID, text);
    text.Trim();
    const char* p = text.GetString();
    bool negative = false;
    if (bSigned && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    if (*p < '0' || *p > '9')
        return 0;
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Leaving as soon as the value passes 32 bits also keeps the 64-bit accumulator from
        // overflowing on a long row of digits.
        if (value > 0xFFFFFFFFLL)
            return 0;
    }
    if (*p != '\0')
        return 0;
    if (negative)
        value = -value;
    // The accumulator accepted everything up to 4294967295; a signed read is narrower.
    // "3000000000" is fine unsigned but fails here as signed.
    if (bSigned ? (value < INT32_MIN || value > INT32_MAX) : value > 0xFFFFFFFFLL)
        return 0;
    if (lpTrans)
        *lpTrans = TRUE;
    return (UINT)(uint32_t)value;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { SendDlgItemMessage(nIDButton, BM_SETCHECK, nCheck, 0); }

UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return (UINT)SendDlgItemMessage(nIDButton, BM_GETCHECK, 0, 0); }

// Goes through every id of the range, both ends included, and clears all but the chosen one. Ids
// without a control are harmless, since the message is then not sent. A chosen id outside the
// range leaves all of them unchecked.
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        CheckDlgButton(id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

// ---- CWnd: the tree --------------------------------------------------------------------------------

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

// Hangs the window under a new parent, on top of its new siblings; null means the desktop. Making
// a window its own descendant is refused, because the climbs through the parents would then not
// end. The style is left alone, so WS_CHILD does not change with the parent.
CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    WindowRegistry& reg = Reg();
    WindowRecord* record = reg.Find(m_hWnd);
    if (!record)
        return nullptr;
    HWND newParent = pWndNewParent ? pWndNewParent->m_hWnd : reg.desktop;
    WindowRecord* parentRecord = reg.Find(newParent);
    if (!parentRecord || reg.IsSelfOrAncestor(m_hWnd, newParent))
        return nullptr;
    HWND previous = record->parent;
    // Must come before the parent is replaced: Unlink finds the list to remove from through
    // record->parent.
    reg.Unlink(*record);
    record->parent = newParent;
    parentRecord->children.insert(parentRecord->children.begin(), m_hWnd);
    return previous == reg.desktop ? reg.desktopWnd : FromHandle(previous);
}

// An explicit owner wins. Without one, a child reports its parent, and a top-level window reports
// null.
CWnd* CWnd::GetOwner() const
{
    WindowRecord* record = Reg().Find(m_hWnd);
    if (!record)
        return nullptr;
    return record->owner ? FromHandle(record->owner) : (record->IsChild() ? FromHandle(record->parent) : nullptr);
}

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    if (WindowRecord* record = Reg().Find(m_hWnd))
        record->owner = pOwnerWnd ? pOwnerWnd->m_hWnd : nullptr;
}

CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }

CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }

CWnd* CWnd::GetNextWindow(UINT nFlag) const { return FromHandle(::GetWindow(m_hWnd, nFlag)); }

CWnd* CWnd::GetTopLevelParent() const
{
    HWND top = Reg().TopLevelOf(m_hWnd);
    return FromHandle(top);
}

CWnd* CWnd::GetLastActivePopup() const { return FromHandle(::GetLastActivePopup(m_hWnd)); }

// Looks upwards for the nearest frame, starting above this window. The climb ends with the first
// window that is not a child, so at most one step leads over an owner link.
CFrameWnd* CWnd::GetParentFrame() const
{
    for (CWnd* parent = GetParent(); parent; parent = (parent->GetStyle() & WS_CHILD) ? parent->GetParent() : nullptr) {
        if (parent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(parent);
    }
    return nullptr;
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    if (!pWnd || pWnd->m_hWnd == m_hWnd)
        return FALSE;
    return Reg().IsSelfOrAncestor(m_hWnd, pWnd->m_hWnd) ? TRUE : FALSE;
}

CWnd* CWnd::GetDesktopWindow() { return Reg().desktopWnd; }

CWnd* CWnd::FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName)
{
    return FromHandle(::FindWindow(lpszClassName, lpszWindowName));
}

// Finds the window that should own a dialog. Given a parent, its top-level window is used;
// otherwise it is the main window's last active popup. Through pWndTop the caller learns which
// window was disabled here and has to be enabled again after the dialog.
CWnd* CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop)
{
    WindowRegistry& reg = Reg();
    HWND owner = pParent ? pParent->m_hWnd : nullptr;
    if (!owner) {
        CWnd* main = AfxGetMainWnd();
        owner = main ? main->m_hWnd : nullptr;
    }
    owner = reg.TopLevelOf(owner);
    // The top-level owner at the end of the owner chain.
    HWND top = owner;
    // Follows the owners to the end. If A owns B and B owns C, a parent of C gives owner C and top
    // A; A is then disabled and reported. With A as the parent, both are A and nothing is
    // disabled.
    for (WindowRecord* record = reg.Find(top); record && record->owner; record = reg.Find(top))
        top = record->owner;
    if (!pParent && owner)
        owner = ::GetLastActivePopup(owner);
    if (pWndTop) {
        if (top && ::IsWindowEnabled(top) && top != owner) {
            *pWndTop = top;
            ::EnableWindow(top, FALSE);
        } else {
            *pWndTop = nullptr;
        }
    }
    return FromHandle(owner);
}

// ---- CWnd: state -----------------------------------------------------------------------------------

BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return (GetStyle() & WS_MAXIMIZE) ? TRUE : FALSE; }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }

CWnd* CWnd::SetActiveWindow()
{
    WindowRegistry& reg = Reg();
    // Activation belongs to top-level windows, so a child passes the request to the window above
    // it.
    HWND top = reg.TopLevelOf(m_hWnd);
    if (!top)
        return nullptr;
    HWND previous = reg.active;
    if (previous == top)
        return FromHandle(previous);
    // Stored before the messages go out, so that a handler asking for the active window gets the
    // new one. Either handler may destroy windows, hence the IsWindow tests before each message.
    reg.active = top;
    if (previous && IsWindow(previous))
        ::SendMessage(previous, WM_ACTIVATE, WA_INACTIVE, (LPARAM)top);
    // The owner remembers its latest active popup.
    if (WindowRecord* record = reg.Find(top); record && record->owner) {
        if (WindowRecord* owner = reg.Find(record->owner))
            owner->lastActivePopup = top;
    }
    if (IsWindow(top))
        ::SendMessage(top, WM_ACTIVATE, WA_ACTIVE, (LPARAM)previous);
    return FromHandle(previous);
}

CMenu* CWnd::GetMenu() const
{
    WindowRecord* record = Reg().Find(m_hWnd);
    return record && !record->IsChild() ? CMenu::FromHandle(record->menu) : nullptr;
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    WindowRecord* record = Reg().Find(m_hWnd);
    if (!record || record->IsChild())
        return FALSE;
    // The previous menu is not destroyed here and remains the caller's. The new one is destroyed
    // together with the window.
    record->menu = pMenu ? pMenu->m_hMenu : nullptr;
    return TRUE;
}

void CWnd::DrawMenuBar() {}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    WindowRecord* record = Reg().Find(m_hWnd);
    if (!record)
        return nullptr;
    // Reverting throws the changed menu away and returns null; the next call without bRevert
    // starts with a fresh one.
    if (bRevert) {
        if (record->systemMenu)
            ::DestroyMenu(record->systemMenu);
        record->systemMenu = nullptr;
        return nullptr;
    }
    if (!record->systemMenu) {
        CMenu menu;
        if (!menu.CreatePopupMenu())
            return nullptr;
        // Detach takes the handle out of the local CMenu, so that its destructor does not destroy
        // the menu. The record owns it from here on.
        record->systemMenu = menu.Detach();
    }
    return CMenu::FromHandle(record->systemMenu);
}

// ---- CWnd: geometry --------------------------------------------------------------------------------

void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    if (lpRect)
        MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

// Changes Z order, geometry and visibility, each unless its flag says otherwise. A null
// pWndInsertAfter means the top. The order matters: the new rectangle is stored and invalidated
// before WM_SIZE and WM_MOVE go out, and showing comes last.
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    WindowRegistry& reg = Reg();
    WindowRecord* record = reg.Find(m_hWnd);
    if (!record)
        return FALSE;
    HWND hwnd = m_hWnd;
    if (!(nFlags & SWP_NOZORDER))
        reg.MoveInZOrder(*record, pWndInsertAfter ? pWndInsertAfter->m_hWnd : HWND_TOP);
    bool move = !(nFlags & SWP_NOMOVE);
    bool size = !(nFlags & SWP_NOSIZE);
    if (move || size) {
        CRect rect = record->rect;
        if (move)
            rect.MoveToXY(x, y);
        if (size) {
            // Measured from the possibly moved left and top edges, so moving and resizing in one
            // call agree. Without SWP_NOSIZE a negative size becomes 0.
            rect.right = rect.left + std::max(cx, 0);
            rect.bottom = rect.top + std::max(cy, 0);
        }
        record->rect = rect;
        if (!(nFlags & SWP_NOREDRAW))
            InvalidateRecord(*record, nullptr);
        // The handlers may destroy the window, so the record is not used after this line; the
        // remaining steps go by handle.
        SendSizeAndMove(hwnd, size, move);
    }
    if (nFlags & SWP_SHOWWINDOW)
        ::ShowWindow(hwnd, SW_SHOWNA);
    if (nFlags & SWP_HIDEWINDOW)
        ::ShowWindow(hwnd, SW_HIDE);
    return TRUE;
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    WindowRegistry& reg = Reg();
    WindowRecord* record = reg.Find(m_hWnd);
    if (!record)
        return;
    CRect area(0, 0, kScreenWidth, kScreenHeight);
    // A child is centred in its parent, a top-level window over its owner, and one without either
    // on the screen.
    CWnd* around = pAlternateOwner ? pAlternateOwner : (record->IsChild() ? GetParent() : GetOwner());
    if (around && around->m_hWnd)
        around->GetWindowRect(&area);
    CRect rect;
    GetWindowRect(&rect);
    // For a window of 800 by 600 on the 1920 by 1080 screen this gives x = (1920 - 800) / 2 = 560
    // and y = (1080 - 600) / 2 = 240. A window larger than the area gets a position outside it.
    int x = area.left + (area.Width() - rect.Width()) / 2;
    int y = area.top + (area.Height() - rect.Height()) / 2;
    POINT topLeft{x, y};
    // The centre was computed in screen coordinates, but a child's rectangle is relative to its
    // parent's client area.
    if (record->IsChild())
        ::ScreenToClient(record->parent, &topLeft);
    SetWindowPos(nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    if (!lpRect)
        return;
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    if (!lpRect)
        return;
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

// ---- CWnd: painting --------------------------------------------------------------------------------

void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL)
{
    WindowRecord* record = Reg().Find(m_hWnd);
    bool invalid = record && record->invalid;
    if (lpRect)
        *lpRect = invalid ? record->updateRect : CRect();
    return invalid ? TRUE : FALSE;
}

void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

// Works in two passes: first the invalid areas of the window and its children are set, then
// painting starts. The children are called without RDW_UPDATENOW so that none paints before the
// whole group is marked. They get no rectangle, so each is invalidated as a whole.
BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, void*, UINT flags)
{
    WindowRecord* record = Reg().Find(m_hWnd);
    if (!record)
        return FALSE;
    if (flags & RDW_INVALIDATE)
        InvalidateRecord(*record, lpRectUpdate);
    if (flags & RDW_VALIDATE)
        ::ValidateRect(m_hWnd, lpRectUpdate);
    if (flags & RDW_ALLCHILDREN) {
        std::vector<HWND> children = record->children;
        for (HWND child : children) {
            if (CWnd* wnd = FromHandle(child))
                wnd->RedrawWindow(nullptr, nullptr, flags & ~RDW_UPDATENOW);
        }
    }
    if (flags & RDW_UPDATENOW) {
        ::UpdateWindow(m_hWnd);
        if (flags & RDW_ALLCHILDREN) {
            // Painting ran the window's handlers, so the record is looked up again instead of
            // being reused.
            if (WindowRecord* again = Reg().Find(m_hWnd)) {
                std::vector<HWND> children = again->children;
                for (HWND child : children)
                    ::UpdateWindow(child);
            }
        }
    }
    return TRUE;
}

void CWnd::SetRedraw(BOOL bRedraw) { SendMessage(WM_SETREDRAW, bRedraw, 0); }

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    return m_hWnd ? ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer) : 0;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return m_hWnd ? ::KillTimer(m_hWnd, nIDEvent) : FALSE; }

// ---- Handle functions ------------------------------------------------------------------------------

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Deliver(hWnd, message, wParam, lParam);
}

// The end of every receiver chain: text, icons, font and similar state are kept in the record by
// the messages handled here. A derived class that swallows one of these messages therefore also
// stops the state from changing.
LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowRegistry& reg = Reg();
    WindowRecord* record = reg.Find(hWnd);
    if (!record)
        return 0;
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_SETTEXT:
        record->text = (LPCTSTR)lParam;
        return TRUE;
    case WM_GETTEXT:
        return CopyTextToBuffer(record->text, (LPTSTR)lParam, (int)std::min<WPARAM>(wParam, 0x7FFFFFFF));
    case WM_GETTEXTLENGTH:
        return record->text.GetLength();
    // The default answer to WM_CLOSE is destruction. A window that wants to stay open must handle
    // the message and not pass it on. The record is gone after Destroy, so the case returns at
    // once.
    case WM_CLOSE:
        reg.Destroy(hWnd);
        return 0;
    case WM_PAINT:
        // Without this, a window that does not handle WM_PAINT would stay invalid and be picked by
        // FindWindowToPaint again and again.
        record->invalid = false;
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETCURSOR:
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
        // Offered to the parent first, as the platform does.
        if (record->IsChild() && reg.Find(record->parent))
            return SendMessage(record->parent, message, message == WM_CONTEXTMENU ? (WPARAM)hWnd : wParam, lParam);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of the command are reserved for the system and have to be masked off:
        // 0xF063 still means SC_CLOSE, 0xF060.
        if ((wParam & 0xFFF0) == SC_CLOSE)
            SendMessage(hWnd, WM_CLOSE, 0, 0);
        // Closing goes through WM_CLOSE and not straight to Destroy, so the window's OnClose can
        // refuse.
        return 0;
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_MOUSEACTIVATE:
        return 1;
    case WM_SETICON: {
        // A reference into the record, so one piece of code reads and replaces either icon. The
        // icon replaced is returned, and nothing is destroyed.
        HICON& slot = wParam == ICON_BIG ? record->bigIcon : record->smallIcon;
        HICON previous = slot;
        slot = (HICON)lParam;
        return (LRESULT)previous;
    }
    case WM_GETICON:
        return (LRESULT)(wParam == ICON_BIG ? record->bigIcon : record->smallIcon);
    case WM_SETFONT:
        record->font = wParam;
        return 0;
    case WM_GETFONT:
        return (LRESULT)record->font;
    case WM_SETREDRAW:
        record->redraw = (BOOL)wParam;
        return 0;
    default:
        return 0;
    }
}

BOOL IsWindow(HWND hWnd)
{
    return Reg().Find(hWnd) ? TRUE : FALSE;
}

// For a top-level window this is the owner, or null without one. The desktop that the record has
// as its parent is not reported.
HWND GetParent(HWND hWnd)
{
    WindowRegistry& reg = Reg();
    WindowRecord* record = reg.Find(hWnd);
    if (!record || hWnd == reg.desktop)
        return nullptr;
    return record->IsChild() ? record->parent : record->owner;
}

HWND GetWindow(HWND hWnd, UINT uCmd)
{
    WindowRegistry& reg = Reg();
    WindowRecord* record = reg.Find(hWnd);
    if (!record)
        return nullptr;
    // The relations that do not depend on siblings come first, since these also work for the
    // desktop, which has no siblings.
    if (uCmd == GW_CHILD)
        return record->children.empty() ? nullptr : record->children.front();
    if (uCmd == GW_OWNER)
        return record->IsChild() ? nullptr : record->owner;
    if (uCmd == GW_ENABLEDPOPUP) {
        for (HWND top : reg.Find(reg.desktop)->children) {
            WindowRecord* other = reg.Find(top);
            if (other && other->owner == hWnd && (other->style & WS_VISIBLE) && !(other->style & WS_DISABLED))
                return top;
        }
        return nullptr;
    }
    if (hWnd == reg.desktop)
        return nullptr;
    const std::vector<HWND>& siblings = reg.SiblingsOf(*record);
    auto it = std::find(siblings.begin(), siblings.end(), hWnd);
    if (it == siblings.end())
        return nullptr;
    switch (uCmd) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    // Next means further down in the Z order, previous further up. With A on top of B and C, the
    // next of A is B, and C has none.
    case GW_HWNDNEXT: return it + 1 == siblings.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == siblings.begin() ? nullptr : *(it - 1);
    default: return nullptr;
    }
}

HWND GetDesktopWindow() { return Reg().desktop; }

HWND GetTopWindow(HWND hWnd) { return GetWindow(hWnd ? hWnd : Reg().desktop, GW_CHILD); }

HWND FindWindow(LPCTSTR lpClassName, LPCTSTR lpWindowName)
{
    WindowRegistry& reg = Reg();
    // A copy of the top-level handles in Z order, so with several matches the topmost one is
    // found.
    std::vector<HWND> tops = reg.Find(reg.desktop)->children;
    for (HWND top : tops) {
        WindowRecord* record = reg.Find(top);
        if (!record)
            continue;
        // A null argument matches every window, and so does a class given as an atom, because the
        // records keep no atoms.
        if (lpClassName && !IS_INTRESOURCE(lpClassName) && !EqualNoCase(record->className, lpClassName))
            continue;
        if (lpWindowName && !EqualNoCase(record->text, lpWindowName))
            continue;
        return top;
    }
    // Windows of this process come first. The installed search is asked only when none of them
    // matches.
    return reg.foreignSearch ? reg.foreignSearch(lpClassName, lpWindowName) : nullptr;
}

void SetForeignWindowSearch(ForeignWindowSearch search) { Reg().foreignSearch = std::move(search); }

HWND GetLastActivePopup(HWND hWnd)
{
    WindowRegistry& reg = Reg();
    WindowRecord* record = reg.Find(hWnd);
    if (!record)
        return nullptr;
    // The remembered popup counts only while it is visible and enabled. Otherwise the window
    // itself is the answer, so the result is null just for an unknown handle.
    HWND popup = record->lastActivePopup;
    WindowRecord* popupRecord = reg.Find(popup);
    if (popupRecord && (popupRecord->style & WS_VISIBLE) && !(popupRecord->style & WS_DISABLED))
        return popup;
    return hWnd;
}

BOOL SetForegroundWindow(HWND hWnd)
{
    WindowRegistry& reg = Reg();
    reg.callLog.foreground.push_back(hWnd);
    CWnd* wnd = CWnd::FromHandle(hWnd);
    if (!wnd)
        return FALSE;
    // Stored before the activation, so the handlers of WM_ACTIVATE already see the new foreground
    // window.
    reg.foreground = reg.TopLevelOf(hWnd);
    wnd->SetActiveWindow();
    return TRUE;
}

HWND GetForegroundWindow() { return Reg().foreground; }

BOOL BringWindowToTop(HWND hWnd)
{
    WindowRegistry& reg = Reg();
    reg.callLog.broughtToTop.push_back(hWnd);
    WindowRecord* record = reg.Find(hWnd);
    if (!record)
        return FALSE;
    reg.MoveInZOrder(*record, HWND_TOP);
    return TRUE;
}

WindowCallLog& GetWindowCallLog() { return Reg().callLog; }

// Empties the buffer first, so a failing call leaves a valid string as long as the buffer has room
// for at least the terminator. The text is fetched by message, so a class can supply its own.
int GetWindowText(HWND hWnd, LPTSTR lpString, int nMaxCount)
{
    if (lpString && nMaxCount > 0)
        lpString[0] = '\0';
    if (!lpString || nMaxCount <= 0 || !IsWindow(hWnd))
        return 0;
    return (int)SendMessage(hWnd, WM_GETTEXT, (WPARAM)nMaxCount, (LPARAM)lpString);
}

int GetWindowTextLength(HWND hWnd) { return IsWindow(hWnd) ? (int)SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0) : 0; }

BOOL SetWindowText(HWND hWnd, LPCTSTR lpString)
{
    if (!IsWindow(hWnd))
        return FALSE;
    // A null text is replaced by an empty one, so the handlers of WM_SETTEXT receive a readable
    // string.
    return (BOOL)SendMessage(hWnd, WM_SETTEXT, 0, (LPARAM)(lpString ? lpString : ""));
}

int GetClassName(HWND hWnd, LPTSTR lpClassName, int nMaxCount)
{
    WindowRecord* record = Reg().Find(hWnd);
    if (lpClassName && nMaxCount > 0)
        lpClassName[0] = '\0';
    return record ? CopyTextToBuffer(record->className, lpClassName, nMaxCount) : 0;
}

// A window can be seen only if it and all its parents carry WS_VISIBLE. A child with the bit set
// inside a hidden dialog is therefore not visible. Owners are not looked at.
BOOL IsWindowVisible(HWND hWnd)
{
    WindowRegistry& reg = Reg();
    WindowRecord* record = reg.Find(hWnd);
    if (!record)
        return FALSE;
    for (; record; record = record->IsChild() ? reg.Find(record->parent) : nullptr) {
        if (!(record->style & WS_VISIBLE))
            return FALSE;
    }
    return TRUE;
}

// Returns whether the window carried WS_VISIBLE before, not whether the call worked. Minimized and
// maximized exclude each other; commands not listed, such as SW_SHOW and SW_HIDE, leave those two
// bits as they are.
BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    WindowRecord* record = Reg().Find(hWnd);
    if (!record)
        return FALSE;
    bool wasVisible = (record->style & WS_VISIBLE) != 0;
    bool show = nCmdShow != SW_HIDE;
    switch (nCmdShow) {
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        record->style = (record->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
        break;
    case SW_SHOWMAXIMIZED:
        record->style = (record->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
        record->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        break;
    default:
        break;
    }
    if (show)
        record->style |= WS_VISIBLE;
    else
        record->style &= ~WS_VISIBLE;
    // Only a real change is reported. Showing invalidates the window first, so it is already due
    // for painting when its handler runs.
    if (show != wasVisible) {
        if (show)
            InvalidateRecord(*record, nullptr);
        SendMessage(hWnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    }
    return wasVisible ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable)
{
    WindowRegistry& reg = Reg();
    WindowRecord* record = reg.Find(hWnd);
    if (!record)
        return FALSE;
    bool wasDisabled = (record->style & WS_DISABLED) != 0;
    if (bEnable)
        record->style &= ~WS_DISABLED;
    else
        record->style |= WS_DISABLED;
    // A disabled window may not keep the keyboard focus, and neither may a child inside it. The
    // style bit is set before this, so the WM_KILLFOCUS handler already sees the window disabled.
    if (!bEnable && reg.focus && reg.IsSelfOrAncestor(hWnd, reg.focus))
        SetFocus(nullptr);
    // Equal values mean a change, because the two flags state opposite things: disabled before and
    // enabling now, or enabled before and disabling now. Enabling an enabled window compares false
    // with true and sends nothing.
    if (wasDisabled == (bEnable != FALSE))
        SendMessage(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hWnd)
{
    WindowRecord* record = Reg().Find(hWnd);
    return record && !(record->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hWnd)
{
    WindowRecord* record = Reg().Find(hWnd);
    return record && (record->style & WS_MINIMIZE) ? TRUE : FALSE;
}

HWND GetFocus() { return Reg().focus; }

// Moves the focus, with null meaning nobody. WM_KILLFOCUS goes to the old window before
// WM_SETFOCUS goes to the new one, and each message names the other window.
HWND SetFocus(HWND hWnd)
{
    WindowRegistry& reg = Reg();
    if (hWnd && !reg.Find(hWnd))
        return nullptr;
    HWND previous = reg.focus;
    if (previous == hWnd)
        return previous;
    reg.focus = hWnd;
    if (previous && IsWindow(previous))
        SendMessage(previous, WM_KILLFOCUS, (WPARAM)hWnd, 0);
    // The handler of WM_KILLFOCUS may have moved the focus elsewhere or destroyed the new window.
    // In that case the window must not be told that it has the focus.
    if (hWnd && IsWindow(hWnd) && reg.focus == hWnd)
        SendMessage(hWnd, WM_SETFOCUS, (WPARAM)previous, 0);
    return previous;
}

HWND GetCapture() { return Reg().capture; }

namespace {

// Gives the capture to hWnd (null: to nobody); the window that loses it is told. Returns that window.
HWND ChangeCapture(HWND hWnd)
{
    WindowRegistry& reg = Reg();
    HWND previous = reg.capture;
    // Set before the message, so the loser sees the new state if it asks for the capture in its
    // handler. Capturing for the same window again sends nothing.
    reg.capture = hWnd;
    if (previous && previous != hWnd && IsWindow(previous))
        SendMessage(previous, WM_CAPTURECHANGED, 0, (LPARAM)hWnd);
    return previous;
}

}  // namespace

HWND SetCapture(HWND hWnd)
{
    if (!Reg().Find(hWnd))
        return nullptr;
    return ChangeCapture(hWnd);
}

BOOL ReleaseCapture()
{
    ChangeCapture(nullptr);
    return TRUE;
}

HWND GetActiveWindow() { return Reg().active; }

BOOL DestroyWindow(HWND hWnd) { return Reg().Destroy(hWnd); }

HWND GetDlgItem(HWND hDlg, int nIDDlgItem)
{
    WindowRegistry& reg = Reg();
    WindowRecord* record = reg.Find(hDlg);
    if (!record)
        return nullptr;
    // Direct children only, in Z order. If two share an id, the one nearer the top is found.
    for (HWND child : record->children) {
        WindowRecord* childRecord = reg.Find(child);
        if (childRecord && childRecord->id == nIDDlgItem)
            return child;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd)
{
    WindowRecord* record = Reg().Find(hWnd);
    return record && record->IsChild() ? record->id : 0;
}

LONG_PTR GetWindowLongPtr(HWND hWnd, int nIndex)
{
    WindowRecord* record = Reg().Find(hWnd);
    if (!record)
        return 0;
    switch (nIndex) {
    case GWL_STYLE: return (LONG)record->style;
    case GWL_EXSTYLE: return (LONG)record->exStyle;
    // One index for two meanings, as in CREATESTRUCT: a child gives its id, a top-level window its
    // menu handle.
    case GWL_ID: return record->IsChild() ? record->id : (LONG_PTR)record->menu;
    case GWL_USERDATA: return record->userData;
    case GWL_HWNDPARENT: return (LONG_PTR)GetParent(hWnd);
    default: return 0;
    }
}

// Stores the raw value without any message, repainting or frame update. Indexes that are not
// listed return 0 and change nothing, among them GWL_HWNDPARENT, which can be read but not set
// here.
LONG_PTR SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong)
{
    WindowRecord* record = Reg().Find(hWnd);
    if (!record)
        return 0;
    LONG_PTR previous = GetWindowLongPtr(hWnd, nIndex);
    switch (nIndex) {
    case GWL_STYLE: record->style = (DWORD)dwNewLong; break;
    case GWL_EXSTYLE: record->exStyle = (DWORD)dwNewLong; break;
    case GWL_ID:
        if (record->IsChild())
            record->id = (int)dwNewLong;
        break;
    case GWL_USERDATA: record->userData = dwNewLong; break;
    default: return 0;
    }
    return previous;
}

LONG GetWindowLong(HWND hWnd, int nIndex) { return (LONG)GetWindowLongPtr(hWnd, nIndex); }
LONG SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong) { return (LONG)SetWindowLongPtr(hWnd, nIndex, dwNewLong); }

BOOL GetClientRect(HWND hWnd, LPRECT lpRect)
{
    WindowRecord* record = Reg().Find(hWnd);
    if (!record || !lpRect)
        return FALSE;
    *lpRect = CRect(0, 0, record->rect.Width(), record->rect.Height());
    return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect)
{
    WindowRegistry& reg = Reg();
    WindowRecord* record = reg.Find(hWnd);
    if (!record || !lpRect)
        return FALSE;
    // The stored rectangle of a child is relative to its parent, so the position is worked out
    // anew from the whole parent chain. Moving a parent thus moves its children on the screen
    // without touching their records.
    POINT origin = reg.ClientOrigin(record);
    *lpRect = CRect(origin.x, origin.y, origin.x + record->rect.Width(), origin.y + record->rect.Height());
    return TRUE;
}

// Sets position and size outright and sends both messages even when nothing has changed. The Z
// order stays as it is.
BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    WindowRecord* record = Reg().Find(hWnd);
    if (!record)
        return FALSE;
    record->rect = CRect(x, y, x + std::max(nWidth, 0), y + std::max(nHeight, 0));
    if (bRepaint)
        InvalidateRecord(*record, nullptr);
    SendSizeAndMove(hWnd, true, true);
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint)
{
    WindowRegistry& reg = Reg();
    WindowRecord* record = reg.Find(hWnd);
    if (!record || !lpPoint)
        return FALSE;
    POINT origin = reg.ClientOrigin(record);
    lpPoint->x -= origin.x;
    lpPoint->y -= origin.y;
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint)
{
    WindowRegistry& reg = Reg();
    WindowRecord* record = reg.Find(hWnd);
    if (!record || !lpPoint)
        return FALSE;
    POINT origin = reg.ClientOrigin(record);
    lpPoint->x += origin.x;
    lpPoint->y += origin.y;
    return TRUE;
}

BOOL InvalidateRect(HWND hWnd, LPCRECT lpRect, BOOL)
{
    WindowRecord* record = Reg().Find(hWnd);
    if (!record)
        return FALSE;
    InvalidateRecord(*record, lpRect);
    return TRUE;
}

BOOL ValidateRect(HWND hWnd, LPCRECT lpRect)
{
    WindowRecord* record = Reg().Find(hWnd);
    if (!record)
        return FALSE;
    if (!lpRect) {
        record->invalid = false;
        return TRUE;
    }
    // The update area is one rectangle: it goes only when the validated rectangle covers it.
    CRect covered;
    CRect area(lpRect);
    // With the update area (10,10)-(50,50), validating (0,0)-(100,100) covers it and clears it.
    // Validating (0,0)-(30,100) covers just the part up to x = 30, so the whole area stays
    // invalid.
    if (record->invalid && covered.IntersectRect(&area, &record->updateRect) && covered == record->updateRect)
        record->invalid = false;
    return TRUE;
}

BOOL UpdateWindow(HWND hWnd)
{
    WindowRecord* record = Reg().Find(hWnd);
    if (!record)
        return FALSE;
    // Paints at once, past the queue. Hidden windows keep their invalid area for later.
    if (record->invalid && IsWindowVisible(hWnd)) {
        SendMessage(hWnd, WM_PAINT, 0, 0);
        // Done whatever the WM_PAINT handler did, so a handler that does not validate its area
        // does not cause endless repainting. It goes by handle because the window may be gone.
        ValidateWholeWindow(hWnd);
    }
    return TRUE;
}

// Fixed numbers in place of the settings of a real screen. A metric that is not listed reads as 0.
int GetSystemMetrics(int nIndex)
{
    switch (nIndex) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN: return kScreenWidth;
    case SM_CYSCREEN: return kScreenHeight;
    case SM_CYFULLSCREEN: return kScreenHeight - 60;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 20;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    default: return 0;
    }
}

// ---- Cursors and icons -----------------------------------------------------------------------------

namespace {

// Hands out handles that stand for resources without loading any image. byResource makes repeated
// loads return the same handle, and ids leads back from a handle to the resource id. LoadCursor
// and LoadIcon share the table, so the same module and id give both the same value.
struct ImageHandles {
    std::mutex mutex;
    std::map<std::pair<HINSTANCE, UINT>, uintptr_t> byResource;
    std::map<uintptr_t, UINT> ids;
    uintptr_t next = 0x20000;

    static ImageHandles& Get()
    {
        static ImageHandles* handles = new ImageHandles;
        return *handles;
    }

    uintptr_t Handle(HINSTANCE module, LPCTSTR name)
    {
        // Named resources share one handle per module; the system loads by id.
        UINT id = IS_INTRESOURCE(name) ? (UINT)(uintptr_t)name : 0;
        std::lock_guard<std::mutex> lock(mutex);
        auto key = std::make_pair(module, id);
        auto it = byResource.find(key);
        if (it != byResource.end())
            return it->second;
        uintptr_t handle = next;
        next += 4;
        byResource[key] = handle;
        ids[handle] = id;
        return handle;
    }

    // A handle that did not come from this table gives 0, the same as a named resource.
    UINT Id(uintptr_t handle)
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = ids.find(handle);
        return it == ids.end() ? 0 : it->second;
    }
};

}  // namespace

HCURSOR LoadCursor(HINSTANCE hInstance, LPCTSTR lpCursorName)
{
    if (!lpCursorName)
        return nullptr;
    return (HCURSOR)ImageHandles::Get().Handle(hInstance, lpCursorName);
}

HICON LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName)
{
    if (!lpIconName)
        return nullptr;
    return (HICON)ImageHandles::Get().Handle(hInstance, lpIconName);
}

UINT GetCursorResourceId(HCURSOR hCursor) { return hCursor ? ImageHandles::Get().Id((uintptr_t)hCursor) : 0; }
UINT GetIconResourceId(HICON hIcon) { return hIcon ? ImageHandles::Get().Id((uintptr_t)hIcon) : 0; }

HCURSOR SetCursor(HCURSOR hCursor)
{
    WindowRegistry& reg = Reg();
    HCURSOR previous = reg.cursor;
    reg.cursor = hCursor;
    reg.callLog.cursors.push_back(hCursor);
    return previous;
}

HCURSOR GetCursor() { return Reg().cursor; }

BOOL GetCursorPos(LPPOINT lpPoint)
{
    if (!lpPoint)
        return FALSE;
    *lpPoint = Reg().cursorPos;
    return TRUE;
}

// Only the stored position changes; no mouse message is sent.
BOOL SetCursorPos(int x, int y)
{
    Reg().cursorPos = POINT{x, y};
    return TRUE;
}

// ---- Frames ----------------------------------------------------------------------------------------

ZV_IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

CFrameWnd::CFrameWnd() = default;

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU menu = nullptr;
    if (lpszMenuName) {
        CMenu loaded;
        BOOL ok = IS_INTRESOURCE(lpszMenuName) ? loaded.LoadMenu((UINT)(uintptr_t)lpszMenuName)
                                               : loaded.LoadMenu(lpszMenuName);
        if (!ok)
            return FALSE;
        menu = loaded.Detach();
    }
    HWND parent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    BOOL created;
    if (rect.left == CW_USEDEFAULT) {
        created = CWnd::CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, parent, menu, pContext);
    } else {
        created = CWnd::CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                                 (int)std::max<int64_t>(0, (int64_t)rect.right - rect.left),
                                 (int)std::max<int64_t>(0, (int64_t)rect.bottom - rect.top), parent, menu, pContext);
    }
    // If creation failed after the window had got its record, Destroy has already destroyed the
    // menu. If it failed earlier, the menu still exists and is released here. IsMenu tells the two
    // cases apart. The frame object may have deleted itself by now, so this code works on locals
    // alone.
    if (!created && menu && !IsMenu(menu))
        menu = nullptr;
    if (!created && menu)
        ::DestroyMenu(menu);
    return created;
}

// Lets the base create first, then builds the contents. A -1 from here makes
// WindowRegistry::Create destroy the window, and with it this object through PostNcDestroy. Frames
// must therefore be allocated with new.
int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CCreateContext* context = lpCreateStruct ? (CCreateContext*)lpCreateStruct->lpCreateParams : nullptr;
    return OnCreateClient(lpCreateStruct, context) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext && pContext->m_pNewViewClass) {
        CWnd* view = CreateView(pContext);
        if (!view)
            return FALSE;
        // The first view becomes the active one, unless the view has already made another choice
        // during its own creation.
        if (!m_pViewActive && view->IsKindOf(RUNTIME_CLASS(CView)))
            SetActiveView(static_cast<CView*>(view));
    }
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (!pContext || !pContext->m_pNewViewClass)
        return nullptr;
    CObject* object = pContext->m_pNewViewClass->CreateObject();
    if (!object)
        return nullptr;
    // The runtime class can make any CObject, so the type is checked before the cast. An object of
    // another kind has no window and is deleted here.
    if (!object->IsKindOf(RUNTIME_CLASS(CWnd))) {
        delete object;
        return nullptr;
    }
    CWnd* view = static_cast<CWnd*>(object);
    CRect client;
    GetClientRect(&client);
    // The context travels on as the creation parameter, which is how CView::OnCreate finds the
    // document to join.
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, this, nID, pContext)) {
        // A view that got as far as a window deleted itself when it was destroyed.
        return nullptr;
    }
    return view;
}

CView* CFrameWnd::GetActiveView() const { return m_pViewActive; }

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL)
{
    m_pViewActive = pViewNew;
}

// Goes through the active frame, which is a child frame in an MDI application and this frame
// otherwise. Null without a view, or with a view that has no document.
CDocument* CFrameWnd::GetActiveDocument()
{
    CFrameWnd* frame = GetActiveFrame();
    CView* view = frame ? frame->GetActiveView() : nullptr;
    return view ? view->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame() { return this; }

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
    BringWindowToTop();
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText) { m_strMessageText = lpszText; }

// The route of a command: the active view, which also asks its document, then the frame itself,
// then the application. The first to return TRUE ends it.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (CView* view = GetActiveView(); view && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // The pane (a view, or the MDI client) fills the client area.
    if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST))
        pane->MoveWindow(0, 0, cx, cy, TRUE);
}

void CFrameWnd::OnDestroy()
{
    // WM_DESTROY reaches the frame before its children, and the view deletes itself later on.
    // Forgetting it here keeps commands sent in between from reaching a deleted view.
    m_pViewActive = nullptr;
    CWnd::OnDestroy();
}

// The frame owns itself: once its window is destroyed, pointers to the object are invalid.
void CFrameWnd::PostNcDestroy() { delete this; }

// ---- The MDI client window -------------------------------------------------------------------------

namespace {

// The MDI client: the parent of the child frames. Its topmost child is the active one.
class MDIClientWnd : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_MDIGETACTIVE: {
            // No separate field records the active child. It is whichever one is on top, so a
            // change of Z order is also a change of the active child.
            HWND active = ::GetWindow(m_hWnd, GW_CHILD);
            if (lParam)
                *(BOOL*)lParam = active && (GetWindowLong(active, GWL_STYLE) & WS_MAXIMIZE) ? TRUE : FALSE;
            return (LRESULT)active;
        }
        case WM_MDIACTIVATE: Activate((HWND)wParam); return 0;
        case WM_MDIDESTROY:
            // The parent check keeps the client from destroying a window that is not one of its
            // own children.
            if (::GetParent((HWND)wParam) == m_hWnd)
                ::DestroyWindow((HWND)wParam);
            return 0;
        case WM_MDINEXT: {
            HWND first = ::GetWindow(m_hWnd, GW_CHILD);
            if (!first)
                return 0;
            // A non-zero lParam goes backwards to the bottom child, zero forwards to the one below
            // the top. From the order A, B, C, backwards leads to C, A, B. Forwards, A goes to the
            // bottom first and the order becomes B, C, A, so repeated calls visit all of them.
            HWND target = lParam ? ::GetWindow(first, GW_HWNDLAST) : ::GetWindow(first, GW_HWNDNEXT);
            if (target && target != first) {
                if (!lParam)
                    CWnd::FromHandle(first)->SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0,
                                                          SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                Activate(target);
            }
            return 0;
        }
        default:
            return CWnd::WindowProc(message, wParam, lParam);
        }
    }

    void PostNcDestroy() override { delete this; }

private:
    void Activate(HWND child)
    {
        if (!child || ::GetParent(child) != m_hWnd)
            return;
        // Read before the move, because afterwards the top child is the new one. Both windows
        // receive the same pair of handles, the loser first, and each can tell its role by
        // comparing them with its own.
        HWND previous = ::GetWindow(m_hWnd, GW_CHILD);
        CWnd::FromHandle(child)->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (previous == child)
            return;
        if (previous)
            ::SendMessage(previous, WM_MDIACTIVATE, (WPARAM)previous, (LPARAM)child);
        ::SendMessage(child, WM_MDIACTIVATE, (WPARAM)previous, (LPARAM)child);
    }
};

}  // namespace

ZV_IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

CMDIFrameWnd::CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu*)
{
    // Asking again while the client exists is harmless: it succeeds without making a second one.
    if (m_hWndMDIClient && IsWindow(m_hWndMDIClient))
        return TRUE;
    auto* client = new MDIClientWnd;
    CRect rect;
    GetClientRect(&rect);
    if (!client->CreateEx(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, this,
                          AFX_IDW_PANE_FIRST)) {
        if (!client->m_hWnd)
            delete client;
        return FALSE;
    }
    // Remembered as a handle and not as an object pointer, since the client deletes itself with
    // its window.
    m_hWndMDIClient = client->m_hWnd;
    return TRUE;
}

// The client takes the place that a view has in a plain frame, so the view class in the context is
// not used here. Views belong to the child frames.
BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) { return CreateClient(lpcs, nullptr); }

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    BOOL maximized = FALSE;
    // The client writes the maximized state through lParam, so the local variable is needed even
    // when the caller does not want the answer.
    HWND active = m_hWndMDIClient ? (HWND)::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, (LPARAM)&maximized) : nullptr;
    if (pbMaximized)
        *pbMaximized = maximized;
    CWnd* wnd = FromHandle(active);
    // Other windows may be children of the client as well, so the type is checked before the cast.
    return wnd && wnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) ? static_cast<CMDIChildWnd*>(wnd) : nullptr;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    if (m_hWndMDIClient && pWndActivate)
        ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)pWndActivate->m_hWnd, 0);
}

void CMDIFrameWnd::MDINext()
{
    if (m_hWndMDIClient)
        ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

// Without an active child the frame answers for itself, so the result is not null.
CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? static_cast<CFrameWnd*>(child) : this;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

ZV_IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

CMDIChildWnd::CMDIChildWnd() = default;

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    if (!pParentWnd) {
        // Without an explicit parent the application's main window is used, provided that it is an
        // MDI frame. Without a client window there is nowhere to put the child, and creation fails
        // before anything is made.
        CWnd* main = AfxGetMainWnd();
        if (main && main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
            pParentWnd = static_cast<CMDIFrameWnd*>(main);
    }
    if (!pParentWnd || !pParentWnd->m_hWndMDIClient || !IsWindow(pParentWnd->m_hWndMDIClient))
        return FALSE;
    WindowRegistry& reg = Reg();
    // The ids run from 0xFF00 to 0xFFFF, 256 values, and then start again.
    if (reg.nextMDIChildId > 0xFFFF)
        reg.nextMDIChildId = kFirstMDIChildId;   // ids travel in the low word of WM_COMMAND
    HMENU id = (HMENU)(intptr_t)reg.nextMDIChildId++;
    HWND client = pParentWnd->m_hWndMDIClient;
    BOOL created;
    if (rect.left == CW_USEDEFAULT) {
        created = CWnd::CreateEx(WS_EX_MDICHILD, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, client, id, pContext);
    } else {
        created = CWnd::CreateEx(WS_EX_MDICHILD, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                                 (int)std::max<int64_t>(0, (int64_t)rect.right - rect.left),
                                 (int)std::max<int64_t>(0, (int64_t)rect.bottom - rect.top), client, id, pContext);
    }
    // New children enter at the bottom of the Z order, so the child has to be activated to come to
    // the top. On failure the object may already be deleted and must not be touched.
    if (created)
        MDIActivate();
    return created;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    // Two steps up: the parent of a child frame is the client window, and the parent of the client
    // is the frame.
    CWnd* client = GetParent();
    CWnd* frame = client ? client->GetParent() : nullptr;
    return frame && frame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(frame) : nullptr;
}

void CMDIChildWnd::MDIActivate()
{
    HWND client = ::GetParent(m_hWnd);
    if (client)
        ::SendMessage(client, WM_MDIACTIVATE, (WPARAM)m_hWnd, 0);
}

void CMDIChildWnd::MDIDestroy()
{
    HWND client = ::GetParent(m_hWnd);
    if (client)
        ::SendMessage(client, WM_MDIDESTROY, (WPARAM)m_hWnd, 0);
}

// ---- Views and documents ---------------------------------------------------------------------------

ZV_IMPLEMENT_DYNAMIC(CView, CWnd)

CView::CView() = default;

// A view can be deleted without its window having been destroyed first, so it takes itself off the
// document's list here; the document would otherwise keep a dangling pointer.
CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

void CView::OnDraw(CDC*) {}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // The view's own handlers come before the document's.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CCreateContext* context = lpCreateStruct ? (CCreateContext*)lpCreateStruct->lpCreateParams : nullptr;
    // Joins the document during creation, so the view has its document before the first WM_SIZE
    // and before it is painted.
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

void CView::OnDestroy()
{
    // The view object is deleted soon after this, so the frame must not keep it as the active
    // view. Another view that is active meanwhile is left alone.
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

void CView::PostNcDestroy() { delete this; }

ZV_IMPLEMENT_DYNCREATE(CDocument, CCmdTarget)

CDocument::CDocument() = default;

// The document does not own its views. It cuts their back pointers, so that a view living longer
// does not call a deleted document in its own destructor.
CDocument::~CDocument()
{
    for (CView* view : m_viewList)
        view->m_pDocument = nullptr;
}

void CDocument::SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL)
{
    m_strPathName = lpszPathName;
    // Both kinds of separator count, and the later one wins: "a/b\c.txt" gives the title "c.txt".
    // Without a separator the result is -1, so Mid starts at 0 and takes the whole name.
    int slash = std::max(m_strPathName.ReverseFind('/'), m_strPathName.ReverseFind('\\'));
    SetTitle(m_strPathName.Mid(slash + 1));
}

// Keeps both sides in step: a view is on the list exactly once and belongs to one document at a
// time. Joining a second document takes it off the first one's list.
void CDocument::AddView(CView* pView)
{
    if (!pView || std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end())
        return;
    if (pView->m_pDocument && pView->m_pDocument != this)
        pView->m_pDocument->RemoveView(pView);
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    if (it == m_viewList.end())
        return;
    m_viewList.erase(it);
    pView->m_pDocument = nullptr;
}

// A position is the view's index plus one, because null has to mean the end. It follows the list
// and not the view, so a view added or removed during the walk shifts what the position stands
// for.
POSITION CDocument::GetFirstViewPosition() const
{
    return m_viewList.empty() ? nullptr : reinterpret_cast<POSITION>((uintptr_t)1);
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    uintptr_t index = reinterpret_cast<uintptr_t>(rPosition);
    // A null position or one past the end gives null and ends the walk. With two views the
    // positions go 1, 2 and then null, and the second view is still returned by the call that sets
    // null.
    if (index == 0 || index > m_viewList.size()) {
        rPosition = nullptr;
        return nullptr;
    }
    CView* view = m_viewList[index - 1];
    rPosition = index < m_viewList.size() ? reinterpret_cast<POSITION>(index + 1) : nullptr;
    return view;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // Walks over a copy, so an OnUpdate that adds or removes a view does not invalidate the loop.
    // The sender is skipped, because it has already shown its own change; a null sender updates
    // all views.
    std::vector<CView*> views = m_viewList;
    for (CView* view : views) {
        if (view != pSender)
            view->OnUpdate(pSender, lHint, pHint);
    }
}
