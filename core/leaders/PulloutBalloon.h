// CPulloutBalloon, the balloon leader: a leader whose last vertex is the centre of a circle, square or
// triangle holding a short label; the polyline stops at the balloon's outline.
#pragma once

#include "core/leaders/PulloutIron.h"

class CArc;

// The balloon's shape (m_nBalloonType).
enum BalloonType : int {
    kBalloonCircle = 0,
    kBalloonSquare = 1,
    kBalloonTriangle = 2,   // apex up
};

// Archives older than this hold no balloon record: the balloon is written as the plain entities it is
// drawn with.
constexpr int kBalloonRecordVersion = 400;

class CPulloutBalloon : public CPulloutIron {
    ZV_DECLARE_SERIAL(CPulloutBalloon)
public:
    // ---- Construction ---------------------------------------------------------------------------------
    // The rebar-mark leader of the same arguments, then the strings set without fitting (the sub text is
    // emptied), the second line type of the view, shown outside the balloon, a circle. The default
    // constructor of the class factory and the archive as well.
    CPulloutBalloon(CLine* line = nullptr, int markCount = 1, CString mainText = "", CString circleText = "",
                    CString subText = "");
    // The four properties as given; no message to the view.
    CPulloutBalloon(int lineType, int layer, int scale, int group);
    // A copy of src's parts, marked-leg count and shape; shown outside the balloon.
    explicit CPulloutBalloon(CPulloutBalloon* src);
    // A balloon without a leg (numbered balloons): both vertices at point, the label a copy of model or
    // a new text of the new-leader size, an empty main text of the label's style; not shown outside.
    CPulloutBalloon(CDPoint point, CString label, CText* model);
    CPulloutBalloon(const CPulloutBalloon&) = delete;
    CPulloutBalloon& operator=(const CPulloutBalloon&) = delete;

    // ---- Fields -----------------------------------------------------------------------------------------
    int GetMainTextDrawing() const { return m_bMainTextDrawing; }
    void SetMainTextDrawing(int drawing) { m_bMainTextDrawing = drawing; }
    int GetBalloonType() const { return m_nBalloonType; }
    void SetBalloonType(int type) { m_nBalloonType = type; }

    // ---- Strings and the balloon ------------------------------------------------------------------------
    // Sets main text and label (the sub text is emptied). With fit 1 the last segment is made long
    // enough for an arrow's length, the main text and the whole balloon. Then the texts are re-placed.
    void SetPulloutStr(CString mainText, CString circleText, int fit);
    using CPulloutLine::SetPulloutStr;
    // 0.7 x max(n x w / 2, h) for the label string without leading blanks (n bytes, w x h the label's
    // character size); 0 without a label or with a blank one.
    double GetBalloonRadius() const;
    // The distance from the balloon centre (the last vertex of line) to its outline towards the vertex
    // before it; -1 when the tip lies inside the balloon (or line has fewer than two vertices).
    double GetBalloonBlank(CLine* line) const;
    // A new copy of line (caller owns) that stops at the outline; a plain copy without a balloon; null
    // when the tip lies inside the balloon.
    CLine* CreateBalloonBlankedLine(CLine* line) const;
    // The outline around centre (the last vertex when null) as a new entity the caller owns, with the
    // tip mark's properties; null without a radius or for a shape outside 0..2.
    CStroke* MakeBalloonStroke(CDPoint* centre) const;
    // With two vertices or more and a non-empty label: arc := the balloon as a circle (radius R, centre
    // the last vertex). Otherwise the arc stays as it is.
    void GetBalloon(CArc* arc);
    // A new plain leader (caller owns) whose polyline stops where it first meets the balloon circle;
    // empty and without a tip mark when the tip lies inside the circle.
    CPulloutLine* GetPulloutLine_NoBattingCircle();

    // ---- CStroke operations -----------------------------------------------------------------------
    // Below version 400 (storing) the plain entities of TransformIntoLines as a list record; otherwise
    // the shape, then the rebar-mark leader's record.
    void Serialize(CArchive& ar) override;
    CDPoint GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg,
                          int& index) override;
    CDPoint GetOldPoint(CDPoint* p, int& index, double& dist) override;
    CVect GetMinMax() override;
    CStroke* Copy(CDPoint* d) override;
    CStroke* CopyMagnify(CDPoint factors, CDPoint* base, int withSizes) override;
    UINT GetStrokeType() override;
    // Blanked polyline, tip marks (when shown outside the balloon), outline, label and main text as plain
    // entities, with the placements as they stand.
    CMyObList* TransformIntoLines() override;

    // ---- The leader's virtual operations ------------------------------------------------------------
    UINT GetPulloutType() override;
    void DrawPulloutLine(CDC* dc, CWnd* view, int mode, CLine* line) override;
    void DrawScaleText(CDC* dc, CWnd* view, int mode, CDPoint* a, CDPoint* b, double dist) override;
    // The main text's width alone.
    double GetTextWidth() override;
    // The leader's placement of the main text, then the label centred on the last vertex; a tip on the
    // centre clears the shown-outside flag.
    void SetPulloutTextPosAngle(double dist) override;

protected:
    // Keeps what drawing learnt: whether the polyline showed outside the balloon.
    void TakeDrawnState(CPulloutLine* drawn) override;

    int m_bMainTextDrawing = 1;
    int m_nBalloonType = kBalloonCircle;
};
