// What the update checker's tests read off the notice: the texts it painted (from the recording
// surface), where its controls stand, and the addresses it asked the shell to open.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/window/Shell.h"
#include "platform/window/Window.h"

#include <string>
#include <vector>

struct PaintedText {
    POINT at;
    std::u16string text;
    COLORREF color;
    LONG fontHeight;
    LONG fontWeight;
};

// Every text run of the surface, in order.
std::vector<PaintedText> PaintedTexts(const CRecordingSurface& surface);
// The extent of a text in a font of the given height, as the notice measures it.
SIZE NoticeTextExtent(const std::u16string& text, LONG fontHeight);
// A control's rectangle in the dialog's client coordinates.
CRect ControlRect(const CWnd& dialog, int id);
// Text of the layer (Shift-JIS) as UTF-16.
std::u16string Utf16(const CString& text);

// Keeps the shell from starting anything and records what it is asked to open, for one test.
class QuietShell {
public:
    QuietShell();
    ~QuietShell();
    QuietShell(const QuietShell&) = delete;
    QuietShell& operator=(const QuietShell&) = delete;
    // The files and addresses opened, in order.
    std::vector<std::u16string> Opened() const;
};
