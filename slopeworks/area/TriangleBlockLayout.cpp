// Laying a block out: each triangle stands on the previous triangle's side C, corners in metres in the
// block's own frame; and the small geometry the drawing, the preview and the figure reader share.
#include "slopeworks/area/TriangleBlock.h"

#include "core/entities/Arc.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Area.h"
#include "core/geometry/Intersections.h"

#include <cmath>

namespace {

// Where the ray from p towards (1000, 1000) further on leaves a closed outline: its crossings.
const CDPoint kRayReach(1000.0, 1000.0);

// 1 when the two segments cross strictly inside both (shared end points do not count).
bool Crosses(const CDPoint& a1, const CDPoint& a2, const CDPoint& b1, const CDPoint& b2, CDPoint* at = nullptr)
{
    CDPoint out;
    const bool crosses = CrossLL(0.0, &a1, &a2, &b1, &b2, out) == 3;
    if (crosses && at != nullptr)
        *at = out;
    return crosses;
}

// The crossings of the ray from p with the sides of the outline corners[0] .. corners[n - 1], closed.
int RayCrossings(const CDPoint& p, const CDPoint* corners, int n)
{
    // An odd count means inside. That rests on the far end lying outside the outline, which holds
    // while no corner is 1000 m or more beyond p in both x and y.
    const CDPoint far = p + kRayReach;
    int count = 0;
    for (int i = 0; i < n; ++i) {
        if (Crosses(p, far, corners[i], corners[(i + 1) % n]))
            ++count;
    }
    return count;
}

} // namespace

// ---- CTriangle ------------------------------------------------------------------------------------------

int CTriangle::GetOrientation() const
{
    // In a triangle P3 equals P0, so the fourth corner adds no area. The -1 for a flat figure
    // matches neither direction code, so Layout does not take it as correctly turned.
    const double area = CoordArea(m_Pt, 4);
    if (area > 0.0)
        return kTriangleLeft;
    if (area < 0.0)
        return kTriangleRight;
    return -1;
}

CVect CTriangle::GetExtent() const
{
    CVect box = EmptyBox();
    for (const CDPoint& p : m_Pt)
        GrowBox(box, p);
    return box;
}

int CTriangle::IsClear(const CTriangle* other) const
{
    const CDPoint& p0 = m_Pt[0];
    const CDPoint& p1 = m_Pt[1];
    const CDPoint& p2 = m_Pt[2];
    const CDPoint* q = other->m_Pt;
    // The line from the new corner to the middle of side A stands for the body of the triangle.
    // The other's side C is left out of the tests, since a triangle may stand on it.
    const CDPoint middle = (p0 + p1) / 2.0;
    if (Crosses(p2, middle, q[0], q[1]) || Crosses(p2, middle, q[1], q[2]))
        return 0;
    if (m_C != other->m_A) {
        const CDPoint* ends[2] = {&p0, &p1};
        for (const CDPoint* end : ends) {
            for (int k = 0; k < 2; ++k) {
                CDPoint at;
                // A crossing located at the end of side A is mere contact, not overlap.
                if (Crosses(p2, *end, q[k], q[k + 1], &at) && at != *end)
                    return 0;
            }
        }
    }
    if (RayCrossings(p2, q, 3) % 2 == 1)
        return 0;
    return 1;
}

int CTriangle::IsInside(const CDPoint* p) const
{
    // For a triangle the closing side from P3 to P0 has no length and cannot be crossed, so the
    // same four corners serve both shapes.
    return RayCrossings(*p, m_Pt, 4) % 2 == 1 ? 1 : 0;
}

// ---- CTriangleBlock -------------------------------------------------------------------------------------

int CTriangleBlock::Layout()
{
    // Rows go in order because each stands on corners P2 and P3 of the one before. On failure the
    // later rows keep the corners they had.
    for (int i = 0; i < GetSize(); ++i) {
        CTriangle* t = GetTriangle(i);
        if (PlaceTriangle(i, 0)) {
            // The free side of A is fixed by the previous triangle, so the way the corners run can
            // only be changed by exchanging which end of A is P0.
            if (t->GetOrientation() != t->m_Direction && !PlaceTriangle(i, 1))
                return i;
        } else if (!PlaceTriangle(i, 1) || t->GetOrientation() != t->m_Direction) {
            return i;
        }
    }
    return -1;
}

int CTriangleBlock::PlaceTriangle(int i, int swap)
{
    CTriangle* t = GetTriangle(i);
    if (t == nullptr)
        return 0;
    const int e0 = swap ? 1 : 0;
    const int e1 = swap ? 0 : 1;
    const bool trapezoid = t->m_Shape == kShapeTrapezoid;
    if (i == 0) {
        t->m_Pt[e0] = CDPoint(0.0, 0.0);
        t->m_Pt[e1] = CDPoint(0.0, -t->m_A);
        // With no length, side A gives no direction and both circles below would share a centre,
        // so the corners are set directly: B = 4 and C = 3 give P2 (4, 0) and P3 (4, 3).
        if (trapezoid && t->m_A == 0.0) {
            t->m_Pt[2] = CDPoint(t->m_B, 0.0);
            t->m_Pt[3] = CDPoint(t->m_B, t->m_C);
            return 1;
        }
    } else {
        const CTriangle* p = GetTriangle(i - 1);
        switch (t->m_Step) {
        case kStepUp: {
            CVect sideC(p->m_Pt[2], p->m_Pt[3]);
            // Side A starts at the previous P2 and runs towards P3 for its own length: an A of 3
            // on a C of 5 ends 2 m short, a longer A passes P3.
            t->m_Pt[e0] = p->m_Pt[2];
            OnLineP(&sideC, t->m_A, t->m_Pt[e1]);
            break;
        }
        case kStepDown: {
            // The line is reversed so that A is measured from the previous P3, which becomes the
            // shared corner.
            CVect sideC(p->m_Pt[3], p->m_Pt[2]);
            OnLineP(&sideC, t->m_A, t->m_Pt[e0]);
            t->m_Pt[e1] = p->m_Pt[3];
            break;
        }
        case kStepNone:
            // Both ends of the previous side C are taken over, whatever length m_A holds.
            t->m_Pt[e0] = p->m_Pt[2];
            t->m_Pt[e1] = p->m_Pt[3];
            break;
        default:
            break;
        }
    }
    // Distance from P0 to P2. In a trapezoid B is square to A, so this is the diagonal: A = 3 and
    // B = 4 give 5.
    const double r0 = trapezoid ? std::hypot(t->m_A, t->m_B) : t->m_C;
    CDPoint q[2];
    // P2 lies where the circles about P0 and P1 meet, once on each side of A. Fewer than two
    // points means the sides do not close or lie flat.
    if (CrossAA(t->m_Pt[0].x, t->m_Pt[0].y, r0, t->m_Pt[1].x, t->m_Pt[1].y, t->m_B, &q[0].x, &q[0].y, &q[1].x,
                &q[1].y) != 2)
        return 0;
    t->m_Pt[2] = q[0];
    // The first triangle has nothing to collide with, so q[0] always stands for it.
    if (!CanPlace(i, t)) {
        t->m_Pt[2] = q[1];
        if (!CanPlace(i, t))
            return 0;
    }
    if (trapezoid) {
        // The direction from P1 to P0 makes C parallel to A: with P0 (0, 0), P1 (0, -3), P2 (4,
        // -3) and C = 2, P3 is (4, -1).
        const double angle = std::atan2(t->m_Pt[0].y - t->m_Pt[1].y, t->m_Pt[0].x - t->m_Pt[1].x);
        t->m_Pt[3] = t->m_Pt[2] + CDPoint(t->m_C * std::cos(angle), t->m_C * std::sin(angle));
    } else {
        t->m_Pt[3] = t->m_Pt[0];
    }
    return 1;
}

int CTriangleBlock::CanPlace(int i, const CTriangle* candidate) const
{
    for (int j = 0; j < i && j < GetSize(); ++j) {
        if (!candidate->IsClear(GetTriangle(j)))
            return 0;
    }
    if (i > 0) {
        const CTriangle* prev = GetTriangle(i - 1);
        // Landing on a corner of the previous triangle would fold this one back over it, which the
        // crossing tests miss because shared end points do not count.
        if (prev != nullptr && (candidate->m_Pt[2] == prev->m_Pt[0] || candidate->m_Pt[2] == prev->m_Pt[1]))
            return 0;
    }
    return 1;
}

CVect CTriangleBlock::GetExtent() const
{
    CVect box = EmptyBox();
    for (int i = 0; i < GetSize(); ++i) {
        for (const CDPoint& p : GetTriangle(i)->m_Pt)
            GrowBox(box, p);
    }
    return box;
}

CTriangleBlock* CTriangleBlock::MakeRotatedCopy(const CDPoint* centre, double angle) const
{
    // m_Angle keeps its default because the turn is already in the corners. Survey points, input
    // mode and number style are not copied either, so labels must come from the source block.
    auto* copy = new CTriangleBlock(m_Name);
    copy->m_SelTriangle = m_SelTriangle;
    copy->m_Head = m_Head;
    copy->m_HeadFlag = m_HeadFlag;
    copy->m_Group = m_Group;
    copy->m_Mark = m_Mark;
    for (int i = 0; i < GetSize(); ++i) {
        CTriangle* t = GetTriangle(i)->Duplicate();
        for (CDPoint& p : t->m_Pt)
            Rotate(p, angle, centre);
        copy->AddTriangle(t);
    }
    return copy;
}
