// The help of the interpolation.
#include "slopeworks/anchors/Com120_KaisetuHokanDlg.h"

#include "slopeworks/anchors/AncHelpPictures.h"

#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogTemplate.h"

// Explains the interpolation with fixed text beside a layout plan. The template supplies plain
// static controls, and once they exist the initialisation gives the caption a larger font and
// attaches the picture object to the picture control. The font and the picture are members, so
// they last as long as the dialog object.
CCom120_KaisetuHokanDlg::CCom120_KaisetuHokanDlg(CWnd* pParent)
    : CDialog(IDD_COM120_KAISETU_HOKAN, pParent), m_picture(IDB_ANC_HOKAN_PLAN)
{
}

BOOL CCom120_KaisetuHokanDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_font.CreateFont(20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, FF_SWISS, nullptr);
    // The control keeps the font handle it is sent and makes no copy, so a font local to this
    // method would be destroyed while still in use.
    if (CWnd* caption = GetDlgItem(IDC_KAISETU_HOKAN_CAPTION))
        caption->SendMessage(WM_SETFONT, (WPARAM)(HFONT)m_font, TRUE);
    // Needs the control's window, which exists by now; the template leaves that control empty and
    // owner-drawn for m_picture.
    m_picture.SubclassDlgItem(IDC_KAISETU_HOKAN_PICTURE, this);
    return TRUE;
}

DialogTemplate Com120KaisetuHokanTemplate()
{
    const DWORD text = WS_VISIBLE | SS_LEFT;
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "補間方法について", 0, 0, 380, 300, {}};
    dialog.fontName = "MS UI Gothic";
    // The steps are plain strings with no link to the calculation, so a change in the
    // interpolation rules has to be repeated here by hand.
    dialog.items = {
        {(UINT)IDC_KAISETU_HOKAN_CAPTION, WC_STATIC, text, "アンカー配置　平面図", 7, 6, 200, 14},
        {(UINT)IDC_KAISETU_HOKAN_PICTURE, WC_STATIC, WS_VISIBLE | SS_OWNERDRAW, "", 7, 22, 200, 100},
        {(UINT)IDC_STATIC, WC_STATIC, text, "●赤：［入力］アンカー\n○水色：［補間］アンカー", 214, 26, 160, 18},
        {(UINT)IDC_STATIC, WC_STATIC, text,
         "補間は段ごとに、隣り合う２つの［入力］列の間で比例配分により行います。\n"
         "１．段ごとに、左から順に［入力］アンカーを探します。\n"
         "２．隣り合う２つの［入力］アンカーの間にある［補間］アンカーを対象とします。\n"
         "３．両端の［入力］アンカーの列の間隔から、対象アンカーの位置の割合を求めます。\n"
         "４．反力体等の厚さを、両端の値から割合に応じて比例配分します。\n"
         "５．両端の自由長を比例配分し、自由長（補間）とします。\n"
         "６．自由長（補間）を共通設定の丸め値で切り上げ、上限・下限の範囲に収めて自由長（丸め）とします。\n"
         "７．両端の削孔長を比例配分し、削孔長（補間）とします。\n"
         "８．両端の各削孔土質の割合を比例配分し、削孔土質（割合）とその合計を求めます。\n"
         "９．削孔長を削孔土質（割合）で各土質に配分し、削孔土質（補間）とします。アンカー長・全長は"
         "これらから求め直します。",
         7, 128, 366, 114},
        {(UINT)IDC_STATIC, WC_STATIC, text,
         "※ 角の規則：片側にしか［入力］アンカーがない［補間］アンカー（段の端など）は、その［入力］アンカーと"
         "同じ値になります。",
         7, 248, 366, 18},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "閉じる", 323, 279, 50, 14},
    };
    return dialog;
}
