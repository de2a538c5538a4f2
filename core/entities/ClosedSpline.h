// CClosedSpline, the closed smooth curve entity: a periodic cubic spline through its fit points, whose
// last stored point repeats the first (the closing point); it can be filled.
#pragma once

#include "core/entities/Spline.h"

class CClosedSpline : public CSpline {
    ZV_DECLARE_SERIAL(CClosedSpline)
public:
    // As CSpline(): the view's properties, no points, no cache.
    CClosedSpline();
    // Copies of the open spline's fit points and one more copy of its first point as the closing
    // point, and its properties; no cache. The open spline is not changed.
    explicit CClosedSpline(CSpline* open);
    ~CClosedSpline() override;

    // Mode 1 draws the curve with the selected pen, as moves and lines; other modes use the line type.
    void Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all) override;
    void Draw2(CDC* dc, CWnd* view, CLineType2* lineType, int mode, CDPoint* offset, int all);
    // Paints the inside of the curve in the fill colour without an outline.
    void Fill(CDC* dc, CWnd* view) override;

    CStroke* Copy(CDPoint* d) override;
    CStroke* CopyMagnify(CDPoint factors, CDPoint* base, int withSizes) override;
    CObject* SectionPicup(CDPoint* p) override;
    int IsPolygon() override;

    int GetSplineType() override;

protected:
    std::span<const CDPoint> BuildLocus(CDPoint* offset, int all, LocusUse use) override;
    void MakeTable(double* x, double* y, double* p, double* zx, double* zy) override;
    CDPoint Spline(double* x, double* y, double t, double* p, double* zx, double* zy) override;
    void SplineRun(double* x, double* y, double* p, double* zx, double* zy, int size, CDPoint* out) override;

    // The number of points the curve is made of, the closing point included: the stored points less
    // the rubber-band point (before the closing point) when it repeats the point before it.
    int GetClosedCount();
};
