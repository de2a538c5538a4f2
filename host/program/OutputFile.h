// COutputFile: one file the program writes. The writer fills a temporary file beside the target; only
// a complete file is renamed to the target's name, so a failure never leaves a partial file there.
#pragma once

#include "platform/base/FileWriter.h"
#include "platform/base/ReplacementFile.h"
#include "platform/base/ReplacementTarget.h"

#include <memory>
#include <string>

// The temporary file is a ReplacementFile of the target looked up when the output is named: it is
// written through the descriptor that made it and renamed in the folder found then (ReplacementFile.h).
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
    // Whether the two are written into one file: renamed under one name in one folder (the folders held
    // since the names were looked up, however they were reached), or replacing one file.
    bool IsSameFile(const COutputFile& other) const;
    // Creates the empty temporary file in the destination's folder, marked for removal should a signal
    // end the program; false with the reason (in the wording of HostFileErrors.h) when the target takes
    // no written file: a folder, a device, a pipe or a socket (also through links), a link to nothing,
    // or a file the program may not write to.
    bool Create(std::string& error);
    // Where the writer writes, named as the target: the temporary file made by Create.
    FileWriter& Writer() { return *m_file; }
    // Whether the output's folder was removed since its name was looked up: whatever a writer then
    // fails with, that is why.
    bool FolderRemoved() const { return m_target.FolderRemoved(); }
    // Makes sure the written file can take the target's place: it has the permissions (and owner) of the
    // file it replaces, its data is on the disk, the destination is still no folder, device, pipe or
    // socket, and the temporary file's name still holds it. False with the reason; the temporary file is
    // then removed.
    bool Prepare(std::string& error);
    // Gives the temporary file the destination's name; false with the reason, the temporary file then
    // removed.
    bool Commit(std::string& error);

private:
    // Runs step on the temporary file; false with the reason of a failure, the temporary file then gone.
    template <class Step>
    bool Run(Step step, std::string& error);

    ReplacementTarget m_target;
    std::unique_ptr<ReplacementFile> m_file;
};

// Whether two names lead to one file however they are spelled (relative or absolute, through symbolic
// links, with "./" or ".."), as the system resolves them: the same existing file (device and inode), or,
// for a name with no file yet, the same last part in the same folder (device and inode, so that a folder
// mounted under two paths is one), a folder that is not there yet found as far as it is, through its
// links before ".." applies.
bool IsSameFile(const std::string& name, const std::string& other);
