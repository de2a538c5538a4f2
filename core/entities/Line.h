// CLine, the polyline entity: an ordered list of points in paper millimetres joined by straight
// segments. Two points make a segment; four or more whose last equals the first make a closed polygon.
#pragma once

#include "core/entities/Stroke.h"
#include "core/geometry/DPoint.h"
#include "platform/base/Collections.h"

#include <utility>
#include <vector>

class CLine : public CStroke {
    ZV_DECLARE_SERIAL(CLine)
public:
    // Snap switch of the class, answered by SnapFilter (1 at load).
    static int bAbleSnap;

    // The view's current line type, layer and scale (SetProperty()); no points.
    CLine();
    // The four properties as given (a negative layer becomes 0, a scale of 0 or less 1); no view query.
    CLine(int lineType, int layer, int scale, int group);
    // The properties of other (none of its points).
    explicit CLine(CLine* other);
    // Deletes every point.
    ~CLine() override;

    // ---- Point access (indexes from 0; an index outside the array throws CInvalidArgException) ----
    // Appends a new point (x, y, flag 0); its index.
    int AddPt(double x, double y);
    // Appends p, which the polyline owns from then on; its index.
    int AddPt(CDPoint* p);
    // Sets x and y of the existing point i; its flag stays.
    void SetPt(int i, double x, double y);
    // Stores p at i, growing the array with null slots when i lies past the end. The point that was at i
    // is not deleted: the caller frees or keeps it. The polyline owns p.
    void SetPt(int i, CDPoint* p);
    CDPoint* GetPt(int i) const;
    int GetSize() const { return m_points.GetSize(); }
    // Sets the number of slots: new slots are null; points in slots cut off are not deleted.
    void SetSize(int n, int growBy = -1);
    CPtrArray* GetPointArray() { return &m_points; }
    // Null when the polyline is empty.
    CDPoint* GetFirstPoint() const;
    CDPoint* GetLastPoint() const;

    // ---- Archive ----------------------------------------------------------------------------------
    // The common header, then the number of points and their coordinates (flags are not stored).
    void Serialize(CArchive& ar) override;

    // ---- Drawing ----------------------------------------------------------------------------------
    // Mode 1 draws the chain with the selected pen, flagged points (all with all non-zero) displaced by
    // +offset; other modes draw it with the entity's line type.
    void Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all) override;
    // Previews of the rotated or mirrored polyline, with the pen the caller selected.
    void DrawRot(CDC* dc, CWnd* view, CDPoint* centre, double angle, int passOn) override;
    void DrawMirror(CDC* dc, CWnd* view, CVect* axis, int passOn) override;
    // A closed polyline with a fill colour: one polygon in that colour without an outline.
    void Fill(CDC* dc, CWnd* view) override;

    // ---- Picking ----------------------------------------------------------------------------------
    // The point nearest to p. Of equally near candidates the earlier wins, so a point at an interior
    // vertex reports the segment that ends there.
    CDPoint GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg,
                          int& index) override;
    // The nearest vertex (index -1 and p itself with fewer than two points).
    CDPoint GetOldPoint(CDPoint* p, int& index, double& dist) override;
    CVect GetMinMax() override;
    int IsStrokeCross(CVect* seg, double tol) override;
    int IsStrokeRgnRect(CVect* rect, int all) override;
    int IsStrokeRgnPoly(CLine* polygon, int all) override;

    // ---- Transforms -------------------------------------------------------------------------------
    CStroke* Copy(CDPoint* d) override;
    CStroke* CopyMagnify(CDPoint factors, CDPoint* base, int withSizes) override;
    void Rot(CDPoint* centre, double angle) override;
    void Mirror(CVect* axis) override;
    void SetPoint(int index, CDPoint* p) override;
    UINT GetStrokeType() override;
    void Offset(CDPoint* d, int all) override;
    int SetPointCapture(CDPoint* p) override;
    void ResetPointCapture() override;
    // The midpoint of the first segment (not of the whole polyline).
    CDPoint GetMidPoint() override;
    // Scales about the paper origin.
    void Stretch(double fx, double fy, int passOn) override;
    // A copy of the polyline, which the caller owns.
    CLine* GetEdgeLine() override;
    int SnapFilter() override;

    // ---- DWG/DXF output ---------------------------------------------------------------------------
    // One open lightweight polyline in the model space, a vertex per point; nothing for fewer than two.
    void WriteDxf(OdSmartPtr<OdDbDatabase> db, double scale, CDPoint* origin, CDPoint* base, CString layer,
                  CPen* pen, CLineType2* lineType) override;
    // Reads a LINE, POLYLINE (its VERTEX run up to SEQEND), MLINE, SOLID or TRACE body; value holds the
    // entity name on entry and the value line where reading stopped on return. The kind read (1 .. 5),
    // or -1 when fewer than two points were read or the name is none of these.
    int SetFromDxf(CStdioFile* file, dxfLTypes* context, CString& value) override;

    // 1 when there are at least four points and the last equals the first.
    int IsPolygon() override;

    // ---- Polygons ---------------------------------------------------------------------------------
    // 1 when p lies inside the polygon or on one of its horizontal or vertical edges, else 0. An open
    // polyline is taken as closed by an edge from its last point back to its first; it is not changed.
    int PolyRgn(CDPoint* p);
    // Closed polylines: when the first or the last point is flagged, both are (they are one corner).
    void SetPolyPointFlag();

    // ---- Geometry: intersections, cutting, offsets, outlines, measures, joining ----------------------
    // Crossings with other as a new array of new points, in order along this polyline (each flagged with
    // its segment index when there are several); null when other is null or the boxes lie apart.
    CDPArray* MakeCrossPointArray(CStroke* other) override;
    // Cuts the polyline at the points (ordered and flagged with segment indexes on the way); a new list
    // of new pieces with this polyline's properties. The caller keeps the points.
    CMyObList* Cut(CDPArray* cutPoints) override;
    // Splits at vertex index into two new pieces; at an end (or an index outside) first is a duplicate
    // and second null. Outputs stay untouched with fewer than two points.
    void MakeCut(int index, CStroke*& first, CStroke*& second) override;
    // The segment under p as a new CVect, or null when the nearest point is not inside a segment.
    CObject* SectionPicup(CDPoint* p) override;
    // Makes this polyline (as many points as source) the parallel of source at a distance given by p,
    // the reference segment or distance.
    void MakePara(CStroke* source, CDPoint* p, CObject* reference, const double* distance) override;
    // The closed outline of a beam of the given width around the polyline; null with fewer than two points.
    CLine* CreateHari(double width) override;
    // The point at running length along the polyline and its segment index; -1 at or past the end.
    int GetOnlineAtDistance(double length, CDPoint* out) override;
    // Running length from the first point to the point of the polyline nearest to p.
    double GetLengthAtPoint(CDPoint* p) override;
    // Drops repeated points; 0 when at most one point is left.
    int Correct() override;
    // Puts the points in the order met along the polyline, flagging each with its segment index.
    virtual void SortPoints(CDPArray* points);

    double GetLength();
    // Signed: positive for counter-clockwise points.
    double GetArea();
    // Centre of gravity; a polyline without area gives the centre of its bounding box.
    CDPoint GetJuushin();
    // A point inside the polygon; the centre of the bounding box when a vertical line through it does
    // not cross the outline twice.
    CDPoint GetInnerPoint();
    // A new closed polygon whose right-angled corners are cut back by cut along both edges.
    CLine* CreateKado(double cut, CLine* reference, double a, double b);
    // Appends other at a common end point; 0 when the ends do not meet or either polyline is closed.
    int Connect(CLine* other);
    // One new two-point polyline per segment, appended to the list or the array.
    void Separate(CMyObList* list);
    void Separate2(CPtrArray* array);
    void ReversePoints();

protected:
    // Deletes every point and empties the array.
    void DeletePoints();
    // The cut points in the order SortPoints gives them, the null slots left out: where Cut splits.
    std::vector<const CDPoint*> SortedCuts(CDPArray* cutPoints);
    // Each point of points, in their order, with the segment index GetOnlineNear answers for it (0 when
    // it finds none): the span SortPoints files the point under. Null slots are only counted.
    std::vector<std::pair<CDPoint*, int>> NearestSegments(CDPArray* points, int& nullSlots);

    CPtrArray m_points;     // CDPoint*, owned
};
