// CArrowComboBox: the nine mark styles as items, and their pictures drawn in the pen of the context.
#include "core/widgets/ArrowComboBox.h"

#include "core/widgets/OwnerDrawItem.h"

namespace {

// The mark at the left end of the line, drawn with the selected pen; fill is the pen-coloured brush.
void DrawMark(CDC& dc, int style, int left, int y, CBrush& fill)
{
    switch (style) {
    case 1:
        dc.MoveTo(left + 10, y);
        dc.LineTo(left + 22, y + 5);
        dc.MoveTo(left + 10, y);
        dc.LineTo(left + 22, y - 5);
        break;
    case 2: {
        const POINT triangle[] = {{left + 10, y}, {left + 22, y + 5}, {left + 22, y - 5}};
        CBrush* previous = dc.SelectObject(&fill);
        dc.Polygon(triangle, 3);
        dc.SelectObject(previous);
        break;
    }
    case 3:
        dc.MoveTo(left + 10, y);
        dc.LineTo(left + 22, y - 5);
        break;
    case 4:
        dc.MoveTo(left + 10, y - 5);
        dc.LineTo(left + 22, y - 5);
        break;
    case 5:
        dc.MoveTo(left + 4, y + 4);
        dc.LineTo(left + 17, y - 7);
        break;
    case 6:
    case 7: {
        CGdiObject* previous = style == 6 ? dc.SelectStockObject(HOLLOW_BRUSH) : dc.SelectObject(&fill);
        dc.Ellipse(left + 3, y + 7, left + 17, y - 7);
        dc.SelectObject(previous);
        break;
    }
    case 8:
        dc.MoveTo(left + 5, y + 5);
        dc.LineTo(left + 16, y - 6);
        dc.MoveTo(left + 5, y - 5);
        dc.LineTo(left + 16, y + 6);
        break;
    default:
        break;
    }
}

} // namespace

void CArrowComboBox::SetComboItems()
{
    AddNumberedItems(*this, kArrowStyleCount);
}

void CArrowComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    MeasureOwnerDrawItem(lpMeasureItemStruct);
}

void CArrowComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* dc = IsDrawingOpen() ? BeginNumberedItem(lpDrawItemStruct) : nullptr;
    if (!dc)
        return;

    // The filled marks take the colour of the pen the context holds.
    LOGPEN pen{};
    if (CPen* current = dc->GetCurrentPen())
        current->GetLogPen(&pen);
    CBrush fill;
    fill.CreateSolidBrush(pen.lopnColor);

    const CRect item(lpDrawItemStruct->rcItem);
    const int y = (item.top + item.bottom) / 2;
    dc->MoveTo(item.right - 10, y);
    dc->LineTo(item.left + 10, y);
    DrawMark(*dc, (int)lpDrawItemStruct->itemData, item.left, y, fill);
}
