// Line-type change: copies of the selection take the current line type and layer and replace it.
#include "commands/Com19.h"

#include "commands/SelectionEdit.h"
#include "core/document/ObjManage.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/window/Window.h"

CCom19::CCom19()
{
    m_bEnAutoSet = 0;
    m_bEnPreConv = 1;
}

// The whole command runs on being chosen: it works on the existing selection, takes no clicks and
// ends itself even when nothing was changed.
void CCom19::OnCommandChoice()
{
    OnEntryStroke();
    PostEndCommand();
}

CStroke* CCom19::OnEntryStroke()
{
    CObjManage* manage = GetManage();
    CWnd* view = GetViewPtr();
    CMyObList* copies = CopySelectionInPlace(manage);
    // With nothing copied or no view to ask for the current values, the copies and their list are
    // freed and the document keeps its strokes.
    if (copies->IsEmpty() || view == nullptr) {
        copies->DeleteAll();
        delete copies;
        return nullptr;
    }
    const int lineType = (int)view->SendMessage(WM_CAD_GET_PROPERTY, kPropLineType, 0);
    const int layer = (int)view->SendMessage(WM_CAD_GET_PROPERTY, kPropLayer, 0);
    // Only the copies are changed; the originals stay as they were until the replacement below.
    copies->ChangeProperty(kPropLineType, lineType);
    copies->ChangeProperty(kPropLayer, layer);
    ReplaceSelectionQuietly(manage, copies);
    OnEntryStrokeAfter();
    return nullptr;
}

CString CCom19::GetComCaption()
{
    return "線種変更";
}
