// CLine, the polyline entity: an ordered list of points in paper millimetres joined by straight
// segments. Two points make a segment; four or more whose last equals the first make a closed polygon.
#pragma once

#include "core/entities/Stroke.h"
#include "core/geometry/DPoint.h"
#include "platform/Collections.h"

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

    // 1 when there are at least four points and the last equals the first.
    int IsPolygon() override;

    // ---- Polygons ---------------------------------------------------------------------------------
    // 1 when p lies inside the polygon or on one of its horizontal or vertical edges, else 0. An open
    // polyline is taken as closed by an edge from its last point back to its first; it is not changed.
    int PolyRgn(CDPoint* p);
    // Closed polylines: when the first or the last point is flagged, both are (they are one corner).
    void SetPolyPointFlag();

protected:
    // Deletes every point and empties the array.
    void DeletePoints();

    CPtrArray m_points;     // CDPoint*, owned
};
