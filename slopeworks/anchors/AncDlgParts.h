// What the anchor management dialog's pages and small dialogs share: Enter in a number field moving to
// the next control, the help button's colours, the grids' right-click menu, the kind texts and the row
// colours of the anchor lists, and the lines between the tiers or columns of a list.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/controls/Static.h"

class CAncArray;
class CColorTextButton;
class CDialog;
class CSpreadSheet6;
class CWnd;
struct MSG;

// The commands of the grids' right-click menu (menu 132, third popup).
constexpr UINT ID_ANC_GRID_CUT = 32773;
constexpr UINT ID_ANC_GRID_COPY = 32778;
constexpr UINT ID_ANC_GRID_PASTE = 32779;
constexpr UINT IDR_ANC_GRID_MENU = 132;
constexpr int kAncGridMenuPopup = 2;

// Colours of the anchor lists (COLORREF).
constexpr LONG kAncLightYellow = 0xD2FFFF;   // RGB(255, 255, 210)
constexpr LONG kAncGrey = 0xC0C0C0;          // RGB(192, 192, 192)
constexpr LONG kAncWhite = 0xFFFFFF;
constexpr LONG kAncBlack = 0x000000;
constexpr LONG kAncRed = 0x0000FF;           // RGB(255, 0, 0): input anchors
constexpr LONG kAncBlue = 0xFF0000;          // RGB(0, 0, 255): edited anchors
constexpr LONG kAncLightCyan = 0xFFFFB4;     // RGB(180, 255, 255): interpolated anchors in the details

// The items of a kind cell, in kind order.
extern const char* const kAncKindItems[4];
// The five soil classes as the list headings write them.
extern const char* const kAncSoilHeadings[5];
// The heights of the two heading rows of the anchor grids (a grid template's state entries): the upper
// row holds headings of up to three lines, the lower one the soil classes of two.
inline constexpr const char* kAncHeadingRowHeights = "row.-1000.height=28;row.-999.height=19;";
// The column widths of the type grids (the type page's and the merge dialog's): the name ("9.7m タイプ－1"),
// the count, the lengths and thickness, the soils, each holding its heading's lines and its "16.0 (8.0)".
inline constexpr const char* kAncTypeColWidths = "col.1.width=17;col.2.width=5;col.3.width=13;col.4.width=12;"
                                                 "col.5.width=11;col.6.width=12;col.7.width=11;col.8.width=11;"
                                                 "col.9.width=11;col.10.width=11;col.11.width=11;";

// Enter pressed in an edit control (a text or number field) of dlg: the focus moves to the next control
// and the key is consumed (TRUE). Anything else: FALSE.
BOOL AncEnterToNextControl(CDialog* dlg, MSG* pMsg);

// The "操作方法" buttons: light cyan with a blue text, bevel 2.
int AncAttachHelpButton(CColorTextButton& button, UINT nID, CWnd* parent);

// The grids' menu (cut, copy, paste) at the cursor for owner, tracked with the left button; the choice
// comes back to owner as a command.
void AncTrackGridMenu(CWnd* owner);

// The text colour of an anchor's row: red input, blue edit, black otherwise.
LONG AncKindTextColor(int kind);

// A line under the last row of each tier (order 0) or of each column (order 1) of a list whose row r
// shows the anchor at r - 1, across columns 1..cols.
void AncListUnderlines(CSpreadSheet6* grid, const CAncArray* anchors, int order, LONG cols);

// A static that shows a bitmap resource of darvex5 at its top-left corner (the template makes it owner
// drawn).
class CAncPictureStatic : public CStatic {
public:
    explicit CAncPictureStatic(UINT bitmapId) : m_bitmapId(bitmapId) {}
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    UINT m_bitmapId;
};
