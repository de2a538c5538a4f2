// CSizeArc, the arc-length dimension: a dimension arc concentric with the measured arc, two radial
// extension lines from the ends of the measured arc, the end marks on the dimension arc's ends along its
// tangents and the value text along the arc. The value is the dimension arc's sweep times the radius of
// the measured arc.
#pragma once

#include "core/dimensions/SizeObj.h"
#include "core/geometry/DPoint.h"

#include <functional>
#include <memory>

class CArc;
class CArchive;
class CDC;
class CLine;
class CMyObList;
class CStroke;
class CText;
class CVect;
class CViewInfo;
class CWnd;

class CSizeArc : public CSizeObj {
    ZV_DECLARE_SERIAL(CSizeArc)
public:
    // The base defaults, a dimension arc of radius 0 at the origin (type 1, angles 0 .. 2 pi), both
    // measured points at the origin, both extension lines on and the arc length as the value.
    CSizeArc();
    // The dimension arc is a copy of the measured arc a; the measured points are a's start and end.
    explicit CSizeArc(CArc* a);
    // The four properties as given; no message to the view; otherwise as the default constructor.
    CSizeArc(int lineType, int layer, int scale, int group);
    // The base copy, a copy of src's dimension arc, both measured points and both extension-line flags.
    explicit CSizeArc(CSizeArc* src);
    ~CSizeArc() override;

    // ---- The dimension arc ----------------------------------------------------------------------------
    // Copies (with flags) of the dimension arc's cached start, middle and end point, and its centre.
    CDPoint GetSizeS();
    CDPoint GetSizeM();
    CDPoint GetSizeE();
    CDPoint GetOri();
    // Sets the centre only; the cached points stay.
    void SetOri(CDPoint* p);
    // That cached point takes p and the arc is fitted again through its three points.
    void SetSizeS(CDPoint* p);
    void SetSizeM(CDPoint* p);
    void SetSizeE(CDPoint* p);
    // arc's radius := r, cached points recomputed (their flags cleared).
    void SetRad(double r, CArc* arc);
    // Start and end angle of the extended dimension line of arc (null: the dimension arc): the outer
    // extension, a length along the arc, turned into an angle by the radius.
    double GetSizeExtS(CArc* arc = nullptr);
    double GetSizeExtE(CArc* arc = nullptr);
    // The dimension line after the arrangement, with the selected pen.
    void DrawSizeArc(CDC* dc, CViewInfo* view, CArc* arc);
    // Fills (unless the value is manual), places and draws the value text along dimArc; measured is the
    // measured arc the value comes from.
    void DrawScaleText(CDC* dc, CWnd* view, int mode, CArc* dimArc, CArc* measured);

    // ---- CStroke operations -----------------------------------------------------------------------
    // The base record, the dimension arc's own record, the two extension-line flags, the two measured
    // points.
    void Serialize(CArchive& ar) override;
    void Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all) override;
    void DrawRot(CDC* dc, CWnd* view, CDPoint* centre, double angle, int passOn) override;
    void DrawMirror(CDC* dc, CWnd* view, CVect* axis, int passOn) override;
    CDPoint GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg,
                          int& index) override;
    // The nearest of the arc's start (0), middle (1), end (2), the measured start (3) and end (4) and the
    // text origin (5).
    CDPoint GetOldPoint(CDPoint* p, int& index, double& dist) override;
    CVect GetMinMax() override;
    int IsStrokeCross(CVect* seg, double tol) override;
    int IsStrokeRgnRect(CVect* rect, int all) override;
    int IsStrokeRgnPoly(CLine* polygon, int all) override;
    CStroke* Copy(CDPoint* d) override;
    // Equal factors: an arc-length dimension scaled about base. Different factors: a polyline length
    // dimension with a manual value along the scaled arc.
    CStroke* CopyMagnify(CDPoint factors, CDPoint* base, int withSizes) override;
    void Rot(CDPoint* centre, double angle) override;
    // The measured points change places, since the mirrored arc runs the other way.
    void Mirror(CVect* axis) override;
    void Offset(CDPoint* d, int all) override;
    int SetPointCapture(CDPoint* p) override;
    void ResetPointCapture() override;
    CMyObList* TransformIntoLines() override;

    // ---- CSizeObj operations ----------------------------------------------------------------------
    UINT GetSizeType() override;
    // 3 (measured) when on, else 1 (manual).
    void SetIsAuto(int on) override;
    // The formatted arc length, whatever the value mode.
    CString GetScaleStr() override;
    using CSizeObj::GetScaleStr;
    int GetSubLinePoints(CDPoint onLine, CDPoint measured, CDPoint unused, CDPoint* from,
                         CDPoint* to) override;
    // Puts the marks at the ends of the dimension arc turned as they are drawn.
    void MarkRefresh() override;

    CArc* m_pDimArc = nullptr;      // owned: the dimension arc, type 1
    CDPoint m_ptMeasuredS;          // start of the measured arc: measured end of the start extension line
    CDPoint m_ptMeasuredE;          // end of the measured arc

protected:
    // The sweep of dimLine (an arc) times the radius of measured (an arc); 0 when either is missing.
    double GetScaleShadow(CStroke* measured, CStroke* dimLine) override;
    // The counter-clockwise sweep of the arc from its start to its end point, 0 .. 2 pi.
    double GetScaleAngle(CStroke* dimLine) override;
    // One-sided arrow heads turned after the half of the circle the arc's middle lies in (a is the
    // middle point, b the centre).
    void WhichTypeUorD(CMarkPoint* mark, CDPoint* a, CDPoint* b, double angle) override;

    // A copy of arc with the radius |centre - at|: the measured arc of a dimension arc.
    static CArc* MeasuredArcOf(CArc* arc, const CDPoint& at);
    // The measured arc as drawing and stretching use it: MeasuredArcOf(arc, start), whose cached start
    // and end are then start and end themselves (with their capture flags).
    static CArc* MeasuredArcThrough(CArc* arc, const CDPoint& start, const CDPoint& end);
    // Text, dimension line, extension lines from start and end (the measured ends) and marks of the
    // dimension arc arc with the measured arc measured.
    void DrawPlaced(CDC* dc, CWnd* view, CViewInfo* vi, int mode, CArc* arc, CArc* measured,
                    const CDPoint& start, const CDPoint& end);
    // The first captured handle of arc (its start, end, then middle point), moved by shift, gives arc its
    // new radius about its centre; false when none is captured.
    bool StretchRadiusAtHandle(CArc* arc, const CDPoint& shift);
    // A drawing preview's end: DrawPlaced, then the text placement saved before the preview put back
    // when the preview changed it.
    void DrawPreviewAndRestore(CDC* dc, CWnd* view, CViewInfo* vi, int mode, CArc* arc, CArc* measured,
                               const CDPoint& start, const CDPoint& end, const TextPlacement& saved);
    // The text position code and distance for the value text dragged to t beside arc.
    void DragText(const CDPoint& t, CArc* arc);
    // Equal factors: sameKind (a copy of this, taken over) scaled about base; different factors: a polyline
    // length dimension along the scaled arc (sameKind deleted).
    CStroke* MagnifiedCopy(CSizeArc* sameKind, CDPoint factors, CDPoint* base, int withSizes);
    // What either kind of scaled copy takes from this dimension: the magnified value text (when there is
    // one) in place of copy's own, this dimension's measured points scaled about origin into measuredS and
    // measuredE (copy's own fields), and the extension-line gap and overrun times factors.x.
    void GiveScaledParts(CSizeObj* copy, CDPoint& measuredS, CDPoint& measuredE, std::unique_ptr<CText> text,
                         const CDPoint& factors, const CDPoint& origin);
    // The offset of the whole dimension (every point taken along): dimension arc, measured points, text.
    void OffsetWhole(CDPoint* d);
    // The capture flag of the dimension arc's centre.
    void SetCentreFlag(INT_PTR flag);
    // The region test of IsStrokeRgnRect and IsStrokeRgnPoly: inside tests a point, arcTest and textTest
    // run the arc's and the text's own test with the whole flag.
    int RegionTest(int whole, const std::function<int(CDPoint*)>& inside,
                   const std::function<int(CArc*, int)>& arcTest, const std::function<int(CText*, int)>& textTest);
    // Appends arc's polyline (from its start to its end angle) with this dimension's properties.
    void AppendArcLines(CMyObList* list, CArc* arc);
};
