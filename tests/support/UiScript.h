// What the user answers while a test runs: message boxes in order from a script, dialogs by drivers. The
// script starts from a clean record and leaves none of its answers, drivers or records behind.
#pragma once

#include "platform/dialogs/DialogDriver.h"
#include "platform/window/MessageBox.h"

#include <typeindex>
#include <utility>
#include <vector>

class UiScript {
public:
    // Installs an empty script (every box takes its default button) and clears the box record.
    UiScript();
    // Removes the script and the drivers installed through it, and clears the box record.
    ~UiScript();
    UiScript(const UiScript&) = delete;
    UiScript& operator=(const UiScript&) = delete;

    // The answer of the next box not yet answered (IDOK, IDYES, IDNO, ...).
    UiScript& Answer(int answer);
    // The driver for every dialog of class Dialog (or of a template id) while the script lives.
    template <class Dialog>
    UiScript& Drive(DialogScript script)
    {
        return Drive(std::type_index(typeid(Dialog)), std::move(script));
    }
    UiScript& Drive(std::type_index dialogClass, DialogScript script);
    UiScript& Drive(UINT templateId, DialogScript script);

    // The boxes shown so far, and their texts alone.
    const std::vector<MessageBoxRecord>& Boxes() const;
    std::vector<CString> BoxTexts() const;
    // Answers given to the script that no box has taken yet.
    int Unanswered() const;

private:
    std::vector<std::type_index> m_classes;
    std::vector<UINT> m_templateIds;
};
