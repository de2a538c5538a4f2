// Data exchange and validation between dialog members and controls, with the platform's messages.
#include "platform/dialogs/DataExchange.h"

#include "platform/controls/ControlWindow.h"
#include "platform/dialogs/DialogTexts.h"
#include "platform/window/MessageBox.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <cstring>
#include <limits>

namespace {

// Moves values between dialog members and their controls, in the direction m_bSaveAndValidate
// gives: TRUE reads the controls, FALSE fills them. Each DDX_ function first prepares its control,
// which makes it the one a later failure refers to; the text versions then parse the text, store
// the value and register an undo. The DDV_ range checks act on that last control, so each belongs
// directly after the DDX_ call for the same value. Every refused input ends in
// CDataExchange::Fail, which leaves the exchange by an exception.
bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

// The text between leading and trailing blanks.
std::string_view Trimmed(const char* text)
{
    std::string_view view(text ? text : "");
    while (!view.empty() && IsBlank(view.front()))
        view.remove_prefix(1);
    while (!view.empty() && IsBlank(view.back()))
        view.remove_suffix(1);
    return view;
}

// A leading '+' is allowed as a sign, but only alone ("+-1" is no number).
std::string_view WithoutPlusSign(std::string_view number)
{
    // std::from_chars accepts no leading '+', so it is removed here: "+5" becomes "5". A lone "+"
    // or a doubled sign yields an empty view, which the parsers refuse.
    if (number.empty() || number.front() != '+')
        return number;
    number.remove_prefix(1);
    return !number.empty() && (number.front() == '+' || number.front() == '-') ? std::string_view() : number;
}

CString WindowText(HWND hWnd)
{
    int length = ::GetWindowTextLength(hWnd);
    // One extra character leaves room for the terminating NUL; the result is then cut to the count
    // actually copied.
    std::string buffer((size_t)length + 1, '\0');
    int copied = ::GetWindowText(hWnd, buffer.data(), length + 1);
    return CString(buffer.data(), copied);
}

// Does not return, because Fail throws; callers rely on this and store the parsed value right
// after the call without an else. The message comes first, so the focus is set once the box is
// closed.
void ShowAndFail(CDataExchange* pDX, const CString& message)
{
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    pDX->Fail();
}

} // namespace

CString FormatDialogText(const char* text, const char* first, const char* second)
{
    CString result(text);
    // A null argument replaces its placeholder with nothing.
    result.Replace("%1", first ? first : "");
    result.Replace("%2", second ? second : "");
    return result;
}

BOOL ParseDialogInt(const char* text, int& value)
{
    std::string_view number = WithoutPlusSign(Trimmed(text));
    if (number.empty())
        return FALSE;
    int parsed = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed);
    // The number must use up the whole text: "12a" stops at the 'a' and is refused, as is
    // 2147483648, which overflows a 32-bit int. On refusal the caller's value stays untouched.
    if (error != std::errc() || end != number.data() + number.size())
        return FALSE;
    value = parsed;
    return TRUE;
}

BOOL ParseDialogUInt(const char* text, UINT& value)
{
    std::string_view number = WithoutPlusSign(Trimmed(text));
    // A minus sign is no unsigned number, not even "-0".
    if (number.empty() || number.front() == '-')
        return FALSE;
    UINT parsed = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed);
    if (error != std::errc() || end != number.data() + number.size())
        return FALSE;
    value = parsed;
    return TRUE;
}

BOOL ParseDialogDouble(const char* text, double& value)
{
    std::string_view number = WithoutPlusSign(Trimmed(text));
    // Plain decimal notation only: no "inf", "nan" or hexadecimal forms.
    if (number.empty() || number.find_first_not_of("0123456789.eE+-") != std::string_view::npos)
        return FALSE;
    // Read in the C locale whatever the program's locale: a number too small rounds to zero as the
    // platform's reading does, one too large is refused.
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", (locale_t)0);
    // strtod_l needs a terminating NUL, which a view into the middle of a text does not guarantee.
    std::string copy(number);
    char* end = nullptr;
    double parsed = strtod_l(copy.c_str(), &end, cLocale);
    // The character filter above still lets through forms such as "1e" or "1-2"; they fail here
    // because the conversion stops early. "1e999" becomes infinity and is refused, while "1e-999"
    // is accepted as zero.
    if (end != copy.c_str() + copy.size() || !std::isfinite(parsed))
        return FALSE;
    value = parsed;
    return TRUE;
}

CString FormatDialogDouble(double value)
{
    // Fifteen significant digits hide binary rounding noise: 0.1 shows as 0.1, not
    // 0.10000000000000001.
    return CString(FormatString("%.15g", value));
}

// ---- CDataExchange ---------------------------------------------------------------------------------

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    // A missing dialog window or an ID without a control throws at once, before any state changes.
    CWnd* control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    if (!control)
        AfxThrowNotSupportedException();
    m_idLastControl = (UINT)nIDC;
    m_bEditLastControl = FALSE;
    // The previous control got this far without failing, so its value stands; a later failure must
    // not roll it back.
    m_undoLast = nullptr;
    return control->m_hWnd;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWnd = PrepareCtrl(nIDC);
    // Has to follow PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return hWnd;
}

void CDataExchange::Fail()
{
    // Puts the member back to its value from before the exchange, for a number that parsed but
    // then failed its range check. Members of controls exchanged earlier keep their new values.
    if (m_undoLast) {
        m_undoLast();
        m_undoLast = nullptr;
    }
    // Only when reading the controls is the user led back to the one refused; an ID of 0 means
    // none was prepared yet.
    if (m_bSaveAndValidate && m_idLastControl != 0 && m_pDlgWnd) {
        if (CWnd* control = m_pDlgWnd->GetDlgItem((int)m_idLastControl)) {
            ::SetFocus(control->m_hWnd);
            // Selects the whole text, so that typing replaces the refused entry.
            if (m_bEditLastControl)
                ::SendMessage(control->m_hWnd, EM_SETSEL, 0, -1);
        }
    }
    // Thrown in both directions, so nothing after the failing call in the exchange runs.
    throw CUserException();
}

// ---- Exchange --------------------------------------------------------------------------------------

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        ::SetWindowText(hWnd, FormatString("%d", value).c_str());
        return;
    }
    // Parsing into a local keeps the member unchanged when the text is refused.
    int parsed = 0;
    if (!ParseDialogInt(WindowText(hWnd), parsed))
        ShowAndFail(pDX, DialogTexts::kEnterInteger);
    int previous = value;
    value = parsed;
    // The undo holds a reference to the member, so the member must outlive it. With a member of 5,
    // a typed 500 and a maximum of 100, 500 is stored here, then DDV_MinMaxInt fails and the undo
    // restores 5.
    pDX->SetUndo([&value, previous] { value = previous; });
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        ::SetWindowText(hWnd, FormatString("%u", value).c_str());
        return;
    }
    UINT parsed = 0;
    if (!ParseDialogUInt(WindowText(hWnd), parsed))
        ShowAndFail(pDX, DialogTexts::kEnterInteger);
    UINT previous = value;
    value = parsed;
    pDX->SetUndo([&value, previous] { value = previous; });
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        ::SetWindowText(hWnd, FormatDialogDouble(value));
        return;
    }
    double parsed = 0;
    if (!ParseDialogDouble(WindowText(hWnd), parsed))
        ShowAndFail(pDX, DialogTexts::kEnterNumber);
    double previous = value;
    value = parsed;
    pDX->SetUndo([&value, previous] { value = previous; });
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        ::SetWindowText(hWnd, value);
        return;
    }
    // Any text is accepted here, but a validation that follows may still fail and need the old
    // one.
    CString previous = value;
    value = WindowText(hWnd);
    pDX->SetUndo([&value, previous] { value = previous; });
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    // The check state is stored as it is, so a three-state box can also give BST_INDETERMINATE
    // (2), not just 0 or 1.
    if (pDX->m_bSaveAndValidate)
        value = (int)::SendMessage(hWnd, BM_GETCHECK, 0, 0);
    else
        ::SendMessage(hWnd, BM_SETCHECK, (WPARAM)value, 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND first = pDX->PrepareCtrl(nIDC);
    // Stays -1 when no button of the group is checked. In the other direction a value of -1
    // matches no index and so clears them all.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // Only the radio buttons of the group count.
    int index = 0;
    for (HWND button : ControlGroupOf(first)) {
        // Other controls in the group are passed over without advancing the index: for radio,
        // edit, radio, the second radio button has index 1.
        if (!(::SendMessage(button, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (::SendMessage(button, BM_GETCHECK, 0, 0) != BST_UNCHECKED)
                value = index;
        } else {
            ::SendMessage(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    // No selection reads as CB_ERR, which is -1; writing -1 back clears the selection.
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessage(hWnd, CB_GETCURSEL, 0, 0);
    else
        ::SendMessage(hWnd, CB_SETCURSEL, (WPARAM)index, 0);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // Takes the text the combo shows, which in an editable one need not match any item.
        value = WindowText(hWnd);
        return;
    }
    // The first item that begins with the text; otherwise an editable combo shows the text itself.
    if (::SendMessage(hWnd, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)value.GetString()) == CB_ERR)
        ::SetWindowText(hWnd, value);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessage(hWnd, LB_GETCURSEL, 0, 0);
    else
        ::SendMessage(hWnd, LB_SETCURSEL, (WPARAM)index, 0);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // Attaching happens once: later exchanges in either direction find the window set and leave it
    // alone, without changing which control a failure refers to.
    if (rControl.m_hWnd)
        return;
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWnd))
        AfxThrowNotSupportedException();
}

// ---- Validation ------------------------------------------------------------------------------------

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    // Filling the controls is never refused, so a member already out of range can still be shown.
    // Both bounds are allowed values.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    ShowAndFail(pDX, FormatDialogText(DialogTexts::kIntegerRange, FormatString("%d", minVal).c_str(),
                                      FormatString("%d", maxVal).c_str()));
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    ShowAndFail(pDX, FormatDialogText(DialogTexts::kIntegerRange, FormatString("%u", minVal).c_str(),
                                      FormatString("%u", maxVal).c_str()));
}

void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal)
{
    // A NaN fails both comparisons and would be refused, though ParseDialogDouble never yields
    // one.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    // The bounds are written the way DDX_Text shows doubles, so the message matches what the user
    // sees in the field.
    ShowAndFail(pDX, FormatDialogText(DialogTexts::kNumberRange, FormatDialogDouble(minVal),
                                      FormatDialogDouble(maxVal)));
}
