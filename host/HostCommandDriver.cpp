// The host's command driver: one running command, fed as the user feeds it, ended and deleted only
// when none of its own operations is still running.
#include "host/HostCommandDriver.h"

#include "platform/window/MouseTracking.h"

#include "commandbase/ComBase.h"
#include "commandbase/SnapStrokeOne.h"
#include "commandbase/SnapStrokePolygon.h"
#include "commandbase/SnapStrokeRect.h"
#include "core/dimensions/SizeInput1.h"
#include "core/document/ObjManage.h"
#include "core/entities/Stroke.h"
#include "core/hostlink/HostProtocol.h"
#include "host/HostCommandTable.h"
#include "host/HostMainFrame.h"
#include "host/HostView.h"
#include "platform/controls/ControlMessages.h"
#include "platform/gdi/Dc.h"
#include "platform/base/Exception.h"
#include "platform/window/Menu.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowFunctions.h"

#include <algorithm>
#include <type_traits>

CHostCommandDriver::CHostCommandDriver(CHostMainFrame* frame) : m_pFrame(frame)
{
    if (m_pFrame)
        m_pFrame->m_pCommandDriver = this;
}

CHostCommandDriver::~CHostCommandDriver()
{
    Cancel();
    if (m_pCommand != nullptr)
        DeleteCommand();
    if (m_pFrame && m_pFrame->m_pCommandDriver == this)
        m_pFrame->m_pCommandDriver = nullptr;
}

CHostCommandDriver* CHostCommandDriver::OfMainWindow()
{
    auto* frame = dynamic_cast<CHostMainFrame*>(AfxGetMainWnd());
    return frame ? frame->m_pCommandDriver : nullptr;
}

template <class Call>
auto CHostCommandDriver::Guarded(Call call)
{
    ++m_nDepth;
    using Result = decltype(call());
    try {
        if constexpr (std::is_void_v<Result>) {
            call();
            --m_nDepth;
            AfterCall();
        } else {
            auto result = call();
            --m_nDepth;
            AfterCall();
            return result;
        }
    } catch (const CException& e) {
        // A failure the command let through (a part file that cannot be read, ...) is shown, and the
        // command ends: what it handed over stays, nothing more is added.
        --m_nDepth;
        ++m_nFailed;
        AfxMessageBox(CString(kCommandFailed) + e.Describe().c_str(), MB_OK | MB_ICONSTOP);
        m_bEndPending = true;
        AfterCall();
        if constexpr (!std::is_void_v<Result>)
            return Result{};
    }
}

void CHostCommandDriver::AfterCall()
{
    if (m_nDepth > 0)
        return;
    if (m_bEndPending)
        DeleteCommand();
    PumpPosted();
    if (m_bRepeatPending && m_nDepth == 0) {
        m_bRepeatPending = false;
        const std::string name = m_lastName;
        Start(name.c_str());
    }
}

void CHostCommandDriver::PumpPosted()
{
    // A message run from here may call back into the driver; the outermost pump empties the queue.
    if (m_bPumping)
        return;
    m_bPumping = true;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_QUIT)
            break;
        AfxPumpMessage();
    }
    m_bPumping = false;
}

CComBase* CHostCommandDriver::InputTarget(bool make)
{
    CComBase* command = Command();
    if (command == nullptr)
        return nullptr;
    if (!command->m_bSelectPhase || command->GetSnapClassType() >= 0) {
        DropPickTool();
        return command;
    }
    if (m_pPickTool == nullptr && make) {
        const int mode = m_pFrame ? m_pFrame->m_nPickMode : 0;
        if (mode == kHostPickRect)
            m_pPickTool = new CSnapStrokeRect;
        else if (mode == kHostPickPolygon)
            m_pPickTool = new CSnapStrokePolygon;
        else
            m_pPickTool = new CSnapStrokeOne;
        CComBase* tool = m_pPickTool;
        Guarded([tool] { tool->OnCommandChoice(); });
    }
    return m_pPickTool;
}

void CHostCommandDriver::DropPickTool()
{
    delete m_pPickTool;
    m_pPickTool = nullptr;
}

bool CHostCommandDriver::HandsClickOn(CComBase* target)
{
    CComBase* command = Command();
    CObjManage* manage = Manage();
    if (command == nullptr || target == command || !command->IsEntryQuiq() || manage == nullptr ||
        !manage->IsSnaped())
        return false;
    DropPickTool();
    return true;
}

void CHostCommandDriver::DeleteCommand()
{
    DropPickTool();
    CComBase* command = m_pCommand;
    m_pCommand = nullptr;
    m_bEndPending = false;
    if (command == nullptr)
        return;
    ++m_nEnded;
    delete command;
}

bool CHostCommandDriver::Start(CComBase* command)
{
    if (command == nullptr)
        return false;
    if (m_nDepth > 0) {
        delete command;
        return false;
    }
    // An end still waiting in the queue belongs to the command before this one.
    PumpPosted();
    if (m_pCommand != nullptr)
        Cancel();
    if (m_pCommand != nullptr)
        DeleteCommand();
    m_pCommand = command;
    if (CHostView* view = View()) {
        CString caption = command->GetComCaption();
        view->m_strLastCommand = caption;
    }
    Guarded([command] { command->OnCommandChoice(); });
    return true;
}

bool CHostCommandDriver::Start(const char* name)
{
    const HostCommandRow* row = FindHostCommand(name);
    if (row == nullptr || m_nDepth > 0)
        return false;
    m_lastName = row->name;
    return Start(row->make());
}

CComBase* CHostCommandDriver::Command() const
{
    return m_bEndPending ? nullptr : m_pCommand;
}

void CHostCommandDriver::Cancel()
{
    CComBase* command = Command();
    if (command == nullptr)
        return;
    m_bEndPending = true;   // whatever OnCommandEnd asks for, this command ends
    Guarded([command] { command->OnCommandEnd(); });
}

void CHostCommandDriver::OnEndCommand()
{
    if (m_pCommand == nullptr)
        return;
    if (m_nDepth > 0) {
        m_bEndPending = true;
        return;
    }
    DeleteCommand();
}

CHostView* CHostCommandDriver::View() const
{
    CWnd* view = GetViewPtr();
    return view && view->IsKindOf(RUNTIME_CLASS(CHostView)) ? static_cast<CHostView*>(view) : nullptr;
}

CObjManage* CHostCommandDriver::Manage() const
{
    CHostView* view = View();
    return view ? view->GetManage() : nullptr;
}

CPoint CHostCommandDriver::ToDevice(const CDPoint& paper) const
{
    CHostView* view = View();
    return view ? view->m_viewInfo.PapToView(&paper) : CPoint(0, 0);
}

CDPoint CHostCommandDriver::ToPaper(const CPoint& device) const
{
    CHostView* view = View();
    return view ? view->m_viewInfo.ViewToPap(&device) : CDPoint();
}

DWORD_PTR CHostCommandDriver::Click(CDPoint paper)
{
    const DWORD_PTR result = Press(paper);
    Release(paper);
    return result;
}

void CHostCommandDriver::Release(CDPoint paper)
{
    ReleaseAt(paper, ToDevice(paper));
}

void CHostCommandDriver::ReleaseAt(const CDPoint& paper, const CPoint& device)
{
    // The button goes up where the press left the input: at the command or at its pick tool.
    CComBase* command = InputTarget(false);
    CHostView* view = View();
    if (command == nullptr || view == nullptr)
        return;
    m_lastPosition = paper;
    Guarded([&] {
        CClientDC dc(view);
        if (command->IsEnPreConv())
            command->OnLButtonUp(&dc, paper);
        else
            command->OnLButtonUp(&dc, device);
    });
}

DWORD_PTR CHostCommandDriver::Press(CDPoint paper)
{
    CComBase* command = InputTarget(true);
    CHostView* view = View();
    if (command == nullptr || view == nullptr)
        return 0;
    m_lastPosition = paper;
    // The mouse is on the drawing: a window that waits for the mouse to leave it is told.
    MouseNowOver(view->m_hWnd);
    auto click = [&](CComBase* target) {
        return Guarded([&] {
            CClientDC dc(view);
            return target->IsEnPreConv() ? target->OnLButtonDown(&dc, paper)
                                         : target->OnLButtonDown(&dc, ToDevice(paper));
        });
    };
    const DWORD_PTR result = click(command);
    if (HandsClickOn(command))
        return click(Command());
    return result;
}

void CHostCommandDriver::Move(CDPoint paper)
{
    CComBase* command = InputTarget(false);
    CHostView* view = View();
    if (command == nullptr || view == nullptr)
        return;
    m_lastPosition = paper;
    MouseNowOver(view->m_hWnd);
    Guarded([&] {
        CClientDC dc(view);
        dc.SetROP2(R2_XORPEN);
        if (command->IsEnPreConv())
            command->OnMouseMove(&dc, paper);
        else
            command->OnMouseMove(&dc, ToDevice(paper));
    });
}

DWORD_PTR CHostCommandDriver::ClickPixel(CPoint device)
{
    const DWORD_PTR result = PressPixel(device);
    ReleaseAt(ToPaper(device), device);
    return result;
}

DWORD_PTR CHostCommandDriver::PressPixel(CPoint device)
{
    CComBase* command = InputTarget(true);
    CHostView* view = View();
    if (command == nullptr || view == nullptr)
        return 0;
    m_lastPosition = ToPaper(device);
    MouseNowOver(view->m_hWnd);
    auto click = [&](CComBase* target) {
        return Guarded([&] {
            CClientDC dc(view);
            return target->IsEnPreConv() ? target->OnLButtonDown(&dc, ToPaper(device))
                                         : target->OnLButtonDown(&dc, device);
        });
    };
    const DWORD_PTR result = click(command);
    if (HandsClickOn(command))
        return click(Command());
    return result;
}

void CHostCommandDriver::MovePixel(CPoint device)
{
    CComBase* command = InputTarget(false);
    CHostView* view = View();
    if (command == nullptr || view == nullptr)
        return;
    m_lastPosition = ToPaper(device);
    MouseNowOver(view->m_hWnd);
    Guarded([&] {
        CClientDC dc(view);
        dc.SetROP2(R2_XORPEN);
        if (command->IsEnPreConv())
            command->OnMouseMove(&dc, ToPaper(device));
        else
            command->OnMouseMove(&dc, device);
    });
}

void CHostCommandDriver::TypeValue(double value, int unit)
{
    CHostView* view = View();
    if (view == nullptr)
        return;
    // The value is typed into the command's own value box first, where a command that reads the box
    // itself finds it, with its unit chosen when one is given.
    if (CComBase* typedInto = Command(); typedInto != nullptr && typedInto->m_pSizeInput != nullptr &&
                                         typedInto->m_pSizeInput->m_hWnd != nullptr) {
        CString text;
        text.Format("%.15g", value);
        typedInto->m_pSizeInput->SetDlgItemText(IDC_SIZE_VALUE, text);
        if (unit >= 0)
            typedInto->m_pSizeInput->SendDlgItemMessage(IDC_SIZE_TANNI, CB_SETCURSEL, (WPARAM)unit, 0);
    }
    // The value box sends the value to the view, which converts it at the drawing's scale.
    view->SendMessage(WM_CAD_VALUE_ENTERED, (WPARAM)&value, (LPARAM)unit);
    CComBase* command = Command();
    if (command == nullptr)
        return;
    const double param = view->m_dInputParam;
    Guarded([command, param] { command->OnInputParam(param); });
}

bool CHostCommandDriver::ChooseMenuItem(UINT id)
{
    CComBase* command = Command();
    CHostView* view = View();
    if (command == nullptr || view == nullptr)
        return false;
    CPoint at = ToDevice(m_lastPosition);
    view->ClientToScreen(&at);
    const std::size_t shown = GetPopupMenuLog().size();
    ClearTrackPopupMenuScript();
    PushTrackPopupMenuAnswer(id);
    // The chosen item goes to the view as WM_COMMAND, which hands it back here.
    Guarded([&] { command->OnContextMenu(view, at); });
    ClearTrackPopupMenuScript();
    const auto& log = GetPopupMenuLog();
    return id != 0 && log.size() > shown && log.back().chosen == id;
}

void CHostCommandDriver::Finish()
{
    if (CHostView* view = View())
        view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_FINISH, 0), 0);
    PumpPosted();
}

void CHostCommandDriver::Back()
{
    if (CHostView* view = View())
        view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_BACK_POINT, 0), 0);
    PumpPosted();
}

void CHostCommandDriver::Repaint()
{
    CHostView* view = View();
    if (view == nullptr)
        return;
    if (CObjManage* manage = view->GetManage())
        manage->SetWndRgnList(nullptr, view->GetLayers(), view);
    CComBase* command = Command();
    if (command == nullptr)
        return;
    Guarded([&] {
        CClientDC dc(view);
        command->DrawTemp(&dc);
    });
}

bool CHostCommandDriver::Undo()
{
    CObjManage* manage = Manage();
    if (manage == nullptr || !manage->CanUndo())
        return false;
    manage->OnUndo();
    manage->AddUndoCount();
    Repaint();
    return true;
}

bool CHostCommandDriver::Redo()
{
    CObjManage* manage = Manage();
    if (manage == nullptr || !manage->CanRedo())
        return false;
    manage->OnRedo();
    manage->SubUndoCount();
    Repaint();
    return true;
}

void CHostCommandDriver::Finished()
{
    CComBase* command = Command();
    if (command == nullptr)
        return;
    // A command waiting for its selection takes the finish as the end of the selection; a polygon
    // being entered with the pick tool selects first.
    CObjManage* manage = Manage();
    if (command->m_bSelectPhase && command->GetSnapClassType() < 0) {
        if (CComBase* tool = m_pPickTool; tool && tool->GetSnapClassType() == kHostPickPolygon && tool->m_pStroke)
            Guarded([tool] { tool->OnEntryStroke(); });
        if (manage && manage->IsSnaped()) {
            DropPickTool();
            if (command->IsEntryQuiq()) {
                // The erase enters on the finish its click asks for; having waited for its selection,
                // it is ended by the host after that one entry.
                Guarded([command] { command->OnEntryStroke(); });
                Cancel();
            } else {
                Guarded([command] { command->SetSelectEnter(); });
            }
        }
        return;
    }
    Guarded([command] { command->OnEntryStroke(); });
}

BOOL CHostCommandDriver::OnViewCommand(UINT id)
{
    CComBase* command = Command();
    switch (id) {
    case ID_CAD_FINISH:
        // The entry completes before the send that asked for it returns.
        Finished();
        return TRUE;
    case ID_CAD_BACK_POINT:
        if (command != nullptr)
            Guarded([command] { command->OnBackPoint(); });
        return TRUE;
    case ID_CAD_CLEAR_SELECTION:
        if (CObjManage* manage = Manage())
            manage->ResetSnapAll(1);
        return TRUE;
    case ID_CAD_REFRESH:
        Repaint();
        return TRUE;
    case ID_CAD_REPEAT_COMMAND:
        // The last command of the table starts again once the menu that chose it is closed.
        if (!m_lastName.empty()) {
            m_bRepeatPending = true;
            if (m_nDepth == 0)
                AfterCall();
        }
        return TRUE;
    case ID_CAD_ENTRY_BEGIN:
        // An entry begins: nothing for this host to do beyond the record the view keeps.
        return TRUE;
    default:
        return FALSE;
    }
}

void CHostCommandDriver::AnswerDialog(UINT templateId, DialogScript script)
{
    m_dialogAnswers.erase(templateId);
    m_dialogAnswers.emplace(templateId, std::make_unique<CDialogDriverScope>(templateId, std::move(script)));
}

const CHostMessageLog* CHostCommandDriver::Messages() const
{
    CHostView* view = View();
    return view ? &view->m_log : nullptr;
}

std::vector<CStroke*> CHostCommandDriver::Entities() const
{
    std::vector<CStroke*> entities;
    CObjManage* manage = Manage();
    if (manage == nullptr)
        return entities;
    CMyObList* list = manage->GetStrokeList();
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
        entities.push_back(static_cast<CStroke*>(list->GetNext(pos)));
    return entities;
}

int CHostCommandDriver::UndoSteps() const
{
    CObjManage* manage = Manage();
    if (manage == nullptr)
        return 0;
    const int depth = CObjManage::nMaxUndoTimes - manage->GetUndoCount();
    const int history = manage->GetSubOpCount() - manage->GetUndoFloor();
    return std::max(0, std::min(depth, history));
}

int CHostCommandDriver::RedoSteps() const
{
    CObjManage* manage = Manage();
    return manage ? manage->GetUndoCount() : 0;
}
