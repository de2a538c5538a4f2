// The pieces the dimension commands share: guides, picking, list previews and the entry.
#include "commands/DimensionCommand.h"

#include "commandbase/ComBase.h"
#include "commands/RubberBandPen.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/MyObList.h"
#include "core/entities/Stroke.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <cmath>

// Keeps dimensions under construction in a list, previews them by XOR drawing, and passes them to
// the view once enough input is in. Redrawing the same list in the same pen removes a preview, so
// moveStat must tell truly whether one is on screen. The completing click sends a finish to the
// view, and the entry that follows erases the preview, hands the entities over and draws them
// normally. The list owns its entities until that handover; functions that delete it take the
// pointer by reference and leave it null.
void LoadDimensionGuides(CString* guides, UINT first, int count)
{
    for (int i = 0; i < count && i < kGuideCount; ++i)
        guides[i].LoadString(first + (UINT)i);
}

CString DimensionGuideAt(const CString* guides, int step)
{
    return step >= 0 && step < kGuideCount ? guides[step] : CString();
}

bool IsFinitePoint(const CDPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

CStroke* PickDimensionedEntity(CComBase& command, CDPoint click, UINT strokeType)
{
    CObjManage* manage = command.GetManage();
    if (manage == nullptr)
        return nullptr;
    CDPoint nearest;
    double dist = 0.0;
    // The type is tested after the pick, so a nearer entity of another type gives null, not the
    // next one of the right type.
    CStroke* picked = manage->GetSnapedStroke(&click, nearest, dist, 1, 0, nullptr);
    return picked != nullptr && picked->GetStrokeType() == strokeType ? picked : nullptr;
}

void DrawDimensionList(CDC* dc, CWnd* view, CMyObList* list, int mode)
{
    if (dc == nullptr || view == nullptr || list == nullptr)
        return;
    CDPoint atOwnPlace(0.0, 0.0);
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
        static_cast<CStroke*>(list->GetNext(pos))->Draw(dc, view, mode, &atOwnPlace, 1);
}

void EraseDimensionList(CDC* dc, CMyObList* list, int& moveStat)
{
    if (moveStat != kMoveDrawn)
        return;
    CWnd* view = GetViewPtr();
    if (SelectRubberBandPen(dc, view) != nullptr)
        DrawDimensionList(dc, view, list, kDrawRubber);
    moveStat = kMoveNothingDrawn;
}

void MoveDimensionList(CDC* dc, CMyObList* list, int& moveStat, const std::function<void()>& update)
{
    CWnd* view = GetViewPtr();
    if (list == nullptr || SelectRubberBandPen(dc, view) == nullptr)
        return;
    const int state = moveStat;
    // Must come before update: the XOR erase has to repeat exactly the geometry on screen, and
    // update changes it.
    EraseDimensionList(dc, list, moveStat);
    if (state == kMoveEraseOnly)
        return;
    update();
    // Selected again so that the drawing does not depend on what update left in dc.
    SelectRubberBandPen(dc, view);
    DrawDimensionList(dc, view, list, kDrawRubber);
    moveStat = kMoveDrawn;
}

DWORD_PTR CompleteDimensionClick(CComBase& command, CDC* dc, CMyObList* list, int step)
{
    XORmode(dc);
    command.SetEnough();
    command.m_nCT = step;
    // SendMessage returns only after the view has handled the finish, so the input state and step
    // must be set before it. The entry may delete the list meanwhile; the returned value is then
    // just an old address and must not be dereferenced.
    if (CWnd* view = GetViewPtr())
        view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_FINISH, 0), 0);
    return (DWORD_PTR)list;
}

void DropDimensionList(CMyObList*& list)
{
    if (list == nullptr)
        return;
    // Deleting the list object alone leaves its entities alive, which the handover relies on, so
    // they are freed explicitly here.
    list->DeleteAll();
    delete list;
    list = nullptr;
}

void StartDimensionList(CMyObList*& list, CStroke* dimension)
{
    // Frees the old entities first, so dimension must not be one of them.
    DropDimensionList(list);
    list = new CMyObList;
    list->AddTail(dimension);
}

CStroke* EnterDimensionList(CComBase& command, CMyObList*& list, bool handCopy,
                            const std::function<void(CDC*)>& erase)
{
    CWnd* view = GetViewPtr();
    if (view == nullptr) {
        // The qualified call runs the base entry itself; a virtual call would go to the command's
        // own override.
        command.CComBase::OnEntryStroke();
        DropDimensionList(list);
        return nullptr;
    }
    CClientDC dc(view);
    XORmode(&dc);
    // Has to run while the list still holds the previewed entities, before any path below drops
    // it.
    erase(&dc);
    command.CComBase::OnEntryStroke();
    if (command.GetEnough() == 0 || list == nullptr) {
        DropDimensionList(list);
        return nullptr;
    }
    PSETmode(&dc);
    CDPoint atOwnPlace(0.0, 0.0);
    CMyObList* handed = handCopy ? list->Copy(&atOwnPlace) : list;
    handed->SetStop(0);
    view->SendMessage(WM_CAD_ADD_LIST, (WPARAM)handed, 0);
    dc.SetBkMode(TRANSPARENT);
    DrawDimensionList(&dc, view, handed, kDrawNormal);
    if (handCopy) {
        // The copy's entities now belong to the document, so only its list object goes, while the
        // originals are freed with their list. Without a copy, handed and list are the same
        // object, deleted once and without its entities.
        delete handed;
        command.OnEntryStrokeAfter();
        DropDimensionList(list);
    } else {
        command.OnEntryStrokeAfter();
        delete list;
        list = nullptr;
    }
    return nullptr;
}

CDimensionCommand::CDimensionCommand(UINT firstGuide, int guideCount)
{
    m_bEnAutoSet = 1;
    m_bEnPreConv = 1;
    LoadDimensionGuides(m_strGuide, firstGuide, guideCount);
}

void CDimensionCommand::GetGuideString(CString& guide)
{
    guide = DimensionGuideAt(m_strGuide, m_nCT);
}

CDimensionListCommand::~CDimensionListCommand()
{
    DropDimensionList(m_pList);
}
