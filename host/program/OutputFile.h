// COutputFile: one file the program writes. The writer fills a temporary file beside the target; only
// a complete file is renamed to the target's name, so a failure never leaves a partial file there.
#pragma once

#include "platform/base/TemporaryFiles.h"

#include <string>

class COutputFile {
public:
    explicit COutputFile(std::string target);
    // Removes the temporary file unless it was committed.
    ~COutputFile();
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;

    const std::string& Target() const { return m_target; }
    // Creates the empty temporary file in the target's folder, marked for removal should a signal end
    // the program; false with the reason (in the wording of HostFileErrors.h), also when the target is
    // a folder, a device, a pipe or a socket.
    bool Create(std::string& error);
    // Where the writer writes.
    const char* TemporaryPath() const { return m_temporary.c_str(); }
    // A writer's message with the temporary file's name replaced by the target's.
    std::string NameTarget(std::string message) const;
    // Makes sure the written file can take the target's name: its data is on the disk, and the target
    // is still no folder, device, pipe or socket. False with the reason; the temporary file stays.
    bool Prepare(std::string& error) const;
    // Gives the temporary file the target's name; false with the reason, the temporary file then
    // removed.
    bool Commit(std::string& error);

private:
    std::string m_target;
    std::string m_temporary;
    TemporaryFileMark m_mark;
    bool m_committed = false;
};
