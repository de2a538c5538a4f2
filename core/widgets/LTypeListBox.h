// CLTypeListBox: the owner-drawn list of line types of the line-type list dialog: a sample and the name
// of each, the name in red for a line type the drawing uses. An item without a line type is the list's
// empty last row.
#pragma once

#include "platform/controls/ListBox.h"

class CLTypeListBox : public CListBox {
public:
    CLTypeListBox() = default;
    ~CLTypeListBox() override = default;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
};
