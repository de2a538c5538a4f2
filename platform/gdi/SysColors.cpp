// The system colours: a fixed light scheme by COLOR_* index, and one permanent solid brush per colour.
#include "platform/gdi/GdiObjects.h"

#include <memory>

namespace {

// A light scheme, by COLOR_* index.
const COLORREF kSysColors[] = {
    RGB(200, 200, 200), // COLOR_SCROLLBAR
    RGB(0, 0, 0),       // COLOR_BACKGROUND
    RGB(153, 180, 209), // COLOR_ACTIVECAPTION
    RGB(191, 205, 219), // COLOR_INACTIVECAPTION
    RGB(240, 240, 240), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(100, 100, 100), // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(0, 0, 0),       // COLOR_CAPTIONTEXT
    RGB(180, 180, 180), // COLOR_ACTIVEBORDER
    RGB(244, 247, 252), // COLOR_INACTIVEBORDER
    RGB(171, 171, 171), // COLOR_APPWORKSPACE
    RGB(0, 120, 215),   // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(240, 240, 240), // COLOR_BTNFACE
    RGB(160, 160, 160), // COLOR_BTNSHADOW
    RGB(109, 109, 109), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(0, 0, 0),       // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(105, 105, 105), // COLOR_3DDKSHADOW
    RGB(227, 227, 227), // COLOR_3DLIGHT
    RGB(0, 0, 0),       // COLOR_INFOTEXT
    RGB(255, 255, 225), // COLOR_INFOBK
};
constexpr int kSysColorCount = (int)(sizeof kSysColors / sizeof kSysColors[0]);

} // namespace

DWORD GetSysColor(int index) { return index >= 0 && index < kSysColorCount ? kSysColors[index] : 0; }

HBRUSH GetSysColorBrush(int index)
{
    if (index < 0 || index >= kSysColorCount)
        return nullptr;
    // One permanent brush per colour, never deleted (as the platform's system colour brushes).
    static std::shared_ptr<BrushData>* brushes = [] {
        auto* table = new std::shared_ptr<BrushData>[kSysColorCount];
        for (int i = 0; i < kSysColorCount; ++i) {
            table[i] = std::make_shared<BrushData>();
            table[i]->brush = SurfaceBrush{BS_SOLID, kSysColors[i], 0};
            table[i]->stock = true;
            RegisterGdiObject(table[i]);
        }
        return table;
    }();
    return (HBRUSH)brushes[index]->Handle();
}
