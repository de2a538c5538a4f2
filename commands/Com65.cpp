// "連続線を分解": selected polylines replaced by their segments.
#include "commands/Com65.h"

#include "core/document/ObjManage.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/window/Window.h"

// Replaces selected polylines by their separate segments. A selection made beforehand goes
// straight through SetSelectEnter to OnEntryStroke; otherwise the command first waits for one. The
// split works on copies, and the originals are erased only once there are segments to take their
// place.
CCom65::CCom65() = default;

void CCom65::OnCommandChoice()
{
    if (HasSelection()) {
        SetSelectEnter();
        return;
    }
    EnterSelectPhase();
}

void CCom65::SetSelectEnter()
{
    m_bSelectPhase = 0;
    m_bEnAutoSet = 0;
    OnEntryStroke();
}

CMyObList* CCom65::MakeSeparateLines(CMyObList* list)
{
    return list != nullptr ? list->MakeSeparateLines() : nullptr;
}

CStroke* CCom65::OnEntryStroke()
{
    CObjManage* manage = GetManage();
    if (manage != nullptr) {
        manage->ResetSnapByType(kStrokeLine, 1, 1);
        CDPoint origin(0.0, 0.0);
        CMyObList* copies = manage->MakeGroupFromSnap(&origin);
        CMyObList* segments = MakeSeparateLines(copies);
        if (segments != nullptr && !segments->IsEmpty()) {
            manage->EraseSnapedStroke(1, 0, 0);
            HandOver(segments);
            OnEntryStrokeAfter();
        } else if (segments != nullptr) {
            segments->DeleteAll();
        }
        // Only the list object goes here: after HandOver its strokes are the document's, and
        // otherwise the list has been emptied. The copies were not handed over, so they go
        // together with their list.
        delete segments;
        copies->DeleteAll();
        delete copies;
    }
    if (CWnd* mainWnd = GetMainWndPtr())
        mainWnd->SendMessage(WM_CAD_END_COMMAND, 0, 0);
    return nullptr;
}

void CCom65::GetGuideString(CString&) {}

CString CCom65::GetComCaption()
{
    return "連続線を分解";
}
