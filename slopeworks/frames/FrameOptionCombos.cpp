// The line-type and layer combos of the slope frame option dialogs.
#include "slopeworks/frames/FrameOptionCombos.h"

#include "core/linetypes/Layer.h"
#include "core/linetypes/LayerActivation.h"
#include "core/widgets/LTypeCombo.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlMessages.h"

// Fills the two kinds of option combo and reads the choices back. Line types are shifted by one,
// since item 0 stands for -1: line type 4 selects item 5 and is stored as 4 again. Layers keep
// their index, and only the label counts from 1. The fill calls return early when there is no
// window to fill.
void FillLineTypeCombo(CWnd* dialog, int id, CLTypeCombo& combo, CLTypeArray* table, int lineType)
{
    if (combo.m_hWnd == nullptr && !combo.SubclassDlgItem((UINT)id, dialog))
        return;
    combo.ResetContent();
    if (table != nullptr)
        combo.SetComboItems(table);
    combo.SetCurSel(lineType + 1);
}

void FillLayerCombo(CComboBox& combo, CLayerActivation* layers, int layer)
{
    if (combo.m_hWnd == nullptr)
        return;
    combo.ResetContent();
    for (int index = 0; index < kFrameLayerCount; ++index) {
        CLayer* entry = layers != nullptr ? layers->GetLayer(index) : nullptr;
        CString item;
        item.Format("%d [ %s ]", index + 1, entry != nullptr ? entry->m_name.GetString() : "");
        combo.AddString(item);
    }
    combo.SetCurSel(layer);
}

void StoreLineTypeChoice(CComboBox& combo, int& lineType)
{
    // A missing window is treated like an empty selection, so the caller's value survives both;
    // without the test, CB_ERR would be stored as -2.
    const int item = combo.m_hWnd != nullptr ? combo.GetCurSel() : CB_ERR;
    if (item != CB_ERR)
        lineType = item - 1;
}

void StoreLayerChoice(CComboBox& combo, int& layer)
{
    const int item = combo.m_hWnd != nullptr ? combo.GetCurSel() : CB_ERR;
    if (item != CB_ERR)
        layer = item;
}
