// Drawing a dialog as it stands into a device context, control by control.
#include "platform/dialogs/DialogPicture.h"

#include "platform/base/Exception.h"
#include "platform/base/FileWriter.h"
#include "platform/controls/ControlWindow.h"
#include "platform/controls/ItemList.h"
#include "platform/dialogs/Dialog.h"
#include "platform/gdi/Frames.h"
#include "platform/gdi/PictureSurface.h"

#include <algorithm>
#include <functional>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGreyText = RGB(128, 128, 128);
constexpr COLORREF kCaption = RGB(10, 36, 106);
constexpr COLORREF kSelection = RGB(10, 36, 106);
constexpr LPARAM kPrintClient = 0x4;   // the client area of WM_PRINTCLIENT
// A check box's box (a radio button's circle) and the gap between it and its caption.
constexpr int kCheckMarkBox = 13;
constexpr int kCheckMarkGap = 4;
// A push button's raised frame, which no caption writes over, and at the sides the pixel inside it that
// the focus rectangle takes, where a caption's glyphs reach the edges of their cells (a cell's height
// holds its glyphs' ascent and descent, so above and below the frame is enough).
constexpr int kPushButtonFrame = 2;
constexpr int kPushButtonSide = kPushButtonFrame + 1;

void Segment(CDC& dc, int x1, int y1, int x2, int y2, COLORREF color) { DrawSegment(dc, x1, y1, x2, y2, color); }
void Edge(CDC& dc, const CRect& rect, COLORREF topLeft, COLORREF bottomRight) { DrawTwoColourFrame(dc, rect, topLeft, bottomRight); }

void Sunken(CDC& dc, const CRect& rect, COLORREF fill)
{
    dc.FillSolidRect(&rect, fill);
    Edge(dc, rect, kControlShadow, kControlLight);
    Edge(dc, CRect(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1), kControlDark, kControlFace);
}

void Raised(CDC& dc, const CRect& rect) { DrawRaisedBox(dc, rect); }

void Text(CDC& dc, const CString& text, CRect rect, UINT format, COLORREF color)
{
    dc.SetTextColor(color);
    dc.DrawText(text, &rect, format | DT_NOPREFIX);
}

// A button's label in rect, centred up and down: on one line, or, for a button of several lines
// (BS_MULTILINE), wrapped at the rectangle's width as the button wraps it.
void ButtonLabel(CDC& dc, const CString& text, CRect rect, UINT align, bool multiline, COLORREF color)
{
    if (!multiline) {
        Text(dc, text, rect, align | DT_VCENTER | DT_SINGLELINE, color);
        return;
    }
    CRect block = rect;
    dc.DrawText(text, &block, align | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    if (const int spare = rect.Height() - block.Height(); spare > 0)
        rect.top += spare / 2;
    Text(dc, text, rect, align | DT_WORDBREAK, color);
}

void Arrow(CDC& dc, const CRect& box, bool down) { DrawArrowGlyph(dc, box, down ? ArrowWay::Down : ArrowWay::Up); }

CString WindowText(HWND hWnd)
{
    CString text;
    if (CWnd* wnd = CWnd::FromHandle(hWnd))
        wnd->GetWindowText(text);
    return text;
}

// An owner-drawn item drawn by its owner into dc.
void DrawByOwner(HWND control, CDC& dc, UINT ctlType, UINT itemID, const CRect& rect, UINT state, ULONG_PTR data)
{
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ctlType;
    draw.CtlID = (UINT)::GetDlgCtrlID(control);
    draw.itemID = itemID;
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = state;
    draw.hwndItem = control;
    draw.hDC = dc.GetSafeHdc();
    draw.rcItem = rect;
    draw.itemData = data;
    ::SendMessage(::GetParent(control), WM_DRAWITEM, (WPARAM)draw.CtlID, (LPARAM)&draw);
}

void DrawControl(HWND control, CDC& dc);

void DrawChildren(HWND parent, CDC& dc)
{
    // Bottom of the Z order first, so that the topmost ends on top.
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!(WindowStyle(*it) & WS_VISIBLE))
            continue;
        CRect rect;
        ::GetWindowRect(*it, &rect);
        POINT origin{rect.left, rect.top};
        ::ScreenToClient(parent, &origin);
        const CPoint saved = dc.OffsetViewportOrg(origin.x, origin.y);
        CRgn clip;
        CPoint device(0, 0);
        dc.LPtoDP(&device);
        clip.CreateRectRgn(device.x, device.y, device.x + rect.Width(), device.y + rect.Height());
        dc.SelectClipRgn(&clip);
        DrawControl(*it, dc);
        dc.SelectClipRgn(nullptr);
        dc.SetViewportOrg(saved);
    }
}

// A check box or radio button drawn as a box (or circle) with its caption beside it, not as a push button.
bool HasCheckMark(DWORD style)
{
    const UINT type = style & BS_TYPEMASK;
    return (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE ||
            type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) && !(style & BS_PUSHLIKE);
}

void DrawButton(HWND control, CDC& dc, const CRect& client, const CString& text, bool enabled)
{
    const DWORD style = WindowStyle(control);
    const UINT type = style & BS_TYPEMASK;
    const int check = (int)::SendMessage(control, BM_GETCHECK, 0, 0);
    const COLORREF color = enabled ? kBlack : kGreyText;
    if (type == BS_OWNERDRAW) {
        UINT state = enabled ? 0 : ODS_DISABLED;
        if (::GetFocus() == control)
            state |= ODS_FOCUS;
        if (::SendMessage(control, BM_GETSTATE, 0, 0) & BST_PUSHED)
            state |= ODS_SELECTED;
        DrawByOwner(control, dc, ODT_BUTTON, 0, client, state, 0);
    } else if (type == BS_GROUPBOX) {
        CRect frame(client.left, client.top + 6, client.right, client.bottom);
        Edge(dc, frame, kControlShadow, kControlLight);
        Edge(dc, CRect(frame.left + 1, frame.top + 1, frame.right, frame.bottom), kControlLight, kControlShadow);
        if (!text.IsEmpty()) {
            CSize extent = dc.GetTextExtent(text);
            CRect label(client.left + 8, client.top, client.left + 12 + extent.cx, client.top + 13);
            dc.FillSolidRect(&label, kControlFace);
            Text(dc, text, CRect(label.left + 2, label.top, label.right, label.bottom), DT_LEFT | DT_SINGLELINE, color);
        }
    } else if (HasCheckMark(style)) {
        const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
        const int top = client.top + (client.Height() - kCheckMarkBox) / 2;
        CRect box(client.left, top, client.left + kCheckMarkBox, top + kCheckMarkBox);
        if (radio) {
            CBrush white(kWhite);
            CPen pen(PS_SOLID, 1, kControlShadow);
            CBrush* oldBrush = dc.SelectObject(&white);
            CPen* oldPen = dc.SelectObject(&pen);
            dc.Ellipse(&box);
            if (check) {
                CBrush dot(kBlack);
                dc.SelectObject(&dot);
                dc.Ellipse(box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
                dc.SelectObject(&white);
            }
            dc.SelectObject(oldPen);
            dc.SelectObject(oldBrush);
        } else {
            Sunken(dc, box, check == BST_INDETERMINATE ? kControlFace : kWhite);
            if (check) {
                Segment(dc, box.left + 3, box.top + 6, box.left + 5, box.top + 9, color);
                Segment(dc, box.left + 5, box.top + 9, box.left + 10, box.top + 3, color);
            }
        }
        ButtonLabel(dc, text, ButtonCaptionRect(control), DT_LEFT, (style & BS_MULTILINE) != 0, color);
    } else {
        // A push button, or a check box or radio button that looks like one: pressed in while checked.
        if (check && (style & BS_PUSHLIKE))
            Sunken(dc, client, kControlFace);
        else
            Raised(dc, client);
        if (type == BS_DEFPUSHBUTTON)
            Edge(dc, client, kBlack, kBlack);
        ButtonLabel(dc, text, ButtonCaptionRect(control), DT_CENTER, (style & BS_MULTILINE) != 0, color);
    }
}

void DrawList(HWND control, CDC& dc, const CRect& client, bool combo, bool enabled)
{
    const DWORD style = WindowStyle(control);
    const bool ownerDraw = combo ? (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0
                                 : (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
    const bool hasStrings = !ownerDraw || (style & (combo ? CBS_HASSTRINGS : LBS_HASSTRINGS)) != 0;
    const COLORREF color = enabled ? kBlack : kGreyText;
    if (combo) {
        // The closed combo: its field with the selected item and the drop button.
        CRect field(client.left, client.top, client.right, client.top + ComboFieldHeight(control));
        Sunken(dc, field, enabled ? kWhite : kControlFace);
        CRect button(field.right - 2 - 16, field.top + 2, field.right - 2, field.bottom - 2);
        Raised(dc, button);
        Arrow(dc, button, true);
        const int selected = (int)::SendMessage(control, CB_GETCURSEL, 0, 0);
        CRect item(field.left + 3, field.top + 3, button.left - 1, field.bottom - 3);
        if (selected >= 0 && ownerDraw)
            DrawByOwner(control, dc, ODT_COMBOBOX, (UINT)selected, item, ODS_COMBOBOXEDIT | (enabled ? 0 : ODS_DISABLED),
                        (ULONG_PTR)::SendMessage(control, CB_GETITEMDATA, (WPARAM)selected, 0));
        else
            Text(dc, WindowText(control), item, DT_LEFT | DT_VCENTER | DT_SINGLELINE, color);
        return;
    }
    Sunken(dc, client, enabled ? kWhite : kControlFace);
    const int count = (int)::SendMessage(control, LB_GETCOUNT, 0, 0);
    int y = client.top + 2;
    for (int index = (int)::SendMessage(control, LB_GETTOPINDEX, 0, 0); index < count && y < client.bottom - 2; ++index) {
        const int height = std::max(1, (int)::SendMessage(control, LB_GETITEMHEIGHT, (WPARAM)index, 0));
        CRect item(client.left + 2, y, client.right - 2, y + height);
        const bool selected = ::SendMessage(control, LB_GETSEL, (WPARAM)index, 0) > 0;
        if (ownerDraw && !hasStrings) {
            DrawByOwner(control, dc, ODT_LISTBOX, (UINT)index, item, selected ? ODS_SELECTED : 0,
                        (ULONG_PTR)::SendMessage(control, LB_GETITEMDATA, (WPARAM)index, 0));
        } else {
            if (selected)
                dc.FillSolidRect(&item, kSelection);
            Text(dc, ReadItemText(control, LB_GETTEXTLEN, LB_GETTEXT, index), CRect(item.left + 2, item.top, item.right, item.bottom),
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE, selected ? kWhite : color);
        }
        y += height;
    }
}

void DrawControl(HWND control, CDC& dc)
{
    CRect client;
    ::GetClientRect(control, &client);
    const CString className = WindowClassName(control);
    const CString text = WindowText(control);
    const DWORD style = WindowStyle(control);
    const bool enabled = ::IsWindowEnabled(control) != FALSE;
    if (className == WC_DIALOG) {
        dc.FillSolidRect(&client, kControlFace);
        // What the dialog paints of its own, under its controls.
        ::SendMessage(control, WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), kPrintClient);
        // Its controls write in the dialog's font, whose cells are the dialog's base units.
        CFont font;
        CFont* oldFont = nullptr;
        if (const CDialog* dialog = dynamic_cast<const CDialog*>(CWnd::FromHandle(control))) {
            CRect base(0, 0, 4, 8);
            dialog->MapDialogRect(&base);
            LOGFONT face{};
            ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(face), &face);
            face.lfHeight = base.bottom;
            face.lfWidth = base.right;
            if (font.CreateFontIndirect(&face))
                oldFont = dc.SelectObject(&font);
        }
        DrawChildren(control, dc);
        if (oldFont)
            dc.SelectObject(oldFont);
    } else if (className.CompareNoCase(WC_BUTTON) == 0) {
        DrawButton(control, dc, client, text, enabled);
    } else if (className.CompareNoCase(WC_STATIC) == 0) {
        const UINT type = style & SS_TYPEMASK;
        if (type == SS_OWNERDRAW) {
            DrawByOwner(control, dc, ODT_STATIC, 0, client, enabled ? 0 : ODS_DISABLED, 0);
        } else if (type == SS_ETCHEDFRAME || type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT) {
            Edge(dc, client, kControlShadow, kControlLight);
        } else if (type >= SS_BLACKRECT && type <= SS_WHITEFRAME) {
            // A frame of one pixel, or a rectangle filled, in black, grey or white.
            const UINT shade = (type - SS_BLACKRECT) % 3;
            const COLORREF color = shade == 0 ? kBlack : shade == 1 ? kControlShadow : kWhite;
            if (type >= SS_BLACKFRAME)
                Edge(dc, client, color, color);
            else
                dc.FillSolidRect(&client, color);
        } else {
            const UINT align = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
            Text(dc, text, client, align | DT_WORDBREAK | ((style & SS_CENTERIMAGE) ? DT_VCENTER | DT_SINGLELINE : 0),
                 enabled ? kBlack : kGreyText);
        }
        // A static that holds windows of its own (the pages of a dialog): they are drawn on it.
        DrawChildren(control, dc);
    } else if (className.CompareNoCase(WC_EDIT) == 0) {
        Sunken(dc, client, enabled && !(style & ES_READONLY) ? kWhite : kControlFace);
        CString shown = text;
        if (style & ES_PASSWORD)
            shown = CString('*', text.GetLength());
        const UINT align = (style & ES_RIGHT) ? DT_RIGHT : (style & ES_CENTER) ? DT_CENTER : DT_LEFT;
        const UINT lines = (style & ES_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER;
        Text(dc, shown, CRect(client.left + 3, client.top + 2, client.right - 3, client.bottom - 2), align | lines,
             enabled ? kBlack : kGreyText);
    } else if (className.CompareNoCase(WC_COMBOBOX) == 0 || className.CompareNoCase(WC_LISTBOX) == 0) {
        DrawList(control, dc, client, className.CompareNoCase(WC_COMBOBOX) == 0, enabled);
    } else if (className.CompareNoCase(PROGRESS_CLASS) == 0) {
        Sunken(dc, client, kControlFace);
        PBRANGE range{};
        ::SendMessage(control, PBM_GETRANGE, FALSE, (LPARAM)&range);
        const int position = (int)::SendMessage(control, PBM_GETPOS, 0, 0);
        const double span = (double)range.iHigh - range.iLow;
        const double part = span > 0 ? std::clamp((position - range.iLow) / span, 0.0, 1.0) : 0.0;
        CRect bar(client.left + 2, client.top + 2, client.left + 2 + (int)((client.Width() - 4) * part), client.bottom - 2);
        dc.FillSolidRect(&bar, kSelection);
    } else if (className.CompareNoCase(WC_TABCONTROL) == 0) {
        const int count = (int)::SendMessage(control, TCM_GETITEMCOUNT, 0, 0);
        const int current = (int)::SendMessage(control, TCM_GETCURSEL, 0, 0);
        Edge(dc, CRect(client.left, client.top + 20, client.right, client.bottom), kControlLight, kControlDark);
        int x = client.left + 2;
        for (int i = 0; i < count; ++i) {
            char label[256] = {};
            TCITEM item{};
            item.mask = TCIF_TEXT;
            item.pszText = label;
            item.cchTextMax = (int)sizeof(label);
            ::SendMessage(control, TCM_GETITEM, (WPARAM)i, (LPARAM)&item);
            const int width = dc.GetTextExtent(label).cx + 12;
            CRect tab(x, client.top + (i == current ? 0 : 2), x + width, client.top + 21);
            Raised(dc, tab);
            Text(dc, label, tab, DT_CENTER | DT_VCENTER | DT_SINGLELINE, kBlack);
            x += width;
        }
        // The pages a dialog made as children of the tab control.
        DrawChildren(control, dc);
    } else if (className.CompareNoCase(UPDOWN_CLASS) == 0) {
        CRect up(client.left, client.top, client.right, client.top + client.Height() / 2);
        CRect down(client.left, up.bottom, client.right, client.bottom);
        Raised(dc, up);
        Raised(dc, down);
        Arrow(dc, up, false);
        Arrow(dc, down, true);
    } else if (className.CompareNoCase(TRACKBAR_CLASS) == 0) {
        const int low = (int)::SendMessage(control, TBM_GETRANGEMIN, 0, 0);
        const int high = (int)::SendMessage(control, TBM_GETRANGEMAX, 0, 0);
        const int position = (int)::SendMessage(control, TBM_GETPOS, 0, 0);
        const bool vertical = (style & TBS_VERT) != 0;
        const CRect track = vertical ? CRect(client.CenterPoint().x - 2, client.top, client.CenterPoint().x + 2, client.bottom)
                                     : CRect(client.left, client.CenterPoint().y - 2, client.right, client.CenterPoint().y + 2);
        Sunken(dc, track, kWhite);
        const double part = high > low ? std::clamp((double)(position - low) / (high - low), 0.0, 1.0) : 0.0;
        const int thumbLength = 10;
        const int along = (int)(((vertical ? client.Height() : client.Width()) - thumbLength) * part);
        CRect thumb = vertical ? CRect(client.left, client.top + along, client.right, client.top + along + thumbLength)
                               : CRect(client.left + along, client.top, client.left + along + thumbLength, client.bottom);
        Raised(dc, thumb);
    } else if (className.CompareNoCase(WC_SCROLLBAR) == 0) {
        // The thumb stands where the position lies in the range, as long as the page is of the range.
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        ::SendMessage(control, SBM_GETSCROLLINFO, 0, (LPARAM)&info);
        const double span = (double)info.nMax - info.nMin + 1;
        const double travel = span - std::max(1.0, (double)info.nPage);
        const double position = travel > 0 ? ((double)info.nPos - info.nMin) / travel : 0.0;
        DrawScrollBar(dc, client, (style & SBS_VERT) != 0, position, info.nPage > 0 ? info.nPage / span : 0.0);
    } else if (::SendMessage(control, WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), kPrintClient) == 0 &&
               !CControlWindow::FromHandle(control)) {
        // A window of no kind the picture knows: its frame and text.
        Edge(dc, client, kControlShadow, kControlShadow);
        Text(dc, text, client, DT_CENTER | DT_VCENTER | DT_SINGLELINE, kBlack);
    }
}

} // namespace

int ComboFieldHeight(HWND combo)
{
    CRect client;
    ::GetClientRect(combo, &client);
    if ((WindowStyle(combo) & 3) == CBS_SIMPLE)
        return client.Height();
    // A dialog's closed combo box is 14 dialog units high; an owner-drawn one as high as its field's item.
    int height = 21;
    if (const CDialog* dialog = dynamic_cast<const CDialog*>(CWnd::FromHandle(::GetParent(combo)))) {
        CRect units(0, 0, 0, 14);
        dialog->MapDialogRect(&units);
        height = units.bottom;
    }
    if (WindowStyle(combo) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))
        height = std::max(height, (int)::SendMessage(combo, CB_GETITEMHEIGHT, (WPARAM)-1, 0) + 6);
    return std::max(std::min<int>(client.Height(), height), 12);
}

CRect ButtonCaptionRect(HWND button)
{
    CRect client;
    ::GetClientRect(button, &client);
    const DWORD style = WindowStyle(button);
    const UINT type = style & BS_TYPEMASK;
    if (type == BS_GROUPBOX || type == BS_OWNERDRAW)
        return CRect();
    if (HasCheckMark(style))
        return CRect(client.left + kCheckMarkBox + kCheckMarkGap, client.top, client.right, client.bottom);
    // A button too small for any caption keeps none, in its middle.
    const CPoint middle = client.CenterPoint();
    return CRect(std::min<LONG>(client.left + kPushButtonSide, middle.x), std::min<LONG>(client.top + kPushButtonFrame, middle.y),
                 std::max<LONG>(client.right - kPushButtonSide, middle.x), std::max<LONG>(client.bottom - kPushButtonFrame, middle.y));
}

CSize DialogPictureSize(HWND dialog)
{
    CRect rect;
    ::GetWindowRect(dialog, &rect);
    return CSize(std::max(1, (int)rect.Width()), std::max(1, (int)rect.Height() + kDialogPictureCaption));
}

void DrawDialogPicture(HWND dialog, CDC& dc)
{
    const CSize size = DialogPictureSize(dialog);
    CRect caption(0, 0, size.cx, kDialogPictureCaption);
    dc.FillSolidRect(&caption, kCaption);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    CFont* oldFont = dc.SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
    Text(dc, WindowText(dialog), CRect(6, 0, size.cx - 4, kDialogPictureCaption), DT_LEFT | DT_VCENTER | DT_SINGLELINE, kWhite);
    const CPoint saved = dc.OffsetViewportOrg(0, kDialogPictureCaption);
    DrawControl(dialog, dc);
    dc.SetViewportOrg(saved);
    dc.SelectObject(oldFont);
    dc.SetBkMode(oldMode);
}

namespace {

// Draws the dialog's picture into a PNG surface made under path's name and ends it by finish.
bool DrawDialogPng(HWND dialog, const char* path, const std::function<void(CPictureSurface&)>& finish,
                   CString& error)
{
    if (!::IsWindow(dialog)) {
        error = "no dialog";
        return false;
    }
    try {
        const CSize size = DialogPictureSize(dialog);
        std::unique_ptr<CPictureSurface> surface = CPictureSurface::CreatePng(path, size.cx, size.cy);
        CDC dc;
        if (!dc.CreateSurfaceDC(surface.get())) {
            error = "cannot draw";
            return false;
        }
        DrawDialogPicture(dialog, dc);
        dc.DeleteDC();
        finish(*surface);
        return true;
    } catch (const CException& e) {
        error = e.Describe().c_str();
        return false;
    }
}

}  // namespace

bool WriteDialogPng(HWND dialog, const char* path, CString& error)
{
    return DrawDialogPng(dialog, path, [](CPictureSurface& surface) { surface.Finish(); }, error);
}

bool WriteDialogPng(HWND dialog, FileWriter& out, CString& error)
{
    return DrawDialogPng(dialog, out.Name().c_str(), [&out](CPictureSurface& surface) { surface.FinishInto(out); },
                         error);
}
