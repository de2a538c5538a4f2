// CCom16, the elliptic arc command: the ellipse as CCom15 enters it, then the start and the end of the
// arc, given by the directions of two more clicks.
#pragma once

#include "commands/Com15.h"

// The host strings of the five guide texts.
constexpr UINT IDS_COM16_GUIDE_FIRST = 33031;
constexpr int kCom16GuideCount = 5;

class CCom16 : public CCom15 {
public:
    // As CCom15, with the arc's five guide texts.
    CCom16();

    using CCom15::OnLButtonDown;
    using CCom15::OnMouseMove;
    // The ellipse's three clicks, the start of the arc and its end; returns the ellipse being entered.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // As CCom15 up to the second semi-axis; then the line from the centre to the pointer and the arc
    // up to it.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;
};
