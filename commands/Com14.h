// CCom14, the circle tangent to two lines: the user picks two straight segments of polylines; the
// circle then touches the line nearer to the pointer at the pointer's foot and, its centre on the
// bisector of the two lines, the other line too. A click adds it to the document.
#pragma once

#include "commandbase/ComBase.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"

class CLine;
class CViewInfo;

// The host strings of the guide texts: first line, second line, the circle.
constexpr UINT IDS_COM14_GUIDE_FIRST = 33025;
constexpr UINT IDS_COM14_GUIDE_SECOND = 33026;
constexpr UINT IDS_COM14_GUIDE_CIRCLE = 33027;

// A circle of this radius or less is not added.
constexpr double kSmallestTangentRadius = 1e-6;

class CCom14 : public CComBase {
public:
    // The input cursor, paper-point handlers with automatic setting, the three guide texts.
    CCom14();
    // Frees the markers and the segments that exist.
    ~CCom14() override;
    CCom14(const CCom14&) = delete;
    CCom14& operator=(const CCom14&) = delete;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // Picks the two segments, then fixes the circle. 1 when the click was taken, 0 when it did nothing.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // Once both segments are picked, the circle for the pointer as a rubber band.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // Adds the circle or arc to the document; null (the document holds it).
    CStroke* OnEntryStroke() override;
    // The base's choice, then the view's selection is cleared.
    void OnCommandChoice() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    // Take the first and the second picked segment (m_pSeg1, m_pSeg2) picked at p.
    void SetVect1(CDC* pDC, CWnd* view, CDPoint p);
    void SetVect2(CDC* pDC, CWnd* view, CDPoint p);
    // Computes the circle for the pointer p and draws it from m_dStart to m_dEnd.
    void DrawCircle(CDC* pDC, CViewInfo* vi, CDPoint* p);
    // Frees the markers and the segments; side 1 and the full turn again.
    void ClearArc();

    CLine* m_pMark1 = nullptr;
    CLine* m_pMark2 = nullptr;
    CVect* m_pSeg1 = nullptr;
    CVect* m_pSeg2 = nullptr;
    CVect m_vBisector;
    CDPoint m_ptFoot1;
    CDPoint m_ptFoot2;
    CDPoint m_ptCross;
    int m_nSide = 1;
    CDPoint m_ptCentre;
    double m_dRadius = 0.0;
    int m_nArcKind = 0;
    double m_dStart = 0.0;
    double m_dEnd = kTwoPi;

protected:
    // A click while the segments are picked; 1 when one was taken.
    DWORD_PTR PickSegment(CDC* pDC, CDPoint point);
    // Takes off the rubber band that is shown.
    void EraseRubberBand();
};
