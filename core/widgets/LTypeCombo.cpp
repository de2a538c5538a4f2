// CLTypeCombo: the by-layer item, the table's line types as items, and their samples and names.
#include "core/widgets/LTypeCombo.h"

#include "core/linetypes/LTypeArray.h"
#include "core/widgets/OwnerDrawItem.h"

CLTypeCombo::CLTypeCombo()
{
    m_byLayer.m_name = kByLayerLineTypeName;
}

CLTypeCombo::~CLTypeCombo() = default;

void CLTypeCombo::SetComboItems(CLTypeArray* table)
{
    int index = AddString("");
    if (index >= 0)
        SetItemDataPtr(index, &m_byLayer);
    if (!table)
        return;
    const int count = (int)table->GetSize();
    for (int i = 0; i < count; ++i) {
        CLineType2* lineType = table->GetLtype(i);
        index = AddString("");
        if (index >= 0)
            SetItemDataPtr(index, lineType);
    }
}

void CLTypeCombo::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    MeasureOwnerDrawItem(lpMeasureItemStruct);
}

void CLTypeCombo::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (!lpDrawItemStruct || !IsDrawingOpen() || lpDrawItemStruct->itemID == (UINT)-1)
        return;
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (!dc)
        return;
    // A failure while drawing leaves the item as far as it was drawn.
    try {
        DrawItemBackground(*dc, *lpDrawItemStruct);
        CLineType2* lineType = reinterpret_cast<CLineType2*>(lpDrawItemStruct->itemData);
        if (!lineType)
            return;
        DrawLineTypeSample(*dc, lpDrawItemStruct->rcItem, *lineType);
        dc->SetTextColor(RGB(0, 0, 0));
        if (!lineType->m_name.IsEmpty())
            dc->TextOut(lpDrawItemStruct->rcItem.left + 2, lpDrawItemStruct->rcItem.top + 1, lineType->m_name);
    } catch (...) {
    }
}
