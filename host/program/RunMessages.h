// The message boxes of a zelva-host run: the program answers every box (from the script, or with its
// default button) and shows each on standard error, one line a box, so that a refusal or a failure the
// commands report is seen; a box that reports a failure makes the run end with status 1.
#pragma once

#include "platform/window/MessageBox.h"

#include <cstddef>
#include <string>

// One box as a line: its text (UTF-8, line breaks as " / ") and the answer taken ("ok", "cancel",
// "yes", "no", ...). A box that reports a file or an archive exception names its file and cause in the
// host's wording (HostFileErrors.h) where the text gives the exception's own description.
std::string DescribeMessageBox(const MessageBoxRecord& box);
// The box's text alone, as DescribeMessageBox gives it, without the answer and without the lines that
// are only the named path.
std::string MessageBoxText(const MessageBoxRecord& box, const std::string& path = "");

// Whether the box says that the file at path, handed to a command to be read, could not be read, and
// why, as "PATH: CAUSE": a file or an archive exception about that file (or about none), in the host's
// wording, or one of the libraries' reports that a file is of no form they read ("PATH: cannot be
// read: TEXT"); "" for any other box.
std::string FileReadRefusal(const MessageBoxRecord& box, const std::string& path);

// Whether a box reports a failure: a box of the OK button alone with the stop or the exclamation icon
// (a command ended by an error, a failure the command reported so), or one of the libraries' reports
// that a file could not be saved or the check sheet could not be made, whatever its icon. Questions and
// informational boxes, and the refusals of values a dialog keeps open for another entry, are none.
bool ReportsFailure(const MessageBoxRecord& box);
// Whether the box is one of those refusals of a typed value.
bool IsValueRefusal(const MessageBoxRecord& box);

// The boxes shown while a script runs, printed step by step.
class CRunMessageBoxes {
public:
    // Starts from an empty log: boxes shown before are not the script's.
    explicit CRunMessageBoxes(std::string script);

    // Prints the first shown boxes of those shown since the last call (the later ones follow from a
    // failure that stopped the run, and are left out): "zelva-host: SCRIPT:LINE: message: TEXT [ANSWER]"
    // ("failure:" for a box that reports one), LINE the step's line (0: after the last step, no line).
    void Report(int line, std::size_t shown = (std::size_t)-1);
    int Failures() const { return m_failures; }

private:
    std::string m_script;
    int m_failures = 0;
};
