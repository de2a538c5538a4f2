// CCom120_Dlg: the dialog's statics, its working copies, the four pages on the tab control, the output
// check, and the buttons that accept or close it.
#include "slopeworks/anchors/Com120_Dlg.h"

#include "core/hostlink/HostProtocol.h"
#include "platform/base/Time.h"
#include "platform/window/MessageBox.h"
#include "slopeworks/anchors/Com120_Dlg_4.h"
#include "slopeworks/anchors/Com120_Dlg_5.h"
#include "slopeworks/anchors/Com120_Dlg_2.h"
#include "slopeworks/anchors/Com120_Dlg_3.h"
#include "slopeworks/anchors/AncDlgParts.h"
#include "slopeworks/anchors/Com120_DlgCheckSheet.h"
#include "slopeworks/anchors/Com120_SetteiDlg.h"
#include "slopeworks/anchors/Com120_SetteiDlg_2.h"
#include "slopeworks/shared/CalcProgressDlg.h"

// Runs a four-page tab dialog over working copies of the anchor grid and the type list, and writes
// them back to the caller when it closes. SetAncData makes the copies and SetData passes them to
// the pages, so all pages work on the same objects. m_nPage names the page shown; UpdateAncData(1)
// has that page store its controls and UpdateAncData(0) has it show the data. A tab change
// therefore stores before m_nPage moves and reloads after it. CheckAnchor guards the type page,
// the check sheet and OK on the list page, and OnOK and OnCancel both end in CommitChanges.
ZV_IMPLEMENT_DYNAMIC(CCom120_Dlg, CDialog)

int CCom120_Dlg::m_stDan = 0;
int CCom120_Dlg::m_edDan = 0;
int CCom120_Dlg::m_bAllDan = 1;
CString CCom120_Dlg::m_strName = kAncUntitled;

namespace {

// The tab texts and the templates of the pages, in tab order.
struct PageInfo {
    const char* text;
    UINT templateId;
};
// The rows must follow the page numbers used by GetPage, because OnInitDialog creates the dialog
// GetPage(page) returns from the template in kPages[page]. The digits in the page class names do
// not give the order.
constexpr PageInfo kPages[kCom120PageCount] = {
    {"共通設定", IDD_COM120_DLG_5},
    {"配置設定", IDD_COM120_DLG_4},
    {"規格一覧表", IDD_COM120_2},
    {"タイプ別集計表", IDD_COM120_3},
};

// Steps of the progress window while the type list is made again.
constexpr int kRebuildSteps = 10;

// The controls of the dialog by the pages that show them (bit p for page p).
struct ControlPages {
    int id;
    unsigned pages;
};
// One bit for each of the four pages; a fifth page would need a wider mask.
constexpr unsigned kAllPages = 0xF;
constexpr unsigned kListPage = 1u << kCom120PageList;
constexpr unsigned kTypePage = 1u << kCom120PageType;
// SetShowBotton touches just the controls listed here, so one that is left out keeps its
// visibility on every page.
constexpr ControlPages kControlPages[] = {
    {IDC_COM120_SAVE, kAllPages},
    {IDC_COM120_LOAD, kAllPages},
    {IDC_COM120_NEW, kAllPages},
    {IDC_COM120_TAB, kAllPages},
    {IDC_COM120_CHECKSHEET, kListPage},
    {IDC_COM120_VELDOR, kTypePage},
    {IDC_COM120_CAD_GROUP, kListPage},
    {IDC_COM120_ZENDAN, kListPage},
    {IDC_COM120_ST_DAN, kListPage},
    {IDC_COM120_ST_DAN_LABEL, kListPage},
    {IDC_COM120_ED_DAN, kListPage},
    {IDC_COM120_ED_DAN_LABEL, kListPage},
    {IDC_COM120_OUTPUT_SETTEI, kListPage | kTypePage},
    {IDOK, kListPage | kTypePage},
    {IDCANCEL, kAllPages},
};

} // namespace

// Creates the objects alone; the page windows follow in OnInitDialog, once the tab control exists
// to be their parent.
CCom120_Dlg::CCom120_Dlg(CWnd* pParent)
    : CDialog(IDD_COM120, pParent), m_pAnc(new CAncArray), m_pType(new CAncTypeArray),
      m_pPage5(new CCom120_Dlg_5(this)), m_pPage4(new CCom120_Dlg_4(this)), m_pPage2(new CCom120_Dlg_2(this)),
      m_pPage3(new CCom120_Dlg_3(this))
{
    // Lets the list page switch tabs. The callback holds this dialog's pointer, which stays good
    // because the destructor deletes the page.
    m_pPage2->SetChangeTab([this](int page) { ChangeTab(page); });
}

CCom120_Dlg::~CCom120_Dlg()
{
    // The page windows are children of the dialog's and go with them; the objects are the dialog's.
    delete m_pPage5;
    delete m_pPage4;
    delete m_pPage2;
    delete m_pPage3;
    // The arrays go after the pages, which hold pointers to them.
    delete m_pAnc;
    delete m_pType;
}

// To be called before the dialog opens, as OnInitDialog uses the page number and the tier count.
// grid and types are dereferenced at once and must not be null. The settings are not copied:
// m_pSettei is the caller's own object.
void CCom120_Dlg::SetAncData(CAncArray* grid, CAncTypeArray* types, CAncSettei* settei, int page)
{
    m_pAncOrg = grid;
    m_pTypeOrg = types;
    m_pAnc->Copy(*grid);
    m_pType->Copy(*types);
    m_pSettei = settei;
    m_nPage = page;
    SetData();
}

void CCom120_Dlg::SetData()
{
    m_pPage5->SetArray(m_pAnc, m_pType);
    m_pPage4->SetArray(m_pAnc);
    m_pPage2->SetArray(m_pAnc, m_pType, m_pSettei);
    m_pPage3->SetArray(m_pAnc, m_pType, m_pSettei);
}

CDialog* CCom120_Dlg::GetPage(int page) const
{
    switch (page) {
    case kCom120PageCommon: return m_pPage5;
    case kCom120PageLayout: return m_pPage4;
    case kCom120PageList: return m_pPage2;
    case kCom120PageType: return m_pPage3;
    default: return nullptr;
    }
}

// Goes by m_nPage and not by the tab control's selection, which has already moved on when
// OnSelchangeTab runs.
void CCom120_Dlg::UpdateAncData(int bSave)
{
    switch (m_nPage) {
    case kCom120PageCommon: m_pPage5->UpdatePage(bSave); break;
    case kCom120PageLayout: m_pPage4->UpdatePage(bSave); break;
    case kCom120PageList: m_pPage2->UpdatePage(bSave); break;
    case kCom120PageType: m_pPage3->UpdatePage(bSave); break;
    default: break;
    }
}

void CCom120_Dlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COM120_TAB, m_tab);
    DDX_Control(pDX, IDC_COM120_ST_DAN, m_editStDan);
    DDX_Control(pDX, IDC_COM120_ED_DAN, m_editEdDan);
    DDX_Check(pDX, IDC_COM120_ZENDAN, m_bZendan);
}

BOOL CCom120_Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int page = 0; page < kCom120PageCount; page++) {
        if (CDialog* dialog = GetPage(page))
            dialog->Create(kPages[page].templateId, &m_tab);
    }
    // The pages fill the hidden frame, in the tab control's coordinates.
    CRect frame, tab;
    if (CWnd* frameWnd = GetDlgItem(IDC_COM120_PAGE_FRAME))
        frameWnd->GetWindowRect(&frame);
    m_tab.GetWindowRect(&tab);
    // Turns screen coordinates into offsets from the tab control's corner: a frame at 110 with the
    // tab at 100 gives 10.
    frame.OffsetRect(-tab.left, -tab.top);
    for (int page = 0; page < kCom120PageCount; page++) {
        CDialog* dialog = GetPage(page);
        if (dialog != nullptr && dialog->m_hWnd != nullptr)
            dialog->MoveWindow(frame);
    }
    for (int page = 0; page < kCom120PageCount; page++)
        m_tab.InsertItem(page, kPages[page].text);
    m_tab.Invalidate();
    // Setting the selection by code sends no TCN_SELCHANGE, so the page and the buttons are set up
    // explicitly below.
    m_tab.SetCurSel(m_nPage);
    SetPage();
    SetFileName();
    SetShowBotton();
    if (m_pAnc->m_nDan > 0 && m_bAllDan) {
        m_stDan = 1;
        m_edDan = m_pAnc->m_nDan;
    }
    m_bZendan = m_bAllDan;
    ShowDan();
    UpdateData(FALSE);
    // Must follow UpdateData(FALSE), since it reads the check box back and would otherwise lose
    // the choice just set.
    SetEnableDan();
    return TRUE;
}

void CCom120_Dlg::SetPage()
{
    for (int page = 0; page < kCom120PageCount; page++) {
        CDialog* dialog = GetPage(page);
        if (dialog == nullptr || dialog->m_hWnd == nullptr)
            continue;
        dialog->ShowWindow(page == m_nPage ? SW_SHOW : SW_HIDE);
        if (page == m_nPage)
            dialog->SetFocus();
    }
}

void CCom120_Dlg::SetFileName()
{
    SetWindowText(CString(kCom120Caption) + " - [" + m_strName + "]");
}

void CCom120_Dlg::SetShowBotton()
{
    for (const ControlPages& control : kControlPages) {
        // For page 2 the mask is 1 << 2 = 4, and a control shows when its pages contain that bit.
        if (CWnd* wnd = GetDlgItem(control.id))
            wnd->ShowWindow((control.pages & (1u << m_nPage)) != 0 ? SW_SHOW : SW_HIDE);
    }
}

void CCom120_Dlg::SetEnableDan()
{
    UpdateData(TRUE);
    const BOOL enable = m_bZendan == 0;
    m_editStDan.SetEnabled(enable);
    m_editEdDan.SetEnabled(enable);
}

void CCom120_Dlg::ShowDan()
{
    m_editStDan.SetIntValue(m_stDan);
    m_editEdDan.SetIntValue(m_edDan);
}

// Switches without storing the page being left and without any check. A caller that needs the
// edits must run UpdateAncData(1) first, as CheckAnchor does.
void CCom120_Dlg::ChangeTab(int page)
{
    if (page < 0 || page >= kCom120PageCount)
        return;
    m_tab.SetCurSel(page);
    m_nPage = page;
    UpdateAncData(0);
    SetPage();
    SetShowBotton();
    SetEnableDan();
}

// Returns 1 when output may go ahead. Otherwise it returns 0 after a message and a switch to the
// page where the missing input belongs, so callers simply stop. The page shown is stored first so
// that the tests see its latest input.
int CCom120_Dlg::CheckAnchor()
{
    UpdateAncData(1);
    if (!AncIsSet(m_pAnc->m_dYotyou) || !AncIsSet(m_pAnc->m_dAncTai)) {
        AfxMessageBox(kAncNoMaterialMessage, MB_OK);
        ChangeTab(kCom120PageCommon);
        return 0;
    }
    if (!AncIsSet(m_pAnc->m_dFreeMarume) || !AncIsSet(m_pAnc->m_dFreeMax) || !AncIsSet(m_pAnc->m_dFreeMin)) {
        AfxMessageBox(kAncNoFreeLimitMessage, MB_OK);
        ChangeTab(kCom120PageCommon);
        return 0;
    }
    // A grid for which this answers 1 is marked as done here and so passes the next test.
    if (m_pAnc->HasNoHokanKind() == 1)
        m_pAnc->m_bHokanDone = 1;
    if (m_pAnc->m_bHokanDone != 1) {
        AfxMessageBox(kAncNoHokanMessage, MB_OK);
        ChangeTab(kCom120PageList);
        return 0;
    }
    // The question appears only when CheckEditFreeLen returns 0; OK accepts the lengths and goes
    // on.
    if (m_pAnc->CheckEditFreeLen() == 0 && AfxMessageBox(kAncEditFreeLenQuestion, MB_OKCANCEL) == IDCANCEL) {
        ChangeTab(kCom120PageList);
        return 0;
    }
    return 1;
}

BOOL CCom120_Dlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == (UINT_PTR)IDC_COM120_TAB && header->code == (UINT)TCN_SELCHANGE) {
        OnSelchangeTab();
        if (pResult != nullptr)
            *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CCom120_Dlg::OnSelchangeTab()
{
    // m_nPage still names the page being left, so this stores that page's input.
    UpdateAncData(1);
    const int selected = m_tab.GetCurSel();
    // CheckAnchor has already moved the tab and m_nPage to the page that needs input, so nothing
    // is left to do here.
    if (selected == kCom120PageType && CheckAnchor() == 0)
        return;
    m_nPage = selected;
    // The type list is made again when its total no longer fits the grid. This comes before
    // UpdateAncData(0), so the page shows the new list.
    if (m_nPage == kCom120PageType && m_pAnc->GetSize() > 0 && m_pType->CheckTotal(*m_pAnc) == 0)
        RebuildTypes();
    UpdateAncData(0);
    SetPage();
    SetShowBotton();
    SetEnableDan();
    // The tier count may have changed on the page just left. m_bZendan is current because
    // SetEnableDan has read the box.
    if (m_pAnc->m_nDan > 0 && m_bZendan) {
        m_stDan = 1;
        m_edDan = m_pAnc->m_nDan;
        ShowDan();
    }
}

void CCom120_Dlg::RebuildTypes()
{
    CCalcProgressDlg progress(nullptr);
    progress.SetTimeEstimate(true);
    progress.Start(kRebuildSteps, 1);
    // The order matters: types are collected from the anchors, merged by the settings, and only
    // then named, so that names go to the types that remain; sorting comes last.
    m_pType->MakeFromAnchors(*m_pAnc);
    m_pType->TogoAll(m_pSettei->hanTogo, m_pSettei->sakuTogo);
    m_pType->SetNames(m_pSettei->ancName, m_pSettei->yobina, m_pSettei->eda);
    m_pType->SortType(0);
    progress.SetPos(kRebuildSteps);
    // The finished bar stays until the clock's next whole second.
    const CTime done = CTime::GetCurrentTime();
    // CTime counts whole seconds, so the wait lasts from almost nothing up to one second: finished
    // at 10.9, it ends at about 11.0.
    while ((CTime::GetCurrentTime() - done).GetTotalSeconds() < 1)
        Sleep(20);
    progress.ShowWindow(SW_HIDE);
    progress.DestroyWindow();
}

void CCom120_Dlg::NotifyModified(int modified)
{
    // SendMessage returns after the main window has handled the message; without a main window
    // nothing is sent.
    if (CWnd* mainWnd = GetMainWndPtr())
        mainWnd->SendMessage(WM_CAD_ANCDATA_MODIFIED, (WPARAM)modified, 0);
}

void CCom120_Dlg::CopyToOrg()
{
    if (m_pAncOrg != nullptr)
        m_pAncOrg->Copy(*m_pAnc);
    if (m_pTypeOrg != nullptr)
        m_pTypeOrg->Copy(*m_pType);
}

// Without a difference nothing is sent or copied, and a missing original counts as unchanged. The
// message goes out before the copy, so the main window handles it while the originals still hold
// the old data.
void CCom120_Dlg::CommitChanges()
{
    const bool gridChanged = m_pAncOrg != nullptr && m_pAnc->IsEqual(*m_pAncOrg) == 0;
    const bool typesChanged = m_pTypeOrg != nullptr && m_pType->IsEqual(*m_pTypeOrg) == 0;
    if (!gridChanged && !typesChanged)
        return;
    NotifyModified(1);
    CopyToOrg();
}

void CCom120_Dlg::OnOK()
{
    if (m_nPage == kCom120PageList) {
        // CheckAnchor also stores the page, so this branch needs no UpdateAncData of its own. Each
        // return below keeps the dialog open and the originals untouched.
        if (CheckAnchor() == 0)
            return;
        const int first = m_editStDan.GetIntValue();
        const int last = m_editEdDan.GetIntValue();
        const int tiers = m_pAnc->m_nDan;
        if (first < 1 || first > tiers || last < 1 || last > tiers) {
            AfxMessageBox(kAncDanRangeMessage, MB_OK);
            return;
        }
        // A range typed backwards is put in order: 5 and 2 become 2 to 5.
        m_stDan = first < last ? first : last;
        m_edDan = first < last ? last : first;
    } else {
        // The page shown stores what it shows, as every other way out of it does.
        UpdateAncData(1);
    }
    CommitChanges();
    EndDialog(IDOK);
}

// Closing keeps the edits too: it commits like OnOK, but runs no checks and does not take over the
// tier edits.
void CCom120_Dlg::OnCancel()
{
    UpdateAncData(1);
    CommitChanges();
    EndDialog(IDCANCEL);
}

void CCom120_Dlg::OnZendan()
{
    UpdateData(TRUE);
    m_bAllDan = m_bZendan;
    // Ticking takes the whole grid, or 0 and 0 when it has no tiers; unticking leaves the range
    // for the user to change.
    if (m_bZendan == 1) {
        if (m_pAnc->m_nDan <= 0) {
            m_stDan = 0;
            m_edDan = 0;
        } else {
            m_stDan = 1;
            m_edDan = m_pAnc->m_nDan;
        }
        ShowDan();
    }
    SetEnableDan();
}

void CCom120_Dlg::OnOutputSettei()
{
    // The button is shown on the list and type pages alone, so the else branch serves the type
    // page.
    if (m_nPage == kCom120PageList) {
        CCom120_SetteiDlg dialog(this);
        dialog.SetSettei(m_pSettei);
        dialog.DoModal();
    } else {
        CCom120_SetteiDlg_2 dialog(this);
        dialog.SetSettei(m_pSettei);
        dialog.DoModal();
    }
}

// Works on the dialog's own grid, so edits not yet committed are included.
void CCom120_Dlg::OnCheckSheet()
{
    if (CheckAnchor() == 1)
        OpenAnchorCheckSheet(m_pAnc, m_pSettei);
}

BOOL CCom120_Dlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (pExtra == nullptr && nCode == BN_CLICKED) {
        switch ((int)nID) {
        case IDC_COM120_SAVE: OnSaveFile(); return TRUE;
        case IDC_COM120_LOAD: OnLoadFile(); return TRUE;
        case IDC_COM120_NEW: OnNewFile(); return TRUE;
        case IDC_COM120_ZENDAN: OnZendan(); return TRUE;
        case IDC_COM120_OUTPUT_SETTEI: OnOutputSettei(); return TRUE;
        case IDC_COM120_CHECKSHEET: OnCheckSheet(); return TRUE;
        case IDC_COM120_VELDOR: OnBnClickedButtonAnchor(); return TRUE;
        default: break;
        }
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CCom120_Dlg::PreTranslateMessage(MSG* pMsg)
{
    // TRUE ends the handling of the key here, so Enter does not also reach the default button.
    if (AncEnterToNextControl(this, pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}
