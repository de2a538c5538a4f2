// The triangles of a picked figure drawn and filled into blocks: chained into strips that share sides, the
// figure's triangle lines (a shared side once, in its own line type), numbered balloons and side lengths,
// and the consecutive blocks of the site the strips fill, each turned to lie along its part of the outline.
#include "slopeworks/area/BlockArray.h"

#include "core/entities/Line.h"
#include "core/entities/Text.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"
#include "core/geometry/Intersections.h"
#include "core/geometry/PairKey.h"
#include "core/geometry/PointNumbers.h"
#include "slopeworks/area/AreaTexts.h"
#include "slopeworks/area/BlockArrayFiguresInternal.h"
#include "slopeworks/area/Com100.h"
#include "slopeworks/area/Triangle.h"
#include "slopeworks/shared/MarumeString.h"

#include <cmath>
#include <unordered_map>
#include <vector>

using namespace block_array_figures_detail;

namespace {

// Puts the same line objects back in a new order: RemoveAll must only drop the pointers, since
// lines holds those very pointers and they are added again straight after.
void RefillList(CMyObList& list, const std::vector<CLine*>& lines)
{
    list.RemoveAll();
    for (CLine* line : lines)
        list.AddTail(line);
}

// The point with the smallest (largest) x, x within the pick tolerance counting as equal and then the
// smaller y.
bool IsMoreLeft(const CDPoint& p, const CDPoint& than)
{
    if (std::fabs(p.x - than.x) < kPickTolerance)
        return p.y < than.y;
    return p.x < than.x;
}
bool IsMoreRight(const CDPoint& p, const CDPoint& than)
{
    if (std::fabs(p.x - than.x) < kPickTolerance)
        return p.y < than.y;
    return p.x > than.x;
}

// The angle for a text along a to b, turned half a circle when it leans past the vertical so that
// it does not stand on its head: a side at 135° is written at 315°, the same line read from its
// other end. Exactly 90° is left as it is.
double TextAngle(const CDPoint& a, const CDPoint& b)
{
    double angle = MyAtan(&a, &b);
    if (std::fabs(angle) > kHalfPi)
        angle = NormalizeAngle(angle + kPi);
    return angle;
}

} // namespace

// Reorders the list into strips and turns the corners of each triangle so that, counting side k
// from corner k to corner k + 1, the side shared with the next triangle of a strip is side 2 of
// the earlier one and side 0 of the later. AddFigureBlock and MakeFigureTexts rely on this order.
// The triangles stay the same objects; their point order changes.
void CBlockArray::ChainTriangles(CMyObList* list)
{
    std::vector<CLine*> remaining = LinesOfList(*list);
    // A strip starts at the leftmost centre still left, and the search below takes the leftmost
    // neighbour first; equal centres keep their list order.
    std::stable_sort(remaining.begin(), remaining.end(),
                     [](CLine* a, CLine* b) { return a->GetJuushin().x < b->GetJuushin().x; });
    std::vector<CLine*> result;
    CLine* carried = nullptr;
    // A carried triangle has already left remaining, so the loop must run once more for it even
    // when remaining is empty.
    while (carried != nullptr || !remaining.empty()) {
        CLine* r = carried;
        if (r == nullptr) {
            r = remaining.front();
            remaining.erase(remaining.begin());
        }
        result.push_back(r);
        carried = nullptr;
        for (size_t qi = 0; qi < remaining.size() && carried == nullptr; ++qi) {
            CLine* q = remaining[qi];
            for (int rs = 0; rs < 3 && carried == nullptr; ++rs) {
                CDPoint r1, r2;
                SideOf(r, rs, r1, r2);
                for (int qs = 0; qs < 3; ++qs) {
                    CDPoint q1, q2;
                    SideOf(q, qs, q1, q2);
                    if (!SameSegment(r1, r2, q1, q2))
                        continue;
                    // The shared side becomes side 2 of r. From corners P0 P1 P2, shared side 0
                    // gives P1 P2 P0. Shared side 1 gives P1 P0 P2: the reversal keeps P0-P1 as
                    // side 0, where r joins the triangle before it, but flips the winding. Side 2
                    // needs no change.
                    if (rs == 0) {
                        RotateCorners(r, 1);
                    } else if (rs == 1) {
                        RotateCorners(r, 1);
                        r->ReversePoints();
                    }
                    // The shared side becomes side 0 of q, so that when q is carried on, its way
                    // in is fixed and it leaves by side 1 or 2.
                    if (qs == 1)
                        RotateCorners(q, 1);
                    else if (qs == 2)
                        RotateCorners(q, 2);
                    remaining.erase(remaining.begin() + qi);
                    carried = q;
                    break;
                }
            }
        }
    }
    // In a list of three or more, the last triangle has its sides 1 and 2 exchanged and its
    // winding flipped, while side 0 still lies on the same edge.
    if (result.size() > 2) {
        RotateCorners(result.back(), 1);
        result.back()->ReversePoints();
    }
    RefillList(*list, result);
}

// Moves the starting corner of a closed line k places on: A B C A with k = 1 becomes B C A B. The
// closing point is left out of the copy and comes back through the modulo, so the line stays
// closed. k must not be negative.
void CBlockArray::RotateCorners(CLine* line, int k)
{
    const int size = line->GetSize();
    if (size < 2)
        return;
    std::vector<CDPoint> corners;
    for (int i = 0; i + 1 < size; ++i)
        corners.push_back(*line->GetPt(i));
    const int m = static_cast<int>(corners.size());
    for (int i = 0; i < size; ++i) {
        const CDPoint& p = corners[(i + k) % m];
        line->SetPt(i, p.x, p.y);
    }
}

CMyObList* CBlockArray::MakeFigureLines(CMyObList* tris)
{
    auto* lines = new CMyObList;
    // Each side once, found by the numbers of its ends: a side two triangles share is drawn once.
    CPointNumbers ends;
    std::unordered_map<std::uint64_t, CLine*> made;
    for (CLine* triangle : LinesOfList(*tris)) {
        for (int k = 0; k < 3; ++k) {
            CDPoint a, b;
            SideOf(triangle, k, a, b);
            const auto [found, added] = made.try_emplace(PairKey(ends.NumberOf(a), ends.NumberOf(b)), nullptr);
            // A side met again lies between two triangles and changes from the first line type to
            // the second; sides met once keep the first.
            if (!added) {
                found->second->SetProperty(0, CCom100::defLType2);
                continue;
            }
            CLine* line = NewSegment(a, b);
            line->SetProperty(0, CCom100::defLType1);
            line->SetProperty(2, triangle->GetScale());
            found->second = line;
            lines->AddTail(line);
        }
    }
    lines->SetGroupID(m_GroupID);
    return lines;
}

CMyObList* CBlockArray::MakeFigureTexts(CMyObList* tris)
{
    auto* texts = new CMyObList;
    const AreaTextStyle style = {CCom100::defFont, CCom100::defCharSet, CCom100::defLType5, -1};
    const std::vector<CLine*> triangles = LinesOfList(*tris);
    for (CLine* triangle : triangles) {
        CString label;
        // The number is used up even when no mark comes back, and it runs on from one figure to
        // the next.
        label.Format("%d", m_NextNo++);
        if (CStroke* mark =
                NewNumberMark(label, triangle->GetJuushin(), CCom100::defBangouSize, kNumSymbolCircle, style))
            texts->AddTail(mark);
    }
    for (size_t i = 0; i < triangles.size(); ++i) {
        CLine* triangle = triangles[i];
        // Within a strip, side 2 is also side 0 of the next triangle and gets its length there;
        // the last triangle has no successor and shows all three.
        const int sides = i + 1 == triangles.size() ? 3 : 2;
        for (int k = 0; k < sides; ++k) {
            CDPoint a, b;
            SideOf(triangle, k, a, b);
            // Drawn millimetres to metres on site: 50 at scale 200 gives 50 * 200 / 1000 = 10.
            const double metres = Hypot(a, b) * triangle->GetScale() / 1000.0;
            const CString length = MarumeString(metres, CCom100::defKeta1[0], CCom100::defKeta2[0],
                                                CCom100::defMarume[0], CCom100::def5Tan[0]);
            texts->AddTail(NewAreaText(length, (a + b) / 2.0, CCom100::defZuTextW, CCom100::defZuTextH,
                                       TextAngle(a, b), kAreaTextCentreBottom, style));
        }
    }
    texts->SetGroupID(m_GroupID);
    return texts;
}

int CBlockArray::AddFigureBlock(CMyObList* tris, int first)
{
    // The block at index b, or a new one appended to the site (b then becomes its index).
    auto blockAt = [this](int& b) {
        CTriangleBlock* block = GetBlock(b);
        if (block == nullptr) {
            b = static_cast<int>(GetSize());
            CString name;
            name.Format("%d", b + 1);
            block = new CTriangleBlock(name);
            Add(block);
        }
        return block;
    };
    // m_CurBlock still names the last block the previous figure filled, so a further figure steps
    // past it before taking its own.
    if (!first)
        m_CurBlock += 1;
    int b = m_CurBlock;
    CTriangleBlock* block = blockAt(b);
    const int start = b;
    // The group the figure's blocks join: the run's first block; in the first figure, while that is
    // still being filled, its further strips join it too.
    const int group = m_FirstBlock;
    const int stripGroup = first ? start : m_FirstBlock;
    block->RemoveAllTriangles();
    block->m_HeadFlag = first ? 0 : 1;
    block->m_Group = group;
    if (!first && b > 0) {
        const CTriangleBlock* prev = GetBlock(b - 1);
        // Numbering continues from the block before: a head of 1 with four triangles there gives 5
        // here.
        block->m_Head = prev->m_Head + static_cast<int>(prev->GetSize());
    } else if (first) {
        // The balloons of a run are numbered from 1: so is the table of a block it refills.
        block->m_Head = 1;
    }

    const std::vector<CLine*> lines = LinesOfList(*tris);
    const int count = static_cast<int>(lines.size());
    // No side is negative, so this start value lets the first triangle through the prevC <= 0 test
    // below without a side to match.
    double prevC = -999.0;
    CLine* firstOfBlock = count > 0 ? lines.front() : nullptr;
    for (int li = 0; li < count; ++li) {
        CLine* line = lines[li];
        const bool last = li == count - 1;
        double sides[3];
        RoundedSides(line, sides);
        auto* t = new CTriangle(sides[0], sides[1], sides[2]);
        // The sign of the area follows the point order, so the reversals made in ChainTriangles
        // decide the direction here.
        t->m_Direction = line->GetArea() < 0 ? kTriangleRight : kTriangleLeft;
        t->m_Step = kStepNone;
        // A triangle continues the strip when its first side equals the third side of the one
        // before, both as RoundedSides gives them. The other branch finishes a block, at a break
        // or at the last triangle.
        if (!last && (t->m_A == prevC || prevC <= 0)) {
            block->AddTriangle(t);
        } else {
            // A lone triangle never equals the start value of prevC; the count keeps it from being
            // taken for a break and leaving the first block empty.
            const bool breaks = t->m_A != prevC && count >= 2;
            if (!breaks)
                block->AddTriangle(t);
            block->SetAngleFromOutline(firstOfBlock, line);
            block->m_Group = block == GetBlock(start) ? group : stripGroup;
            block->Layout();
            if (breaks) {
                b += 1;
                block = blockAt(b);
                block->m_HeadFlag = 1;
                block->RemoveAllTriangles();
                block->AddTriangle(t);
                firstOfBlock = line;
                // When the last triangle opens a block of its own, no later pass will finish that
                // block, so it gets its angle and layout here.
                if (last) {
                    block->SetAngleFromLine(firstOfBlock);
                    block->m_Group = stripGroup;
                    block->Layout();
                }
            }
        }
        prevC = t->m_C;
    }
    // The next figure starts after the last block this one filled.
    m_CurBlock = b;
    return start;
}

// Sets the angle a quarter turn on from the line's first side, and a further half turn when the
// first triangle points right: a side at 0° gives 90° or 270°. The block must already hold its
// first triangle, or that half turn is missed.
void CTriangleBlock::SetAngleFromLine(CLine* line)
{
    if (line == nullptr || line->GetSize() < 2)
        return;
    m_Angle = NormalizeAngle(MyAtan(line->GetPt(0), line->GetPt(1)) + kHalfPi);
    const CTriangle* first = GetTriangle(0);
    if (first != nullptr && first->m_Direction == kTriangleRight)
        m_Angle = NormalizeAngle(m_Angle + kPi);
}

// Starts from the angle of the first side, then corrects it by comparing the laid-out strip with
// the drawn one: the direction from the leftmost corner of the head triangle to the rightmost of
// the tail, in both. The caller has to call Layout again afterwards for the corrected angle to
// take effect.
void CTriangleBlock::SetAngleFromOutline(CLine* first, CLine* last)
{
    SetAngleFromLine(first);
    Layout();
    if (GetSize() == 0 || first == nullptr || last == nullptr || first->GetSize() < 2 || last->GetSize() < 1)
        return;
    const CDPoint origin(0, 0);
    // Only directions are compared, so it does not matter that the copy is turned about the origin
    // and lies elsewhere than the figure.
    CTriangleBlock* copy = MakeRotatedCopy(&origin, m_Angle);
    const CTriangle* head = copy->GetTriangle(0);
    const CTriangle* tail = copy->GetTriangle(static_cast<int>(copy->GetSize()) - 1);
    CDPoint a = head->m_Pt[0];
    CDPoint b = tail->m_Pt[0];
    for (int i = 1; i < 3; ++i) {
        if (IsMoreLeft(head->m_Pt[i], a))
            a = head->m_Pt[i];
        if (IsMoreRight(tail->m_Pt[i], b))
            b = tail->m_Pt[i];
    }
    CDPoint c = *first->GetPt(0);
    for (int i = 1; i + 1 < first->GetSize(); ++i) {
        if (IsMoreLeft(*first->GetPt(i), c))
            c = *first->GetPt(i);
    }
    CDPoint d = *last->GetPt(0);
    for (int i = 1; i < last->GetSize(); ++i) {
        if (IsMoreRight(*last->GetPt(i), d))
            d = *last->GetPt(i);
    }
    // If the copy runs at 10° and the figure at 25°, the block turns 15° further.
    m_Angle += NormalizeAngle(MyAtan(&c, &d) - MyAtan(&a, &b));
    copy->RemoveAllTriangles();
    delete copy;
}
