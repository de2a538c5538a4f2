// CCom58, the survey line label: the leader text dialog asks for the station text, its size and font
// and the distance; two clicks show the survey line; the label, a leader without tip mark, is placed
// with its text segment on the line's extension that distance beyond the second click. One label per
// run. The text, size, font and distances are kept for the next run.
#pragma once

#include "commandbase/ComBase.h"

class CPulloutLine;

// The host strings of the guide texts: the first point, the direction, the dialog.
constexpr UINT IDS_COM58_GUIDE_POINT = 33147;
constexpr UINT IDS_COM58_GUIDE_DIRECTION = 33148;
constexpr UINT IDS_COM58_GUIDE_DIALOG = 33149;

class CCom58 : public CComBase {
public:
    CCom58();
    CCom58(const CCom58&) = delete;
    CCom58& operator=(const CCom58&) = delete;
    // Frees a label that was never handed to the view.
    ~CCom58() override;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // Runs the leader text dialog; a cancel ends the command.
    void OnCommandChoice() override;
    // First click: a point of the survey line; second (not on the first): its direction, which
    // finishes the label. Always 0.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The survey line to the pointer and the text segment beyond it, as a rubber band.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // Hands the label to the view and ends the command; always null.
    CStroke* OnEntryStroke() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    // m_pt3 = gap beyond m_pt2 on the line from m_pt1 through m_pt2, m_pt4 = len further on.
    void SetP3P4(double gap, double len);

    // Distance along the line from the second click to the start of the text segment.
    static double hanare;
    // Length of the text segment of the preview; after a run the width of the last label text.
    static double length;

    CDPoint m_pt1;                        // a point of the survey line
    CDPoint m_pt2;                        // gives the line's direction from m_pt1
    CDPoint m_pt3;                        // start of the label's text segment
    CDPoint m_pt4;                        // end of the label's text segment
    CPulloutLine* m_pLeader = nullptr;    // the label, owned until handed to the view

    // The label text and its look, carried from one run to the next.
    static CString s_strStationText;
    static double s_dTextWidth;
    static double s_dTextHeight;
    static double s_dTextSpace;
    static CString s_strTextFont;
    static int s_nTextCharset;

private:
    void DrawPreview(CDC* dc);
};
