// CCom11, the arc through three points: its start, its end, and a point it passes through.
#pragma once

#include "commandbase/ComBase.h"

class CArc;

// The host string of the command's guide text.
constexpr UINT IDS_COM11_GUIDE = 33019;

class CCom11 : public CComBase {
public:
    // The input cursor, paper-point handlers and the guide text.
    CCom11();
    // A command is not copied: it owns what it is entering and its value box.
    CCom11(const CCom11&) = delete;
    CCom11& operator=(const CCom11&) = delete;
    // Frees an arc still being entered.
    ~CCom11() override;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // The start, the end, then the point the arc passes through; returns the arc being entered.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The line from the start to the pointer, then the arc through the pointer.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // Hands the arc to the document with enough input (WM_CAD_ADD_STROKE); frees it without.
    CStroke* OnEntryStroke() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    CDPoint m_ptStart;   // the first click
    CDPoint m_ptEnd;     // the second click

protected:
    CArc* GetArc() const;
    // Whether the start, p and the end give an arc (see FitThrough).
    bool Fits(CDPoint p) const;
    // The arc from the start to the end through p; 0 with the arc unchanged when the three points give
    // none (on one line, or p on the start or the end).
    int FitThrough(CDPoint p);
};
