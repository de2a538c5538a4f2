// CSizeRadius, the radius dimension: the distance from a start point S (the centre side, with the centre
// mark) to an end point E on the curve. It also holds what the linear family shares: the placement and
// dragging of the value text, the outer extension at E, the direction rule of the dimension line and the
// true and projected distances.
#pragma once

#include "core/dimensions/SizeObj.h"
#include "core/geometry/DPoint.h"

#include <functional>

class CArchive;
class CDC;
class CLine;
class CMyObList;
class CPen;
class CStroke;
class CText;
class CVect;
class CViewInfo;
class CWnd;
class CLineType2;
class OdDbDatabase;

class CSizeRadius : public CSizeObj {
    ZV_DECLARE_SERIAL(CSizeRadius)
public:
    // The base defaults with the centre mark (defMarkCType) at S and the true distance as the value; the
    // view's second line type is given to the new centre mark too.
    CSizeRadius();
    // The four properties as given; no message to the view.
    CSizeRadius(int lineType, int layer, int scale, int group);
    // The base copy, then S and E.
    explicit CSizeRadius(CSizeRadius* src);
    ~CSizeRadius() override;

    // ---- Operations the family adds ---------------------------------------------------------------
    // Places the value text for the dimension line p1-p2 with the measured points p3, p4, fills it from
    // the geometry (unless the value is manual) and draws it. A free text is drawn at its origin moved by
    // offset (null: not moved); every other position is worked out afresh and kept as the text's origin.
    virtual void DrawScaleText(CDC* dc, CWnd* view, int mode, CDPoint* p1, CDPoint* p2, CDPoint* p3,
                               CDPoint* p4, double angle, CDPoint* offset);
    // Outer extension point at the start end; here always S.
    virtual CDPoint GetSizeExtS(CDPoint* from, CDPoint* to);
    // Outer extension point beyond `to` (E for null), away from `from` (S for null).
    virtual CDPoint GetSizeExtE(CDPoint* from, CDPoint* to);

    // The direction of the dimension line from p to q: exactly -pi/2 or +pi/2 when the two x are equal
    // (+pi/2 for two equal points), else MyAtan.
    double GetSizeLineAngle(CDPoint* p, CDPoint* q);

    // ---- CSizeObj operations ----------------------------------------------------------------------
    UINT GetSizeType() override;
    // 2 (true distance) when on, else 1 (manual).
    void SetIsAuto(int on) override;
    // The formatted distance S-E, whatever the value mode.
    CString GetScaleStr() override;
    using CSizeObj::GetScaleStr;
    void DrawSizeLine(CDC* dc, CViewInfo* view, CDPoint* start, CDPoint* end) override;
    // Puts the marks at S and E turned as they are drawn.
    void MarkRefresh() override;

    // ---- CStroke operations -----------------------------------------------------------------------
    // The base record, then S and E (four doubles, flags not stored). A point that is no finite number
    // refuses the record.
    void Serialize(CArchive& ar) override;
    void Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all) override;
    void DrawRot(CDC* dc, CWnd* view, CDPoint* centre, double angle, int passOn) override;
    void DrawMirror(CDC* dc, CWnd* view, CVect* axis, int passOn) override;
    void Rot(CDPoint* centre, double angle) override;
    void Mirror(CVect* axis) override;
    CStroke* Copy(CDPoint* d) override;
    // S and E scaled about base component-wise; the text by its own CopyMagnify; lengths unchanged.
    CStroke* CopyMagnify(CDPoint factors, CDPoint* base, int withSizes) override;
    CDPoint GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg,
                          int& index) override;
    // The nearest of S (0), E (1) and the text origin (2).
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
    // 0 when S and E coincide.
    int Correct() override;

    CDPoint m_ptSizeS;              // start point S (centre side); its flag marks a captured point
    CDPoint m_ptSizeE;              // end point E

protected:
    // |start - end| of the measured segment (a CVect).
    double GetScaleReal(CStroke* measured) override;
    // The measured segment's length along the direction of the dimension line; 0 without a line.
    double GetScaleShadow(CStroke* measured, CStroke* dimLine) override;

    // Sets the text position code and distance for the value text dragged to t, beside the dimension
    // line p1-p2: centred, beyond the start or beyond the end, at the dragged distance from the line.
    void DragText(const CDPoint& t, const CDPoint& p1, const CDPoint& p2);
    // The outer end of an extension of the dimension line: the point OuterExtension(textCode, mark) past
    // `to` on the line from `from` through `to`.
    CDPoint ExtendedPast(const CDPoint& from, const CDPoint& to, int textCode, CMarkPoint* mark);
    // value, or fallback when it is no finite number (a length from a damaged record).
    static double FiniteOr(double value, double fallback);
    // A new two-point polyline a-b with this dimension's properties, appended to list.
    void AppendLine(CMyObList* list, const CDPoint& a, const CDPoint& b);
    // The region test of IsStrokeRgnRect and IsStrokeRgnPoly over the defining points: with whole, 1 when
    // every point and the text are inside; otherwise flags each point and the text origin inside and
    // answers whether any is.
    int RegionTest(CDPoint* const* points, int count, int whole, const std::function<int(CDPoint*)>& inside,
                   const std::function<int(CText*)>& textInside);
    // Text, dimension line and marks for the dimension line p1-p2 (the marks after the text; the pen
    // selected again in between when reselectPen).
    void DrawPlaced(CDC* dc, CWnd* view, CViewInfo* vi, int mode, CDPoint p1, CDPoint p2, CDPoint* offset,
                    bool reselectPen);
    // A new start mark of type at (0, 0), direction 0, in place of the one there; it takes the properties
    // the old one had.
    void ReplaceStartMark(int type);
    // The value text becomes the CopyMagnify of source's text.
    void MagnifyTextOf(CSizeRadius* source, CDPoint factors, CDPoint* base, int withSizes);
};

// The intersection of the lines a1-a2 and b1-b2, or fallback when they are parallel or either is no
// line at all.
CDPoint CrossOr(const CDPoint& a1, const CDPoint& a2, const CDPoint& b1, const CDPoint& b2,
                const CDPoint& fallback);
