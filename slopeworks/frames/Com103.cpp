// The frame length labels: the settings dialog, the selection of frame lines, the preview of the
// balloons that follows the cursor, and their placement with the numbering advanced.
#include "slopeworks/frames/Com103.h"

#include "slopeworks/frames/Com103Resources.h"
#include "slopeworks/frames/Com103_Dlg.h"
#include "slopeworks/shared/MarumeString.h"

#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "core/geometry/Distances.h"
#include "core/hostlink/HostProtocol.h"
#include "core/leaders/PulloutBalloon.h"
#include "platform/gdi/Dc.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

// Measures the selected lines and curves and places balloon leaders that carry the rounded length
// and a running label. OnCommandChoice runs the settings dialog, SetSelectEnter turns the
// selection into open polylines, and at stage 1 the mouse moves rebuild m_pTextList, the same
// balloons that a click hands to the view. SetTextList notes in g_nLastBangouCount how many labels
// it used, and OnEntryStroke advances the numbering by that count after placing, so moving the
// cursor uses up no labels. Settings and numbering are static or global and carry over to the next
// run of the command.
CBangouSettei g_bangouSettei;
CString g_strLastBangou;
int g_nLastBangouCount = 0;

int CCom103::bONEPOINT = 0;
int CCom103::bKAKKO = 0;
int CCom103::nKETA1 = 2;
int CCom103::nKETA2 = 2;
int CCom103::nMARUME1 = 1;
int CCom103::nMARUME2 = 1;
double CCom103::dHANARE = 5.0;
double CCom103::dHEIGHT = 3.5;
double CCom103::dWIDTH = 3.5;
CString CCom103::cFONT;
// The same value that the dialog's font table gives its first entry in place of a character set.
int CCom103::nFONTSET = -1;
int CCom103::nBALLOONTYPE = 0;

namespace {

constexpr const char* kCaption = "のり枠長の表示";
constexpr const char* kNoLine = "線を指定してください。";
// The start of the nearest-end search.
constexpr double kFarAway = 8.999999828524175e20;
// Leader starts this close along the ordering coordinate keep the selection order.
constexpr double kSameStart = 0.01;

// The line's points in order (none missing).
std::vector<CDPoint> Points(CLine* line)
{
    std::vector<CDPoint> points;
    for (int i = 0; i < line->GetSize(); ++i) {
        if (CDPoint* p = line->GetPt(i))
            points.push_back(*p);
    }
    return points;
}

// Comparing with the first point is enough: if any two points differ, at least one of them differs
// from the first. A line without points gives false, as the loop body never runs.
bool HasTwoDistinctPoints(CLine* line)
{
    const std::vector<CDPoint> points = Points(line);
    for (const CDPoint& p : points) {
        if (p.x != points.front().x || p.y != points.front().y)
            return true;
    }
    return false;
}

} // namespace

CCom103::CCom103()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 0;
    m_strGuide[0].LoadString(IDS_COM103_GUIDE_SETTINGS);
    m_strGuide[1].LoadString(IDS_COM103_GUIDE_SELECT);
    m_strGuide[2].LoadString(IDS_COM103_GUIDE_PLACE);
}

CCom103::~CCom103()
{
    CrearSnapList();
    DeleteTextList();
}

CString CCom103::GetComCaption()
{
    return kCaption;
}

void CCom103::GetGuideString(CString& guide)
{
    // The settings prompt, entry 0, is not served here; OnCommandChoice shows it itself while the
    // dialog is being prepared.
    guide = GetCT() == 0 ? m_strGuide[1] : m_strGuide[2];
}

void CCom103::CrearSnapList()
{
    // The loop goes over the addresses of the members so that it can null them as well;
    // SetSelectEnter and OnLButtonDown test these pointers for null.
    for (CMyObList** list : {&m_pSnapList, &m_pLineList}) {
        if (*list != nullptr) {
            (*list)->DeleteAll();
            delete *list;
            *list = nullptr;
        }
    }
}

void CCom103::DeleteTextList()
{
    DeleteListAndEntities(m_pTextList);
}

void CCom103::OnCommandChoice()
{
    if (CObjManage* manage = GetManage())
        manage->ResetSnapAll(1);
    SetCT(0);
    ReSetEnough();
    DispGuideString(m_strGuide[0]);
    if (cFONT.IsEmpty())
        cFONT = CText::GetCurFontname();

    CCom103_Dlg dialog;
    dialog.SetData(bONEPOINT, bKAKKO, nKETA1, nKETA2, nMARUME1, nMARUME2, dHANARE, dHEIGHT, dWIDTH, cFONT, nFONTSET,
                   nBALLOONTYPE);
    // Must run before the numbering is copied into the dialog, or the grid would show a start that
    // doesn't match the balloons in the drawing.
    CheckLastBalloonText();
    dialog.m_bangou = g_bangouSettei;
    // On cancel the statics keep their values, since GetData is not reached. The end of the
    // command is posted, not sent, so it is handled after this method has returned.
    if (dialog.DoModal() != IDOK) {
        if (CWnd* main = GetMainWndPtr())
            main->PostMessage(WM_CAD_END_COMMAND, 0, 0);
        return;
    }
    // Without a chosen font entry GetData leaves cFONT and nFONTSET as they were.
    dialog.GetData(&bONEPOINT, &bKAKKO, &nKETA1, &nKETA2, &nMARUME1, &nMARUME2, &dHANARE, &dHEIGHT, &dWIDTH, &cFONT,
                   &nFONTSET, &nBALLOONTYPE);
    g_bangouSettei = dialog.m_bangou;
    g_bangouSettei.CheckData();
    m_bSelectPhase = 1;
    m_bEnAutoSet = 0;
    CComBase::OnCommandChoice();
}

// Ends the selection stage. The old lists go first, then the picked entities are filtered in place
// and converted; the stage advances only when at least one line can be labelled.
void CCom103::SetSelectEnter()
{
    CrearSnapList();
    CDPoint none(0.0, 0.0);
    if (CObjManage* manage = GetManage())
        m_pSnapList = manage->MakeGroupFromSnap(&none);
    // When nothing is left after filtering, m_pLineList stays null from CrearSnapList, which is
    // why the test below covers both null and empty.
    if (IsSnapedSkel())
        m_pLineList = MakeLineList(m_pSnapList);
    // A selection whose lines all turn out closed or without length has nothing to label either.
    if (m_pLineList == nullptr || m_pLineList->GetCount() == 0) {
        MessageBox(nullptr, kNoLine, kCaption, MB_OK);
        // Stage and selection phase are left untouched here, so the user can simply select again.
        CrearSnapList();
        return;
    }
    m_bSelectEntered = 1;
    m_bSelectPhase = 0;
    AddCT();
}

// Filters m_pSnapList in place. Rejected entities are deleted and not just unlinked, so the list
// has to own what it holds.
int CCom103::IsSnapedSkel()
{
    if (m_pSnapList == nullptr || m_pSnapList->GetCount() == 0)
        return 0;
    POSITION position = m_pSnapList->GetHeadPosition();
    while (position) {
        // GetNext moves position on to the following node, so the node of the current entity is
        // saved first for RemoveAt.
        POSITION at = position;
        auto* entity = static_cast<CStroke*>(m_pSnapList->GetNext(position));
        bool keep = false;
        switch (entity->GetStrokeType()) {
        case kStrokeLine:
            keep = entity->IsPolygon() == 0;
            break;
        case kStrokeArc:
            // Arcs of type 0 are dropped, like closed polylines and the stroke types not listed in
            // this switch.
            keep = static_cast<CArc*>(entity)->GetType() != 0;
            break;
        case kStrokeEllipse:
        case kStrokeSpline:
            keep = true;
            break;
        default:
            break;
        }
        if (!keep) {
            m_pSnapList->RemoveAt(at);
            delete entity;
        }
    }
    return m_pSnapList->GetCount() > 0 ? 1 : 0;
}

// Returns a list in every case, an empty one for null input or when no entity qualifies, so the
// caller checks the count.
CMyObList* CCom103::MakeLineList(CMyObList* list)
{
    auto* lines = new CMyObList;
    if (list == nullptr)
        return lines;
    for (CStroke* entity : ListEntities(*list)) {
        const UINT type = entity->GetStrokeType();
        // Relies on the numeric order of the stroke types: whatever lies from line to spline goes
        // on to the conversion.
        if (type < kStrokeLine || type > kStrokeSpline)
            continue;
        OwnedList converted(entity->TransformIntoLines());
        if (converted == nullptr || converted->GetCount() == 0)
            continue;
        auto* line = dynamic_cast<CLine*>(converted->GetFirstStroke());
        // A closed line has no end to label; one without two distinct points no direction.
        if (line == nullptr || line->IsPolygon() != 0 || !HasTwoDistinctPoints(line))
            continue;
        // The line is taken out of the converted list before it joins the new one, so that two
        // lists never own it at once.
        converted->RemoveAt(converted->Find(line));
        lines->AddTail(line);
    }
    return lines;
}

double CCom103::LineMetres(CLine* line)
{
    // A drawn length of 50 at scale 100 gives 100 / 1000 * 50 = 5 metres.
    return line->GetProperty(kPropScale) / 1000.0 * line->GetLength();
}

// Extends the end segment beyond the chosen end, by dHANARE to the tip and by the same again to
// the balloon. For a line from (0,0) to (10,0), a cursor at (12,1) and dHANARE 5, the end is
// (10,0), the tip (15,0) and the balloon (20,0).
FrameLabelEnd CCom103::LabelEnd(CLine* line, CDPoint p)
{
    const std::vector<CDPoint> points = Points(line);
    // With fewer than two points there is no direction, and all three positions fall on the
    // cursor.
    FrameLabelEnd end{p, p, p};
    if (points.size() < 2)
        return end;
    const bool atStart = Hypot(p, points.back()) > Hypot(p, points.front());
    const CDPoint b = atStart ? points.front() : points.back();
    // The direction comes from the nearest vertex before the end that differs from it.
    CDPoint a = b;
    if (atStart) {
        for (std::size_t i = 1; i < points.size() && a.x == b.x && a.y == b.y; ++i)
            a = points[i];
    } else {
        // The index is lowered inside the condition, so with three points the body sees 1 and then
        // 0, and the unsigned value is never used below zero.
        for (std::size_t i = points.size() - 1; i-- > 0 && a.x == b.x && a.y == b.y;)
            a = points[i];
    }
    const double length = Hypot(a, b);
    end.end = b;
    // All vertices coincide here; returning now avoids the division by zero below.
    if (length == 0.0)
        return {b, b, b};
    const CDPoint unit((b.x - a.x) / length, (b.y - a.y) / length);
    end.tip = CDPoint(b.x + unit.x * dHANARE, b.y + unit.y * dHANARE);
    // With a gap of 0 the tip lies on the line end and a scaled vector would leave the leader
    // without length, so the whole end segment is used: from (0,0) to (10,0) the balloon goes to
    // (20,0).
    const CDPoint v = dHANARE != 0.0 ? CDPoint(unit.x * dHANARE, unit.y * dHANARE) : CDPoint(b.x - a.x, b.y - a.y);
    end.balloon = CDPoint(end.tip.x + v.x, end.tip.y + v.y);
    return end;
}

CString CCom103::LengthText(double metres)
{
    // Both lines of text start from the same unrounded metres, so the bracketed value does not
    // inherit the rounding of the first.
    CString text = MarumeString(metres, nKETA1, nKETA1, nMARUME1, 0);
    if (bKAKKO == 1)
        text += "\r\n(" + MarumeString(metres, nKETA2, nKETA2, nMARUME2, 0) + ")";
    return text;
}

// The new balloon belongs to the caller, which appends it to m_pTextList.
CPulloutBalloon* CCom103::MakeBalloon(const FrameLabelEnd& end, const CString& text, const CString& label) const
{
    auto* balloon = new CPulloutBalloon(nullptr, 1, "", "", "");
    balloon->m_pLine->AddPt(end.tip.x, end.tip.y);
    balloon->m_pLine->AddPt(end.balloon.x, end.balloon.y);
    for (CText* part : {balloon->m_pText, balloon->GetCircleText()}) {
        if (part == nullptr)
            continue;
        part->SetCharWidth(dWIDTH);
        part->SetCharHeight(dHEIGHT);
        part->SetSpace(0.0);
        part->SetFontName(cFONT);
        part->SetCharset(nFONTSET);
    }
    balloon->SetBalloonType(nBALLOONTYPE);
    // Has to follow the loop above, because it reads back the character height set there: 3.5
    // gives a distance of -3.5.
    if (bKAKKO == 1 && balloon->m_pText != nullptr)
        balloon->m_dTextDist = -balloon->m_pText->GetCharHeight();
    balloon->SetPulloutStr(text, label, 1);
    return balloon;
}

// Rebuilds the preview from nothing for each cursor position, since the nearer end, the order and
// so the labels can all change with it. Afterwards m_pTextList exists even when no balloon was
// made.
void CCom103::SetTextList(CDPoint* p)
{
    if (m_pTextList != nullptr)
        m_pTextList->DeleteAll();
    else
        m_pTextList = new CMyObList;
    if (m_pLineList == nullptr || p == nullptr)
        return;
    std::vector<CLine*> lines;
    for (CStroke* entity : ListEntities(*m_pLineList))
        lines.push_back(static_cast<CLine*>(entity));
    if (lines.empty()) {
        g_nLastBangouCount = 0;
        return;
    }

    // One label for the whole selection, set at the line end nearest to the cursor. The raw
    // lengths are added and the sum is rounded once, so lines of 2.5 m and 3.5 m give a single 6
    // m.
    if (bONEPOINT) {
        double total = 0.0;
        double nearest = kFarAway;
        // Preset to the first line so that a valid end exists even if no distance is below
        // kFarAway. The strict comparison in the loop keeps the earlier line on a tie.
        FrameLabelEnd chosen = LabelEnd(lines.front(), *p);
        for (CLine* line : lines) {
            total += LineMetres(line);
            const FrameLabelEnd end = LabelEnd(line, *p);
            const double distance = Hypot(*p, end.end);
            if (distance < nearest) {
                nearest = distance;
                chosen = end;
            }
        }
        const CString label = g_bangouSettei.GetBangouString(0, 1);
        g_strLastBangou = label;
        m_pTextList->AddTail(MakeBalloon(chosen, LengthText(total), label));
        g_nLastBangouCount = 1;
        return;
    }

    const int count = (int)lines.size();
    std::vector<FrameLabelEnd> ends;
    double minX = kFarAway, maxX = -kFarAway, minY = kFarAway, maxY = -kFarAway;
    for (CLine* line : lines) {
        ends.push_back(LabelEnd(line, *p));
        const CDPoint& tip = ends.back().tip;
        minX = std::min(minX, tip.x);
        maxX = std::max(maxX, tip.x);
        minY = std::min(minY, tip.y);
        maxY = std::max(maxY, tip.y);
    }
    // Top to bottom when the starts spread more in y, else left to right. Starts within kSameStart of
    // their neighbours along that coordinate form a run that keeps the selection order, so that every
    // line gets exactly one label however such runs chain.
    const bool byY = maxY - minY > maxX - minX;
    // The y value is negated so that an ascending sort puts the highest tip first.
    auto key = [&](int k) { return byY ? -ends[k].tip.y : ends[k].tip.x; };
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
    // Only neighbours are compared, so a run can be wider than kSameStart: keys 0, 0.008, 0.016
    // and 5 give one run of three and one of a single line.
    for (int first = 0; first < count;) {
        int last = first;
        while (last + 1 < count && key(order[last + 1]) - key(order[last]) <= kSameStart)
            ++last;
        // The entries are indexes into lines, so sorting them by value brings back the selection
        // order within the run.
        std::sort(order.begin() + first, order.begin() + last + 1);
        first = last + 1;
    }
    // The position j picks the label and k the line: with order {2, 0, 1} the third selected line
    // gets the first label. g_strLastBangou ends up as the last label of the batch.
    for (int j = 0; j < count; ++j) {
        const int k = order[j];
        const CString label = g_bangouSettei.GetBangouString(j, 1);
        m_pTextList->AddTail(MakeBalloon(ends[k], LengthText(LineMetres(lines[k])), label));
        g_strLastBangou = label;
    }
    g_nLastBangouCount = count;
}

void CCom103::OnMouseMove(CDC* pDC, CDPoint point)
{
    CWnd* view = GetViewPtr();
    if (GetCT() != 1 || view == nullptr)
        return;
    CDPoint none(0.0, 0.0);
    auto draw = [&] {
        if (m_pTextList != nullptr)
            m_pTextList->Draw(pDC, view, &none, kDrawRubber, 0);
    };
    switch (GetMoveStat()) {
    case kMoveNothingDrawn:
        m_ptMouse = point;
        SetTextList(&m_ptMouse);
        draw();
        SetMoveStat(kMoveDrawn);
        break;
    case kMoveDrawn:
        // Rubber drawing a second time takes the old preview off the screen. It must happen before
        // SetTextList replaces those balloons, or their image would stay behind.
        draw();
        m_ptMouse = point;
        SetTextList(&m_ptMouse);
        draw();
        break;
    case kMoveEraseOnly:
        draw();
        break;
    default:
        break;
    }
}

DWORD_PTR CCom103::OnLButtonDown(CDC* pDC, CDPoint point)
{
    (void)pDC;
    (void)point;
    // Also runs on clicks during selection; SetSelectEnter later discards this group and builds
    // its own.
    if (m_pSnapList == nullptr) {
        CDPoint none(0.0, 0.0);
        if (CObjManage* manage = GetManage())
            m_pSnapList = manage->MakeGroupFromSnap(&none);
    }
    SetMoveStat(kMoveNothingDrawn);
    if (GetCT() == 1) {
        // A click before any move places the labels for the click itself.
        if (m_pTextList == nullptr) {
            m_ptMouse = point;
            SetTextList(&m_ptMouse);
        }
        // OnEntryStroke checks this flag and would otherwise throw the preview away instead of
        // placing it.
        SetEnough();
        OnEntryStroke();
    }
    return 0;
}

void CCom103::DrawTemp(CDC* pDC)
{
    CWnd* view = GetViewPtr();
    if (GetCT() == 1 && m_pTextList != nullptr && view != nullptr) {
        CDPoint none(0.0, 0.0);
        m_pTextList->Draw(pDC, view, &none, kDrawRubber, 0);
    }
    // The next move then rebuilds the list and draws it without first drawing the old one over.
    SetMoveStat(kMoveNothingDrawn);
}

// Hands the preview to the drawing and returns to the selection stage, so the command can label
// further lines with the same settings. Without the enough flag, a list or a view, the preview is
// dropped.
CStroke* CCom103::OnEntryStroke()
{
    CWnd* view = GetViewPtr();
    CComBase::OnEntryStroke();
    if (GetEnough() && m_pTextList != nullptr && view != nullptr) {
        // SendMessage returns after the view has handled the list, so the list may be drawn and
        // released below.
        view->SendMessage(WM_CAD_ADD_LIST, (WPARAM)m_pTextList, 0);
        CClientDC dc(view);
        dc.SetBkMode(TRANSPARENT);
        CDPoint none(0.0, 0.0);
        m_pTextList->Draw(&dc, view, &none, kDrawNormal, 0);
        view->SendMessage(WM_COMMAND, ID_CAD_CLEAR_SELECTION, 0);
        // Only the container is deleted. DeleteTextList would not do here, as it deletes the
        // balloons too, and they have just been passed to the drawing.
        delete m_pTextList;
        m_pTextList = nullptr;
        CrearSnapList();
        SetCT(0);
        ReSetEnough();
        m_bSelectPhase = 1;
        // The count comes from the last SetTextList, so three placed balloons move the start on by
        // three, and a summed label by one.
        g_bangouSettei.AdvanceStart(g_nLastBangouCount);
        return OnEntryStrokeAfter();
    }
    DeleteTextList();
    return nullptr;
}

// If a balloon in the drawing still bears the last label, the numbering is left alone. Otherwise
// it restarts from the last label in list order that fits the numbering style, or from the initial
// start when none fits, for instance in an empty drawing.
void CCom103::CheckLastBalloonText()
{
    CObjManage* manage = GetManage();
    if (manage == nullptr)
        return;
    CString remembered;
    bool found = false;
    for (CStroke* entity : ListEntities(*manage->GetStrokeList())) {
        if (entity->GetStrokeType() != kStrokePullout)
            continue;
        auto* balloon = dynamic_cast<CPulloutBalloon*>(entity);
        if (balloon == nullptr || balloon->GetPulloutType() != 3 || balloon->GetCircleText() == nullptr)
            continue;
        const CString label = balloon->GetCircleText()->GetString();
        if (label.IsEmpty())
            continue;
        if (label == g_strLastBangou)
            return;
        if (g_bangouSettei.IsBangouString(label)) {
            // Overwritten at each match and the scan goes on, because a later balloon may still
            // carry g_strLastBangou and end the search.
            remembered = label;
            found = true;
        }
    }
    if (found)
        g_bangouSettei.SetStartFrom(remembered, 1);
    else
        g_bangouSettei.InitData(BANGOU_INIT_KIND_START);
}
