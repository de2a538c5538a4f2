// CCom64, "ポリゴン化": a click picks the polyline (or plain segment) nearest to it and asks for the
// finish. No conversion follows: the entry registers nothing and the drawing and its undo history stay
// as they are.
#pragma once

#include "commands/Com21.h"

class CCom64 : public CCom21 {
public:
    CCom64();

    using CCom21::OnLButtonDown;
    // Without a selection: asks for one, 0. With one: picks the polyline nearest the click (0 when
    // there is none), highlights it and asks for the finish; returns the copy of the selection.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // Registers nothing: no entity, no operation. Null.
    CStroke* OnEntryStroke() override;
    // Nothing: the command starts in the input phase.
    void OnCommandChoice() override;
    void SetSelectEnter() override;
    // Leaves the guide text as it is.
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;
    // The conversion: nothing.
    void MakePolygon();

    CStroke* m_pPicked = nullptr;   // the polyline picked by the click (the document's)
};
