// The temporary files alive in this process, kept where a signal handler can reach them, so that a
// program ended by SIGINT, SIGTERM or SIGHUP leaves none of its half-written files behind.
#pragma once

#include <string>

// Marks one temporary file for removal should a signal end the program, for as long as it lives.
// Every maker of a temporary file beside a target holds one from the moment the file exists until it
// is renamed or removed. A file is marked by its folder, held open by the mark, and its name in that
// folder: a folder renamed meanwhile still has its file removed, and whatever now stands under the
// folder's old name is left alone. The registry has room for kMaxTemporaryFiles names of up to
// kMaxTemporaryPath bytes; a name beyond either is not covered (the file itself still works).
class TemporaryFileMark {
public:
    TemporaryFileMark() = default;
    ~TemporaryFileMark() { Release(); }
    TemporaryFileMark(const TemporaryFileMark&) = delete;
    TemporaryFileMark& operator=(const TemporaryFileMark&) = delete;

    // Marks the file name in folder (a descriptor of it, which stays the caller's), releasing a file
    // marked before.
    void Mark(int folder, const std::string& name);
    // The file has been renamed or removed: a signal leaves it alone from now on.
    void Release();

private:
    int m_slot = -1;
};

// A descriptor (O_PATH) of the folder that path's last part lies in, "." for a bare name, found as the
// system walks the path (through its links, ".." applied to where they lead); the last part in leaf.
// -1 with errno set when there is no such folder.
int OpenFolderOf(const std::string& path, std::string& leaf);

// Makes a new, empty file under a short hidden name in folder (a descriptor) that no other writer of
// this process or another one uses at the same time (".~PID-N-A.tmp": short, so that it fits wherever
// the target's own name fits), with the permissions mode (less the process's mask), and marks it. The
// descriptor, open for reading and writing, with the file's name in name; -1 with errno set when it
// cannot be made.
int CreateTemporaryFile(int folder, std::string& name, TemporaryFileMark& mark, unsigned mode = 0666);
// The same in the folder of target (a path), the temporary file's path in temporary.
int CreateTemporaryFile(const std::string& target, std::string& temporary, TemporaryFileMark& mark,
                        unsigned mode = 0666);
// A file without a name in folder (a descriptor), open for reading and writing, gone when it is closed:
// for bytes kept on the disk while a file is made. Where the file system has no unnamed files, a
// temporary file removed at once. -1 with errno set when none can be made.
int OpenUnnamedFile(int folder);

// A new, empty file without a name in folder (a descriptor), open for reading and writing, with the
// permissions mode (less the process's mask), that LinkFile can give a name once it is whole: a process
// killed before that leaves nothing behind. -1 with errno set; NoUnnamedFiles(errno) when the file
// system has no such files.
int CreateUnnamedFile(int folder, unsigned mode);
bool NoUnnamedFiles(int error);
// Gives the file open as descriptor (unnamed or not) the name name in folder, never in the place of
// anything there: 0, EEXIST when the name is taken, or the system's error number.
int LinkFile(int descriptor, int folder, const std::string& name);
// Gives the file open as descriptor a name as CreateTemporaryFile makes them in folder, and marks it: 0,
// or the system's error number.
int LinkTemporaryFile(int descriptor, int folder, std::string& name, TemporaryFileMark& mark);

// Removes from folder (a descriptor) the temporary files that processes of this user which no longer
// exist left there (killed, so that no signal handler ran): names of the form CreateTemporaryFile gives,
// each checked by what it is, not by its name alone: a regular file of this user's with one name and
// untouched for kAbandonedAge seconds (on a folder shared between machines the number in a name may be
// a live process of another's). Makers of named temporary files call it before they make one.
void RemoveAbandonedTemporaryFiles(int folder);
constexpr long kAbandonedAge = 3600;

constexpr int kMaxTemporaryFiles = 64;
constexpr int kMaxTemporaryPath = 4096;

// Makes SIGINT, SIGTERM and SIGHUP remove every marked file and then end the program as the signal
// would have (the same exit status). A signal the program was started with ignored stays ignored.
// For programs; a library leaves the signals to its program.
void RemoveTemporaryFilesOnSignals();
