// CPointMark, the point symbol entity: a small asterisk, disc, dot, plus, square, triangle or diagonal
// cross drawn at one paper point, with a size kept as ten times its value (10 is size 1.0).
#pragma once

#include "core/entities/Stroke.h"
#include "core/geometry/DPoint.h"

// The kinds of point mark; any other value draws and converts to nothing.
enum PointMarkType : int {
    kPointMarkAsterisk = 1,
    kPointMarkDisc = 2,
    kPointMarkDot = 3,
    kPointMarkPlus = 4,
    kPointMarkSquare = 5,
    kPointMarkTriangle = 6,
    kPointMarkCross = 7,
};

class CPointMark : public CStroke {
    ZV_DECLARE_SERIAL(CPointMark)
public:
    // Type and size x 10 that every new point mark takes (7 and 10 at load).
    static int defaultMarkType;
    static int defMarkSize10;
    // Snap switch of the class, answered by SnapFilter (1 at load).
    static int bAbleSnap;

    // The view's current line type, layer and scale (SetProperty()); position (0, 0), the default type
    // and size.
    CPointMark();
    // The four properties as given, no view query; position (0, 0), the default type and size.
    CPointMark(int lineType, int layer, int scale, int group);
    // The properties, position (flag included), type and size of src.
    explicit CPointMark(CPointMark* src);
    ~CPointMark() override;

    // ---- Accessors --------------------------------------------------------------------------------
    void SetMarkType(int type) { m_markType = type; }
    int GetMarkType() const { return m_markType; }
    void SetMarkSize10(unsigned int size10) { m_size10 = size10; }
    unsigned int GetMarkSize10() const { return m_size10; }
    CDPoint GetPosition() const { return m_position; }
    void SetPosition(const CDPoint& p) { m_position = p; }
    // Half the side of the symbol in paper millimetres: 1.25 for size 1.0.
    double HalfSize() const;

    // ---- Archive ----------------------------------------------------------------------------------
    // From version 150: the common header, the type, the size x 10 and the position. Below 150 the mark
    // has no record at all (the list record leaves point marks out there), so nothing is written or read.
    void Serialize(CArchive& ar) override;

    // ---- Drawing ----------------------------------------------------------------------------------
    // Selects the pen of the mark for mode and draws the symbol centred at *at; nothing without a view
    // transform. The disc is filled with the context's current brush; the dot and the centre dots of
    // the square and the triangle are a fixed number of device units.
    void DrawMark(CDC* dc, CWnd* view, int mode, CDPoint* at);
    // At the position, moved by +offset when all is non-zero or the position is flagged.
    void Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all) override;
    // Previews in mode 1 at the rotated or mirrored position.
    void DrawRot(CDC* dc, CWnd* view, CDPoint* centre, double angle, int passOn) override;
    void DrawMirror(CDC* dc, CWnd* view, CVect* axis, int passOn) override;

    // ---- Picking ----------------------------------------------------------------------------------
    // The position: found 1, its distance, inSegment 0, index 0; seg is left alone.
    CDPoint GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg,
                          int& index) override;
    // The position and its distance; index 0.
    CDPoint GetOldPoint(CDPoint* p, int& index, double& dist) override;
    // The square of half side 2.5 x size around the position, whatever the type.
    CVect GetMinMax() override;
    // With all non-zero whether the position lies inside; otherwise flags the position with that answer.
    int IsStrokeRgnRect(CVect* rect, int all) override;
    int IsStrokeRgnPoly(CLine* polygon, int all) override;

    // ---- Transforms -------------------------------------------------------------------------------
    CStroke* Copy(CDPoint* d) override;
    // The position scaled about base; the size stays.
    CStroke* CopyMagnify(CDPoint factors, CDPoint* base, int withSizes) override;
    void Rot(CDPoint* centre, double angle) override;
    void Mirror(CVect* axis) override;
    // The position becomes *p; the index is not used.
    void SetPoint(int index, CDPoint* p) override;
    UINT GetStrokeType() override;
    // Moves a flagged position (any with all non-zero) by minus d.
    void Offset(CDPoint* d, int all) override;
    int SnapFilter() override;
    // The segments of the symbol as two-point or closed polylines with the mark's properties; the disc
    // and the dot give an empty list, the square and the triangle leave out their centre dots.
    CMyObList* TransformIntoLines() override;

    // A new two-point polyline from (x1, y1) to (x2, y2) with the mark's line type, layer and scale and
    // group 0; the caller owns it.
    CLine* CreateLineObj(double x1, double y1, double x2, double y2);

private:
    // The answer of a region test; with all zero the position is flagged with it as well.
    int AnswerRegion(bool inside, int all);

    CDPoint m_position{0.0, 0.0};
    int m_markType = defaultMarkType;
    unsigned int m_size10 = (unsigned int)defMarkSize10;
};
