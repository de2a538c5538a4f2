// The progress bar: "label [#####.....]  42%" redrawn in place with a carriage return. The clock is
// the system's monotonic one.
#include "host/program/TerminalProgress.h"

#include "host/program/ProgramDefaults.h"
#include "platform/base/Time.h"

#include <cstdio>
#include <utility>

#include <unistd.h>

CTerminalProgress::CTerminalProgress(std::string label)
    : m_label(std::move(label)), m_terminal(isatty(STDERR_FILENO) == 1), m_start(MonotonicSeconds())
{
}

CTerminalProgress::~CTerminalProgress()
{
    if (m_shown)
        std::fputc('\n', stderr);
}

void CTerminalProgress::Update(std::uint64_t done, std::uint64_t total)
{
    if (!m_terminal)
        return;
    const double now = MonotonicSeconds();
    // Until the step has run for kProgressDelaySeconds nothing is drawn, so a short step leaves no
    // bar for Finish or the destructor to end.
    if (!m_shown && now - m_start < kProgressDelaySeconds)
        return;
    if (m_shown && now - m_lastDrawn < kProgressRedrawSeconds)
        return;
    m_lastDrawn = now;
    Draw(done, total);
}

void CTerminalProgress::Finish()
{
    if (!m_shown)
        return;
    Draw(1, 1);
    std::fputc('\n', stderr);
    // Keeps the destructor, which ends the line of a bar still shown, from printing a second line
    // break.
    m_shown = false;
}

void CTerminalProgress::Draw(std::uint64_t done, std::uint64_t total)
{
    // A zero total would divide by zero, and done above total would make the count of dots
    // negative; both are drawn as a full bar.
    if (total == 0 || done > total)
        done = total = 1;
    const int filled = static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * kProgressBarWidth);
    // Cut, not rounded: 2 of 3 shows 66%.
    const int percent = static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * 100.0);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(kProgressBarWidth - filled), '.');
    // The padded percentage and fixed bar width keep the line's length constant, so each redraw
    // covers the last.
    std::fprintf(stderr, "\r%s [%s] %3d%%", m_label.c_str(), bar.c_str(), percent);
    std::fflush(stderr);
    m_shown = true;
}
