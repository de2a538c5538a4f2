// CCom20, erase: the selected entities go to the deleted list as one operation. With a selection at the
// start the command erases at once and ends; without one it waits for the selection and a click.
#pragma once

#include "commandbase/ComBase.h"

constexpr UINT IDS_COM20_GUIDE_SELECT = 33110;

class CCom20 : public CComBase {
public:
    CCom20();

    using CComBase::OnLButtonDown;
    // With a selection: the finish to the view (the entry follows); without: the selection phase. 0.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // Erases the selection once (enough input is set by the start only); null.
    CStroke* OnEntryStroke() override;
    void OnCommandChoice() override;
    void GetGuideString(CString& guide) override;
    int IsEntryQuiq() override;
    CString GetComCaption() override;
};
