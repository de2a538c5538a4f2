// CCom13, the arc from its centre, radius, start angle and end angle, each clicked or typed into the
// value box it shares with the circle command.
#pragma once

#include "commands/Com10.h"

// The host strings of the command's guide texts: centre, radius, start angle, end angle.
constexpr UINT IDS_COM13_GUIDE_CENTRE = 33021;
constexpr UINT IDS_COM13_GUIDE_RADIUS = 33022;
constexpr UINT IDS_COM13_GUIDE_START = 33023;
constexpr UINT IDS_COM13_GUIDE_END = 33024;

class CCom13 : public CCom10 {
public:
    // As the circle command, with the four guide texts of the arc.
    CCom13();

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // The centre, then points that give the radius, the start angle and the end angle.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The arc and the line from its centre to the pointer; the value of the step shown in the box.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // Hands the arc to the document with enough input (WM_CAD_ADD_STROKE); frees it without.
    CStroke* OnEntryStroke() override;
    // A typed radius (paper millimetres) or angle (degrees), taken as the click that gives it.
    void OnInputParam(double value) override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    // The start or end angle := the direction from the centre to p (0 .. 2 pi), with the arc's stored
    // start or end point; 0 (nothing changed) when p is on the centre.
    virtual int SetStart(CDPoint p);
    virtual int SetEnd(CDPoint p);

    // Applies p to the value of the current step and shows that value in the box; p is remembered.
    void SetVal(CDPoint p);
    // Takes the preview off (when one is shown) and leaves state 0.
    void EraseTemp(CDC* pDC, CDPoint p);

private:
    // SetStart (end 0) and SetEnd (end 1).
    int SetAngle(CDPoint p, int end);
    // The value box with caption, unit combo on or off and the value 0 put in for typing.
    void PromptValue(CString caption, int combo);
};
