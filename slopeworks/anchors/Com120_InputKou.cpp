// The hole-number style dialog.
#include "slopeworks/anchors/Com120_InputKou.h"

#include "slopeworks/anchors/AncSettei.h"

#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/grid/SpreadSheetControl.h"

// Edits the hole-number style in a three-row grid. Opening the dialog copies the style out of the
// settings into m_bangou, the grid's two events are passed on to m_bangou together with the grid,
// and OK writes the style back. SetSettei has to be called before the dialog opens; without
// settings the dialog works on whatever m_bangou already holds, and the result stays there for the
// caller.
ZV_BEGIN_EVENTSINK_MAP(CCom120_InputKou, CDialog)
    ZV_ON_EVENT(CCom120_InputKou, IDC_INPUTKOU_GRID, 5, OnClickGrid, VTS_I4 VTS_I4)
    ZV_ON_EVENT(CCom120_InputKou, IDC_INPUTKOU_GRID, 4, OnChangeGrid, VTS_I4 VTS_I4)
ZV_END_EVENTSINK_MAP()

CBangouSettei AncHoleNumberStyle(const CAncSettei& settei)
{
    // The same six fields are written back by AncStoreHoleNumberStyle. A field added to one
    // function but not the other would be lost between opening and OK.
    CBangouSettei style;
    style.m_nKind = settei.useKind;
    style.m_nStartNo = settei.start_Num;
    style.m_strStartAlpha = settei.start_alpha;
    style.m_strStartIroha = settei.start_iroha;
    style.m_bLowerCase = settei.small;
    style.m_bKatakana = settei.katakana;
    return style;
}

void AncStoreHoleNumberStyle(const CBangouSettei& style, CAncSettei& settei)
{
    settei.useKind = style.m_nKind;
    settei.start_Num = style.m_nStartNo;
    settei.start_alpha = style.m_strStartAlpha;
    settei.start_iroha = style.m_strStartIroha;
    settei.small = style.m_bLowerCase;
    settei.katakana = style.m_bKatakana;
}

CCom120_InputKou::CCom120_InputKou(CWnd* pParent) : CDialog(IDD_COM120_INPUTKOU, pParent) {}

void CCom120_InputKou::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_INPUTKOU_GRID, m_grid);
}

BOOL CCom120_InputKou::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pSettei)
        m_bangou = AncHoleNumberStyle(*m_pSettei);
    m_grid.SetActiveCellClamped(1, 2);
    // The style is loaded above first, so that the grid is filled from the settings' values and
    // not from the defaults of m_bangou.
    m_bangou.RefreshGrid(&m_grid, 1);
    return TRUE;
}

void CCom120_InputKou::OnClickGrid(LONG col, LONG row)
{
    m_bangou.ClickGrid(&m_grid, col, row);
}

void CCom120_InputKou::OnChangeGrid(LONG col, LONG row)
{
    m_bangou.ChangeGrid(&m_grid, col, row);
}

void CCom120_InputKou::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The grid handlers work on m_bangou alone, so this is where the settings change, and Cancel
    // leaves them as they were.
    if (m_pSettei)
        AncStoreHoleNumberStyle(m_bangou, *m_pSettei);
    EndDialog(IDOK);
}

DialogTemplate Com120InputKouTemplate()
{
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "孔番号の入力", 0, 0, 196, 106, {}};
    dialog.fontName = "MS UI Gothic";
    dialog.items = {
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE, "孔番号の付け出し文字を設定してください", 7, 7, 180, 8},
        {(UINT)IDC_INPUTKOU_GRID, SPREADSHEET_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 7, 20, 182, 58},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 82, 85, 50, 14},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "キャンセル", 139, 85, 50, 14},
    };
    // Cell keys give the column first and then the row, with 0 for the headings: cell.3.0 heads
    // column 3, cell.0.3 labels row 3. Columns 1 and 3 are locked, which leaves column 2 for
    // typing the start.
    dialog.items[1].state = "cols=3;rows=3;col.0.width=9;col.1.width=5;col.1.halign=2;col.2.width=9;col.3.width=9;"
                            "col.1.lock=1;col.3.lock=1;cell.1.0.text=選択;cell.2.0.text=開始文字;cell.3.0.text=備考;"
                            "cell.0.1.text=番号順;cell.0.2.text=ABC順;cell.0.3.text=いろは順";
    return dialog;
}
