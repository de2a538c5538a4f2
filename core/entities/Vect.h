// CVect, the straight segment between two points, which is also the axis-aligned box they span, and the
// free functions on segments: mirroring a point, crossing, division points and points along a segment.
#pragma once

#include "core/entities/Stroke.h"
#include "core/geometry/DPoint.h"

// A segment from start to end. As a box (bounding boxes, pick rectangles) start is the lower-left and
// end the upper-right corner. It has the base properties of a default entity but never reads them, is
// never placed in a document and has no archive record.
class CLine;

class CVect : public CStroke {
    ZV_DECLARE_DYNAMIC(CVect)
public:
    CVect() = default;
    // Copies the two points (flags included); the base properties are a default entity's.
    CVect(const CVect& other);
    CVect(CDPoint a, CDPoint b);
    CVect(double x1, double y1, double x2, double y2);
    ~CVect() override;

    // Copies the two points; the base properties of this segment stay.
    CVect& operator=(const CVect& other);
    // Move both points by plus or minus d; the flags stay.
    CVect& operator+=(const CDPoint& d);
    CVect& operator-=(const CDPoint& d);
    // Equal when start equals start and end equals end (kEpsilon rule); the reversed segment differs.
    bool operator==(const CVect& other) const;
    bool operator!=(const CVect& other) const;

    double GetLength() const;
    // Direction from start to end, radians in (-pi, pi].
    double GetAngle() const;
    // Exchanges start and end.
    void Reverse();
    double GetWidth() const;
    double GetHeigt() const;
    // A new two-point polyline (caller owns) on the segment's line, reaching 10000 mm beyond each end:
    // end - 10000 u, start + 10000 u with u the unit vector from start to end. A segment of length 0
    // has no direction; it gives the horizontal line through its start.
    CLine* CreateLongLine();

    // (start + end) / 2 with the flag of start.
    CDPoint GetMidPoint() override;
    // A copy of the segment (caller owns) when first is 0 or less, null when first is greater.
    CVect* GetVect(int first, int count) override;
    // The division point nearest to p when the segment is divided into n parts; (0, 0) when the
    // segment is shorter than kEpsilon, n is below 1 or p is null.
    CDPoint BunkatuP(double n, CDPoint* p) override;

    // 1 when p lies in the box, borders included. Orders the box's x values in place, and its y values
    // too once p is within the x range: a box with unordered corners is changed by the test.
    int VectRgn(CDPoint* p);
    // 1 when all four corners of r lie in this box (each tested as above).
    int VectRgn(CVect* r);
    // 1 when the two boxes (corners ordered) do not overlap; boxes that touch overlap.
    int IsRectOuter(CVect* r) const;
    // Distance from p to the segment: to the foot of the perpendicular, or to the nearer end point
    // when the foot lies outside.
    double GetDistance(CDPoint* p) const;

    CDPoint start;
    CDPoint end;
};

// Reflects p in place across the infinite line through axis.
void MirrorPoint(CVect* axis, CDPoint& p);
// CrossLL of the end points of two segments: -1 parallel (out not written; also for a null segment),
// else 1 when the crossing lies on a plus 2 when it lies on b.
int CrossLL(double tol, CVect* a, CVect* b, CDPoint& out);
// For a point already known to lie on the line of v: 1 when it is nearer than tol to an end point, or
// its x lies strictly between the x values of the ends, or its y strictly between their y values.
int IsPointInVect(double tol, CVect* v, CDPoint* p);
// out = start + d along the segment (written in any case; start itself for a segment of length 0);
// 1 when 0 <= d <= length.
int OnLineP(CVect* v, double d, CDPoint& out);
// Snaps p to the nearest division point of v divided into n equal parts. 0 (out untouched) when v is
// shorter than kEpsilon or n is below 1 or not finite; otherwise 1.
int BunkatuGrv(CVect* v, double n, CDPoint* p, CDPoint& out);
// The box no point has widened yet (lower-left at +kFarDistance, upper-right at -kFarDistance), and
// the widening of a box to take in p: every bounding box of the entities is built with these two.
CVect EmptyBox();
void GrowBox(CVect& box, const CDPoint& p);

// A segment drawn start to end with MyLine; a null segment draws nothing.
void MyLine(CDC* dc, CViewInfo* vi, CVect* s);
