// The update checker's resources, added to the program's own resource module.
#include "updatecheck/ReviskoResources.h"

#include "platform/dialogs/DialogTemplate.h"
#include "platform/window/Resources.h"
#include "updatecheck/ReviskoTexts.h"

namespace {

using namespace Revisko;

DialogTemplate NoticeTemplate()
{
    DialogTemplate notice;
    notice.style = WS_POPUP | WS_VISIBLE | WS_SYSMENU;
    notice.x = 0;
    notice.y = 0;
    notice.cx = 203;
    notice.cy = 69;
    notice.fontName = LayerText(kTemplateFont);
    notice.fontSize = 9;
    // Positions count from the notice's top left corner. OK ends at 92 + 50 = 142, and Cancel
    // starts 4 units later and ends at 196, which leaves a margin of 7 in the width of 203. A
    // change of cx or cy therefore means moving the items too. The check box has no text of its
    // own because the dialog paints its label.
    notice.items = {
        {IDOK, "Button", BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP, LayerText(kOk), 92, 48, 50, 14},
        {IDCANCEL, "Button", BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, LayerText(kCancel), 146, 48, 50, 14},
        {kIdIgnoreCheck, "Button", BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP, "", 7, 50, 10, 10},
    };
    return notice;
}

DialogTemplate AboutTemplate()
{
    DialogTemplate about;
    about.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    about.caption = LayerText(kAboutTitle);
    about.x = 0;
    about.y = 0;
    about.cx = 170;
    about.cy = 62;
    about.fontName = LayerText(kTemplateFont);
    about.fontSize = 9;
    // IDC_STATIC is -1, so the braces need the cast to an unsigned id.
    about.items = {
        {(UINT)IDC_STATIC, "Static", SS_LEFT | WS_VISIBLE, LayerText(kAboutText), 42, 14, 114, 8},
        {IDOK, "Button", BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP, LayerText(kOk), 113, 41, 50, 14},
    };
    return about;
}

// The background: a vertical gradient from deep to lighter blue, as large as the smallest notice.
BitmapResource Background()
{
    BitmapResource picture;
    picture.width = 520;
    picture.height = 270;
    // The pixels are appended row by row from the top, so y must stay the outer loop.
    picture.pixels.reserve((size_t)picture.width * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        // Multiplying before dividing keeps the integer steps: shade runs from 40 in row 0 to 40 +
        // 269 * 60 / 270 = 99 in the last row.
        const int shade = 40 + y * 60 / picture.height;
        for (int x = 0; x < picture.width; ++x)
            picture.pixels.push_back(RGB(0, shade / 2, shade + 40));
    }
    return picture;
}

// The icon: a white arrow pointing up on the background's blue.
BitmapResource Icon()
{
    BitmapResource icon;
    icon.width = 32;
    icon.height = 32;
    icon.pixels.assign(32 * 32, RGB(0, 40, 110));
    for (int y = 6; y < 26; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The head grows by one pixel on each side per row, from columns 15 to 16 in row 6 to
            // columns 6 to 25 in row 15.
            const bool head = y < 16 && x >= 16 - (y - 5) && x <= 15 + (y - 5);
            const bool shaft = y >= 16 && x >= 13 && x <= 18;
            if (head || shaft)
                icon.pixels[(size_t)y * 32 + x] = RGB(255, 255, 255);
        }
    }
    return icon;
}

} // namespace

void RegisterReviskoResources()
{
    // The initializer of a static local runs on the first call only, so later calls add nothing
    // twice.
    static const bool registered = [] {
        CResourceModule* module = AfxGetResourceModule(AfxGetInstanceHandle());
        RegisterDialogTemplate(*module, kIdNoticeDialog, NoticeTemplate());
        RegisterDialogTemplate(*module, kIdAboutDialog, AboutTemplate());
        module->AddString(kIdAboutMenuText, LayerText(kAboutMenuText));
        module->AddBitmap(kIdBackground, Background());
        module->AddIcon(kIdIcon, Icon());
        return true;
    }();
    (void)registered;
}
