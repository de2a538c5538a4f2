// The picture surfaces' Create functions: each asks the picture module for the surface.
#include "platform/gdi/PictureSurface.h"

#include "platform/gdi/PictureModule.h"

namespace {

std::unique_ptr<CPictureSurface> Make(const PictureRequest& request)
{
    return std::unique_ptr<CPictureSurface>(CPictureModule::Make(request));
}

// A page of widthMm x heightMm in the format.
std::unique_ptr<CPictureSurface> MakePage(PictureFormat format, const char* path, double widthMm, double heightMm)
{
    PictureRequest request;
    request.format = format;
    request.path = path;
    request.widthMm = widthMm;
    request.heightMm = heightMm;
    return Make(request);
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
    return MakePage(PictureFormat::Svg, path, widthMm, heightMm);
}

std::unique_ptr<CPictureSurface> CPictureSurface::CreatePdf(const char* path, double widthMm, double heightMm)
{
    return MakePage(PictureFormat::Pdf, path, widthMm, heightMm);
}
