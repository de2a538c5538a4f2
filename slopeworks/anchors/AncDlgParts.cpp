// The pieces the anchor dialogs share.
#include "slopeworks/anchors/AncDlgParts.h"

#include "slopeworks/anchors/AncArray.h"
#include "slopeworks/shared/ColorTextButton.h"
#include "slopeworks/shared/SpreadSheet6.h"

#include "platform/controls/Controls.h"
#include "platform/controls/EditField.h"
#include "platform/dialogs/Dialog.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/grid/SpreadSheetControl.h"
#include "platform/window/Menu.h"

// Supplies the anchor dialogs with common texts, keyboard handling, a popup menu, kind colours,
// list underlines and an owner-drawn picture. The functions keep no state between calls and work
// on the window, button or grid handed to them. When a menu or bitmap cannot be loaded, nothing is
// shown and no error is raised.
const char* const kAncKindItems[4] = {"入力", "補間", "編集", "－"};
const char* const kAncSoilHeadings[5] = {"砂質土・\n粘性土", "レキ質土", "玉石\n混り土", "軟岩", "硬岩"};

// TRUE means the focus was moved; any other message gives FALSE, so the caller can go on handling
// it.
BOOL AncEnterToNextControl(CDialog* dlg, MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_RETURN)
        return FALSE;
    CWnd* focus = CWnd::GetFocus();
    if (!focus || !focus->m_hWnd || !dlg->IsChild(focus))
        return FALSE;
    char className[64] = {};
    ::GetClassName(focus->m_hWnd, className, sizeof className);
    const CString name(className);
    // Only edit fields turn Enter into a move; on a button the key keeps its normal effect.
    if (name.CompareNoCase(WC_EDIT) != 0 && name != EDITFIELD_CLASSID)
        return FALSE;
    dlg->NextDlgCtrl();
    return TRUE;
}

int AncAttachHelpButton(CColorTextButton& button, UINT nID, CWnd* parent)
{
    return button.Attach(nID, parent, RGB(200, 255, 255), RGB(0, 64, 255), RGB(128, 128, 128), 2);
}

void AncTrackGridMenu(CWnd* owner)
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_ANC_GRID_MENU))
        return;
    CMenu* popup = menu.GetSubMenu(kAncGridMenuPopup);
    if (!popup)
        return;
    // TrackPopupMenu expects screen coordinates, which is what GetCursorPos returns.
    POINT at{};
    ::GetCursorPos(&at);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x, at.y, owner);
}

LONG AncKindTextColor(int kind)
{
    return kind == ANC_KIND_INPUT ? kAncRed : kind == ANC_KIND_EDIT ? kAncBlue : kAncBlack;
}

void AncListUnderlines(CSpreadSheet6* grid, const CAncArray* anchors, int order, LONG cols)
{
    const LONG rows = grid->GetMaxRows();
    if (rows < 1)
        return;
    // Clears the lines of an earlier order before new ones are drawn.
    grid->SetCellBorder(1, 1, cols, rows, 0, 0, kBorderStyleNone);
    int previous = 1;
    // Tiers 1, 1, 2, 2 get one line, below row 2. The last group gets none, and row > 1 keeps a
    // first value other than 1 from drawing above the list.
    for (LONG row = 1; row <= rows && row <= anchors->GetSize(); ++row) {
        const CAnchor* anchor = anchors->GetAnc((int)row - 1);
        // Order 0 groups by tier here, whereas SortAnc takes 1 (ANC_SORT_DAN) for tier order.
        const int value = order == 0 ? anchor->m_dan : anchor->m_retu;
        if (value != previous && row > 1)
            grid->SetCellBorder(1, row - 1, cols, row - 1, kBorderBottom, 0, kBorderStyleSolid);
        previous = value;
    }
}

void CAncPictureStatic::DrawItem(LPDRAWITEMSTRUCT draw)
{
    CDC* dc = CDC::FromHandle(draw->hDC);
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(m_bitmapId))
        return;
    BITMAP info{};
    bitmap.GetBitmap(&info);
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return;
    CBitmap* old = memory.SelectObject(&bitmap);
    dc->BitBlt(draw->rcItem.left, draw->rcItem.top, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
    // The bitmap has to be out of the memory DC before either is destroyed, as GDI does not delete
    // a selected bitmap.
    memory.SelectObject(old);
}
