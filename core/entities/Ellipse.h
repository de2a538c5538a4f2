// CEllipse, the ellipse and elliptic-arc entity: a centre, an axis direction, two semi-axes and the
// parameter angles between which the arc runs, sampled into short chords for drawing and picking.
#pragma once

#include "core/entities/Stroke.h"
#include "core/geometry/Constants.h"
#include "core/geometry/DPoint.h"

#include <memory>
#include <span>
#include <vector>

class CDC;
class CLineType2;
class CVect;
class CViewInfo;
class CWnd;

class CEllipse : public CStroke {
    ZV_DECLARE_SERIAL(CEllipse)
public:
    // Snap switch of the class, answered by SnapFilter (1 at load).
    static int bAbleSnap;
    // When non-zero, Draw marks the centre (1 at load). Only SetDrawSymbol changes it: constructing an
    // ellipse leaves it as it is.
    static int m_bDrawSymbol;
    // The curve resolution shared by ellipses, polygonal arcs and the arc drawing (10 at load).
    static int& nLocusPoints;               // the drawing functions' curve resolution (g_drawLocusPoints)

    // All values stored as given (not normalised; cached points (0, 0)), then the view's current line
    // type, layer and scale. A null centre is (0, 0). With no arguments: the archive's empty full ellipse.
    CEllipse(CDPoint* centre = nullptr, double axisAngle = 0.0, int type = 0, double start = 0.0,
             double end = kTwoPi, double radiusAlong = 0.0, double radiusAcross = 0.0);
    // Type, centre, axis, angles and radii of other, then its properties; the cached points stay (0, 0).
    explicit CEllipse(CEllipse* other);
    // The properties as given; the geometry is that of the default arguments above (an empty full
    // ellipse at the origin) until the setters give it one.
    CEllipse(int lineType, int layer, int scale, int group);
    ~CEllipse() override;

    // ---- Accessors ----------------------------------------------------------------------------
    void SetOri(CDPoint* p);                    // x, y and flag
    void SetOri(double x, double y);            // the flag stays
    CDPoint GetOri() const { return m_centre; }
    void SetAngleO(double angle) { m_axisAngle = angle; }
    // The normalised direction from the centre to p.
    void SetAngleO(CDPoint* p);
    double GetAngleO() const { return m_axisAngle; }
    double GetAngleS() const { return m_startAngle; }
    double GetAngleE() const { return m_endAngle; }
    double GetRadiusAlong() const { return m_radiusAlong; }
    double GetRadiusAcross() const { return m_radiusAcross; }
    // The semi-axes as given (the cached points are not recomputed).
    void SetRadiusAlong(double radius) { m_radiusAlong = radius; }
    void SetRadiusAcross(double radius) { m_radiusAcross = radius; }
    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }
    // The normalised parameter; the cached start (end) point is refreshed.
    void SetStart(double t);
    void SetStart(CDPoint* p);
    void SetEnd(double t);
    void SetEnd(CDPoint* p);
    // Recompute the cached point (its flag cleared) and return a copy.
    CDPoint GetStart();
    CDPoint GetMid();
    CDPoint GetEnd();
    // The quarter ellipse between p1 (on the horizontal through the centre) and p2 (on the vertical).
    void SetQuarterEllipse(CDPoint* p1, CDPoint* p2);
    // The ellipse with that centre, major axis end and a point on the curve; 0 (radius across 0) when
    // the point lies beyond the end of the axis.
    int Set3P(CDPoint* centre, CDPoint* axisEnd, CDPoint* onCurve);

    // The chord step of the parameter for these radii: pi / (9 x nLocusPoints + 3 + larger radius / 10).
    // Circular arcs turned into lines use it with both radii equal.
    static double GetLocusAngle(double radiusAlong, double radiusAcross);

    // ---- Virtual interface --------------------------------------------------------------------
    void Serialize(CArchive& ar) override;
    CDPArray* MakeCrossPointArray(CStroke* other) override;
    void Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all) override;
    void DrawRot(CDC* dc, CWnd* view, CDPoint* about, double angle, int passOn) override;
    void DrawMirror(CDC* dc, CWnd* view, CVect* axis, int passOn) override;
    void Fill(CDC* dc, CWnd* view) override;
    CDPoint GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg,
                          int& index) override;
    CDPoint GetOldPoint(CDPoint* p, int& index, double& dist) override;
    CVect GetMinMax() override;
    int IsStrokeCross(CVect* seg, double tol) override;
    int IsStrokeRgnRect(CVect* rect, int all) override;
    int IsStrokeRgnPoly(CLine* polygon, int all) override;
    CStroke* Copy(CDPoint* d) override;
    CStroke* CopyMagnify(CDPoint factors, CDPoint* base, int withSizes) override;
    void Rot(CDPoint* about, double angle) override;
    void Mirror(CVect* axis) override;
    void MakePara(CStroke* source, CDPoint* through, CObject* piece, const double* distance) override;
    // An ellipse is never split at a defining point: both outputs null.
    void MakeCut(int index, CStroke*& first, CStroke*& second) override;
    // Elliptic arcs between the points (sorted along the curve on the way); null when there is nothing
    // to cut. The caller keeps the points.
    CMyObList* Cut(CDPArray* points) override;
    void SetPoint(int index, CDPoint* p) override;
    UINT GetStrokeType() override;
    // A copy of the whole ellipse (the point is not used).
    CObject* SectionPicup(CDPoint* p) override;
    CVect* GetVect(int first, int count) override;
    void Offset(CDPoint* d, int all) override;
    int SetPointCapture(CDPoint* p) override;
    void ResetPointCapture() override;
    CLine* GetEdgeLine() override;
    int SnapFilter() override;
    // The outline as one polyline, as every stroke without its own output is written (through
    // GetEdgeLine), but without making the polyline entity first.
    void WriteDxf(OdSmartPtr<OdDbDatabase> db, double scale, CDPoint* origin, CDPoint* base, CString layer,
                  CPen* pen, CLineType2* lineType) override;
    // Reads an ELLIPSE body; 1, or kDxfReadOffPlane for one whose plane leaves the Z axis.
    int SetFromDxf(CStdioFile* file, dxfLTypes* context, CString& value) override;
    // The same, but one whose plane leaves the Z axis is read into planView, the ellipse or chord points
    // its plan view shows (PlanViewDxf.h), and answers 1 plus kDxfReadProjected.
    int ReadDxf(CStdioFile* file, dxfLTypes* context, CString& value, std::unique_ptr<CStroke>& planView);
    // 0 when a radius is 0 or less.
    int Correct() override;
    int IsPolygon() override;

    // Puts the points in the order met along the arc (their contents are exchanged).
    void SortPoints(CDPArray* points);

protected:
    double PointToAngle(CDPoint* p) const;
    static CDPoint CalcEllipse(CDPoint* centre, double axisAngle, double t, double radiusAlong,
                               double radiusAcross);
    void DrawEllipse(CDC* dc, CViewInfo* vi, CDPoint* centre, double axisAngle, double start, double end,
                     double radiusAlong, double radiusAcross);
    void DrawEllipse2(CDC* dc, CViewInfo* vi, CLineType2* lineType, int mode, CDPoint* centre,
                      double axisAngle, double start, double end, double radiusAlong, double radiusAcross);
    // Chord crossings with the segment, counted up to 2; the two points are not written.
    int CrossEL(CVect* seg, CDPoint& first, CDPoint& second);

private:
    // The paper points the drawing puts through the view: P(start), the multiples of the chord step
    // after it, P(end), the end raised by a turn when it lies below the start; valid until the next
    // call on the thread.
    static std::span<const CDPoint> DrawnPoints(CDPoint* centre, double axisAngle, double start, double end,
                                                double radiusAlong, double radiusAcross);
    // The point of parameter t on this ellipse.
    CDPoint At(double t) const;
    // The points of the outline into points: P(start), the multiples of the chord step after it, P(end);
    // angles receives their parameters. Both are emptied first.
    void EdgePoints(std::vector<double>& angles, std::vector<CDPoint>& points) const;

    int m_type = 0;
    CDPoint m_centre;
    CDPoint m_startPoint;
    CDPoint m_midPoint;
    CDPoint m_endPoint;
    double m_axisAngle = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = kTwoPi;
    double m_radiusAlong = 0.0;
    double m_radiusAcross = 0.0;
};
