// The batch thickness dialog.
#include "slopeworks/anchors/Com120_InputHanDlg.h"

#include "slopeworks/anchors/AncDlgParts.h"

#include "platform/controls/Controls.h"
#include "platform/controls/EditField.h"
#include "platform/dialogs/DialogTemplate.h"

// Asks for one thickness and whether it applies from the cursor row on, and leaves both in members
// for the caller to read after OK. The check box travels through the data exchange, while the
// thickness is moved by hand between m_dHan and the edit field. SetHan therefore has to come
// before the dialog opens, since the field is filled once at start.
CCom120_InputHanDlg::CCom120_InputHanDlg(CWnd* pParent) : CDialog(IDD_COM120_INPUTHAN, pParent) {}

void CCom120_InputHanDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_INPUTHAN_VALUE, m_edit);
    DDX_Check(pDX, IDC_INPUTHAN_CURSOR, m_bCursor);
}

BOOL CCom120_InputHanDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Has to follow the base call, whose first exchange attaches m_edit to its window.
    m_edit.SetDoubleValue(m_dHan);
    return TRUE;
}

void CCom120_InputHanDlg::OnOK()
{
    // A failed exchange keeps the dialog open and m_dHan unchanged.
    if (!UpdateData(TRUE))
        return;
    m_dHan = m_edit.GetDoubleValue();
    EndDialog(IDOK);
}

BOOL CCom120_InputHanDlg::PreTranslateMessage(MSG* pMsg)
{
    if (AncEnterToNextControl(this, pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

DialogTemplate Com120InputHanTemplate()
{
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "反力体等の厚さの一括入力", 0, 0, 186, 74,
                          {}};
    dialog.fontName = "MS UI Gothic";
    dialog.items = {
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE, "反力体等の厚さ：", 10, 12, 64, 8},
        {(UINT)IDC_INPUTHAN_VALUE, EDITFIELD_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 76, 10, 50, 12},
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE, "(m)", 130, 12, 20, 8},
        {(UINT)IDC_INPUTHAN_CURSOR, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, "カーソル行以降に代入する",
         10, 30, 120, 10},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "一括入力", 72, 52, 50, 14},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "キャンセル", 128, 52, 50, 14},
    };
    // Index 1 is the value field, so an item inserted before it would move these limits to another
    // control.
    dialog.items[1].state = "kind=number;min=0;max=999.9;decimals=1";
    return dialog;
}
