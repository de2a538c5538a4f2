// CLTypeListBox: the sample and name of each line type; the empty last row shows only its background.
#include "core/widgets/LTypeListBox.h"

#include "core/linetypes/LineType2.h"
#include "core/widgets/OwnerDrawItem.h"

namespace {

// The name of a line type the drawing uses, which cannot be deleted.
constexpr COLORREF kInUseNameColor = 0x0000FF;

} // namespace

void CLTypeListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    MeasureOwnerDrawItem(lpMeasureItemStruct);
}

void CLTypeListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (!lpDrawItemStruct || !IsDrawingOpen() || lpDrawItemStruct->itemID == (UINT)-1)
        return;
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (!dc)
        return;
    DrawItemBackground(*dc, *lpDrawItemStruct);
    CLineType2* lineType = reinterpret_cast<CLineType2*>(lpDrawItemStruct->itemData);
    if (!lineType)
        return;
    DrawLineTypeSample(*dc, lpDrawItemStruct->rcItem, *lineType);
    dc->SetTextColor(lineType->m_inUse ? kInUseNameColor : RGB(0, 0, 0));
    dc->TextOut(lpDrawItemStruct->rcItem.left + 2, lpDrawItemStruct->rcItem.top + 3, lineType->m_name);
}
