// CTriangleBlock, one block of the slope area data: a named strip of triangles (CTriangle, owned), the
// number of its first triangle, its turn in the development drawing, the block whose area table it joins,
// and the survey points from which its triangles may be made.
#pragma once

#include "core/entities/Vect.h"
#include "core/geometry/DPoint.h"
#include "platform/base/Collections.h"
#include "platform/base/String.h"
#include "slopeworks/area/Triangle.h"

class CBlockArray;
class CDC;
class CLine;
class CWnd;
class CMyObList;

// A survey point of a block; a point with any coordinate kEmptyCellDouble is unset.
struct CSurveyPoint {
    double x;
    double y;
    double z;
};
constexpr int kSurveyPointCount = 200;

// m_NumSymbolCode: the mark around a triangle number.
constexpr int kNumSymbolNone = 0;
constexpr int kNumSymbolCircle = 1;
constexpr int kNumSymbolSquare = 2;
constexpr int kNumSymbolTriangle = 3;
// m_NumMojiCode: how a triangle number is written.
constexpr int kNumMojiDigits = 0;
constexpr int kNumMojiLetters = 1;
constexpr int kNumMojiIroha = 2;

class CTriangleBlock : public CObArray {
public:
    // Name empty; m_Mark is left as it comes.
    CTriangleBlock();
    explicit CTriangleBlock(const CString& name);
    // The triangles are not deleted here: RemoveAllTriangles first.
    ~CTriangleBlock() override = default;
    CTriangleBlock(const CTriangleBlock&) = delete;
    CTriangleBlock& operator=(const CTriangleBlock&) = delete;

    // Null when i is outside the block.
    CTriangle* GetTriangle(int i) const;
    // Appends t, which the block owns from then on; its index.
    int AddTriangle(CTriangle* t);
    void RemoveAllTriangles();
    // Deletes triangle i and closes the gap; nothing outside the block.
    void RemoveTriangle(int i);
    // A new default triangle before triangle i; nothing outside the block.
    void InsertTriangle(int i);
    // Points i .. 198 one place up (the last is dropped), point i unset; nothing outside 0 .. 199.
    void InsertPoint(int i);
    // Points i + 1 .. 199 one place down, point 199 unset; nothing outside 0 .. 199.
    void RemovePoint(int i);
    // The count of leading set points.
    int GetPointCount() const;
    static bool IsPointSet(const CSurveyPoint& p);
    void SetSelTriangle(int i) { m_SelTriangle = i; }
    int GetHead() const { return m_Head; }
    // A new block with the same fields, points and duplicates of the triangles.
    CTriangleBlock* Duplicate() const;
    // The label of triangle number n in the block's number style; "" for an unknown style.
    CString GetNumberString(int n) const;

    // ---- Layout (TriangleBlockLayout.cpp): corners in metres, the block's own frame, y up ----
    // -1 when every triangle was placed, else the index of the first that was not.
    int Layout();
    // 1 when triangle i was placed (swap 1: the ends of side A exchanged).
    int PlaceTriangle(int i, int swap);
    // 1 when candidate may stand as triangle i.
    int CanPlace(int i, const CTriangle* candidate) const;
    // The box of all corners; the empty box for an empty block.
    CVect GetExtent() const;
    // A new block (the caller deletes it after RemoveAllTriangles) with duplicates of the triangles
    // turned by angle about centre, and m_Angle 0.
    CTriangleBlock* MakeRotatedCopy(const CDPoint* centre, double angle) const;

    // ---- Triangles from the survey points (TriangleBlockPoints.cpp) ----
    // Deletes the triangles and makes them from the points, sides rounded half up to the decimals site
    // shows of side lengths (m_Keta1[0]; the process's site when null); the count made, 0 for fewer than
    // 3 points or a strip that could not be unfolded.
    int MakeFromPoints(const CBlockArray* site = nullptr);
    // Appends the triangles of the first n points, sides rounded to digits decimals; their count, or a
    // negative value (nothing appended) when the strip cannot be unfolded.
    int TriangulatePoints(int n, int digits);

    // ---- The preview in the input dialog (TriangleBlockPreview.cpp) ----
    // Paints the development into the control's client area; triangles from index limit on are left out.
    void DrawPreview(CWnd* control, int limit);
    void DrawPreview(CDC* dc, const CRect& client, int limit);
    // The triangle under the client point (x, y) of the control; -1 for none.
    int HitTest(int x, int y, CWnd* control);
    int HitTest(int x, int y, const CRect& client);

    // ---- The area drawing (TriangleBlockDrawing.cpp): paper millimetres ----
    // The development, centred on (0, 0); null when the block has no triangles.
    CMyObList* MakeZu(double scale, CBlockArray* settings);
    // The line of a side (outline 1: the outline's line type) and its texts.
    CMyObList* MakeSide(CDPoint p1, CDPoint p2, int outline, double scale, double length, double design);
    // The measured and design value texts of a side; flip 1 puts them on the other side.
    CMyObList* MakeSideText(CDPoint p1, CDPoint p2, double scale, double length, double design, int flip);

    // ---- Turning a block made from figures onto them (BlockArrayFigures.cpp) ----
    void SetAngleFromLine(CLine* line);
    void SetAngleFromOutline(CLine* first, CLine* last);

    int m_SelTriangle = 0;
    int m_Head = 1;
    int m_HeadFlag = 1;
    double m_Angle = 0.0;
    int m_Group = -1;
    int m_Mark = 0;
    CString m_Name;
    int m_InputMode = 0;
    CSurveyPoint m_Points[kSurveyPointCount];
    int m_NumSymbolCode = kNumSymbolCircle;
    int m_NumMojiCode = kNumMojiDigits;

private:
    // The settings MakeZu reads, for MakeSide and MakeSideText; the process's site when none is set.
    CBlockArray* DrawingSettings() const;
    CBlockArray* m_pZuSettings = nullptr;
};
