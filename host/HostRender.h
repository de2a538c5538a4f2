// Renders the entities of a drawing view into a picture file through a picture surface: PNG and SVG
// fitted to the drawing's extent with a margin, PDF true to scale on the document's sheet.
#pragma once

#include "platform/base/String.h"

class CHostView;
class FileWriter;

enum class HostPictureKind { Png, Svg, Pdf };

// The largest PDF page the picture surface makes, in mm on each side.
constexpr double kMaxPdfPageMm = 5080.0;

// A PNG of width x height pixels and an SVG page of width x height pixels at 96 pixels per inch (in
// 0.1 mm device units) show the drawing fitted to its extent with a margin. A PDF page is drawn true to
// scale with the printer transform in 0.1 mm (one paper millimetre is one millimetre on the page): it
// is the document's sheet, centred on the paper origin, or, when the drawing's extent leaves the sheet,
// the sheet grown to hold the extent and its margin (centred on the extent instead where that would be
// larger than a page can be); width and height do not apply to it.
// False with a one-line error ("<path>: ...") when the file cannot be written or a PDF page would be
// larger than kMaxPdfPageMm a side; nothing is then left under path. Selected entities are drawn like the
// others. The view's transform is used for the drawing and put back afterwards.
bool RenderDrawing(CHostView* view, const char* path, HostPictureKind kind, int width, int height,
                   CString& error);
// The same into out, a file being written whole (its name in out.Name()), which it leaves open.
bool RenderDrawing(CHostView* view, FileWriter& out, HostPictureKind kind, int width, int height, CString& error);
