// The net development drawing command: the net dialog on the library's design, the drawing and the
// table made from it, each placed with one click as a group of its own.
#include "slopeworks/nets/Com130.h"

#include "slopeworks/nets/Com130Setting.h"
#include "slopeworks/nets/Com130_MainDlg.h"
#include "slopeworks/shared/ListPlacement.h"

#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Window.h"

namespace {

// Runs the command as steps: 0 is the dialog, 1 and 2 place the waiting lists. OnCommandChoice
// packs the lists from slot 0, so step s works on m_lists[s - 1]. A click stores the point and
// raises the enough flag, and OnEntryStroke places the list when that flag is set or cancels when
// it is not. The lists belong to the command until they are placed or dropped.
constexpr const char* kCaption = "落石防護網展開図";
constexpr int kGuides = 3;

void PostEndCommand()
{
    // Posted, not sent, so that the running handler returns before the command is ended.
    if (CWnd* main = GetMainWndPtr())
        main->PostMessage(WM_CAD_END_COMMAND, 0, 0);
}

} // namespace

CCom130::CCom130()
{
    m_bEnAutoSet = 1;
    m_bEnPreConv = 1;
    // The ids are consecutive, 33153 to 33155, and must stay in step order.
    for (int i = 0; i < kGuides; ++i)
        m_strGuide[i].LoadString(IDS_COM130_GUIDE_FIRST + (UINT)i);
}

CCom130::~CCom130()
{
    DeleteLists();
}

void CCom130::DeleteLists()
{
    for (CMyObList*& list : m_lists)
        DeleteListAndEntities(list);
}

void CCom130::SetCom130LinetypeProfileStr(CLTypeArray* table)
{
    (void)table;
}

void CCom130::SetCom130Linetypes(CLTypeArray* table)
{
    (void)table;
}

CString CCom130::GetComCaption()
{
    return kCaption;
}

void CCom130::GetGuideString(CString& guide)
{
    const int step = GetCT();
    // Steps past the last guide keep showing it, which keeps the index within the three texts.
    guide = m_strGuide[step < kGuides - 1 ? step : kGuides - 1];
}

void CCom130::Refuse()
{
    AfxMessageBox(kCom130NoParts, MB_OK);
    // With the flag down OnEntryStroke takes its cancel branch, which deletes a list already made
    // and posts the end.
    ReSetEnough();
    OnEntryStroke();
}

void CCom130::OnCommandChoice()
{
    // 1.
    DispGuideString(m_strGuide[0]);
    // 2.
    CCom130Setting* setting = CCom130Setting::LibrarySetting();
    CCom130_MainDlg dialog;
    dialog.m_pSetting = setting;
    const INT_PTR answer = dialog.DoModal();
    const int addDrawing = dialog.m_addDrawing;
    const int addTable = dialog.m_addTable;
    ReSetEnough();
    // 3.
    if (answer != IDOK) {
        OnEntryStroke();
        return;
    }
    // Done only after OK, and before the slots are overwritten, so lists still held are not
    // leaked.
    DeleteLists();
    // n is the next free slot. With the table alone it lands in slot 0 and is placed at step 1;
    // slot 1 is then null and ends the command.
    int n = 0;
    if (addDrawing == 1) {
        m_lists[n] = setting->MakeBlockData();
        if (m_lists[n] == nullptr) {
            Refuse();
            return;
        }
        m_lists[n]->SetStop(0);
        ++n;
    }
    if (addTable == 1) {
        m_lists[n] = setting->MakeHyouData();
        // A table of its own is made only with a drawing to count: none is refused as the drawing is.
        if (m_lists[n] == nullptr) {
            // The cancel in Refuse deletes the drawing, so the setting must let go of its pointer
            // first.
            setting->m_blockData = nullptr;
            Refuse();
            return;
        }
        m_lists[n]->SetStop(0);
        ++n;
    }
    // 4. The drawing now belongs to the command.
    SetMoveStat(kMoveNothingDrawn);
    // Cleared only after MakeHyouData has run, as the table is counted from the drawing. Left set,
    // it would point at a list that the command deletes.
    setting->m_blockData = nullptr;
    if (n > 0) {
        AddCT();
    } else {
        OnEntryStroke();
    }
}

void CCom130::OnMouseMove(CDC* pDC, CDPoint point)
{
    const int step = GetCT();
    if (step < 1 || step > 2 || m_lists[step - 1] == nullptr)
        return;
    CWnd* view = GetViewPtr();
    CMyObList* list = m_lists[step - 1];
    DragRubberBand(*this, m_dragPos, point, [&] { list->Draw(pDC, view, &m_dragPos, kDrawRubber, 1); });
}

DWORD_PTR CCom130::OnLButtonDown(CDC* pDC, CDPoint point)
{
    (void)pDC;
    const int step = GetCT();
    if (step == 0 || step > 2)
        return 0;
    m_placePos = point;
    SetEnough();
    if (CWnd* view = GetViewPtr())
        view->SendMessage(WM_COMMAND, ID_CAD_FINISH, 0);
    // Puts the step back to the one just clicked, whatever the finish message did to it, so that
    // the test and AddCT below count from there.
    SetCT(step);
    if (m_lists[step] == nullptr)
        PostEndCommand();
    AddCT();
    return 0;
}

CStroke* CCom130::OnEntryStroke()
{
    const int step = GetCT();
    if (step > 0 && step <= 2 && GetEnough()) {
        // 1.
        CComBase::OnEntryStroke();
        // 2.
        CWnd* view = GetViewPtr();
        // A reference to the slot itself, so the placing and deleting calls work on the member and
        // not on a copy.
        CMyObList*& list = m_lists[step - 1];
        PlaceListAsGroup(list, m_placePos, GetManage());
        // 3.
        OnEntryStrokeAfter();
        if (view != nullptr)
            view->SendMessage(WM_COMMAND, ID_CAD_REFRESH, 0);
        SetMoveStat(kMoveNothingDrawn);
        CCom130Setting::LibrarySetting()->ClearPartsSource();
        DeleteListAndEntities(list);
        return nullptr;
    }
    // The cancel.
    CComBase::OnEntryStroke();
    DeleteLists();
    PostEndCommand();
    return nullptr;
}
