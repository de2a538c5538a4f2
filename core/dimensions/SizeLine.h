// CSizeLine, the linear dimension: the distance between two measured points P3 and P4 shown along a
// dimension line S-E, with extension lines from each measured point to its end of the line. Its line
// slides along the extension lines when an end is dragged (held Ctrl without Shift moves it freely), and
// Divide splits it in two at a point to chain dimensions.
#pragma once

#include "core/dimensions/SizeRadius.h"

class CSizeLine : public CSizeRadius {
    ZV_DECLARE_SERIAL(CSizeLine)
public:
    // The radius dimension's defaults with an ordinary start mark (defMarkSType), both extension lines on
    // and the projected distance as the value.
    CSizeLine();
    // The four properties as given; no message to the view.
    CSizeLine(int lineType, int layer, int scale, int group);
    // The radius copy, then P3, P4 and the extension-line flags.
    explicit CSizeLine(CSizeLine* src);
    ~CSizeLine() override;

    // ---- CSizeObj and CSizeRadius operations ------------------------------------------------------
    UINT GetSizeType() override;
    // 3 (projected) when on, else 1 (manual).
    void SetIsAuto(int on) override;
    // The formatted projected distance of P3 and P4, whatever the value mode.
    CString GetScaleStr() override;
    using CSizeObj::GetScaleStr;
    // Splits the dimension at the foot of p on its line: a new dimension (the caller owns it) for the
    // piece from S (or beyond the line's end nearest p) to the foot, with p as its new measured point;
    // null when the foot is S or E or the dimension line has no length.
    CSizeObj* Divide(CDPoint* p) override;
    void DrawSizeLine(CDC* dc, CViewInfo* view, CDPoint* start, CDPoint* end) override;
    // Puts the marks at S and E turned as they are drawn.
    void MarkRefresh() override;
    // Outer extension point beyond `from` (S for null), away from `to` (E for null).
    CDPoint GetSizeExtS(CDPoint* from, CDPoint* to) override;

    // ---- CStroke operations -----------------------------------------------------------------------
    // The radius record, then the two extension-line flags, P3 and P4.
    void Serialize(CArchive& ar) override;
    void Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all) override;
    void DrawRot(CDC* dc, CWnd* view, CDPoint* centre, double angle, int passOn) override;
    void DrawMirror(CDC* dc, CWnd* view, CVect* axis, int passOn) override;
    void Rot(CDPoint* centre, double angle) override;
    void Mirror(CVect* axis) override;
    CStroke* Copy(CDPoint* d) override;
    // The points scaled about base component-wise, the text by its own CopyMagnify, and the outer
    // extension, overrun and gap by the x factor.
    CStroke* CopyMagnify(CDPoint factors, CDPoint* base, int withSizes) override;
    CDPoint GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg,
                          int& index) override;
    // The nearest of S (0), E (1), P3 (2), P4 (3) and the text origin (4).
    CDPoint GetOldPoint(CDPoint* p, int& index, double& dist) override;
    CVect GetMinMax() override;
    int IsStrokeCross(CVect* seg, double tol) override;
    int IsStrokeRgnRect(CVect* rect, int all) override;
    int IsStrokeRgnPoly(CLine* polygon, int all) override;
    void Offset(CDPoint* d, int all) override;
    int SetPointCapture(CDPoint* p) override;
    void ResetPointCapture() override;
    CMyObList* TransformIntoLines() override;
    void WriteDxf(OdSmartPtr<OdDbDatabase> db, double scale, CDPoint* origin, CDPoint* base, CString layer,
                  CPen* pen, CLineType2* lineType) override;

    CDPoint m_ptSubS;               // measured point P3, whose extension line runs towards S
    CDPoint m_ptSubE;               // measured point P4, whose extension line runs towards E

protected:
    // The pick of the end extension line (end of the dimension line to the measured end point), its
    // measured end point counting as a point of its own.
    void PickEndExtension(CDPoint& best, CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg,
                          int& index);

private:
    // Whether a dragged end moves the dimension line freely (Ctrl held, Shift not) rather than sliding
    // it along the extension lines; the keyboard is read at the moment of the call.
    static bool MovesFreely();
    // The dimension line c-d as it lands when its ends are dragged there: slid along the extension lines
    // S-P3 and E-P4 unless it moves freely.
    void DraggedEnds(const CDPoint& c, const CDPoint& d, CDPoint& start, CDPoint& end) const;
    // The end points of the drawn dimension line: the outer extension points for the outside
    // arrangements, S and E for the others.
    void DrawnExtent(CDPoint& from, CDPoint& to);
    // Extension lines, dimension line and marks of the dimension line p1-p2 with measured points p3, p4,
    // after its text (the pen selected again in between when reselectPen).
    void DrawPlacedLine(CDC* dc, CWnd* view, CViewInfo* vi, int mode, CDPoint p1, CDPoint p2, CDPoint p3,
                        CDPoint p4, CDPoint* offset, bool reselectPen);
};
