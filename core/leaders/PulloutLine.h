// CPulloutLine, the leader entity: a polyline from a tip (vertex 0, with a tip mark) to a text segment
// (the last two vertices) as long as the leader text, which stands on it at a signed distance, turned
// so that it stays readable. The base of the rebar-mark and balloon leaders.
#pragma once

#include "core/entities/Stroke.h"
#include "core/geometry/DPoint.h"
#include "platform/base/String.h"

class CArchive;
class CDC;
class CLTypeArray;
class CLine;
class CMarkPoint;
class CMyObList;
class CStdioFile;
class CText;
class CVect;
class CWnd;
struct dxfLTypes;

// The answers of GetPulloutType.
enum PulloutType : UINT {
    kPulloutLine = 1,           // CPulloutLine
    kPulloutIron = 2,           // the rebar-mark leader
    kPulloutBalloon = 3,        // the balloon leader
};

class CPulloutLine : public CStroke {
    ZV_DECLARE_SERIAL(CPulloutLine)
public:
    // ---- Process-wide settings ------------------------------------------------------------------
    static int bAbleSnap;                   // 1: leaders may be picked (SnapFilter)
    static int defTextPosAngleBoundary;     // 0: degrees, boundary of new leaders

    // ---- Construction ---------------------------------------------------------------------------
    // A copy of line (the caller keeps line) or an empty polyline, the tip mark and text of the
    // dimension class defaults, the text set and fitted (SetPulloutStr), the view's current properties
    // and its dimension line types (WM_CAD_GET_DIM_LTYPE for the leader and its polyline,
    // WM_CAD_GET_DIM_LTYPE2 for mark and text). Also the default constructor.
    explicit CPulloutLine(CLine* line = nullptr, CString text = "");
    // The four properties as given (the line type for both line types), an empty polyline, mark and
    // text of the class defaults, no string set; no message to the view.
    CPulloutLine(int lineType, int layer, int scale, int group);
    // Deep copies of src's parts (a part src lacks stays missing) and its settings.
    explicit CPulloutLine(CPulloutLine* src);
    ~CPulloutLine() override;
    CPulloutLine(const CPulloutLine&) = delete;
    CPulloutLine& operator=(const CPulloutLine&) = delete;

    // ---- CStroke operations ---------------------------------------------------------------------
    // The common header, the presence flags, the text distance, from version 300 the fixed-text flag,
    // then the records of the parts present.
    void Serialize(CArchive& ar) override;
    // Draws a copy moved by offset (all 1) or with its captured points moved (all 0): text, polyline
    // and tip mark. The leader itself is not changed.
    void Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all) override;
    // Rubber bands of a rotation or a mirror: the text placed on the turned text segment (stored on
    // this leader) and the polyline; no tip mark.
    void DrawRot(CDC* dc, CWnd* view, CDPoint* centre, double angle, int passOn) override;
    void DrawMirror(CDC* dc, CWnd* view, CVect* axis, int passOn) override;
    // The text origin when p lies inside the text's outline, else the polyline's nearest point.
    CDPoint GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg,
                          int& index) override;
    // The editable point nearest p: index 1 the text origin, k + 2 polyline vertex k.
    CDPoint GetOldPoint(CDPoint* p, int& index, double& dist) override;
    // The polyline's box with the text's (when it has a string); the mark is not counted.
    CVect GetMinMax() override;
    int IsStrokeCross(CVect* seg, double tol) override;
    int IsStrokeRgnRect(CVect* rect, int all) override;
    int IsStrokeRgnPoly(CLine* polygon, int all) override;
    // New leaders; the caller owns them.
    CStroke* Copy(CDPoint* d) override;
    CStroke* CopyMagnify(CDPoint factors, CDPoint* base, int withSizes) override;
    void Rot(CDPoint* centre, double angle) override;
    void Mirror(CVect* axis) override;
    UINT GetStrokeType() override;
    // Moves the polyline by -d (all points, or the captured ones); a whole move re-places the text, a
    // captured text origin changes only the text distance.
    void Offset(CDPoint* d, int all) override;
    // Index below 2 captures the text origin, else polyline vertex index - 2; always 1.
    int SetPointCapture(CDPoint* p) override;
    void ResetPointCapture() override;
    int SnapFilter() override;
    // Polyline, tip mark (type not 0) and text as plain entities; a new list the caller owns.
    CMyObList* TransformIntoLines() override;
    // Reads a LEADER entity's groups up to the next group 0 (left in value): layer and vertices.
    // 1, or -1 with fewer than two vertices.
    int SetFromDxf(CStdioFile* file, dxfLTypes* context, CString& value) override;
    // Property index on the text and the mark.
    void Set2ndProperty(UINT index, int value) override;
    // The text's property; -1 without a text.
    int Get2ndProperty(UINT index) override;
    // The text's font; empty without a text.
    CString GetFontName() override;
    // The leader's and the polyline's property, and for every index but the line type the text's and
    // the mark's too.
    void SetProperty(UINT index, int value) override;
    using CStroke::SetProperty;

    // ---- Virtual operations of the leader family, in their order ----------------------------------
    virtual UINT GetPulloutType();
    // Draws line (all points) and the tip mark at the start of its first segment.
    virtual void DrawPulloutLine(CDC* dc, CWnd* view, int mode, CLine* line);
    // Places the text on the segment a-b at dist (as drawn) and draws it.
    virtual void DrawScaleText(CDC* dc, CWnd* view, int mode, CDPoint* a, CDPoint* b, double dist);
    // Places mark at a along a-b, chooses the side of a one-sided mark and draws it; nothing for null.
    virtual void DrawMark(CDC* dc, CWnd* view, int mode, CMarkPoint* mark, CDPoint* a, CDPoint* b);
    // The width of the text's string; 0 without a text.
    virtual double GetTextWidth();
    // Stores dist as the text distance and places the text on the text segment (the stored placement).
    virtual void SetPulloutTextPosAngle(double dist);

protected:
    // One-sided marks (types +-3, +-4) take the side that keeps their barb above for the direction
    // angle; b is not used.
    virtual void WhichTypeUorD(CMarkPoint* mark, CDPoint* b, double angle);
    // Called by Draw with the drawn copy before it is deleted, for what drawing the copy learnt that
    // this leader keeps; the plain leader keeps nothing.
    virtual void TakeDrawnState(CPulloutLine* drawn);

public:
    // ---- Other operations -------------------------------------------------------------------------
    // MyAtan(a, b): radians, -pi..pi, 0 for equal points.
    double GetLineAngle(CDPoint* a, CDPoint* b);
    // Sets the text's string (alignment bottom centre) and fits the text segment to its width.
    void SetPulloutStr(CString text);
    // Takes the text's line type as an index into table and sets the second line type to that line
    // type's id (-1 for a negative index; an index past the table is taken as 0).
    void Set2ndLineType(CLTypeArray* table);

    // ---- Fields, in their order --------------------------------------------------------------------
    CLine* m_pLine = nullptr;           // owned: vertex 0 is the tip, the last two the text segment
    CMarkPoint* m_pMark = nullptr;      // owned: the tip mark, placed whenever drawn or converted
    CText* m_pText = nullptr;           // owned: the leader text, bottom centre
    double m_dTextDist = 0.5;           // paper mm; positive: left of the left-to-right segment
    int m_bFixText = 0;                 // non-zero: the text is drawn where it stands
    int m_nTextPosAngleBoundary = 0;    // degrees; widens the directions that keep the text's

protected:
    // The turning boundary B in radians: text-segment angles in (-B, B + 1e-8) keep their direction.
    double TurningBoundary() const;
    // True when the text segment direction t keeps its direction for the text (not turned by pi).
    bool KeepsDirection(double t) const;
    // Vertex n-1 and n of the polyline; false (outputs untouched) with fewer than two vertices.
    bool TextSegment(CDPoint*& a, CDPoint*& b) const;
    // Every constructor's mark and text from the dimension class defaults.
    void InitParts();
};
