// What the owner-drawn lists of this library share: the fixed item height, the background of an item
// (selected, focused), the test for an open drawing, and the line-type sample of the line-type controls.
#pragma once

#include "platform/controls/ComboBox.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/Window.h"

#include <functional>
#include <utility>
#include <vector>

class CLineType2;

// Items of the owner-drawn lists are this many pixels high.
constexpr UINT kOwnerDrawItemHeight = 20;
// The fill of a selected item.
constexpr COLORREF kSelectedItemColor = 0xD2E6E6;

// Answers a measuring request with kOwnerDrawItemHeight.
void MeasureOwnerDrawItem(LPMEASUREITEMSTRUCT item);
// True when the request asks to draw the whole item, its selection or its focus.
bool DrawsItemArea(const DRAWITEMSTRUCT& item);
// The item filled with kSelectedItemColor when selected, white otherwise, and the focus rectangle over
// it when it has the focus; only for the actions of DrawsItemArea.
void DrawItemBackground(CDC& dc, const DRAWITEMSTRUCT& item);
// True while a drawing is open: the main window's MDI client has a child window.
bool IsDrawingOpen();
// Appends count items without text to the combo, item i carrying the number i (a picture's kind).
void AddNumberedItems(CComboBox& combo, int count);
// The context to draw an item of a numbered picture list in, its background drawn: null (nothing to
// draw) for no request, the empty item (-1), an action other than those of DrawsItemArea or no context.
CDC* BeginNumberedItem(const DRAWITEMSTRUCT* item);

// A pattern of pieces (from, to: pixels from the start of a repetition) laid along row y with the
// selected pen, a repetition every step pixels from start while it begins before end, every piece cut
// at end; afterRepetition (when given) runs after each repetition with its start and number.
using PatternPieces = std::vector<std::pair<int, int>>;
void DrawRepeatedPattern(CDC& dc, int start, int end, int y, const PatternPieces& pieces, int step,
                         const std::function<void(int x, int repetition)>& afterRepetition = {});

// The sample of a line style in an item, drawn with the selected pen: pieces from left + 10 on along
// the middle row, each cut at right - 10 (styles 0..4; other styles draw nothing).
void DrawLineTypeSample(CDC& dc, const RECT& item, int style);
// The sample of a line type in its standard pen, the previous pen selected back; nothing when the pen
// has no drawing object (the by-layer entry).
void DrawLineTypeSample(CDC& dc, const RECT& item, CLineType2& lineType);
