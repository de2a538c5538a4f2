// CTerminalProgress: a progress bar on standard error for one step of the program, shown only when
// standard error is a terminal and only once the step has taken longer than a moment.
#pragma once

#include <cstdint>
#include <string>

class CTerminalProgress {
public:
    // label names the step ("reading", "writing DXF"); the step's clock starts now.
    explicit CTerminalProgress(std::string label);
    // Ends the bar's line when it was shown.
    ~CTerminalProgress();
    CTerminalProgress(const CTerminalProgress&) = delete;
    CTerminalProgress& operator=(const CTerminalProgress&) = delete;

    // done out of total (bytes or entities); redraws the bar now and then.
    void Update(std::uint64_t done, std::uint64_t total);
    // Draws the bar full and ends its line, when it was shown.
    void Finish();

private:
    void Draw(std::uint64_t done, std::uint64_t total);

    std::string m_label;
    bool m_terminal;
    bool m_shown = false;
    double m_start;
    double m_lastDrawn = 0.0;
};
