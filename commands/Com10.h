// CCom10, the circle from its centre and a point on it: the first click sets the centre, the second
// the radius, or the radius is typed into the value box the command shows after the centre click.
#pragma once

#include "commandbase/ComBase.h"
#include "commands/ArcEntry.h"

class CArc;

// The host strings of the command's guide texts: the centre, then the radius.
constexpr UINT IDS_COM10_GUIDE_CENTRE = 33017;
constexpr UINT IDS_COM10_GUIDE_RADIUS = 33018;

class CCom10 : public CComBase {
public:
    // The input cursor, paper-point handlers and the two guide texts; no value box until the choice.
    CCom10();
    // A command is not copied: it owns what it is entering and its value box.
    CCom10(const CCom10&) = delete;
    CCom10& operator=(const CCom10&) = delete;
    // Frees a circle still being entered and destroys the value box.
    ~CCom10() override;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // The centre, then the point that gives the radius; returns the circle being entered.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The circle through the pointer and its radius line, the radius shown in the box.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // Hands the circle to the document with enough input (WM_CAD_ADD_STROKE); frees it without.
    CStroke* OnEntryStroke() override;
    // Creates the value box (hidden until the centre is clicked).
    void OnCommandChoice() override;
    // A typed radius in paper millimetres, taken as it is, completes the circle.
    void OnInputParam(double value) override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    // The radius := the distance from the centre to p; 0 (nothing changed) below kCircleMinRadius.
    int SetRad(CDPoint p);

protected:
    // The circle or arc being entered; null when none.
    CArc* GetArc() const;
    // The value box shown (1) or hidden (0), when there is one.
    void ShowValueBox(int show);
    // Sends the value box a paper length (or an angle) to show, with the view's drawing scale.
    void ShowValue(CWnd* view, double value);
};
