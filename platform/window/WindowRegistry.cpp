// The window registry: windows by handle, their tree in Z order, window classes, creation and
// destruction, the delivery of messages to a window's receiver, and what the message queue asks of it.
#include "platform/window/WindowRegistry.h"
#include "platform/window/TopLevelWindows.h"

#include "platform/gdi/Gdi.h"
#include "platform/window/Application.h"
#include "platform/window/Menu.h"
#include "platform/window/Resources.h"

using namespace window_detail;

namespace window_detail {

// Acts as a stack: Deliver pushes on entry and pops on exit, so a message sent from inside a
// handler sits above the one that caused it. CWnd::Default and CWnd::GetCurrentMessage read the
// top.
thread_local std::vector<MSG> t_currentMessages;

// Sends a message to the window's receiver, keeping it as the thread's current message meanwhile.
LRESULT Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* record = Reg().Find(hwnd);
    if (!record)
        return 0;
    // The last receiver in the chain, so the latest subclasser sees the message first. The chain
    // is empty once UnsubclassWindow has removed a window's sole receiver; the window then lives
    // on with default processing.
    CWnd* receiver = record->Receiver();
    if (!receiver)
        return DefWindowProc(hwnd, message, wParam, lParam);
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    // The thread's list is reached once: each access to it goes through its thread-local wrapper.
    std::vector<MSG>& current = t_currentMessages;
    current.push_back(msg);
    // A destructor does the pop, so the stack stays balanced when a handler throws. Nothing after
    // WindowProc touches the receiver or the record, because the handler may have destroyed both.
    struct Pop {
        std::vector<MSG>& current;
        ~Pop() { current.pop_back(); }
    } pop{current};
    return receiver->WindowProc(message, wParam, lParam);
}

// Marks part of the window for painting. The rectangle is in client coordinates, null means the
// whole client area, and one that lies wholly outside changes nothing.
void InvalidateRecord(WindowRecord& record, const RECT* rect)
{
    CRect client(0, 0, record.rect.Width(), record.rect.Height());
    CRect area = rect ? CRect(*rect) : client;
    CRect clipped;
    if (!clipped.IntersectRect(&area, &client))
        return;
    // The update area is a bounding box: (0,0,10,10) joined with (50,50,60,60) gives (0,0,60,60).
    // Without the flag the old updateRect is stale, since ValidateWholeWindow leaves it in place,
    // so it is replaced and not joined.
    if (record.invalid)
        record.updateRect.UnionRect(&record.updateRect, &clipped);
    else
        record.updateRect = clipped;
    record.invalid = true;
}

void SendSizeAndMove(HWND hwnd, bool size, bool move)
{
    WindowRecord* record = Reg().Find(hwnd);
    if (!record)
        return;
    // Copied because the WM_SIZE handler may move or destroy the window; the record is not used
    // again after the first send.
    CRect rect = record->rect;
    // Minimized wins when both style bits are set.
    UINT sizeType = (record->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (record->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    if (size)
        SendMessage(hwnd, WM_SIZE, sizeType, MAKELPARAM(rect.Width(), rect.Height()));
    if (move)
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(rect.left, rect.top));
}

}  // namespace window_detail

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

WindowClasses& Classes()
{
    // Allocated on first use and never freed, so classes can be registered or looked up while
    // other static objects are being built or torn down.
    static WindowClasses* classes = new WindowClasses;
    return *classes;
}

// The first receiver of a window whose class nobody registered (a custom control of the host's):
// default processing only.
class CPlainClassWindow : public CWnd {
protected:
    // The factory path keeps no other owner for this object, so it deletes itself when
    // WindowRegistry::Destroy makes its final call.
    void PostNcDestroy() override { delete this; }
};

}  // namespace

namespace window_detail {

// Matches names without regard to case. A class given as an integer atom has no name to compare
// and counts as unregistered.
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

// Stores the string pointers and not the text, so both strings must stay valid until creation
// ends. hMenuOrId is left undecided here: Create reads it as a control id or as a menu, depending
// on WS_CHILD.
CREATESTRUCT CreateStructOf(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND hWndParent, HMENU hMenuOrId, LPVOID lpParam)
{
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


// Makes the window with a new receiver from the factory (a plain one without a factory) and the
// subclasser, if any, in front of it. Null on failure; the receiver is gone then, deleted here or by the
// window's destruction.
HWND CreateWithClassReceiver(WindowClassFactory factory, CREATESTRUCT& cs, CWnd* subclasser)
{
    CWnd* receiver = factory ? factory() : new CPlainClassWindow;
    if (!receiver)
        return nullptr;
    // Tells two failures apart. While it is false no record ever held the receiver, so it is
    // deleted here; once it is true the window's destruction has already run PostNcDestroy, and a
    // second delete would hit a dead object.
    bool recorded = false;
    if (Reg().Create(receiver, cs, &recorded, subclasser))
        return receiver->m_hWnd;
    if (!recorded)
        delete receiver;
    return nullptr;
}

}  // namespace window_detail

void RegisterWindowClass(LPCTSTR className, WindowClassFactory factory)
{
    if (!className || IS_INTRESOURCE(className) || !factory)
        return;
    WindowClasses& classes = Classes();
    std::lock_guard<std::mutex> lock(classes.mutex);
    for (WindowClassEntry& entry : classes.entries) {
        if (entry.name.CompareNoCase(className) == 0) {
            // Registering a name again replaces its factory; windows that already exist keep the
            // receivers they have.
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
    return CreateWithClassReceiver(FindWindowClassFactory(className), cs);
}

// Checks the parent, fills and links the record, then sends the creation messages. A handler may
// destroy the window at any of those messages, so after them the code goes by handle and looks the
// record up again.
BOOL WindowRegistry::Create(CWnd* wnd, CREATESTRUCT& cs, bool* recorded, CWnd* subclasser)
{
    if (recorded)
        *recorded = false;
    HWND parentHandle = cs.hwndParent;
    const bool child = (cs.style & WS_CHILD) != 0;
    WindowRecord* parent = Find(parentHandle);
    if (child && !parent)
        return FALSE;
    // A window without WS_CHILD may have no parent handle at all, but a handle that is given must
    // be known.
    if (parentHandle && !parent && parentHandle != desktop)
        return FALSE;

    auto record = std::make_unique<WindowRecord>();
    HWND hwnd = NewHandle();
    record->hwnd = hwnd;
    record->className = cs.lpszClass && IS_INTRESOURCE(cs.lpszClass) ? CString() : CString(cs.lpszClass);
    record->text = cs.lpszName;
    record->style = (DWORD)cs.style;
    record->exStyle = cs.dwExStyle;
    int x = cs.x == CW_USEDEFAULT ? 0 : cs.x;
    // x alone decides for the position: with CW_USEDEFAULT there, y is ignored. cx does the same
    // for the size, giving 800 by 600, and negative sizes become 0.
    int y = cs.x == CW_USEDEFAULT ? 0 : cs.y;
    int width = cs.cx == CW_USEDEFAULT ? kDefaultWidth : std::max(cs.cx, 0);
    int height = cs.cx == CW_USEDEFAULT ? kDefaultHeight : std::max(cs.cy, 0);
    record->rect = CRect(x, y, x + width, y + height);
    record->queue = CurrentThreadQueue();
    if (child) {
        record->parent = parentHandle;
        record->id = (int)(intptr_t)cs.hMenu;
        parent->children.push_back(hwnd);       // a new child goes to the bottom of the Z order
    } else {
        record->parent = desktop;
        // The owner is raised to a top-level window: passing a control as parent makes the window
        // around that control the owner.
        record->owner = parent && parentHandle != desktop ? TopLevelOf(parentHandle) : nullptr;
        record->menu = cs.hMenu;
        WindowRecord* desk = Find(desktop);
        desk->children.insert(desk->children.begin(), hwnd);   // a new top-level window goes on top
    }
    record->chain.push_back(wnd);
    if (subclasser)
        record->chain.push_back(subclasser);
    // Receivers get their handle and super pointers before the first message, because their
    // handlers already work through both.
    for (CWnd* receiver : record->chain)
        SetHandle(receiver, hwnd);
    Relink(*record);
    {
        // The lock covers the insertion and is released before the messages go out, so handlers do
        // not run under it. The local record pointer is empty after the move.
        std::lock_guard<std::recursive_mutex> lock(mutex);
        records[hwnd] = std::move(record);
    }
    if (recorded)
        *recorded = true;
    if (subclasser)
        subclasser->PreSubclassWindow();

    // A zero answer to WM_NCCREATE or -1 to WM_CREATE refuses the window. It is in the registry by
    // now, so it has to be taken down through Destroy.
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
    SendSizeAndMove(hwnd, true, true);
    WindowRecord* created = Find(hwnd);
    if (created && (created->style & WS_VISIBLE)) {
        InvalidateRecord(*created, nullptr);
        SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
    }
    if (!child)
        PublishTopLevelWindows();
    return IsWindow(hwnd);
}

BOOL WindowRegistry::Destroy(HWND hwnd)
{
    WindowRecord* record = Find(hwnd);
    if (!record || record->destroying || hwnd == desktop)
        return FALSE;
    // Guards against re-entry: a WM_DESTROY handler that destroys the same window again gets
    // FALSE. It also bars new subclassers and keeps the window out of FindWindowToPaint.
    record->destroying = true;

    // Owned top-level windows go before their owner.
    std::vector<HWND> owned;
    // Collected first, because destroying a window removes it from the very list being walked.
    for (HWND top : Find(desktop)->children) {
        WindowRecord* other = Find(top);
        if (other && other->owner == hwnd)
            owned.push_back(top);
    }
    for (HWND top : owned)
        Destroy(top);

    // Focus and capture are also dropped when a descendant holds them. This must come before
    // unlinking, since the test climbs the parent handles through the registry.
    if (focus && IsSelfOrAncestor(hwnd, focus))
        focus = nullptr;
    if (capture && IsSelfOrAncestor(hwnd, capture))
        capture = nullptr;
    if (active == hwnd)
        active = nullptr;
    if (foreground == hwnd)
        foreground = nullptr;

    // The window hears WM_DESTROY before its children are destroyed and WM_NCDESTROY after them.
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    record = Find(hwnd);
    if (record) {
        // A copy, since a child unlinks itself from the parent's list as it goes.
        std::vector<HWND> children = record->children;
        for (HWND childHandle : children)
            Destroy(childHandle);
    }
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);

    record = Find(hwnd);
    if (!record)
        return TRUE;
    if (record->queue)
        ForgetWindow(*record->queue, hwnd);
    if (!record->IsChild() && record->menu)
        ::DestroyMenu(record->menu);
    if (record->systemMenu)
        ::DestroyMenu(record->systemMenu);
    // A surface registered for this window must not outlive it under a handle that may be reused.
    SetWindowSurface(hwnd, nullptr);

    // The application's main window is gone: the application ends, as the platform's frame does.
    CWinApp* app = AfxGetApp();
    // Copied because erasing the record below frees its chain, while the receivers still have to
    // be cleared and notified.
    std::vector<CWnd*> chain = record->chain;
    for (CWnd* wnd : chain) {
        if (app && app->m_pMainWnd == wnd) {
            app->m_pMainWnd = nullptr;
            PostQuitMessage(0);
        }
    }

    const bool topLevel = !record->IsChild();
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
    for (CWnd* wnd : chain) {
        // Cleared before PostNcDestroy, so that a destructor run from there finds no handle and
        // does not start another destruction.
        SetHandle(wnd, nullptr);
        SetSuper(wnd, nullptr);
    }
    if (topLevel)
        PublishTopLevelWindows();
    // Last: PostNcDestroy may delete the object.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // Goes from the latest subclasser back to the creator. An object already inside its own
        // destructor is skipped, because an override that deletes it would delete it twice.
        if (!InDestructor(*it))
            (*it)->PostNcDestroy();
    }
    return TRUE;
}

// ---- What the message queue asks of the registry -----------------------------------------------------

namespace window_detail {

// Returns a shared pointer taken under the lock, so the queue outlives the window for as long as
// the caller holds it. Find locks again, which the recursive mutex allows.
std::shared_ptr<ThreadQueue> QueueOfWindow(HWND hwnd)
{
    WindowRegistry& reg = Reg();
    std::lock_guard<std::recursive_mutex> lock(reg.mutex);
    WindowRecord* record = reg.Find(hwnd);
    return record ? record->queue : nullptr;
}

HWND FindWindowToPaint(const ThreadQueue* queue, HWND filter)
{
    WindowRegistry& reg = Reg();
    std::lock_guard<std::recursive_mutex> lock(reg.mutex);
    // The map is sorted by handle and handles grow by 4, so the oldest matching window is painted
    // first, whatever its Z order. The filter matches that exact window and not its children.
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
