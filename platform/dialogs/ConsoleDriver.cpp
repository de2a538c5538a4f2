// The console dialog driver: a user at a terminal answers a modal dialog there. The dialog's caption, the
// texts it paints, its texts, fields and buttons are listed; the user picks one by number, edits a field's
// text or picks an item of a list, until the dialog ends. Texts typed on the terminal are UTF-8; the end of input cancels.
#include "platform/dialogs/DialogDriver.h"

#include "platform/controls/ControlWindow.h"
#include "platform/controls/EditField.h"
#include "platform/grid/SpreadSheetControl.h"
#include "platform/controls/ItemList.h"
#include "platform/dialogs/DialogTexts.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/window/Console.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A human takes many rounds, but not this many: a dialog that keeps refusing its input is given up.
constexpr int kMaxConsoleRounds = 1000;

CString TextOf(HWND hWnd)
{
    CString text;
    if (CWnd* wnd = CWnd::FromHandle(hWnd))
        wnd->GetWindowText(text);
    return text;
}

bool IsShown(HWND hWnd) { return (WindowStyle(hWnd) & WS_VISIBLE) != 0; }

enum class FieldKind { Button, Check, Radio, Edit, List, Tab, Spin, Slider, Grid };

// One control the user can act on, with the dialog (or property page) that holds it.
struct Field {
    FieldKind kind;
    HWND control;
    HWND container;
    CString label;
};

// The texts an owner-drawn item paints when its owner draws it whole into a recording surface.
CString PaintedItemText(HWND control, bool combo, int index)
{
    CRecordingSurface recorder;
    CDC dc;
    HWND owner = ::GetParent(control);
    if (!owner || !dc.CreateSurfaceDC(&recorder))
        return CString();
    CRect client;
    ::GetClientRect(control, &client);
    const int height = (int)::SendMessage(control, combo ? CB_GETITEMHEIGHT : LB_GETITEMHEIGHT, (WPARAM)index, 0);
    DRAWITEMSTRUCT draw{};
    draw.CtlType = combo ? ODT_COMBOBOX : ODT_LISTBOX;
    draw.CtlID = (UINT)::GetDlgCtrlID(control);
    draw.itemID = (UINT)index;
    draw.itemAction = ODA_DRAWENTIRE;
    draw.hwndItem = control;
    draw.hDC = dc.GetSafeHdc();
    draw.rcItem = CRect(0, 0, client.Width(), height > 0 ? height : 1);
    draw.itemData = (ULONG_PTR)::SendMessage(control, combo ? CB_GETITEMDATA : LB_GETITEMDATA, (WPARAM)index, 0);
    ::SendMessage(owner, WM_DRAWITEM, (WPARAM)draw.CtlID, (LPARAM)&draw);
    CString text;
    for (const std::string& painted : recorder.Texts()) {
        CString piece(painted.c_str());
        if (piece.Trim().IsEmpty())
            continue;
        if (!text.IsEmpty())
            text += " ";
        text += piece;
    }
    return text;
}

// The texts of a list-like control's items.
std::vector<CString> ItemsOf(HWND control, FieldKind kind)
{
    std::vector<CString> items;
    CString className = WindowClassName(control);
    bool combo = className.CompareNoCase(WC_COMBOBOX) == 0;
    if (kind == FieldKind::Tab) {
        int count = (int)::SendMessage(control, TCM_GETITEMCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            char text[256] = {};
            TCITEM item{};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = (int)sizeof(text);
            ::SendMessage(control, TCM_GETITEM, (WPARAM)i, (LPARAM)&item);
            items.push_back(CString(text));
        }
        return items;
    }
    const DWORD style = WindowStyle(control);
    const bool ownerDraw = combo ? (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0
                                 : (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
    const bool hasStrings = !ownerDraw || (style & (combo ? CBS_HASSTRINGS : LBS_HASSTRINGS)) != 0;
    int count = (int)::SendMessage(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        // An owner-drawn item without a text of its own (its "text" would be its item data) is shown
        // by the texts it paints.
        CString text;
        if (hasStrings)
            text = combo ? ReadItemText(control, CB_GETLBTEXTLEN, CB_GETLBTEXT, i)
                         : ReadItemText(control, LB_GETTEXTLEN, LB_GETTEXT, i);
        if (text.IsEmpty() && ownerDraw)
            text = PaintedItemText(control, combo, i);
        items.push_back(text.IsEmpty() ? CString(FormatString("#%d", i + 1)) : text);
    }
    return items;
}

// A text cut to at most width bytes without splitting a double-byte character, padded with blanks: a
// byte is one column on the terminal.
CString Column(const CString& text, int width)
{
    CString cut;
    for (int i = 0; i < text.GetLength();) {
        const int size = IsDBCSLeadByte((BYTE)text[i]) && i + 1 < text.GetLength() ? 2 : 1;
        if (cut.GetLength() + size > width)
            break;
        cut += text.Mid(i, size);
        i += size;
    }
    while (cut.GetLength() < width)
        cut += ' ';
    return cut;
}

// The grid as a table: the heading row, then the rows up to the last one that holds a text (and the
// active row), each cell marked "*" when active and "#" when locked.
std::vector<CString> GridTable(const CSpreadSheetControl& grid)
{
    constexpr int kMaxCellWidth = 16;
    const LONG headingRow = grid.HeaderRowCount() >= 2 ? kSpreadHeader2 : 0;
    LONG lastRow = std::max<LONG>(std::min(grid.ActiveRow(), grid.RowCount()), 1);
    for (LONG row = grid.RowCount(); row > lastRow; --row) {
        bool any = false;
        for (LONG col = 1; col <= grid.ColCount() && !any; ++col)
            any = !grid.CellText(col, row).IsEmpty();
        if (any) {
            lastRow = row;
            break;
        }
    }
    lastRow = std::min(lastRow, grid.RowCount());
    std::vector<LONG> cols;
    for (LONG col = 1; col <= grid.ColCount(); ++col)
        if (!grid.ColHidden(col))
            cols.push_back(col);
    auto heading = [&](LONG col) {
        CString text = grid.CellText(col, headingRow);
        return text.IsEmpty() ? CString(FormatString("%ld", (long)col).c_str()) : text;
    };
    auto rowHeading = [&](LONG row) {
        CString text = grid.CellText(grid.HeaderColCount() >= 2 ? kSpreadHeader2 : 0, row);
        return text.IsEmpty() ? CString(FormatString("%ld", (long)row).c_str()) : text;
    };
    // A check box shows its state.
    auto shown = [&](LONG col, LONG row) {
        CString text = grid.CellText(col, row);
        if (grid.CellKind(col, row) == kCellTypeCheckBox)
            text = text == "1" ? "[x]" : "[ ]";
        return text;
    };
    int headWidth = 1;
    for (LONG row = 1; row <= lastRow; ++row)
        headWidth = std::max(headWidth, std::min(kMaxCellWidth, rowHeading(row).GetLength()));
    std::vector<int> widths;
    for (LONG col : cols) {
        int width = std::min(kMaxCellWidth, heading(col).GetLength());
        for (LONG row = 1; row <= lastRow; ++row)
            width = std::max(width, std::min(kMaxCellWidth, shown(col, row).GetLength()));
        widths.push_back(width);
    }
    std::vector<CString> lines;
    CString line = Column("", headWidth) + " |";
    for (size_t i = 0; i < cols.size(); ++i)
        line += " " + Column(heading(cols[i]), widths[i]) + " |";
    lines.push_back(line);
    for (LONG row = 1; row <= lastRow; ++row) {
        if (grid.RowHidden(row))
            continue;
        line = Column(rowHeading(row), headWidth) + " |";
        for (size_t i = 0; i < cols.size(); ++i) {
            const LONG col = cols[i];
            const char mark = col == grid.ActiveCol() && row == grid.ActiveRow() ? '*' : grid.CellLocked(col, row) ? '#' : ' ';
            line += CString(mark) + Column(shown(col, row), widths[i]) + " |";
        }
        lines.push_back(line);
    }
    return lines;
}

// Walks the dialog's controls in tab order: texts are printed, controls the user can act on become
// fields; a property sheet's shown page is walked in place.
void CollectFields(HWND container, std::vector<Field>& fields, std::vector<CString>& texts)
{
    CString lastLabel;
    for (HWND control = ::GetWindow(container, GW_CHILD); control; control = ::GetWindow(control, GW_HWNDNEXT)) {
        if (!IsShown(control))
            continue;
        CString className = WindowClassName(control);
        CString text = TextOf(control);
        if (className == WC_DIALOG) {
            CollectFields(control, fields, texts);
            continue;
        }
        bool enabled = ::IsWindowEnabled(control) != FALSE;
        auto add = [&](FieldKind kind, const CString& label) {
            if (enabled)
                fields.push_back(Field{kind, control, container, label});
            else
                texts.push_back("  (-) " + label);
        };
        CString label = lastLabel.IsEmpty() ? CString(FormatString("(%d)", ::GetDlgCtrlID(control))) : lastLabel;
        if (const CSpreadSheetControl* grid = SpreadSheetControlOf(control)) {
            for (const CString& line : GridTable(*grid))
                texts.push_back("  " + line);
            add(FieldKind::Grid, label + DialogTexts::kConsoleGridLegend);
            lastLabel.Empty();
            continue;
        }
        if (className.CompareNoCase(WC_STATIC) == 0) {
            if (!text.IsEmpty()) {
                texts.push_back("  " + text);
                lastLabel = text;
            }
            continue;
        }
        if (className.CompareNoCase(WC_BUTTON) == 0) {
            UINT type = WindowStyle(control) & BS_TYPEMASK;
            int check = (int)::SendMessage(control, BM_GETCHECK, 0, 0);
            if (type == BS_GROUPBOX) {
                texts.push_back("  [" + text + "]");
            } else if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE) {
                add(FieldKind::Check, CString(check == BST_CHECKED ? "[x] " : check ? "[-] " : "[ ] ") + text);
            } else if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
                add(FieldKind::Radio, CString(check ? "(o) " : "( ) ") + text);
            } else {
                add(FieldKind::Button, "<" + text + ">");
            }
        } else if (className.CompareNoCase(WC_EDIT) == 0 || EditFieldControlOf(control)) {
            add(FieldKind::Edit, label + ": \"" + text + "\"" + ((WindowStyle(control) & ES_READONLY) ? DialogTexts::kConsoleReadOnly : ""));
        } else if (className.CompareNoCase(WC_COMBOBOX) == 0 || className.CompareNoCase(WC_LISTBOX) == 0) {
            add(FieldKind::List, label + ": \"" + text + "\" ...");
        } else if (className.CompareNoCase(WC_TABCONTROL) == 0) {
            int current = (int)::SendMessage(control, TCM_GETCURSEL, 0, 0);
            std::vector<CString> tabs = ItemsOf(control, FieldKind::Tab);
            add(FieldKind::Tab, DialogTexts::kConsoleTab + (current >= 0 && current < (int)tabs.size() ? tabs[(size_t)current] : CString()));
        } else if (className.CompareNoCase(UPDOWN_CLASS) == 0) {
            add(FieldKind::Spin, label + ": ▲▼");
        } else if (className.CompareNoCase(TRACKBAR_CLASS) == 0 || className.CompareNoCase(WC_SCROLLBAR) == 0) {
            int position = className.CompareNoCase(WC_SCROLLBAR) == 0 ? (int)::SendMessage(control, SBM_GETPOS, 0, 0)
                                                                      : (int)::SendMessage(control, TBM_GETPOS, 0, 0);
            add(FieldKind::Slider, label + FormatString(": %d", position).c_str());
        }
        lastLabel.Empty();
    }
}

// The texts the dialog paints itself (headings and messages drawn in its OnPaint), in drawing order: the
// dialog paints once into a recording surface of its own, then gets back the surface it had.
std::vector<CString> PaintedTexts(HWND dialog)
{
    CRecordingSurface recorder;
    CSurface* previous = GetWindowSurface(dialog);
    CSurface* restore = previous == &GetSharedRecordingSurface() ? nullptr : previous;
    struct Restore {
        HWND window;
        CSurface* surface;
        ~Restore()
        {
            if (::IsWindow(window))
                SetWindowSurface(window, surface);
        }
    } restoreOnExit{dialog, restore};
    SetWindowSurface(dialog, &recorder);
    ::SendMessage(dialog, WM_PAINT, 0, 0);

    std::vector<CString> texts;
    for (const std::string& text : recorder.Texts()) {
        CString painted(text.c_str());
        if (!painted.Trim().IsEmpty())
            texts.push_back(painted);
    }
    return texts;
}

// Acts on the chosen field; false when the input ended.
bool Act(const Field& field, CDialogUser& user)
{
    CDialogUser owner(CWnd::FromHandle(field.container));
    int id = ::GetDlgCtrlID(field.control);
    switch (field.kind) {
    case FieldKind::Button:
    case FieldKind::Check:
    case FieldKind::Radio:
        owner.Click(id);
        return true;
    case FieldKind::Edit: {
        CString line;
        if (!ConsoleReadLine(DialogTexts::kConsoleNewText, line))
            return false;
        owner.Type(id, line);
        return true;
    }
    case FieldKind::List:
    case FieldKind::Tab: {
        std::vector<ConsoleChoice> choices;
        for (const CString& item : ItemsOf(field.control, field.kind))
            choices.push_back(ConsoleChoice{0, item});
        if (choices.empty())
            return true;
        bool combo = WindowClassName(field.control).CompareNoCase(WC_COMBOBOX) == 0;
        int current = (int)::SendMessage(field.control,
                                         field.kind == FieldKind::Tab ? TCM_GETCURSEL : combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
        int chosen = ConsoleReadChoice(choices, current);
        if (ConsoleInputEnded())
            return false;
        owner.Choose(id, chosen);
        return true;
    }
    case FieldKind::Spin: {
        int chosen = ConsoleReadChoice({ConsoleChoice{'u', "▲"}, ConsoleChoice{'d', "▼"}}, 0);
        if (ConsoleInputEnded())
            return false;
        owner.Spin(id, chosen == 0 ? 1 : -1);
        return true;
    }
    case FieldKind::Grid: {
        // "COL ROW", then by the cell's kind: an item of a combo box, a click on a check box or button,
        // a click or a typed text on the others.
        CString line;
        if (!ConsoleReadLine(DialogTexts::kConsoleCellPrompt, line))
            return false;
        long col = 0, row = 0;
        if (std::sscanf(line.GetString(), "%ld %ld", &col, &row) != 2)
            return true;
        const CSpreadSheetControl* grid = SpreadSheetControlOf(field.control);
        const LONG kind = grid->CellKind((LONG)col, (LONG)row);
        if (kind == kCellTypeComboBox) {
            std::vector<ConsoleChoice> choices;
            for (const CString& item : grid->CellItems((LONG)col, (LONG)row))
                choices.push_back(ConsoleChoice{0, item});
            if (choices.empty())
                return true;
            int chosen = ConsoleReadChoice(choices, std::max(grid->CellComboIndex((LONG)col, (LONG)row), 0));
            if (ConsoleInputEnded())
                return false;
            owner.ChooseCell(id, col, row, chosen);
            return true;
        }
        if (kind == kCellTypeCheckBox || kind == kCellTypeButton || row <= 0 || col <= 0) {
            owner.ClickCell(id, col, row);
            return true;
        }
        int chosen = ConsoleReadChoice({ConsoleChoice{'t', DialogTexts::kConsoleCellType},
                                        ConsoleChoice{'c', DialogTexts::kConsoleCellClick}}, 0);
        if (ConsoleInputEnded())
            return false;
        if (chosen == 1) {
            owner.ClickCell(id, col, row);
            return true;
        }
        if (!ConsoleReadLine(DialogTexts::kConsoleNewText, line))
            return false;
        owner.TypeCell(id, col, row, line);
        return true;
    }
    case FieldKind::Slider: {
        CString line;
        if (!ConsoleReadLine(DialogTexts::kConsoleNewText, line))
            return false;
        int position = 0;
        if (ParseDialogInt(line, position))
            owner.Scroll(id, SB_THUMBPOSITION, position);
        return true;
    }
    }
    return true;
}

} // namespace

void RunConsoleDialogDriver(CDialogUser& user)
{
    for (int round = 0; round < kMaxConsoleRounds && user.IsOpen(); ++round) {
        std::vector<Field> fields;
        std::vector<CString> texts;
        HWND dialog = user.GetDialog()->m_hWnd;
        CollectFields(dialog, fields, texts);
        ConsolePrintText("== " + TextOf(dialog) + " ==");
        for (const CString& text : PaintedTexts(dialog))
            ConsolePrintText("  " + text);
        for (const CString& text : texts)
            ConsolePrintText(text);
        if (fields.empty())
            return;

        // The default answer is the default button (IDOK when the dialog names none).
        LRESULT defId = ::SendMessage(TopDialogOf(dialog), DM_GETDEFID, 0, 0);
        int defaultId = HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : IDOK;
        int defaultIndex = 0;
        std::vector<ConsoleChoice> choices;
        for (size_t i = 0; i < fields.size(); ++i) {
            choices.push_back(ConsoleChoice{0, fields[i].label});
            if (fields[i].kind == FieldKind::Button && ::GetDlgCtrlID(fields[i].control) == defaultId)
                defaultIndex = (int)i;
        }
        ConsolePrintText(DialogTexts::kConsoleChoose);
        int chosen = ConsoleReadChoice(choices, defaultIndex);
        if (ConsoleInputEnded() || !Act(fields[(size_t)chosen], user)) {
            ConsolePrintText(DialogTexts::kConsoleEndOfInput);
            return;
        }
    }
}
