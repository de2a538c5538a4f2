// CCurveCommand, what the open and the closed curve command share: the user clicks the fit points
// of a spline; while it is entered, the point after the last entered one follows the pointer so that
// the preview shows the curve the next click makes. A closed curve keeps a copy of its first point
// after the following point.
#pragma once

#include "commandbase/ComBase.h"

class CSpline;

// The host strings of the guide texts the two curve commands share: before the first point, and
// from it on.
constexpr UINT IDS_CURVE_GUIDE_FIRST = 33011;
constexpr UINT IDS_CURVE_GUIDE_NEXT = 33089;

class CCurveCommand : public CComBase {
public:
    CCurveCommand(const CCurveCommand&) = delete;
    CCurveCommand& operator=(const CCurveCommand&) = delete;
    // Frees a curve still being entered.
    ~CCurveCommand() override;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // Enters a fit point; returns the curve being entered.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // Moves the following point to the pointer and redraws the curve. The following point of a
    // closed curve is not moved onto its first point once the preview is drawn.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // Hands the curve without its last point (the following point of an open curve, the closing
    // copy of a closed one) to the document with enough input; frees it without. The curve handed
    // over, or null.
    CStroke* OnEntryStroke() override;
    // Takes back the last entered point.
    void OnBackPoint() override;
    // Forgets the preview: the next pointer movement draws the whole curve afresh.
    void DrawTemp(CDC* pDC) override;
    int GetEnBack() override;
    void GetGuideString(CString& guide) override;

protected:
    // The input cursor, paper-point handlers, automatic setting and the two guide texts; closed
    // makes the command enter a closed spline.
    explicit CCurveCommand(bool closed);
    // The curve being entered; null when none.
    CSpline* GetCurve() const;

private:
    // The points kept after the following point: 1 for the closing copy of a closed curve, else 0.
    const int m_nClosing;
};
