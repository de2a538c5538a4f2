// The edit field control: its kinds, its dispatch methods with the empty markers, and typing.
#include "platform/controls/EditField.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Runs an input field whose only stored value is its window text; numbers are parsed from it on
// reading and formatted into it on writing. Typed text and text written through Invoke pass
// Accept, which checks it against the kind and range that LoadState sets and returns the form to
// show. Numbers written through Invoke go straight to formatting. Only UserType fires the change
// event, so a container that writes a value does not get its own change back.
CWnd* MakeEditField() { return new CEditFieldControl; }
CControlClassRegistration editFieldClass(EDITFIELD_CLASSID, &MakeEditField);

// A whole text that is a finite number (blanks around it allowed).
bool ParseWholeNumber(const CString& text, double& value)
{
    // strtod skips blanks in front but stops at those behind, so both are trimmed first. The end
    // test refuses "12abc", and isfinite refuses "1e999", which overflows to infinity.
    CString trimmed = text;
    trimmed.Trim();
    const char* begin = trimmed.GetString();
    char* end = nullptr;
    value = std::strtod(begin, &end);
    return end != begin && *end == '\0' && std::isfinite(value);
}

} // namespace

CEditFieldControl* EditFieldControlOf(HWND hWnd)
{
    // Gives null when the window's object is a control of another class.
    return dynamic_cast<CEditFieldControl*>(CControlWindow::FromHandle(hWnd));
}

CString CEditFieldControl::Text() const
{
    CString text;
    GetWindowText(text);
    return text;
}

CString CEditFieldControl::FormatNumber(double value) const
{
    // An integer prints without decimals or exponent. With decimals set to 2, 3.14159 shows as
    // "3.14"; with -1, up to 15 significant digits are shown without trailing zeros, so 2.50 shows
    // as "2.5".
    if (m_kind == Kind::Integer)
        return FormatString("%.0f", value).c_str();
    if (m_decimals >= 0)
        return FormatString("%.*f", m_decimals, value).c_str();
    return FormatString("%.15g", value).c_str();
}

bool CEditFieldControl::Accept(const CString& text, CString& shown) const
{
    CString trimmed = text;
    trimmed.Trim();
    // A text field keeps the text as given, outer blanks included; the trimmed copy serves only
    // the numeric kinds.
    if (m_kind == Kind::Text) {
        shown = text;
        return true;
    }
    // A blank numeric field counts as empty and passes before the range test, so a minimum does
    // not force an entry.
    if (trimmed.IsEmpty()) {
        shown.Empty();
        return true;
    }
    double value = 0.0;
    if (!ParseWholeNumber(trimmed, value))
        return false;
    // -2147483648 is left out of the range because it is the marker for an empty integer field.
    if (m_kind == Kind::Integer && (value != std::floor(value) || value < -2147483647.0 || value > 2147483647.0))
        return false;
    if (m_min <= m_max && (value < m_min || value > m_max))
        return false;
    // shown is written only on acceptance, in normal form: with one decimal, "7.26" becomes "7.3".
    shown = FormatNumber(value);
    return true;
}

void CEditFieldControl::Invoke(DISPID id, WORD flags, std::vector<VARIANT>& args, VARIANT& result)
{
    if (!(flags & DISPATCH_METHOD))
        ThrowMemberNotFound(id, flags);
    const size_t wanted = (id == kEditFieldSetDouble || id == kEditFieldSetText || id == kEditFieldEnable ||
                           id == kEditFieldSetInt) ? 1 : 0;
    // Checked before the switch, so the cases that use args[0] can count on its being there. Ids
    // outside this span are turned away by the default case instead.
    if (args.size() != wanted && (id >= kEditFieldGetDouble && id <= kEditFieldSetInt))
        ThrowBadParamCount(id);
    switch (id) {
    case kEditFieldGetDouble: {
        CString text = Text();
        // Trim changes text itself, so atof reads the trimmed string. In a text field, content
        // that does not start with a number reads as 0.
        result = MakeVariant(text.Trim().IsEmpty() ? kEditFieldNoDouble : std::atof(text.GetString()));
        return;
    }
    case kEditFieldGetInt: {
        const CString text = Text();
        LONG value = kEditFieldNoInt;
        if (!CString(text).Trim().IsEmpty()) {
            const double number = std::atof(text.GetString());
            // Clamped first, as converting a double beyond LONG's range is undefined, and so that
            // a large negative number cannot turn into the empty marker. Fractions are cut towards
            // zero: 2.9 gives 2, -2.9 gives -2.
            value = number >= 2147483647.0 ? 2147483647 : number <= -2147483647.0 ? -2147483647 : (LONG)number;
        }
        result = MakeVariantLong(value);
        return;
    }
    case kEditFieldGetText:
        result = MakeVariant(Text());
        return;
    case kEditFieldSetDouble: {
        const double value = VariantToDouble(args[0]);
        // The marker empties the field, so a value got from an empty field can be written back
        // unchanged. Infinities and NaN empty it too.
        SetWindowText(value == kEditFieldNoDouble || !std::isfinite(value) ? CString() : FormatNumber(value));
        return;
    }
    case kEditFieldSetInt: {
        const LONG value = VariantToLong(args[0]);
        SetWindowText(value == kEditFieldNoInt ? CString() : CString(FormatString("%ld", (long)value).c_str()));
        return;
    }
    case kEditFieldSetText: {
        CString shown;
        // A refused text leaves the field as it was, and the caller gets no error.
        if (Accept(VariantToString(args[0]), shown))
            SetWindowText(shown);
        return;
    }
    case kEditFieldEnable:
        EnableWindow(VariantToBool(args[0]));
        return;
    default:
        ThrowMemberNotFound(id, flags);
    }
}

BOOL CEditFieldControl::UserType(const char* text)
{
    // The focus moves before the text is judged, so a refused entry still leaves the field
    // focused.
    if (!AcceptsInput())
        return FALSE;
    ::SetFocus(m_hWnd);
    CString shown;
    if (!Accept(CString(text ? text : ""), shown))
        return FALSE;
    // Compares the normalised form: typing "5.0" into a number field that shows "5" changes
    // nothing and fires no event.
    if (shown != Text()) {
        // Set before the event fires, so a container that reads the field in its handler gets the
        // new value.
        SetWindowText(shown);
        std::vector<VARIANT> args;
        VARIANT self;
        self.vt = VT_DISPATCH;
        self.pdispVal = nullptr;
        args.push_back(self);
        FireControlEvent(m_hWnd, kEditFieldEventChange, args);
    }
    return TRUE;
}

void CEditFieldControl::Paint(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    const bool enabled = IsWindowEnabled() != FALSE;
    dc.FillSolidRect(&client, enabled ? RGB(255, 255, 255) : RGB(212, 208, 200));
    CPen frame(PS_SOLID, 1, RGB(128, 128, 128));
    // The old objects are kept and selected back below, because frame must not be destroyed while
    // the context still uses it.
    CPen* oldPen = dc.SelectObject(&frame);
    CBrush* oldBrush = (CBrush*)dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(&client);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(enabled ? RGB(0, 0, 0) : RGB(128, 128, 128));
    CRect textRect(client.left + 3, client.top, client.right - 3, client.bottom);
    // Numbers stand to the right, texts to the left.
    dc.DrawText(Text(), &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (m_kind == Kind::Text ? DT_LEFT : DT_RIGHT));
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
}

void CEditFieldControl::LoadState(const CString& state)
{
    CString rest = state;
    // Line ends become separators, so one loop handles both forms. The CR of a CR LF pair stays in
    // the entry and is removed by the Trim calls.
    rest.Replace("\n", ";");
    while (!rest.IsEmpty()) {
        int end = rest.Find(';');
        CString entry = end < 0 ? rest : rest.Left(end);
        rest = end < 0 ? CString() : rest.Mid(end + 1);
        const int equals = entry.Find('=');
        // Skips entries without "=" or with nothing before it.
        if (equals <= 0)
            continue;
        CString key = entry.Left(equals);
        key.Trim();
        CString value = entry.Mid(equals + 1);
        value.Trim();
        // Keys that are absent keep their current setting and unknown ones are ignored. An unknown
        // kind means Number, and decimals are held within -1 to 15.
        if (key == "kind")
            m_kind = value == "integer" ? Kind::Integer : value == "text" ? Kind::Text : Kind::Number;
        else if (key == "min")
            m_min = std::atof(value.GetString());
        else if (key == "max")
            m_max = std::atof(value.GetString());
        else if (key == "decimals")
            m_decimals = std::max(-1, std::min(15, std::atoi(value.GetString())));
    }
}

BOOL CEditFieldControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    return HandleActiveXControlMessage(*this, m_hWnd, message, wParam, lParam, DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS, result);
}
