// The picture module loaded on first use: found beside libplatform.so, opened once and never closed, its
// entry point kept.
#include "platform/gdi/PictureModule.h"

#include "platform/base/LayerModules.h"

namespace {

LayerModuleEntry& Module()
{
    static LayerModuleEntry module(CPictureModule::kFileName, CPictureModule::kEntry);
    return module;
}

} // namespace

CPictureSurface* CPictureModule::Make(const PictureRequest& request)
{
    std::string reason;
    void* entry = Module().Get(reason);
    if (!entry)
        throw CPictureModule::CLoadException(reason);
    return reinterpret_cast<PictureSurfaceMaker>(entry)(request);
}

std::string CPictureModule::File()
{
    return Module().File();
}

void CPictureModule::UseFile(const std::string& path)
{
    Module().UseFile(path);
}
