// CLayerCombo: the table's layers as items, drawn with their icons, the sample of their dependent line
// type from the view's line-type table, and their short names.
#include "core/widgets/LayerCombo.h"

#include "core/hostlink/HostProtocol.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "core/widgets/Darvex2Resources.h"
#include "core/widgets/OwnerDrawItem.h"

namespace {

constexpr int kIconSize = 16;

// The item's layer when it is one of the layers of the view's table: item data that is no layer of the
// drawing (the combo's error value, a layer already deleted) is not touched.
CLayer* LayerOfItem(CWnd* view, ULONG_PTR itemData)
{
    if (itemData == 0 || itemData == (ULONG_PTR)(LONG_PTR)CB_ERR)
        return nullptr;
    auto* table = reinterpret_cast<CLayerActivation*>(view->SendMessage(WM_CAD_GET_LAYERS));
    if (!table)
        return nullptr;
    for (int index = 0; index < table->GetCount(); ++index)
        if ((ULONG_PTR)table->GetLayer(index) == itemData)
            return table->GetLayer(index);
    return nullptr;
}

// A line in the GDI style of the line type's style code (0..4 are PS_SOLID .. PS_DASHDOTDOT), half its
// width index wide, in its standard colour.
void DrawDependentLineType(CDC& dc, CWnd* view, const CLayer& layer, const RECT& item)
{
    auto* lineTypes = reinterpret_cast<CLTypeArray*>(view->SendMessage(WM_CAD_GET_LTYPES));
    CLineType2* lineType = lineTypes ? lineTypes->GetLtype(layer.GetDependLinetypeId()) : nullptr;
    if (!lineType)
        return;
    CPen pen;
    if (!pen.CreatePen(lineType->m_style, lineType->m_width / 2, lineType->m_stdColor))
        return;
    CPen* previous = dc.SelectObject(&pen);
    const int y = (item.top + item.bottom) / 2;
    dc.MoveTo(item.left + 50, y);
    dc.LineTo(item.right - 10, y);
    dc.SelectObject(previous);
}

void DrawIcon(CDC& dc, CDC& memory, UINT bitmapId, int x, int y)
{
    CBitmap icon;
    if (!icon.LoadBitmap(bitmapId))
        return;
    CBitmap* previous = memory.SelectObject(&icon);
    dc.BitBlt(x, y, kIconSize, kIconSize, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(previous);
}

} // namespace

void CLayerCombo::SetComboItems(CLayerActivation* table)
{
    if (!table)
        return;
    const int count = table->GetCount();
    for (int i = 0; i < count; ++i) {
        int index = AddString("");
        if (index >= 0)
            SetItemDataPtr(index, table->GetLayer(i));
    }
}

void CLayerCombo::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    MeasureOwnerDrawItem(lpMeasureItemStruct);
}

void CLayerCombo::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (!lpDrawItemStruct)
        return;
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (!dc)
        return;
    try {
        CDC memory;
        if (!memory.CreateCompatibleDC(dc))
            return;
        CWnd* view = GetViewPtr();
        if (!DrawsItemArea(*lpDrawItemStruct) || !view)
            return;
        CLayer* layer = LayerOfItem(view, lpDrawItemStruct->itemData);
        if (!layer)
            return;
        const RECT& item = lpDrawItemStruct->rcItem;
        DrawItemBackground(*dc, *lpDrawItemStruct);
        DrawDependentLineType(*dc, view, *layer, item);
        // The icons show the layer's own flags, the active layer's too.
        DrawIcon(*dc, memory, layer->m_visible ? IDB_LAYER_VISIBLE : IDB_LAYER_HIDDEN, item.left + 2, item.top + 2);
        DrawIcon(*dc, memory, layer->m_enable ? IDB_LAYER_UNLOCKED : IDB_LAYER_LOCKED, item.left + 20, item.top + 2);
        dc->TextOut(item.left + 40, item.top + 1, layer->GetShortName());
    } catch (...) {
    }
}
