// CCom103, "のり枠長の表示": writes the lengths of slope-frame lines into the drawing as balloon leaders.
// The settings dialog first; then the user picks frame lines (open polylines, arcs, ellipses, curves);
// each line is measured in full-size metres at its own scale and labelled beyond the end nearer to the
// cursor, with a sequence label from the shared numbering style in the balloon (or all lines summed into
// one label). A click places the labels; the command stays for the next selection.
#pragma once

#include "commandbase/ComBase.h"
#include "core/geometry/DPoint.h"
#include "slopeworks/shared/BangouSettei.h"

class CLine;
class CMyObList;
class CPulloutBalloon;

// The numbering of the frame-length labels, shared by every run in the process; the label of the last
// balloon built; the number of balloons of the last preview.
extern CBangouSettei g_bangouSettei;
extern CString g_strLastBangou;
extern int g_nLastBangouCount;

// Where a line is labelled: the tip P1 beyond the line end, the balloon side P2.
struct FrameLabelEnd {
    CDPoint end;       // the line end labelled
    CDPoint tip;
    CDPoint balloon;
};

class CCom103 : public CComBase {
public:
    CCom103();
    CCom103(const CCom103&) = delete;
    CCom103& operator=(const CCom103&) = delete;
    ~CCom103() override;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    void OnCommandChoice() override;
    void SetSelectEnter() override;
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    void DrawTemp(CDC* pDC) override;
    CStroke* OnEntryStroke() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    // Brings the numbering in line with the labels of the drawing's balloons.
    void CheckLastBalloonText();

    // The settings, kept for the life of the process.
    static int bONEPOINT;
    static int bKAKKO;
    static int nKETA1;
    static int nKETA2;
    static int nMARUME1;
    static int nMARUME2;
    static double dHANARE;
    static double dHEIGHT;
    static double dWIDTH;
    static CString cFONT;
    static int nFONTSET;
    static int nBALLOONTYPE;

    // The leader text of a length in metres: the rounded length, with the bracketed one on a second line.
    static CString LengthText(double metres);
    // The label end of a line for the cursor p (the end nearer to p; the last point on a tie), with the
    // end segment taken back to the nearest vertex distinct from the end.
    static FrameLabelEnd LabelEnd(CLine* line, CDPoint p);
    // The full-size length of a line in metres at its own scale.
    static double LineMetres(CLine* line);

protected:
    void CrearSnapList();
    // Keeps the selected lines that can be labelled; 1 when one is left.
    int IsSnapedSkel();
    // One open polyline per usable line, in selection order; a new list the caller owns.
    CMyObList* MakeLineList(CMyObList* list);
    // Rebuilds the preview balloons for the cursor p.
    void SetTextList(CDPoint* p);

public:
    CDPoint m_ptMouse;
    CMyObList* m_pLineList = nullptr;
    CMyObList* m_pSnapList = nullptr;
    CMyObList* m_pTextList = nullptr;

private:
    CPulloutBalloon* MakeBalloon(const FrameLabelEnd& end, const CString& text, const CString& label) const;
    void DeleteTextList();
};
