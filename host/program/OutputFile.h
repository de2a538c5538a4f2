// COutputFile: one file the program writes. The writer fills a temporary file beside the target; only
// a complete file is renamed to the target's name, so a failure never leaves a partial file there.
#pragma once

#include "platform/base/ReplacementTarget.h"
#include "platform/base/TemporaryFiles.h"

#include <string>

class COutputFile {
public:
    // Looks the target up at once (ReplacementTarget.h): a symbolic link is written through to its file.
    explicit COutputFile(std::string target);
    // Removes the temporary file unless it was committed.
    ~COutputFile();
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;

    // The name as given, which messages use.
    const std::string& Target() const { return m_target.Name(); }
    // Where the file goes: the name, or the file its links lead to.
    const std::string& Destination() const { return m_target.Path(); }
    // Creates the empty temporary file in the destination's folder, marked for removal should a signal
    // end the program; false with the reason (in the wording of HostFileErrors.h) when the target takes
    // no written file: a folder, a device, a pipe or a socket (also through links), a link to nothing,
    // or a file the program may not write to.
    bool Create(std::string& error);
    // Where the writer writes.
    const char* TemporaryPath() const { return m_temporary.c_str(); }
    // A writer's message with the temporary file's name replaced by the target's.
    std::string NameTarget(std::string message) const;
    // Makes sure the written file can take the target's place: it has the permissions (and owner) of the
    // file it replaces, its data is on the disk, and the destination is still no folder, device, pipe or
    // socket. False with the reason; the temporary file stays.
    bool Prepare(std::string& error) const;
    // Gives the temporary file the destination's name; false with the reason, the temporary file then
    // removed.
    bool Commit(std::string& error);

private:
    ReplacementTarget m_target;
    std::string m_temporary;
    TemporaryFileMark m_mark;
    bool m_committed = false;
};

// Whether two names lead to one existing file (the same device and inode), however they are spelled:
// through symbolic links, relative or absolute, with "./" or "..".
bool IsSameFile(const std::string& name, const std::string& other);
