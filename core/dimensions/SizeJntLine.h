// CSizeJntLine, the polyline length dimension: its dimension line is a polyline of its own (normally the
// measured polyline moved sideways), the value text shows the measured polyline's total length on one
// segment of it, the marks point along its first and last segments, and extension lines join the ends
// of the measured polyline to the ends of the dimension polyline.
#pragma once

#include "core/dimensions/SizeObj.h"
#include "core/geometry/DPoint.h"

class CArchive;
class CDC;
class CLine;
class CMyObList;
class CVect;
class CViewInfo;
class CWnd;

class CSizeJntLine : public CSizeObj {
    ZV_DECLARE_SERIAL(CSizeJntLine)
public:
    // Measured length 0, an empty dimension polyline (with the view's dimension line type), the value
    // text on segment 0, the dimension line drawn between the ends.
    CSizeJntLine();
    // Built on line: the dimension polyline starts as a copy of it and the measured length is its
    // length; null leaves the dimension without a polyline. The caller keeps line.
    explicit CSizeJntLine(CLine* line);
    // The four properties as given, on the empty polyline too; no message to the view.
    CSizeJntLine(int lineType, int layer, int scale, int group);
    // Every setting, point and the measured length of src, with copies of its marks, text and polyline.
    explicit CSizeJntLine(CSizeJntLine* src);
    ~CSizeJntLine() override;

    // ---- Dimension operations -------------------------------------------------------------------------
    UINT GetSizeType() override;
    // Non-zero: the value shows the measured length again (mode 3); 0: the typed string (mode 1).
    void SetIsAuto(int on) override;
    // The formatted measured length, whatever the value mode.
    CString GetScaleStr() override;
    using CSizeObj::GetScaleStr;

    // ---- Entity operations ----------------------------------------------------------------------------
    // The common dimension record, S and E, the extension-line flags, P3 and P4, then whether there is a
    // polyline, the measured length and the polyline's own record.
    void Serialize(CArchive& ar) override;
    void Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all) override;
    void DrawRot(CDC* dc, CWnd* view, CDPoint* centre, double angle, int passOn) override;
    void DrawMirror(CDC* dc, CWnd* view, CVect* axis, int passOn) override;
    void Rot(CDPoint* centre, double angle) override;
    void Mirror(CVect* axis) override;
    CStroke* Copy(CDPoint* d) override;
    // Points and polyline scaled about base; the measured length becomes the new polyline's length.
    // Gaps, overruns and the text distance keep their size.
    CStroke* CopyMagnify(CDPoint factors, CDPoint* base, int withSizes) override;
    CDPoint GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg,
                          int& index) override;
    // Index 0 P3, 1 P4, 2 the text origin, 4 and above the polyline's vertex index - 4.
    CDPoint GetOldPoint(CDPoint* p, int& index, double& dist) override;
    CVect GetMinMax() override;
    int IsStrokeCross(CVect* seg, double tol) override;
    int IsStrokeRgnRect(CVect* rect, int all) override;
    int IsStrokeRgnPoly(CLine* polygon, int all) override;
    void Offset(CDPoint* d, int all) override;
    int SetPointCapture(CDPoint* p) override;
    void ResetPointCapture() override;
    // Marks, text, the extension lines that are shown and a copy of the dimension polyline, placed as the
    // dimension is drawn now; a new list the caller owns.
    CMyObList* TransformIntoLines() override;
    // 0 when there is no dimension polyline, fewer than two of its points or no length to it.
    int Correct() override;
    // The dimension's rule, then the same property (the line type included) on the polyline.
    void SetProperty(UINT index, int value) override;
    using CSizeObj::SetProperty;

    // ---- What the linear dimensions have as well ----------------------------------------------------
    // The direction of the dimension line p-q for marks and text: +-pi/2 for an exactly vertical (or
    // empty) line, else MyAtan.
    double GetSizeLineAngle(CDPoint* p, CDPoint* q);
    // Puts the marks at S and E turned along the line S-E.
    void MarkRefresh() override;

    // ---- Fields -------------------------------------------------------------------------------------
    // The ends of the dimension line (S, E: the polyline's first and last point, refreshed from it before
    // each use) and the measured points (P3, P4: the ends of the measured polyline).
    CDPoint m_ptSizeS;
    CDPoint m_ptSizeE;
    CDPoint m_ptSubS;
    CDPoint m_ptSubE;
    CLine* m_pSizeLine = nullptr;   // owned: the dimension polyline
    double m_dLength = 0.0;         // the measured length

protected:
    // Takes a copy of line as the dimension polyline and its length as the measured length; null drops
    // the polyline.
    void SetSizeLine(CLine* line);
    double GetLineLength(CLine* line);
    // S and E from the polyline's first and last point (flags included); unchanged without two points.
    void SetSizePoint();
    // The segment of the polyline nearest to p; 0 without a segment.
    int GetNearSection(CDPoint* p);
    // The measured length whatever the segments (value mode 3).
    double GetScaleShadow(CStroke* measured, CStroke* dimLine) override;

    // What the linear dimensions have as well: the outer extension points, which this dimension does
    // not have ((0, 0)); the true length of the measured segment (value mode 2); the value text filled,
    // placed and drawn for the dimension line p1-p2 with measured points p3, p4 (without a context only
    // placed).
    CDPoint GetSizeExtS(CDPoint* from, CDPoint* to);
    CDPoint GetSizeExtE(CDPoint* from, CDPoint* to);
    double GetScaleReal(CStroke* measured) override;
    void DrawScaleText(CDC* dc, CWnd* view, int mode, CDPoint* p1, CDPoint* p2, CDPoint* p3, CDPoint* p4,
                       double angle, CDPoint* offset);

private:
    // The points a drawing works with: S, E, the measured points, the ends of the text segment and the
    // second and last-but-one point, which turn the marks.
    struct Layout {
        CDPoint start, end, measuredS, measuredE, textFrom, textTo, second, lastButOne;
    };
    // Places the value text and the marks as a drawing would, without drawing.
    void PlaceDerived();
    // The layout of the polyline as it stands; false without two points.
    bool TakeLayout(Layout& layout);
    // The text segment m_nTextPos as a valid index of the polyline's segments.
    int TextSection();
    // The signed distance of t from the segment a-b, positive on its left as read.
    double TextDistance(const CDPoint& t, const CDPoint& a, const CDPoint& b);
    // Text on the segment, extension lines and marks of a layout; without a context only the text and
    // the marks are placed.
    // A preview keeps the pen selected once (selectPen false).
    void DrawLayout(CDC* dc, CWnd* view, int mode, Layout& layout, CDPoint* offset, bool selectPen);
    // Every point of the layout through map (a rotation or a mirror of a preview).
    template <class Map>
    void DrawMappedPreview(CDC* dc, CWnd* view, Map map);
    // Flags of P3 and P4 by inside, the polyline's and the text's own region tests.
    template <class Inside, class Test>
    int RegionTest(int all, bool withEnds, Inside inside, Test test);
};
