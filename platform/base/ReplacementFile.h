// ReplacementFile: a whole file written piece by piece under a temporary name in its target's folder and
// renamed to the target when complete, so that it appears complete or not at all. Every file the
// platform writes over a target goes through it.
#pragma once

#include "platform/base/FileWriter.h"
#include "platform/base/ReplacementTarget.h"
#include "platform/base/TemporaryFiles.h"

#include <memory>
#include <string>
#include <sys/types.h>

// The target holds the whole new contents or what it held before; on any failure, or when the object
// goes away uncommitted, the temporary file is removed, and failures throw CFileException with the
// cause, the system's error number and the target's path as given. The temporary file is marked for
// removal should a signal end the program while it exists (TemporaryFiles.h). The target is found as
// ReplacementTarget.h says before anything is written: a symbolic link is written through to its file;
// a device, a pipe or a socket (EPERM), a folder (EISDIR), a link to nothing (ENOENT) and a file the
// process may not write to (EACCES) are refused and stay as they are. The new file keeps the
// permissions, and where the process may set them the owner and group, of the file it replaces.
//
// The file is made without a name where the file system allows (O_TMPFILE), so that a process killed
// while it writes leaves nothing behind, and takes a temporary name only when it is whole, just before
// the rename; elsewhere it is made under a temporary name, and the temporary files of killed processes
// are removed by later writers in that folder (TemporaryFiles.h).
//
// The temporary file is written through the descriptor that made it and renamed in the folder the
// target found, never looked up by its name again. Should its name no longer hold it when it is to be
// renamed (another program put something else there, a symbolic link above all), nothing is renamed:
// that fails with ESTALE, and what stands under the name is removed as the temporary file would be.
// Something put there in the moment before the rename is found by the rename's own check
// (ReplacementTarget::PutInPlace) and fails the same way. When the folder was removed meanwhile, with
// the temporary file in it, that fails with ENOENT.
class ReplacementFile : public FileWriter {
public:
    explicit ReplacementFile(const char* path);   // looks the target up and makes the temporary file
    // For a target looked up before, which outlives the file.
    explicit ReplacementFile(const ReplacementTarget& target);
    ~ReplacementFile();

    // Prepare, then PutInPlace.
    void Commit();
    // The first half of Commit, for one who puts several files in place together: the file takes the
    // permissions (and owner) of the file it replaces, its data reaches the disk, it is closed, and the
    // target and the temporary file are checked to be still what they were.
    void Prepare();
    // The second half: the rename.
    void PutInPlace();

private:
    void Create();
    [[noreturn]] void Fail(int osError);
    void Discard();
    // Closes m_held.
    void Release();
    // Whether the file made has a temporary name yet (a file made without one gets it when it is put
    // in place).
    bool Named() const { return !m_temporary.empty(); }
    // 0 while the temporary file's name still holds the file made; Lost() when it does not.
    int CheckTemporary() const;
    // Why the file made is not where it was: ENOENT when its folder was removed, ESTALE otherwise.
    int Lost() const;

    std::unique_ptr<ReplacementTarget> m_ownTarget;
    const ReplacementTarget& m_target;
    std::string m_temporary;   // the temporary file's name in the target's folder
    TemporaryFileMark m_mark;
    dev_t m_device = 0;        // the temporary file made
    ino_t m_inode = 0;
    // The file made, held open until it is in place or given up: a file removed and closed gives its
    // inode number free, and the next file put under its name could then pass for it.
    int m_held = -1;
    bool m_prepared = false;
};
