// Dialog data exchange and validation: moving values between a dialog's members and its controls
// (DDX_...) and checking them (DDV_...). A value that cannot be read or lies outside its range shows
// the platform's message, puts the focus back on the control and stops the exchange (UpdateData then
// returns FALSE); the member keeps its last valid value.
#pragma once

#include "platform/base/Exception.h"
#include "platform/base/String.h"
#include "platform/window/Window.h"

#include <functional>

// Thrown by CDataExchange::Fail to stop an exchange; UpdateData catches it.
class CUserException : public CException {
public:
    std::string Describe() const override { return "data exchange stopped"; }
};

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;   // TRUE: controls to members, with validation
    CWnd* m_pDlgWnd;
    UINT m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;

    // The control of the given id, remembered as the one a failure returns to. A missing control is
    // an error of the program: CNotSupportedException.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Puts the focus back on the last prepared control (selecting an edit's whole text), takes back
    // the member change of the exchange just made, and throws CUserException.
    [[noreturn]] void Fail();

    // What Fail takes back: set by each exchange that changed a member, cleared by the next one.
    void SetUndo(std::function<void()> undo) { m_undoLast = std::move(undo); }

private:
    std::function<void()> m_undoLast;
};

void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
// An unsigned count: digits only (no sign), within 0 .. 4294967295.
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// value: index of the checked button of the group that starts at nIDC (-1 for none).
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
// Subclasses the control with rControl the first time.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);

// The readings DDX_Text applies to a control's text: leading and trailing blanks allowed, nothing else
// around the number; integers must fit in int, decimals must be finite. FALSE when the text is not one.
BOOL ParseDialogInt(const char* text, int& value);
BOOL ParseDialogUInt(const char* text, UINT& value);
BOOL ParseDialogDouble(const char* text, double& value);
// The text DDX_Text shows for a double: 15 significant digits, without trailing zeros.
CString FormatDialogDouble(double value);
