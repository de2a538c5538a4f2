// The layout of every dialog template the libraries and the host register, as the dialogs' pictures show
// it: each template made into its dialog and drawn by the picture code into a recording surface, in the
// dialog font the pictures use. Every text the picture draws must lie whole inside what it is clipped to
// (a static text, a button, a check box or radio button, a grid's cell or heading that does not hold its
// text is cut); every button's caption must fit inside the button's frame, whatever the picture clips it
// to (a caption as wide as its button is whole inside it but written over its frame); the text of a
// grid's active cell must lie inside the focus frame drawn over the cell's edges; no two controls shown
// may overlap (a group box, a frame or a tab control and the controls it holds aside), and every heading
// row of a grid must be as high as the lines of its headings. The dialogs with grids are opened through
// their own classes, so that their grids carry the headings, widths and heights their initialisation
// gives them.
#include "platform/controls/ControlWindow.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogPicture.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/TextMetrics.h"
#include "platform/grid/SpreadSheetControl.h"
#include "platform/window/Resources.h"
#include "slopeworks/anchors/AncArray.h"
#include "slopeworks/anchors/AncSettei.h"
#include "slopeworks/anchors/AncTypeArray.h"
#include "slopeworks/anchors/Com120_AncDockDlg.h"
#include "slopeworks/anchors/Com120_CheckSheet.h"
#include "slopeworks/anchors/Com120_Dlg.h"
#include "slopeworks/anchors/Com120_Dlg_2.h"
#include "slopeworks/anchors/Com120_Dlg_3.h"
#include "slopeworks/anchors/Com120_HokanDlg.h"
#include "slopeworks/anchors/Com120_InputKou.h"
#include "slopeworks/area/BlockArray.h"
#include "slopeworks/area/Com100_Dlg.h"
#include "slopeworks/frames/Com103Resources.h"
#include "slopeworks/frames/Com105_Dlg2.h"
#include "slopeworks/frames/Com106_Dlg3.h"
#include "slopeworks/frames/Com106Resources.h"
#include "slopeworks/frames/Com106_RefDlgs.h"
#include "slopeworks/nets/Com131PageDlg2.h"
#include "slopeworks/nets/Com132Dlg.h"
#include "tests/slopeworks/area/AreaSamples.h"
#include "tests/support/example_parts/SlopeAnchorsFile.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::string& cp932) { return Utf8FromCp932(cp932); }

std::string Describe(const RECT& r)
{
    std::ostringstream out;
    out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
    return out.str();
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

// A control's place in the dialog's picture, which draws the dialog's client area under its caption bar.
CRect InPicture(HWND control, const CRect& dialog, const CRect& inControl)
{
    CRect place;
    ::GetWindowRect(control, &place);
    CRect rect = inControl;
    rect.OffsetRect(place.left - dialog.left, place.top - dialog.top + kDialogPictureCaption);
    return rect;
}

// What the texts of the dialog's picture are held to besides their clipping: the views of the grids that
// scroll, with the sides they scroll to (the column at the right edge of a view that scrolls sideways,
// and the row at the bottom of one that scrolls up and down, show in part); the buttons, whose captions
// must fit inside their frames; and the grids' active cells, whose texts must lie inside the focus
// frame drawn over the cell's edges.
struct ScrollingView {
    CRect cells;
    bool vertical, horizontal;
};
struct CaptionRoom {
    CRect button, room;
};
struct FocusCell {
    CRect grid, cell, inside;
};
struct TextBounds {
    std::vector<ScrollingView> scrolling;
    std::vector<CaptionRoom> captions;
    std::vector<FocusCell> focus;
};

void FindTextBounds(HWND window, const CRect& dialog, TextBounds& bounds)
{
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!(WindowStyle(child) & WS_VISIBLE))
            continue;
        CRect client;
        ::GetClientRect(child, &client);
        if (WindowClassName(child).CompareNoCase(WC_BUTTON) == 0) {
            if (const CRect room = ButtonCaptionRect(child); !room.IsRectNull())
                bounds.captions.push_back({InPicture(child, dialog, client), InPicture(child, dialog, room)});
        }
        if (CSpreadSheetControl* grid = SpreadSheetControlOf(child)) {
            const CSpreadSheetControl::View view = grid->ViewLayout();
            if (view.vertical || view.horizontal)
                bounds.scrolling.push_back({InPicture(child, dialog, view.cells), view.vertical, view.horizontal});
            if (const CRect cell = grid->CellRect(grid->ActiveCol(), grid->ActiveRow()); !cell.IsRectEmpty()) {
                CRect inside = cell;
                inside.DeflateRect(kSpreadFocusFrame, kSpreadFocusFrame);
                bounds.focus.push_back(
                    {InPicture(child, dialog, client), InPicture(child, dialog, cell), InPicture(child, dialog, inside)});
            }
        }
        FindTextBounds(child, dialog, bounds);
    }
}

// Every text the picture of the dialog draws that is not whole inside its clipping rectangle and the
// region it is drawn in, but for one cut only by an edge of a grid's view that scrolls past it; every
// button's caption that does not fit inside the button's frame, whatever the picture clips it to; and
// every text of a grid's active cell that its focus frame covers.
void CheckTexts(HWND dialog, const std::string& name, std::vector<std::string>& faults)
{
    CRect place;
    ::GetWindowRect(dialog, &place);
    TextBounds bounds;
    FindTextBounds(dialog, place, bounds);
    const CSize size = DialogPictureSize(dialog);
    CRecordingSurface surface(SurfaceInfo{size.cx, size.cy, 96, 96, DT_RASDISPLAY});
    CDC dc;
    ASSERT_TRUE(dc.CreateSurfaceDC(&surface));
    DrawDialogPicture(dialog, dc);
    dc.DeleteDC();
    for (const RecordedPrimitive& primitive : surface.Primitives()) {
        if (primitive.kind != PrimitiveKind::Text || primitive.text.text.empty())
            continue;
        const TextRun& run = primitive.text;
        const SIZE extent = FixedTextExtent(primitive.state.font, (int)run.text.size());
        const CRect box(run.origin.x, run.origin.y, run.origin.x + extent.cx, run.origin.y + extent.cy);
        const std::string text = "\"" + Utf8(run.text) + "\" " + Describe(box);
        const bool clipped = (run.options & ETO_CLIPPED) && !Inside(box, run.rect);
        const CRect region = primitive.state.clip ? CRect(primitive.state.clip->Bounds()) : CRect(0, 0, size.cx, size.cy);
        bool outside = primitive.state.clip && !Inside(box, region);
        if (outside && !clipped) {
            for (const ScrollingView& view : bounds.scrolling) {
                if (region != view.cells)
                    continue;
                const RECT widened{region.left, region.top,
                                   view.horizontal ? std::max(region.right, box.right) : region.right,
                                   view.vertical ? std::max(region.bottom, box.bottom) : region.bottom};
                outside = !Inside(box, widened);
            }
        }
        // The picture draws each control clipped to its place: a text clipped there is the control's.
        const auto caption = std::find_if(bounds.captions.begin(), bounds.captions.end(),
                                          [&](const CaptionRoom& each) { return region == each.button; });
        if (caption != bounds.captions.end() && !Inside(box, caption->room))
            faults.push_back(name + ": caption " + text + " does not fit inside its button " + Describe(caption->button) +
                             ", whose frame leaves " + Describe(caption->room));
        else if (clipped || outside)
            faults.push_back(name + ": " + text + " is cut by " + Describe(clipped ? CRect(run.rect) : region));
        CRect shown = box;
        if (run.options & ETO_CLIPPED)
            shown.IntersectRect(&shown, &run.rect);
        for (const FocusCell& focus : bounds.focus) {
            CRect common;
            if (Inside(region, focus.grid) && common.IntersectRect(&shown, &focus.cell) && !Inside(shown, focus.inside))
                faults.push_back(name + ": " + text + " of the active cell " + Describe(focus.cell) +
                                 " is covered by its focus frame, which leaves " + Describe(focus.inside));
        }
    }
}

bool HoldsOthers(HWND control)
{
    const CString kind = WindowClassName(control);
    const DWORD style = WindowStyle(control);
    if (kind.CompareNoCase(WC_BUTTON) == 0)
        return (style & BS_TYPEMASK) == BS_GROUPBOX;
    if (kind.CompareNoCase(WC_STATIC) == 0) {
        const UINT type = style & SS_TYPEMASK;
        // A frame, or a picture with fields laid on it.
        return type == SS_ETCHEDFRAME || type == SS_BLACKFRAME || type == SS_GRAYFRAME || type == SS_WHITEFRAME ||
               type == SS_BITMAP;
    }
    return kind.CompareNoCase(WC_TABCONTROL) == 0;
}

std::string ControlName(HWND control)
{
    CString text;
    if (CWnd* wnd = CWnd::FromHandle(control))
        wnd->GetWindowText(text);
    std::ostringstream out;
    out << (LPCTSTR)WindowClassName(control) << " " << ::GetDlgCtrlID(control);
    if (!text.IsEmpty())
        out << " \"" << Utf8((LPCTSTR)text) << "\"";
    return out.str();
}

// Shown controls of the window (and of the windows they hold) that overlap, and grid heading rows lower
// than their headings' lines.
void CheckControls(HWND parent, const std::string& name, std::vector<std::string>& faults)
{
    std::vector<std::pair<HWND, CRect>> shown;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!(WindowStyle(child) & WS_VISIBLE))
            continue;
        CRect rect;
        ::GetWindowRect(child, &rect);
        if (rect.IsRectEmpty())
            continue;
        // A closed combo box shows its field; the template's height is that of its drop-down list.
        if (WindowClassName(child).CompareNoCase(WC_COMBOBOX) == 0)
            rect.bottom = rect.top + ComboFieldHeight(child);
        shown.emplace_back(child, rect);
        CheckControls(child, name, faults);
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            CRect common;
            if (!common.IntersectRect(&shown[i].second, &shown[j].second))
                continue;
            if ((HoldsOthers(shown[i].first) && Inside(shown[j].second, shown[i].second)) ||
                (HoldsOthers(shown[j].first) && Inside(shown[i].second, shown[j].second)))
                continue;
            faults.push_back(name + ": " + ControlName(shown[i].first) + " " + Describe(shown[i].second) + " overlaps " +
                             ControlName(shown[j].first) + " " + Describe(shown[j].second));
        }
    if (CSpreadSheetControl* grid = SpreadSheetControlOf(parent)) {
        LOGFONT font{};
        GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
        const int lineHeight = FontCell(font).height;
        const std::vector<LONG> rows = grid->HeaderRowCount() >= 2 ? std::vector<LONG>{kSpreadHeader1, kSpreadHeader2}
                                                                    : std::vector<LONG>{0};
        for (LONG row : rows)
            for (LONG col = 0; col <= grid->ColCount(); ++col) {
                const CString text = grid->CellText(col, row);
                if (text.IsEmpty() || grid->RowHeightPixels(row) == 0 || grid->ColWidthPixels(col) == 0)
                    continue;
                int lines = 1;
                for (int i = 0; i < text.GetLength(); ++i)
                    if (text[i] == '\n')
                        ++lines;
                if (grid->RowHeightPixels(row) < lines * lineHeight + 1) {
                    std::ostringstream out;
                    out << name << ": grid " << ::GetDlgCtrlID(parent) << " heading row " << row << " is "
                        << grid->RowHeightPixels(row) << " px high, column " << col << "'s heading \"" << Utf8((LPCTSTR)text)
                        << "\" needs " << lines * lineHeight + 1;
                    faults.push_back(out.str());
                }
            }
        // A grid whose rows all start inside it shows each of them whole: a last row cut by the grid's
        // edge shows half its words.
        CRect client;
        ::GetClientRect(parent, &client);
        std::vector<LONG> all = rows;
        for (LONG row = 1; row <= grid->RowCount(); ++row)
            all.push_back(row);
        int bottom = 0, lastTop = 0;
        for (LONG row : all)
            if (const int height = grid->RowHeightPixels(row)) {
                lastTop = bottom;
                bottom += height;
            }
        if (lastTop < client.bottom && bottom > client.bottom) {
            std::ostringstream out;
            out << name << ": grid " << ::GetDlgCtrlID(parent) << " is " << client.bottom << " px high, its "
                << grid->RowCount() << " rows need " << bottom;
            faults.push_back(out.str());
        }
    }
}

// Opens the dialog of a template through its own class, as a modeless window on the parent, with the
// data its initialisation shows (the example slope plan's anchors, a slope area block): the dialogs'
// grids show what their data holds, and their classes show or hide the controls they lay one over another.
using Opener = std::function<CDialog*(UINT id, CWnd* parent)>;

struct DialogData {
    DialogData()
    {
        example_parts::BuildSlopeAnchors(anc, types);
        // Sides of three decimals, as the slope area dialog writes them ("%8.3lf").
        CTriangleBlock* block = MakeBlock({{16.0, 12.0, 20.0}, {20.0, 12.0, 16.0}, {16.05, 6.0, 12.0}}, "上段");
        site.Add(block);
        site.m_CurBlock = 0;
    }
    CAncArray anc;
    CAncTypeArray types;
    CAncSettei settei;
    CBlockArray site;
};

template <class Dialog, class... Made>
Opener OpenAs(std::function<void(Dialog&)> give = {}, Made... made)
{
    return [give, made...](UINT id, CWnd* parent) -> CDialog* {
        auto* dialog = new Dialog(made...);
        if (give)
            give(*dialog);
        if (!dialog->Create(id, parent)) {
            delete dialog;
            return nullptr;
        }
        return dialog;
    };
}

class DialogLayoutTest : public HostFixture {};

TEST_F(DialogLayoutTest, EveryTemplateShowsEveryWordAndNoControlHidesAnother)
{
    DialogData data;
    // Each way a template is opened; the anchor dialog shows the buttons of its list page or its type
    // page, the spec names' dialog one of two grids by its mode, the accessories page one of two sets of
    // buttons.
    const std::map<UINT, std::vector<Opener>> openers = {
        {IDD_COM120, {OpenAs<CCom120_Dlg>([&](auto& d) { d.SetAncData(&data.anc, &data.types, &data.settei, kCom120PageList); }),
                      OpenAs<CCom120_Dlg>([&](auto& d) { d.SetAncData(&data.anc, &data.types, &data.settei, kCom120PageType); })}},
        {IDD_COM120_2, {OpenAs<CCom120_Dlg_2>([&](auto& d) { d.SetArray(&data.anc, &data.types, &data.settei); })}},
        {IDD_COM120_3, {OpenAs<CCom120_Dlg_3>([&](auto& d) { d.SetArray(&data.anc, &data.types, &data.settei); })}},
        {IDD_COM120_ANCDOCK, {OpenAs<CCom120_AncDockDlg>([&](auto& d) { d.SetData(&data.anc, &data.types); })}},
        {IDD_COM120_HOKAN, {OpenAs<CCom120_HokanDlg>([&](auto& d) { d.SetData(&data.anc, 0, 1); })}},
        {IDD_COM120_CHECKSHEET, {OpenAs<CCom120_CheckSheet>([&](auto& d) { d.SetAncData(&data.anc, &data.settei); })}},
        {IDD_COM120_INPUTKOU, {OpenAs<CCom120_InputKou>([&](auto& d) { d.SetSettei(&data.settei); })}},
        {IDD_COM105, {OpenAs<CCom105_Dlg2>([&](auto& d) { d.SetData(nullptr); })}},
        {IDD_COM106_DLG3, {OpenAs<CCom106_Dlg3>()}},
        {IDD_COM106_SANKIKAKU, {OpenAs<CCom106_SanKikaku>({}, 0), OpenAs<CCom106_SanKikaku>({}, 1)}},
        {IDD_COM106_SANHOSEI, {OpenAs<CCom106_SanHosei>()}},
        {IDD_COM132, {OpenAs<CCom132Dlg>()}},
        // The accessories page: placing one kind (push-like radio buttons) or the settings (check boxes).
        {IDD_COM131_PARTS_PAGE, {OpenAs<CCom131PageDlg2>([](auto& d) { d.m_placeMode = 1; }),
                                 OpenAs<CCom131PageDlg2>([](auto& d) { d.m_placeMode = 0; })}},
        {IDD_COM100, {OpenAs<CCom100_Dlg>([&](auto& d) { d.SetBlockArray(&data.site); })}},
    };
    DialogTemplate frame{WS_POPUP | WS_CAPTION, "layout", 0, 0, 800, 600, {}};
    CDialog parent;
    ASSERT_TRUE(parent.CreateIndirect(frame));
    std::vector<std::string> faults;
    size_t templates = 0;
    for (HINSTANCE module : AfxGetResourceChain()) {
        const CResourceModule* resources = AfxGetResourceModule(module);
        ASSERT_NE(resources, nullptr);
        for (UINT id : resources->DialogIds()) {
            const DialogTemplate* dialogTemplate = std::any_cast<DialogTemplate>(resources->FindDialog(id));
            ASSERT_NE(dialogTemplate, nullptr);
            ++templates;
            const std::string name = std::string("template ") + std::to_string(id) + " of " +
                                     (resources->GetName().IsEmpty() ? "the host" : (LPCTSTR)resources->GetName());
            const Opener asTemplate = [&](UINT, CWnd* owner) -> CDialog* {
                auto dialog = std::make_unique<CDialog>();
                return dialog->CreateIndirect(*dialogTemplate, owner) ? dialog.release() : nullptr;
            };
            const auto own = openers.find(id);
            for (const Opener& open : own != openers.end() ? own->second : std::vector<Opener>{asTemplate}) {
                std::unique_ptr<CDialog> dialog(open(id, &parent));
                if (!dialog) {
                    faults.push_back(name + ": not made");
                    continue;
                }
                CheckTexts(dialog->m_hWnd, name, faults);
                CheckControls(dialog->m_hWnd, name, faults);
                dialog->DestroyWindow();
            }
        }
    }
    parent.DestroyWindow();
    EXPECT_GT(templates, 50u);
    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

} // namespace
