// CSpline, the open smooth curve entity: a polyline of fit points through which a natural cubic spline
// runs, evaluated into a dense array of curve points (the locus cache) for drawing, picking and cutting.
#pragma once

#include "core/entities/Line.h"

#include <memory>
#include <span>
#include <vector>

class CSpline : public CLine {
    ZV_DECLARE_SERIAL(CSpline)
public:
    // Curve points per fit point, as the root of K - 2 (30 at load: 902 points per fit point).
    static int nLocusPoints;
    // Snap switch of the class, answered by SnapFilter (1 at load).
    static int bAbleSnap;

    // A polyline as CLine() makes one: the view's properties, no fit points, no cache.
    CSpline();
    // The four properties as CLine(lineType, layer, scale, group) takes them, no view query; no fit
    // points, no cache.
    CSpline(int lineType, int layer, int scale, int group);
    // Frees the cache; the polyline part frees the fit points.
    ~CSpline() override;

    // ---- Drawing ----------------------------------------------------------------------------------
    // Mode 1 draws the curve as one polyline with the selected pen (fit points displaced by +offset:
    // all of them, or the flagged ones); other modes draw it with the entity's line type.
    void Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all) override;
    void Draw2(CDC* dc, CWnd* view, CLineType2* lineType, int mode, CDPoint* offset, int all);
    // Previews of the rotated or mirrored curve with the pen the caller selected; the cache as it stands.
    void DrawRot(CDC* dc, CWnd* view, CDPoint* centre, double angle, int passOn) override;
    void DrawMirror(CDC* dc, CWnd* view, CVect* axis, int passOn) override;

    // ---- Picking (on the cache) --------------------------------------------------------------------
    CDPoint GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg,
                          int& index) override;
    // Rebuilds the cache when there is one and boxes the curve; the fit points' box when no curve can
    // be built.
    CVect GetMinMax() override;
    // 1 when a locus segment crosses seg strictly inside both; the tolerance is not used.
    int IsStrokeCross(CVect* seg, double tol) override;

    // ---- Copies and transforms --------------------------------------------------------------------
    CStroke* Copy(CDPoint* d) override;
    CStroke* CopyMagnify(CDPoint factors, CDPoint* base, int withSizes) override;
    // The fit points as the polyline's move; with all set the cache moves along.
    void Offset(CDPoint* d, int all) override;
    // A copy of the whole spline (a spline is one section); the point is not used.
    CObject* SectionPicup(CDPoint* p) override;
    // The segment from cache point first to cache point first + count (or the last one); null when
    // first lies past the cache.
    CVect* GetVect(int first, int count) override;
    // A new polyline through all cache points.
    CLine* GetEdgeLine() override;
    UINT GetStrokeType() override;
    int SnapFilter() override;
    int IsPolygon() override;

    // ---- Intersections and cutting ----------------------------------------------------------------
    CDPArray* MakeCrossPointArray(CStroke* other) override;
    // Open spline pieces through this spline's fit points and the cut points.
    CMyObList* Cut(CDPArray* cutPoints) override;
    // Flags every point with the span of its nearest locus segment and orders the points along the curve.
    void SortPoints(CDPArray* points) override;

    // ---- DXF input --------------------------------------------------------------------------------
    // What SetFromDxf answers for a spline whose flags close it: the caller makes it a closed spline.
    static constexpr int kDxfReadClosed = 2;
    // Reads a SPLINE body by its fit points: 1 open, kDxfReadClosed closed, -1 fewer than two fit points.
    int SetFromDxf(CStdioFile* file, dxfLTypes* context, CString& value) override;
    // One lightweight polyline through every nLocusPoints-th point of the curve as drawn and its last
    // point (its fit points when they make no curve), so that other programs, and this one reading the
    // file, show the curve and not the polygon of its fit points.
    void WriteDxf(OdSmartPtr<OdDbDatabase> db, double scale, CDPoint* origin, CDPoint* base, CString layer,
                  CPen* pen, CLineType2* lineType) override;

    // ---- The curve --------------------------------------------------------------------------------
    // Rebuilds the cache from the fit points, displaced by +offset (all of them, or the flagged ones).
    virtual void SetLocusArray(CDPoint* offset, int all);
    virtual int GetSplineType();

    // The number of cache points (0 without a cache) and cache point i (null outside).
    int GetLocusSize() const { return m_locusSize; }
    const CDPoint* GetLocus(int i) const { return i >= 0 && i < m_locusSize ? &m_locus[i] : nullptr; }

protected:
    // The table of the n fit points being evaluated (m_tableSize of them).
    virtual void MakeTable(double* x, double* y, double* p, double* zx, double* zy);
    virtual CDPoint Spline(double* x, double* y, double t, double* p, double* zx, double* zy);
    // out[r] = Spline(x, y, r / (size - 1), ...) for r = 1 .. size - 1, in one run.
    virtual void SplineRun(double* x, double* y, double* p, double* zx, double* zy, int size, CDPoint* out);

    // Curve points per fit point: nLocusPoints squared plus 2.
    int GetLucusPoints();
    // A new array of count x GetLucusPoints() points at (0, 0) with flag 0; the caller owns it.
    CDPoint* GetNewLocation(int count);
    // Replaces the cache by a new array of size points (owned from then on).
    void SetLocus(CDPoint* locus, int size);
    // The stored fit points less a repeated last point.
    int GetEffectiveCount();
    // x and y of the first count fit points, displaced by +offset when all is set or a point is flagged.
    void GetWorkPoints(int count, CDPoint* offset, int all, double* x, double* y);
    // Builds the cache from the fit points unless there is one.
    void EnsureLocus();
    // Where the curve points go: into the cache; into the working buffer every spline shares (valid
    // until the next curve is built there); or only their box, as two points in the working buffer,
    // the lowest corner and the highest (where it cannot be told without them, all the points).
    enum class LocusUse { Keep, Work, Box };
    // The curve points of the fit points displaced by +offset (all of them, or the flagged ones), as
    // use says. When the fit points make no curve: the cache as it stands for Keep, otherwise nothing.
    virtual std::span<const CDPoint> BuildLocus(CDPoint* offset, int all, LocusUse use);
    // The curve that Draw, Fill and GetMinMax take: built into the cache when there is one (so that it
    // follows the last drawing, as picking expects) or when the offset moves points (a preview);
    // otherwise into the working buffer, so that drawing and measuring a drawing keep no cache.
    std::span<const CDPoint> CurrentLocus(CDPoint* offset, int all);
    // The K x n points of the straight segment between the two points, flags 0, as use says.
    std::span<const CDPoint> FillStraight(double x0, double y0, double x1, double y1, int n, LocusUse use);
    // The K x n points from the table of the n work points, as use says.
    std::span<const CDPoint> FillCurve(double* x, double* y, int n, LocusUse use);
    // Draw2 once the fit points are known to make a curve: pen, vertex marks at every stored point,
    // the rebuilt cache drawn by the line type (solid with the pen when there is none).
    void DrawLocus(CDC* dc, CWnd* view, CLineType2* lineType, int mode, CDPoint* offset, int all);
    // Gives target the properties and copies of the fit points of this spline (and of the cache when
    // withCache is set and there is one), each point placed at base + factors x (p - base) - shift.
    void CopyInto(CSpline& target, CDPoint factors, CDPoint base, CDPoint shift, bool withCache);
    // A new spline of class T made by CopyInto with the cache; Copy, CopyMagnify and SectionPicup of
    // both spline classes.
    template <class T>
    T* NewCopy(CDPoint factors, CDPoint base, CDPoint shift)
    {
        T* copy = new T();
        try {
            CopyInto(*copy, factors, base, shift, true);
        } catch (...) {
            delete copy;
            throw;
        }
        return copy;
    }
    // Copy and CopyMagnify of both spline classes: the copy, moved by minus d or scaled, takes this
    // spline's cache along when there is one and builds none otherwise (drawing and measuring need
    // none, and picking builds it when first asked), so that placing a block of splines many times
    // does not keep a cache per copy.
    template <class T>
    T* NewMovedCopy(CDPoint* d)
    {
        return NewCopy<T>(CDPoint(1.0, 1.0), CDPoint(0.0, 0.0), d ? *d : CDPoint(0.0, 0.0));
    }
    template <class T>
    T* NewScaledCopy(CDPoint factors, CDPoint* base)
    {
        return NewCopy<T>(factors, base ? *base : CDPoint(0.0, 0.0), CDPoint(0.0, 0.0));
    }

    CDPoint* m_locus = nullptr;     // the locus cache, owned
    int m_locusSize = 0;            // its length when it was built
    int m_tableSize = 0;            // the number of work points while a table is made and evaluated
};
