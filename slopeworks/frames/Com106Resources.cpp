// The templates of the frame quantity table's dialogs, with the reference grids in their saved state,
// and the figure of the deducted length drawn into bitmap 166; all registered in darvex5's module.
#include "slopeworks/frames/Com106Resources.h"

#include "slopeworks/frames/Com106RefData.h"
#include "slopeworks/frames/WakuSuuryouHyouData.h"
#include "slopeworks/shared/Darvex5Resources.h"

#include "platform/controls/Controls.h"
#include "platform/controls/EditField.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/gdi/Gdi.h"
#include "platform/grid/SpreadSheetControl.h"
#include "platform/window/ExtensionLibrary.h"
#include "platform/window/Resources.h"

#include <cmath>

namespace {

// Builds the input dialog, three reference-value dialogs, the explanation dialog and its figure,
// and hands them to the resource module. Small helpers make the repeated items, and the grid
// functions turn the reference tables into the state strings the spreadsheet controls start from.
// The figure is drawn with GDI calls into a memory raster and then copied pixel by pixel into a
// bitmap resource. Everything hangs on the registration object at the end, which passes
// AddCom106Resources to the module; that function calls the builders.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kText = WS_VISIBLE | SS_LEFT;
constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kGrid = WS_VISIBLE | WS_TABSTOP | WS_BORDER;
constexpr const char* kDialogFont = "ＭＳ Ｐゴシック";

// The caller gives the y of the field beside the label. Adding 2 centres the 8-unit text on a
// 12-unit field: for y = 22 the field covers 22 to 34 and the label 24 to 32. All labels share
// IDC_STATIC, so they can't be told apart by id.
DialogItemTemplate Label(const char* text, short x, short y, short cx)
{
    return {(UINT)IDC_STATIC, WC_STATIC, kText, text, x, (short)(y + 2), cx, 8};
}

// An edit field of the kind and range its saved state gives.
DialogItemTemplate Field(int id, short x, short y, short cx, const char* state)
{
    DialogItemTemplate item{(UINT)id, EDITFIELD_CLASSID, kField, "", x, y, cx, 12};
    item.state = state;
    return item;
}

// The names go in by table order and the style has no sorting, so a selected index is also the
// position in kDeformedBars. The height of 120 covers the opened list, not just the closed box.
DialogItemTemplate BarCombo(int id, short x, short y)
{
    DialogItemTemplate item{(UINT)id, WC_COMBOBOX, kCombo, "", x, y, 50, 120};
    for (const DEFORMED_BAR& bar : kDeformedBars)
        item.items.push_back(bar.name);
    return item;
}

// ---- Template 158 --------------------------------------------------------------------------------
DialogTemplate InputDialog()
{
    // Two columns: frames, inner area and drip concrete on the left, sprayed material and anchors
    // from x = 215. Fields stand 15 units apart within a block. Lf is the one number field whose
    // range goes below zero. K, Kt and Km hold only the part above 1, as their "1+" labels show,
    // so 0.35 stands for a factor of 1.35. The explanation button is owner-drawn, so the dialog's
    // code has to paint it.
    DialogTemplate dialog{kDialogStyle, "フレームの数量表", 0, 0, 430, 290, {}};
    dialog.fontName = kDialogFont;
    dialog.items = {
        Label("表示する項目にチェックを入れ、値を入力してください。", 7, 5, 300),
        // The frames, always counted.
        Label("縦枠長 La ＝", 12, 22, 88), Field(IDC_WAKU_LA, 100, 22, 60, "kind=number;min=0;max=9999.99;decimals=2"),
        Label("m", 163, 22, 20),
        Label("横枠長 Lb ＝", 12, 37, 88), Field(IDC_WAKU_LB, 100, 37, 60, "kind=number;min=0;max=9999.99;decimals=2"),
        Label("m", 163, 37, 20),
        Label("格子点数 N ＝", 12, 52, 88), Field(IDC_WAKU_N, 100, 52, 60, "kind=integer;min=0;max=99999999"),
        Label("ヶ所", 163, 52, 20),
        Label("枠幅 b ＝", 12, 67, 88), Field(IDC_WAKU_WIDTH, 100, 67, 60, "kind=integer;min=0;max=9999"),
        Label("mm", 163, 67, 20),
        Label("枠高 h ＝", 12, 82, 88), Field(IDC_WAKU_HEIGHT, 100, 82, 60, "kind=integer;min=0;max=9999"),
        Label("mm", 163, 82, 20),
        // The area inside the frames.
        {(UINT)IDC_WAKU_WAKUNAI, WC_BUTTON, kCheck, "枠内面積", 7, 104, 100, 10},
        Label("のり面全体面積 Ao ＝", 12, 118, 88), Field(IDC_WAKU_AO, 100, 118, 60, "kind=number;min=0;max=999999.99;decimals=2"),
        Label("m2", 163, 118, 20),
        // The drip concrete.
        {(UINT)IDC_WAKU_MIZUKIRI, WC_BUTTON, kCheck, "水切りコンクリート", 7, 140, 100, 10},
        Label("のり面勾配 1：", 12, 154, 88), Field(IDC_WAKU_GRADIENT, 100, 154, 35, "kind=number;min=0;max=9.99;decimals=2"),
        Field(IDC_WAKU_ANGLE, 140, 154, 40, "kind=number;min=0;max=99999.99;decimals=2"), Label("°", 183, 154, 10),
        Label("控除延長 Lf ＝", 12, 169, 88), Field(IDC_WAKU_LF, 100, 169, 60, "kind=number;min=-9999.99;max=9999.99;decimals=2"),
        Label("m", 163, 169, 12),
        {(UINT)IDC_WAKU_KAISETU, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, "解説", 175, 168, 30, 14},
        Label("規格", 12, 184, 88), Field(IDC_WAKU_MIZUKIRI_SPEC, 100, 184, 70, "kind=text"),
        {(UINT)IDC_WAKU_MIZUKIRI_REF, WC_BUTTON, kButton, "参考値", 175, 183, 30, 14},
        // The sprayed material.
        {(UINT)IDC_WAKU_FUKITSUKE, WC_BUTTON, kCheck, "吹付材", 215, 20, 80, 10},
        Label("モルタル規格", 220, 34, 80), Field(IDC_WAKU_MORTAR, 305, 34, 80, "kind=text"),
        {(UINT)IDC_WAKU_MORTAR_REF, WC_BUTTON, kButton, "参考値", 390, 33, 30, 14},
        Label("主鉄筋 鉄筋径", 220, 49, 80), BarCombo(IDC_WAKU_REBAR, 305, 49),
        Label("単位質量 Wm ＝", 220, 64, 80), Field(IDC_WAKU_WM, 305, 64, 50, "kind=number;min=0;max=99.999;decimals=3"),
        Label("kg/m", 358, 64, 25),
        Label("本数(片側) Nm ＝", 220, 79, 80), Field(IDC_WAKU_NM, 305, 79, 50, "kind=integer;min=0;max=99"),
        Label("本", 358, 79, 25),
        {(UINT)IDC_WAKU_HOSEI, WC_BUTTON, kCheck, "補正係数", 220, 96, 80, 10},
        {(UINT)IDC_WAKU_HOSEI_REF, WC_BUTTON, kButton, "参考値", 390, 94, 30, 14},
        Label("吹付モルタル K ：1+", 225, 110, 78), Field(IDC_WAKU_K, 305, 110, 50, "kind=number;min=0;max=1;decimals=3"),
        Label("型枠 Kt ：1+", 225, 125, 78), Field(IDC_WAKU_KT, 305, 125, 50, "kind=number;min=0;max=1;decimals=3"),
        Label("主鉄筋 Km ：1+", 225, 140, 78), Field(IDC_WAKU_KM, 305, 140, 50, "kind=number;min=0;max=1;decimals=3"),
        // The anchors.
        {(UINT)IDC_WAKU_ANCHOR, WC_BUTTON, kCheck, "主・補助アンカー", 215, 160, 100, 10},
        {(UINT)IDC_WAKU_ANCHOR_REF, WC_BUTTON, kButton, "参考値", 390, 158, 30, 14},
        Label("主アンカー 鉄筋径", 220, 174, 80), BarCombo(IDC_WAKU_MAIN_BAR, 305, 174),
        Label("長さ", 220, 189, 80), Field(IDC_WAKU_MAIN_LEN, 305, 189, 50, "kind=integer;min=0;max=9999"),
        Label("mm", 358, 189, 25),
        Label("本数 Na ＝", 220, 204, 80), Field(IDC_WAKU_NA, 305, 204, 50, "kind=integer;min=0;max=99999999"),
        Label("本", 358, 204, 25),
        Label("補助アンカー 鉄筋径", 220, 221, 80), BarCombo(IDC_WAKU_SUB_BAR, 305, 221),
        Label("長さ", 220, 236, 80), Field(IDC_WAKU_SUB_LEN, 305, 236, 50, "kind=integer;min=0;max=9999"),
        Label("mm", 358, 236, 25),
        Label("本数 Nb ＝", 220, 251, 80), Field(IDC_WAKU_NB, 305, 251, 50, "kind=integer;min=0;max=999999999"),
        Label("本", 358, 251, 25),
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 310, 270, 50, 14},
        {IDCANCEL, WC_BUTTON, kButton, "ｷｬﾝｾﾙ", 370, 270, 50, 14},
    };
    return dialog;
}

// Writes one cell setting: key "text", column 1, row 2 and "D16" give "cell.1.2.text=D16;". The
// text is appended after Format, so a percent sign in it stays as it is. Nothing is escaped, so a
// semicolon in the text would read as the end of the entry.
CString GridEntry(const char* key, long col, long row, const CString& text)
{
    CString entry;
    entry.Format("cell.%ld.%ld.%s=", col, row, key);
    return entry + text + ";";
}

// ---- Template 162: the anchors of each frame type --------------------------------------------------
CString AnchorGridState()
{
    // Column 0 holds the frame type, 1 and 2 the main anchor's bar and length, 3 and 4 the same
    // for the sub anchor. The row count is written out here and must be kept equal to
    // kAnchorRefRows.
    CString state = "cols=4;rows=6;headrows=2;col.0.width=6;col.1.width=13;col.2.width=9;col.3.width=13;col.4.width=9;"
                    "col.1.halign=2;col.2.halign=1;col.3.halign=2;col.4.halign=1;";
    state += GridEntry("text", 0, kSpreadHeader1, "規格");
    // The upper header names each pair of columns once, at its left column; the lower header names
    // the single columns.
    state += GridEntry("text", 1, kSpreadHeader1, "主アンカー");
    state += GridEntry("text", 3, kSpreadHeader1, "補助アンカー");
    const char* heads[] = {"径", "長さ(mm)", "経", "長さ(mm)"};
    for (long col = 1; col <= 4; ++col)
        state += GridEntry("text", col, kSpreadHeader2, heads[col - 1]);
    for (long row = 1; row <= kAnchorRefRows; ++row) {
        // Grid rows count from 1 because the headers come before them, the table from 0. Row 2
        // thus takes kAnchorRefs[1] and shows F200, D16, 750, D10, 400.
        const ANCHOR_REF& ref = kAnchorRefs[row - 1];
        CString mainLen, subLen;
        mainLen.Format("%d", ref.mainLength);
        subLen.Format("%d", ref.subLength);
        state += GridEntry("text", 0, row, ref.frameType);
        // The result is used at once, so each bar index in kAnchorRefs must be one that
        // DeformedBar knows.
        state += GridEntry("text", 1, row, DeformedBar(ref.mainBar)->name);
        state += GridEntry("text", 2, row, mainLen);
        state += GridEntry("text", 3, row, DeformedBar(ref.subBar)->name);
        state += GridEntry("text", 4, row, subLen);
    }
    return state + "col.1.lock=1;col.2.lock=1;col.3.lock=1;col.4.lock=1";
}

DialogTemplate AnchorRefDialog()
{
    DialogTemplate dialog{kDialogStyle, "主・補助アンカーの参考値", 0, 0, 250, 140, {}};
    dialog.fontName = kDialogFont;
    dialog.items = {
        Label("新版フリーフレーム工法 2008年4月 P14", 7, 5, 200),
        {(UINT)IDC_ANCHOR_REF_GRID, SPREADSHEET_CLASSID, kGrid, "", 7, 20, 236, 92},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "決定", 133, 119, 50, 14},
        {IDCANCEL, WC_BUTTON, kButton, "ｷｬﾝｾﾙ", 193, 119, 50, 14},
    };
    // The grid is item 1, after the label. An item inserted before it would move the state to the
    // wrong control, so this index has to follow the list.
    dialog.items[1].state = AnchorGridState();
    return dialog;
}

// ---- Template 164: spec names -------------------------------------------------------------
CString KikakuGridState(const char* const names[kKikakuRefRows])
{
    // One grid shape serves both kinds of spec, with only the names differing. Row 0 is the
    // heading, and rows 1 to 4 pair a frame type with the name at the same position in the array
    // passed in.
    CString state = "cols=1;rows=4;col.0.width=7;col.1.width=16;col.1.lock=1;";
    state += GridEntry("text", 0, 0, "規格名");
    for (long row = 1; row <= kKikakuRefRows; ++row) {
        state += GridEntry("text", 0, row, kKikakuFrameTypes[row - 1]);
        // The names stand a blank in from the cell's edge; accepting reads them without it.
        state += GridEntry("text", 1, row, CString(" ") + names[row - 1]);
    }
    return state;
}

DialogTemplate KikakuRefDialog()
{
    // Both grids fill the same rectangle and both are marked visible, so the template alone
    // doesn't decide which one the user works with; that choice belongs to the dialog's code.
    DialogTemplate dialog{kDialogStyle, "規格名の参考値", 0, 0, 150, 110, {}};
    dialog.fontName = kDialogFont;
    dialog.items = {
        {(UINT)IDC_KIKAKU_MORTAR_GRID, SPREADSHEET_CLASSID, kGrid, "", 7, 7, 136, 70},
        {(UINT)IDC_KIKAKU_MIZUKIRI_GRID, SPREADSHEET_CLASSID, kGrid, "", 7, 7, 136, 70},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "決定", 33, 88, 50, 14},
        {IDCANCEL, WC_BUTTON, kButton, "ｷｬﾝｾﾙ", 93, 88, 50, 14},
    };
    // Items 0 and 1 are the two grids in the order listed above: mortar first, drip concrete
    // second.
    dialog.items[0].state = KikakuGridState(kMortarNames);
    dialog.items[1].state = KikakuGridState(kMizukiriNames);
    return dialog;
}

// ---- Template 169: correction coefficients ----------------------------------------------------------
CString HoseiGridState(const HOSEI_REF& source)
{
    CString state = "cols=2;rows=3;col.0.width=13;col.1.width=10;col.2.width=37;col.1.lock=1;col.2.lock=1;";
    state += GridEntry("text", 1, 0, "補正係数");
    state += GridEntry("text", 2, 0, "摘要");
    // The order must match kHoseiMaterials and kHoseiRemarks: sprayed mortar, formwork, main
    // reinforcement. All three are read with the same row number, so a change of order in one
    // would put a coefficient beside the wrong material.
    const double values[] = {source.k, source.kt, source.km};
    for (long row = 1; row <= 3; ++row) {
        state += GridEntry("text", 0, row, kHoseiMaterials[row - 1]);
        state += GridEntry("text", 1, row, HoseiCellText(values[row - 1]));
        state += GridEntry("text", 2, row, kHoseiRemarks[row - 1]);
    }
    return state;
}

DialogTemplate HoseiRefDialog()
{
    DialogTemplate dialog{kDialogStyle, "補正係数の参考値", 0, 0, 280, 130, {}};
    dialog.fontName = kDialogFont;
    DialogItemTemplate source{(UINT)IDC_HOSEI_SOURCE, WC_COMBOBOX, kCombo, "", 40, 7, 150, 60};
    // The sources go in by table order, and the two grids below are filled in that order too, so
    // entry 0 belongs to grid 0 and entry 1 to grid 1. A further source would need its own grid as
    // well.
    for (const HOSEI_REF& each : kHoseiRefs)
        source.items.push_back(each.source);
    dialog.items = {
        Label("出典", 7, 7, 30),
        source,
        {(UINT)IDC_HOSEI_DOCUMENT, WC_STATIC, kText, "", 40, 24, 230, 8},
        {(UINT)IDC_HOSEI_GRID0, SPREADSHEET_CLASSID, kGrid, "", 7, 37, 266, 50},
        {(UINT)IDC_HOSEI_GRID1, SPREADSHEET_CLASSID, kGrid, "", 7, 37, 266, 50},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "決定", 163, 108, 50, 14},
        {IDCANCEL, WC_BUTTON, kButton, "ｷｬﾝｾﾙ", 223, 108, 50, 14},
    };
    // Items 3 and 4 are the grids, after the label, the source list and the document line. They
    // lie on one rectangle, like the grids of template 164.
    dialog.items[3].state = HoseiGridState(kHoseiRefs[0]);
    dialog.items[4].state = HoseiGridState(kHoseiRefs[1]);
    return dialog;
}

// ---- Template 167 and bitmap 166: the deducted length ----------------------------------------------
DialogTemplate KaisetuDialog()
{
    // The figure's pixel size is scaled to dialog units by two thirds, multiplying before
    // dividing: 420 x 230 becomes 280 x 153. From x = 75 it ends at 355, leaving 75 units on
    // either side of the 430-unit dialog. The only button is the default one and carries IDCANCEL,
    // so Enter and Esc both close the dialog.
    DialogTemplate dialog{kDialogStyle, "控除延長の解説", 0, 0, 430, 236, {}};
    dialog.fontName = kDialogFont;
    dialog.items = {
        Label("水切りコンクリート(体積)は、水切りコンクリート断面積×水切りコンクリート延長で算出します。", 7, 5, 416),
        Label("ここで、水切りコンクリートの延長は、横のり枠長(縦枠幅を含めない内々長さ)の総延長として算出するため、", 7, 16, 416),
        Label("下図のように最上段の横枠には施工しない場合は、控除延長を入力して下さい。", 7, 27, 416),
        Label("(下図の場合は控除延長①～⑤の合計値となります)", 7, 38, 416),
        {(UINT)IDC_KAISETU_FIGURE, WC_STATIC, WS_VISIBLE | SS_OWNERDRAW, "", 75, 54, kKaisetuFigureWidth * 2 / 3,
         kKaisetuFigureHeight * 2 / 3},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "閉じる", 190, 216, 50, 14},
    };
    return dialog;
}

// The figure's colours: the frames, the deducted stretches of the top horizontal frame, the drip
// concrete under the other horizontal frames, the labels.
constexpr COLORREF kFigureFrame = RGB(0, 0, 0);
constexpr COLORREF kFigureDeducted = RGB(220, 0, 0);
constexpr COLORREF kFigureDrip = RGB(0, 90, 200);

// A digit 1-5 drawn with strokes in a box of 6 x 10 pixels from (x, y), its top left.
void DrawDigit(CDC& dc, int digit, int x, int y)
{
    // Segments of a seven-segment digit: top, upper right, lower right, bottom, lower left, upper
    // left, middle; a bit per segment for each digit 1-5.
    static const unsigned kSegments[] = {0x06, 0x5B, 0x4F, 0x66, 0x6D};
    // The end points are listed in the bit order of kSegments, so bit s switches on ends[s]. For
    // digit 1 the value 0x06 has bits 1 and 2 set, which draws the two strokes on the right.
    const POINT ends[7][2] = {{{0, 0}, {6, 0}},  {{6, 0}, {6, 5}},   {{6, 5}, {6, 10}}, {{0, 10}, {6, 10}},
                              {{0, 5}, {0, 10}}, {{0, 0}, {0, 5}},   {{0, 5}, {6, 5}}};
    // The digit must lie within 1 to 5, as there is no range check. The one caller passes c + 1
    // for the five bays.
    const unsigned bits = kSegments[digit - 1];
    for (int s = 0; s < 7; ++s) {
        if (!(bits & (1u << s)))
            continue;
        dc.MoveTo(x + ends[s][0].x, y + ends[s][0].y);
        dc.LineTo(x + ends[s][1].x, y + ends[s][1].y);
    }
}

// The figure: a slope frame of six vertical and four horizontal frames as double lines (the frame
// width), the drip concrete as a band under each horizontal frame but the top one, and the stretches
// of the top frame between the vertical frames marked ① to ⑤ as the deducted lengths.
BitmapResource KaisetuFigure()
{
    // The raster is declared before the device context that draws on it, so it outlives the
    // context and can still be read after DeleteDC.
    CRasterSurface raster(kKaisetuFigureWidth, kKaisetuFigureHeight, RGB(255, 255, 255));
    CDC dc;
    dc.CreateSurfaceDC(&raster);
    // With these values the vertical frames are centred on x = 30, 100, up to 380, and the
    // horizontal ones on y = 30, 85, 140 and 195. A frame's two lines lie 4 pixels either side of
    // its centre. A new pitch or count must still fit the 420 x 230 surface.
    constexpr int left = 30, top = 30, pitchX = 70, pitchY = 55, columns = 6, rows = 4, half = 4;
    const int bottom = top + pitchY * (rows - 1);
    CPen framePen(PS_SOLID, 1, kFigureFrame);
    CPen* previous = dc.SelectObject(&framePen);
    for (int c = 0; c < columns; ++c) {
        const int x = left + pitchX * c;
        for (int side : {-half, half}) {
            // The vertical lines run 10 pixels past the outer horizontal frames, here from y = 16
            // to 209, so the frame looks as if it continues.
            dc.MoveTo(x + side, top - half - 10);
            dc.LineTo(x + side, bottom + half + 10);
        }
    }
    for (int r = 0; r < rows; ++r) {
        const int y = top + pitchY * r;
        // Six vertical frames leave five bays, hence the test on c + 1. Each piece runs from edge
        // to edge of its neighbours, the first from x = 34 to 96, so no line crosses a vertical
        // frame.
        for (int c = 0; c + 1 < columns; ++c) {
            const int x0 = left + pitchX * c + half, x1 = left + pitchX * (c + 1) - half;
            for (int side : {-half, half}) {
                dc.MoveTo(x0, y + side);
                dc.LineTo(x1, y + side);
            }
        }
    }
    // The drip concrete under the lower horizontal frames.
    CBrush drip(kFigureDrip);
    // Starting at 1 leaves out the top frame, the one whose stretches are marked as deducted.
    for (int r = 1; r < rows; ++r) {
        const int y = top + pitchY * r + half + 1;
        for (int c = 0; c + 1 < columns; ++c) {
            // FillRect leaves out the right and bottom edges. In the first bay the band fills x =
            // 35 to 95 and, under the second frame, y = 90 to 93, so it touches the frame lines at
            // 34, 96 and 89 without painting over them.
            CRect band(left + pitchX * c + half + 1, y, left + pitchX * (c + 1) - half, y + 4);
            dc.FillRect(&band, &drip);
        }
    }
    // The deducted stretches of the top frame with their numbers in circles above them.
    CPen deducted(PS_SOLID, 3, kFigureDeducted);
    dc.SelectObject(&deducted);
    for (int c = 0; c + 1 < columns; ++c) {
        const int x0 = left + pitchX * c + half, x1 = left + pitchX * (c + 1) - half;
        dc.MoveTo(x0, top);
        dc.LineTo(x1, top);
    }
    CPen label(PS_SOLID, 1, kFigureDeducted);
    dc.SelectObject(&label);
    // Ellipse fills its inside with the current brush; the hollow one leaves just the ring.
    dc.SelectStockObject(HOLLOW_BRUSH);
    for (int c = 0; c + 1 < columns; ++c) {
        // The first label is centred on (65, 12): its circle starts at y = 3, inside the picture,
        // and ends above the frame's upper line at y = 26. The digit's 6 x 10 box starts 3 left
        // and 5 above the centre, which puts it in the middle.
        const int cx = left + pitchX * c + pitchX / 2, cy = top - 18;
        dc.Ellipse(cx - 9, cy - 9, cx + 10, cy + 10);
        DrawDigit(dc, c + 1, cx - 3, cy - 5);
    }
    // Putting the first pen back releases the label pen, since a GDI pen must not be destroyed
    // while it is selected. The local pens are destroyed when the function returns.
    dc.SelectObject(previous);
    dc.DeleteDC();

    BitmapResource figure;
    figure.width = kKaisetuFigureWidth;
    figure.height = kKaisetuFigureHeight;
    figure.pixels.reserve((size_t)figure.width * figure.height);
    // Pixels are stored row by row from the top, so (x, y) ends up at index y * width + x.
    // Swapping the loops would scramble the picture.
    for (int y = 0; y < figure.height; ++y) {
        for (int x = 0; x < figure.width; ++x) {
            // The raster keeps red in bits 16 to 23 and blue in the lowest byte, while RGB puts
            // red lowest, so the channels are taken apart and repacked. The deducted red 0xDC0000
            // becomes 0x0000DC, and the top byte is dropped.
            const uint32_t argb = raster.Pixel(x, y);
            figure.pixels.push_back(RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF));
        }
    }
    return figure;
}

// Each id must stay paired with its builder, because the dialogs find their controls by the ids
// set there. The templates and the figure are built anew on each call, and no copy is kept here.
void AddCom106Resources(CResourceModule& module)
{
    RegisterDialogTemplate(module, IDD_COM106_DLG3, InputDialog());
    RegisterDialogTemplate(module, IDD_COM106_DLG3_2, AnchorRefDialog());
    RegisterDialogTemplate(module, IDD_COM106_SANKIKAKU, KikakuRefDialog());
    RegisterDialogTemplate(module, IDD_COM106_SANHOSEI, HoseiRefDialog());
    RegisterDialogTemplate(module, IDD_COM106_KAISETU, KaisetuDialog());
    module.AddBitmap(IDB_COM106_KAISETU, KaisetuFigure());
}

// The constructor runs during static initialisation, so no other code has to name this object. The
// anchor, spec-name and coefficient tables of Com106RefData.cpp are constant-initialised and
// therefore ready however early the builders are called.
CResourceRegistration com106Resources(kDarvex5ResourceModule, &AddCom106Resources);

} // namespace
