// CArrowComboBox: an owner-drawn drop-down list of the nine line-end marks (item data: the style
// 0..8, no text), each shown as a short line with its mark at the left end. Exported for the host's own
// dialogs and toolbars.
#pragma once

#include "platform/controls/ComboBox.h"

// Styles of the list: 0 no mark, then the mark types 1..8 of the arrow and circle marks.
constexpr int kArrowStyleCount = 9;

class CArrowComboBox : public CComboBox {
public:
    CArrowComboBox() = default;
    ~CArrowComboBox() override = default;

    // Appends the nine styles 0..8 in order.
    void SetComboItems();
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    // Draws nothing while no drawing is open in the host's main window.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};
