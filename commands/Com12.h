// CCom12, the circle from the two ends of a diameter.
#pragma once

#include "commandbase/ComBase.h"

class CArc;

// The host string of the command's guide text.
constexpr UINT IDS_COM12_GUIDE = 33020;

class CCom12 : public CComBase {
public:
    // The input cursor, paper-point handlers and the guide text.
    CCom12();
    // A command is not copied: it owns what it is entering and its value box.
    CCom12(const CCom12&) = delete;
    CCom12& operator=(const CCom12&) = delete;
    // Frees a circle still being entered.
    ~CCom12() override;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // The first end, then the second end of the diameter; returns the circle being entered.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The circle over the diameter from the first end to the pointer.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // Hands the circle to the document with enough input (WM_CAD_ADD_STROKE); frees it without.
    CStroke* OnEntryStroke() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    // The centre := the midpoint of m_ptFirst and p; the radius := the distance from it to p, unless
    // that is below kCircleMinRadius (then 0).
    int SetRad(CDPoint p);

    CDPoint m_ptFirst;   // the first end of the diameter

protected:
    CArc* GetArc() const;
};
