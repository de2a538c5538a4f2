// The picture module loaded on first use: found beside libplatform.so, opened once and never closed, its
// entry point kept.
#include "platform/gdi/PictureModule.h"

#include "platform/base/LayerModules.h"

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

std::string ModuleFile(const ModuleState& state)
{
    return state.file.empty() ? LayerFolder() + CPictureModule::kFileName : state.file;
}

// Opens the module and finds its entry point.
PictureSurfaceMaker Load(const std::string& file)
{
    std::string reason;
    void* entry = OpenLayerModule(file, CPictureModule::kEntry, reason);
    if (!entry)
        throw CPictureModule::CLoadException(reason);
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
