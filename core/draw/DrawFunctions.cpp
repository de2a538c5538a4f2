// The paper drawing functions: figures in paper millimetres converted through the view transform and
// drawn on a device context, and the drawing of a point array as symbols.
#include "core/draw/DrawFunctions.h"

#include "core/draw/DrawModes.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/geometry/DevicePoints.h"
#include "core/geometry/ViewInfo.h"
#include "core/linetypes/LineType2.h"
#include "platform/gdi/Dc.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <cmath>
#include <vector>

int g_drawShowVertex = 0;
int g_drawLocusPoints = kDefaultLocusPoints;

namespace {

// Half the side of the vertex mark, in device pixels.
constexpr int kVertexMarkHalf = 2;
// The yellow of the origin mark.
constexpr COLORREF kOriginMarkColor = RGB(255, 255, 0);

bool IsFinitePoint(const CDPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

CDPoint PointAtAngle(const CDPoint& centre, double r, double angle)
{
    return CDPoint(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle));
}

void LineBetween(CDC* dc, CPoint from, CPoint to)
{
    dc->MoveTo(from);
    dc->LineTo(to);
}

// Raises end by whole turns until it is not below start (arcs run counter-clockwise). An arc of more
// than one turn is drawn as the one turn from its start brought into 0 .. 2pi, as the chord walks of the
// entities take it, so that angles however far apart cost what a circle costs. False for angles no
// drawing holds: not finite, or end more than kMaxArcTurns turns below start.
bool RaiseEndAngle(double& start, double& end)
{
    if (!std::isfinite(start) || !std::isfinite(end))
        return false;
    for (int turns = 0; end < start; ++turns) {
        if (turns == kMaxArcTurns)
            return false;
        end += kTwoPi;
    }
    if (end - start > kTwoPi) {
        start = NormalizeAngle(start);
        end = start + kTwoPi;
    }
    return true;
}

}  // namespace

std::vector<CDPoint> ChordChain(const CDPoint& c, double r, double start, double end)
{
    const double sweep = end - start;
    double step = GetArcStep(r);
    step = step > 0.0 ? CappedChordStep(sweep, step) : sweep / kMaxArcSteps;
    // The bound keeps an accumulation that no longer moves (huge angles) from running on. The count is
    // held at it while still a double: angles that are no numbers, an end below the start or a step
    // that is none give the two ends alone.
    int maxSteps = 0;
    if (std::isfinite(sweep) && sweep > 0.0 && std::isfinite(step) && step > 0.0)
        maxSteps = (int)std::min(sweep / step + 1.0, kMaxArcSteps + 1.0);

    // Sized for the most points first and cut to those laid: a chain has thousands at most.
    std::vector<CDPoint> chain((size_t)maxSteps + 2);
    size_t laid = 0;
    chain[laid++] = PointAtAngle(c, r, start);
    double angle = start + step;
    for (int k = 0; k < maxSteps && angle < end; ++k, angle += step)
        chain[laid++] = PointAtAngle(c, r, angle);
    chain[laid++] = PointAtAngle(c, r, end);
    chain.resize(laid);
    return chain;
}

namespace {

// An arc below kChordArcRadius as one device call: the ellipse for the full turn from 0, else the
// device arc between the radials of start and end; the vertex marks at both ends and the centre.
void DrawDeviceArc(CDC* dc, CViewInfo* vi, const CDPoint& c, double r, double start, double end)
{
    const CDPoint startPoint = PointAtAngle(c, r, start);
    const CDPoint endPoint = PointAtAngle(c, r, end);
    CPoint startDev = vi->PapToView(&startPoint);
    CPoint endDev = vi->PapToView(&endPoint);
    CPoint upperLeft = vi->PapToView(c.x - r, c.y + r);
    CPoint lowerRight = vi->PapToView(c.x + r, c.y - r);
    if (start == 0.0 && std::fabs(end - kTwoPi) < kEpsilon)
        dc->Ellipse(upperLeft.x, upperLeft.y, lowerRight.x, lowerRight.y);
    else
        dc->Arc(upperLeft.x, upperLeft.y, lowerRight.x, lowerRight.y, startDev.x, startDev.y, endDev.x, endDev.y);
    if (g_drawShowVertex) {
        MyVertexMarkDev(dc, vi, startDev.x, startDev.y);
        MyVertexMarkDev(dc, vi, endDev.x, endDev.y);
        MyVertexMark(dc, vi, c);
    }
}

// The vertex marks of a chord arc, when they are shown: its start point, its centre and its end point.
void DrawArcMarks(CDC* dc, CViewInfo* vi, const CDPoint& first, const CDPoint& centre, const CDPoint& last)
{
    if (!g_drawShowVertex)
        return;
    MyVertexMark(dc, vi, first);
    MyVertexMark(dc, vi, centre);
    MyVertexMark(dc, vi, last);
}

// An arc as a chain of chords from start to end (end already raised past start), with the vertex marks
// at its two ends when they are shown: the first mark goes between the move to the start and the
// first chord.
void DrawChordArc(CDC* dc, CViewInfo* vi, const CDPoint& c, double r, double start, double end)
{
    const std::vector<CDPoint> chain = ChordChain(c, r, start, end);
    const std::vector<POINT> device = PaperToDevice(*vi, chain);
    dc->MoveTo(device.front());
    if (g_drawShowVertex)
        MyVertexMark(dc, vi, chain.front());
    for (size_t i = 1; i < device.size(); ++i)
        dc->LineTo(device[i]);
    if (g_drawShowVertex)
        MyVertexMark(dc, vi, chain.back());
}

// True when laying the dash pattern along a length would take more than kMaxDashRepeatsPerEdge
// repetitions: an arc of a radius no drawing holds, drawn solid rather than in millions of dashes.
bool HasTooManyDashes(const CLineType2& lineType, double length)
{
    double period = 0.0;
    for (int i = 0; i < lineType.UsedSegmentCount(); ++i)
        if (lineType.m_segments[i] > 0.0)
            period += lineType.m_segments[i];
    return period > 0.0 && !(length / period <= kMaxDashRepeatsPerEdge);
}

}  // namespace

int ShiftDevice(int value, int by)
{
    long long moved = (long long)value + by;
    return (int)std::clamp(moved, (long long)INT_MIN, (long long)INT_MAX);
}

// ---------------------------------------------------------------------------------------------
// Lines, rectangles and triangles

void MyLine(CDC* dc, CViewInfo* vi, CDPoint* a, CDPoint* b)
{
    if (dc == nullptr || vi == nullptr || a == nullptr || b == nullptr)
        return;
    LineBetween(dc, vi->PapToView(a), vi->PapToView(b));
}

void MyLine(CDC* dc, CViewInfo* vi, double x1, double y1, double x2, double y2)
{
    CDPoint a(x1, y1);
    CDPoint b(x2, y2);
    MyLine(dc, vi, &a, &b);
}

void MyRect(CDC* dc, CViewInfo* vi, CDPoint* a, CDPoint* b)
{
    if (dc == nullptr || vi == nullptr || a == nullptr || b == nullptr)
        return;
    CPoint first = vi->PapToView(a);
    CPoint second = vi->PapToView(b);
    dc->Rectangle(std::min(first.x, second.x), std::min(first.y, second.y),
                  ShiftDevice(std::max(first.x, second.x), 1), ShiftDevice(std::max(first.y, second.y), 1));
}

void MyRect2(CDC* dc, CViewInfo* vi, CDPoint* p, double d)
{
    if (p == nullptr)
        return;
    CDPoint lower(p->x - d, p->y - d);
    CDPoint upper(p->x + d, p->y + d);
    MyRect(dc, vi, &lower, &upper);
}

void MyTriangle(CDC* dc, CViewInfo* vi, CDPoint* p, double a)
{
    if (dc == nullptr || vi == nullptr || p == nullptr)
        return;
    CPoint top = vi->PapToView(p->x, p->y + 2.0 * a);
    CPoint left = vi->PapToView(p->x - kSqrt3 * a, p->y - a);
    CPoint right = vi->PapToView(p->x + kSqrt3 * a, p->y - a);
    dc->MoveTo(top);
    dc->LineTo(left);
    dc->LineTo(right);
    dc->LineTo(top);
}

void LinesThrough(CDC* dc, CViewInfo* vi, std::span<const CDPoint> paper)
{
    if (dc == nullptr || vi == nullptr || paper.empty())
        return;
    const std::vector<POINT> device = PaperToDevice(*vi, paper);
    dc->MoveTo(device.front());
    for (size_t i = 1; i < device.size(); ++i)
        dc->LineTo(device[i]);
}

// ---------------------------------------------------------------------------------------------
// Circles and arcs

double GetArcStep(double r)
{
    return kPi / (kArcStepPerLocusPoint * g_drawLocusPoints + kArcStepBase + r / kArcStepRadiusDivisor);
}

double CappedChordStep(double sweep, double step)
{
    return sweep / step > kMaxArcSteps ? sweep / kMaxArcSteps : step;
}

void MyCircle(CDC* dc, CViewInfo* vi, CDPoint* c, double r)
{
    if (dc == nullptr || vi == nullptr || c == nullptr)
        return;
    CGdiObject* previousBrush = dc->SelectStockObject(HOLLOW_BRUSH);
    CPoint lowerLeft = vi->PapToView(c->x - r, c->y - r);
    CPoint upperRight = vi->PapToView(c->x + r, c->y + r);
    dc->Ellipse(lowerLeft.x, lowerLeft.y, upperRight.x, upperRight.y);
    if (g_drawShowVertex)
        MyVertexMark(dc, vi, *c);
    if (previousBrush != nullptr)
        dc->SelectObject(previousBrush);
}

void MyArc(CDC* dc, CViewInfo* vi, CDPoint* c, double r, double start, double end)
{
    if (dc == nullptr || vi == nullptr || c == nullptr || !IsFinitePoint(*c) || !std::isfinite(r))
        return;
    if (r < kChordArcRadius) {
        if (std::isfinite(start) && std::isfinite(end))
            DrawDeviceArc(dc, vi, *c, r, start, end);
        return;
    }
    if (!RaiseEndAngle(start, end))
        return;
    DrawChordArc(dc, vi, *c, r, start, end);
}

void MyArcLType(CDC* dc, CViewInfo* vi, CLineType2* lineType, int mode, CDPoint* c, double r, double start,
                double end)
{
    if (dc == nullptr || vi == nullptr || lineType == nullptr || c == nullptr || !IsFinitePoint(*c) ||
        !std::isfinite(r) || !std::isfinite(start) || !std::isfinite(end))
        return;

    // 1. Nothing to draw when the circle's box lies outside what the context shows.
    CPoint upperLeft = vi->PapToView(c->x - r, c->y + r);
    CPoint lowerRight = vi->PapToView(c->x + r, c->y - r);
    CRect box(ShiftDevice(upperLeft.x, 1), upperLeft.y, lowerRight.x, ShiftDevice(lowerRight.y, 1));
    if (dc->m_hAttribDC != nullptr && !dc->RectVisible(&box))
        return;

    // 2. A small solid arc is one device call.
    if (r < kChordArcRadius && lineType->m_style == kStyleSolid) {
        DrawDeviceArc(dc, vi, *c, r, start, end);
        return;
    }

    // 3. Otherwise chords: plain for the rubber band, with the dash pattern in every other mode.
    if (!RaiseEndAngle(start, end))
        return;
    std::vector<CDPoint> chain = ChordChain(*c, r, start, end);
    if (mode == kDrawRubber) {
        LinesThrough(dc, vi, chain);
        DrawArcMarks(dc, vi, chain.front(), *c, chain.back());
        return;
    }
    DrawArcMarks(dc, vi, chain.front(), *c, chain.back());
    if (HasTooManyDashes(*lineType, std::fabs(r) * (end - start))) {
        const std::vector<POINT> device = PaperToDevice(*vi, chain);
        dc->Polyline(device.data(), (int)device.size());
        return;
    }
    lineType->DrawChain(chain, dc, vi);
}

void MyCircleLType(CDC* dc, CViewInfo* vi, CLineType2* lineType, int mode, CDPoint* c, double r)
{
    MyArcLType(dc, vi, lineType, mode, c, r, 0.0, kTwoPi);
}

// ---------------------------------------------------------------------------------------------
// Symbols and vertex marks

void Symbol(CDC* dc, CViewInfo* vi, CDPoint* p, unsigned int kind)
{
    if (dc == nullptr || vi == nullptr || p == nullptr)
        return;
    const CPoint at = vi->PapToView(p);
    auto device = [&](int dx, int dy) { return CPoint(ShiftDevice(at.x, dx), ShiftDevice(at.y, dy)); };
    auto diagonalCross = [&](int half) {
        LineBetween(dc, device(-half, -half), device(half, half));
        LineBetween(dc, device(half, -half), device(-half, half));
    };

    switch (kind) {
    case 0:  // plus
        LineBetween(dc, device(-1, 0), device(1, 0));
        LineBetween(dc, device(0, -1), device(0, 1));
        break;
    case 1: {  // circle with a diagonal cross
        CPoint topLeft = device(-4, -4);
        CPoint bottomRight = device(5, 5);
        dc->Ellipse(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
        diagonalCross(3);
        break;
    }
    case 2:  // diagonal cross
        diagonalCross(3);
        break;
    case 3: {  // origin mark: a yellow circle with an x arrow and a y arrow, and a black cross
        CPen yellowPen;
        yellowPen.CreatePen(PS_SOLID, 1, kOriginMarkColor);
        CPen* previousPen = dc->SelectObject(&yellowPen);
        CGdiObject* previousBrush = dc->SelectStockObject(WHITE_BRUSH);
        CPoint topLeft = device(-10, -10);
        CPoint bottomRight = device(10, 10);
        dc->Ellipse(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
        // Offsets (dx, dy) upwards: the x arrow 80 pixels long, back to the origin, the y arrow.
        static const int arrows[][2] = {{60, 0}, {60, 5},  {80, 0}, {60, -5}, {60, 0}, {0, 0},
                                        {0, 60}, {5, 60},  {0, 80}, {-5, 60}, {0, 60}};
        POINT outline[std::size(arrows)];
        for (size_t i = 0; i < std::size(arrows); ++i)
            outline[i] = device(arrows[i][0], -arrows[i][1]);
        dc->Polyline(outline, (int)std::size(arrows));
        dc->SelectStockObject(BLACK_PEN);
        diagonalCross(7);
        if (previousPen != nullptr)
            dc->SelectObject(previousPen);
        if (previousBrush != nullptr)
            dc->SelectObject(previousBrush);
        yellowPen.DeleteObject();
        break;
    }
    default:
        break;
    }
}

void MyVertexMark(CDC* dc, CViewInfo* vi, CDPoint p)
{
    if (dc == nullptr || vi == nullptr)
        return;
    CPoint at = vi->PapToView(&p);
    MyVertexMarkDev(dc, vi, at.x, at.y);
}

void MyVertexMarkDev(CDC* dc, CViewInfo* vi, int X, int Y)
{
    if (dc == nullptr)
        return;
    dc->Rectangle(ShiftDevice(X, -kVertexMarkHalf), ShiftDevice(Y, -kVertexMarkHalf),
                  ShiftDevice(X, kVertexMarkHalf), ShiftDevice(Y, kVertexMarkHalf));
}

// ---------------------------------------------------------------------------------------------
// Point arrays

void CDPArray::Draw(CDC* dc, CViewInfo* vi)
{
    for (int i = 0; i < GetSize(); ++i) {
        if (CDPoint* point = GetPt(i))
            Symbol(dc, vi, point, 1);
    }
}
