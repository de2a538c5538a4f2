// DxfEntityStyle, the line-type groups of one DXF entity (linetype name, colour number, line weight)
// and the line type they make; every entity reader collects them the same way.
#pragma once

#include "core/dxf/DxfGroup.h"
#include "platform/base/Types.h"

class CLineType2;

struct DxfEntityStyle {
    bool styleRead = false;
    int style = 0;
    bool colourRead = false;
    COLORREF colour = RGB(0, 0, 0);
    int widthIndex = kDxfDefaultWidthIndex;    // unless the entity gives its line weight
    // The colour number 0 and the linetype BYBLOCK (in any case): inside a block, the entity takes the
    // colour or the line type of the INSERT that places it. Read as any other colour and name besides.
    bool colourByBlock = false;
    bool styleByBlock = false;

    // Takes a linetype-name or colour-number pair; false for any other code. Colour 256 and the
    // linetype BYLAYER (in any case) are taken as no group of their code.
    bool Take(int code, const CString& value);
    // Takes a line-weight pair; false for any other code.
    bool TakeWeight(int code, const CString& value);
    // Only an entity that names a linetype or a colour gets a line type of its own.
    bool Given() const { return styleRead || colourRead; }
    // A new line type of the style, width and colour read (CLineType2::FromDxf); the caller owns it.
    CLineType2* NewLineType() const;
    // A line type equal to NewLineType()'s, to search a table with: made once for each style, width and
    // colour (a line type depends on nothing else) and kept for the program, so that an entity whose
    // line type the table has already makes none (nor its pens). Never to be changed or kept.
    CLineType2* LineTypeKey() const;
};
