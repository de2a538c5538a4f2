// The perpendicular lines: the pick of the base and its dialog, the lines to reach to, the start and
// end positions with their preview, the row of perpendiculars and its entry as one group.
#include "commands/Com54.h"

#include "commands/Com54Dlg.h"
#include "commands/SelectionEdit.h"
#include "core/dimensions/SizeInput1.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/geometry/Angles.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <cmath>
#include <memory>

// Draws a row of lines square to a picked base, spaced by a pitch measured along it. m_nCT is the
// step: 0 picks the base, 1 covers the dialog and the choice of lines to reach to, 2 takes the
// start, 3 the end, and 4 means finished. m_pBase is the document's entity, while m_pStroke is the
// command's own copy or outline of it, on which lengths are measured. Preview and entry both build
// their lines with MakeCrossLineScan, so they agree for the same start and end. The static members
// keep the dialog's values for the next run.
int CCom54::m_bKotei = 1;
double CCom54::m_pitch = 1000.0;
double CCom54::m_length1 = 1000.0;
double CCom54::m_length2 = 1000.0;
int CCom54::m_tanni = 0;

namespace {

constexpr const char* kCaption = "直交線";
constexpr const char* kStartCaption = "書出し位置";

// A pitch below this makes a single perpendicular at the start.
constexpr double kMinPitch = 0.0001;
// The left normal of a segment's direction.
constexpr double kQuarterTurn = 1.570796327;
// How far the probes for the lines to reach to look on each side, paper millimetres.
constexpr double kProbeLength = 1000.0;
// A pick farther than this many pixels from every base candidate is ignored.
constexpr double kBasePickPixels = 16.0;

// The kinds a base can be: segment, polyline, arc, ellipse and spline (one switch per StrokeType).
int g_baseKinds[kStrokeImage + 1] = {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};

// Labels of the two lengths by the run of the picked segment; an arc's lines run across it.
constexpr const char* kLabelAbove = "上の長さ";
constexpr const char* kLabelBelow = "下の長さ";
constexpr const char* kLabelLeft = "左の長さ";
constexpr const char* kLabelRight = "右の長さ";
constexpr const char* kLabelInside = "内側の長さ";
constexpr const char* kLabelOutside = "外側の長さ";

void DeleteList(CMyObList*& list)
{
    if (list == nullptr)
        return;
    // The entities go first, then the list; the caller's pointer is nulled through the reference,
    // so a second call does nothing.
    list->DeleteAll();
    delete list;
    list = nullptr;
}

// The crossing of probe with the targets nearest to q; false when the probe crosses none.
bool NearestCrossing(CMyObList* targets, CDPoint a, CDPoint b, const CDPoint& q, CDPoint& crossing)
{
    if (targets == nullptr)
        return false;
    CLine probe;
    probe.AddPt(new CDPoint(a.x, a.y, 0));
    probe.AddPt(new CDPoint(b.x, b.y, 0));
    std::unique_ptr<CDPArray> points(targets->MakeCrossPointArray(&probe));
    if (points == nullptr)
        return false;
    CDPoint from(q.x, q.y, 0);
    // Without a crossing the output stays as it was, so callers must look at the result before
    // using it.
    CDPoint* nearest = points->GetSize() > 0 ? points->SerchNear(&from) : nullptr;
    if (nearest != nullptr)
        crossing = CDPoint(nearest->x, nearest->y, 0);
    // Deletes the points, which the unique_ptr to the array does not do. nearest points into the
    // array, so its coordinates are copied out before this.
    points->DeleteAll();
    return nearest != nullptr;
}

} // namespace

CCom54::CCom54()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 0;
    m_bInputPhase = 1;
    m_bSelectPhase = 0;
    // The texts are loaded by their distance from the first ID, so the IDs must stay consecutive
    // and m_strGuide needs a slot for each.
    for (UINT id = IDS_COM54_GUIDE_FIRST; id <= IDS_COM54_GUIDE_LAST; ++id)
        m_strGuide[id - IDS_COM54_GUIDE_FIRST].LoadString(id);
}

CCom54::~CCom54()
{
    DeleteList(m_pPreview);
    DeleteList(m_pTargets);
    // m_pStroke is the command's own; m_pBase belongs to the document and is left alone.
    delete m_pStroke;
    m_pStroke = nullptr;
}

void CCom54::GetGuideString(CString& guide)
{
    // After the pick the index runs one ahead of m_nCT, because PickBase shows text 1 itself
    // before its dialog.
    guide = m_nCT == 0 ? m_strGuide[0] : m_strGuide[(m_nCT + 1) % kGuideCount];
}

CString CCom54::GetComCaption()
{
    return kCaption;
}

void CCom54::OnCommandChoice()
{
    m_bEnAutoSet = 0;
    ClearViewSelection();
    CWnd* view = GetViewPtr();
    SetMouseType(kCursorPick);
    // The input window is created once and kept hidden until StartPositionInput shows it.
    if (m_pSizeInput == nullptr) {
        m_pSizeInput = new CSizeInput1(nullptr, kStartCaption);
        m_pSizeInput->Create(IDD_SIZE_INPUT, view);
        if (m_pSizeInput->m_hWnd != nullptr)
            m_pSizeInput->ShowWindow(SW_HIDE);
    }
}

void CCom54::SetDlgData(CCom54Dlg* dlg)
{
    dlg->m_bKotei = m_bKotei;
    dlg->m_pitch = m_pitch;
    dlg->m_length1 = m_length1;
    dlg->m_length2 = m_length2;
    dlg->m_tanni = m_tanni;
    if (m_pStroke != nullptr && m_pStroke->IsKindOf(RUNTIME_CLASS(CLine))) {
        const double dx = m_vNearSeg.end.x - m_vNearSeg.start.x;
        const double dy = m_vNearSeg.end.y - m_vNearSeg.start.y;
        // The first length goes above (or left of) the base whichever way the segment runs.
        if (std::fabs(dy) < std::fabs(dx)) {
            dlg->m_strLabel1 = kLabelAbove;
            dlg->m_strLabel2 = kLabelBelow;
            // MakeCrossLine puts the first length against the left normal, which is below a base
            // running to the right. The flag makes the scan negate both lengths there, so the
            // first one comes out above.
            m_bFlip = dx > 0.0 ? 1 : 0;
        } else {
            dlg->m_strLabel1 = kLabelLeft;
            dlg->m_strLabel2 = kLabelRight;
            m_bFlip = dy > 0.0 ? 1 : 0;
        }
    } else if (m_pStroke != nullptr) {
        // Across an arc the first length lies towards its centre.
        dlg->m_strLabel1 = kLabelInside;
        dlg->m_strLabel2 = kLabelOutside;
    }
}

void CCom54::GetDlgData(CCom54Dlg* dlg)
{
    m_bKotei = dlg->m_bKotei;
    m_pitch = dlg->m_pitch;
    m_length1 = dlg->m_length1;
    m_length2 = dlg->m_length2;
    m_tanni = dlg->m_tanni;
}

DWORD_PTR CCom54::OnLButtonDown(CDC* pDC, CDPoint point)
{
    CWnd* view = GetViewPtr();
    if (CStroke::GetViewInfo(view) == nullptr)
        return 0;
    // Each click withdraws the mark; only the end click sets it again, and only when the preview
    // holds lines.
    ReSetEnough();
    switch (m_nCT) {
    case 0:
        return PickBase(pDC, point, view);
    case 2: {
        HideSizeInput();
        // The preview starts at m_ptStart, so it is taken off before that point is set anew.
        DropPreview(pDC);
        int found = 0, inSegment = 0, index = 0;
        double dist = 0.0;
        CVect segment;
        CDPoint nearest = m_pStroke->GetOnlineNear(&point, found, dist, inSegment, &segment, index);
        m_ptStart = found ? nearest : point;
        m_nCT = 3;
        return 1;
    }
    case 3:
        m_ptEnd = point;
        m_nCT = 4;
        if (m_pPreview != nullptr && !m_pPreview->IsEmpty())
            SetEnough();
        // Sent and not posted, so m_ptEnd, m_nCT and the enough mark have to be set before this
        // line.
        view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_FINISH, 0), 0);
        return 1;
    default:
        return 0;
    }
}

DWORD_PTR CCom54::PickBase(CDC* pDC, CDPoint point, CWnd* view)
{
    CObjManage* manage = GetManage();
    CViewInfo* vi = CStroke::GetViewInfo(view);
    if (manage == nullptr || vi == nullptr)
        return 0;
    CDPoint nearest;
    double dist = 0.0;
    CStroke* found = manage->GetSnapedStroke(&point, nearest, dist, 0, 1, g_baseKinds);
    // The zoom turns the distance into pixels: a distance of 4 at zoom 5 is 20 pixels and is
    // ignored, at zoom 3 it is 12 and is accepted.
    if (found == nullptr || dist * vi->m_dZoom > kBasePickPixels)
        return 0;
    // An arc keeps its shape, since its lines are directed by its centre; other kinds are worked
    // on as their edge line, and one without an edge line is refused.
    CLine* outline = found->IsKindOf(RUNTIME_CLASS(CArc)) ? nullptr : found->GetEdgeLine();
    if (!found->IsKindOf(RUNTIME_CLASS(CArc)) && outline == nullptr)
        return 0;
    m_pBase = found;
    m_pBase->Hilight(pDC, view, 1);
    manage->SetSnapLev(1);
    m_nMoveStat = kMoveNothingDrawn;
    m_nCT = 1;
    delete m_pStroke;
    if (outline != nullptr) {
        m_pStroke = outline;
    } else {
        CDPoint none;
        m_pStroke = found->Copy(&none);
    }
    int onBase = 0, inSegment = 0, index = 0;
    m_vNearSeg = CVect();
    // Also fills m_vNearSeg, from which SetDlgData takes the labels and m_bFlip, so it has to run
    // before the dialog is prepared.
    CDPoint start = m_pStroke->GetOnlineNear(&point, onBase, dist, inSegment, &m_vNearSeg, index);
    m_ptStart = onBase ? start : point;
    DispGuideString(m_strGuide[1]);

    CCom54Dlg dialog(view);
    SetDlgData(&dialog);
    if (dialog.DoModal() != IDOK) {
        // The entry that follows ends the command without a result.
        view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_FINISH, 0), 0);
        return 0;
    }
    GetDlgData(&dialog);
    view->UpdateWindow();
    // When lines are to be reached to, m_nCT stays 1 until SetSelectEnter has them. With fixed
    // lengths nothing more is needed and the start can be given at once.
    if (m_bKotei) {
        // The lines to reach to are selected with the host's pick tool.
        m_bInputPhase = 0;
        m_bSelectPhase = 1;
    } else {
        StartPositionInput();
    }
    return (DWORD_PTR)m_pBase;
}

void CCom54::StartPositionInput()
{
    m_bEnAutoSet = 1;
    m_bInputPhase = 1;
    m_bSelectPhase = 0;
    // Step 2 is what lets OnMouseMove and OnInputParam act.
    m_nCT = 2;
    SetMouseType(kCursorInput);
    if (m_pSizeInput != nullptr && m_pSizeInput->m_hWnd != nullptr)
        m_pSizeInput->ShowWindow(SW_SHOW);
}

void CCom54::SetSelectEnter()
{
    CWnd* view = GetViewPtr();
    CObjManage* manage = GetManage();
    if (m_pStroke == nullptr || m_pBase == nullptr || manage == nullptr || view == nullptr)
        return;
    CClientDC dc(view);
    // The base is passed over: only the lines the user selected besides it are reached to.
    m_pBase->CancelHilight(&dc, view);
    DeleteList(m_pTargets);
    CDPoint none;
    m_pTargets = manage->MakeGroupFromSnap(&none);
    // Highlighted again only once the group is built; otherwise the base would be one of its own
    // targets.
    m_pBase->Hilight(&dc, view, 1);
    // With nothing selected besides the base the step does not change, so the user can go on
    // selecting.
    if (m_pTargets == nullptr || m_pTargets->IsEmpty()) {
        delete m_pTargets;
        m_pTargets = nullptr;
        return;
    }
    StartPositionInput();
}

void CCom54::HideSizeInput()
{
    if (m_pSizeInput != nullptr && m_pSizeInput->m_hWnd != nullptr)
        m_pSizeInput->ShowWindow(SW_HIDE);
}

void CCom54::DrawPreview(CDC* pDC, CDPoint* p)
{
    CWnd* view = GetViewPtr();
    if (view == nullptr || CStroke::GetViewInfo(view) == nullptr)
        return;
    if (auto* pen = reinterpret_cast<CPen*>(view->SendMessage(WM_CAD_GET_PEN, 1, 0)))
        pDC->SelectObject(pen);
    CDPoint origin;
    // The caller provides the XOR mode, in which drawing the same list twice removes it.
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        m_nMoveStat = kMoveDrawn;
        // MakeCrossLineScan leaves a list behind even when it finds no line, so the draw below has
        // one to work on.
        MakeCrossLineScan(p, m_pPreview);
        m_pPreview->Draw(pDC, view, &origin, kDrawRubber, 0);
        break;
    case kMoveDrawn:
        // The old list is drawn over before the scan deletes it; afterwards its lines could no
        // longer be erased.
        if (m_pPreview != nullptr)
            m_pPreview->Draw(pDC, view, &origin, kDrawRubber, 0);
        MakeCrossLineScan(p, m_pPreview);
        m_pPreview->Draw(pDC, view, &origin, kDrawRubber, 0);
        break;
    default:
        if (m_pPreview != nullptr)
            m_pPreview->Draw(pDC, view, &origin, kDrawRubber, 0);
        break;
    }
}

void CCom54::DropPreview(CDC* pDC)
{
    if (m_nMoveStat == kMoveDrawn && pDC != nullptr) {
        XORmode(pDC);
        // Makes DrawPreview draw the present list once more without building a new one.
        m_nMoveStat = kMoveEraseOnly;
        DrawPreview(pDC, &m_ptMove);
        PSETmode(pDC);
    }
    // Without a device context the list is just deleted and the screen is left as it is.
    DeleteList(m_pPreview);
    m_nMoveStat = kMoveNothingDrawn;
}

void CCom54::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_nCT < 2 || m_nCT > 3 || pDC == nullptr || m_pStroke == nullptr)
        return;
    CWnd* view = GetViewPtr();
    if (CStroke::GetViewInfo(view) == nullptr)
        return;
    if (m_nCT == 2 && m_nMoveStat != kMoveEraseOnly) {
        // Until the start is fixed it follows the pointer, so start and end coincide and the
        // preview is a single line.
        m_ptStart = point;
        if (m_pSizeInput != nullptr && m_pSizeInput->m_hWnd != nullptr) {
            double length = m_pStroke->GetLengthAtPoint(&point);
            const LPARAM scale = view->SendMessage(WM_CAD_GET_PROPERTY, 2, 0);
            // The window gets the address of a local variable, which is valid because SendMessage
            // returns only after the value was handled.
            m_pSizeInput->SendMessage(WM_CAD_SHOW_VALUE, (WPARAM)&length, scale);
        }
    }
    if (m_nMoveStat != kMoveEraseOnly)
        m_ptMove = point;
    DrawPreview(pDC, &point);
}

void CCom54::OnInputParam(double x)
{
    if (m_nCT != 2 || m_pStroke == nullptr)
        return;
    CWnd* view = GetViewPtr();
    std::unique_ptr<CClientDC> dc = view ? std::make_unique<CClientDC>(view) : nullptr;
    // Entering a distance stands in for the start click, and here too the preview goes before
    // m_ptStart changes.
    DropPreview(dc.get());
    CDPoint start;
    m_pStroke->GetOnlineAtDistance(x, &start);
    m_ptStart = start;
    HideSizeInput();
    m_nCT = 3;
}

CStroke* CCom54::MakeCrossLine(double l, double len1, double len2, bool& ended)
{
    CDPoint q;
    const int segment = m_pStroke->GetOnlineAtDistance(l, &q);
    // -1 means that the base has no point at this length, which ends the row.
    if (segment == -1) {
        ended = true;
        return nullptr;
    }
    double direction = 0.0;
    if (auto* arc = dynamic_cast<CArc*>(m_pStroke)) {
        CDPoint centre = arc->GetOri();
        // From the centre through q is already square to the arc, so no quarter turn is added.
        direction = MyAtan(&centre, &q);
    } else {
        auto* line = static_cast<CLine*>(m_pStroke);
        if (segment < 0 || segment + 1 >= line->GetSize()) {
            ended = true;
            return nullptr;
        }
        // A segment running to the right has direction 0, so its normal points along +y.
        direction = MyAtan(line->GetPt(segment), line->GetPt(segment + 1)) + kQuarterTurn;
    }
    const CDPoint unit(std::cos(direction), std::sin(direction));
    CDPoint first, second;
    if (m_bKotei) {
        const bool hitFirst = NearestCrossing(m_pTargets, q, q + unit * kProbeLength, q, first);
        const bool hitSecond = NearestCrossing(m_pTargets, q, q - unit * kProbeLength, q, second);
        // No line at this position, but ended stays false, so the row goes on with the next one.
        if (!hitFirst && !hitSecond)
            return nullptr;
        // A side without a crossing ends on the base itself, which leaves a line to the other side
        // only.
        if (!hitFirst)
            first = q;
        if (!hitSecond)
            second = q;
    } else {
        // With q (40, 0) on a base running right and lengths 50 and 30, the flip passes in -50 and
        // -30: first becomes (40, 50) and second (40, -30).
        first = q - unit * len1;
        second = q + unit * len2;
    }
    return CreateOneLine(first.x, first.y, second.x, second.y);
}

void CCom54::MakeCrossLineScan(CDPoint* p, CMyObList*& list)
{
    DeleteList(list);
    list = new CMyObList;
    if (m_pStroke == nullptr || p == nullptr)
        return;
    // Start and end become lengths along the base, so the pitch follows its bends.
    double from = m_pStroke->GetLengthAtPoint(&m_ptStart);
    double to = m_pStroke->GetLengthAtPoint(p);
    const double pitch = ConvertCoordinate(m_pitch, m_tanni, 0.0);
    double len1 = ConvertCoordinate(m_length1, m_tanni, 0.0);
    double len2 = ConvertCoordinate(m_length2, m_tanni, 0.0);
    if (m_bFlip) {
        len1 = -len1;
        len2 = -len2;
    }
    // Written as a negation so that a pitch that is not a number also counts as single instead of
    // entering the loop.
    const bool single = !(pitch >= kMinPitch);
    if (from > to && !single) {
        // Before the start: the positions keep the start's grid and run up to the start.
        const double startOfRun = to + std::fmod(from - to, pitch);
        // Start 1000, end 300 and pitch 200 begin the run at 300 + 100 = 400 and give 400, 600,
        // 800 and 1000. The added half pitch keeps the start itself in the row despite rounding.
        to = from + pitch / 2.0;
        from = startOfRun;
    }
    int made = 0;
    for (double l = from; made < kMaxCrossLines; l += pitch) {
        bool ended = false;
        if (CStroke* line = MakeCrossLine(l, len1, len2, ended))
            list->AddTail(line);
        // Counts positions, with or without a line, so kMaxCrossLines bounds the loop even when no
        // target is hit.
        ++made;
        // Tested after the line was made, so the first position is always tried. From 0 to 500 at
        // pitch 200 the positions are 0, 200 and 400.
        if (ended || single || !(l + pitch <= to))
            break;
    }
}

CStroke* CCom54::OnEntryStroke()
{
    CWnd* view = GetViewPtr();
    std::unique_ptr<CClientDC> dc = view ? std::make_unique<CClientDC>(view) : nullptr;
    DropPreview(dc.get());
    CObjManage* manage = GetManage();
    if (GetEnough() && view != nullptr && manage != nullptr) {
        CComBase::OnEntryStroke();
        // DropPreview has deleted the list, so the row is built afresh up to the clicked end.
        MakeCrossLineScan(&m_ptEnd, m_pPreview);
        if (!m_pPreview->IsEmpty()) {
            // One above the highest group number in use, so the new lines form a group of their
            // own.
            m_pPreview->SetGroupID(manage->GetMaxGroupID() + 1);
            view->SendMessage(WM_CAD_ADD_LIST, (WPARAM)m_pPreview, 0);
            CDPoint origin;
            m_pPreview->Draw(dc.get(), view, &origin, kDrawNormal, 0);
            // The base line comes back detached; nothing needs it after the entry.
            delete OnEntryStrokeAfter();
            // The lines are the document's now.
            delete m_pPreview;
            // Nulled so that DeleteList below cannot delete lines that the document now holds.
            m_pPreview = nullptr;
        }
    } else {
        // Reached for example after a cancelled dialog; the input window may still be open when
        // the command is finished early.
        HideSizeInput();
    }
    DeleteList(m_pPreview);
    ReSetEnough();
    // Posted, so the end is handled only after this method has returned.
    if (CWnd* mainWnd = GetMainWndPtr())
        mainWnd->PostMessage(WM_CAD_END_COMMAND, 0, 0);
    return nullptr;
}
