// CMarkPoint, the end mark of dimension and extension lines and the tip mark of leaders: an arrow (open,
// filled, half, one-sided, a slash), a circle (hollow, filled) or a diagonal cross at a point of the paper,
// turned to a direction. Dimensions and leaders own their marks and set the public fields directly;
// a mark never stands in the document by itself.
#pragma once

#include "core/entities/Stroke.h"
#include "core/geometry/DPoint.h"

class CArchive;
class CDC;
class CMyObList;
class CVect;
class CViewInfo;
class CWnd;

// The mark types. Types 1 .. 5, -3 and -4 are the arrow family, every other value the circle family.
enum MarkType : int {
    kMarkNone = 0,
    kMarkOpenArrow = 1,
    kMarkFilledArrow = 2,
    kMarkHalfArrow = 3,             // the barb on the left of the direction; -3 on the right
    kMarkOneSided = 4,              // a barb beside the tip on the left; -4 on the right
    kMarkSlash = 5,
    kMarkHollowCircle = 6,
    kMarkFilledCircle = 7,
    kMarkCross = 8,
};

class CMarkPoint : public CStroke {
    ZV_DECLARE_SERIAL(CMarkPoint)
public:
    // Arrow defaults: barb length 3.1 mm and half-angle 9 degrees; circle radius 0.3 mm.
    static double defMarkLengthArrow;
    static double defMarkAngleArrow;
    static double defMarkLengthCircle;

    // A mark of the type at (x, y) turned to direction, with the view's current properties; an arrow
    // takes the arrow length and half-angle, any other type the circle length and half-angle 0. With no
    // arguments (the archive's factory) a half arrow at the origin.
    CMarkPoint(int type = kMarkHalfArrow, double x = 0.0, double y = 0.0, double direction = 0.0);
    // Type, position, length, direction, half-angle and the properties of src.
    explicit CMarkPoint(CMarkPoint* src);
    ~CMarkPoint() override;
    // A new half arrow at the origin with the four properties as given, without asking the view (what a
    // list record reads into). The caller owns it.
    static CMarkPoint* WithProperties(int lineType, int layer, int scale, int group);

    static bool IsArrowType(int type);

    // Changes the type; the length follows the family when it changes (arrow <-> circle or cross), the
    // half-angle never.
    void ChangeMarkType(int type);

    // ---- SXF output -------------------------------------------------------------------------------
    // The SXF arrow code of the type (0 for no mark).
    int GetStepArrowCodes() const;
    // The length in the type's unit length (1.0 for no mark).
    double GetStepArrowScale() const;
    // x and y of the barb ends A+ and A- (the slash: its two ends) at the position; flags stay.
    void GetStepArrowPoints(CDPoint* first, CDPoint* second) const;

    // ---- Virtual interface ------------------------------------------------------------------------
    // The common header, then type, position, length, direction and half-angle.
    void Serialize(CArchive& ar) override;
    // The mark of its type with the pen of mode; the position moves by offset when all is non-zero or
    // its flag is set.
    void Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all) override;
    // Type 0: the position alone; else the square of half-side length about the position.
    CVect GetMinMax() override;
    UINT GetStrokeType() override;
    // The mark as plain lines with its properties: a new list that the caller owns with its entities.
    CMyObList* TransformIntoLines() override;

    int m_type = kMarkHalfArrow;
    CDPoint m_position;
    double m_length = 0.0;          // barb length, circle radius, half-length of the cross's arms
    double m_direction = 0.0;       // the direction in which the barbs leave the tip
    double m_halfAngle = 0.0;       // between each barb and the direction

protected:
    // The three points as one polygon, filled with the selected brush and outlined with the pen.
    void DrawArrow(CDC* dc, CViewInfo* vi, CDPoint* tip, CDPoint* a, CDPoint* b);
    // The ellipse inscribed in the device box of the circle, with the selected brush.
    void DrawCircle(CDC* dc, CViewInfo* vi, CDPoint* centre, double radius);

private:
    CMarkPoint(int lineType, int layer, int scale, int group, int type);
    // Length and half-angle of the type's family.
    void SetDefaultsOfType();
};
