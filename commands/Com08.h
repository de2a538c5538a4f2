// CCom08, the closed curve command: the user clicks the fit points of a closed spline; while it is
// entered, the point after the last entered one follows the pointer and a copy of the first point
// closes the curve.
#pragma once

#include "commandbase/ComBase.h"

class CClosedSpline;

class CCom08 : public CComBase {
public:
    // The input cursor, paper-point handlers, automatic setting and the curve guide texts.
    CCom08();
    CCom08(const CCom08&) = delete;
    CCom08& operator=(const CCom08&) = delete;
    // Frees a curve still being entered.
    ~CCom08() override;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // Enters a fit point; returns the curve being entered.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // Moves the following point to the pointer (not onto the first point) and redraws the curve.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // Hands the curve without its closing copy to the document with enough input; frees it without.
    // The curve handed over, or null.
    CStroke* OnEntryStroke() override;
    // Takes back the last entered point.
    void OnBackPoint() override;
    // Forgets the preview: the next pointer movement draws the whole curve afresh.
    void DrawTemp(CDC* pDC) override;
    int GetEnBack() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

protected:
    // The curve being entered; null when none.
    CClosedSpline* GetCurve() const;
};
