// The edit field control of the slope-works dialogs (class id {1FFF2A04-41D5-11D0-B0CE-00004C8D0572}): a
// number, integer or text field configured by its saved state, read and written by dispatch id, with an
// empty marker for a missing number (-9e32) or integer (-2147483648). A text that is no number of the
// field's kind, or lies outside its range, is refused and the old text kept. Event 1 tells the container
// that the user changed the value.
#pragma once

#include "platform/controls/ControlWindow.h"
#include "platform/controls/Dispatch.h"

#define EDITFIELD_CLASSID "{1FFF2A04-41D5-11D0-B0CE-00004C8D0572}"

enum EditFieldDispId : DISPID {
    kEditFieldGetDouble = 12,   // -> R8 (an empty field: kEditFieldNoDouble)
    kEditFieldGetText = 13,     // -> BSTR
    kEditFieldSetDouble = 14,   // (R8)
    kEditFieldSetText = 15,     // (BSTR)
    kEditFieldEnable = 18,      // (BOOL)
    kEditFieldGetInt = 19,      // -> I4 (an empty field: kEditFieldNoInt)
    kEditFieldSetInt = 20,      // (I4)
};
constexpr DISPID kEditFieldEventChange = 1;   // (IDispatch*) after the user changed the value

constexpr double kEditFieldNoDouble = -9e32;
constexpr LONG kEditFieldNoInt = (LONG)0x80000000;

class CEditFieldControl : public CControlWindow, public CDispatchTarget {
public:
    enum class Kind { Number, Integer, Text };

    void Invoke(DISPID id, WORD flags, std::vector<VARIANT>& args, VARIANT& result) override;
    // Typing a whole text (a user's hand): FALSE when the field is disabled or refuses the text.
    BOOL UserType(const char* text) override;

    // The saved state of a dialog template: "kind=number|integer|text;min=...;max=...;decimals=..."
    // ("key=value" entries separated by ";" or line ends). A range applies when min <= max; decimals
    // apply to numbers (-1: as typed).
    void LoadState(const CString& state);
    Kind GetKind() const { return m_kind; }
    // Draws the field (a framed box with its text) with its top-left at the context's origin.
    void Paint(CDC& dc);

protected:
    BOOL HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    // The text the field shows for a typed or written text; false when it refuses it.
    bool Accept(const CString& text, CString& shown) const;
    CString FormatNumber(double value) const;
    CString Text() const;

    Kind m_kind = Kind::Number;
    double m_min = 0.0;
    double m_max = -1.0;     // min > max: no range
    int m_decimals = -1;
};

CEditFieldControl* EditFieldControlOf(HWND hWnd);
