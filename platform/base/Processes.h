// The list of running processes, as the system's process snapshot gives it: read from /proc, or from a
// list that tests install.
#pragma once

#include "platform/base/String.h"

#include <functional>
#include <vector>

// One process: its id and the file name of its executable (no folder).
struct ProcessEntry {
    DWORD processId = 0;
    CString exeFile;
};

// The name of the entry that stands first in every snapshot, the system's idle process (id 0), as the
// snapshot of the original platform has it.
inline constexpr const char* kIdleProcessName = "[System Process]";

// A snapshot of the running processes: the idle process first, then one entry per process in ascending
// id. A process's executable name is the last component of /proc/<id>/exe (" (deleted)" dropped); where
// that link cannot be read (another user's process, a kernel thread) it is the name the kernel keeps
// for the process (/proc/<id>/stat, at most 15 bytes).
std::vector<ProcessEntry> GetProcessSnapshot();

// Gives the processes after the idle entry in place of /proc (tests). Null restores /proc.
using ProcessListSource = std::function<std::vector<ProcessEntry>()>;
void SetProcessListSource(ProcessListSource source);
