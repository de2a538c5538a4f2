// The accessory settings of the net development dialog: two pages on a tab over the per-net-type tables.
#include "slopeworks/nets/Com130Dlg1.h"

#include "slopeworks/nets/Com130PageDlg1.h"
#include "slopeworks/nets/Com130Setting.h"
#include "slopeworks/nets/Com131PageDlg2.h"

#include "core/hostlink/HostProtocol.h"
#include "platform/controls/ControlDefs.h"
#include "platform/controls/ControlMessages.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/window/MessageBox.h"

namespace {

// Hosts two page dialogs under one tab and edits the net type tables through them. Both page
// windows are created at the start and switching only shows one and hides the other, so entries on
// the hidden page survive. OK saves both pages into the tables; cancel parses the tables again
// from their profile strings, which also undoes a reset. The tab last shown is remembered for the
// next opening.
constexpr const char* kNetTypeNames[kNetTypes] = {
    "覆式 500型（Ｌ型）",       "覆式 1000型（Ｍ型）",           "覆式 1500型（Ｈ型）",
    "ポケット式 500型（Ｌ型）", "ポケット式　1000型（Ｍ型）", "ポケット式 1500型（Ｈ型）",
};
// The order must match ShowTab, where 0 is the rope page and 1 the accessories page.
constexpr const char* kTabTexts[2] = {"ロープ", "付属品"};

// The tab shown last, kept for the process.
int g_tab = 0;

} // namespace

const char* CCom130Dlg1::NetTypeName(int type)
{
    return type >= 0 && type < kNetTypes ? kNetTypeNames[type] : "";
}

void CCom130Dlg1::ForgetTab()
{
    g_tab = 0;
}

CCom130Dlg1::CCom130Dlg1(CCom130Setting* setting, CWnd* pParent)
    : CDialog(IDD_COM130_PARTS, pParent), m_pSetting(setting)
{
    m_pRopePage = new CCom130PageDlg1();
    m_pPartsPage = new CCom131PageDlg2();
    // Without a view the page keeps the line type pointer it was built with.
    if (CWnd* view = GetViewPtr())
        m_pRopePage->m_pLTypes = (CLTypeArray*)view->SendMessage(WM_CAD_GET_LTYPES, 0, 0);
}

CCom130Dlg1::~CCom130Dlg1()
{
    // The window goes first, while the page objects whose windows lie beneath it still exist; the
    // base destructor would run only after the deletes.
    if (m_hWnd != nullptr)
        DestroyWindow();
    delete m_pRopePage;
    delete m_pPartsPage;
}

void CCom130Dlg1::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COM130_PARTS_TAB, m_tab);
}

BOOL CCom130Dlg1::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Set before Create, so the pages have the setting during their own initialisation.
    m_pRopePage->m_pSetting = m_pSetting;
    m_pPartsPage->m_pSetting = m_pSetting;
    m_pPartsPage->m_placeMode = 0;
    CWnd* area = GetDlgItem(IDC_COM130_PARTS_AREA);
    m_pRopePage->Create(IDD_COM130_ROPE_PAGE, area);
    m_pRopePage->ShowWindow(SW_SHOW);
    m_pPartsPage->Create(IDD_COM131_PARTS_PAGE, area);
    m_pPartsPage->ShowWindow(SW_HIDE);
    for (int tab = 0; tab < 2; ++tab)
        m_tab.InsertItem(tab, kTabTexts[tab]);
    m_pRopePage->LoadPage();
    // A null setting passes -1, for which NetTypeName gives an empty text.
    if (CWnd* name = GetDlgItem(IDC_COM130_NET_NAME))
        name->SetWindowText(NetTypeName(m_pSetting != nullptr ? m_pSetting->m_patternId : -1));
    m_tab.SetCurSel(g_tab);
    // Selecting a tab from code sends no TCN_SELCHANGE, so the page has to be shown explicitly.
    ShowTab(g_tab);
    return TRUE;
}

void CCom130Dlg1::ShowTab(int tab)
{
    m_pRopePage->ShowWindow(tab == 0 ? SW_SHOW : SW_HIDE);
    m_pPartsPage->ShowWindow(tab == 1 ? SW_SHOW : SW_HIDE);
}

void CCom130Dlg1::LoadPages()
{
    m_pRopePage->LoadPage();
    m_pPartsPage->InitBuhinPage();
}

void CCom130Dlg1::OnOK()
{
    // Both saves come before EndDialog, while the page controls can still be read.
    m_pRopePage->SavePage();
    m_pPartsPage->SaveBuhinPage();
    EndDialog(IDOK);
}

void CCom130Dlg1::OnCancel()
{
    CCom130Setting::ParseProfString();
    EndDialog(IDCANCEL);
}

BOOL CCom130Dlg1::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (pExtra == nullptr && nCode == BN_CLICKED && (int)nID == IDC_COM130_RESET) {
        if (AfxMessageBox(kCom130ResetQuestion, MB_OKCANCEL) == IDOK) {
            // This changes the tables only; the pages must be loaded again, or OK would write
            // their old entries back.
            CCom130Setting::ResetNetTables();
            LoadPages();
        }
        // The click counts as handled even when the question is declined, so it is not passed on.
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CCom130Dlg1::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == (UINT_PTR)IDC_COM130_PARTS_TAB && header->code == (UINT)TCN_SELCHANGE) {
        g_tab = m_tab.GetCurSel();
        ShowTab(g_tab);
        if (pResult != nullptr)
            *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}
