// The exchange of the selection for new entities as one undoable operation.
#include "commands/SelectionEdit.h"

#include "commandbase/ComBase.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/MyObList.h"
#include "core/entities/Stroke.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

// Exchanges the selected entities for new ones and ends the running command. A command copies the
// selection, works on the copies and gives a list to one of two exchanges: the quiet one adds it
// to the document directly and invalidates its area, the other sends it to the view and draws it
// at once. Both use up the list they get on every path, so a caller must not touch it afterwards.
void EnterOrWaitForSelection(CComBase* command)
{
    CObjManage* manage = command->GetManage();
    if (manage != nullptr && manage->IsSnaped() == 1) {
        EnterSelection(command);
    } else {
        command->m_bSelectPhase = 1;
        command->m_bEnAutoSet = 1;
    }
}

void EnterSelection(CComBase* command)
{
    // The flags are cleared before the entry, so that OnEntryStroke already finds the command out
    // of its selection phase.
    command->m_bSelectPhase = 0;
    command->m_bEnAutoSet = 0;
    command->OnEntryStroke();
}

CMyObList* CopySelectionInPlace(CObjManage* manage)
{
    if (manage == nullptr)
        return new CMyObList;
    // A zero offset keeps the copies where the originals are.
    CDPoint origin(0.0, 0.0);
    CMyObList* copies = manage->MakeGroupFromSnap(&origin);
    return copies != nullptr ? copies : new CMyObList;
}

void ReplaceSelectionQuietly(CObjManage* manage, CMyObList* list)
{
    if (list == nullptr)
        return;
    if (manage == nullptr) {
        // With no document to take the entities, they are freed together with the list.
        list->DeleteAll();
        delete list;
        return;
    }
    manage->EraseSnapedStroke(0, 0, 0);
    manage->AddTailList(list, 0);
    if (CWnd* view = GetViewPtr()) {
        // The area comes from the list's entities, so it is read before the list object is
        // deleted.
        CRect area = list->GetInvalidateArea(kAreaEvery, 0);
        view->InvalidateRect(&area, TRUE);
    }
    delete list;
}

void DrawEntered(CMyObList* list)
{
    CWnd* view = GetViewPtr();
    if (list == nullptr || view == nullptr)
        return;
    CClientDC dc(view);
    dc.SetBkMode(TRANSPARENT);
    CDPoint origin(0.0, 0.0);
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
        if (auto* entity = static_cast<CStroke*>(list->GetNext(pos)))
            entity->Draw(&dc, view, kDrawNormal, &origin, 1);
    }
}

void ReplaceSelectionThroughView(CObjManage* manage, CMyObList* list)
{
    CWnd* view = GetViewPtr();
    if (list == nullptr)
        return;
    if (manage == nullptr || view == nullptr) {
        list->DeleteAll();
        delete list;
        return;
    }
    manage->EraseSnapedStroke(1, 0, 0);
    // The view appends the entities; the list object is still this side's.
    view->SendMessage(WM_CAD_ADD_LIST, (WPARAM)list, 0);
    // Needs the list to find the entities, so it comes before the delete, which frees the list
    // object and not the entities.
    DrawEntered(list);
    delete list;
}

void ReplaceSelectionAndEnd(CComBase* command, CMyObList* copies, CMyObList* result)
{
    CObjManage* manage = command->GetManage();
    if (manage != nullptr && result != nullptr && !result->IsEmpty()) {
        ReplaceSelectionThroughView(manage, result);
        // The exchange has deleted this list; null keeps the loop below from freeing it a second
        // time.
        result = nullptr;
        command->OnEntryStrokeAfter();
    }
    // Since both are freed here, copies and result must be different lists that share no entities.
    for (CMyObList* list : {copies, result}) {
        if (list != nullptr) {
            list->DeleteAll();
            delete list;
        }
    }
    PostEndCommand();
}

void RegroupSelectionAndEnd(CComBase* command, int minCount,
                            const std::function<CMyObList*(CObjManage*, CMyObList*)>& regroup)
{
    CObjManage* manage = command->GetManage();
    CMyObList* copies = CopySelectionInPlace(manage);
    // The copies are never null, so they can be counted without a check. With minCount 2 and one
    // entity selected, the copy is freed and the drawing stays unchanged.
    if (manage != nullptr && copies->GetCount() >= minCount) {
        // From here regroup answers for the copies; the list it returns is used up by the
        // exchange, and a null one changes nothing.
        ReplaceSelectionQuietly(manage, regroup(manage, copies));
        command->OnEntryStrokeAfter();
    } else {
        copies->DeleteAll();
        delete copies;
    }
    ClearGuide();
    PostEndCommand();
}

void PostEndCommand()
{
    // Posted, not sent, so the calling command can return from its own code before the main window
    // handles its end.
    if (CWnd* mainWnd = GetMainWndPtr())
        mainWnd->PostMessage(WM_CAD_END_COMMAND, 0, 0);
}

void ClearViewSelection()
{
    if (CWnd* view = GetViewPtr())
        view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_CLEAR_SELECTION, 0), 0);
}

void ClearGuide()
{
    if (CWnd* view = GetViewPtr())
        view->SendMessage(WM_CAD_SHOW_GUIDE, (WPARAM) "", 1);
}
