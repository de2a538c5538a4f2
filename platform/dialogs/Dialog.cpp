// CDialog: creation from templates, the modal run through the dialog driver, data exchange, the dialog
// class's default processing, and the dialog keys of IsDialogMessage.
#include "platform/dialogs/Dialog.h"

#include "platform/controls/ControlWindow.h"
#include "platform/controls/Dispatch.h"
#include "platform/dialogs/DialogDriver.h"
#include "platform/window/Application.h"
#include "platform/window/MessageBox.h"

#include <algorithm>

// Builds a dialog window and its controls from a template, runs it modal or modeless, and answers
// its keys. Both ways go through CreateFromTemplate, which sends WM_INITDIALOG once the controls
// exist; a modal run then pumps messages, calls the driver and falls back to Cancel. Escape,
// WM_CLOSE and Enter without a focused push button go through PressDialogButton, whose WM_COMMAND
// reaches OnOK or OnCancel by way of OnCmdMsg. For a modal dialog EndDialog only records the
// result and clears m_bContinueModal; the window itself goes when RunModal unwinds.
ZV_IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {

// Posted and pending messages a pump takes at most before it lets the caller go on: a window that
// keeps posting to itself must not hold a dialog for ever.
constexpr int kMaxPumpedMessages = 10000;

bool IsDialogWindow(HWND hWnd) { return WindowClassName(hWnd) == WC_DIALOG; }

// The items the template gives a combo or list box, added before the dialog initialises.
void AddTemplateItems(HWND control, const DialogItemTemplate& item)
{
    UINT addMessage = 0;
    // Window class names ignore case on the platform, so the template may spell them either way;
    // items given to another class are ignored.
    if (item.className.CompareNoCase(WC_COMBOBOX) == 0)
        addMessage = CB_ADDSTRING;
    else if (item.className.CompareNoCase(WC_LISTBOX) == 0)
        addMessage = LB_ADDSTRING;
    if (addMessage == 0)
        return;
    for (const CString& text : item.items)
        ::SendMessage(control, addMessage, 0, (LPARAM)text.GetString());
}

// Shown and enabled by its own style (its dialog may not be shown yet while it initialises).
bool TakesFocus(HWND hWnd)
{
    DWORD style = WindowStyle(hWnd);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

void CollectTabStops(HWND parent, std::vector<HWND>& stops)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // A hidden or disabled child dialog is skipped together with everything in it, whatever
        // the styles of its own controls.
        if (!TakesFocus(child))
            continue;
        if (IsDialogWindow(child) && (WindowStyle(child) & WS_CHILD))
            CollectTabStops(child, stops);
        else if (WindowStyle(child) & WS_TABSTOP)
            stops.push_back(child);
    }
}

// The dialog keys: Tab and Shift+Tab move the focus along the tab stops, Enter presses the focused push
// button or the default button (IDOK when there is none), Escape presses Cancel.
BOOL HandleDialogMessage(HWND hDlg, LPMSG msg)
{
    if (msg->message != WM_KEYDOWN && msg->message != WM_CHAR)
        return FALSE;
    if (msg->hwnd != hDlg && !(msg->hwnd && ::IsWindow(msg->hwnd) && CWnd::FromHandle(hDlg) &&
                               CWnd::FromHandle(hDlg)->IsChild(CWnd::FromHandle(msg->hwnd))))
        return FALSE;
    UINT key = (UINT)msg->wParam;
    // The control under the key says which keys it keeps for itself; passing the message lets it
    // decide for this very key.
    LRESULT code = msg->hwnd ? ::SendMessage(msg->hwnd, WM_GETDLGCODE, key, (LPARAM)msg) : 0;
    // Tab order, default button and Cancel are those of the outermost dialog, so the focus can
    // leave a property page and Enter reaches the sheet's buttons.
    HWND top = TopDialogOf(hDlg);
    // The key-down has done the work already, so its character is swallowed here unless the
    // control asks for all keys or characters.
    if (msg->message == WM_CHAR)
        return (key == '\t' || key == '\r' || key == 0x1B) && !(code & (DLGC_WANTALLKEYS | DLGC_WANTCHARS));
    switch (key) {
    case VK_TAB: {
        if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS))
            return FALSE;
        std::vector<HWND> stops = DialogTabStops(top);
        // The key counts as handled even when there is nowhere to go.
        if (stops.empty())
            return TRUE;
        auto it = std::find(stops.begin(), stops.end(), ::GetFocus());
        bool backwards = GetKeyState(VK_SHIFT) < 0;
        // With the focus on no tab stop, Tab starts at the first stop and Shift+Tab at the last.
        size_t index = 0;
        if (it != stops.end()) {
            size_t current = (size_t)(it - stops.begin());
            // Adding the size before subtracting keeps the unsigned index from going below zero:
            // with 4 stops, Shift+Tab from 0 gives (0 + 4 - 1) % 4 = 3, and Tab from 3 gives 0.
            index = backwards ? (current + stops.size() - 1) % stops.size() : (current + 1) % stops.size();
        } else if (backwards) {
            index = stops.size() - 1;
        }
        ::SetFocus(stops[index]);
        // Controls with selectable text get all of it selected (0 to -1), so that typing replaces
        // the old value.
        if (::SendMessage(stops[index], WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
            ::SendMessage(stops[index], EM_SETSEL, 0, -1);
        return TRUE;
    }
    case VK_RETURN: {
        if (code & DLGC_WANTALLKEYS)
            return FALSE;
        HWND focus = ::GetFocus();
        // A focused push button takes precedence over the default one, and BM_CLICK makes it send
        // its own notification.
        if (focus && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) && ::IsWindowEnabled(focus)) {
            ::SendMessage(focus, BM_CLICK, 0, 0);
            return TRUE;
        }
        LRESULT defId = ::SendMessage(top, DM_GETDEFID, 0, 0);
        // The answer holds the id in its low word and DC_HASDEFID in its high word; an answer of 0
        // therefore leads to IDOK.
        PressDialogButton(top, HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : IDOK);
        return TRUE;
    }
    case VK_ESCAPE:
        if (code & DLGC_WANTALLKEYS)
            return FALSE;
        PressDialogButton(top, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}

// The constructor of the object below installs the key handler during static initialisation, so no
// start-up code has to call it.
struct DialogMessageHandlerRegistration {
    DialogMessageHandlerRegistration() { SetDialogMessageHandler(&HandleDialogMessage); }
};
DialogMessageHandlerRegistration dialogMessageHandlerRegistration;

} // namespace

// The command is sent, not posted: OnOK or OnCancel has run by the time this returns and the
// dialog may have ended, so callers must check its state again.
void PressDialogButton(HWND hDlg, int id)
{
    HWND button = ::GetDlgItem(hDlg, id);
    if (button && !::IsWindowEnabled(button))
        return;
    ::SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)button);
}

std::vector<HWND> DialogTabStops(HWND hDlg)
{
    std::vector<HWND> stops;
    CollectTabStops(hDlg, stops);
    return stops;
}

HWND TopDialogOf(HWND hDlg)
{
    // The WS_CHILD test stops the climb at a popup dialog, for which GetParent would return its
    // owner.
    while ((WindowStyle(hDlg) & WS_CHILD) && ::GetParent(hDlg) && IsDialogWindow(::GetParent(hDlg)))
        hDlg = ::GetParent(hDlg);
    return hDlg;
}

// ---- Construction ----------------------------------------------------------------------------------

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd)
{
    m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
}

// A real string name leaves m_nIDHelp at 0; DoModal looks the template up by that id and not by
// the name.
CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_nIDHelp(IS_INTRESOURCE(lpszTemplateName) ? (UINT)(ULONG_PTR)lpszTemplateName : 0),
      m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    // The derived part of the object is already gone here, so messages sent during destruction
    // reach CDialog's own versions of the virtual methods.
    if (m_hWnd)
        DestroyWindow();
}

// ---- Creation --------------------------------------------------------------------------------------

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDHelp = nIDTemplate;
    m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
    // A null parent keeps the one given to the constructor.
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    const DialogTemplate* dialogTemplate = FindDialogTemplate(nIDTemplate);
    return dialogTemplate ? CreateIndirect(*dialogTemplate, m_pParentWnd) : FALSE;
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    if (!IS_INTRESOURCE(lpszTemplateName))
        return FALSE;
    return Create((UINT)(ULONG_PTR)lpszTemplateName, pParentWnd);
}

BOOL CDialog::CreateIndirect(const DialogTemplate& dialogTemplate, CWnd* pParentWnd)
{
    // A popup without a parent is owned by the main window; a child template is left without one.
    if (!pParentWnd && !(dialogTemplate.style & WS_CHILD))
        pParentWnd = AfxGetMainWnd();
    // Makes EndDialog hide the window instead of ending a run.
    m_bModal = FALSE;
    return CreateFromTemplate(dialogTemplate, pParentWnd, false);
}

BOOL CDialog::CreateFromTemplate(const DialogTemplate& dialogTemplate, CWnd* pParentWnd, bool modal)
{
    // One object holds one window at a time; the existing window is left untouched.
    if (m_hWnd)
        return FALSE;
    // Kept for MapDialogRect, so that later conversions use the same font size as the controls
    // made here.
    m_fontSize = dialogTemplate.fontSize;
    m_defId = 0;
    CRect rect(dialogTemplate.x, dialogTemplate.y, dialogTemplate.x + dialogTemplate.cx,
               dialogTemplate.y + dialogTemplate.cy);
    MapDialogUnits(m_fontSize, rect);
    // The window stays hidden until its controls exist and WM_INITDIALOG has been handled.
    DWORD style = dialogTemplate.style & ~WS_VISIBLE;
    if (!(style & WS_CHILD)) {
        // A popup dialog is placed relative to its owner's client area, or centred with DS_CENTER.
        CRect ownerRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        if (pParentWnd && pParentWnd->m_hWnd) {
            pParentWnd->GetClientRect(&ownerRect);
            pParentWnd->ClientToScreen(&ownerRect);
        }
        // Without an owner window the screen serves as the area. Centring example: an owner area
        // starting at 100 and 800 wide puts a 300 wide dialog at 100 + (800 - 300) / 2 = 350.
        if (dialogTemplate.style & DS_CENTER)
            rect.MoveToXY(ownerRect.left + (ownerRect.Width() - rect.Width()) / 2,
                          ownerRect.top + (ownerRect.Height() - rect.Height()) / 2);
        else
            rect.OffsetRect(ownerRect.left, ownerRect.top);
    }
    if (!CreateEx(dialogTemplate.exStyle, WC_DIALOG, dialogTemplate.caption, style, rect.left, rect.top, rect.Width(),
                  rect.Height(), pParentWnd ? pParentWnd->m_hWnd : nullptr, nullptr))
        return FALSE;

    for (const DialogItemTemplate& item : dialogTemplate.items) {
        CRect itemRect(item.x, item.y, item.x + item.cx, item.y + item.cy);
        MapDialogUnits(m_fontSize, itemRect);
        HWND control = CreateControlWindow(item.className, item.text, item.style | WS_CHILD, item.exStyle, itemRect,
                                           m_hWnd, item.id);
        if (!control) {
            // One control that cannot be made undoes the whole dialog, so a caller never gets a
            // partly filled one.
            DestroyWindow();
            return FALSE;
        }
        AddTemplateItems(control, item);
        if (!item.state.IsEmpty())
            ::SendMessage(control, WM_CONTROL_LOADSTATE, 0, (LPARAM)&item.state);
        // The first default push button of the template wins. Button types are numbers within
        // BS_TYPEMASK, not single bits, hence the mask and the comparison.
        if (!m_defId && item.className.CompareNoCase(WC_BUTTON) == 0 && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            m_defId = item.id;
    }

    std::vector<HWND> stops = DialogTabStops(m_hWnd);
    HWND firstStop = stops.empty() ? nullptr : stops.front();
    LRESULT setFocus = SendMessage(WM_INITDIALOG, (WPARAM)firstStop, 0);
    // OnInitDialog may have destroyed the window.
    if (!m_hWnd)
        return FALSE;
    // A nonzero answer leaves the focus to this code; zero means the handler has placed it. A
    // child dialog does not pull the focus away from its parent.
    if (setFocus && !(style & WS_CHILD)) {
        // Collected again because the handler may have shown, hidden, enabled or disabled
        // controls.
        stops = DialogTabStops(m_hWnd);
        if (!stops.empty()) {
            ::SetFocus(stops.front());
            if (::SendMessage(stops.front(), WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
                ::SendMessage(stops.front(), EM_SETSEL, 0, -1);
        }
    }
    if ((dialogTemplate.style & WS_VISIBLE) && !modal)
        ShowWindow(SW_SHOW);
    return TRUE;
}

// ---- The modal run ---------------------------------------------------------------------------------

INT_PTR CDialog::DoModal()
{
    const DialogTemplate* dialogTemplate = FindDialogTemplate(m_nIDHelp);
    return dialogTemplate ? RunModal(*dialogTemplate) : -1;
}

INT_PTR CDialog::RunModal(const DialogTemplate& runTemplate)
{
    // Checked before the owner or any run state is touched, so a refused call changes nothing.
    if (m_hWnd)
        return -1;
    const DialogTemplate* dialogTemplate = &runTemplate;
    // Read before the owner is disabled and the dialog created, since both can move the focus.
    HWND previousFocus = ::GetFocus();
    // The owner stays disabled while the dialog runs, as the platform's modal loop keeps it.
    CWnd* owner = (dialogTemplate->style & WS_CHILD) ? m_pParentWnd : CWnd::GetSafeOwner(m_pParentWnd);
    // Stays null when the owner was disabled already, so that a nested run does not enable a
    // window that an outer one keeps disabled.
    HWND disabledOwner = nullptr;
    if (owner && owner->m_hWnd && ::IsWindowEnabled(owner->m_hWnd)) {
        disabledOwner = owner->m_hWnd;
        ::EnableWindow(disabledOwner, FALSE);
    }

    // Set before creation so that an EndDialog from OnInitDialog counts; the -1 clears the result
    // of an earlier run.
    m_bModal = TRUE;
    m_bContinueModal = TRUE;
    m_nModalResult = -1;
    // Whatever way the run ends (a driver's exception too), the owner is enabled again, the dialog
    // window is gone and the focus goes back where it was when the dialog opened.
    struct EndOfRun {
        CDialog& dialog;
        HWND disabledOwner;
        HWND previousFocus;
        ~EndOfRun()
        {
            // The owner is enabled first, because a disabled window cannot take the focus given
            // back below.
            if (disabledOwner && ::IsWindow(disabledOwner))
                ::EnableWindow(disabledOwner, TRUE);
            if (dialog.m_hWnd) {
                dialog.ShowWindow(SW_HIDE);
                dialog.DestroyWindow();
            }
            if (previousFocus && ::IsWindow(previousFocus))
                ::SetFocus(previousFocus);
            // Cleared after the destruction, so an EndDialog called meanwhile still takes the
            // modal branch.
            dialog.m_bModal = FALSE;
            dialog.m_bContinueModal = FALSE;
        }
    } endOfRun{*this, disabledOwner, previousFocus};

    RunDialogOpening(*this);
    BOOL created = CreateFromTemplate(*dialogTemplate, owner, true);
    // An EndDialog during OnInitDialog means the dialog is neither shown nor given to the driver,
    // yet its result is returned.
    if (created && m_bContinueModal) {
        ShowWindow(SW_SHOWNORMAL);
        PumpWhileRunning();
        // The messages just pumped may have ended the dialog already.
        if (IsRunningModal())
            RunDialogDriver(*this);
        if (IsRunningModal()) {
            // The driver left the dialog open and nobody can answer it any more: the user closes it.
            PressDialogButton(m_hWnd, IDCANCEL);
            // A disabled Cancel button or an OnCancel override can leave the dialog open; ending
            // it directly makes sure that DoModal returns.
            if (IsRunningModal())
                EndDialog(IDCANCEL);
        }
    }
    // The result is read before endOfRun is destroyed, so an EndDialog during the window's
    // destruction no longer changes it.
    return created ? m_nModalResult : -1;
}

void CDialog::PumpWhileRunning()
{
    PumpPendingMessages(this);
}

void PumpPendingMessages(CDialog* modal)
{
    MSG msg;
    for (int count = 0; count < kMaxPumpedMessages; ++count) {
        // Tested before each message, so those still queued when the dialog ends are left for the
        // caller's loop. With a null or modeless dialog only an empty queue, a quit or the limit
        // stops the pump.
        if (modal && modal->IsModal() && !modal->IsRunningModal())
            return;
        // Only looks; the message stays queued for AfxPumpMessage to take.
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
            return;
        if (!AfxPumpMessage()) {
            // The application is quitting: a modal dialog ends and the request stays for the outer loop.
            PostQuitMessage(AfxGetQuitExitCode());
            if (modal && modal->IsModal())
                modal->EndDialog(-1);
            return;
        }
    }
}

void CDialog::EndDialog(int nResult)
{
    // A later call replaces the result of an earlier one. The modal branch leaves the window
    // alone, so a handler can still read its controls after ending the dialog.
    m_nModalResult = nResult;
    if (m_bModal)
        m_bContinueModal = FALSE;
    else if (m_hWnd)
        ShowWindow(SW_HIDE);
}

// ---- Overridables ----------------------------------------------------------------------------------

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A refused value keeps the dialog open, with the focus on the control that Fail returned to.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange exchange(this, bSaveAndValidate);
    // A count rather than a flag: a nested UpdateData must not lift the lock of the outer one. The
    // guard below lowers it on an exception too.
    ++m_lockoutNotify;
    struct Unlock {
        int& count;
        ~Unlock() { --count; }
    } unlock{m_lockoutNotify};
    try {
        // Only a stopped exchange becomes FALSE; other exceptions, such as the one for a missing
        // control, pass on to the caller.
        DoDataExchange(&exchange);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

// ---- Controls and focus ----------------------------------------------------------------------------

CWnd* CDialog::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    std::vector<HWND> stops = DialogTabStops(m_hWnd);
    if (stops.empty())
        return nullptr;
    // A null control, or one that is no tab stop, is not found and yields the first stop, or the
    // last when going backwards.
    auto it = std::find(stops.begin(), stops.end(), pWndCtl ? pWndCtl->m_hWnd : nullptr);
    if (it == stops.end())
        return CWnd::FromHandle(bPrevious ? stops.back() : stops.front());
    size_t index = (size_t)(it - stops.begin());
    index = bPrevious ? (index + stops.size() - 1) % stops.size() : (index + 1) % stops.size();
    return CWnd::FromHandle(stops[index]);
}

CWnd* CDialog::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    if (!pWndCtl || !pWndCtl->m_hWnd)
        return nullptr;
    std::vector<HWND> group;
    // The starting control stays in the list even when hidden or disabled, so that the search
    // below has a position to step from.
    for (HWND member : ControlGroupOf(pWndCtl->m_hWnd))
        if (TakesFocus(member) || member == pWndCtl->m_hWnd)
            group.push_back(member);
    auto it = std::find(group.begin(), group.end(), pWndCtl->m_hWnd);
    size_t index = (size_t)(it - group.begin());
    index = bPrevious ? (index + group.size() - 1) % group.size() : (index + 1) % group.size();
    return CWnd::FromHandle(group[index]);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (!pWndCtrl || !pWndCtrl->m_hWnd)
        return;
    ::SetFocus(pWndCtrl->m_hWnd);
    if (::SendMessage(pWndCtrl->m_hWnd, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        ::SendMessage(pWndCtrl->m_hWnd, EM_SETSEL, 0, -1);
}

void CDialog::NextDlgCtrl() const
{
    if (CWnd* next = GetNextDlgTabItem(CWnd::GetFocus(), FALSE))
        const_cast<CDialog*>(this)->GotoDlgCtrl(next);
}

void CDialog::PrevDlgCtrl() const
{
    if (CWnd* previous = GetNextDlgTabItem(CWnd::GetFocus(), TRUE))
        const_cast<CDialog*>(this)->GotoDlgCtrl(previous);
}

void CDialog::SetDefID(UINT nID) { SendMessage(DM_SETDEFID, nID); }
DWORD CDialog::GetDefID() const { return (DWORD)SendMessage(DM_GETDEFID); }

void CDialog::MapDialogRect(LPRECT lpRect) const
{
    if (lpRect)
        MapDialogUnits(m_fontSize, *lpRect);
}

// ---- Routing ---------------------------------------------------------------------------------------

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Only keyboard messages go to the dialog keys; mouse and other messages are dispatched as
    // usual.
    if (pMsg && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hWnd)
        return ::IsDialogMessage(m_hWnd, pMsg);
    return FALSE;
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // A plain click of OK or Cancel is answered here and does not reach CWnd's routing; a derived
    // dialog changes it by overriding OnOK or OnCancel.
    if (nCode == BN_CLICKED && !pExtra) {
        if (nID == IDOK) {
            OnOK();
            return TRUE;
        }
        if (nID == IDCANCEL) {
            OnCancel();
            return TRUE;
        }
    }
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Commands with no control behind them (lParam 0) pass even during an exchange, including those
// PressDialogButton sends for a button the dialog lacks.
BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // While UpdateData runs, the controls' notifications (not their clicks) are not dispatched.
    if (m_lockoutNotify > 0 && lParam != 0 && HIWORD(wParam) != BN_CLICKED)
        return TRUE;
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT result = 0;
    switch (message) {
    case WM_INITDIALOG:
        // CreateFromTemplate reads this answer to decide whether it places the focus.
        result = OnInitDialog();
        break;
    case DM_GETDEFID:
        result = m_defId ? MAKELRESULT(m_defId, DC_HASDEFID) : 0;
        break;
    case DM_SETDEFID: {
        UINT newId = (UINT)wParam;
        // The old default button becomes a plain push button, the new one the default.
        if (HWND old = m_defId ? ::GetDlgItem(m_hWnd, (int)m_defId) : nullptr)
            if (::SendMessage(old, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
                ::SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        if (HWND button = newId ? ::GetDlgItem(m_hWnd, (int)newId) : nullptr)
            if (::SendMessage(button, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)
                ::SendMessage(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        // Stored even when the dialog has no button of that id; Enter then sends the id without a
        // control.
        m_defId = newId;
        result = TRUE;
        break;
    }
    case WM_NEXTDLGCTL:
        // A nonzero low word means wParam is the handle of the control to focus; otherwise wParam
        // gives the direction, nonzero for backwards.
        if (LOWORD(lParam))
            GotoDlgCtrl(CWnd::FromHandle((HWND)wParam));
        else if (wParam)
            PrevDlgCtrl();
        else
            NextDlgCtrl();
        result = 0;
        break;
    default:
        // Returns at once, because CWnd fills in pResult itself and the code below would overwrite
        // it with 0.
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
    if (pResult)
        *pResult = result;
    return TRUE;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // As the class library's window procedure: a failure that leaves a handler is shown, and the
    // message is answered 0; a stopped data exchange has told the user already.
    try {
        return CWnd::WindowProc(message, wParam, lParam);
    } catch (const CUserException&) {
        // This handler must come before the one for CException, its base class, or a refused value
        // would show a second message.
        return 0;
    } catch (const CException& e) {
        AfxMessageBox(e.Describe().c_str(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        // Returning without CWnd's processing leaves the decision to OnCancel: an override can
        // keep the dialog open, and a disabled Cancel button blocks closing.
        PressDialogButton(m_hWnd, IDCANCEL);
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}
