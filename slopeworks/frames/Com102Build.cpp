// The range frame command's build: the beams of the grid, the openings between them clipped to the
// inner boundary and joined, haunches and drip lines, the anchors, and the centre lines with their
// grid marks, all under the progress dialog, whose Cancel ends the command without adding anything.
#include "slopeworks/frames/Com102.h"

#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/LineGeometry.h"
#include "core/entities/MyObList.h"
#include "core/geometry/Distances.h"
#include "core/hostlink/HostProtocol.h"
#include "core/widgets/ProgressDlg.h"
#include "slopeworks/frames/FrameEdgeLineType.h"
#include "platform/gdi/Dc.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Window.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace {

// The grid shift of the beams, so that a beam edge never runs exactly along an outline edge.
constexpr double kBeamShift = 0.0001;
// The radius of a grid mark, and how near two marks are taken for one.
constexpr double kGridMarkRadius = 2.0;
// Doubles as the cell side of MarkCells, so two points closer than this are at most one cell apart
// in x and in y. Near relies on that when it looks only at adjacent cells.
constexpr double kSameMark = 0.5;
// The progress positions of the build.
constexpr int kProgressEnd = 380;
constexpr int kProgressStep = 10;
// The two opening passes run over the fixed ranges 20 to 100 and 100 to 150. From 150 on, the
// spans below are added one after another: 190 after the clip, 200 after the beam ends, 220 after
// the shown step and 300 after the joining.
constexpr int kAlongFrom = 20;
constexpr int kAlongTo = 100;
constexpr int kCrossTo = 150;
constexpr int kClipSpan = 40;
constexpr int kEdgeSpan = 10;
constexpr int kShownStep = 20;
constexpr int kConnectSpan = 80;
constexpr int kDripStep = 50;
constexpr int kCenterSpan = 40;

// Points near one another found through cells of the mark distance.
class MarkCells {
public:
    void Add(const CDPoint& p) { m_cells[Key(Cell(p.x), Cell(p.y))].push_back(p); }
    // Looks through the cell of p and its eight neighbours, because a close point can lie across a
    // cell border: x = 0.4 is in cell 0 and x = 0.6 in cell 1, yet they are 0.2 apart. A point
    // exactly kSameMark away does not count as near.
    bool Near(const CDPoint& p) const
    {
        const long long cx = Cell(p.x), cy = Cell(p.y);
        for (long long dx = -1; dx <= 1; ++dx) {
            for (long long dy = -1; dy <= 1; ++dy) {
                auto found = m_cells.find(Key(cx + dx, cy + dy));
                if (found == m_cells.end())
                    continue;
                for (const CDPoint& q : found->second) {
                    if (Hypot(p, q) < kSameMark)
                        return true;
                }
            }
        }
        return false;
    }

private:
    // Rounds down rather than towards zero, so cells are equally wide on both sides of the origin:
    // 0.3 falls in cell 0 and -0.3 in cell -1.
    static long long Cell(double v) { return (long long)std::floor(v / kSameMark); }
    // Negative cell numbers wrap in the unsigned conversion, which is well defined. Two cells may
    // share a key; that only puts more points in one bucket, since Near still measures the real
    // distance to each.
    static std::uint64_t Key(long long x, long long y) { return (std::uint64_t)x * 0x9E3779B97F4A7C15ULL ^ (std::uint64_t)y; }
    std::unordered_map<std::uint64_t, std::vector<CDPoint>> m_cells;
};

CDPoint CentreOf(CStroke* mark)
{
    return mark->GetStrokeType() == kStrokeArc ? static_cast<CArc*>(mark)->GetOri() : mark->GetMidPoint();
}

} // namespace

// Despite its name this is also the normal release of working lists, strokes included. Null
// entries are skipped, so callers with fewer than three lists pass nullptr. The caller's pointers
// are left dangling and must be reassigned or not used again.
void CCom102::OnCancel(CMyObList* a, CMyObList* b, CMyObList* c)
{
    for (CMyObList* list : {a, b, c}) {
        if (list == nullptr)
            continue;
        list->DeleteAll();
        delete list;
    }
}

// The message is posted, not sent, so it is handled only after the running handler has returned to
// the message loop. The members can still be used after this call.
void CCom102::PostEnd()
{
    if (CWnd* mainWnd = GetMainWndPtr())
        mainWnd->PostMessage(WM_CAD_END_COMMAND, 0, 0);
}

// Frees no lists: each early exit of the build releases its own through OnCancel first. Exits
// taken before the progress window exists call PostEnd directly.
void CCom102::EndBuild()
{
    if (m_pProgress != nullptr && m_pProgress->m_hWnd != nullptr)
        m_pProgress->DestroyWindow();
    m_bBusy = 0;
    PostEnd();
}

// Removes line strokes whose area is below the limit, whichever way round they run; other stroke
// types stay. With the limit 0.1, a sliver of 0.3 by 0.3 (0.09) goes and one of 0.4 by 0.3 (0.12)
// stays.
void CCom102::DelSmallPoly(CMyObList* list, double area)
{
    if (list == nullptr)
        return;
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
        // The position is kept before GetNext moves on, so the current entry can be removed
        // without disturbing the walk.
        const POSITION at = pos;
        auto* stroke = static_cast<CStroke*>(list->GetNext(pos));
        if (stroke->GetStrokeType() == kStrokeLine && std::fabs(static_cast<CLine*>(stroke)->GetArea()) < area) {
            list->RemoveAt(at);
            delete stroke;
        }
    }
}

// Lays each along line across the whole turned bounding box in the unrotated grid frame, then
// rotates it about the base point into place. The beams therefore reach past the outline and are
// trimmed later. The caller owns the returned list and whatever is added to drips, which may be
// null.
CMyObList* CCom102::MakeV(CMyObList* drips)
{
    auto* beams = new CMyObList;
    const double half = m_dWidth / 2.0;
    const CVect box = TurnedBox(&m_ptOrigin, m_dAngle);
    bool tooMany = false;
    // tooMany is not looked at here because OnEntryStroke has already refused such a range. Any
    // other caller must check WithinCeilings first, or it gets an empty list without notice.
    for (const GridLine& row : GridLines(m_ptOrigin.y + half + kBeamShift, m_dPitchH, box.start.y, box.end.y, tooMany)) {
        CLine* line = CreateOneLine(box.start.x, row.at, box.end.x, row.at);
        line->Rot(&m_ptOrigin, m_dAngle);
        if (CLine* beam = line->CreateHari(m_dWidth))
            beams->AddTail(beam);
        if (drips != nullptr && m_dMizukiri > 0.0 && m_bMizukiri == 1) {
            CDPoint none(0.0, 0.0);
            auto* drip = static_cast<CLine*>(line->Copy(&none));
            // The distance is counted from the beam's centre line, hence the half width: for a
            // width of 3.0 and m_dMizukiri of 2.0 it is 1.5 + 2.0 = 3.5, which is 2.0 beyond the
            // beam's edge.
            ConnectPara(half + m_dMizukiri, line, drip);
            drips->AddTail(drip);
        }
        delete line;
    }
    return beams;
}

// The counterpart of MakeV for the cross lines: spaced by m_dPitchV along u, drawn over the box's
// height, and without drip lines.
CMyObList* CCom102::MakeH()
{
    auto* beams = new CMyObList;
    const double half = m_dWidth / 2.0;
    const CVect box = TurnedBox(&m_ptOrigin, m_dAngle);
    bool tooMany = false;
    for (const GridLine& column :
         GridLines(m_ptOrigin.x + half + kBeamShift, m_dPitchV, box.start.x, box.end.x, tooMany)) {
        CLine* line = CreateOneLine(column.at, box.start.y, column.at, box.end.y);
        line->Rot(&m_ptOrigin, m_dAngle);
        if (CLine* beam = line->CreateHari(m_dWidth))
            beams->AddTail(beam);
        delete line;
    }
    return beams;
}

// Cuts the inner boundary where the beams cross it and drops the stretches covered by a beam,
// leaving those that close the openings at the rim. Null means cancelled or nothing to work on,
// and the caller then ends the build. The beam lists stay the caller's.
CMyObList* CCom102::MakeBoolListEdge(CMyObList* along, CMyObList* cross, int from, int to)
{
    if (m_pInner == nullptr || along == nullptr || cross == nullptr)
        return nullptr;
    CDPArray crossings;
    for (CMyObList* beams : {along, cross}) {
        CDPArray* found = beams->MakeCrossPointArray(m_pInner);
        crossings.AddPt(found, -1);
        delete found;
    }
    CMyObList* pieces = m_pInner->Cut(&crossings);
    crossings.DeleteAll();
    if (pieces == nullptr)
        return nullptr;
    // The pieces inside a beam are the beams' ends: the cross beams first over the first half of the
    // range, then the along beams.
    const int middle = from + (to - from) / 2;
    const struct {
        CMyObList* beams;
        int from;
        int to;
    } passes[] = {{cross, from, middle}, {along, middle, to}};
    for (const auto& pass : passes) {
        const int count = (int)pass.beams->GetCount();
        int k = 0;
        for (POSITION beamPos = pass.beams->GetHeadPosition(); beamPos != nullptr; ++k) {
            auto* beam = static_cast<CLine*>(pass.beams->GetNext(beamPos));
            if (m_pProgress != nullptr && m_pProgress->m_hWnd != nullptr) {
                // The product is formed in 64 bits, and the divisor is at least 1. For the range
                // 190 to 200 with 5 cross beams, the third beam (k = 2) shows 190 + 2 * 5 / 5 =
                // 192.
                m_pProgress->SetPos(pass.from + (int)((long long)k * (pass.to - pass.from) / std::max(count, 1)));
                if (m_pProgress->CheckCancelButton()) {
                    OnCancel(pieces, nullptr, nullptr);
                    return nullptr;
                }
            }
            for (POSITION pos = pieces->GetHeadPosition(); pos != nullptr;) {
                const POSITION at = pos;
                auto* piece = static_cast<CStroke*>(pieces->GetNext(pos));
                // The midpoint can stand for the whole piece because the boundary was cut at the
                // beam crossings, so a piece does not run from inside a beam to outside it.
                CDPoint middlePoint = piece->GetMidPoint();
                if (beam->PolyRgn(&middlePoint)) {
                    pieces->RemoveAt(at);
                    delete piece;
                }
            }
        }
    }
    if (m_pProgress != nullptr && m_pProgress->m_hWnd != nullptr)
        m_pProgress->SetPos(to);
    return pieces;
}

// Any circle in the drawing with this line type and exactly this radius counts, whatever drew it;
// the layer is not compared. MakeSkelton gives its marks the same two values, so changing them
// there without changing them here would let marks be repeated.
std::vector<CDPoint> CCom102::DrawnGridMarks()
{
    std::vector<CDPoint> marks;
    CObjManage* manage = GetManage();
    if (manage == nullptr)
        return marks;
    CMyObList* strokes = manage->GetStrokeList();
    for (POSITION pos = strokes->GetHeadPosition(); pos != nullptr;) {
        auto* stroke = static_cast<CStroke*>(strokes->GetNext(pos));
        if (stroke == nullptr || stroke->GetStrokeType() != kStrokeArc || stroke->GetLineType() != m_nCenterLType)
            continue;
        auto* circle = static_cast<CArc*>(stroke);
        if (circle->GetRad() == kGridMarkRadius)
            marks.push_back(circle->GetOri());
    }
    return marks;
}

// Returns the clipped centre lines, the perimeter's lines and the grid marks in one list that the
// caller owns, or null when cancelled. The lines lie on the unshifted grid, without the kBeamShift
// of the beams, so they agree with the marks from MakeAncMark.
CMyObList* CCom102::MakeSkelton(int from, int to)
{
    // The centre lines of the grid, clipped to the outline.
    auto* lines = new CMyObList;
    const double half = m_dWidth / 2.0;
    const CVect box = TurnedBox(&m_ptOrigin, m_dAngle);
    bool tooMany = false;
    auto addLine = [&](double x1, double y1, double x2, double y2) {
        CLine* line = CreateOneLine(x1, y1, x2, y2);
        line->SetProperty(kPropLineType, m_nCenterLType);
        line->SetProperty(kPropLayer, m_nCenterLayer);
        line->Rot(&m_ptOrigin, m_dAngle);
        lines->AddTail(line);
    };
    for (const GridLine& row : GridLines(m_ptOrigin.y + half, m_dPitchH, box.start.y, box.end.y, tooMany))
        addLine(box.start.x, row.at, box.end.x, row.at);
    for (const GridLine& column : GridLines(m_ptOrigin.x + half, m_dPitchV, box.start.x, box.end.x, tooMany))
        addLine(column.at, box.start.y, column.at, box.end.y);
    CMyObList* result = lines->MakeClipList(m_pEdge, nullptr, 0, 100);
    OnCancel(lines, nullptr, nullptr);
    if (result == nullptr)
        result = new CMyObList;
    result->AddTailList(SpecialParaLine2(m_pEdge, FrameEdgeLineType()), 1);

    // The grid marks: every grid point inside, and every crossing with the perimeter's centre line.
    CMyObList* marks = ClipAncMark(MakeAncMark(&m_ptOrigin, m_dAngle, 0));
    marks->AddTailList(MakeAncMarkEdge(&m_ptOrigin, m_dAngle, 0), 1);

    // A mark where the drawing already has a grid mark is not repeated (first half of the range);
    // nor is a mark where one of the new marks before it already stands (second half).
    MarkCells drawn;
    for (const CDPoint& p : DrawnGridMarks())
        drawn.Add(p);
    MarkCells kept;
    const int middle = from + (to - from) / 2;
    const int count = (int)marks->GetCount();
    // The first pass drops marks near drawn ones, the second thins out the survivors among
    // themselves. Only marks that stay enter kept: of marks at 0, 0.4 and 0.8 on one line the
    // second goes, and the third stays because it is 0.8 from the first.
    for (int pass = 0; pass < 2; ++pass) {
        const int passFrom = pass == 0 ? from : middle;
        const int passTo = pass == 0 ? middle : to;
        int k = 0;
        for (POSITION pos = marks->GetHeadPosition(); pos != nullptr; ++k) {
            const POSITION at = pos;
            auto* mark = static_cast<CStroke*>(marks->GetNext(pos));
            if (m_pProgress != nullptr && m_pProgress->m_hWnd != nullptr) {
                m_pProgress->SetPos(passFrom + (int)((long long)k * (passTo - passFrom) / std::max(count, 1)));
                if (m_pProgress->CheckCancelButton()) {
                    OnCancel(marks, result, nullptr);
                    return nullptr;
                }
            }
            const CDPoint centre = CentreOf(mark);
            const bool repeated = pass == 0 ? drawn.Near(centre) : kept.Near(centre);
            if (repeated) {
                marks->RemoveAt(at);
                delete mark;
            } else if (pass == 1) {
                kept.Add(centre);
            }
        }
    }
    // The marks were made by the anchor routines, with the anchor's radius and line type, so both
    // are replaced here.
    for (POSITION pos = marks->GetHeadPosition(); pos != nullptr;) {
        auto* mark = static_cast<CStroke*>(marks->GetNext(pos));
        mark->SetProperty(kPropLineType, m_nCenterLType);
        mark->SetProperty(kPropLayer, m_nCenterLayer);
        if (mark->GetStrokeType() == kStrokeArc)
            static_cast<CArc*>(mark)->SetRad(kGridMarkRadius);
    }
    result->AddTailList(marks, 1);
    if (m_pProgress != nullptr && m_pProgress->m_hWnd != nullptr)
        m_pProgress->SetPos(to);
    return result;
}

CStroke* CCom102::OnEntryStroke()
{
    CWnd* view = GetViewPtr();
    if (view == nullptr) {
        CComBase::OnEntryStroke();
        PostEnd();
        return nullptr;
    }
    CClientDC dc(view);
    dc.SetBkMode(TRANSPARENT);
    // The preview and the base-point symbol go while the step still shows them.
    DrawTemp(&dc);
    CComBase::OnEntryStroke();
    if (m_dlgMove.m_hWnd != nullptr)
        m_dlgMove.DestroyWindow();
    PSETmode(&dc);
    CDPoint none(0.0, 0.0);
    if (m_pRange != nullptr) {
        m_pRange->SetStop(0);
        m_pRange->Draw(&dc, view, &none, kDrawNormal, 0);
    }
    if (!GetEnough() || m_pEdge == nullptr || m_pInner == nullptr) {
        PostEnd();
        return nullptr;
    }
    // Tested before the progress window opens and m_bBusy is set, so a refusal has nothing to undo
    // and needs only PostEnd.
    if (!WithinCeilings(&m_ptOrigin, m_dAngle)) {
        AfxMessageBox(kCom102TooLarge, MB_OK);
        PostEnd();
        return nullptr;
    }

    // While this is set DrawTemp draws nothing. Every way out below has to clear it again, either
    // through EndBuild or at the normal end.
    m_bBusy = 1;
    m_pProgress->Create();
    m_pProgress->SetStatus(kCom102StatusFrame);
    m_pProgress->SetRange(0, kProgressEnd);
    m_pProgress->SetStep(kProgressStep);
    m_pProgress->SetPos(0);
    m_nProgressPos = 0;
    auto show = [&](int step) {
        m_nProgressPos += step;
        m_pProgress->SetPos(m_nProgressPos);
    };

    // The beams and the openings between them.
    auto* drips = new CMyObList;
    // The beams and drip lines stay in use until the drip lines have been worked out, so each
    // early exit up to that point must release all three lists.
    CMyObList* along = MakeV(drips);
    CMyObList* cross = MakeH();
    CMyObList* pieces = MakeBoolListSpecial(along, cross, kAlongFrom, kAlongTo, 1);
    // Runs the same step with the two lists exchanged, and only if the first run succeeded. The
    // single null test that follows therefore covers both, with pieces possibly null as well.
    CMyObList* crossPieces = pieces != nullptr ? MakeBoolListSpecial(cross, along, kAlongTo, kCrossTo, 1) : nullptr;
    if (crossPieces == nullptr) {
        OnCancel(pieces, nullptr, nullptr);
        OnCancel(along, cross, drips);
        EndBuild();
        return nullptr;
    }
    // The list is handed over here and must not be released afterwards; the other calls with 1 as
    // second argument work the same way.
    pieces->AddTailList(crossPieces, 1);
    m_nProgressPos = kCrossTo;
    CMyObList* clipped = pieces->MakeClipList(m_pInner, m_pProgress, m_nProgressPos, m_nProgressPos + kClipSpan);
    m_nProgressPos += kClipSpan;
    OnCancel(pieces, nullptr, nullptr);
    if (clipped == nullptr) {
        OnCancel(along, cross, drips);
        EndBuild();
        return nullptr;
    }
    // Clipping leaves the openings at the rim without their outer side. These stretches of the
    // inner boundary supply it, so they have to be added before the pieces are joined.
    CMyObList* ends = MakeBoolListEdge(along, cross, m_nProgressPos, m_nProgressPos + kEdgeSpan);
    m_nProgressPos += kEdgeSpan;
    if (ends == nullptr) {
        OnCancel(clipped, nullptr, nullptr);
        OnCancel(along, cross, drips);
        EndBuild();
        return nullptr;
    }
    clipped->AddTailList(ends, 1);
    if (m_pProgress->CheckCancelButton()) {
        OnCancel(clipped, nullptr, nullptr);
        OnCancel(along, cross, drips);
        EndBuild();
        return nullptr;
    }
    show(kShownStep);
    m_pProgress->SetStatus(kCom102StatusConnect);
    CMyObList* result = clipped->MakeConnectList(m_pProgress, m_nProgressPos, m_nProgressPos + kConnectSpan);
    m_nProgressPos += kConnectSpan;
    OnCancel(clipped, nullptr, nullptr);
    if (result == nullptr) {
        OnCancel(along, cross, drips);
        EndBuild();
        return nullptr;
    }
    // Done after the joining, since an area means something only for whole outlines. The limit is
    // in square paper millimetres.
    DelSmallPoly(result, 0.1);

    if (m_bHanti == 1) {
        m_pProgress->SetStatus(kCom102StatusHanti);
        // The haunched outlines come back as a new list, so the old one is released. A null result
        // is replaced by an empty list and the build goes on.
        CMyObList* cut = MakeHantiList(result, m_dHanti, m_pInner, m_dPitchV, m_dWidth);
        OnCancel(result, nullptr, nullptr);
        result = cut != nullptr ? cut : new CMyObList;
    }
    if (m_bMizukiri == 1) {
        m_nProgressPos += kDripStep;
        // Worked against the finished openings, haunches included, so this has to follow the
        // haunch step. Both progress bounds are equal, so the bar stands still during the call.
        CMyObList* dripLines = MakeBoolListSpecial(drips, result, m_nProgressPos, m_nProgressPos, 0);
        if (dripLines == nullptr) {
            OnCancel(result, nullptr, nullptr);
            OnCancel(along, cross, drips);
            EndBuild();
            return nullptr;
        }
        dripLines->ChangeProperty(kPropLineType, m_nMizukiriLType);
        result->AddTailList(dripLines, 1);
    }
    OnCancel(along, cross, drips);
    if (m_pProgress->CheckCancelButton()) {
        OnCancel(result, nullptr, nullptr);
        EndBuild();
        return nullptr;
    }
    show(kShownStep);

    // The anchors.
    if (m_bAnchor == 1) {
        m_pProgress->SetStatus(kCom102StatusAnchor);
        result->AddTailList(ClipAncMark(MakeAncMark(&m_ptOrigin, m_dAngle, m_nAncLayout)), 1);
        // These marks sit on the perimeter frame's centre line rather than within m_pInner, so
        // they are added without ClipAncMark, unlike the grid points above.
        result->AddTailList(MakeAncMarkEdge(&m_ptOrigin, m_dAngle, m_nAncLayout), 1);
        // Auxiliary dots need the main anchors switched on too. With m_nSubAncCount of 2 and a
        // pitch of 15, each span gets dots at 5 and 10 from its grid line.
        if (m_bSubAnc == 1) {
            result->AddTailList(ClipAncMark(MakeSubAnc(&m_ptOrigin, m_dAngle)), 1);
            result->AddTailList(MakeSubAncEdge(&m_ptOrigin, m_dAngle), 1);
        }
    }
    CObjManage* manage = GetManage();
    const int group = (manage != nullptr ? manage->GetMaxGroupID() : 0) + 1;
    result->SetGroupID(group);
    if (m_pProgress->CheckCancelButton()) {
        OnCancel(result, nullptr, nullptr);
        EndBuild();
        return nullptr;
    }
    show(kShownStep);

    // The centre lines and their grid marks, a group of their own.
    if (m_bCenterLine == 1) {
        m_pProgress->SetStatus(kCom102StatusCenter);
        CMyObList* skeleton = MakeSkelton(m_nProgressPos, m_nProgressPos + kCenterSpan);
        if (skeleton == nullptr) {
            OnCancel(result, nullptr, nullptr);
            EndBuild();
            return nullptr;
        }
        skeleton->SetGroupID(group + 1);
        result->AddTailList(skeleton, 1);
    }
    show(kCenterSpan);

    PSETmode(&dc);
    result->SetStop(0);
    result->Draw(&dc, view, &none, kDrawNormal, 0);
    // SendMessage returns only after the receiver has handled the list, so the list object can be
    // deleted next. Its strokes are not deleted with it, as they now belong to the drawing; a
    // posted message would arrive with a dead pointer.
    view->SendMessage(WM_CAD_ADD_LIST, (WPARAM)result, 0);
    delete result;
    if (m_pProgress->m_hWnd != nullptr)
        m_pProgress->DestroyWindow();
    m_bBusy = 0;
    OnEntryStrokeAfter();
    PostEnd();
    return nullptr;
}
