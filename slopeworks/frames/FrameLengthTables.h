// The frame-length tables of the frame quantity command: the marked frame rows laid out as tables of at
// most 20 rows side by side, or as one table of two column pairs. They read the accepted dialog only
// through CFrameLengthRows and make their lines through the command (the view's current line type, layer
// and scale).
#pragma once

#include "platform/base/String.h"

class CComBase;
class CMyObList;

// What the table builders read of the frame quantity dialog once it was accepted.
class CFrameLengthRows {
public:
    virtual ~CFrameLengthRows() = default;
    // The add-table check and the bracketed-lengths check.
    virtual int IsAddTable() const = 0;
    virtual int IsKakko() const = 0;
    // 0 horizontal frames, 1 vertical frames, 2 not registered.
    virtual int GetRegisterMode() const = 0;
    // The number of marked rows, and the row index of the n-th of them (-1 when there is none).
    virtual int GetCheckedCount() const = 0;
    virtual int GetCheckedRow(int n) const = 0;
    // A row's length text (a second line the bracketed length) and label.
    virtual CString GetLengthString(int row) const = 0;
    virtual CString GetNoString(int row) const = 0;
    virtual double GetTotalLength() const = 0;
    virtual double GetTotalKakkoLength() const = 0;
    // The decimals of lengths and of bracketed lengths in the tables, as the rounding settings give them
    // when the tables are built.
    virtual int GetLengthDecimals() const = 0;
    virtual int GetKakkoDecimals() const = 0;
};

// Rows per table of the side-by-side layout.
constexpr int kFrameTableRows = 20;

// Every marked row in tables of kFrameTableRows rows placed side by side, 5 mm apart: a new list the
// caller owns (empty without marked rows); null when the add-table check is off.
CMyObList* MakeFrameLengthTable(const CFrameLengthRows& rows, CComBase& command);
// Table index of the marked rows, perTable rows at most, moved right to its place beside the tables
// before it; the last one ends with the total row. Null when there is no such table.
CMyObList* MakeFrameLengthTableOne(const CFrameLengthRows& rows, CComBase& command, int perTable, int index);
// Every marked row in one table of two column pairs with the total at the right pair; null without marked
// rows.
CMyObList* MakeFrameLengthTableMultiCols(const CFrameLengthRows& rows, CComBase& command);
