// CLTypeToolBar: the toolbar with the current drawing's line types and layers, each in an owner-drawn
// combo; the host reads the user's choices from it.
#pragma once

#include "core/ui/MyToolBar.h"
#include "core/widgets/LTypeCombo.h"
#include "core/widgets/LayerCombo.h"

// The combos' ids, the command ids of the buttons they replace.
constexpr UINT IDC_LTYPE_COMBO = 32816;
constexpr UINT IDC_LAYER_COMBO = 32818;

class CLTypeToolBar : public CMyToolBar {
    ZV_DECLARE_DYNAMIC(CLTypeToolBar)
public:
    CLTypeToolBar();
    ~CLTypeToolBar() override;

    // Makes both combos inside the bar; 1 when both exist.
    int CreateCombo();
    // Lists the line-type table (a CLTypeArray) after the by-layer item and selects the item selection,
    // a line-type id + 1. Another kind of table, or none, leaves only the by-layer item.
    void UpdateLTypeCombo(int selection, CObArray* table);
    // Lists the layer table (a CLayerActivation) and selects the layer at index selection. Another kind
    // of table, or none, leaves the combo empty.
    void UpdateLayerCombo(int selection, CObject* table);
    // Appends the layers of the drawing view's table, when it answers with one (the combo is not emptied).
    void SetLayerString();
    // The current item of each combo, -1 when none; the line-type id is the item - 1.
    int GetLTypeSelection();
    int GetLayerSelection();

    CLTypeCombo m_ltypeCombo;
    CLayerCombo m_layerCombo;
};
