// CDrawCombo: an owner-drawn drop-down list of colours shown as swatches (item data COLORREF, no text),
// and its four presets with the fixed colour choices of the background, grid, rubber band and snap
// marks, which the settings sheet's colour page uses.
#pragma once

#include "platform/controls/ComboBox.h"

class CDrawCombo : public CComboBox {
public:
    CDrawCombo() = default;
    ~CDrawCombo() override = default;

    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // Selects the first item of that colour and returns its index; -1, the selection unchanged, when
    // no item has it.
    int SelectColor(int color);
    // Appends the preset's colours (the combo is expected to be empty) and selects the given colour;
    // returns the number of colours.
    virtual int SetComboItems(int color) = 0;

protected:
    // Appends the colours, one item each, then selects color; returns count.
    int AppendColors(const COLORREF* colors, int count, int color);
};

class CBackColorCombo : public CDrawCombo {
public:
    int SetComboItems(int color) override;
};

class CGridColorCombo : public CDrawCombo {
public:
    int SetComboItems(int color) override;
};

class CRubColorCombo : public CDrawCombo {
public:
    int SetComboItems(int color) override;
};

class CSnapColorCombo : public CDrawCombo {
public:
    int SetComboItems(int color) override;
};
