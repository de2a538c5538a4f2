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

void AddDarvex2Resources(CResourceModule& module)
{
    AddStrings(module);
    RegisterDialogTemplate(module, IDD_PROGRESS, ProgressTemplate());
    RegisterDialogTemplate(module, IDD_COLOR_PALETTE, ColorPaletteTemplate());
    AddLayerIcons(module);
}

CResourceRegistration darvex2Resources(kDarvex2ResourceModule, &AddDarvex2Resources);

} // namespace
