// LockFile: a lock that processes take in turn on a file of its own, beside a file they read,
// change and replace by rename. A lock on the replaced file itself would keep no one out: the rename
// puts a new file under its name, and a writer that opens that one finds it free.
#pragma once

#include <string>

// Waits for the lock (flock, advisory: only those who take it are kept out) on the lock file at path and
// holds it for as long as the object lives: exclusive for one who changes the file beside it, or shared
// with the others who only read it, so that they read it whole while no one changes it. The lock file is
// made whole without a name (or under another name where the file system has no unnamed files) and linked
// to path, so that it never takes the place of anything there, and it stays after the lock is let go:
// removing it by name could remove what another put there meanwhile. Only a lock file is taken: a regular
// file that holds the lock file's text, whoever made it, so that the users who share a file share its
// lock. It is opened read-only (a lock needs no more, and a file one user made another may not write to)
// and never through a symbolic link. Anything else at path (a symbolic link, a folder, a pipe, a device, a
// socket, a file of other contents) takes no lock and stays as it is; Found() says what it is. The wait
// has no end: a holder only reads, writes and renames one small file.
class LockFile {
public:
    // mode: the permission bits the lock file is made with, those of the file it guards, so that
    // whoever may change that file may take its lock; kNewFileMode: as any new file (0666 less the
    // process's mask).
    static constexpr int kNewFileMode = -1;
    enum Sharing { kExclusive, kShared };
    explicit LockFile(std::string path, int mode = kNewFileMode, Sharing sharing = kExclusive);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // 0 while the lock is held, else the system's error number of why it could not be taken (EEXIST:
    // something other than a lock file is at path).
    int Error() const { return m_error; }
    // What stands at path in the place of a lock file ("a symbolic link", "a folder", "a pipe", "a
    // device", "a socket", "a file that is no lock file"); null when that is not why the lock was not
    // taken.
    const char* Found() const { return m_found; }

private:
    int Take();
    int Make() const;

    std::string m_path;
    int m_mode;
    Sharing m_sharing;
    int m_fd = -1;
    int m_error = 0;
    const char* m_found = nullptr;
};
