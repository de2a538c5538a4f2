// CTriangle, one row of a slope area block: a triangle (or a trapezoid) given by its three measured side
// lengths in metres, the design lengths of the same sides, how it stands on the triangle before it, and
// its corners once the block has been laid out.
#pragma once

#include "core/entities/Vect.h"
#include "core/geometry/DPoint.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

// m_Direction: the corners P0, P1, P2 run counter-clockwise ('L') or clockwise ('R').
constexpr int kTriangleLeft = 0;
constexpr int kTriangleRight = 1;
// m_Step: how side A sits on the previous triangle's side C ('U', 'D', 'N').
constexpr int kStepUp = 0;
constexpr int kStepDown = 1;
constexpr int kStepNone = 2;
// m_Shape: a triangle ('S'), or a trapezoid ('D') whose sides A and C are parallel and B the height.
constexpr int kShapeTriangle = 0;
constexpr int kShapeTrapezoid = 1;

// The length a side holds when it has not been given.
inline constexpr double kUnsetSide = -1.0;

// A row of the input grid makes a triangle when its sides A and C are not negative and its B is above 0.
inline bool TakesSides(double a, double b, double c)
{
    return a >= 0.0 && b > 0.0 && c >= 0.0;
}
// The text a length shows in a cell of the input grid ("%8.3lf"); empty for an unset (negative) length.
CString SideCellText(double value);
// The length a cell showing value reads back as: value to three decimals, or kUnsetSide for an empty cell.
double SideAsShown(double value);

// The text an area takes when its sides do not close (the Heron product is negative), and the total it
// is part of.
inline constexpr const char* kAreaNotANumber = "計算不能";

class CTriangle : public CObject {
public:
    CTriangle() = default;
    CTriangle(double a, double b, double c) : m_A(a), m_B(b), m_C(c) {}
    ~CTriangle() override = default;
    CTriangle(const CTriangle&) = delete;
    CTriangle& operator=(const CTriangle&) = delete;

    // A new triangle with the six lengths, the three codes and the four corners of this one.
    CTriangle* Duplicate() const;
    // 1 when B + C > A.
    int IsValidSides() const;

    // The text of one column of the area table: 0, 1, 2 the sides A, B, C; 3 the half perimeter (or the
    // shape of a trapezoid, "〃" under another trapezoid); 4 the area; any other column "". bracket 1
    // takes the design values. Rounded with the rounding settings in force (AreaRounding.h).
    CString GetValueString(int column, int bracket, int prevShape) const;
    // The area shown in column 4, as a number: NaN when the sides do not close.
    double GetArea(int bracket) const;

    // ---- Layout (TriangleBlockLayout.cpp) ----
    // 0 counter-clockwise corners, 1 clockwise, -1 no area.
    int GetOrientation() const;
    // The box of the four corners.
    CVect GetExtent() const;
    // 1 when this new triangle does not overlap the earlier triangle other.
    int IsClear(const CTriangle* other) const;
    // 1 when p lies inside the four-sided figure of the corners.
    int IsInside(const CDPoint* p) const;

    double m_A = kUnsetSide;
    double m_B = kUnsetSide;
    double m_C = kUnsetSide;
    // Design lengths; any value below 0 is unset.
    double m_KakkoA = kUnsetSide;
    double m_KakkoB = kUnsetSide;
    double m_KakkoC = kUnsetSide;
    int m_Direction = kTriangleLeft;
    int m_Step = kStepUp;
    int m_Shape = kShapeTriangle;
    // Laid-out corners in metres: A from P0 to P1, B from P1 to P2, C from P2 to P3 (P3 = P0 for a
    // triangle).
    CDPoint m_Pt[4];
};

// The area column 4 of the row lists, read back as a number (the area rounded as the table shows it,
// which the table's total adds up): NaN when the sides do not close.
double ListedRowArea(const CTriangle& row, int bracket, int prevShape);
