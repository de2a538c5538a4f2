// CCom15, the ellipse command: the two ends of one axis and a point giving the other semi-axis make a
// whole ellipse, previewed in XOR while it is entered. The elliptic arc and quarter commands build on it.
#pragma once

#include "commandbase/ComBase.h"

class CEllipse;
class CWnd;

// The host strings of the guide texts: both ends of the first axis, then the other semi-axis.
constexpr UINT IDS_COM15_GUIDE_FIRST = 33028;
constexpr int kCom15GuideCount = 3;

class CCom15 : public CComBase {
public:
    // The input cursor, paper-point handlers, automatic setting and the three guide texts.
    CCom15();
    CCom15(const CCom15&) = delete;
    CCom15& operator=(const CCom15&) = delete;
    // Frees an ellipse still being entered.
    ~CCom15() override;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // Enters the two ends of the first axis, then finishes; returns the ellipse being entered.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The line of the first axis, then the ellipse with the second semi-axis at the pointer.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // Erases the preview and hands the ellipse to the document with enough input; frees it without.
    // The ellipse handed over, or null.
    CStroke* OnEntryStroke() override;
    // Guide text number m_nCT.
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    CDPoint m_ptCentre;   // the first click; from the second click on the ellipse's centre
    CDPoint m_ptAxis;     // the pointer position of the current step

protected:
    // The ellipse being entered; null when none.
    CEllipse* GetEllipse() const;
    // The first click of an entry: a new ellipse of that kind (0 whole, 1 arc) at the click.
    void StartEllipse(CDPoint point, int type);
    // The second click: the first axis runs from the first click to this one. False (nothing
    // changes) for a click on the first point.
    bool EndFirstAxis(CDC* pDC, CDPoint point);
    // Erases the preview on the screen (rubber-band state 2 and a move at the remembered position).
    void ErasePreview(CDC* pDC);
    // Moves the preview of the first axis (m_nCT 1) and of the second semi-axis (m_nCT 2).
    void MoveAxes(CDC* pDC, CDPoint point);
    // Enough input and the finish command to the view.
    void Finish();
    // The ellipse in rubber-band mode with its rubber-band pen; a second call erases it.
    void DrawPreview(CDC* pDC, CWnd* view);
    // The line from the centre to m_ptAxis with the ellipse's rubber-band pen.
    void DrawAxisLine(CDC* pDC, CWnd* view);
    // Loads guide texts first .. first + count - 1 into elements 0 .. count - 1.
    void LoadGuides(UINT first, int count);
};
