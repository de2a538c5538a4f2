// Menus: the registry of menu handles and their items, CMenu over it, menus loaded from resources, and
// TrackPopupMenu answered from a script.
#include "platform/window/Menu.h"

#include "platform/window/Resources.h"
#include "platform/window/Window.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>

namespace {

// The item flags a menu keeps (the rest of a call's flags say how to find or place the item).
constexpr UINT kKeptFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_BITMAP | MF_OWNERDRAW | MF_POPUP |
                            MF_MENUBARBREAK | MF_MENUBREAK | MF_SEPARATOR | MF_DEFAULT | MF_HELP | MF_HILITE;
// The same set without MF_HELP, so GetMenuState leaves that bit out of its answer.
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_BITMAP | MF_OWNERDRAW | MF_POPUP |
                             MF_MENUBARBREAK | MF_MENUBREAK | MF_SEPARATOR | MF_DEFAULT | MF_HILITE;
// The (UINT)-1 of the menu calls. SwapFlags can return it without confusion because its masks
// cover only a few low bits.
constexpr UINT kNotFound = (UINT)-1;

// A popup item carries kNotFound as its id and a separator carries 0, so neither is meant to be
// found by command id. The popup is held by handle only and has its own entry in the registry.
struct MenuItem {
    UINT flags = 0;
    UINT id = 0;
    HMENU popup = nullptr;
    CString text;
};

// attached and wrapper can both be set: FromHandle prefers attached, and the wrapper is returned
// again once that object detaches.
struct MenuData {
    std::vector<MenuItem> items;
    CMenu* attached = nullptr;                 // the caller's object holding the handle
    std::unique_ptr<CMenu> wrapper;            // the layer's object for FromHandle
};

}  // namespace

// The one table behind the menu calls. Its helpers work on handles and, apart from SwapFlags, take
// no lock themselves: the caller must hold the mutex for as long as it uses a MenuData pointer or
// a Location.
struct MenuRegistry {
    // Recursive because locked calls nest: CreateMenu and LoadMenu hold it while Attach locks it
    // again.
    std::recursive_mutex mutex;
    std::map<HMENU, MenuData> menus;
    // Handles count up and are not reused: the first menu is 0x30000, the next 0x30004. A stale
    // handle therefore finds nothing instead of reaching a newer menu.
    uintptr_t nextHandle = 0x30000;
    std::deque<UINT> trackAnswers;
    std::vector<PopupMenuRecord> trackLog;

    static MenuRegistry& Get()
    {
        // Allocated once and not freed, so a CMenu with static lifetime can still destroy its menu
        // while the process shuts down.
        static MenuRegistry* registry = new MenuRegistry;
        return *registry;
    }

    // The pointer stays good while other menus are created or destroyed, since map nodes do not
    // move. It ends when this menu is erased.
    MenuData* Find(HMENU menu)
    {
        auto it = menus.find(menu);
        return it == menus.end() ? nullptr : &it->second;
    }

    HMENU Create()
    {
        HMENU menu = (HMENU)nextHandle;
        nextHandle += 4;
        // Indexing inserts an empty MenuData, which is what makes the handle exist.
        menus[menu];
        return menu;
    }

    // Destroys a menu and, recursively, the popups its items open. Objects that still refer to it
    // are emptied first, so a CMenu outliving its menu holds null rather than a dead handle.
    void Destroy(HMENU menu)
    {
        MenuData* data = Find(menu);
        if (!data)
            return;
        // The handles are copied out because the erase below frees the items.
        std::vector<HMENU> popups;
        for (const MenuItem& item : data->items) {
            if (item.popup)
                popups.push_back(item.popup);
        }
        if (data->attached)
            data->attached->m_hMenu = nullptr;
        // The wrapper is moved out so that it lives until this call returns. Pointers that
        // FromHandle gave for this menu end here.
        std::unique_ptr<CMenu> wrapper = std::move(data->wrapper);
        if (wrapper)
            wrapper->m_hMenu = nullptr;
        // Erased before the popups are visited, so a popup that leads back to this menu finds
        // nothing and the recursion stops.
        menus.erase(menu);
        for (HMENU popup : popups)
            Destroy(popup);
    }

    // The item at a position or with a command id (searched through the popups); data null when none.
    struct Location {
        // data is the menu that directly holds the item, which may be a popup below the one
        // searched; index counts within that menu. Inserting or erasing items there makes the
        // index stale.
        MenuData* data = nullptr;
        size_t index = 0;
    };

    // By position, only the given menu is looked at. By command id, the search goes depth first in
    // item order and the first match wins: in a menu of a popup {10, 11} followed by an item 11,
    // the id 11 gives index 1 of the popup. The depth limit ends the search when popups contain
    // each other.
    Location Locate(HMENU menu, UINT item, UINT flags, int depth = 0)
    {
        MenuData* data = Find(menu);
        if (!data || depth > 32)
            return {};
        if (flags & MF_BYPOSITION) {
            if (item < data->items.size())
                return {data, item};
            return {};
        }
        for (size_t i = 0; i < data->items.size(); ++i) {
            const MenuItem& entry = data->items[i];
            // Popups and separators do not match a command id, so they can be addressed by
            // position only.
            if (!entry.popup && !(entry.flags & MF_SEPARATOR) && entry.id == item)
                return {data, i};
            if (entry.popup) {
                Location inner = Locate(entry.popup, item, flags, depth + 1);
                if (inner.data)
                    return inner;
            }
        }
        return {};
    }

    // True when id is an enabled command item of the menu or of an enabled popup in it.
    bool IsEnabledCommand(HMENU menu, UINT id, int depth = 0)
    {
        MenuData* data = Find(menu);
        if (!data || depth > 32)
            return false;
        for (const MenuItem& entry : data->items) {
            // A disabled popup is skipped with its contents, so an enabled command inside it
            // cannot be chosen. Unlike Locate, the search goes on past a disabled item and can
            // accept a later one with the same id.
            if (entry.flags & (MF_GRAYED | MF_DISABLED))
                continue;
            if (entry.popup) {
                if (IsEnabledCommand(entry.popup, id, depth + 1))
                    return true;
            } else if (!(entry.flags & MF_SEPARATOR) && entry.id == id) {
                return true;
            }
        }
        return false;
    }

    // Sets the bits of mask from flags on the item flags names; the bits it had, or kNotFound.
    UINT SwapFlags(HMENU menu, UINT item, UINT flags, UINT mask)
    {
        // flags does two jobs: MF_BYPOSITION in it steers the lookup, and the bits under mask are
        // the new state. An item with MF_DISABLED and MF_CHECKED (0x0A) given MF_GRAYED under the
        // mask 0x03 returns 0x02 and becomes 0x09.
        std::lock_guard<std::recursive_mutex> lock(mutex);
        Location location = Locate(menu, item, flags);
        if (!location.data)
            return kNotFound;
        MenuItem& entry = location.data->items[location.index];
        UINT previous = entry.flags & mask;
        entry.flags = (entry.flags & ~mask) | (flags & mask);
        return previous;
    }

    // An item from a call's flags, id and text; false when a popup handle names no menu.
    bool MakeItem(UINT flags, UINT_PTR idNewItem, LPCTSTR text, MenuItem& item)
    {
        item.flags = flags & kKeptFlags;
        if (flags & MF_POPUP) {
            // For a popup the id argument is really a menu handle, and it must already be
            // registered. On failure the item is left half filled and the callers drop it.
            item.popup = (HMENU)idNewItem;
            item.id = kNotFound;
            if (!Find(item.popup))
                return false;
        } else {
            item.id = (UINT)idNewItem;
        }
        // The separator wins over MF_POPUP when both are given; the popup bit is cleared so that
        // flags and the null handle agree.
        if (flags & MF_SEPARATOR) {
            item.id = 0;
            item.popup = nullptr;
            item.flags &= ~MF_POPUP;
        } else if (!(flags & (MF_BITMAP | MF_OWNERDRAW))) {
            item.text = text;   // for bitmap and owner-drawn items the pointer is data, not text
        }
        return true;
    }

    // Creates a menu for the resource items and one more for each popup among them, and returns
    // the outermost handle. Nothing is attached to these menus: LoadMenu attaches the outermost,
    // and the others are reached through FromHandle.
    HMENU Build(const std::vector<MenuResourceItem>& items, int depth)
    {
        HMENU menu = Create();
        for (const MenuResourceItem& source : items) {
            MenuItem item;
            item.flags = source.flags & kKeptFlags;
            item.text = source.text;
            // An item counts as a popup when it has children or merely the flag, and then gets a
            // real, possibly empty, menu. At depth 32 the children are left out and an empty menu
            // stands in, which bounds the recursion.
            if (!source.children.empty() || (source.flags & MF_POPUP)) {
                item.flags |= MF_POPUP;
                item.id = kNotFound;
                item.popup = depth < 32 ? Build(source.children, depth + 1) : Create();
            } else if (source.flags & MF_SEPARATOR) {
                item.text.Empty();
            } else {
                item.id = source.id;
            }
            Find(menu)->items.push_back(item);
        }
        return menu;
    }
};

namespace {
MenuRegistry& Menus() { return MenuRegistry::Get(); }
}  // namespace

CMenu::CMenu() : m_hMenu(nullptr) {}

// Only an object that holds a menu through Attach destroys it. A wrapper belongs to its menu, and
// Destroy clears its handle before deleting it.
CMenu::~CMenu()
{
    if (m_hMenu && !m_bWrapper)
        DestroyMenu();
}

// The wrapper is made on the first request and kept, so repeated calls for one menu give the same
// pointer. The caller must not delete it.
CMenu* CMenu::FromHandle(HMENU hMenu)
{
    MenuRegistry& registry = Menus();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    MenuData* data = registry.Find(hMenu);
    if (!data)
        return nullptr;
    if (data->attached)
        return data->attached;
    if (!data->wrapper) {
        data->wrapper = std::make_unique<CMenu>();
        data->wrapper->m_bWrapper = true;
        data->wrapper->m_hMenu = hMenu;
    }
    return data->wrapper.get();
}

BOOL CMenu::Attach(HMENU hMenu)
{
    MenuRegistry& registry = Menus();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    MenuData* data = registry.Find(hMenu);
    // An object holds one menu and a menu has one attached object. Attaching fails when this
    // object already holds a handle, when the handle is unknown, or when another object has it.
    if (m_hMenu || !data || (data->attached && data->attached != this))
        return FALSE;
    data->attached = this;
    m_hMenu = hMenu;
    return TRUE;
}

// Gives up the handle without destroying the menu. Call it before the object goes out of scope
// when the menu must live on, for example as a popup of another menu, since the destructor would
// destroy it.
HMENU CMenu::Detach()
{
    MenuRegistry& registry = Menus();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    HMENU menu = m_hMenu;
    if (m_bWrapper)
        return menu;   // the layer's own object stays with its menu
    if (MenuData* data = registry.Find(menu); data && data->attached == this)
        data->attached = nullptr;
    m_hMenu = nullptr;
    return menu;
}

BOOL CMenu::CreateMenu()
{
    // Refused rather than replaced: the menu already held has to be destroyed or detached first.
    if (m_hMenu)
        return FALSE;
    MenuRegistry& registry = Menus();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    return Attach(registry.Create());
}

// The registry makes no difference between menu bars and popups.
BOOL CMenu::CreatePopupMenu() { return CreateMenu(); }

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    if (m_hMenu)
        return FALSE;
    const MenuResource* resource = FindMenuResource(nIDResource);
    if (!resource)
        return FALSE;
    MenuRegistry& registry = Menus();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    // Each load builds a fresh set of menus from the resource, so checking or graying an item in
    // one leaves other loads as they were.
    return Attach(registry.Build(resource->items, 0));
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    if (IS_INTRESOURCE(lpszResourceName))
        return LoadMenu((UINT)(uintptr_t)lpszResourceName);
    return FALSE;   // resources are registered by id only
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    // m_hMenu is not cleared here: the registry's Destroy sets it to null through the attached or
    // wrapper pointer.
    return ::DestroyMenu(m_hMenu);
}

BOOL IsMenu(HMENU hMenu)
{
    MenuRegistry& registry = Menus();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    return registry.Find(hMenu) ? TRUE : FALSE;
}

BOOL DestroyMenu(HMENU hMenu)
{
    MenuRegistry& registry = Menus();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    if (!registry.Find(hMenu))
        return FALSE;
    registry.Destroy(hMenu);
    return TRUE;
}

// Null for an item that opens no popup as well as for a position outside the menu. The object
// returned is normally the layer's wrapper and lasts only as long as the popup's menu.
CMenu* CMenu::GetSubMenu(int nPos) const
{
    HMENU popup = nullptr;
    {
        MenuRegistry& registry = Menus();
        std::lock_guard<std::recursive_mutex> lock(registry.mutex);
        MenuData* data = registry.Find(m_hMenu);
        if (!data || nPos < 0 || (size_t)nPos >= data->items.size())
            return nullptr;
        popup = data->items[(size_t)nPos].popup;
    }
    return popup ? FromHandle(popup) : nullptr;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    // InsertMenu cuts the position (UINT)-1 down to the item count, which is the end of the menu.
    return InsertMenu((UINT)-1, nFlags | MF_BYPOSITION, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    MenuRegistry& registry = Menus();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    MenuData* data = registry.Find(m_hMenu);
    MenuItem item;
    // The item is built before anything changes, so a bad popup handle leaves the menu as it was.
    if (!data || !registry.MakeItem(nFlags, nIDNewItem, lpszNewItem, item))
        return FALSE;
    if (nFlags & MF_BYPOSITION) {
        // A position past the end appends: 10 in a menu of three items becomes 3.
        size_t at = std::min<size_t>(nPosition, data->items.size());
        data->items.insert(data->items.begin() + (ptrdiff_t)at, item);
        return TRUE;
    }
    MenuRegistry::Location location = registry.Locate(m_hMenu, nPosition, MF_BYCOMMAND);
    if (!location.data)
        return FALSE;
    // By command, the new item goes in front of the one found, in whichever popup holds it, so
    // location.data is used and not data.
    location.data->items.insert(location.data->items.begin() + (ptrdiff_t)location.index, item);
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    MenuRegistry& registry = Menus();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    MenuRegistry::Location location = registry.Locate(m_hMenu, nPosition, nFlags);
    MenuItem item;
    if (!location.data || !registry.MakeItem(nFlags, nIDNewItem, lpszNewItem, item))
        return FALSE;
    // The whole item is replaced, so state not repeated in nFlags is lost: a checked item modified
    // without MF_CHECKED ends up unchecked.
    location.data->items[location.index] = item;
    return TRUE;
}

namespace {

// Takes an item out of its menu; popup receives the menu the item opened. False when no item is there.
bool TakeMenuItem(MenuRegistry& registry, HMENU menu, UINT position, UINT flags, HMENU& popup)
{
    MenuRegistry::Location location = registry.Locate(menu, position, flags);
    if (!location.data)
        return false;
    // Read before the erase, which destroys the item that holds the handle.
    popup = location.data->items[location.index].popup;
    location.data->items.erase(location.data->items.begin() + (ptrdiff_t)location.index);
    return true;
}

} // namespace

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    MenuRegistry& registry = Menus();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    HMENU popup = nullptr;
    // The popup handle is dropped here while its menu stays registered. A caller who wants to use
    // or destroy that menu must get it, for example with GetSubMenu, before removing the item.
    return TakeMenuItem(registry, m_hMenu, nPosition, nFlags, popup);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    MenuRegistry& registry = Menus();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    HMENU popup = nullptr;
    if (!TakeMenuItem(registry, m_hMenu, nPosition, nFlags, popup))
        return FALSE;
    // The item is already out of its menu, so no item there is left naming the destroyed popup.
    if (popup)
        registry.Destroy(popup);
    return TRUE;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    // MF_ENABLED is zero, so passing it clears both bits.
    return Menus().SwapFlags(m_hMenu, nIDEnableItem, nEnable, MF_GRAYED | MF_DISABLED);
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    return Menus().SwapFlags(m_hMenu, nIDCheckItem, nCheck, MF_CHECKED);
}

// Checks one item and unchecks the others of its range. Only the menu that directly holds the item
// is touched: with ids 10, 11, 12 and 20 and the range 10 to 12, choosing 11 unchecks 10 and 12
// and leaves 20 alone.
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    MenuRegistry& registry = Menus();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    MenuRegistry::Location location = registry.Locate(m_hMenu, nIDItem, nFlags);
    if (!location.data)
        return FALSE;
    std::vector<MenuItem>& items = location.data->items;
    for (size_t i = 0; i < items.size(); ++i) {
        // With MF_BYPOSITION the range limits are positions, otherwise command ids.
        UINT key = (nFlags & MF_BYPOSITION) ? (UINT)i : items[i].id;
        if (items[i].popup || (items[i].flags & MF_SEPARATOR) || key < nIDFirst || key > nIDLast)
            continue;
        // Compared by index, so when two items share an id only the one Locate found is checked.
        if (i == location.index)
            items[i].flags |= MF_CHECKED;
        else
            items[i].flags &= ~MF_CHECKED;
    }
    return TRUE;
}

int CMenu::GetMenuItemCount() const
{
    MenuRegistry& registry = Menus();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    MenuData* data = registry.Find(m_hMenu);
    return data ? (int)data->items.size() : -1;
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    MenuRegistry& registry = Menus();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    MenuData* data = registry.Find(m_hMenu);
    if (!data || nPos < 0 || (size_t)nPos >= data->items.size())
        return kNotFound;
    const MenuItem& item = data->items[(size_t)nPos];
    if (item.popup)
        return kNotFound;
    return (item.flags & MF_SEPARATOR) ? 0 : item.id;
}

int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const
{
    // Cleared first, so the caller reads an empty string when no item is found.
    if (lpString && nMaxCount > 0)
        lpString[0] = '\0';
    MenuRegistry& registry = Menus();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    MenuRegistry::Location location = registry.Locate(m_hMenu, nIDItem, nFlags);
    if (!location.data)
        return 0;
    const CString& text = location.data->items[location.index].text;
    // A null buffer asks for the length, which does not count the terminating zero.
    if (!lpString)
        return text.GetLength();
    return CopyTextToBuffer(text, lpString, nMaxCount);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    rString.Empty();
    MenuRegistry& registry = Menus();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    MenuRegistry::Location location = registry.Locate(m_hMenu, nIDItem, nFlags);
    if (!location.data)
        return 0;
    rString = location.data->items[location.index].text;
    return rString.GetLength();
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    MenuRegistry& registry = Menus();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    MenuRegistry::Location location = registry.Locate(m_hMenu, nID, nFlags);
    if (!location.data)
        return kNotFound;
    const MenuItem& item = location.data->items[location.index];
    UINT state = item.flags & kStateFlags;
    if (item.popup) {
        MenuData* popup = registry.Find(item.popup);
        // The count is capped at 255 to fit its byte, and is 0 when the popup's menu was destroyed
        // on its own. A grayed popup with three items gives 0x311: 3 in the high byte, MF_POPUP
        // 0x10 and MF_GRAYED 0x01.
        UINT count = popup ? (UINT)std::min<size_t>(popup->items.size(), 0xFF) : 0;
        state = (count << 8) | (state & 0xFF) | MF_POPUP;
    }
    return state;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT)
{
    if (!IsMenu(m_hMenu) || !pWnd || !IsWindow(pWnd->m_hWnd))
        return FALSE;
    // Both handles are copied because the message handler may change or destroy the objects. The
    // message goes out without the lock and before the answer is checked, so items the handler
    // enables or grays count.
    HWND owner = pWnd->m_hWnd;
    HMENU menu = m_hMenu;
    ::SendMessage(owner, WM_INITMENUPOPUP, (WPARAM)menu, MAKELPARAM(0, FALSE));

    MenuRegistry& registry = Menus();
    UINT chosen = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(registry.mutex);
        // One answer is used up per call, even when it turns out not to be choosable. An empty
        // script leaves 0, a dismissal.
        if (!registry.trackAnswers.empty()) {
            chosen = registry.trackAnswers.front();
            registry.trackAnswers.pop_front();
        }
        // The user can only pick an enabled command item of the menu shown.
        if (chosen != 0 && !registry.IsEnabledCommand(menu, chosen))
            chosen = 0;
        // Dismissed menus are recorded too, with chosen 0.
        registry.trackLog.push_back(PopupMenuRecord{menu, nFlags, x, y, owner, chosen});
    }
    if (nFlags & TPM_RETURNCMD)
        return (BOOL)chosen;
    // The lock is released by now, so the command handler can run menus of its own. The window is
    // tested again because handling WM_INITMENUPOPUP may have destroyed it.
    if (chosen != 0 && IsWindow(owner))
        ::SendMessage(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return TRUE;
}

// Answers are used oldest first.
void PushTrackPopupMenuAnswer(UINT id)
{
    MenuRegistry& registry = Menus();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    registry.trackAnswers.push_back(id);
}

void ClearTrackPopupMenuScript()
{
    MenuRegistry& registry = Menus();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    registry.trackAnswers.clear();
}

// A reference to the live log: later menus add to it and ClearPopupMenuLog empties it, so copy the
// records that must be kept.
const std::vector<PopupMenuRecord>& GetPopupMenuLog() { return Menus().trackLog; }

void ClearPopupMenuLog()
{
    MenuRegistry& registry = Menus();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    registry.trackLog.clear();
}
