// COutputFile: one file the program writes. The writer fills a temporary file beside the target; only
// a complete file is renamed to the target's name, so a failure never leaves a partial file there.
#pragma once

#include <string>

class COutputFile {
public:
    explicit COutputFile(std::string target);
    // Removes the temporary file unless it was committed.
    ~COutputFile();
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;

    // Creates the empty temporary file in the target's folder; false with the reason (in the wording of HostFileErrors.h).
    bool Create(std::string& error);
    // Where the writer writes.
    const char* TemporaryPath() const { return m_temporary.c_str(); }
    // A writer's message with the temporary file's name replaced by the target's.
    std::string NameTarget(std::string message) const;
    // Gives the temporary file the target's name (and the usual permissions of a new file); false with
    // the reason, the temporary file then removed.
    bool Commit(std::string& error);

private:
    std::string m_target;
    std::string m_temporary;
    bool m_committed = false;
};
