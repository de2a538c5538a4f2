// The picture surfaces (a PNG image, an SVG or PDF page) as the rest of the system sees them: a surface
// that is finished into a file, made through the picture module the first time one is asked for.
#pragma once

#include "platform/gdi/Surface.h"

#include <memory>
#include <string>

class FileWriter;

enum class PictureFormat { Png, Svg, Pdf };

// The picture libraries (Cairo, fontconfig, FreeType and theirs) live in a module of their own,
// libplatform_cairo.so beside libplatform.so, so that a program that never writes a picture never
// loads them (see PictureModule.h). The rules of a picture are those of CCairoSurface (CairoSurface.h).
class CPictureSurface : public CSurface {
public:
    // A PNG image of width x height pixels (1 .. 32767 each, at most kMaxBitmapPixels in all) at 96
    // pixels per inch; else CInvalidArgException.
    static std::unique_ptr<CPictureSurface> CreatePng(const char* path, int width, int height);
    // An SVG or PDF page of widthMm x heightMm (0.1 .. 5080 mm each); else CInvalidArgException.
    static std::unique_ptr<CPictureSurface> CreateSvg(const char* path, double widthMm, double heightMm);
    static std::unique_ptr<CPictureSurface> CreatePdf(const char* path, double widthMm, double heightMm);
    // Each of them throws CPictureModule::CLoadException when the picture module cannot be loaded.

    // Ends the drawing (later primitives draw nothing) and writes the file: under a temporary name in
    // the same folder, renamed to the path when complete. A failure raises CFileException and leaves
    // nothing new under the path; calling again writes the same picture again. Destroying the surface
    // without it writes nothing.
    virtual void Finish() = 0;
    // Ends the drawing as Finish does and writes the picture into out, a file being written whole that
    // stays open, in place of a file of its own under the path (which then names the picture in a
    // failure only). A failure raises CFileException (out's own as out raises it).
    virtual void FinishInto(FileWriter& out) = 0;
    virtual PictureFormat Format() const = 0;
    virtual const std::string& Path() const = 0;
};
