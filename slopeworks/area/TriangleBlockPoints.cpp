// Triangles from survey points: each new point closes a triangle with one side of the last one, the true
// (three-dimensional) distances become the sides, and the strip is unfolded into the plane so that every
// triangle keeps its true shape; then it is turned so that its first side stands as the layout places it.
#include "slopeworks/area/TriangleBlock.h"

#include "slopeworks/area/BlockArray.h"
#include "slopeworks/area/Com100.h"

#include "core/entities/Arc.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Intersections.h"
#include "core/geometry/Rounding.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// One triangle of the strip while it is unfolded: corners in the plane and three lengths. Until the
// strip goes on from it, b is the length from c0 to c2 and c the one from c1 to c2; the step that goes on
// from it (or the last step) brings them into the order of the corners, b = c1-c2 and c = c2-c0.
struct Unfolded {
    CDPoint c0, c1, c2;
    double a = 0.0, b = 0.0, c = 0.0;
};

// Kinds of continuation: from side S1-S2 or from side S0-S2 of the current triangle.
constexpr int kFromS1S2 = 1;
constexpr int kFromS0S2 = 2;

double Distance3(const CSurveyPoint& p, const CSurveyPoint& q)
{
    return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + (p.z - q.z) * (p.z - q.z));
}

CDPoint Plan(const CSurveyPoint& p)
{
    return CDPoint(p.x, p.y);
}

bool CrossesStrictly(const CDPoint& a1, const CDPoint& a2, const CDPoint& b1, const CDPoint& b2)
{
    CDPoint at;
    return CrossLL(0.0, &a1, &a2, &b1, &b2, at) == 3;
}

double DistanceToLine(const CDPoint& a, const CDPoint& b, const CDPoint& p)
{
    CDPoint foot;
    CrossLP(&a, &b, &p, foot);
    return std::hypot(p.x - foot.x, p.y - foot.y);
}

// The two crossings of the circles about c0 (radius r0) and c1 (radius r1); false unless there are two.
bool CircleCrossings(const CDPoint& c0, double r0, const CDPoint& c1, double r1, CDPoint& first, CDPoint& second)
{
    return CrossAA(c0.x, c0.y, r0, c1.x, c1.y, r1, &first.x, &first.y, &second.x, &second.y) == 2;
}

} // namespace

int CTriangleBlock::TriangulatePoints(int n, int digits)
{
    if (n < 3 || n > kSurveyPointCount)
        return -1;
    const CSurveyPoint* P = m_Points;
    auto rounded = [digits](double length) { return Marume45(length, -digits, 1, 0); };
    std::vector<Unfolded> strip;

    // 1. The first triangle from P0, P1, P2, its first side along the plan direction of P0-P1 (straight
    // down when P1 stands above or below P0).
    Unfolded first;
    first.a = rounded(Distance3(P[0], P[1]));
    first.b = rounded(Distance3(P[0], P[2]));
    first.c = rounded(Distance3(P[1], P[2]));
    if (first.a == 0.0 || first.b == 0.0 || first.c == 0.0)
        return -1;
    first.c0 = Plan(P[0]);
    const double planLength = std::hypot(P[1].x - P[0].x, P[1].y - P[0].y);
    if (planLength > 0.0)
        first.c1 = CDPoint(first.c0.x + (P[1].x - P[0].x) / planLength * first.a,
                           first.c0.y + (P[1].y - P[0].y) / planLength * first.a);
    else
        first.c1 = CDPoint(first.c0.x, first.c0.y - first.a);
    CDPoint q1, q2;
    if (!CircleCrossings(first.c0, first.b, first.c1, first.c, q1, q2))
        return -1;
    const CDPoint p2 = Plan(P[2]);
    const double d1 = std::fabs(q1.x - p2.x) + std::fabs(q1.y - p2.y);
    const double d2 = std::fabs(q2.x - p2.x) + std::fabs(q2.y - p2.y);
    first.c2 = d1 < d2 ? q1 : q2;
    strip.push_back(first);
    CSurveyPoint S0 = P[0], S1 = P[1], S2 = P[2];

    for (int r = 3; r < n; ++r) {
        const int k = (int)strip.size() - 1;
        const CDPoint s0 = Plan(S0), s1 = Plan(S1), s2 = Plan(S2), pr = Plan(P[r]);
        // 2. Which side of the current triangle the point goes on from.
        int from = 0;
        if (CrossesStrictly(s0, pr, s1, s2))
            from = kFromS1S2;
        else if (CrossesStrictly(s2, s0, pr, s1))
            from = kFromS0S2;
        else if (CrossesStrictly(s1, s0, pr, s2))
            return -(k + 1);   // behind the previous side
        else
            from = DistanceToLine(s0, pr, s2) < DistanceToLine(s1, pr, s2) ? kFromS1S2 : kFromS0S2;
        // 3. The shared side, the corner left behind and the two lengths to the point.
        Unfolded& current = strip[(size_t)k];
        Unfolded next;
        CDPoint behind;
        double fromFirst = 0.0, fromSecond = 0.0;
        if (from == kFromS1S2) {
            next.c0 = current.c1;
            next.c1 = current.c2;
            behind = current.c0;
            fromFirst = Distance3(S1, P[r]);
            fromSecond = Distance3(S2, P[r]);
            std::swap(current.c0, current.c1);
            S0 = S1;
            S1 = S2;
        } else {
            next.c0 = current.c0;
            next.c1 = current.c2;
            behind = current.c1;
            fromFirst = Distance3(S0, P[r]);
            fromSecond = Distance3(S2, P[r]);
            std::swap(current.b, current.c);
            S1 = S2;
        }
        S2 = P[r];
        // 4. The new triangle, its apex on the far side from the corner left behind.
        next.a = current.c;
        next.b = rounded(fromFirst);
        next.c = rounded(fromSecond);
        if (next.b == 0.0 || next.c == 0.0)
            return -(k + 2);
        if (!CircleCrossings(next.c0, next.b, next.c1, next.c, q1, q2))
            return -(k + 2);
        const double away1 = std::hypot(q1.x - behind.x, q1.y - behind.y);
        const double away2 = std::hypot(q2.x - behind.x, q2.y - behind.y);
        next.c2 = away1 > away2 ? q1 : q2;
        strip.push_back(next);
    }

    // 5. The last triangle's b and c in the order of its corners.
    Unfolded& last = strip.back();
    last.b = rounded(std::hypot(last.c2.x - last.c1.x, last.c2.y - last.c1.y));
    last.c = rounded(std::hypot(last.c0.x - last.c2.x, last.c0.y - last.c2.y));
    if (last.b == 0.0 || last.c == 0.0)
        return -(int)strip.size();

    // 6. The triangles of the block.
    for (const Unfolded& u : strip) {
        auto t = std::make_unique<CTriangle>(u.a, u.b, u.c);
        t->m_Pt[0] = u.c0;
        t->m_Pt[1] = u.c1;
        t->m_Pt[2] = u.c2;
        t->m_Pt[3] = u.c0;
        t->m_Direction = t->GetOrientation() == 0 ? kTriangleLeft : kTriangleRight;
        t->m_Step = kStepNone;
        t->m_Shape = kShapeTriangle;
        AddTriangle(t.release());
    }
    return (int)strip.size();
}

int CTriangleBlock::MakeFromPoints(const CBlockArray* site)
{
    // 1.
    RemoveAllTriangles();
    const int points = GetPointCount();
    if (points < 3)
        return 0;
    // 2. Sides rounded half up to the decimals the site shows of side lengths.
    const CBlockArray& settings = site != nullptr ? *site : CCom100::trBlockArray;
    TriangulatePoints(points, settings.m_Keta1[0]);
    if (GetSize() == 0)
        return 0;
    // 3. The first side straight down ('L') or up ('R').
    const CTriangle* head = GetTriangle(0);
    const double direction = MyAtan(&head->m_Pt[0], &head->m_Pt[1]);
    const double turn = head->m_Direction == kTriangleLeft ? -direction - kHalfPi : -direction + kHalfPi;
    const CDPoint origin(0.0, 0.0);
    for (int i = 0; i < (int)GetSize(); ++i) {
        for (CDPoint& corner : GetTriangle(i)->m_Pt)
            Rotate(corner, turn, &origin);
    }
    // 4.
    return (int)GetSize();
}
