// The range frame command's interaction: the pick of the outline, the base point, the base edge and
// the dialog, the move and rotate drags of the preview, and the preview itself.
#include "slopeworks/frames/Com102.h"

#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "core/widgets/ProgressDlg.h"
#include "slopeworks/frames/Com106.h"
#include "slopeworks/frames/FrameEdgeLineType.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Runs the command as a state machine on m_nCT: 0 waits for the outline, 1 for the base point, 2
// for the base edge, 3 covers the dialog and 4 is the adjustable preview. SetSelectEnter leaves
// state 0 through MakeEdge, and the left clicks drive the rest. From the dialog on, SetTempData
// rebuilds the preview list m_pTemp from the outline, the base point and the angle. Drawing is
// done in XOR mode, so the same figure must be drawn again, unchanged, to remove it before its
// data are altered.
constexpr double kRightAngle = 1.570796327;
constexpr double kHalfTurn = 3.141592654;
// Half the size of the base-point symbol, pixels.
constexpr int kSymbolHalf = 20;
constexpr COLORREF kRed = RGB(255, 0, 0);

} // namespace

CCom102::CCom102()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 0;
    m_bSelectPhase = 1;
    m_pProgress = new CProgressDlg(IDS_COM102_PROGRESS);
    m_nProgressPos = 0;
    // The five guide strings must keep consecutive ids from IDS_COM102_GUIDE_FIRST on, in the
    // order of the states.
    for (int i = 0; i < 5; ++i)
        m_strGuide[i].LoadString(IDS_COM102_GUIDE_FIRST + (UINT)i);
}

CCom102::~CCom102()
{
    // The windows are destroyed while their C++ objects still exist; the progress object is
    // deleted only after its window is gone.
    if (m_dlgMove.m_hWnd != nullptr)
        m_dlgMove.DestroyWindow();
    OnCancel(m_pTemp, m_pRange, nullptr);
    m_pTemp = nullptr;
    m_pRange = nullptr;
    delete m_pEdge;
    delete m_pInner;
    if (m_pProgress != nullptr && m_pProgress->m_hWnd != nullptr)
        m_pProgress->DestroyWindow();
    delete m_pProgress;
    m_pProgress = nullptr;
}

void CCom102::OnCommandChoice()
{
    if (CObjManage* manage = GetManage())
        manage->ResetSnapAll(1);
    CComBase::OnCommandChoice();
    m_bDragging = 0;
    SetMouseType(kCursorPick);
}

void CCom102::SetSelectEnter()
{
    if (m_nCT != 0)
        return;
    MakeEdge();
    SetMouseType(kCursorInput);
}

void CCom102::GetGuideString(CString& guide)
{
    // States 0 to 3 have a string each; 4 and above share the last, which keeps the index inside
    // the array.
    guide = m_strGuide[m_nCT < 4 ? m_nCT : 4];
}

int CCom102::IsEntryQuiq()
{
    return 0;
}

CString CCom102::GetComCaption()
{
    return "のり枠作成（範囲）";
}

// Turns the snapped selection into the closed outline m_pEdge. The strokes are joined and only the
// first stroke of the result is used, provided it is a line. Success moves on to state 1; a
// refusal shows a message and leaves the state as it was. With nothing snapped it returns silently
// and keeps the earlier outline.
void CCom102::MakeEdge()
{
    CObjManage* manage = GetManage();
    if (manage == nullptr || !manage->IsSnaped())
        return;
    OnCancel(m_pRange, nullptr, nullptr);
    CDPoint none(0.0, 0.0);
    m_pRange = manage->MakeGroupFromSnap(&none);
    CMyObList* joined = m_pRange != nullptr ? m_pRange->MakeConnectList(nullptr, 0, 100) : nullptr;
    delete m_pEdge;
    m_pEdge = nullptr;
    if (joined != nullptr && !joined->IsEmpty()) {
        CStroke* first = joined->GetFirstStroke();
        if (first != nullptr && first->GetStrokeType() == kStrokeLine) {
            // A copy, because the joined list is given up below while m_pEdge stays with the
            // command until it is replaced or the command is destroyed.
            m_pEdge = static_cast<CLine*>(first->Copy(&none));
            // An open outline gets a copy of its first point at the end: a triangle picked as 3
            // points becomes 4 and passes the test below. A two-point line is not closed and fails
            // with 2, and A-B-A counts as closed already and fails with 3.
            if (m_pEdge->GetSize() >= 3 && *m_pEdge->GetFirstPoint() != *m_pEdge->GetLastPoint()) {
                m_pEdge->AddPt(m_pEdge->GetFirstPoint()->Copy());
            }
            // A closed figure of fewer than three distinct vertices (there and back) has no inside to
            // fill: it is refused like an incomplete selection.
            if (m_pEdge->GetSize() < 4) {
                delete m_pEdge;
                m_pEdge = nullptr;
            }
        }
    }
    OnCancel(joined, nullptr, nullptr);
    if (m_pEdge != nullptr) {
        m_nCT = 1;
        m_bSelectPhase = 0;
        m_bEnAutoSet = 1;
    } else {
        AfxMessageBox(kCom102Incomplete, MB_OK);
        m_bSelectPhase = 1;
    }
    manage->ResetSnapAll(1);
}

void CCom102::Symbol(CDC* pDC, CViewInfo* vi, CDPoint* p)
{
    if (pDC == nullptr || vi == nullptr || p == nullptr)
        return;
    const CPoint at = vi->PapToView(p);
    // The device point may stand at the end of the int range (a point far off the view).
    auto shifted = [](LONG v, int by) {
        // The sum is made in long long and then clamped: 2147483640 + 20 would overflow an int,
        // but here gives 2147483647.
        return (int)std::clamp<long long>((long long)v + by, INT_MIN, INT_MAX);
    };
    pDC->MoveTo(shifted(at.x, -kSymbolHalf), shifted(at.y, -kSymbolHalf));
    pDC->LineTo(shifted(at.x, kSymbolHalf), shifted(at.y, kSymbolHalf));
    pDC->MoveTo(shifted(at.x, kSymbolHalf), shifted(at.y, -kSymbolHalf));
    pDC->LineTo(shifted(at.x, -kSymbolHalf), shifted(at.y, kSymbolHalf));
}

// A second call with unchanged data removes what the first one drew. The symbol is included only
// from state 2 on, when a base point exists.
void CCom102::DrawTemp(CDC* pDC)
{
    if (m_bBusy || pDC == nullptr)
        return;
    XORmode(pDC);
    CWnd* view = GetViewPtr();
    if (m_nCT > 1)
        Symbol(pDC, CStroke::GetViewInfo(view), &m_ptSymbol);
    if (m_pTemp != nullptr) {
        CDPoint none(0.0, 0.0);
        m_pTemp->Draw(pDC, view, &none, kDrawRubber, 0);
    }
}

void CCom102::DrawPreview(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    CWnd* view = GetViewPtr();
    XORmode(pDC);
    if (m_pTemp != nullptr) {
        CDPoint none(0.0, 0.0);
        m_pTemp->Draw(pDC, view, &none, kDrawRubber, 0);
    }
    Symbol(pDC, CStroke::GetViewInfo(view), &m_ptSymbol);
}

DWORD_PTR CCom102::OnLButtonDown(CDC* pDC, CDPoint point)
{
    ReSetEnough();
    switch (m_nCT) {
    case 1: {
        m_ptSymbol = m_ptOrigin = point;
        // Must come before DrawTemp, which leaves the symbol out while the state is still 1.
        m_nCT = 2;
        CPen pen(PS_SOLID, 2, kRed);
        CPen* old = pDC != nullptr ? pDC->SelectObject(&pen) : nullptr;
        DrawTemp(pDC);
        // The pen is a local object, so it has to be out of the device context before the block
        // ends and destroys it.
        if (pDC != nullptr)
            pDC->SelectObject(old);
        m_bEnAutoSet = 0;
        m_bSelectPhase = 0;
        break;
    }
    case 2:
        TakeBaseEdge(pDC, point);
        break;
    case 4:
        m_dDragAngle0 = MyAtan(&m_ptOrigin, &point);
        m_ptDragStart = point;
        // Start and current position begin equal, as do the two angles, so a click released
        // without a mouse move changes nothing.
        m_ptDragNow = point;
        m_dDragAngle = m_dDragAngle0;
        m_bDragging = 1;
        SetMouseType(m_dlgMove.m_nMode == 1 ? kCursorMove : kCursorRotate);
        break;
    default:
        break;
    }
    return 0;
}

// Fixes the base edge, asks for the dimensions and starts the preview. If the dialog is not
// confirmed, none of its values are taken and OnEntryStroke is called instead.
void CCom102::TakeBaseEdge(CDC* pDC, CDPoint point)
{
    if (m_pEdge == nullptr)
        return;
    TakeEdge(point);

    CWnd* view = GetViewPtr();
    auto* lineTypes = view ? reinterpret_cast<CLTypeArray*>(view->SendMessage(WM_CAD_GET_LTYPES, 0, 0)) : nullptr;
    auto* layers = view ? reinterpret_cast<CLayerActivation*>(view->SendMessage(WM_CAD_GET_LAYERS, 0, 0)) : nullptr;
    CCom102_Dlg1 dialog(lineTypes, layers, view);
    if (dialog.DoModal() != IDOK) {
        OnEntryStroke();
        return;
    }
    const double scale = ViewScaleOrOne(view);
    m_dWidth = dialog.GetWidth(scale);
    m_dPitchV = dialog.GetPitchV(scale);
    m_dPitchH = dialog.GetPitchH(scale);
    // CCom106 shares this value as a static, in another unit than m_dWidth: a width of 3 at scale
    // 100 is stored as 0.3. MizukiriSize below is converted in the same way.
    CCom106::FrameSize = m_dWidth * scale / 1000.0;
    m_bAnchor = dialog.GetAnchor();
    m_bHanti = dialog.GetHanti();
    m_bMizukiri = dialog.GetMizukiri();
    m_bCenterLine = dialog.GetCenterLine();
    m_dAncDiameter = dialog.GetAncDiameter(scale);
    m_nAncLayout = dialog.GetAncLayout();
    m_dHanti = dialog.GetHantiSize(scale);
    m_dMizukiri = dialog.GetMizukiriHeight(scale);
    m_bSubAnc = dialog.GetSubAnc();
    m_nSubAncCount = dialog.GetSubAncCount();
    m_nAncLType = dialog.GetAncLType();
    m_nCenterLType = dialog.GetCenterLType();
    m_nMizukiriLType = dialog.GetMizukiriLType();
    m_nCenterLayer = dialog.GetCenterLayer();
    // Only layout 1 sets this flag, which makes SetTempData add anchor marks to the preview.
    m_bStagger = m_nAncLayout == 1 ? 1 : 0;

    delete m_pInner;
    // Has to be ready before StartPreview, since SetTempData copies it into the preview.
    m_pInner = SpecialParaLine(m_pEdge, FrameEdgeLineType(), 0);
    CCom106::MizukiriOn = m_bMizukiri;
    CCom106::MizukiriSize = m_dMizukiri * scale / 1000.0;
    m_nCT = 4;
    StartPreview(pDC);
}

void CCom102::TakeEdge(CDPoint point)
{
    int found = 0, inSegment = 0, index = 0;
    double dist = 0.0;
    m_pEdge->GetOnlineNear(&point, found, dist, inSegment, &m_vBase, index);
    m_nCT = 3;
    DispGuideString(m_strGuide[3]);
}

void CCom102::StartPreview(CDC* pDC)
{
    double angle = m_vBase.GetAngle();
    // Reverses an edge that points backwards, so the grid is not started upside down: 2.5 becomes
    // 5.6416, the same line read the other way, and is then normalised. The constant is slightly
    // above a quarter turn, so an exactly vertical edge keeps its angle.
    if (std::fabs(angle) > kRightAngle)
        angle = NormalizeAngle(angle + kHalfTurn);
    m_dAngle = angle;
    SetTempData(m_dAngle, CDPoint(0.0, 0.0));
    DrawTemp(pDC);
    // The window is created once and reused by later previews.
    if (m_dlgMove.m_hWnd == nullptr)
        m_dlgMove.Create(IDD_COM102_MOVE, GetViewPtr());
    if (m_dlgMove.m_hWnd != nullptr)
        m_dlgMove.ShowWindow(SW_SHOW);
    SetEnough();
}

void CCom102::OnMouseMove(CDC* pDC, CDPoint point)
{
    CWnd* view = GetViewPtr();
    CViewInfo* vi = CStroke::GetViewInfo(view);
    if (m_nCT == 2 && m_pEdge != nullptr && vi != nullptr) {
        int found = 0, inSegment = 0, index = 0;
        double dist = 0.0;
        CVect nearest;
        m_pEdge->GetOnlineNear(&point, found, dist, inSegment, &nearest, index);
        CPen pen(PS_SOLID, 1, kRed);
        CPen* old = pDC != nullptr ? pDC->SelectObject(&pen) : nullptr;
        XORmode(pDC);
        switch (m_nMoveStat) {
        case kMoveNothingDrawn:
            m_vBase = nearest;
            MyLine(pDC, vi, &m_vBase);
            m_nMoveStat = kMoveDrawn;
            break;
        case kMoveDrawn:
            // Drawing the old edge again removes it, so this must happen before m_vBase takes the
            // new one.
            MyLine(pDC, vi, &m_vBase);
            m_vBase = nearest;
            MyLine(pDC, vi, &m_vBase);
            break;
        default:
            MyLine(pDC, vi, &m_vBase);
            break;
        }
        if (pDC != nullptr)
            pDC->SelectObject(old);
        return;
    }
    if (m_nCT != 4 || !m_bDragging)
        return;
    m_dDragAngle = MyAtan(&m_ptOrigin, &point);
    // Removes the old preview, and so must run while m_pTemp and m_ptSymbol still hold what was
    // last drawn.
    DrawPreview(pDC);
    m_ptDragNow = point;
    if (m_dlgMove.m_nMode == 0) {
        // m_dAngle stays fixed during the drag and only the difference is added: 0.2 with a drag
        // from 1.0 to 1.3 gives 0.5.
        SetTempData(m_dAngle + m_dDragAngle - m_dDragAngle0, CDPoint(0.0, 0.0));
    } else {
        // The shift is measured from the start of the drag, not from the last move, so m_ptOrigin
        // must stay unchanged until the button is released.
        const CDPoint shift = m_ptDragNow - m_ptDragStart;
        SetTempData(m_dAngle, shift);
        m_ptSymbol = m_ptOrigin + shift;
    }
    DrawPreview(pDC);
}

void CCom102::OnLButtonUp(CDC* pDC, CDPoint point)
{
    (void)pDC;
    (void)point;
    // Makes the drag permanent, using the position of the last mouse move rather than the release
    // point.
    if (m_nCT == 4 && m_bDragging) {
        if (m_dlgMove.m_nMode == 0) {
            m_dAngle += m_dDragAngle - m_dDragAngle0;
        } else {
            m_ptOrigin += m_ptDragNow - m_ptDragStart;
            m_ptSymbol = m_ptOrigin;
        }
        m_bDragging = 0;
        m_nMoveStat = kMoveDrawn;
        SetEnough();
    }
    SetMouseType(kCursorInput);
}

// Rebuilds the preview for a trial angle and offset without changing m_dAngle or m_ptOrigin, which
// lets a drag call it repeatedly. The list object is reused and emptied first.
void CCom102::SetTempData(double angle, CDPoint offset)
{
    CDPoint p = m_ptOrigin + offset;
    if (m_pTemp != nullptr)
        m_pTemp->DeleteAll();
    else
        m_pTemp = new CMyObList;
    // The preview is drawn whole while the mouse moves: no messages are taken in between.
    m_pTemp->SetStop(0);
    if (m_pEdge == nullptr)
        return;
    // A grid past the ceilings is not previewed: the outline's inner boundary alone shows.
    if (WithinCeilings(&p, angle)) {
        const CVect box = TurnedBox(&p, angle);
        bool tooMany = false;
        const double half = m_dWidth / 2.0;
        // Takes over the centre line it is given: turns it about the base point, adds a parallel
        // on either side and deletes it. A width of 3 gives sides at 1.5 and -1.5.
        auto addBeamSides = [&](CLine* line) {
            line->Rot(&p, angle);
            for (double side : {half, -half}) {
                CDPoint none(0.0, 0.0);
                auto* para = static_cast<CLine*>(line->Copy(&none));
                para->MakePara(line, nullptr, nullptr, &side);
                m_pTemp->AddTail(para);
            }
            delete line;
        };
        // The lines are laid out parallel to the axes and turned afterwards. Starting half a width
        // from the base point puts a beam's side, not its centre, on that point: with p.y = 10 and
        // width 3 the centre is at 11.5 and the sides at 10 and 13.
        for (const GridLine& along : GridLines(p.y + half, m_dPitchH, box.start.y, box.end.y, tooMany))
            addBeamSides(CreateOneLine(box.start.x, along.at, box.end.x, along.at));
        for (const GridLine& cross : GridLines(p.x + half, m_dPitchV, box.start.x, box.end.x, tooMany))
            addBeamSides(CreateOneLine(cross.at, box.start.y, cross.at, box.end.y));
    }
    if (m_pInner != nullptr) {
        CDPoint none(0.0, 0.0);
        // A copy, because DeleteAll clears the list on the next rebuild while m_pInner is still
        // needed. It is neither turned nor shifted: the grid moves and the outline stays.
        m_pTemp->AddTail(m_pInner->Copy(&none));
    }
    if (m_bStagger == 1 && WithinCeilings(&p, angle)) {
        m_pTemp->AddTailList(MakeAncMark(&p, angle, m_nAncLayout), 1);
        m_pTemp->AddTailList(MakeAncMarkEdge(&p, angle, m_nAncLayout), 1);
    }
}
