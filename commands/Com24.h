// CCom24, the rotate copy command: after the centre and the reference direction every further click (or
// typed direction) adds one rotated copy of the selection with fresh group ids; the selection stays.
#pragma once

#include "commands/Com23.h"

constexpr UINT IDS_COM24_GUIDE_SELECT = 33048;

class CCom24 : public CCom23 {
public:
    CCom24();

    using CCom23::OnLButtonDown;
    using CCom23::OnMouseMove;
    // Centre and reference as the rotation; every later click enters one rotated copy.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The rotated preview from the reference click on, for every further direction.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // With enough input: a copy of the group rotated to the direction, with fresh group ids, as one
    // operation; the group stays for the next copy. Without: the group is freed. Null.
    CStroke* OnEntryStroke() override;
    // As the rotation, then the whole view is repainted.
    void OnInputParam(double value) override;
    CString GetComCaption() override;
};
