// The resource registry: string tables, menus, dialog templates, bitmaps and icons of each module by id,
// searched as the original's resource chain: the current resource module (the host) first, then the
// libraries in the order they registered. A library registers its resources when it is loaded, through a
// static CResourceRegistration.
#pragma once

#include "platform/base/String.h"
#include "platform/window/WinDefs.h"

#include <any>
#include <map>
#include <vector>

// A bitmap resource: rows top-down, one COLORREF per pixel (width * height entries).
struct BitmapResource {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
};

// A menu resource: items in order; a popup item has children (its id is then unused).
struct MenuResourceItem {
    UINT id = 0;
    CString text;
    UINT flags = MF_STRING;        // MF_SEPARATOR, MF_GRAYED, MF_CHECKED, MF_POPUP, ...
    std::vector<MenuResourceItem> children;
};
struct MenuResource {
    std::vector<MenuResourceItem> items;
};

// The resources of one module.
class CResourceModule {
public:
    explicit CResourceModule(const char* name) : m_name(name ? name : "") {}
    const CString& GetName() const { return m_name; }

    void AddString(UINT id, const char* text) { m_strings[id] = CString(text); }
    void AddMenu(UINT id, MenuResource menu) { m_menus[id] = std::move(menu); }
    // Dialog templates are the dialog layer's type; the registry keeps them opaque.
    void AddDialog(UINT id, std::any dialogTemplate) { m_dialogs[id] = std::move(dialogTemplate); }
    void AddBitmap(UINT id, BitmapResource bitmap) { m_bitmaps[id] = std::move(bitmap); }
    void AddIcon(UINT id, BitmapResource icon) { m_icons[id] = std::move(icon); }
    void RemoveString(UINT id) { m_strings.erase(id); }
    void RemoveMenu(UINT id) { m_menus.erase(id); }
    void RemoveDialog(UINT id) { m_dialogs.erase(id); }
    void RemoveBitmap(UINT id) { m_bitmaps.erase(id); }
    void RemoveIcon(UINT id) { m_icons.erase(id); }

    const CString* FindString(UINT id) const;
    const MenuResource* FindMenu(UINT id) const;
    const std::any* FindDialog(UINT id) const;
    const BitmapResource* FindBitmap(UINT id) const;
    const BitmapResource* FindIcon(UINT id) const;
    // The ids of the module's dialog templates, in increasing order.
    std::vector<UINT> DialogIds() const;

private:
    CString m_name;
    std::map<UINT, CString> m_strings;
    std::map<UINT, MenuResource> m_menus;
    std::map<UINT, std::any> m_dialogs;
    std::map<UINT, BitmapResource> m_bitmaps;
    std::map<UINT, BitmapResource> m_icons;
};

// The host program's module (always present) and its resources.
HINSTANCE AfxGetInstanceHandle();
// The module searched first (the host's unless changed).
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
// The module of the given name, created and appended to the chain on first use ("" is the host's).
HINSTANCE AfxGetModuleHandleByName(const char* name);
// The resources of a module; null for an unknown handle.
CResourceModule* AfxGetResourceModule(HINSTANCE hModule);
// The modules in search order: the resource module first, then the others in registration order.
std::vector<HINSTANCE> AfxGetResourceChain();

// Lookups through the chain; null when no module has the resource.
const CString* FindStringResource(UINT id);
const MenuResource* FindMenuResource(UINT id);
const std::any* FindDialogResource(UINT id);
const BitmapResource* FindBitmapResource(UINT id);
const BitmapResource* FindIconResource(UINT id);
// The module that holds a resource kind and id first in the chain (null when none does).
HINSTANCE AfxFindResourceHandle(UINT id, const char* kind);   // kind: "string", "menu", "dialog", "bitmap", "icon"

// The platform call: copies string id of hInstance into the buffer (truncated, terminated); the length
// copied, 0 when there is no such string.
int LoadString(HINSTANCE hInstance, UINT uID, LPTSTR lpBuffer, int cchBufferMax);

// Copies a text into a caller's buffer of size bytes as the platform calls do: at most size - 1 bytes,
// never half a double-byte character, always terminated. The number of bytes copied.
int CopyTextToBuffer(const CString& text, LPTSTR buffer, int size);
// The length of the longest start of text within maxBytes that does not split a double-byte character.
int FittingTextLength(const CString& text, int maxBytes);

// Registers a library's resources when the library is loaded: the module of that name is created if
// needed (joining the chain) and fill adds the resources to it.
struct CResourceRegistration {
    CResourceRegistration(const char* moduleName, void (*fill)(CResourceModule& module));
};
