// The picture module loaded on first use: found beside libplatform.so, opened once and never closed, its
// entry point kept.
#include "platform/gdi/PictureModule.h"

#include <dlfcn.h>

#include <mutex>

namespace {

struct ModuleState {
    std::mutex mutex;
    std::string file;                       // set by UseFile; empty: beside libplatform.so
    PictureSurfaceMaker maker = nullptr;    // null until the module is loaded
};

ModuleState& State()
{
    static ModuleState state;
    return state;
}

// The folder libplatform.so was loaded from (with its slash), found from one of its own functions.
std::string LayerFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&CPictureModule::Make), &info) == 0 || !info.dli_fname)
        return std::string();
    std::string library = info.dli_fname;
    size_t slash = library.rfind('/');
    return slash == std::string::npos ? std::string() : library.substr(0, slash + 1);
}

std::string ModuleFile(const ModuleState& state)
{
    return state.file.empty() ? LayerFolder() + CPictureModule::kFileName : state.file;
}

// Opens the module and finds its entry point. The module is never closed: Cairo and fontconfig keep
// process-wide state that does not survive being unloaded.
PictureSurfaceMaker Load(const std::string& file)
{
    dlerror();
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        throw CPictureModule::CLoadException(reason ? reason : file + ": cannot be opened");
    }
    void* entry = dlsym(module, CPictureModule::kEntry);
    if (!entry)
        throw CPictureModule::CLoadException(file + ": it has no entry point " + CPictureModule::kEntry);
    return reinterpret_cast<PictureSurfaceMaker>(entry);
}

} // namespace

CPictureSurface* CPictureModule::Make(const PictureRequest& request)
{
    PictureSurfaceMaker maker;
    {
        ModuleState& state = State();
        std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.maker)
            state.maker = Load(ModuleFile(state));
        maker = state.maker;
    }
    return maker(request);
}

std::string CPictureModule::File()
{
    ModuleState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return ModuleFile(state);
}

void CPictureModule::UseFile(const std::string& path)
{
    ModuleState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.file = path;
    state.maker = nullptr;
}
