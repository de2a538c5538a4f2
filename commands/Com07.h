// CCom07, the open curve command: the user clicks the fit points of an open spline; while it is
// entered, its last point follows the pointer so that the preview shows the curve the next click makes.
#pragma once

#include "commandbase/ComBase.h"

class CSpline;

// The host strings of the guide texts the two curve commands share: before the first point, and
// from it on.
constexpr UINT IDS_CURVE_GUIDE_FIRST = 33011;
constexpr UINT IDS_CURVE_GUIDE_NEXT = 33089;

class CCom07 : public CComBase {
public:
    // The input cursor, paper-point handlers, automatic setting and the two guide texts.
    CCom07();
    CCom07(const CCom07&) = delete;
    CCom07& operator=(const CCom07&) = delete;
    // Frees a curve still being entered.
    ~CCom07() override;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // Enters a fit point; returns the curve being entered.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // Moves the following point to the pointer and redraws the curve.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // Hands the curve without its following point to the document with enough input; frees it
    // without. The curve handed over, or null.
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
    CSpline* GetCurve() const;
};
