// CCom09, the arc tangent to two lines: the circle is found as for the tangent circle, then the arc's
// start and end angles are clicked or typed into the value box.
#pragma once

#include "commands/Com14.h"

// The host strings of the guide texts: first line, second line, circle, start angle, end angle.
constexpr UINT IDS_COM09_GUIDE_FIRST = 33012;
constexpr int kCom09GuideCount = 5;

class CCom09 : public CCom14 {
public:
    // The arc kind, the five guide texts.
    CCom09();
    // Also destroys the value box.

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // The segments, the circle, the start angle and the end angle, one click each.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The circle, then the arc from the start angle with the line from the centre to the pointer.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // Creates the value box (hidden until the circle is fixed).
    void OnCommandChoice() override;
    // An angle in degrees: the point of the circle at that angle is clicked.
    void OnInputParam(double value) override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    CDPoint m_ptLast;   // the pointer of the last preview

private:
    // The box for the next angle: its caption, no unit, stays open, value 0.
    void ShowAngleBox(const char* caption);
};
