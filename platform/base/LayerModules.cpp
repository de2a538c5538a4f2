// The layer's own folder, found from one of its functions, and the modules opened beside it.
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

std::string LayerModuleEntry::FileLocked() const
{
    return m_file.empty() ? LayerFolder() + m_fileName : m_file;
}

void* LayerModuleEntry::Get(std::string& reason)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_found)
        return m_found;
    // Modules are never closed: the libraries below them (Cairo, fontconfig, libxml2) keep process-wide
    // state that does not survive being unloaded.
    const std::string file = FileLocked();
    dlerror();
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        reason = why ? why : file + ": cannot be opened";
        return nullptr;
    }
    m_found = dlsym(module, m_entry);
    if (!m_found)
        reason = file + ": it has no entry point " + m_entry;
    return m_found;
}

std::string LayerModuleEntry::File()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return FileLocked();
}

void LayerModuleEntry::UseFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_file = path;
    m_found = nullptr;
}
