// CSizeTypeComboBox: an owner-drawn list of the four dimension arrangements (item data 0..3, no text),
// each shown as two extension lines with the dimension line and arrows of that arrangement. For the
// host's dimension settings dialog.
#pragma once

#include "platform/controls/ComboBox.h"

// Arrangements listed: 0 no dimension line, 1 arrows inside, 2 arrows outside, 3 line through, arrows
// outside.
constexpr int kSizeTypeCount = 4;

class CSizeTypeComboBox : public CComboBox {
public:
    CSizeTypeComboBox() = default;
    ~CSizeTypeComboBox() override = default;

    // Appends the four arrangements 0..3 in order.
    void SetComboItems();
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    // Draws in the pen of the context; nothing while the application's main window has no child window.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};
