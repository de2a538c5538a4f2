// The layer's own folder, found from one of its functions, and the opening of a module beside it.
#include "platform/base/LayerModules.h"

#include <dlfcn.h>

std::string LayerFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&LayerFolder), &info) == 0 || !info.dli_fname)
        return std::string();
    std::string library = info.dli_fname;
    size_t slash = library.rfind('/');
    return slash == std::string::npos ? std::string() : library.substr(0, slash + 1);
}

void* OpenLayerModule(const std::string& file, const char* entry, std::string& reason)
{
    // Modules are never closed: the libraries below them (Cairo, fontconfig, libxml2) keep process-wide
    // state that does not survive being unloaded.
    dlerror();
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        reason = why ? why : file + ": cannot be opened";
        return nullptr;
    }
    void* found = dlsym(module, entry);
    if (!found)
        reason = file + ": it has no entry point " + entry;
    return found;
}
