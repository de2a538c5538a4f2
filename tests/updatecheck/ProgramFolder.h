// A temporary folder that stands as the update checker's program folder for one test: the version,
// answer, settings and marker files are written and read there. Removed with everything in it.
#pragma once

#include "platform/base/String.h"

#include <string>

class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    CStringW Path() const { return CStringW::FromUtf8(m_path); }
    // Writes bytes to the named file of the folder and returns its path.
    CStringW Write(const CStringW& name, const std::string& bytes) const;
    // The bytes of the named file; empty when it does not exist.
    std::string Read(const CStringW& name) const;
    bool Exists(const CStringW& name) const;
    void Remove(const CStringW& name) const;

private:
    std::string m_path;
    std::string m_savedModule;
};
