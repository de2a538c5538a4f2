// CCom17, the quarter elliptic arc command: a quarter of an axis-parallel ellipse between two clicks.
#pragma once

#include "commands/Com15.h"

// The host strings of the two guide texts.
constexpr UINT IDS_COM17_GUIDE_FIRST = 33036;
constexpr int kCom17GuideCount = 2;

class CCom17 : public CCom15 {
public:
    // As CCom15, with the quarter's two guide texts.
    CCom17();

    using CCom15::OnLButtonDown;
    using CCom15::OnMouseMove;
    // The first end, then the finish; 0 for a second click on the first end.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The quarter from the first click to the pointer.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;
};
