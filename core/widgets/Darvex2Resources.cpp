// The resources of the darvex2 library: its string table, dialog templates and bitmaps, added to the
// library's module of the resource chain when the library is loaded.
#include "core/widgets/Darvex2Resources.h"

#include "platform/dialogs/DialogTemplate.h"

namespace {

void AddStrings(CResourceModule& module)
{
    module.AddString(IDS_PRODUCT_NAME, "ZELVA5");
}

// The progress dialog: status line, percentage, bar and the Cancel button; the caption comes from the
// dialog's caller.
DialogTemplate ProgressTemplate()
{
    DialogTemplate progress{WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "", 0, 0, 186, 79, {}};
    progress.fontName = "ＭＳ Ｐゴシック";
    progress.fontSize = 9;
    progress.items = {
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "ｷｬﾝｾﾙ", 67, 58, 50, 14},
        {(UINT)IDC_PROGRESS_BAR, PROGRESS_CLASS, WS_VISIBLE, "Progress1", 15, 34, 154, 13},
        {(UINT)IDC_PROGRESS_PERCENT, WC_STATIC, WS_VISIBLE | WS_GROUP | SS_LEFT, " 0 %", 85, 23, 18, 8},
        {(UINT)IDC_PROGRESS_STATUS, WC_STATIC, WS_VISIBLE | WS_GROUP | SS_LEFT, "", 13, 7, 158, 8},
    };
    return progress;
}

// The palette popup of the colour buttons: the no-colour cell, 4 columns by 5 rows of colour cells and
// the button of the system colour chooser.
DialogTemplate ColorPaletteTemplate()
{
    DialogTemplate palette{WS_POPUP | DS_MODALFRAME, "", 0, 0, 49, 83, {}};
    palette.fontName = "MS Sans Serif";
    palette.fontSize = 8;
    palette.items.push_back({IDC_PALETTE_NO_COLOR, WC_BUTTON, WS_VISIBLE | BS_OWNERDRAW, "+++", 1, 1, 47, 10});
    for (UINT cell = 0; cell < 20; ++cell)
        palette.items.push_back({IDC_PALETTE_FIRST_CELL + cell, WC_BUTTON, WS_VISIBLE | BS_OWNERDRAW, "",
                                 (short)(1 + 12 * (cell % 4)), (short)(12 + 12 * (cell / 4)), 11, 10});
    palette.items.push_back({IDC_PALETTE_CUSTOM, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "Color...", 1, 70, 47, 11});
    return palette;
}

// A 16 x 16 icon drawn as text rows: '#' black, 'o' the icon's colour, anything else white.
BitmapResource Icon(const char* const (&rows)[16], COLORREF colour)
{
    BitmapResource icon{16, 16, {}};
    for (const char* row : rows)
        for (int x = 0; x < 16; ++x)
            icon.pixels.push_back(row[x] == '#' ? RGB(0, 0, 0) : row[x] == 'o' ? colour : RGB(255, 255, 255));
    return icon;
}

void AddLayerIcons(CResourceModule& module)
{
    static const char* const unlocked[16] = {
        "      ####      ", "     #    #     ", "     #    #     ", "          #     ", "          #     ",
        "   ##########   ", "   #oooooooo#   ", "   #oooooooo#   ", "   #ooo##ooo#   ", "   #ooo##ooo#   ",
        "   #oooooooo#   ", "   #oooooooo#   ", "   ##########   ", "                ", "                ",
        "                "};
    static const char* const locked[16] = {
        "      ####      ", "     #    #     ", "     #    #     ", "     #    #     ", "     #    #     ",
        "   ##########   ", "   #oooooooo#   ", "   #oooooooo#   ", "   #ooo##ooo#   ", "   #ooo##ooo#   ",
        "   #oooooooo#   ", "   #oooooooo#   ", "   ##########   ", "                ", "                ",
        "                "};
    static const char* const visible[16] = {
        "                ", "                ", "                ", "                ", "     ######     ",
        "   ##      ##   ", "  #   oooo   #  ", " #   oo##oo   # ", " #   oo##oo   # ", "  #   oooo   #  ",
        "   ##      ##   ", "     ######     ", "                ", "                ", "                ",
        "                "};
    static const char* const hidden[16] = {
        "                ", "                ", "                ", "                ", "                ",
        "                ", "                ", " ##          ## ", "   ##      ##   ", "     ######     ",
        "    #  #  #     ", "   #   #   #    ", "                ", "                ", "                ",
        "                "};
    module.AddBitmap(IDB_LAYER_UNLOCKED, Icon(unlocked, RGB(255, 200, 0)));
    module.AddBitmap(IDB_LAYER_VISIBLE, Icon(visible, RGB(0, 128, 255)));
    module.AddBitmap(IDB_LAYER_HIDDEN, Icon(hidden, RGB(128, 128, 128)));
    module.AddBitmap(IDB_LAYER_LOCKED, Icon(locked, RGB(128, 128, 128)));
}

// The line-type dialogs: the list (236), the detail of one line type (133) and its dash lengths (135).
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kPushStyle = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kTextStyle = WS_VISIBLE | SS_LEFT;

DialogTemplate LineTypeDialog(const char* caption, short width, short height)
{
    DialogTemplate dialog{kDialogStyle, caption, 0, 0, width, height, {}};
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.fontSize = 9;
    return dialog;
}

DialogTemplate LineTypeListTemplate()
{
    DialogTemplate list = LineTypeDialog("線種の設定", 187, 153);
    list.items = {
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 130, 7, 50, 14},
        {IDCANCEL, WC_BUTTON, kPushStyle, "ｷｬﾝｾﾙ", 130, 24, 50, 14},
        {(UINT)IDC_LTYPE_LIST, WC_LISTBOX,
         WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, "",
         7, 7, 116, 112},
        {(UINT)IDC_LTYPE_CHANGE, WC_BUTTON, kPushStyle, "変更", 130, 61, 50, 14},
        {(UINT)IDC_LTYPE_ADD, WC_BUTTON, kPushStyle, "<< 追加", 130, 83, 50, 14},
        {(UINT)IDC_LTYPE_DELETE, WC_BUTTON, kPushStyle, ">> 削除", 130, 103, 50, 14},
        {(UINT)IDC_LTYPE_ADOPT, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, "この設定を 新規図面で採用する。", 7,
         129, 164, 10},
    };
    return list;
}

DialogTemplate LineTypeDetailTemplate()
{
    constexpr DWORD kOwnerDrawCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED;
    DialogTemplate detail = LineTypeDialog("線種の詳細設定", 235, 182);
    detail.items = {
        {(UINT)IDC_STATIC, WC_STATIC, kTextStyle, "線種名", 13, 14, 47, 8},
        {(UINT)IDC_LTYPE_NAME, WC_EDIT, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, "", 67, 12, 92, 14},
        {(UINT)IDC_STATIC, WC_BUTTON, WS_VISIBLE | BS_GROUPBOX, "線の色", 7, 30, 219, 55},
        {(UINT)IDC_STATIC, WC_STATIC, kTextStyle, "標準色", 63, 44, 30, 8},
        {(UINT)IDC_LTYPE_STD_COLOR, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, "", 93, 42, 50, 14},
        {(UINT)IDC_STATIC, WC_STATIC, kTextStyle, "反転色", 63, 67, 30, 8},
        {(UINT)IDC_LTYPE_REV_COLOR, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, "", 93, 64, 50, 14},
        {(UINT)IDC_STATIC, WC_STATIC, kTextStyle, "太さ", 23, 96, 25, 12},
        {(UINT)IDC_LTYPE_WIDTH, WC_COMBOBOX, kOwnerDrawCombo, "", 67, 93, 93, 173},
        {(UINT)IDC_STATIC, WC_STATIC, kTextStyle, "スタイル", 23, 122, 40, 12},
        {(UINT)IDC_LTYPE_STYLE, WC_COMBOBOX, kOwnerDrawCombo, "", 67, 119, 93, 150},
        {(UINT)IDC_LTYPE_STYLE_DETAIL, WC_BUTTON, kPushStyle, "スタイルの詳細", 164, 118, 62, 15},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 58, 157, 50, 14},
        {IDCANCEL, WC_BUTTON, kPushStyle, "ｷｬﾝｾﾙ", 123, 157, 50, 14},
    };
    return detail;
}

DialogTemplate LineTypeStyleTemplate()
{
    constexpr DWORD kEditStyle = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    DialogTemplate style = LineTypeDialog("スタイルの詳細", 259, 137);
    style.items = {
        {(UINT)IDC_STATIC, WC_STATIC, kTextStyle, "図上 mm単位", 5, 7, 45, 9},
        {(UINT)IDC_STATIC, WC_STATIC, kTextStyle, "線分長", 58, 7, 26, 10},
        {(UINT)IDC_STATIC, WC_STATIC, kTextStyle, "空白長", 140, 7, 26, 8},
        {(UINT)IDC_STATIC, WC_STATIC, kTextStyle, "L１", 31, 25, 14, 8},
        {(UINT)IDC_LTYPE_L1, WC_EDIT, kEditStyle, "", 49, 21, 40, 14},
        {(UINT)IDC_STATIC, WC_STATIC, kTextStyle, "S１", 113, 25, 14, 8},
        {(UINT)IDC_LTYPE_S1, WC_EDIT, kEditStyle, "", 130, 21, 40, 14},
        {(UINT)IDC_STATIC, WC_STATIC, kTextStyle, "L２", 31, 46, 14, 8},
        {(UINT)IDC_LTYPE_L2, WC_EDIT, kEditStyle, "", 49, 42, 40, 14},
        {(UINT)IDC_STATIC, WC_STATIC, kTextStyle, "S２", 113, 46, 14, 8},
        {(UINT)IDC_LTYPE_S2, WC_EDIT, kEditStyle, "", 130, 42, 40, 14},
        {(UINT)IDC_STATIC, WC_STATIC, kTextStyle, "L３", 31, 67, 14, 8},
        {(UINT)IDC_LTYPE_L3, WC_EDIT, kEditStyle, "", 49, 63, 40, 14},
        {(UINT)IDC_STATIC, WC_STATIC, kTextStyle, "S３", 113, 67, 14, 8},
        {(UINT)IDC_LTYPE_S3, WC_EDIT, kEditStyle, "", 130, 63, 40, 14},
        {(UINT)IDC_LTYPE_PREVIEW, WC_STATIC, WS_VISIBLE | SS_BLACKFRAME, "", 7, 88, 247, 42},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 200, 22, 50, 14},
        {IDCANCEL, WC_BUTTON, kPushStyle, "ｷｬﾝｾﾙ", 200, 40, 50, 14},
    };
    return style;
}

void AddDarvex2Resources(CResourceModule& module)
{
    AddStrings(module);
    RegisterDialogTemplate(module, IDD_PROGRESS, ProgressTemplate());
    RegisterDialogTemplate(module, IDD_COLOR_PALETTE, ColorPaletteTemplate());
    RegisterDialogTemplate(module, IDD_LTYPE_LIST, LineTypeListTemplate());
    RegisterDialogTemplate(module, IDD_LTYPE_DETAIL, LineTypeDetailTemplate());
    RegisterDialogTemplate(module, IDD_LTYPE_STYLE, LineTypeStyleTemplate());
    AddLayerIcons(module);
}

CResourceRegistration darvex2Resources(kDarvex2ResourceModule, &AddDarvex2Resources);

} // namespace
