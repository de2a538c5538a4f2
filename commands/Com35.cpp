// The rebar-mark leader: the bars from the selection, the leg and text segment rubber bands, the
// crossings of the leg and the leader through the rebar text dialog.
#include "commands/Com35.h"

#include "commands/Com34.h"
#include "commands/Com35_Dlg.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "core/leaders/PulloutIron.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <cfloat>
#include <memory>

namespace {

constexpr int kSavedFilterSize = 10;
// The guide shown for the last step and any later one.
constexpr int kLastGuide = 4;

// Kept apart from the text CCom34 remembers: both start from the same default, but a text accepted
// in one command does not show up in the other.
IronLeaderTexts& Remembered()
{
    static IronLeaderTexts texts{kPulloutDefaultText, "", ""};
    return texts;
}

// The list may hold entities of any kind. Null, objects that are no stroke and strokes other than
// lines and arcs give false, and the static_casts to CStroke further down rely on this test.
bool IsBar(CObject* object)
{
    auto* stroke = dynamic_cast<CStroke*>(object);
    if (stroke == nullptr)
        return false;
    const UINT type = stroke->GetStrokeType();
    return type == kStrokeLine || type == kStrokeArc;
}

// Posted, so OnEntryStroke can return before the main window handles the end of the command.
void PostEnd()
{
    if (CWnd* mainWnd = GetMainWndPtr())
        mainWnd->PostMessage(WM_CAD_END_COMMAND, 0, 0);
}

} // namespace

IronLeaderTexts GetRememberedIronTexts()
{
    return Remembered();
}

CCom35::CCom35()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 1;
    // PickBarsOnly changes a filter that outlives this command, so its state is saved here and put
    // back in the destructor.
    m_pSavedFilter = new int[kSavedFilterSize]();
    GetSnapFilter(m_pSavedFilter);
    m_strGuide[0].LoadString(IDS_COM35_GUIDE_SELECT);
    m_strGuide[1].LoadString(IDS_COM35_GUIDE_START);
    m_strGuide[2].LoadString(IDS_COM35_GUIDE_BEND);
    m_strGuide[3].LoadString(IDS_COM35_GUIDE_END);
    m_strGuide[4].LoadString(IDS_COM35_GUIDE_TEXT);
}

CCom35::~CCom35()
{
    CrearSnapList();
    delete m_pStroke;
    m_pStroke = nullptr;
    SetSnapFilter(m_pSavedFilter);
    delete[] m_pSavedFilter;
}

// The null left at the end lets the next TakeSelection build a new list.
void CCom35::CrearSnapList()
{
    if (m_pIronList == nullptr)
        return;
    m_pIronList->DeleteAll();
    delete m_pIronList;
    m_pIronList = nullptr;
}

// One bar among the selected entities is enough; the others are passed over later.
int CCom35::IsSnapedIron()
{
    if (m_pIronList == nullptr)
        return 0;
    for (POSITION pos = m_pIronList->GetHeadPosition(); pos != nullptr;) {
        if (IsBar(m_pIronList->GetNext(pos)))
            return 1;
    }
    return 0;
}

void CCom35::TakeSelection()
{
    // A list that exists is kept, so later clicks work on the bars taken at the start even if the
    // selection has changed.
    if (m_pIronList != nullptr)
        return;
    CObjManage* manage = GetManage();
    if (manage == nullptr || manage->IsSnaped() != 1)
        return;
    CDPoint none(0.0, 0.0);
    m_pIronList = manage->MakeGroupFromSnap(&none);
}

void CCom35::PickBarsOnly()
{
    int filter[kSavedFilterSize] = {};
    // The current filter is read first so that entries 0 and 9 keep the user's setting; just 1 to
    // 8 are decided here.
    GetSnapFilter(filter);
    filter[1] = 1;
    filter[2] = 1;
    for (int i = 3; i <= 8; ++i)
        filter[i] = 0;
    SetSnapFilter(filter);
}

// Bars selected beforehand skip the selection phase and leave the filter as it is. A selection
// without any bar is dropped, and the user selects afresh with the narrowed filter.
void CCom35::OnCommandChoice()
{
    CObjManage* manage = GetManage();
    if (manage != nullptr && manage->IsSnaped() == 1) {
        TakeSelection();
        if (IsSnapedIron()) {
            m_bSelectPhase = 0;
            m_bInputPhase = 1;
            m_bSelectEntered = 1;
        } else {
            CrearSnapList();
            manage->ResetSnapAll(1);
            EnterSelectPhase();
            PickBarsOnly();
        }
    } else {
        EnterSelectPhase();
        PickBarsOnly();
    }
    m_bEnAutoSet = 1;
    CComBase::OnCommandChoice();
}

// The selection is not read here; the first click does that through TakeSelection.
void CCom35::SetSelectEnter()
{
    // This host hands the clicks to the command once it leaves its selection phase.
    m_bSelectEntered = 1;
    m_bSelectPhase = 0;
    m_bInputPhase = 1;
    SetMouseType(kCursorInput);
}

// Gives the point on the nearest bar. With distances 4, 1.5 and 1.5 the second bar wins, since a
// tie does not replace the earlier one. Without any hit the result is 0, 0, so OnLButtonDown
// checks for bars before calling.
CDPoint CCom35::GetStartIronPoint(CDPoint p)
{
    CDPoint best(0.0, 0.0);
    if (m_pIronList == nullptr)
        return best;
    double nearest = DBL_MAX;
    for (POSITION pos = m_pIronList->GetHeadPosition(); pos != nullptr;) {
        CObject* object = m_pIronList->GetNext(pos);
        if (!IsBar(object))
            continue;
        auto* stroke = static_cast<CStroke*>(object);
        int found = 0, inSegment = 0, index = 0;
        double dist = 0.0;
        CVect segment;
        const CDPoint on = stroke->GetOnlineNear(&p, found, dist, inSegment, &segment, index);
        if (found == 1 && dist < nearest) {
            nearest = dist;
            best = on;
        }
    }
    return best;
}

// Needs the list because the pen comes from it. In XOR mode a second call with the same points
// removes the line.
void CCom35::DrawSegment(CDC* pDC, const CDPoint& a, const CDPoint& b)
{
    CWnd* view = GetViewPtr();
    if (pDC == nullptr || view == nullptr || m_pIronList == nullptr)
        return;
    m_pIronList->SelectPen(pDC, view, 1, 0);
    auto* vi = reinterpret_cast<CViewInfo*>(view->SendMessage(WM_CAD_GET_VIEWINFO, 0, 0));
    if (vi == nullptr)
        return;
    // MyLine wants pointers to points it may change, so it gets copies.
    CDPoint from = a, to = b;
    MyLine(pDC, vi, &from, &to);
}

void CCom35::FollowLeg(CDPoint point)
{
    m_ptBend = point;
}

void CCom35::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_nCT < 1 || m_nCT > 2 || pDC == nullptr || m_pIronList == nullptr)
        return;
    // At step 1 the bend follows the mouse while the start is fixed; at step 2 the end follows it
    // while the bend is fixed.
    const bool leg = m_nCT == 1;
    auto draw = [&] {
        if (leg)
            DrawSegment(pDC, m_ptBend, m_ptStart);
        else
            DrawSegment(pDC, m_ptBend, m_ptEnd);
    };
    auto follow = [&] {
        if (leg)
            FollowLeg(point);
        else
            m_ptEnd = point;
    };
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        follow();
        draw();
        m_nMoveStat = kMoveDrawn;
        break;
    case kMoveDrawn:
        // Erased with the old point before follow replaces it; the other way round the old line
        // would stay on the screen.
        draw();
        follow();
        draw();
        break;
    default:
        if (!leg)
            DrawTemp(pDC);
        draw();
        m_nMoveStat = kMoveNothingDrawn;
        break;
    }
}

DWORD_PTR CCom35::OnLButtonDown(CDC* pDC, CDPoint point)
{
    TakeSelection();
    if (!IsSnapedIron()) {
        // Dropping the list makes the next click take the selection again, after the user has
        // picked some bars.
        CrearSnapList();
        SetCT(0);
        return 0;
    }
    if (pDC != nullptr)
        XORmode(pDC);
    // A click with no move before it still shows what it fixes.
    if ((m_nCT == 1 || m_nCT == 2) && m_nMoveStat == kMoveNothingDrawn)
        OnMouseMove(pDC, point);
    // The line just fixed stays on the screen. Without this reset the next mouse move would take
    // it for its own old line, and OnEntryStroke later removes both segments itself.
    m_nMoveStat = kMoveNothingDrawn;
    switch (m_nCT) {
    case 0:
        ReSetEnough();
        // The leader starts on the nearest bar, not at the raw click, and the shift origin moves
        // along to that point.
        m_ptStart = GetStartIronPoint(point);
        MoveShiftOrign(&m_ptStart);
        AddCT();
        break;
    case 2:
        // The step has to be 3 before the finish goes out: OnEntryStroke runs on it and takes the
        // text segment off only from step 3 on.
        AddCT();
        SetEnough();
        if (CWnd* view = GetViewPtr())
            view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_FINISH, 0), 0);
        break;
    default:
        AddCT();
        break;
    }
    return 0;
}

void CCom35::DrawTemp(CDC* pDC)
{
    // Only at step 2 is there a finished leg beside the moving segment.
    if (m_nCT == 2)
        DrawSegment(pDC, m_ptBend, m_ptStart);
    m_nMoveStat = kMoveNothingDrawn;
}

// Builds the leader's vertices: the crossings of the leg with the bars, ordered from the start,
// then the bend and the end. Three crossings give count 3 and a line with 5 vertices; with none,
// count is 0 and just bend and end remain. The caller owns the line.
CLine* CCom35::MakePulloutIronLine(int& count)
{
    count = 0;
    // A helper line for the leg alone, used to find crossings and freed on return.
    auto probe = std::make_unique<CLine>();
    probe->AddPt(m_ptStart.x, m_ptStart.y);
    probe->AddPt(m_ptBend.x, m_ptBend.y);
    CDPArray crossings;
    if (m_pIronList != nullptr) {
        for (POSITION pos = m_pIronList->GetHeadPosition(); pos != nullptr;) {
            CObject* object = m_pIronList->GetNext(pos);
            if (!IsBar(object))
                continue;
            std::unique_ptr<CDPArray> found(static_cast<CStroke*>(object)->MakeCrossPointArray(probe.get()));
            if (!found)
                continue;
            for (int i = 0; i < found->GetSize(); ++i) {
                // Copied, because the points of found are freed as soon as its bar is done.
                if (CDPoint* p = found->GetPt(i))
                    crossings.AddPt(new CDPoint(p->x, p->y));
            }
            found->DeleteAll();
        }
    }
    // Bars come in list order, so without sorting the line would run back and forth along the leg.
    crossings.SortPoints(&m_ptStart, crossings.GetSize());
    auto* line = new CLine;
    for (int i = 0; i < crossings.GetSize(); ++i)
        line->AddPt(crossings.GetPt(i)->x, crossings.GetPt(i)->y);
    count = crossings.GetSize();
    // The line got its vertices by coordinates, so the collected points can go.
    crossings.DeleteAll();
    line->AddPt(m_ptBend.x, m_ptBend.y);
    line->AddPt(m_ptEnd.x, m_ptEnd.y);
    return line;
}

CStroke* CCom35::OnEntryStroke()
{
    CWnd* view = GetViewPtr();
    CStroke* entered = nullptr;
    if (m_pIronList != nullptr && view != nullptr) {
        CClientDC dc(view);
        XORmode(&dc);
        // The leg and the text segment come off.
        if (m_nCT >= 2)
            DrawSegment(&dc, m_ptBend, m_ptStart);
        if (m_nCT >= 3)
            DrawSegment(&dc, m_ptBend, m_ptEnd);
        CComBase::OnEntryStroke();
        PSETmode(&dc);
        // A finish before the end point is set makes no leader; the list is dropped and the
        // command ends.
        if (!GetEnough()) {
            CrearSnapList();
            PostEnd();
            return nullptr;
        }
        DispGuideString(m_strGuide[4]);
        int count = 0;
        CLine* line = MakePulloutIronLine(count);
        const IronLeaderTexts& texts = Remembered();
        auto* leader = new CPulloutIron(line, count, texts.mainText, "", "");
        // The circle and the sub text are looked up again at each use, since either may be absent.
        if (CText* label = leader->GetCircleText())
            label->SetString(texts.label);
        if (CText* sub = leader->GetSubText())
            sub->SetString(texts.subText);
        m_pStroke = leader;
        CSetPulloutIronText dialog(leader, view);
        if (dialog.DoModal() != IDOK) {
            delete leader;
            m_pStroke = nullptr;
            // line is still owned here after the leader was built from it, so this path and the
            // successful one both free it.
            delete line;
            CrearSnapList();
            ReSetEnough();
            PostEnd();
            return nullptr;
        }
        // Reached only after OK, so a cancel keeps the texts of the last accepted leader.
        IronLeaderTexts& remembered = Remembered();
        if (leader->m_pText != nullptr)
            remembered.mainText = leader->m_pText->GetString();
        if (CText* label = leader->GetCircleText())
            remembered.label = label->GetString();
        if (CText* sub = leader->GetSubText())
            remembered.subText = sub->GetString();
        view->SendMessage(WM_CAD_ADD_STROKE, (WPARAM)leader, 0);
        delete line;
        CrearSnapList();
        dc.SetBkMode(TRANSPARENT);
        CDPoint origin;
        leader->Draw(&dc, view, 0, &origin, 1);
        entered = OnEntryStrokeAfter();
    }
    PostEnd();
    return entered;
}

void CCom35::GetGuideString(CString& guide)
{
    // Until the selection is entered the first text shows. After that step 0 gives text 1, step 1
    // text 2, step 2 text 3, and from step 3 on it stays at 4, the last loaded.
    if (m_bSelectEntered == 0)
        guide = m_strGuide[0];
    else
        guide = m_strGuide[m_nCT + 1 < kLastGuide ? m_nCT + 1 : kLastGuide];
}

CString CCom35::GetComCaption()
{
    return "複数の矢印線";
}
