// The shell's open call: recorded, and handed to xdg-open on Linux.
#include "platform/window/Shell.h"

#include "platform/ipc/Process.h"

#include <cstdlib>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

// Records every ShellExecuteW call and, when it opens a named file, hands an xdg-open command to a
// replaceable launcher. The default launcher looks the program up on PATH, spawns it and leaves
// the child to ReapChild. The log and the launcher are function-local statics that all calls
// share.
extern char** environ;

namespace {

std::vector<ShellExecuteRecord>& Log()
{
    static std::vector<ShellExecuteRecord> log;
    return log;
}

// The path of an executable named name in one of the PATH folders; empty when there is none.
std::string FindOnPath(const std::string& name)
{
    const char* path = getenv("PATH");
    if (!path)
        return std::string();
    std::string folders(path);
    size_t start = 0;
    // For "/bin:/usr/bin" (13 characters) start goes 0, 5, 14; the last is past the end and stops
    // the loop.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        std::string folder = folders.substr(start, end - start);
        if (!folder.empty()) {
            std::string candidate = folder + "/" + name;
            struct stat info;
            // Folders can pass the X_OK test too, so a regular file is asked for first.
            if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    return std::string();
}

// Runs "xdg-open <file>" and reaps it in the background.
bool LaunchWithXdgOpen(const std::vector<std::string>& command)
{
    const std::string program = FindOnPath(command.front());
    if (program.empty())
        return false;
    // The pointers borrow the strings of command, which outlives the spawn. Each word is an
    // argument of its own and no shell reads it, so blanks in a file name need no quoting.
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    // Success means only that the child was started, not that it opened the file.
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    ReapChild(child);
    return true;
}

ShellLauncher& Launcher()
{
    static ShellLauncher launcher = LaunchWithXdgOpen;
    return launcher;
}

CStringW Text(LPCWSTR text)
{
    return text ? CStringW(text) : CStringW();
}

} // namespace

HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters, LPCWSTR lpDirectory,
                        INT_PTR nShowCmd)
{
    ShellExecuteRecord record;
    record.operation = Text(lpOperation);
    record.file = Text(lpFile);
    record.parameters = Text(lpParameters);
    record.directory = Text(lpDirectory);
    record.showCmd = nShowCmd;

    // As on the platform, a result above 32 means success, so 42 reports a launch and the SE_ERR
    // values a failure.
    INT_PTR result = SE_ERR_NOASSOC;
    if (record.file.IsEmpty()) {
        result = SE_ERR_FNF;
    } else if (record.operation.IsEmpty() || record.operation.Compare(u"open") == 0) {
        std::vector<std::string> command{"xdg-open", record.file.ToUtf8()};
        record.launched = Launcher() && Launcher()(command);
        if (record.launched)
            result = 42;
    }
    // Failed calls are recorded too, with launched showing the outcome.
    Log().push_back(record);
    return (HINSTANCE)result;
}

const std::vector<ShellExecuteRecord>& GetShellExecuteLog()
{
    // A reference to the live log, not a copy: later calls add to it and ClearShellExecuteLog
    // empties it.
    return Log();
}

void ClearShellExecuteLog()
{
    Log().clear();
}

void SetShellLauncher(ShellLauncher launcher)
{
    // An empty launcher restores the default one.
    Launcher() = launcher ? std::move(launcher) : ShellLauncher(LaunchWithXdgOpen);
}
