// CStrokeFontSession: the stroke font file of a zelva-host run, named by --stroke-font or, without it,
// by the environment variable ZELVA_STROKE_FONT; opened once for the run and closed at its end.
#pragma once

#include <string>

// The environment variable that names the stroke font file when no option does.
inline constexpr char kStrokeFontVariable[] = "ZELVA_STROKE_FONT";

// Where the run's stroke font file comes from.
enum class StrokeFontSource { None, Option, Environment };

struct StrokeFontChoice {
    StrokeFontSource source = StrokeFontSource::None;
    std::string path;
};

// The option's file when one was given, else the variable's (an empty variable names none).
StrokeFontChoice ChooseStrokeFont(const std::string& optionPath, const char* environmentValue);

// Opens the chosen stroke font file for the process and closes it again when it goes. Open answers
// false with why ("cannot be read: no such file or folder", "is a folder", "is no usable
// stroke font file ...") when the file does not open; no font is open then.
class CStrokeFontSession {
public:
    CStrokeFontSession() = default;
    ~CStrokeFontSession();
    CStrokeFontSession(const CStrokeFontSession&) = delete;
    CStrokeFontSession& operator=(const CStrokeFontSession&) = delete;

    bool Open(const std::string& path, std::string& why);
    bool IsOpen() const { return m_open; }

private:
    bool m_open = false;
};
