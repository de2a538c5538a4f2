// What the update checker's tests read off the notice.
#include "NoticeProbe.h"

// Turns what the notice left behind into values a test can compare. Painted and layer texts are
// code page 932 bytes and come out as UTF-16; control rectangles move from screen to client
// coordinates. QuietShell replaces the process-wide shell launcher for as long as it lives, and
// Opened reads the shared log.
std::vector<PaintedText> PaintedTexts(const CRecordingSurface& surface)
{
    std::vector<PaintedText> texts;
    for (const RecordedPrimitive& primitive : surface.Primitives()) {
        if (primitive.kind != PrimitiveKind::Text)
            continue;
        texts.push_back({primitive.text.origin, CStringW::FromCp932(primitive.text.text).str(),
                         primitive.state.textColor, primitive.state.font.lfHeight, primitive.state.font.lfWeight});
    }
    return texts;
}

SIZE NoticeTextExtent(const std::u16string& text, LONG fontHeight)
{
    LOGFONT font{};
    font.lfHeight = fontHeight;
    // The length passed on counts code page 932 bytes, not characters: "ab" gives 2, and a single
    // kana such as U+30BD also gives 2.
    return FixedTextExtent(font, (int)CStringW(text).ToCp932().size());
}

CRect ControlRect(const CWnd& dialog, int id)
{
    CRect rect;
    dialog.GetDlgItem(id)->GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    return rect;
}

std::u16string Utf16(const CString& text)
{
    return CStringW::FromCp932(text.str()).str();
}

QuietShell::QuietShell()
{
    // Drops records left by earlier tests, so Opened starts out empty.
    ClearShellExecuteLog();
    SetShellLauncher([](const std::vector<std::string>&) { return true; });
}

QuietShell::~QuietShell()
{
    // Launcher and log are global, so destroying one QuietShell also ends the recording of another
    // still alive.
    SetShellLauncher(nullptr);
    ClearShellExecuteLog();
}

std::vector<std::u16string> QuietShell::Opened() const
{
    std::vector<std::u16string> opened;
    for (const ShellExecuteRecord& record : GetShellExecuteLog())
        opened.push_back(record.file.str());
    return opened;
}
