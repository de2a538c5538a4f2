// CDialog: modal and modeless dialogs built from a template of the resource registry. DoModal runs
// OnInitDialog, hands the dialog to the installed dialog driver (a test's script, the console, or the
// default acceptance) and returns the code given to EndDialog. The dialog keys (Tab, Enter, Escape) are
// handled through IsDialogMessage.
#pragma once

#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/window/Window.h"

class CDialog : public CWnd {
    ZV_DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Templates are found by id only: the name must be MAKEINTRESOURCE(id).
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // ---- Modeless -----------------------------------------------------------------------------
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(const DialogTemplate& dialogTemplate, CWnd* pParentWnd = nullptr);

    // ---- Modal --------------------------------------------------------------------------------
    // The code given to EndDialog; -1 when the template is missing or the dialog cannot be made.
    virtual INT_PTR DoModal();
    // Ends a modal dialog with the code DoModal returns; hides a modeless one.
    void EndDialog(int nResult);
    BOOL IsModal() const { return m_bModal; }
    // True while a modal dialog runs and has not been ended.
    BOOL IsRunningModal() const { return m_bModal && m_bContinueModal && m_hWnd; }
    int GetModalResult() const { return m_nModalResult; }

    // ---- Overridables -------------------------------------------------------------------------
    virtual BOOL OnInitDialog();       // exchanges the members into the controls; TRUE: focus the first
    virtual void OnOK();               // UpdateData(TRUE), then EndDialog(IDOK)
    virtual void OnCancel();           // EndDialog(IDCANCEL)
    virtual void DoDataExchange(CDataExchange* pDX);
    // Members to controls (FALSE) or controls to members with validation (TRUE); FALSE when a value
    // was refused. Control notifications sent meanwhile are not dispatched to the dialog.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // ---- Controls and focus -------------------------------------------------------------------
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;             // MAKELONG(id, DC_HASDEFID), 0 when there is none
    void MapDialogRect(LPRECT lpRect) const;
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    UINT GetTemplateId() const { return m_nIDHelp; }

    // ---- Routing ------------------------------------------------------------------------------
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // A class-library exception out of a handler is shown in a message box and the message answered 0,
    // so that it does not leave the dialog.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The dialog class's default processing: WM_CLOSE presses Cancel.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    UINT m_nIDHelp = 0;                 // the template id
    LPCTSTR m_lpszTemplateName = nullptr;
    CWnd* m_pParentWnd = nullptr;

protected:
    // The modal run of DoModal on a template: creation, the driver, destruction.
    INT_PTR RunModal(const DialogTemplate& dialogTemplate);
    // Makes the window and its controls from the template and sends WM_INITDIALOG. The window is shown
    // afterwards when the template says WS_VISIBLE (a modal dialog is shown by DoModal).
    BOOL CreateFromTemplate(const DialogTemplate& dialogTemplate, CWnd* pParentWnd, bool modal);
public:
    // Runs posted and pending messages until none is left or a modal dialog has ended.
    void PumpWhileRunning();

protected:
    BOOL m_bModal = FALSE;
    BOOL m_bContinueModal = FALSE;
    int m_nModalResult = -1;
    WORD m_fontSize = 9;
    UINT m_defId = 0;
    int m_lockoutNotify = 0;

};

// The tab stops of a dialog in tab order: its visible, enabled WS_TABSTOP controls, those of child
// dialogs (property pages) in place of the child dialog.
std::vector<HWND> DialogTabStops(HWND hDlg);
// Runs the posted and pending messages (at most a bounded number) until none is left or, with a modal
// dialog given, until it has ended.
void PumpPendingMessages(CDialog* modal);
// Presses a dialog's button as the Enter and Escape keys do: BN_CLICKED from the button, or from no
// control when the dialog has none of that id; nothing when the button is disabled.
void PressDialogButton(HWND hDlg, int id);
// The dialog whose keys a control's dialog handles: a child dialog hands them up to its parent dialog.
HWND TopDialogOf(HWND hDlg);
