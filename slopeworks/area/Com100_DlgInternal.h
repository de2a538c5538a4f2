// The slope area input dialog's sources share these: the columns of its two grids, the text of a whole
// number and the guard that suspends a grid's change events while the dialog writes many cells.
#pragma once

#include "slopeworks/shared/SpreadSheet6.h"

#include "platform/base/String.h"

namespace com100_dlg_detail {

// Columns of the ABC grid.
constexpr LONG kColA = 1, kColB = 2, kColC = 3;
constexpr LONG kColKakkoA = 4, kColKakkoC = 6;
constexpr LONG kColDirection = 7, kColStep = 8, kColShape = 9;
// Columns of the xyz grid.
constexpr LONG kColZ = 3, kColNo = 4, kColXyzDirection = 8;

inline CString IntText(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

// Change events suspended while the dialog writes many cells.
struct QuietGrid {
    explicit QuietGrid(CSpreadSheet6& grid) : grid(grid)
    {
        grid.SetReDraw(FALSE);
        grid.SetEventEnabled(0, 0);
    }
    ~QuietGrid()
    {
        grid.SetEventEnabled(0, 1);
        grid.SetReDraw(TRUE);
    }
    CSpreadSheet6& grid;
};

} // namespace com100_dlg_detail
