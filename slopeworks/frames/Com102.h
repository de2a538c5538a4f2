// CCom102, "のり枠作成（範囲）": fills a picked closed outline with a rectangular grid of frame beams. The
// user picks the outline, clicks the base point of the grid and an edge that gives its direction, sets
// the frame in a dialog, moves or rotates the live preview with the mouse (a palette chooses which),
// and finishes; the build adds the openings between the beams (with haunches), drip lines, anchors and
// auxiliary anchors, and the frame centre lines with their grid marks in a group of their own.
//
// Lengths are paper millimetres (the dialogs' full-size millimetres divided by the view's scale),
// angles radians. The grid frame: u along the picked edge (angle m_dAngle), v at right angles to it;
// the along lines lie at v = O.v + w/2 + k·pH, the cross lines at u = O.u + w/2 + k·pV, within the
// bounding box of the outline turned into that frame.
//
// CCom107 and the area and rockfall-net commands derive from this class and rely on its fields, its
// virtual SetTempData and its mouse handlers.
#pragma once

#include "core/entities/Vect.h"
#include "core/geometry/DPoint.h"
#include "slopeworks/frames/Com101.h"
#include "slopeworks/frames/Com102_Dlg.h"

#include <vector>

class CDC;
class CLine;
class CMyObList;
class CViewInfo;

// Ceilings of the work one build may do; a range past one is refused with kCom102TooLarge before
// anything is built (the preview then shows the inner boundary alone). The work grows with the range
// and the pitches, not with the input: a handful of points far apart would otherwise ask for any
// number of lines and marks. Real slopes stay far below: 500 lines a direction at the smallest pitch
// of 500 mm cover 250 m, and a face of 150 m by 40 m at 1.5 m with two auxiliary anchors a span asks
// for about 11,000 marks.
constexpr int kMaxFrameGridLines = 500;      // along lines, and cross lines, of one grid
constexpr long kMaxFrameMarks = 50000;       // anchors, auxiliary anchors and grid marks of one build

// The messages of the command.
inline constexpr const char* kCom102Incomplete = "線の指定が完全ではありません。\n線の指定を再度行ってください。";
inline constexpr const char* kCom102TooLarge =
    "範囲が大きすぎるため、のり枠を作成できません。\n（格子線は一方向 500 本、アンカー・格子点マークは 50000 個まで）";

// The progress dialog's caption (string) and its texts.
constexpr UINT IDS_COM102_PROGRESS = 130;
inline constexpr const char* kCom102StatusFrame = "ﾌﾚｰﾑ作成中...";
inline constexpr const char* kCom102StatusConnect = "ﾗｲﾝ接続ﾌﾟﾛｾｽ...";
inline constexpr const char* kCom102StatusHanti = "ﾊﾝﾁ作成ﾌﾟﾛｾｽ...";
inline constexpr const char* kCom102StatusAnchor = "ｱﾝｶｰ作成ﾌﾟﾛｾｽ...";
inline constexpr const char* kCom102StatusCenter = "中心線作成ﾌﾟﾛｾｽ...";
// The host's guide texts 0 .. 4.
constexpr UINT IDS_COM102_GUIDE_FIRST = 33123;

class CCom102 : public CCom101 {
public:
    CCom102();
    ~CCom102() override;
    CCom102(const CCom102&) = delete;
    CCom102& operator=(const CCom102&) = delete;

    using CCom101::OnLButtonDown;
    using CCom101::OnLButtonUp;
    using CCom101::OnMouseMove;
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    void OnLButtonUp(CDC* pDC, CDPoint point) override;
    // Builds and registers the frame; always ends the command and returns null.
    CStroke* OnEntryStroke() override;
    // Nothing while the build runs; else the base-point symbol and the preview, in XOR.
    void DrawTemp(CDC* pDC) override;
    void OnCommandChoice() override;
    // The pick tool is done: the outline is taken (MakeEdge).
    void SetSelectEnter() override;
    void GetGuideString(CString& guide) override;
    int IsEntryQuiq() override;
    CString GetComCaption() override;
    // Rebuilds the preview m_pTemp for the frame angle and the base point moved by offset.
    virtual void SetTempData(double angle, CDPoint offset);

    // The range: the picked entities joined; the first joined figure, closed, becomes m_pEdge. A figure
    // of fewer than two distinct vertices is refused like an incomplete selection.
    void MakeEdge();

    // ---- Fields ----------------------------------------------------------------------------------
    double m_dWidth = 0.0;
    double m_dPitchV = 0.0;
    double m_dPitchH = 0.0;
    int m_bStagger = 0;
    int m_bSubAnc = 0;
    int m_nSubAncCount = 0;
    int m_bCenterLine = 0;
    int m_bHanti = 0;
    int m_bMizukiri = 1;
    double m_dAncDiameter = 0.0;
    int m_nAncLayout = 0;
    double m_dHanti = 0.0;
    double m_dMizukiri = 2.0;
    int m_nAncLType = 0;
    int m_nCenterLType = 0;
    int m_nMizukiriLType = 0;
    int m_nCenterLayer = 0;
    int m_bAnchor = 0;
    double m_dDragAngle0 = 0.0;
    double m_dDragAngle = 0.0;
    double m_dAngle = 0.0;
    CDPoint m_ptDragStart;
    CDPoint m_ptDragNow;
    CDPoint m_ptOrigin;
    CDPoint m_ptSymbol;
    CVect m_vBase;
    CLine* m_pEdge = nullptr;
    CLine* m_pInner = nullptr;
    CMyObList* m_pTemp = nullptr;
    CMyObList* m_pRange = nullptr;
    int m_bDragging = 0;
    CCom102_Dlg2 m_dlgMove;

protected:
    // An X of two strokes of 40 pixels at the paper point, with the selected pen.
    void Symbol(CDC* pDC, CViewInfo* vi, CDPoint* p);

    // ---- The build's pieces (also run by the fuzz target and the benchmark) -----------------------
    CMyObList* MakeV(CMyObList* drips);
    CMyObList* MakeH();
    CMyObList* MakeBoolListEdge(CMyObList* along, CMyObList* cross, int from, int to);
    CMyObList* MakeSkelton(int from, int to);
    CMyObList* MakeAncMark(CDPoint* p, double angle, int layout);
    CMyObList* MakeAncMarkEdge(CDPoint* p, double angle, int layout);
    CMyObList* CreateAncEdge(double x1, double y1, double x2, double y2, CLine* perimeter, double r, int layout,
                             CDPoint* q);
    CMyObList* MakeSubAnc(CDPoint* p, double angle);
    CMyObList* MakeSubAncEdge(CDPoint* p, double angle);
    CStroke* CreateAnc(double x, double y, double r);
    CMyObList* ClipAncMark(CMyObList* marks);
    void DelSmallPoly(CMyObList* list, double area);
    CLine* SpecialParaLine(CLine* outline, int type, int mode);
    CMyObList* SpecialParaLine2(CLine* outline, int type);
    void SetFlag(CLine* outline);
    void OnCancel(CMyObList* a, CMyObList* b, CMyObList* c);

    // One grid line: its index from the line through the grid point (0, 0) and its coordinate.
    struct GridLine {
        int index;
        double at;
        int walk;   // +1 found walking upwards from the start, -1 downwards
    };
    // The grid lines of one direction within [lo, hi], from start upwards while below hi (taken when
    // not below lo), then from start - pitch downwards while above lo (taken when not above hi); with
    // downwardFromStart the downward walk starts at start itself. Empty past kMaxFrameGridLines, with
    // tooMany set.
    static std::vector<GridLine> GridLines(double start, double pitch, double lo, double hi, bool& tooMany,
                                           bool downwardFromStart = false);
    // The bounding box of the outline turned by -angle about p.
    CVect TurnedBox(CDPoint* p, double angle);
    // Whether the build for base point p and the angle stays within the ceilings.
    bool WithinCeilings(CDPoint* p, double angle);
    // The base-edge click: m_vBase = the outline's segment nearest the point, step 3 and its guide.
    void TakeEdge(CDPoint point);
    // The preview shown: the frame angle from m_vBase (folded into -90..90 degrees), the preview built
    // and drawn, the palette shown, enough set.
    void StartPreview(CDC* pDC);

private:
    // The step-3 click: the edge, the dialog, the preview and the palette. False when the command ended.
    void TakeBaseEdge(CDC* pDC, CDPoint point);
    // The preview and the symbol drawn (or, drawn again, erased) in XOR.
    void DrawPreview(CDC* pDC);
    // Ends a build that was cancelled or refused: progress window gone, main window enabled, end
    // posted.
    void EndBuild();
    void PostEnd();
    // The grid marks already in the drawing: circles of radius 2.0 in the centre-line type.
    std::vector<CDPoint> DrawnGridMarks();
};
