// The picture surfaces' Create functions: each asks the picture module for the surface.
#include "platform/gdi/PictureSurface.h"

#include "platform/gdi/PictureModule.h"

namespace {

std::unique_ptr<CPictureSurface> Make(const PictureRequest& request)
{
    return std::unique_ptr<CPictureSurface>(CPictureModule::Make(request));
}

} // namespace

std::unique_ptr<CPictureSurface> CPictureSurface::CreatePng(const char* path, int width, int height)
{
    PictureRequest request;
    request.format = PictureFormat::Png;
    request.path = path;
    request.widthPixels = width;
    request.heightPixels = height;
    return Make(request);
}

std::unique_ptr<CPictureSurface> CPictureSurface::CreateSvg(const char* path, double widthMm, double heightMm)
{
    PictureRequest request;
    request.format = PictureFormat::Svg;
    request.path = path;
    request.widthMm = widthMm;
    request.heightMm = heightMm;
    return Make(request);
}

std::unique_ptr<CPictureSurface> CPictureSurface::CreatePdf(const char* path, double widthMm, double heightMm)
{
    PictureRequest request;
    request.format = PictureFormat::Pdf;
    request.path = path;
    request.widthMm = widthMm;
    request.heightMm = heightMm;
    return Make(request);
}
