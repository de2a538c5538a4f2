// CBlockArray, the slope area site: its name and scale, its blocks of triangles (CTriangleBlock, owned),
// the settings of the area drawing and the area table, and the figures picked to fill it. The process
// holds one, CCom100::trBlockArray.
#pragma once

#include "platform/base/Collections.h"
#include "platform/base/String.h"
#include "core/entities/MyObList.h"
#include "core/operations/Polygon.h"
#include "slopeworks/area/TriangleBlock.h"

#include <vector>

class CLTypeArray;
class CLine;
class CObjManage;
class CText;

// The refusals of the figure command. Each comes with the exclamation mark, changes nothing, and names
// what it refuses on a line of its own after the message where it can.
// The message when no closed outline is among the picked figures; kOpenOutlineNaming names the picked
// open polyline whose ends come nearest each other and the gap between them in paper millimetres,
// kNoFaceNaming a closed one that closes no face (narrower than the tolerance of the polygon builder).
inline constexpr const char* kNoOutlineMessage = "外周線が認識できないため数値の代入ができません";
inline constexpr const char* kOpenOutlineNaming = "\n頂点 (%.3f, %.3f) から始まる外周線が閉じていない (gap %.3f mm)";
inline constexpr const char* kNoFaceNaming = "\n頂点 (%.3f, %.3f) から始まる外周線は面を囲まない";
// Arcs and curves are no sides of an outline: the refusal lists those picked, each by its kind and its
// middle point, the first five and how many more; the refusal of an open outline says so even where none
// was picked (an arc that bulges out of the pick is not picked).
inline constexpr const char* kCurvesNaming = "\n円弧と曲線は外周線の辺になりません: ";
inline constexpr const char* kNoCurvesPickedNaming = "\n円弧と曲線は外周線の辺になりません (選ばれた円弧と曲線はない)";
inline constexpr const char* kCurveNaming = "%s (%.3f, %.3f)";
inline constexpr const char* kCurveKindArc = "円弧";
inline constexpr const char* kCurveKindSpline = "曲線";
inline constexpr const char* kMoreCurvesNaming = " ほか %d 本";
// The note (information mark, no refusal) after a run that leaves picked lines out: each picked line no
// piece of which divides a figure or bounds one (it ends short of the lines it would meet, or lies outside
// every figure), by its two ends, the first five and how many more.
inline constexpr const char* kUnusedLinesNote = "次の線は面を分けないため使われていません: ";
inline constexpr const char* kUnusedLineNaming = "(%.3f, %.3f)-(%.3f, %.3f)";
// The most corners an outline made from figures may have. The design's search of diagonals (each pair of
// corners tried against every line of the figure) grows with the cube of the corners, but a figure past
// kMaxDesignSearchPoints goes to the figure cutting (FigureCutting.h), whose cost grows with its triangles:
// the ceiling stays what the design allows. Past it the figure is refused with kTooManyCornersMessage,
// kFigureNaming naming it.
constexpr int kMaxFigureCorners = 300;
inline constexpr const char* kTooManyCornersMessage =
    "外周線の頂点が多すぎるため数値の代入ができません\n（頂点は 300 個まで）";
// A figure by its first corner and its number of corners.
inline constexpr const char* kFigureNaming = "\n頂点 (%.3f, %.3f) から始まる %d 角の図形";

// The message when a figure cannot be cut into triangles that cover it, neither by the design's search
// nor by the figure cutting: its first corner and its number of corners name it.
inline constexpr const char* kUndividedFigureMessage =
    "頂点 (%.3f, %.3f) から始まる %d 角の図形を三角形に分割できないため数値の代入ができません";
// A row of a figure lies within the rounding of its own triangle when the area the table takes from its
// rounded sides is off the area between the triangle's corners by no more than kRowAreaShare of it, or by
// kRowAreaSlack square metres where that is more: the rounding of a side moves a needle's area without
// bound, so a figure is cut finer, with corners of its own, until every row does. Where that would take
// more than kMaxFigureRows rows the figure is refused with kTooThinMessage, naming a triangle that still
// misses the bound by its three corners. The ceiling holds for the rows of a run, all figures together.
constexpr double kRowAreaShare = 0.05;
constexpr double kRowAreaSlack = 0.05;
constexpr int kMaxFigureRows = 3000;
inline constexpr const char* kTooThinMessage =
    "頂点 (%.3f, %.3f), (%.3f, %.3f), (%.3f, %.3f) のあたりは図形が細すぎて辺の長さを丸めると面積が合わないため数値の代入ができません\n（三角形は %d 個まで）";
// The total of a table lies within the rounding of the area the picked figures cover (every face their
// lines close, hairlines too) when it is off that area by no more than kTotalAreaShare of it, or by
// kTotalAreaSlack square metres where that is more. Each figure takes its part of that bound by its area;
// where its rows miss their part, it is refined by shape, then measured on its outline simplified within
// half the rounding of the sides, and where none of those meets it the run is refused with
// kTotalMissMessage: the figure by kFigureNaming, kShortestSideNaming (the ends of its shortest side, where
// its corners lie closest together) and kWorstRowNaming (the three corners of the row of its nearest
// cutting that lies farthest from its triangle), then the rounding of the sides, the total of its rows,
// its area and its part of the bound.
constexpr double kTotalAreaShare = 0.02;
constexpr double kTotalAreaSlack = 0.1;
inline constexpr const char* kTotalMissMessage =
    "図形が辺を %s m に丸めて測るには細かすぎるか細すぎるため数値の代入ができません%s\n（三角形の面積の合計 "
    "%.2f ㎡、図形の面積 %.2f ㎡、許される差 %.2f ㎡）";
inline constexpr const char* kShortestSideNaming = "\n頂点 (%.3f, %.3f), (%.3f, %.3f) の辺が最も短い";
inline constexpr const char* kWorstRowNaming = "\n頂点 (%.3f, %.3f), (%.3f, %.3f), (%.3f, %.3f) のあたりが最も外れる";
// Faces narrower than the tolerance of the polygon builder (hairlines) are left out of the figures; where
// together they hold as much as the total's bound the run is refused with kHairlineMessage (their count and
// area), each named by kHairlineNaming (its least corner), the first five, and kMoreHairlinesNaming.
inline constexpr const char* kHairlineMessage =
    "線の間の幅が測れないほど細い面 %d 個（%.2f ㎡）を省くと合計が面積から外れるため数値の代入ができません";
inline constexpr const char* kHairlineNaming = "\n頂点 (%.3f, %.3f) の細い面 %.2f ㎡";
inline constexpr const char* kMoreHairlinesNaming = "\nほか %d 個";
// The triangles of a figure cover it when their areas add up to its own within this part of it.
constexpr double kFigureAreaTolerance = 1e-6;
// The most corners and dividing-line points (where dividing lines meet or end) a figure is cut with the
// design's search of diagonals; a larger figure goes straight to the figure cutting. The search tries
// every pair of points in each of its passes against every line: at 60 points (a square under a grid of
// 6 lines a side, or an outline of 60 corners) it takes about 50 ms, at 100 four times that, and a grid
// of 32 lines a side (1,156 points) more than a minute.
constexpr int kMaxDesignSearchPoints = 60;

// Figures are taken within this distance of the paper origin, in millimetres on each axis (10 km of
// paper): beyond it the areas and centres of their triangles would leave the range of a double.
constexpr double kMaxFigureCoordinate = 1e7;

// The scale denominators a site takes: the settings dialog accepts these alone, and a slope-area file
// naming another is refused, so that every scale a site holds is saved ("%lf") as one that opens again.
constexpr double kMinSiteScale = 1.0;
constexpr double kMaxSiteScale = 10000.0;

// The line types of the drawing in the view; null without a view.
CLTypeArray* ViewLineTypes();

// How the triangles of a figure are made: how many rows it may take, whether they are refined by shape,
// and the tolerance in paper millimetres its outline is simplified within (0: as drawn).
struct FigureCutRule {
    int maxRows = kMaxFigureRows;
    bool byShape = false;
    double simplifyWithin = 0.0;
    // Cut a figure without dividing lines by its own diagonals, the rows nearest their triangles
    // (CutNearestRows).
    bool nearestRows = false;
};

class CBlockArray : public CObArray {
public:
    CBlockArray();
    // RemoveAllBlocks.
    ~CBlockArray() override;
    CBlockArray(const CBlockArray&) = delete;
    CBlockArray& operator=(const CBlockArray&) = delete;

    // Null when i is outside the site.
    CTriangleBlock* GetBlock(int i) const;
    CTriangleBlock* GetCurBlock() const { return GetBlock(m_CurBlock); }
    // Deletes every block with its triangles, and the picked figures.
    void RemoveAllBlocks();
    // Gives every continuing block the number after the previous block's last triangle; the block count.
    int RenumberBlocks();
    // The triangles of block first and of every later block whose m_Group is first.
    int GetGroupTriangleCount(int first) const;
    // The n-th triangle of that group in block order, null past the end.
    CTriangle* GetGroupTriangle(int first, int n) const;
    // The largest m_Group, -1 for none.
    int GetMaxGroup() const;
    // Every setting from the slope area command's statics, and the view's line-type table.
    void LoadSettings();
    // The four rounding tables into the rounding settings in force.
    void CopyRoundingInForce() const;

    // ---- The area drawing of the current block (TriangleBlockDrawing.cpp) ----
    CMyObList* MakeZuList();

    // ---- The area table of the current block and its group (BlockArrayTable.cpp) ----
    // A new list, empty when there are no rows; its top left corner at (0, 0).
    CMyObList* MakeHyouList();
    // 1 when it added part number part of rows rows, 0 when no rows are left for it.
    int MakeHyouPart(CObList* list, int rows, int part);
    CLine* MakeHyouLine(CDPoint p1, CDPoint p2, int lineType, int layer);
    CText* AddHyouText(CObList* list, CString text, CDPoint origin, double width, double height, UINT flags,
                       int lineType, int layer);

    // ---- Triangles from picked figures (BlockArrayFigures.cpp) ----
    // Fills the blocks from the document's selected figures; the annotation of the figures goes to
    // drawOut and the area table to tableOut when given.
    void SetFromFigures(CObjManage* document, CMyObList* drawOut, CMyObList* tableOut);
    // The figures among the picked lines into out: the closed outlines of the area they cover.
    void CollectFigures(CMyObList* out);
    // The picked lines into the lines along the sides of the area they cover (m_OuterLines) and the others
    // (m_InnerLines); the sides of that area into sides as new two-point lines, each with the area on its
    // left, and the stretches of picked lines inside it into m_Dividers.
    void SplitPicked(CMyObList* sides);
    // The triangles of a closed polygon as closed four-point lines, chained into strips; the caller owns
    // list and lines.
    CMyObList* TriangulateFigure(CLine* polygon, CMyObList* innerLines);
    // The triangles of a figure as DivideFigure divided it (its outline and the pieces of its dividing
    // lines), chained into strips: the design's where they cover it and every row lies within the rounding
    // of its own triangle, else the figure cutting's, made finer where a row does not. Null when neither
    // covers it, or with the refusal in tooThin when the rows would be too many; the caller owns list and
    // lines.
    // rule: the rows the figure may take, whether it is refined by shape and the tolerance its outline is
    // simplified within (none at 0; null when no corner goes).
    CMyObList* FigureTriangles(CLine* outline, CMyObList* pieces, CString& tooThin, const FigureCutRule& rule);
    void AddDiagonals(CLine* polygon, CMyObList* cand, double w);
    int IsDiagonalInside(const CDPoint& a, const CDPoint& b, CLine* polygon, CMyObList* cand);
    int IsNewTriangle(CLine* t, CMyObList* kept);
    void ChainTriangles(CMyObList* list);
    static void RotateCorners(CLine* line, int k);
    CMyObList* MakeFigureLines(CMyObList* tris);
    CMyObList* MakeFigureTexts(CMyObList* tris);
    int AddFigureBlock(CMyObList* tris, int first);
    CObjManage* GetManage() const { return m_pManage; }
    // Deletes the picked figures and forgets the lines that point into them.
    void ClearPicked();

    CLTypeArray* m_pLTypes = nullptr;
    CString m_SiteName;
    double m_Scale = 100.0;
    int m_Keta1[4] = {};
    int m_Keta2[4] = {};
    int m_Marume[4] = {};
    int m_5Tan[4] = {};
    double m_BangouSize = 5.0;
    int m_KakkoOn1 = 1;
    int m_KakkoDisp1 = 1;
    double m_ZuTextW = 2.0;
    double m_ZuTextH = 2.0;
    int m_KakkoPos = 0;
    double m_CellH = 6.0;
    double m_CellW = 20.0;
    double m_StrH = 2.5;
    int m_KakkoOn2 = 1;
    int m_KakkoDisp2 = 1;
    int m_KakkoDisp3 = 1;
    int m_CellTytle = 0;
    int m_HyouTytleOn = 1;
    double m_StrW = 2.5;
    CString m_Font;
    int m_CharSet = 0;
    int m_LType1 = 0;
    int m_LType2 = 0;
    int m_LType3 = 0;
    int m_LType4 = 0;
    int m_LType5 = 0;
    int m_LType6 = 0;
    int m_LayerNum1 = 0;
    int m_LayerNum2 = 0;
    int m_LayerNum3 = 0;
    int m_LayerNum4 = 0;
    int m_LayerNum5 = 0;
    int m_LayerNum6 = 0;
    int m_LayerNum7 = 0;
    int m_MaxRow = 10;
    int m_CurBlock = 0;
    int m_CopyCtoA = 0;
    CObjManage* m_pManage = nullptr;
    int m_GroupID = 0;
    int m_NextNo = 0;
    int m_FirstBlock = 0;
    CMyObList* m_pPicked = nullptr;
    CMyObList m_OuterLines;
    CMyObList m_InnerLines;
    // The stretches of picked lines that divide the covered area, between corners of the faces they bound;
    // owned.
    CMyObList m_Dividers;
    // The faces of the picked lines left out as hairlines, which the covered area holds all the same.
    std::vector<HairlineFace> m_Hairlines;

private:
    // The running totals of the table being built; NaN once an area that is not a number joined.
    double m_HyouSum = 0.0;
    double m_HyouKakkoSum = 0.0;
};
