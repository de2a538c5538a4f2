// The shell's "open this document or address" call. Every call is recorded for tests; on Linux an
// "open" is handed to xdg-open when it is installed. Tests replace the launcher.
#pragma once

#include "platform/base/String.h"
#include "platform/window/WinDefs.h"

#include <functional>
#include <string>
#include <vector>

// Results below 33 are errors, as the platform's call reports them.
#define SE_ERR_FNF 2
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_NOASSOC 31

// Opens file (a document or an address) with operation ("open", or null for the default verb, which
// is "open"). Returns a value above 32 on success, SE_ERR_NOASSOC when nothing can open it (no
// launcher, or an operation other than "open"), SE_ERR_FNF for an empty file.
HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters, LPCWSTR lpDirectory,
                        INT_PTR nShowCmd);

struct ShellExecuteRecord {
    CStringW operation;
    CStringW file;
    CStringW parameters;
    CStringW directory;
    INT_PTR showCmd = 0;
    bool launched = false;   // the launcher accepted it
};
// The calls since the log was last cleared, in order.
const std::vector<ShellExecuteRecord>& GetShellExecuteLog();
void ClearShellExecuteLog();

// What starts the program that opens a file or address: given the command's words (UTF-8), true when
// it was started. The default runs "xdg-open <file>" when xdg-open is on the PATH and does not wait
// for it. SetShellLauncher(nullptr) restores the default.
using ShellLauncher = std::function<bool(const std::vector<std::string>& command)>;
void SetShellLauncher(ShellLauncher launcher);
