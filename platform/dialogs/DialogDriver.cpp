// The installed dialog drivers and the user's actions they script.
#include "platform/dialogs/DialogDriver.h"

#include "platform/window/MouseTracking.h"

#include "platform/base/Exception.h"
#include "platform/controls/ControlWindow.h"
#include "platform/grid/SpreadSheetControl.h"
#include "platform/window/Console.h"

#include <map>

namespace {

// A template's driver and what is done as its dialog is about to be made (nothing when empty).
struct TemplateDriver {
    DialogScript script;
    DialogOpening opening;
};

std::map<UINT, TemplateDriver>& DriversByTemplate()
{
    static std::map<UINT, TemplateDriver> drivers;
    return drivers;
}

std::map<std::type_index, DialogScript>& DriversByClass()
{
    static std::map<std::type_index, DialogScript> drivers;
    return drivers;
}

} // namespace

// ---- CDialogUser -----------------------------------------------------------------------------------

CDialogUser::CDialogUser(CWnd* dialog) : m_dialog(dialog), m_hWnd(dialog != nullptr ? dialog->m_hWnd : nullptr) {}

bool CDialogUser::Alive() const
{
    if (m_dialog == nullptr)
        return false;
    // A user made before the window was created follows the object.
    if (m_hWnd == nullptr)
        return m_dialog->m_hWnd != nullptr;
    return ::IsWindow(m_hWnd) && CWnd::FromHandlePermanent(m_hWnd) == m_dialog;
}

CWnd* CDialogUser::GetControl(int id) const
{
    CWnd* control = Alive() && m_dialog->m_hWnd ? m_dialog->GetDlgItem(id) : nullptr;
    if (!control)
        AfxThrowInvalidArgException();
    return control;
}

BOOL CDialogUser::IsOpen() const
{
    if (!Alive() || !m_dialog->m_hWnd)
        return FALSE;
    CDialog* dialog = dynamic_cast<CDialog*>(m_dialog);
    return !dialog || !dialog->IsModal() || dialog->IsRunningModal();
}

BOOL CDialogUser::Type(int id, const char* text)
{
    CControlWindow* control = CControlWindow::FromHandle(GetControl(id)->m_hWnd);
    BOOL done = control && control->UserType(text);
    Pump();
    return done;
}

BOOL CDialogUser::Click(int id)
{
    CControlWindow* control = CControlWindow::FromHandle(GetControl(id)->m_hWnd);
    BOOL done = control && control->UserClick();
    Pump();
    return done;
}

BOOL CDialogUser::SetCheck(int id, int state)
{
    for (int clicks = 0; clicks < 3; ++clicks) {
        if (GetCheck(id) == state)
            return TRUE;
        if (!Click(id) || !IsOpen())
            return FALSE;
    }
    return GetCheck(id) == state;
}

BOOL CDialogUser::Choose(int id, int index, UINT keyFlags)
{
    CControlWindow* control = CControlWindow::FromHandle(GetControl(id)->m_hWnd);
    BOOL done = control && control->UserSelect(index, keyFlags);
    Pump();
    return done;
}

BOOL CDialogUser::ChooseString(int id, const char* text)
{
    HWND control = GetControl(id)->m_hWnd;
    CString className = WindowClassName(control);
    LRESULT index = -1;
    if (className.CompareNoCase(WC_COMBOBOX) == 0)
        index = ::SendMessage(control, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)text);
    else if (className.CompareNoCase(WC_LISTBOX) == 0)
        index = ::SendMessage(control, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)text);
    return index >= 0 ? Choose(id, (int)index) : FALSE;
}

BOOL CDialogUser::DoubleClick(int id, int index)
{
    CControlWindow* control = CControlWindow::FromHandle(GetControl(id)->m_hWnd);
    BOOL done = control && control->UserDoubleClick(index);
    Pump();
    return done;
}

BOOL CDialogUser::Scroll(int id, UINT code, int position)
{
    CControlWindow* control = CControlWindow::FromHandle(GetControl(id)->m_hWnd);
    BOOL done = control && control->UserScroll(code, position);
    Pump();
    return done;
}

BOOL CDialogUser::Spin(int id, int steps, int heldSeconds)
{
    BOOL done = TRUE;
    for (int step = 0; step < (steps < 0 ? -steps : steps) && done; ++step)
        done = Scroll(id, steps > 0 ? SB_LINEUP : SB_LINEDOWN, heldSeconds);
    return done;
}

void CDialogUser::Focus(int id)
{
    ::SetFocus(GetControl(id)->m_hWnd);
    Pump();
}

void CDialogUser::PressKey(UINT virtualKey)
{
    if (!IsOpen())
        return;
    HWND target = ::GetFocus();
    CWnd* focus = CWnd::FromHandle(target);
    if (!focus || (focus != m_dialog && !m_dialog->IsChild(focus)))
        target = m_dialog->m_hWnd;
    ::PostMessage(target, WM_KEYDOWN, virtualKey, 1);
    ::PostMessage(target, WM_KEYUP, virtualKey, (LPARAM)0xC0000001);
    Pump();
}

void CDialogUser::PressDefaultButton()
{
    if (!IsOpen())
        return;
    HWND top = TopDialogOf(m_dialog->m_hWnd);
    LRESULT defId = ::SendMessage(top, DM_GETDEFID, 0, 0);
    PressDialogButton(top, HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : IDOK);
    Pump();
}

void CDialogUser::Close()
{
    if (!IsOpen())
        return;
    ::SendMessage(m_dialog->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
}

void CDialogUser::MouseOver()
{
    if (!IsOpen())
        return;
    const HWND hWnd = m_dialog->m_hWnd;
    MouseNowOver(hWnd);
    CRect client;
    ::GetClientRect(hWnd, &client);
    ::SendMessage(hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(client.Width() / 2, client.Height() / 2));
    Pump();
}

void CDialogUser::Leave()
{
    MouseNowOver(nullptr);
    Pump();
}

void CDialogUser::Pump()
{
    PumpPendingMessages(Alive() ? dynamic_cast<CDialog*>(m_dialog) : nullptr);
}

// The spreadsheet control of the dialog item, and the action on it with the posted messages run after.
template <class Action>
static BOOL OnGrid(const CDialogUser& user, int id, Action action)
{
    CSpreadSheetControl* grid = SpreadSheetControlOf(user.GetControl(id)->m_hWnd);
    BOOL done = grid && action(*grid);
    const_cast<CDialogUser&>(user).Pump();
    return done;
}

BOOL CDialogUser::ClickCell(int id, long col, long row)
{
    return OnGrid(*this, id, [&](CSpreadSheetControl& grid) { return grid.UserClickCell((LONG)col, (LONG)row); });
}

BOOL CDialogUser::TypeCell(int id, long col, long row, const char* text)
{
    return OnGrid(*this, id, [&](CSpreadSheetControl& grid) { return grid.UserTypeCell((LONG)col, (LONG)row, text); });
}

BOOL CDialogUser::ChooseCell(int id, long col, long row, int index)
{
    return OnGrid(*this, id, [&](CSpreadSheetControl& grid) { return grid.UserChooseCell((LONG)col, (LONG)row, index); });
}

BOOL CDialogUser::SelectCells(int id, long col, long row, long col2, long row2)
{
    return OnGrid(*this, id, [&](CSpreadSheetControl& grid) {
        return grid.UserSelectCells((LONG)col, (LONG)row, (LONG)col2, (LONG)row2);
    });
}

BOOL CDialogUser::RightClickCell(int id, long col, long row)
{
    return OnGrid(*this, id, [&](CSpreadSheetControl& grid) { return grid.UserRightClickCell((LONG)col, (LONG)row); });
}

BOOL CDialogUser::PressCellKey(int id, UINT virtualKey)
{
    return OnGrid(*this, id, [&](CSpreadSheetControl& grid) { return grid.UserPressKey(virtualKey); });
}

CString CDialogUser::GetCellText(int id, long col, long row) const
{
    CSpreadSheetControl* grid = SpreadSheetControlOf(GetControl(id)->m_hWnd);
    return grid ? grid->CellText((LONG)col, (LONG)row) : CString();
}

CString CDialogUser::GetText(int id) const
{
    CString text;
    GetControl(id)->GetWindowText(text);
    return text;
}

int CDialogUser::GetCheck(int id) const { return (int)GetControl(id)->SendMessage(BM_GETCHECK); }

BOOL CDialogUser::IsEnabled(int id) const { return GetControl(id)->IsWindowEnabled(); }

BOOL CDialogUser::ScrollCells(int id, long col, long row)
{
    return OnGrid(*this, id, [&](CSpreadSheetControl& grid) { return grid.UserScroll(col, row); });
}

// The first child dialog of that template below hWnd, depth first.
static CDialog* FindPageOf(HWND hWnd, UINT templateId)
{
    for (HWND child = ::GetWindow(hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(child));
        if (dialog && dialog->GetTemplateId() == templateId)
            return dialog;
        if (CDialog* found = FindPageOf(child, templateId))
            return found;
    }
    return nullptr;
}

CDialogUser CDialogUser::Page(UINT templateId) const
{
    CDialog* page = m_dialog && m_dialog->m_hWnd ? FindPageOf(m_dialog->m_hWnd, templateId) : nullptr;
    if (!page)
        AfxThrowInvalidArgException();
    return CDialogUser(page);
}

CDialogUser CDialogUser::ActivePage() const
{
    HWND page = m_dialog && m_dialog->m_hWnd ? (HWND)m_dialog->SendMessage(PSM_GETCURRENTPAGEHWND) : nullptr;
    CWnd* pageWnd = CWnd::FromHandle(page);
    if (!pageWnd)
        AfxThrowInvalidArgException();
    return CDialogUser(pageWnd);
}

// ---- Installed drivers -----------------------------------------------------------------------------

// A driver replaces the template's driver before it and the opening installed with that.
void InstallDialogDriver(UINT templateId, DialogScript script)
{
    DriversByTemplate()[templateId] = TemplateDriver{std::move(script), {}};
}

void InstallDialogDriver(std::type_index dialogClass, DialogScript script)
{
    DriversByClass()[dialogClass] = std::move(script);
}

void RemoveDialogDriver(UINT templateId) { DriversByTemplate().erase(templateId); }
void RemoveDialogDriver(std::type_index dialogClass) { DriversByClass().erase(dialogClass); }

void RemoveAllDialogDrivers()
{
    DriversByTemplate().clear();
    DriversByClass().clear();
}

CDialogDriverScope::CDialogDriverScope(UINT templateId, DialogScript script, DialogOpening opening)
    : m_byClass(false), m_templateId(templateId), m_class(typeid(void))
{
    DriversByTemplate()[templateId] = TemplateDriver{std::move(script), std::move(opening)};
}

CDialogDriverScope::CDialogDriverScope(std::type_index dialogClass, DialogScript script)
    : m_byClass(true), m_templateId(0), m_class(dialogClass)
{
    InstallDialogDriver(dialogClass, std::move(script));
}

CDialogDriverScope::~CDialogDriverScope()
{
    if (m_byClass)
        RemoveDialogDriver(m_class);
    else
        RemoveDialogDriver(m_templateId);
}

void RunDialogOpening(const CDialog& dialog)
{
    // A copy: the opening may install or remove drivers while it runs.
    const auto found = DriversByTemplate().find(dialog.GetTemplateId());
    if (found == DriversByTemplate().end() || !found->second.opening)
        return;
    const DialogOpening opening = found->second.opening;
    opening();
}

void RunDialogDriver(CDialog& dialog)
{
    // A copy: the script may install or remove drivers while it runs.
    DialogScript script;
    auto byClass = DriversByClass().find(std::type_index(typeid(dialog)));
    if (byClass != DriversByClass().end()) {
        script = byClass->second;
    } else {
        auto byTemplate = DriversByTemplate().find(dialog.GetTemplateId());
        if (byTemplate != DriversByTemplate().end())
            script = byTemplate->second.script;
    }
    CDialogUser user(&dialog);
    if (script)
        script(user);
    else if (ConsoleIsInteractive())
        RunConsoleDialogDriver(user);
    else
        user.PressDefaultButton();
}
