// CArc, the circle and circular-arc entity: a full circle (type 0) or an arc running counter-clockwise
// from a start to an end angle, with three cached points on it that serve as snap points and handles.
#pragma once

#include "core/entities/Stroke.h"
#include "core/geometry/Constants.h"
#include "core/geometry/DPoint.h"

#include <memory>

class CArc : public CStroke {
    ZV_DECLARE_SERIAL(CArc)
public:
    // Snap switch of the class, answered by SnapFilter (1 at load).
    static int bAbleSnap;
    // When non-zero Draw marks the drawn centre (0 at load); changed through SetDrawSymbol.
    static int m_bDrawSymbol;

    // Type 0 stores the full turn 0 .. kTwoPi whatever angles are passed; type 1 stores them as given.
    // The cached points follow the angles; the properties come from the view (SetProperty()).
    // The defaults (what the archive creates before reading the record) make a full circle of radius 0.
    CArc(CDPoint* centre = nullptr, double radius = 0.0, int type = 0, double start = 0.0,
         double end = kPi);
    // Centre, radius, angles, cached points (flags included), type and properties of other.
    explicit CArc(CArc* other);
    // The four properties as given, no view query. The geometry takes the defaults above: a full circle
    // of radius 0 at the origin, so that such an arc is always a defined entity.
    CArc(int lineType, int layer, int scale, int group);
    ~CArc() override;

    // ---- Accessors --------------------------------------------------------------------------------
    // The plain setters leave the cached points to the caller (Calc3Points).
    void SetOri(CDPoint* p);
    CDPoint GetOri() const { return m_centre; }
    void SetRad(double r) { m_radius = r; }
    double GetRad() const { return m_radius; }
    double GetStartAngle() const { return m_startAngle; }
    double GetEndAngle() const { return m_endAngle; }
    void SetAngles(double start, double end) { m_startAngle = start; m_endAngle = end; }
    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }
    // The cached start (0), middle (1) and end (2) point; null for any other index.
    CDPoint* GetCachedPoint(int which);

    // Points of the circle at the start and end angle, flag 0, computed on each call.
    CDPoint GetStartPoint() const;
    CDPoint GetEndPoint() const;
    // The cached points := the points at the start, middle and end angle, flags 0.
    void Calc3Points();
    // Radius times the counter-clockwise sweep; a full circle gives kTwoPi x radius.
    double GetLength() const;

    // Makes this the arc through the three points (stored as the cached points, flags included);
    // 1 on success, 0 with nothing changed when the points give no circle.
    int P3toArc(CDPoint* p1, CDPoint* p2, CDPoint* p3);
    // Intersections with a segment: -1 when its line misses the circle, else how many of the two
    // intersections lie on the segment and on the arc (q1 first, in the segment's direction).
    int CrossAL(CVect* seg, CDPoint& q1, CDPoint& q2, double tol);
    // Intersections of the two full circles: -1 concentric, apart or one inside the other, 1 touching
    // from outside (both points the touching point), else 2.
    int CrossAA(CArc* other, CDPoint& q1, CDPoint& q2);
    // Slope of a common tangent of the two circles (sign < 0: inner tangents; root picks one);
    // 1 when found, 0 with slope unchanged when there is none.
    int mKatamuki(CArc* other, int sign, int root, double& slope);
    // Where the tangent line of that slope touches this circle, on the side given by side.
    CDPoint Setten(double slope, int side, CArc* other);
    // New radius with the end points kept; 1 on success, 0 with nothing changed when impossible.
    int SetArc2PR(double radius);

    // ---- Cutting, lists and measuring ------------------------------------------------------------
    // Sorts the points along the arc from its start to its end.
    void SortPoints(CDPArray* points);

    // ---- Virtual interface ------------------------------------------------------------------------
    // The common header, then centre x, centre y, radius, start, end (doubles) and the type (int32).
    void Serialize(CArchive& ar) override;

    void Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all) override;
    // Previews with the pen the caller selected.
    void DrawRot(CDC* dc, CWnd* view, CDPoint* about, double angle, int passOn) override;
    void DrawMirror(CDC* dc, CWnd* view, CVect* axis, int passOn) override;
    // A full circle with a fill colour, without an outline.
    void Fill(CDC* dc, CWnd* view) override;

    CDPoint GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg,
                          int& index) override;
    // The nearest of centre (0), cached start (1), middle (2) and end point (3); ties keep the lower.
    CDPoint GetOldPoint(CDPoint* p, int& index, double& dist) override;
    CVect GetMinMax() override;
    int IsStrokeCross(CVect* seg, double tol) override;
    int IsStrokeRgnRect(CVect* rect, int all) override;
    int IsStrokeRgnPoly(CLine* polygon, int all) override;

    CStroke* Copy(CDPoint* d) override;
    // A new arc, or a new ellipse when the two factors differ.
    CStroke* CopyMagnify(CDPoint factors, CDPoint* base, int withSizes) override;
    void Rot(CDPoint* about, double angle) override;
    void Mirror(CVect* axis) override;
    void MakePara(CStroke* source, CDPoint* through, CObject* piece, const double* distance) override;
    // An arc is never cut in two here: both outputs are null.
    void MakeCut(int index, CStroke*& first, CStroke*& second) override;
    void SetPoint(int which, CDPoint* p) override;
    UINT GetStrokeType() override;
    // A new copy of the whole arc.
    CObject* SectionPicup(CDPoint* p) override;
    void Offset(CDPoint* d, int all) override;
    int SetPointCapture(CDPoint* p) override;
    void ResetPointCapture() override;
    // The point at the middle angle.
    CDPoint GetMidPoint() override;
    // Scales about the origin: centre and cached points by (sx, sy), the radius by sx.
    void Stretch(double sx, double sy, int passOn) override;
    int SnapFilter() override;
    // 1 for a full circle, 0 for an arc.
    int IsPolygon() override;
    // A new list of new arcs cut at the points.
    CMyObList* Cut(CDPArray* points) override;
    // Intersections with other as a new array of new points (null only for a null other).
    CDPArray* MakeCrossPointArray(CStroke* other) override;
    // One-degree chords: a new segment, or null past the end.
    CVect* GetVect(int first, int count) override;
    // A new list holding one new polyline along the arc.
    CMyObList* TransformIntoLines() override;
    CDPoint BunkatuP(double n, CDPoint* p) override;
    int GetOnlineAtDistance(double distance, CDPoint* p) override;
    double GetLengthAtPoint(CDPoint* p) override;
    int Correct() override;
    // CIRCLE (result 1) or ARC (result 2); kDxfReadOffPlane for one whose plane leaves the Z axis.
    int SetFromDxf(CStdioFile* file, dxfLTypes* context, CString& value) override;
    // The same, but one whose plane leaves the Z axis is read into planView, the ellipse or chord points
    // its plan view shows (PlanViewDxf.h), and answers its kind plus kDxfReadProjected.
    int ReadDxf(CStdioFile* file, dxfLTypes* context, CString& value, std::unique_ptr<CStroke>& planView);
    void WriteDxf(OdSmartPtr<OdDbDatabase> db, double scale, CDPoint* paperOrigin, CDPoint* outputOrigin,
                  CString layer, CPen* pen, CLineType2* lineType) override;

private:
    // The point of the circle at angle, flag 0.
    CDPoint PointAt(double angle) const;
    // The three cached points as an array for the loops over them.
    CDPoint* Cached(int i) { return i == 0 ? &m_startPoint : i == 1 ? &m_midPoint : &m_endPoint; }
    // Fits the arc again through its three cached points; a failed fit changes nothing.
    void Refit();

    CDPoint m_centre;           // its flag marks a captured centre
    double m_radius = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = kTwoPi;
    CDPoint m_startPoint;
    CDPoint m_midPoint;
    CDPoint m_endPoint;
    int m_type = 0;             // 0 full circle, 1 arc
};

// Intersection of two full circles through CArc::CrossAA: -1 when the centres are one (both
// coordinates within kEpsilon) or the circles do not meet, 1 when they touch from outside (both output
// points are the touching point), 2 with the two points in (ax, ay) and (bx, by). The outputs are
// written only for 1 and 2; a null output pointer is passed over.
int CrossAA(double x1, double y1, double r1, double x2, double y2, double r2, double* ax, double* ay,
            double* bx, double* by);

// MyArc with the arc entity's centre, radius, start and end angle; a null arc draws nothing.
void MyArc(CDC* dc, CViewInfo* vi, CArc* arc);
// Turns the centre symbols of arcs and ellipses on (non-zero) or off.
void SetDrawSymbol(int on);
