// Starting programs: CreateProcessA over posix_spawn. The returned process and thread handles are
// kernel handles (KernelHandles.h) to be closed with CloseHandle; the process lives on after they are
// closed, and the layer reaps it when it ends.
//
// The command line is split into words as the platform's C runtime splits one: blanks separate words,
// double quotes group blanks into a word, and the quotes themselves are dropped. With an application
// name, the program is that name, its first argument is the name too, and every word of the command line
// follows; without one, the first word of the command line names the program (searched on the PATH
// when it holds no '/').
#pragma once

#include "platform/base/Types.h"

#include <string>
#include <sys/types.h>
#include <vector>

// dwFlags: wShowWindow says how the program shows its main window.
#define STARTF_USESHOWWINDOW 0x00000001u

struct STARTUPINFOA {
    DWORD cb = 0;
    LPSTR lpTitle = nullptr;
    DWORD dwFlags = 0;
    WORD wShowWindow = 0;
};

struct PROCESS_INFORMATION {
    HANDLE hProcess = nullptr;
    HANDLE hThread = nullptr;
    DWORD dwProcessId = 0;
    DWORD dwThreadId = 0;
};

struct SECURITY_ATTRIBUTES;

// Starts the program with the caller's environment (lpEnvironment must be null) in the caller's folder
// or lpCurrentDirectory. No handle of the caller is inherited whatever bInheritHandles says: every
// descriptor the layer opens is closed on exec. Creation flags are not supported (0 only). FALSE when
// the program cannot be started.
BOOL CreateProcessA(LPCSTR lpApplicationName, LPSTR lpCommandLine, SECURITY_ATTRIBUTES* lpProcessAttributes,
                    SECURITY_ATTRIBUTES* lpThreadAttributes, BOOL bInheritHandles, DWORD dwCreationFlags,
                    LPVOID lpEnvironment, LPCSTR lpCurrentDirectory, STARTUPINFOA* lpStartupInfo,
                    PROCESS_INFORMATION* lpProcessInformation);

// Reaps a child the layer started when it ends, in the background, so that no ended child lingers as a
// zombie. The waiting stops when the program ends (its statics are destroyed): nothing of it is still
// running then, and a child still running is left to run on.
void ReapChild(pid_t child);

// The words of a command line, split as described above.
std::vector<std::string> SplitCommandLine(const char* commandLine);
