// CCom25, the mirror copy command: two clicks give the mirror axis; a mirrored copy of the selection
// with fresh group ids goes to the document and the command ends.
#pragma once

#include "commands/Com21.h"
#include "core/entities/Vect.h"

constexpr UINT IDS_COM25_GUIDE_SELECT = 33052;

class CCom25 : public CCom21 {
public:
    CCom25();

    using CCom21::OnLButtonDown;
    using CCom21::OnMouseMove;
    // First click: the axis start and the copy in place; second: the axis end, and the copy is entered.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The mirrored selection and the axis to the position.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // With enough input: the mirrored copy with fresh group ids as one operation. The command ends in
    // every case. Null.
    CStroke* OnEntryStroke() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    CVect m_vAxis;   // the mirror axis: start at the first click, end at the second
};
