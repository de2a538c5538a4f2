// The help of the spec list page.
#include "slopeworks/anchors/Com120_KaisetuItiranDlg.h"

#include "slopeworks/anchors/AncHelpPictures.h"

#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogTemplate.h"

// Explains how the spec list is filled in, with the length formulas set beside a section drawing
// of an anchor. The text comes straight from the template, while the drawing is painted through
// m_picture, which is attached to its control during initialisation.
CCom120_KaisetuItiranDlg::CCom120_KaisetuItiranDlg(CWnd* pParent)
    : CDialog(IDD_COM120_KAISETU_ITIRAN, pParent), m_picture(IDB_ANC_SECTION)
{
}

BOOL CCom120_KaisetuItiranDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Comes after the base call so that the dialog's controls are there to be found by id.
    m_picture.SubclassDlgItem(IDC_KAISETU_ITIRAN_PICTURE, this);
    return TRUE;
}

DialogTemplate Com120KaisetuItiranTemplate()
{
    const DWORD text = WS_VISIBLE | SS_LEFT;
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "操作方法", 0, 0, 360, 262, {}};
    dialog.fontName = "MS UI Gothic";
    // The formulas and the colour key share the band beside the picture: the formulas end at 10 +
    // 172 = 182 and the picture starts at 184, running to 353 like the full-width paragraphs. The
    // picture ends at 40 + 100 = 140, so the next paragraph cannot start higher than that; it
    // stands at 146.
    dialog.items = {
        {(UINT)IDC_STATIC, WC_STATIC, text,
         "１．「入力・補間設定」欄で［入力▼］を選んだ行に、「反力体等の厚さ」と「削孔土質」の各土質の長さ(m)を"
         "入力してください。入力した行の文字は赤色で表示されます。",
         7, 7, 346, 18},
        {(UINT)IDC_STATIC, WC_STATIC, text,
         "２．各長さは次の式で自動計算されます。",
         7, 29, 346, 8},
        {(UINT)IDC_STATIC, WC_STATIC, text,
         "全長(テンドン長) ＝ アンカー長 ＋ 緊張余長\n"
         "アンカー長 ＝ 削孔長 ＋ 反力体等の厚さ\n"
         "自由長 ＝ アンカー長 － アンカー体長\n"
         "削孔長 ＝ 各削孔土質の長さの合計",
         10, 42, 172, 40},
        {(UINT)IDC_KAISETU_ITIRAN_PICTURE, WC_STATIC, WS_VISIBLE | SS_OWNERDRAW, "", 184, 40, 169, 100},
        {(UINT)IDC_STATIC, WC_STATIC, text,
         "緑：緊張余長\n灰：反力体\n青：自由長\n赤：アンカー体",
         14, 90, 150, 36},
        {(UINT)IDC_STATIC, WC_STATIC, text,
         "３．［補間計算］ボタンをクリックすると、各段の［入力］行の値から［補間▼］行の反力体等の厚さと"
         "削孔土質を比例配分で求めます。自由長は共通設定の丸め・上限・下限を満たしている必要があります。",
         7, 146, 346, 26},
        {(UINT)IDC_STATIC, WC_STATIC, text,
         "４．［編集▼］を選んだ行は、補間計算の後に手で値を入力・修正する行です。補間計算で上書きされません"
         "（文字は青色）。",
         7, 176, 346, 18},
        {(UINT)IDC_STATIC, WC_STATIC, text,
         "５．［―▼］を選んだ行にはアンカーがありません。灰色で表示され、孔番号・集計表に含まれません。",
         7, 198, 346, 18},
        {(UINT)IDC_STATIC, WC_STATIC, text,
         "※ 右クリックで表のコピー・貼り付けができます。",
         7, 220, 346, 8},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "閉じる", 303, 241, 50, 14},
    };
    return dialog;
}
