// The picture module: libplatform_cairo.so, opened the first time a picture surface is asked for, and the
// one entry point through which the platform layer asks it for surfaces.
#pragma once

#include "platform/base/Exception.h"
#include "platform/gdi/PictureSurface.h"

#include <string>
#include <utility>

// A picture surface as it is asked for: the format, the file, and the size in the format's measure
// (pixels of an image, millimetres of a page).
struct PictureRequest {
    PictureFormat format = PictureFormat::Png;
    const char* path = nullptr;
    int widthPixels = 0;
    int heightPixels = 0;
    double widthMm = 0;
    double heightMm = 0;
};

// The module's entry point, exported as C under CPictureModule::kEntry: a new surface that the caller
// owns, or the exception CPictureSurface's Create functions name.
using PictureSurfaceMaker = CPictureSurface* (*)(const PictureRequest& request);

class CPictureModule {
public:
    static constexpr const char* kFileName = "libplatform_cairo.so";
    static constexpr const char* kEntry = "ZelvaMakePictureSurface";

    // A module that cannot be loaded, or that lacks the entry point; the reason names its file.
    class CLoadException : public CException {
    public:
        explicit CLoadException(std::string reason) : m_reason(std::move(reason)) {}
        std::string Describe() const override { return "the picture module cannot be loaded: " + m_reason; }

        std::string m_reason;
    };

    // The surface the module makes for the request, the module loaded first if it is not yet.
    static CPictureSurface* Make(const PictureRequest& request);
    // The file the module is loaded from: kFileName in the folder of libplatform.so, so that it is
    // found wherever the layer itself was found, or the file set with UseFile.
    static std::string File();
    // For tests: the module is loaded from path from now on (empty: from its own place again). A module
    // loaded before stays loaded, as surfaces it made may still be alive; only the entry point is
    // looked up anew.
    static void UseFile(const std::string& path);
};
