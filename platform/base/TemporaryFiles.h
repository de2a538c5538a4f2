// The temporary files alive in this process, kept where a signal handler can reach them, so that a
// program ended by SIGINT, SIGTERM or SIGHUP leaves none of its half-written files behind.
#pragma once

#include <string>

// Marks one temporary file for removal should a signal end the program, for as long as it lives.
// Every maker of a temporary file beside a target holds one from the moment the file exists until it
// is renamed or removed. The registry has room for kMaxTemporaryFiles paths of up to
// kMaxTemporaryPath bytes; a path beyond either is not covered (the file itself still works).
class TemporaryFileMark {
public:
    TemporaryFileMark() = default;
    explicit TemporaryFileMark(const std::string& path) { Mark(path); }
    ~TemporaryFileMark() { Release(); }
    TemporaryFileMark(const TemporaryFileMark&) = delete;
    TemporaryFileMark& operator=(const TemporaryFileMark&) = delete;

    // Marks path (releasing a path marked before).
    void Mark(const std::string& path);
    // The file has been renamed or removed: a signal leaves it alone from now on.
    void Release();

private:
    int m_slot = -1;
};

// Makes a new, empty file under a short hidden name in target's folder that no other writer of this
// process or another one uses at the same time (".~PID-N-A.tmp": short, so that it fits wherever the
// target's own name fits), with the permissions mode (less the process's mask), and marks it. The
// descriptor, open for reading and writing, with its name in temporary; -1 with errno set when it
// cannot be made.
int CreateTemporaryFile(const std::string& target, std::string& temporary, TemporaryFileMark& mark,
                        unsigned mode = 0666);

constexpr int kMaxTemporaryFiles = 64;
constexpr int kMaxTemporaryPath = 4096;

// Makes SIGINT, SIGTERM and SIGHUP remove every marked file and then end the program as the signal
// would have (the same exit status). A signal the program was started with ignored stays ignored.
// For programs; a library leaves the signals to its program.
void RemoveTemporaryFilesOnSignals();
