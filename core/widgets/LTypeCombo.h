// CLTypeCombo: an owner-drawn combo box of line types, each with a sample of its pattern and its name;
// its first item is the by-layer choice (line-type id -1). Items point to the table's line types, which
// stay the table's.
#pragma once

#include "core/linetypes/LineType2.h"
#include "platform/controls/ComboBox.h"

class CLTypeArray;

// The name of the by-layer choice, the first item of the combo.
inline constexpr const char* kByLayerLineTypeName = "*レイヤ基本線種";

class CLTypeCombo : public CComboBox {
public:
    CLTypeCombo();
    ~CLTypeCombo() override;

    // Appends the by-layer item, then every line type of the table in order (the combo is not emptied
    // first): item 0 stands for id -1, item k for the line type at index k - 1.
    void SetComboItems(CLTypeArray* table);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

private:
    // The by-layer choice: no pens, so it shows only its name.
    CLineType2 m_byLayer;
};
