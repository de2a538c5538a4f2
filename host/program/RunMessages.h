// The message boxes of a zelva-host run: the program answers every box (from the script, or with its
// default button) and shows each on standard error, one line a box, so that a refusal or a failure the
// commands report is seen; a box that reports a failure makes the run end with status 1.
#pragma once

#include "platform/window/MessageBox.h"

#include <string>

// One box as a line: its text (UTF-8, line breaks as " / ") and the answer taken ("ok", "cancel",
// "yes", "no", ...).
std::string DescribeMessageBox(const MessageBoxRecord& box);

// Whether a box reports a failure: a box of the OK button alone with the stop or the exclamation icon
// (a command ended by an error, a failure the command reported so), or one of the libraries' reports
// that a file could not be saved or the check sheet could not be made, whatever its icon. Questions and
// informational boxes, and the refusals of values a dialog keeps open for another entry, are none.
bool ReportsFailure(const MessageBoxRecord& box);

// The boxes shown while a script runs, printed step by step.
class CRunMessageBoxes {
public:
    // Starts from an empty log: boxes shown before are not the script's.
    explicit CRunMessageBoxes(std::string script);

    // Prints the boxes shown since the last call: "zelva-host: SCRIPT:LINE: message: TEXT [ANSWER]"
    // ("failure:" for a box that reports one), LINE the step's line (0: after the last step, no line).
    void Report(int line);
    int Failures() const { return m_failures; }

private:
    std::string m_script;
    int m_failures = 0;
};
