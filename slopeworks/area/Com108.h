// CCom108, "図形から 展開図・面積集計表を作成": the figures the user selects (or has selected) fill the
// process's slope data, CCom100::trBlockArray; their triangle lines, numbered balloons and side
// lengths and the area table go straight into the drawing, without a dialog or a placing click.
#pragma once

#include "slopeworks/frames/Com102.h"

class CCom108 : public CCom102 {
public:
    CCom108();
    ~CCom108() override;
    CCom108(const CCom108&) = delete;
    CCom108& operator=(const CCom108&) = delete;

    using CCom102::OnLButtonDown;
    using CCom102::OnLButtonUp;
    using CCom102::OnMouseMove;
    // Clicks while the command waits only clear the enough flag.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    void OnLButtonUp(CDC* pDC, CDPoint point) override;
    // Builds from the selection and hands both lists to the document; ends the command.
    CStroke* OnEntryStroke() override;
    void DrawTemp(CDC* pDC) override;
    // With a selection the build runs at once; without, the pick tool is asked for.
    void OnCommandChoice() override;
    void SetSelectEnter() override;
    void GetGuideString(CString& guide) override;
    int IsEntryQuiq() override;
    CString GetComCaption() override;
    void SetTempData(double angle, CDPoint offset) override;
};
