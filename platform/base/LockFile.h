// LockFile: an exclusive lock that processes take in turn on a file of its own, beside a file they read,
// change and replace by rename. A lock on the replaced file itself would keep no one out: the rename
// puts a new file under its name, and a writer that opens that one finds it free.
#pragma once

#include <string>

// Waits for the lock (flock, advisory: only those who take it are kept out) on the file at path, made
// there when it is absent, and holds it for as long as the object lives; the file is removed when the
// lock is let go. The lock counts only while its file is still at path: one taken on a file another
// holder has removed meanwhile is let go and taken again on the file that is there now. A device, a
// pipe, a socket, a folder or a symbolic link at path takes no lock. The wait has no end: a holder only
// reads, writes and renames one small file.
class LockFile {
public:
    explicit LockFile(std::string path);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // 0 while the lock is held, else the system's error number of why it could not be taken.
    int Error() const { return m_error; }

private:
    int Take();

    std::string m_path;
    int m_fd = -1;
    int m_error = 0;
};
