// CLayerCombo: an owner-drawn combo box of the layers of a table, each with its visibility and lock
// icons, its short name and a sample of its dependent line type. Items point to the table's layers,
// which stay the table's.
#pragma once

#include "platform/controls/ComboBox.h"

class CLayerActivation;

class CLayerCombo : public CComboBox {
public:
    CLayerCombo() = default;
    ~CLayerCombo() override = default;

    // Appends every layer of the table in order (the combo is not emptied first): item k is the layer at
    // index k.
    void SetComboItems(CLayerActivation* table);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
};
