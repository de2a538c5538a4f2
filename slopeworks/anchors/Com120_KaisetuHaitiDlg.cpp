// The help of the anchor layout page.
#include "slopeworks/anchors/Com120_KaisetuHaitiDlg.h"

#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogTemplate.h"

// Shows fixed operating instructions for the layout page; the dialog has no state or handlers of
// its own, and its one button closes it through the standard Cancel handling.
CCom120_KaisetuHaitiDlg::CCom120_KaisetuHaitiDlg(CWnd* pParent) : CDialog(IDD_COM120_KAISETU_HAITI, pParent) {}

DialogTemplate Com120KaisetuHaitiTemplate()
{
    const DWORD text = WS_VISIBLE | SS_LEFT;
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "操作方法", 0, 0, 330, 214, {}};
    dialog.fontName = "MS UI Gothic";
    // The paragraphs are stacked by hand, each starting 4 units below the end of the one before:
    // the first is at 7 with height 18, so the second is at 7 + 18 + 4 = 29. A paragraph that
    // grows needs a larger height and a shift of those below it, which may use the space down to
    // the button at 193.
    dialog.items = {
        {(UINT)IDC_STATIC, WC_STATIC, text,
         "１．段数と列数を入力すると、アンカー配置の表が作られます。1段目は表の一番下の行です。",
         7, 7, 316, 18},
        {(UINT)IDC_STATIC, WC_STATIC, text,
         "２．セルをクリックすると、その位置にアンカーを配置します。配置したセルをもう一度クリックすると"
         "アンカーを取り除きます。",
         7, 29, 316, 18},
        {(UINT)IDC_STATIC, WC_STATIC, text,
         "３．列番号をクリックするとその列の全段に、段番号をクリックするとその段の全列に、左上の角を"
         "クリックすると全てのセルに、まとめて配置・削除します。",
         7, 51, 316, 26},
        {(UINT)IDC_STATIC, WC_STATIC, text,
         "４．セルを右クリックすると「ここから左側のアンカーを削除」「ここから右側のアンカーを削除」を選べます。",
         7, 81, 316, 18},
        {(UINT)IDC_STATIC, WC_STATIC, text,
         "５．［入力］を指定するモードでセルをクリックすると、そのアンカーが補間計算の基準となる［入力］アンカーに"
         "なり、オレンジ色で表示されます。",
         7, 103, 316, 26},
        {(UINT)IDC_STATIC, WC_STATIC, text,
         "６．表の下の行に各列の測線No.を入力します。測線No.は規格一覧表の「測線No」欄に表示され、"
         "［測線No→備考］で備考欄に代入できます。右クリックで切り取り・コピー・貼り付けができます。",
         7, 133, 316, 26},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "閉じる", 273, 193, 50, 14},
    };
    return dialog;
}
