// ReplacementFile: a whole file written piece by piece under a temporary name in its target's folder and
// renamed to the target when complete, so that it appears complete or not at all. Every file the
// platform writes over a target goes through it.
#pragma once

#include "platform/base/ReplacementTarget.h"
#include "platform/base/TemporaryFiles.h"

#include <string>
#include <string_view>

// The target holds the whole new contents or what it held before; on any failure, or when the object
// goes away uncommitted, the temporary file is removed, and failures throw CFileException with the
// cause, the system's error number and the target's path as given. The temporary file is marked for
// removal should a signal end the program while it exists (TemporaryFiles.h). The target is found as
// ReplacementTarget.h says before anything is written: a symbolic link is written through to its file;
// a device, a pipe or a socket (EPERM), a folder (EISDIR), a link to nothing (ENOENT) and a file the
// process may not write to (EACCES) are refused and stay as they are. The new file keeps the
// permissions, and where the process may set them the owner and group, of the file it replaces.
class ReplacementFile {
public:
    explicit ReplacementFile(const char* path);   // makes the temporary file
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    void Write(std::string_view bytes);
    // Flushes the file to disk, closes it and renames it to the target.
    void Commit();

private:
    [[noreturn]] void Fail(int osError);
    void Discard();

    ReplacementTarget m_target;
    std::string m_temporary;
    TemporaryFileMark m_mark;
    int m_fd = -1;
};
