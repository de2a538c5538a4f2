// The texts and number marks the area drawing, the area table and the figure annotation make: one text
// of a font, a line type and a layer, and the numbered balloon that replaces it.
#pragma once

#include "core/geometry/DPoint.h"
#include "platform/base/String.h"

class CStroke;
class CText;

// Text alignments: centred on the baseline, centred below the top, centred both ways, right and left
// end on the baseline.
constexpr unsigned kAreaTextCentreBottom = 14;
constexpr unsigned kAreaTextCentreTop = 6;
constexpr unsigned kAreaTextCentre = 22;
constexpr unsigned kAreaTextRightBottom = 10;
constexpr unsigned kAreaTextLeftBottom = 8;

struct AreaTextStyle {
    CString font;
    int charSet;
    int lineType;
    int layer;   // below 0: the view's current layer
};

// A new text (spacing 0) of the style.
CText* NewAreaText(const CString& text, CDPoint origin, double width, double height, double angle, unsigned flags,
                   const AreaTextStyle& style);
// A triangle's number mark at position: a text size wide in all (centred both ways), or, for a symbol
// 1 .. 3, a balloon of type symbol - 1 around it. Null for an empty label.
CStroke* NewNumberMark(const CString& label, CDPoint position, double size, int symbol, const AreaTextStyle& style);
