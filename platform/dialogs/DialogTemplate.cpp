// Registration and lookup of dialog templates, and the conversion from dialog units to pixels.
#include "platform/dialogs/DialogTemplate.h"

#include "platform/gdi/TextMetrics.h"

#include <any>

namespace {

constexpr WORD kDefaultDialogFontSize = 9;
constexpr int kScreenDotsPerInch = 96;
constexpr int kPointsPerInch = 72;

// a * b / c rounded half away from zero, as the platform's MulDiv.
int MulDivRounded(int a, int b, int c)
{
    long long product = (long long)a * b;
    long long half = c / 2;
    return (int)(product >= 0 ? (product + half) / c : (product - half) / c);
}

} // namespace

void RegisterDialogTemplate(CResourceModule& module, UINT id, const DialogTemplate& dialogTemplate)
{
    module.AddDialog(id, std::any(dialogTemplate));
}

const DialogTemplate* FindDialogTemplate(UINT id)
{
    const std::any* resource = FindDialogResource(id);
    return resource ? std::any_cast<DialogTemplate>(resource) : nullptr;
}

SIZE DialogBaseUnits(WORD fontSize)
{
    LOGFONT font{};
    int points = fontSize ? fontSize : kDefaultDialogFontSize;
    font.lfHeight = -MulDivRounded(points, kScreenDotsPerInch, kPointsPerInch);
    TextCell cell = FontCell(font);
    return SIZE{cell.width, cell.height};
}

void MapDialogUnits(WORD fontSize, RECT& rect)
{
    SIZE base = DialogBaseUnits(fontSize);
    rect.left = MulDivRounded(rect.left, base.cx, 4);
    rect.right = MulDivRounded(rect.right, base.cx, 4);
    rect.top = MulDivRounded(rect.top, base.cy, 8);
    rect.bottom = MulDivRounded(rect.bottom, base.cy, 8);
}
