// CCom22, the move command: the selection is dragged from a base click to a destination click and
// replaced there by its moved copy, which becomes the selection for the next move.
#pragma once

#include "commands/Com21.h"

constexpr UINT IDS_COM22_GUIDE_SELECT = 33041;
constexpr UINT IDS_COM22_GUIDE_BASE = 33042;
constexpr UINT IDS_COM22_GUIDE_TO = 33043;

class CCom22 : public CCom21 {
public:
    CCom22();

    using CCom21::OnLButtonDown;
    using CCom21::OnMouseMove;
    // First click: the base point and the dragged copy; second click: the destination, and the move
    // is entered. Without a selection: asks for one, 0.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The drag preview; the rubber-band pen stays selected.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // With a destination: the selection goes to the deleted list and the moved entities, selected at
    // level 1, take its place; one operation. The group is freed in every case. Null.
    CStroke* OnEntryStroke() override;
    CString GetComCaption() override;

protected:
    // The replacement shared by the move and the resize: erases the selection (keepSel keeps its
    // mark for undo), hands the group moved to the destination over selected at level 1 and closes
    // the operation. Nothing without enough input or without a group.
    void ReplaceSelection(int keepSel);
};
