// The net accessories dialog: its two pages on the tab, the template it builds from them, the mode,
// pitch and centring of a row, and what happens when the mouse visits it and when it is closed.
#include "slopeworks/nets/Com131Dlg1.h"

#include "slopeworks/nets/Com130Setting.h"
#include "slopeworks/nets/Com131.h"
#include "slopeworks/nets/Com131PageDlg1.h"
#include "slopeworks/nets/Com131PageDlg2.h"
#include "slopeworks/shared/DialogHelpers.h"

#include "commandbase/ComBase.h"
#include "core/entities/Block.h"
#include "core/entities/Line.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/controls/ControlDefs.h"
#include "platform/controls/ControlMessages.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/gdi/Dc.h"
#include "platform/window/MouseTracking.h"

namespace {

// These values are also the positions at which OnInitDialog inserts the tabs, so GetCurSel can be
// compared with them directly. The texts below must keep the same order.
constexpr int kRopeTab = 0;
constexpr int kPartsTab = 1;
constexpr const char* kTabTexts[2] = {"ロープ", "付属品"};
// Where the note is painted: from the left, and above the bottom of the client area (pixels).
constexpr int kNoteX = 10;
constexpr int kNoteAboveBottom = 40;

// The tab shown, kept for the process.
int g_tab = kRopeTab;

// A rope's line in metres: its kind's ends from the length L and the origin O.
struct RopeEnds {
    double x1, y1, x2, y2;
};
// For L = 10 and O = 2, kind 1 runs from x = -2 to x = 8, so the origin lies 2 m from its left
// end. Kind 3 runs from 0 to 10, and the other kinds run down from y = 10 to 0; these ignore O.
RopeEnds EndsOf(int kind, double L, double O)
{
    switch (kind) {
    case 1: return {-O, 0.0, L - O, 0.0};
    case 3: return {0.0, 0.0, L, 0.0};
    default: return {0.0, L, 0.0, 0.0};
    }
}

} // namespace

void CCom131Dlg1::ForgetChoices()
{
    g_tab = kRopeTab;
    CCom131PageDlg1::ForgetChoices();
    CCom131PageDlg2::ForgetChoices();
}

// Only the page objects are made here. Their windows come in OnInitDialog, which is why SelectTab
// and the two part builders test m_hWnd first.
CCom131Dlg1::CCom131Dlg1(CWnd* pParent) : CDialog(IDD_COM131, pParent)
{
    m_pPage1 = new CCom131PageDlg1();
    m_pPage2 = new CCom131PageDlg2();
}

CCom131Dlg1::~CCom131Dlg1()
{
    // The pages' windows go with this window; their objects are this dialog's.
    if (m_hWnd != nullptr)
        DestroyWindow();
    // The pages may go only after DestroyWindow, since OnDestroy saves the choices through both of
    // them.
    delete m_pPage1;
    delete m_pPage2;
    DeleteTmpPart();
}

// The pointer is cleared as well, so that GetTmpPart gives null and not a deleted part when no new
// one can be built.
void CCom131Dlg1::DeleteTmpPart()
{
    delete m_pTmpPart;
    m_pTmpPart = nullptr;
}

void CCom131Dlg1::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COM131_TAB, m_tab);
    // The value is the position within the radio group: 0 for single and 1 for multiple, which
    // IsMultiAdd tests for.
    DDX_Radio(pDX, IDC_COM131_SINGLE, m_addMode);
    DDX_Text(pDX, IDC_COM131_PITCH, m_pitch);
    DDX_Check(pDX, IDC_COM131_CENTER, m_center);
}

// The controls are read at the moment of the call, so a pitch just typed counts for the next row
// without any confirmation. IsMultiAdd and IsCenter work the same way.
double CCom131Dlg1::GetPitch()
{
    UpdateData(TRUE);
    return m_pitch;
}

int CCom131Dlg1::IsMultiAdd()
{
    UpdateData(TRUE);
    return m_addMode == 1 ? 1 : 0;
}

int CCom131Dlg1::IsCenter()
{
    UpdateData(TRUE);
    return m_center;
}

BOOL CCom131Dlg1::OnInitDialog()
{
    // The base class runs the data exchange that attaches m_tab, so it must come before the tabs
    // are inserted.
    CDialog::OnInitDialog();
    CWnd* area = GetDlgItem(IDC_COM131_PAGE_AREA);
    m_pPage1->Create(IDD_COM131_ROPE_PAGE, area);
    m_pPage2->Create(IDD_COM131_PARTS_PAGE, area);
    m_pPage1->ShowWindow(g_tab == kRopeTab ? SW_SHOW : SW_HIDE);
    m_pPage2->ShowWindow(g_tab == kPartsTab ? SW_SHOW : SW_HIDE);
    m_pPage1->m_pOwner = this;
    m_pPage2->m_pOwner = this;
    for (int tab = 0; tab < 2; ++tab)
        m_tab.InsertItem(tab, kTabTexts[tab]);
    // The tab has to be selected before the template is built, because CreateTmpPart decides by
    // the tab control's selection which page to read.
    SelectTab(g_tab);
    CreateTmpPart();
    return TRUE;
}

// SetCurSel sends no TCN_SELCHANGE, so OnNotify does not run and the pages are switched here.
// Before the windows exist only g_tab is set, and OnInitDialog picks it up.
void CCom131Dlg1::SelectTab(int tab)
{
    g_tab = tab;
    if (m_pPage1->m_hWnd != nullptr)
        m_pPage1->ShowWindow(tab == kRopeTab ? SW_SHOW : SW_HIDE);
    if (m_pPage2->m_hWnd != nullptr)
        m_pPage2->ShowWindow(tab == kPartsTab ? SW_SHOW : SW_HIDE);
    if (m_tab.m_hWnd != nullptr)
        m_tab.SetCurSel(tab);
}

// The old template is deleted first, so a choice that yields no part leaves the dialog without a
// template, and a click on the drawing then places nothing.
CStroke* CCom131Dlg1::CreateTmpPart()
{
    DeleteTmpPart();
    if (m_tab.m_hWnd == nullptr)
        return nullptr;
    if (m_tab.GetCurSel() == kRopeTab)
        m_pTmpPart = CreateRopePart();
    else
        m_pTmpPart = CreateBuhinPart();
    return m_pTmpPart;
}

CLine* CCom131Dlg1::CreateRopePart()
{
    if (m_pPage1->m_hWnd == nullptr)
        return nullptr;
    // 1.
    const int kind = m_pPage1->GetRopeType();
    const double length = m_pPage1->GetRopeLength();
    const double origin = m_pPage1->GetOrigin();
    // The kind is checked before it is used as an index into kNetRopeRows. The negated comparison
    // also refuses a length that is not a number.
    if (kind < 0 || kind >= kNetRopeKinds || !(length > 0.0))
        return nullptr;
    // 2. A view scale of 0 counts as 1.
    CCom130Setting setting;
    // The setting object is a temporary one of this call; the view's scale is what it takes over
    // from the drawing.
    setting.SetScale(ViewScaleOrOne(GetViewPtr()));
    // 3. The line is named with the spec chosen for its kind.
    const RopeEnds ends = EndsOf(kind, length, origin);
    const CString name = CString("ROPE#") + m_pPage1->GetRopeSpec() + kNetRopeRows[kind].role;
    return setting.CreateLine(name, ends.x1, ends.y1, ends.x2, ends.y2);
}

CBlock* CCom131Dlg1::CreateBuhinPart()
{
    if (m_pPage2->m_hWnd == nullptr)
        return nullptr;
    // 1.
    const int kind = m_pPage2->GetBuhinType();
    // The kind indexes kNetPartRows below, so one outside the table has to be refused first.
    if (kind < 0 || kind >= kPartKinds)
        return nullptr;
    const double angle = m_pPage2->GetBuhinAngle();
    const double size = m_pPage2->GetBuhinScale();
    const CString spec = m_pPage2->GetKikakuName();
    // 2., 3.
    CCom130Setting setting;
    return setting.CreateParts2(kind, spec, kNetPartRows[kind].align, angle, size);
}

// One closing can come through here twice, from OnOK or OnClose and again from OnDestroy when the
// command deletes the dialog. Saving must therefore stay repeatable.
void CCom131Dlg1::SaveChoices()
{
    m_pPage1->SaveRopePage();
    m_pPage2->SaveBuhinPage();
}

void CCom131Dlg1::OnOK()
{
    // Saving reads the pages, which are deleted along with the dialog in OnEntryStroke.
    SaveChoices();
    CDialog::OnOK();
    // The command deletes this dialog: nothing of it is touched after.
    if (CCom131* command = m_pCom)
        command->OnEntryStroke();
}

// Left empty so that Esc does not reach the base class, which would close the dialog while the
// command still works with it.
void CCom131Dlg1::OnCancel() {}

void CCom131Dlg1::OnClose()
{
    SaveChoices();
    // The default handling needs the window, so it comes before the command deletes the dialog.
    Default();
    if (CCom131* command = m_pCom)
        command->OnEntryStroke();
}

void CCom131Dlg1::OnDestroy()
{
    // Child windows still exist while their parent handles WM_DESTROY, so the pages' controls can
    // be read for the last time here.
    SaveChoices();
    CDialog::OnDestroy();
}

// TrackMouseEvent reports a single leave and is then used up, so it is asked for again on each
// move. Calling EraseTmp repeatedly costs little, as it returns at once when nothing is drawn.
void CCom131Dlg1::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_pCom != nullptr)
        m_pCom->EraseTmp();
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
    TrackMouseEvent(&track);
    m_mouseIn = 1;
    CDialog::OnMouseMove(nFlags, point);
}

void CCom131Dlg1::OnMouseLeave()
{
    // The flag ties one rebuild to one visit. Windows also reports a leave when the mouse passes
    // onto a child control, so the template can be rebuilt before the mouse reaches the drawing.
    if (m_mouseIn == 1)
        CreateTmpPart();
    m_mouseIn = 0;
    CDialog::OnMouseLeave();
}

BOOL CCom131Dlg1::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // Only the enabling of the row's fields is done here. The mode itself is read from the radios
    // later, by IsMultiAdd.
    if (pExtra == nullptr && nCode == BN_CLICKED && (nID == IDC_COM131_SINGLE || nID == IDC_COM131_MULTIPLE)) {
        const BOOL multiple = nID == IDC_COM131_MULTIPLE;
        if (CWnd* pitch = GetDlgItem(IDC_COM131_PITCH))
            pitch->EnableWindow(multiple);
        if (CWnd* center = GetDlgItem(IDC_COM131_CENTER))
            center->EnableWindow(multiple);
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CCom131Dlg1::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == (UINT_PTR)IDC_COM131_TAB && header->code == (UINT)TCN_SELCHANGE) {
        // TCN_SELCHANGE comes after the selection has changed, so GetCurSel already gives the new
        // tab and CreateTmpPart reads the page now shown.
        const int tab = m_tab.GetCurSel();
        m_pPage1->ShowWindow(tab == kRopeTab ? SW_SHOW : SW_HIDE);
        m_pPage2->ShowWindow(tab == kPartsTab ? SW_SHOW : SW_HIDE);
        CreateTmpPart();
        g_tab = tab;
        if (pResult != nullptr)
            *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

// Shared by OnPaint and OnWndMsg, so that the note looks the same on screen and in a picture. The
// text mode and colour are put back because the device context may belong to the caller.
void CCom131Dlg1::DrawNote(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(kCom131NoteColour);
    dc.TextOut(kNoteX, client.bottom - kNoteAboveBottom, CString(kCom131Note));
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
}

void CCom131Dlg1::OnPaint()
{
    CPaintDC dc(this);
    DrawNote(dc);
}

BOOL CCom131Dlg1::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The note is painted and not a control, so its drawing is passed along for the picture. A
    // TRUE result means the message is dealt with and must not go on to the base class.
    if (PaintIntoPicture(message, wParam, pResult, [this](CDC& dc) { DrawNote(dc); }))
        return TRUE;
    return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}
