// What the files of the window layer share inside the layer: the record of each window, the registry of
// windows by handle with the tree in Z order, and the delivery of messages. Not for use outside the layer.
#pragma once

#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace window_detail {

// Size given to a window created with CW_USEDEFAULT.
inline constexpr int kDefaultWidth = 800;
inline constexpr int kDefaultHeight = 600;
inline constexpr int kScreenWidth = 1920;
inline constexpr int kScreenHeight = 1080;
// First control id of the MDI client's child frames.
inline constexpr int kFirstMDIChildId = 0xFF00;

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
    bool invalid = false;
    CRect updateRect;
    bool destroying = false;
    std::shared_ptr<ThreadQueue> queue;
    HMENU menu = nullptr;
    HMENU systemMenu = nullptr;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    WPARAM font = 0;
    BOOL redraw = TRUE;
    LONG_PTR userData = 0;
    HWND lastActivePopup = nullptr;

    CWnd* Receiver() const { return chain.empty() ? nullptr : chain.back(); }
    bool IsChild() const { return (style & WS_CHILD) != 0; }
};

inline bool IsSpecialHandle(HWND hwnd)
{
    return hwnd == HWND_TOP || hwnd == HWND_BOTTOM || hwnd == HWND_TOPMOST || hwnd == HWND_NOTOPMOST;
}

// The messages being handled on this thread, the innermost last (CWnd::Default answers the last).
extern thread_local std::vector<MSG> t_currentMessages;

}  // namespace window_detail

// The registry of windows (one per process, never destroyed so that static CWnd objects can be torn
// down in any order).
struct WindowRegistry {
    using WindowRecord = window_detail::WindowRecord;

    std::recursive_mutex mutex;
    std::map<HWND, std::unique_ptr<WindowRecord>> records;   // ordered by creation
    uintptr_t nextHandle = 0x10000;
    HWND desktop = nullptr;
    CWnd* desktopWnd = nullptr;
    HWND focus = nullptr;
    HWND capture = nullptr;
    HWND active = nullptr;
    HWND foreground = nullptr;
    int nextMDIChildId = window_detail::kFirstMDIChildId;
    HCURSOR cursor = nullptr;
    POINT cursorPos{0, 0};
    WindowCallLog callLog;
    ForeignWindowSearch foreignSearch;

    static WindowRegistry& Get()
    {
        static WindowRegistry* registry = new WindowRegistry;
        return *registry;
    }

    WindowRegistry()
    {
        desktopWnd = new CWnd;
        auto record = std::make_unique<WindowRecord>();
        desktop = NewHandle();
        record->hwnd = desktop;
        record->className = "#32769";
        record->style = WS_VISIBLE;
        record->rect = CRect(0, 0, window_detail::kScreenWidth, window_detail::kScreenHeight);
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

    WindowRecord* Find(HWND hwnd)
    {
        if (!hwnd || window_detail::IsSpecialHandle(hwnd))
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
        for (size_t i = 0; i < record.chain.size(); ++i)
            SetSuper(record.chain[i], i == 0 ? nullptr : record.chain[i - 1]);
    }

    // The origin of the window's client area in screen coordinates.
    POINT ClientOrigin(const WindowRecord* record)
    {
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
        for (WindowRecord* record = Find(hwnd); record; record = record->IsChild() ? Find(record->parent) : nullptr) {
            if (record->hwnd == ancestor)
                return true;
        }
        return false;
    }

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

namespace window_detail {

inline WindowRegistry& Reg() { return WindowRegistry::Get(); }

// Sends a message to the window's receiver, keeping it as the thread's current message meanwhile.
LRESULT Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void InvalidateRecord(WindowRecord& record, const RECT* rect);
void SendSizeAndMove(HWND hwnd, bool size, bool move);

// Window classes: the factory registered for a class name (null for none), the creation parameters of a
// window, and the creation of a window with its class's receiver first.
WindowClassFactory FindWindowClassFactory(LPCTSTR className);
CREATESTRUCT CreateStructOf(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND hWndParent, HMENU hMenuOrId, LPVOID lpParam);
// Makes the window with a new receiver from the factory (a plain one without a factory) and the
// subclasser, if any, in front of it. Null on failure; the receiver is gone then, deleted here or by the
// window's destruction.
HWND CreateWithClassReceiver(WindowClassFactory factory, CREATESTRUCT& cs, CWnd* subclasser = nullptr);

}  // namespace window_detail
