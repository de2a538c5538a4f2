// A user's hand on the spreadsheet control: clicks, typing, combo choices, selections, right clicks and
// keys, each with the events the control sends its container.
#include "platform/grid/SpreadSheetControl.h"

#include "platform/window/Application.h"

#include <cmath>
#include <cstdlib>

bool CSpreadSheetControl::Fire(DISPID id, std::vector<VARIANT> args)
{
    if (!m_hWnd)
        return false;
    FireControlEvent(m_hWnd, id, args);
    // A cancel flag (the last argument of the leave-cell event) set by a handler.
    return id == kSpreadEventLeaveCell && !args.empty() && VariantToBool(args.back());
}

bool CSpreadSheetControl::ChangeEventsOn() const
{
    auto it = m_eventSwitches.find(0);
    return it == m_eventSwitches.end() || it->second != 0;
}

// Moves the active cell as the user does: the leave-cell event first, whose handler may cancel.
BOOL CSpreadSheetControl::MoveActive(LONG col, LONG row)
{
    if (col == m_activeCol && row == m_activeRow)
        return TRUE;
    m_editing = false;
    VARIANT cancel = MakeVariantBool(FALSE);
    VARIANT cancelRef;
    cancelRef.vt = VT_BYREF | VT_VARIANT;
    cancelRef.pvarVal = &cancel;
    std::vector<VARIANT> args{MakeVariantLong(m_activeCol), MakeVariantLong(m_activeRow), MakeVariantLong(col),
                              MakeVariantLong(row), cancelRef};
    if (m_hWnd)
        FireControlEvent(m_hWnd, kSpreadEventLeaveCell, args);
    if (VariantToBool(cancel))
        return FALSE;
    m_activeCol = col;
    m_activeRow = row;
    Invalidate(FALSE);
    return TRUE;
}

bool CSpreadSheetControl::AcceptTyped(LONG col, LONG row, const CString& typed, CString& kept) const
{
    const Format format = Effective(col, row);
    CString text = typed;
    switch (format.type) {
    case kCellTypeButton:
    case kCellTypeStaticText:
        return false;
    case kCellTypeCheckBox:
        text.Trim();
        if (text != "0" && text != "1")
            return false;
        kept = text;
        return true;
    case kCellTypeComboBox: {
        const std::vector<CString> items = format.items ? *format.items : std::vector<CString>();
        for (const CString& item : items)
            if (item == typed) {
                kept = item;
                return true;
            }
        return false;
    }
    case kCellTypeNumber: {
        text.Trim();
        if (text.IsEmpty()) {
            kept.Empty();
            return true;
        }
        const char* begin = text.GetString();
        char* end = nullptr;
        const double value = std::strtod(begin, &end);
        if (end == begin || *end != '\0' || !std::isfinite(value))
            return false;
        const double low = std::min(format.min, format.max), high = std::max(format.min, format.max);
        if (value < low || value > high)
            return false;
        kept = FormatString("%.*f", (int)format.decimals, value).c_str();
        return true;
    }
    default:
        kept = typed;
        return true;
    }
}

BOOL CSpreadSheetControl::FinishEntry(LONG col, LONG row, const CString& before)
{
    if (ChangeEventsOn()) {
        Fire(kSpreadEventEditChange, {MakeVariantLong(col), MakeVariantLong(row)});
        if (CellText(col, row) != before)
            Fire(kSpreadEventChange, {MakeVariantLong(col), MakeVariantLong(row)});
    }
    Invalidate(FALSE);
    return TRUE;
}

BOOL CSpreadSheetControl::UserClickCell(LONG col, LONG row)
{
    m_editing = false;
    if (!AcceptsInput() || !IsCol(col) || !IsRow(row))
        return FALSE;
    ::SetFocus(m_hWnd);
    if (NormalCol(col) <= 0 || NormalRow(row) <= 0) {
        Fire(kSpreadEventClick, {MakeVariantLong(col), MakeVariantLong(row)});
        return TRUE;
    }
    if (!MoveActive(col, row))
        return FALSE;
    Fire(kSpreadEventClick, {MakeVariantLong(col), MakeVariantLong(row)});
    const Format format = Effective(col, row);
    if (format.type == kCellTypeButton && !format.locked) {
        Fire(kSpreadEventButtonClicked, {MakeVariantLong(col), MakeVariantLong(row), MakeVariant((short)0)});
    } else if (format.type == kCellTypeCheckBox && !format.locked) {
        SetText(col, row, CellText(col, row) == "1" ? "0" : "1");
        if (ChangeEventsOn())
            Fire(kSpreadEventChange, {MakeVariantLong(col), MakeVariantLong(row)});
        Invalidate(FALSE);
    }
    return TRUE;
}

BOOL CSpreadSheetControl::UserTypeCell(LONG col, LONG row, const char* text)
{
    m_editing = false;
    if (!AcceptsInput() || col < 1 || row < 1 || !IsCol(col) || !IsRow(row))
        return FALSE;
    ::SetFocus(m_hWnd);
    if (!MoveActive(col, row) || CellLocked(col, row))
        return FALSE;
    CString kept;
    if (!AcceptTyped(col, row, CString(text ? text : ""), kept))
        return FALSE;
    const CString before = CellText(col, row);
    if (Effective(col, row).type == kCellTypeComboBox) {
        const std::vector<CString> items = CellItems(col, row);
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == kept)
                SetComboIndex(col, row, (LONG)i);
    } else {
        SetText(col, row, kept);
    }
    FinishEntry(col, row, before);
    // Enter: the caret goes one cell to the right (the first cell of the next row after the last
    // column; it stays on the last cell).
    if (col < m_cols)
        MoveActive(col + 1, row);
    else if (row < m_rows)
        MoveActive(1, row + 1);
    return TRUE;
}

BOOL CSpreadSheetControl::UserChooseCell(LONG col, LONG row, int index)
{
    if (!AcceptsInput() || col < 1 || row < 1 || !IsCol(col) || !IsRow(row))
        return FALSE;
    const Format format = Effective(col, row);
    const size_t count = format.items ? format.items->size() : 0;
    if (format.type != kCellTypeComboBox || index < 0 || (size_t)index >= count)
        return FALSE;
    ::SetFocus(m_hWnd);
    if (!MoveActive(col, row) || format.locked)
        return FALSE;
    const CString before = CellText(col, row);
    SetComboIndex(col, row, index);
    if (ChangeEventsOn() && CellText(col, row) != before)
        Fire(kSpreadEventChange, {MakeVariantLong(col), MakeVariantLong(row)});
    Invalidate(FALSE);
    return TRUE;
}

BOOL CSpreadSheetControl::UserSelectCells(LONG col, LONG row, LONG col2, LONG row2)
{
    m_editing = false;
    if (!AcceptsInput() || col < 1 || row < 1 || !IsCol(col) || !IsRow(row) || col2 < 1 || row2 < 1 ||
        !IsCol(col2) || !IsRow(row2))
        return FALSE;
    ::SetFocus(m_hWnd);
    if (!MoveActive(col, row))
        return FALSE;
    m_selection = Range{std::min(col, col2), std::min(row, row2), std::max(col, col2), std::max(row, row2)};
    m_hasSelection = true;
    Invalidate(FALSE);
    return TRUE;
}

BOOL CSpreadSheetControl::UserScroll(LONG leftCol, LONG topRow)
{
    if (!AcceptsInput() || leftCol < 1 || topRow < 1 || leftCol > std::max<LONG>(m_cols, 1) ||
        topRow > std::max<LONG>(m_rows, 1))
        return FALSE;
    const LONG oldLeft = m_leftCol, oldTop = m_topRow;
    if (oldLeft == leftCol && oldTop == topRow)
        return TRUE;
    m_leftCol = leftCol;
    m_topRow = topRow;
    Invalidate(FALSE);
    Fire(kSpreadEventTopLeftChange,
         {MakeVariantLong(oldLeft), MakeVariantLong(oldTop), MakeVariantLong(leftCol), MakeVariantLong(topRow)});
    return TRUE;
}

BOOL CSpreadSheetControl::UserRightClickCell(LONG col, LONG row)
{
    m_editing = false;
    if (!AcceptsInput() || !IsCol(col) || !IsRow(row))
        return FALSE;
    const CRect cell = CellRect(col, row);
    const CPoint at = cell.IsRectEmpty() ? CPoint(0, 0) : cell.CenterPoint();
    Fire(kSpreadEventRightClick, {MakeVariant((short)0), MakeVariantLong(col), MakeVariantLong(row),
                                  MakeVariantLong(at.x), MakeVariantLong(at.y)});
    return TRUE;
}

BOOL CSpreadSheetControl::UserPressKey(UINT key)
{
    if (!AcceptsInput())
        return FALSE;
    ::SetFocus(m_hWnd);
    // The key events: a handler may change the key (0 swallows it).
    short code = (short)key;
    {
        VARIANT keyValue = MakeVariant(code);
        VARIANT keyRef;
        keyRef.vt = VT_BYREF | VT_VARIANT;
        keyRef.pvarVal = &keyValue;
        short shift = (short)((GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (GetKeyState(VK_CONTROL) < 0 ? 2 : 0));
        std::vector<VARIANT> args{keyRef, MakeVariant(shift)};
        FireControlEvent(m_hWnd, kSpreadEventKeyDown, args);
        code = (short)VariantToLong(keyValue);
    }
    if (code == 0)
        return TRUE;
    // Keys that type a character also raise the key-press event.
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || code == VK_SPACE || code == VK_RETURN) {
        VARIANT charValue = MakeVariant(code);
        VARIANT charRef;
        charRef.vt = VT_BYREF | VT_VARIANT;
        charRef.pvarVal = &charValue;
        std::vector<VARIANT> args{charRef};
        FireControlEvent(m_hWnd, kSpreadEventKeyPress, args);
        if (VariantToLong(charValue) == 0)
            return TRUE;
    }
    if (m_editing) {
        // The cell's editor has the key: Delete removes a character there, not the cell's text.
        if (code == VK_DELETE)
            return TRUE;
        m_editing = false;
        if (code == VK_ESCAPE)
            return TRUE;
    }
    const LONG col = m_activeCol, row = m_activeRow;
    const bool onCell = col >= 1 && row >= 1 && IsCol(col) && IsRow(row);
    switch (code) {
    case VK_DELETE: {
        if (!onCell || CellLocked(col, row))
            return TRUE;
        const LONG type = CellKind(col, row);
        if (type == kCellTypeButton || type == kCellTypeCheckBox || type == kCellTypeStaticText)
            return TRUE;
        const CString before = CellText(col, row);
        if (type == kCellTypeComboBox)
            SetComboIndex(col, row, -1);
        else
            SetText(col, row, CString());
        if (ChangeEventsOn() && !before.IsEmpty())
            Fire(kSpreadEventChange, {MakeVariantLong(col), MakeVariantLong(row)});
        Invalidate(FALSE);
        return TRUE;
    }
    case VK_RETURN:
    case VK_TAB:
    case VK_RIGHT:
        if (col < m_cols)
            MoveActive(col + 1, row);
        else if (code != VK_RIGHT && row < m_rows)
            MoveActive(1, row + 1);
        return TRUE;
    case VK_LEFT:
        if (col > 1)
            MoveActive(col - 1, row);
        return TRUE;
    case VK_UP:
        if (row > 1)
            MoveActive(col, row - 1);
        return TRUE;
    case VK_DOWN:
        if (row < m_rows)
            MoveActive(col, row + 1);
        return TRUE;
    default:
        return TRUE;
    }
}

BOOL CSpreadSheetControl::UserBeginEdit(LONG col, LONG row)
{
    if (!AcceptsInput() || col < 1 || row < 1 || !IsCol(col) || !IsRow(row))
        return FALSE;
    ::SetFocus(m_hWnd);
    if (!MoveActive(col, row) || CellLocked(col, row))
        return FALSE;
    const LONG type = CellKind(col, row);
    if (type == kCellTypeButton || type == kCellTypeCheckBox || type == kCellTypeStaticText)
        return FALSE;
    m_editing = true;
    return TRUE;
}
