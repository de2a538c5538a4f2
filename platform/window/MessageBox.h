// Message boxes: every box is recorded (text, caption, style) and answered from a script; with an empty
// script the default button answers, and with no script on a terminal the user is asked there.
#pragma once

#include "platform/base/String.h"
#include "platform/window/WinDefs.h"

#include <exception>
#include <vector>

int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The prompt is string resource nIDPrompt (the empty text when the chain has none).
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType);

struct MessageBoxRecord {
    CString text;
    CString caption;
    UINT type;
    HWND owner;
    int answer;
    // A box shown while an exception is being handled reports it (a handler's failure the class library
    // shows, a command ended by an error): the exception, so that a reader of the log can tell its
    // cause and file apart from the text; null for any other box.
    std::exception_ptr exception = nullptr;
};

// The boxes shown since the log was last cleared, in order.
const std::vector<MessageBoxRecord>& GetMessageBoxLog();
void ClearMessageBoxLog();

// The script: answers (IDOK, IDYES, ...) taken one per box in order. Installing a script (even an empty
// one) keeps boxes off the terminal; RemoveMessageBoxScript returns to the terminal-or-default rule.
void SetMessageBoxScript(const std::vector<int>& answers);
void PushMessageBoxAnswer(int answer);     // installs the script when none is
void RemoveMessageBoxScript();
int PendingMessageBoxAnswers();

// The answer of the default button of a box of the given type (MB_DEFBUTTON1..4 over its buttons).
int MessageBoxDefaultAnswer(UINT nType);
