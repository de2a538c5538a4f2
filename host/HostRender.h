// Renders the entities of a drawing view into a picture file (PNG, SVG or PDF) through the Cairo
// surface, with a view transform fitted to the drawing's extent and a margin.
#pragma once

#include "platform/String.h"

class CHostView;

enum class HostPictureKind { Png, Svg, Pdf };

// width and height in pixels (PNG, SVG); a PDF is one page fitted the same way. False with a one-line
// error when the file cannot be written; nothing is then left under path.
// An SVG page measures width x height pixels at 96 pixels per inch, a PDF page is the document's sheet;
// both are drawn in 0.1 mm device units. Selected entities are drawn like the others. The view's
// transform is used for the drawing and put back afterwards.
bool RenderDrawing(CHostView* view, const char* path, HostPictureKind kind, int width, int height,
                   CString& error);
