// The resource registry: modules in registration order, the chain searched from the resource module on,
// CString::LoadString and the platform's LoadString.
#include "platform/window/Resources.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

// Module handles are small fake addresses: the host's first, then one per registered library.
constexpr uintptr_t kFirstModuleHandle = 0x400000;
// Index i has the handle 0x400000 + i * 0x10000, so the module at index 2 is 0x420000. HandleOf
// and Module convert in opposite directions and must keep using the same two constants.
constexpr uintptr_t kModuleHandleStep = 0x10000;

// A handle is nothing but an index into modules, so modules are only ever appended, never removed
// or reordered; otherwise handles already given out would name another module. Each module sits
// behind a unique_ptr so that its address stays the same when the vector grows. Module and Chain
// take no lock themselves: their callers hold the mutex.
struct ResourceRegistry {
    std::recursive_mutex mutex;
    std::vector<std::unique_ptr<CResourceModule>> modules;   // the host's first
    HINSTANCE resourceHandle = nullptr;

    static ResourceRegistry& Get()
    {
        // Created on first use, so a static CResourceRegistration can run before any other static
        // object of the program is built, and never deleted, so lookups still work while static
        // objects are destroyed.
        static ResourceRegistry* registry = new ResourceRegistry;
        return *registry;
    }

    ResourceRegistry()
    {
        // The host takes index 0 before anything can register, which is what lets
        // AfxGetInstanceHandle return HandleOf(0) without a lookup. It also means modules is never
        // empty.
        modules.push_back(std::make_unique<CResourceModule>(""));
        resourceHandle = HandleOf(0);
    }

    static HINSTANCE HandleOf(size_t index) { return (HINSTANCE)(kFirstModuleHandle + index * kModuleHandleStep); }

    CResourceModule* Module(HINSTANCE handle)
    {
        uintptr_t value = (uintptr_t)handle;
        // The lower bound is tested first because the unsigned subtraction would wrap for a
        // smaller value, null included. The remainder rejects values between two handles: 0x410000
        // gives index 1, while 0x410004 gives null.
        if (value < kFirstModuleHandle || (value - kFirstModuleHandle) % kModuleHandleStep != 0)
            return nullptr;
        size_t index = (value - kFirstModuleHandle) / kModuleHandleStep;
        return index < modules.size() ? modules[index].get() : nullptr;
    }

    // With three modules and 0x410000 as the resource handle, the chain is 0x410000, 0x400000,
    // 0x420000: the current one moves to the front and is left out of its usual place.
    std::vector<HINSTANCE> Chain()
    {
        std::vector<HINSTANCE> chain;
        if (Module(resourceHandle))
            chain.push_back(resourceHandle);
        for (size_t i = 0; i < modules.size(); ++i) {
            if (HandleOf(i) != resourceHandle)
                chain.push_back(HandleOf(i));
        }
        return chain;
    }

    // The first module of the chain for which find gives a resource, and that resource.
    template <typename Find>
    auto Search(Find find) -> decltype(find(*modules.front()))
    {
        // Held over the whole walk, so no module can be appended and the resource handle cannot
        // change between building the chain and searching it.
        std::lock_guard<std::recursive_mutex> lock(mutex);
        for (HINSTANCE handle : Chain()) {
            // Chain holds only handles that Module resolves, so the result is dereferenced without
            // a null test.
            if (auto* found = find(*Module(handle)))
                return found;
        }
        return nullptr;
    }
};

// The pointer leads into the map itself. Map nodes do not move when other ids are added, so it
// stays good until that id is removed; adding the same id again changes the value it points to.
template <typename Map>
auto FindIn(const Map& map, UINT id) -> const typename Map::mapped_type*
{
    auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace

const CString* CResourceModule::FindString(UINT id) const { return FindIn(m_strings, id); }
const MenuResource* CResourceModule::FindMenu(UINT id) const { return FindIn(m_menus, id); }
const std::any* CResourceModule::FindDialog(UINT id) const { return FindIn(m_dialogs, id); }
std::vector<UINT> CResourceModule::DialogIds() const
{
    // The map iterates by key, which gives the increasing order without a sort.
    std::vector<UINT> ids;
    for (const auto& [id, dialog] : m_dialogs)
        ids.push_back(id);
    return ids;
}

const BitmapResource* CResourceModule::FindBitmap(UINT id) const { return FindIn(m_bitmaps, id); }
const BitmapResource* CResourceModule::FindIcon(UINT id) const { return FindIn(m_icons, id); }

HINSTANCE AfxGetInstanceHandle() { return ResourceRegistry::HandleOf(0); }

HINSTANCE AfxGetResourceHandle()
{
    ResourceRegistry& registry = ResourceRegistry::Get();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    return registry.resourceHandle;
}

void AfxSetResourceHandle(HINSTANCE hInstResource)
{
    ResourceRegistry& registry = ResourceRegistry::Get();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    // An unknown handle would leave no resource module at all: keep the current one.
    if (registry.Module(hInstResource))
        registry.resourceHandle = hInstResource;
}

HINSTANCE AfxGetModuleHandleByName(const char* name)
{
    ResourceRegistry& registry = ResourceRegistry::Get();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    CString wanted(name);
    for (size_t i = 0; i < registry.modules.size(); ++i) {
        if (registry.modules[i]->GetName() == wanted)
            return ResourceRegistry::HandleOf(i);
    }
    // Appending leaves every earlier index, and so every earlier handle, as it was. The new module
    // becomes the last one searched.
    registry.modules.push_back(std::make_unique<CResourceModule>(name));
    return ResourceRegistry::HandleOf(registry.modules.size() - 1);
}

CResourceModule* AfxGetResourceModule(HINSTANCE hModule)
{
    ResourceRegistry& registry = ResourceRegistry::Get();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    return registry.Module(hModule);
}

std::vector<HINSTANCE> AfxGetResourceChain()
{
    ResourceRegistry& registry = ResourceRegistry::Get();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    return registry.Chain();
}

const CString* FindStringResource(UINT id)
{
    return ResourceRegistry::Get().Search([id](const CResourceModule& m) { return m.FindString(id); });
}

const MenuResource* FindMenuResource(UINT id)
{
    return ResourceRegistry::Get().Search([id](const CResourceModule& m) { return m.FindMenu(id); });
}

const std::any* FindDialogResource(UINT id)
{
    return ResourceRegistry::Get().Search([id](const CResourceModule& m) { return m.FindDialog(id); });
}

const BitmapResource* FindBitmapResource(UINT id)
{
    return ResourceRegistry::Get().Search([id](const CResourceModule& m) { return m.FindBitmap(id); });
}

const BitmapResource* FindIconResource(UINT id)
{
    return ResourceRegistry::Get().Search([id](const CResourceModule& m) { return m.FindIcon(id); });
}

HINSTANCE AfxFindResourceHandle(UINT id, const char* kind)
{
    ResourceRegistry& registry = ResourceRegistry::Get();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    // The kind must match one of the five words exactly, in lower case; any other word matches no
    // module and the result is null.
    CString what(kind);
    for (HINSTANCE handle : registry.Chain()) {
        const CResourceModule& module = *registry.Module(handle);
        bool found = (what == "string" && module.FindString(id)) || (what == "menu" && module.FindMenu(id)) ||
                     (what == "dialog" && module.FindDialog(id)) || (what == "bitmap" && module.FindBitmap(id)) ||
                     (what == "icon" && module.FindIcon(id));
        if (found)
            return handle;
    }
    return nullptr;
}

int FittingTextLength(const CString& text, int maxBytes)
{
    int length = text.GetLength();
    int count = 0;
    while (count < length) {
        // A lead byte that is the last byte of the text has no partner and counts as one byte, so
        // count never passes length.
        int step = IsDBCSLeadByte((BYTE)text[count]) && count + 1 < length ? 2 : 1;
        // For a one-byte character followed by a double-byte one and maxBytes 2, count stops at 1,
        // since 1 + 2 exceeds 2. With maxBytes zero or negative the result is 0.
        if (count + step > maxBytes)
            break;
        count += step;
    }
    return count;
}

int CopyTextToBuffer(const CString& text, LPTSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // One byte is kept back for the terminator; with size 1 nothing but the terminator is written.
    int count = FittingTextLength(text, size - 1);
    std::memcpy(buffer, text.GetString(), (size_t)count);
    buffer[count] = '\0';
    return count;
}

int LoadString(HINSTANCE hInstance, UINT uID, LPTSTR lpBuffer, int cchBufferMax)
{
    // Emptied before the lookup, so an unknown module or a missing id leaves an empty text in the
    // buffer.
    if (lpBuffer && cchBufferMax > 0)
        lpBuffer[0] = '\0';
    ResourceRegistry& registry = ResourceRegistry::Get();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    // Only the module given is searched, not the chain, unlike CString::LoadString. The lock is
    // held until the text is copied.
    CResourceModule* module = registry.Module(hInstance);
    const CString* text = module ? module->FindString(uID) : nullptr;
    return text ? CopyTextToBuffer(*text, lpBuffer, cchBufferMax) : 0;
}

BOOL CString::LoadString(UINT id)
{
    const CString* text = FindStringResource(id);
    if (!text) {
        // A failed load clears the string, so the text it held before cannot pass for the
        // resource.
        Empty();
        return FALSE;
    }
    *this = *text;
    return TRUE;
}

CResourceRegistration::CResourceRegistration(const char* moduleName, void (*fill)(CResourceModule& module))
{
    // Registrations under one name share one module, and for an id added twice the later one
    // stands. The registry's lock is already released when fill runs.
    CResourceModule* module = AfxGetResourceModule(AfxGetModuleHandleByName(moduleName));
    if (module && fill)
        fill(*module);
}
