// CProgressDlg: the modeless progress window of long computations: status line, bar, percentage and a
// Cancel button. It keeps its owner disabled while shown and pumps the thread's messages whenever the
// computation moves the bar or asks whether the user cancelled.
#pragma once

#include "platform/dialogs/Dialog.h"
#include "platform/controls/ProgressCtrl.h"

class CProgressDlg : public CDialog {
public:
    // Caption id 0 stands for the product name (string 1). Creates no window.
    explicit CProgressDlg(UINT nCaptionID = 0);
    ~CProgressDlg() override;

    // Shows the dialog and disables its owner (the main window's when pParent is null). 1 on success;
    // 0 when there is no window to own it or the dialog cannot be made, the owner then left enabled.
    BOOL Create(CWnd* pParent = nullptr);

    void SetStatus(LPCTSTR lpszMessage);
    // Bounds and step may be set before Create; Create then gives the bar a twentieth of the range as
    // its step. The bar takes the bounds as 16-bit values; the percentage uses them whole.
    void SetRange(int nLower, int nUpper);
    int SetStep(int nStep);            // the bar's previous step
    // These pump the messages first, then move the bar and show the percentage; each returns the
    // bar's previous position.
    int SetPos(int nPos);
    int OffsetPos(int nPos);
    int StepIt();
    COLORREF SetBarColor(COLORREF clrBar);   // the previous colour
    // Pumps the messages, then 1 when Cancel was pressed since the last call (the request is cleared).
    BOOL CheckCancelButton();

    // Enables the owner again, then destroys the window.
    BOOL DestroyWindow() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;              // the dialog is only ever left by its caller
    void OnCancel() override;          // records the request; the computation decides
    void OnDestroy() override;

    void PumpMessages();
    void UpdatePercent(int nPos);
    void ReEnableParent();

    CProgressCtrl m_Progress;
    UINT m_nCaptionID;
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nStep = 5;
    BOOL m_bCancel = FALSE;
    BOOL m_bParentDisabled = FALSE;
};
