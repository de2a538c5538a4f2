// The net accessories command: copies of the dialog's template under the mouse and placed by clicks,
// singly or as rows at a pitch.
#include "slopeworks/nets/Com131.h"

#include "slopeworks/nets/Com131Dlg1.h"

#include "core/document/ObjManage.h"
#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/Stroke.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Vect.h"
#include "core/geometry/Distances.h"
#include "core/hostlink/HostProtocol.h"
#include "core/geometry/ViewInfo.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <cmath>

namespace {

constexpr const char* kCaption = "防護網 付属品の追加";

// The view is asked by message for its view data. Without a view the result is null, and
// OnMouseMove then gives up before it draws.
CViewInfo* ViewInfoOf(CWnd* view)
{
    return view != nullptr ? (CViewInfo*)view->SendMessage(WM_CAD_GET_VIEWINFO, 0, 0) : nullptr;
}

} // namespace

CCom131::CCom131()
{
    m_bEnAutoSet = 1;
    m_bSelectPhase = 0;
    m_strGuide[0].LoadString(IDS_COM131_GUIDE_FIRST);
    m_strGuide[1].LoadString(IDS_COM131_GUIDE_SECOND);
}

CCom131::~CCom131()
{
    delete m_pDlg;
    m_pDlg = nullptr;
}

CString CCom131::GetComCaption()
{
    return kCaption;
}

void CCom131::GetGuideString(CString& guide)
{
    // A refusal is shown only while the second click is awaited, because it concerns the end of a
    // row whose start is already fixed.
    if (m_rowRefused != nullptr && GetCT() == 1)
        guide = m_rowRefused;
    else
        guide = m_strGuide[GetCT() == 1 ? 1 : 0];
}

int CCom131::GetEnBack()
{
    return GetCT() == 1 ? 1 : 0;
}

void CCom131::OnBackPoint()
{
    // The rubber band goes first, while the step is still 1. OnMouseMove picks the figure to erase
    // by the step, so after SetCT(0) it would draw a single template over the old row instead of
    // removing it.
    EraseTmp();
    SetCT(0);
    m_rowRefused = nullptr;
}

void CCom131::DrawTemp(CDC* pDC)
{
    (void)pDC;
}

void CCom131::OnCommandChoice()
{
    if (CObjManage* manage = GetManage())
        manage->ResetSnapAll(1);
    CComBase::OnCommandChoice();
    m_bSelectPhase = 0;
    ShowCom131Dialog();
}

int CCom131::ShowCom131Dialog()
{
    // The dialog is modeless, so this returns while it stays open. The command owns the object,
    // which is deleted in OnEntryStroke or, failing that, in the destructor.
    m_pDlg = new CCom131Dlg1();
    m_pDlg->SetCom(this);
    m_pDlg->Create(IDD_COM131, GetViewPtr());
    m_pDlg->ShowWindow(SW_SHOW);
    return 1;
}

CStroke* CCom131::OnEntryStroke()
{
    // This needs the dialog still in place, since OnMouseMove returns without drawing once m_pDlg
    // is null and the rubber band would stay on the drawing.
    EraseTmp();
    // The dialog may be the caller: its window and object go, and it touches nothing of itself after.
    CCom131Dlg1* dialog = m_pDlg;
    // Cleared before the delete, so that a call reaching the command while the window is being
    // destroyed finds no dialog and not a half-destroyed one.
    m_pDlg = nullptr;
    delete dialog;
    CComBase::OnEntryStroke();
    if (CWnd* main = GetMainWndPtr())
        main->PostMessage(WM_CAD_END_COMMAND, 0, 0);
    return nullptr;
}

// The previous list is freed on each call, so a pointer returned earlier must not be used after
// the next one. The template stays the dialog's; the list holds copies of it.
CMyObList* CCom131::CreateTmpList()
{
    // 1.
    DeleteListAndEntities(m_pTemp);
    // 2.
    if (m_pDlg == nullptr)
        return nullptr;
    // Before the start of a row is fixed, multiple mode falls through to the single copy, so the
    // template itself follows the mouse until the first click.
    if (m_pDlg->IsMultiAdd() && GetCT() != 0)
        return CreateTmpListMulti();
    // 3.
    if (CStroke* t = m_pDlg->GetTmpPart()) {
        m_pTemp = new CMyObList;
        CDPoint none(0.0, 0.0);
        m_pTemp->AddTail(t->Copy(&none));
    }
    return m_pTemp;
}

// The pitch goes from metres to drawing units: 4 m at a scale of 100 gives 4 * 1000 / 100 = 40. A
// row 100 long then has a quotient of 2.5, so n is 2 and three copies stand at 0, 40 and 80.
// Centred, the offset is (100 - 80) / 2 = 10 and they stand at 10, 50 and 90.
CMyObList* CCom131::CreateTmpListMulti()
{
    // 1.
    m_rowRefused = nullptr;
    CStroke* t = m_pDlg != nullptr ? m_pDlg->GetTmpPart() : nullptr;
    if (t == nullptr) {
        m_pTemp = nullptr;
        return nullptr;
    }
    // 2. A view scale of 0 counts as 1.
    CWnd* view = GetViewPtr();
    const double scale = ViewScaleOrOne(view);
    const int lineType = view != nullptr ? (int)view->SendMessage(WM_CAD_GET_PROPERTY, kPropLineType, 0) : 0;
    // 3.
    const double pitch = m_pDlg->GetPitch() * 1000.0 / scale;
    const double len = Hypot(m_point[0], m_point[1]);
    // 4. A pitch of 0 or less, or a row of more copies than the ceiling, places nothing.
    const double quotient = len / pitch;
    // Written as a negated comparison so that a NaN pitch is refused too. Both tests must come
    // before the cast to long, which is undefined for a value out of range.
    if (!(pitch > 0.0) || !std::isfinite(quotient)) {
        m_rowRefused = kCom131NoPitchGuide;
        return nullptr;
    }
    // The loop places n + 1 copies, so a quotient of 9999.5 still gives exactly 10000 and a
    // quotient of 10000 would give one too many.
    if (quotient >= (double)kMaxNetRowCopies) {
        m_rowRefused = kCom131TooManyGuide;
        return nullptr;
    }
    const long n = (long)quotient;
    // 5.
    const double offset = m_pDlg->IsCenter() == 1 ? (len - n * pitch) / 2.0 : 0.0;
    // 6.
    CVect seg(m_point[0], m_point[1]);
    auto* list = new CMyObList;
    for (long i = 0; i <= n; ++i) {
        CDPoint q;
        OnLineP(&seg, i * pitch + offset, q);
        CDPoint move = q * -1.0;
        list->AddTail(t->Copy(&move));
    }
    // 7.
    list->SetProperty(kPropLineType, lineType);
    m_pTemp = list;
    return m_pTemp;
}

void CCom131::EraseTmp()
{
    // Drawing the same figure a second time in XOR mode removes it. OnMouseMove is therefore run
    // once at the last point in the erase-only state; with nothing drawn, that same call would
    // leave a figure behind.
    if (GetMoveStat() != kMoveDrawn)
        return;
    SetMoveStat(kMoveEraseOnly);
    CWnd* view = GetViewPtr();
    if (view != nullptr) {
        CWindowDC dc(view);
        OnMouseMove(&dc, m_lastPoint);
    }
    SetMoveStat(kMoveNothingDrawn);
}

void CCom131::OnMouseMove(CDC* pDC, CDPoint point)
{
    // 1.
    CWnd* view = GetViewPtr();
    if (view != nullptr)
        view->SetFocus();
    // 2.
    CViewInfo* vi = ViewInfoOf(view);
    if (vi == nullptr || m_pDlg == nullptr)
        return;
    // 3.
    const int step = GetCT();
    if (step == 0)
        m_point[1] = m_point[0];
    XORmode(pDC);
    CDPoint none(0.0, 0.0);
    // The row is built from m_point each time it is drawn. In the drawn state it must be drawn
    // once with the old end, which erases it, before m_point[step] takes the new one. A refused
    // row still shows its line.
    if (m_pDlg->IsMultiAdd() && step != 0) {
        // 4.
        auto drawRow = [&] {
            if (CMyObList* list = CreateTmpList())
                list->Draw(pDC, view, &none, kDrawRubber, 0);
            MyLine(pDC, vi, &m_point[0], &m_point[1]);
        };
        switch (GetMoveStat()) {
        case kMoveNothingDrawn:
            SetMoveStat(kMoveDrawn);
            m_point[step] = point;
            drawRow();
            break;
        case kMoveDrawn:
            drawRow();
            m_point[step] = point;
            drawRow();
            break;
        case kMoveEraseOnly:
            drawRow();
            break;
        default:
            break;
        }
    } else {
        // 5.
        CMyObList* list = CreateTmpList();
        // Without a template the move state stays as it was, as nothing has been drawn.
        if (list == nullptr)
            return;
        switch (GetMoveStat()) {
        case kMoveNothingDrawn:
            SetMoveStat(kMoveDrawn);
            list->Draw(pDC, view, &point, kDrawRubber, 0);
            break;
        case kMoveDrawn:
            list->Draw(pDC, view, &m_lastPoint, kDrawRubber, 0);
            list->Draw(pDC, view, &point, kDrawRubber, 0);
            break;
        case kMoveEraseOnly:
            list->Draw(pDC, view, &m_lastPoint, kDrawRubber, 0);
            break;
        default:
            break;
        }
    }
    // 6.
    if (GetMoveStat() == kMoveEraseOnly)
        return;
    m_lastPoint = point;
    m_point[step] = point;
    if (step == 0)
        m_point[1] = m_point[0];
}

// A click takes the rubber band off before m_point changes, builds the copies for the current
// step, and only then moves the step on, because CreateTmpList chooses between single copy and row
// by that step.
DWORD_PTR CCom131::OnLButtonDown(CDC* pDC, CDPoint point)
{
    (void)pDC;
    // 1.
    CWnd* view = GetViewPtr();
    ReSetEnough();
    EraseTmp();
    SetMoveStat(kMoveNothingDrawn);
    // 2.
    const int b = GetCT();
    m_point[b] = point;
    if (m_pDlg == nullptr || m_pDlg->GetTmpPart() == nullptr)
        return 0;
    // 3.
    CMyObList* list = CreateTmpList();
    if (list == nullptr) {
        // The step has not moved on yet, so the start of the row stays fixed and another end can
        // be clicked, or the pitch changed, after a refusal.
        if (m_rowRefused != nullptr)
            DispGuideString(m_rowRefused);
        return 0;
    }
    // 4.
    SetCT((b + 1) % 2);
    // 5.
    CObjManage* manage = GetManage();
    if (m_pDlg->IsMultiAdd()) {
        // The step is already the next one here: 1 means this click fixed the start of a row, and
        // there is nothing to add yet.
        if (GetCT() == 1)
            return 0;
        if (manage != nullptr)
            list->SetGroupID(manage->GetMaxGroupID() + 1);
    } else {
        CDPoint move = point * -1.0;
        list->Offset(&move, 1);
    }
    // 6.
    if (view != nullptr) {
        CDPoint none(0.0, 0.0);
        // The view is sent copies, because the entities of m_pTemp are freed by the next
        // CreateTmpList.
        CMyObList* copy = list->Copy(&none);
        view->SendMessage(WM_CAD_ADD_LIST, (WPARAM)copy, 0);
        delete copy;
        // 7.
        CClientDC dc(view);
        list->Draw(&dc, view, &none, kDrawNormal, 0);
    }
    if (manage != nullptr)
        manage->CountOneUp();
    return 0;
}
