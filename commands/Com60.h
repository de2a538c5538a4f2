// CCom60, the point marker: every click places one point mark, each its own undo step; the command
// stays until the host ends it.
#pragma once

#include "commandbase/ComBase.h"

// The host string of the guide text.
constexpr UINT IDS_COM60_GUIDE = 33151;

class CCom60 : public CComBase {
public:
    CCom60();
    // Frees a mark that was never entered.
    ~CCom60() override;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // A new mark at the point, entered at once; the mark.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // Nothing follows the pointer.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // Hands the mark to the document; the command goes on with the next click.
    CStroke* OnEntryStroke() override;
    // There is no step to go back to.
    void OnBackPoint() override;
    int GetEnBack() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;
};
