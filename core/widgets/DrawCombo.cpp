// CDrawCombo: colour swatches as items, the search by colour, and the colour tables of its presets.
#include "core/widgets/DrawCombo.h"

#include "core/widgets/OwnerDrawItem.h"

#include <iterator>

namespace {

constexpr COLORREF kBackColors[] = {0x000000, 0x808080, 0xC0C0C0, 0xD8EAEC, 0xFFFFFF, 0x800000, 0x000080, 0x008000};
constexpr COLORREF kGridColors[] = {0xFF0000, 0x00FF00, 0x0000FF, 0x800000, 0x008000, 0x000080,
                                    0x000000, 0x808080, 0xC0C0C0, 0xD8EAEC, 0xFFFFFF};
constexpr COLORREF kRubColors[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800000,
                                   0x008000, 0x000080, 0x000000, 0x808080, 0xC0C0C0, 0xD8EAEC, 0xFFFFFF};
constexpr COLORREF kSnapColors[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFF00FF, 0xFFFF00,
                                    0x00FFFF, 0x808080, 0xC0C0C0, 0xD8EAEC, 0xFFFFFF};

// The swatch's inset from the item's edges.
constexpr int kSwatchInset = 2;

} // namespace

void CDrawCombo::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    MeasureOwnerDrawItem(lpMeasureItemStruct);
}

// White around a swatch of the item's colour; a selected item looks like any other.
void CDrawCombo::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (!lpDrawItemStruct || lpDrawItemStruct->itemID == (UINT)-1 || !DrawsItemArea(*lpDrawItemStruct))
        return;
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (!dc)
        return;
    CRect item(lpDrawItemStruct->rcItem);
    dc->FillSolidRect(&item, RGB(255, 255, 255));
    CRect swatch = item;
    swatch.DeflateRect(kSwatchInset, kSwatchInset);
    dc->FillSolidRect(&swatch, (COLORREF)lpDrawItemStruct->itemData);
    if (lpDrawItemStruct->itemState & ODS_FOCUS)
        dc->DrawFocusRect(&item);
}

int CDrawCombo::SelectColor(int color)
{
    const int count = GetCount();
    for (int index = 0; index < count; ++index) {
        if ((COLORREF)GetItemData(index) == (COLORREF)color) {
            SetCurSel(index);
            return index;
        }
    }
    return -1;
}

int CDrawCombo::AppendColors(const COLORREF* colors, int count, int color)
{
    for (int i = 0; i < count; ++i) {
        int index = AddString("");
        if (index >= 0)
            SetItemData(index, colors[i]);
    }
    SelectColor(color);
    return count;
}

int CBackColorCombo::SetComboItems(int color) { return AppendColors(kBackColors, (int)std::size(kBackColors), color); }
int CGridColorCombo::SetComboItems(int color) { return AppendColors(kGridColors, (int)std::size(kGridColors), color); }
int CRubColorCombo::SetComboItems(int color) { return AppendColors(kRubColors, (int)std::size(kRubColors), color); }
int CSnapColorCombo::SetComboItems(int color) { return AppendColors(kSnapColors, (int)std::size(kSnapColors), color); }
