// Output files: a temporary file beside the file the target names, renamed over it when done.
#include "host/program/OutputFile.h"

#include "host/HostFileErrors.h"
#include "platform/base/Exception.h"
#include "platform/base/TemporaryFiles.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why the target takes no written file (ReplacementTarget.h), in the wording of the program's lines;
// "" when it does.
std::string RefusalText(const ReplacementTarget& target, int refusal)
{
    if (refusal == 0)
        return "";
    if (refusal == EPERM)
        return std::string(kNoFileButDevice) + ", which is not replaced";
    if (refusal == ENOENT && target.ThroughLink())
        return "is a symbolic link that leads to no file, which is not replaced";
    return DescribeSystemError(refusal);
}

// Where a name puts its file: the folder (device and inode) and the name in it. Not found when the
// folder is not there.
struct FilePlace {
    bool found = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::string leaf;

    bool operator==(const FilePlace& other) const
    {
        return found && other.found && device == other.device && inode == other.inode && leaf == other.leaf;
    }
};

FilePlace PlaceIn(int folder, const std::string& leaf)
{
    FilePlace place;
    struct stat info {};
    if (folder < 0 || fstat(folder, &info) != 0)
        return place;
    place = {true, info.st_dev, info.st_ino, leaf};
    return place;
}

FilePlace PlaceOf(const std::string& name)
{
    std::string leaf;
    const int folder = OpenFolderOf(name, leaf);
    const FilePlace place = PlaceIn(folder, leaf);
    if (folder >= 0)
        close(folder);
    return place;
}

}  // namespace

COutputFile::COutputFile(std::string target) : m_target(std::move(target)) {}

COutputFile::~COutputFile() = default;

template <class Step>
bool COutputFile::Run(Step step, std::string& error)
{
    if (m_file == nullptr) {
        error = "nothing was written";
        return false;
    }
    try {
        step(*m_file);
    } catch (const CFileException& e) {
        // The file removed itself. Once it is made, a name no longer there is its folder removed
        // (ReplacementFile.h), not the link to nothing RefusalText would take it for.
        m_file.reset();
        error = e.m_lOsError == ENOENT ? std::string(kFolderRemoved) : RefusalText(m_target, (int)e.m_lOsError);
        return false;
    }
    return true;
}

bool COutputFile::Create(std::string& error)
{
    const std::string& name = m_target.Name();
    if (name.empty() || name.back() == '/') {
        error = DescribeSystemError(EISDIR);
        return false;
    }
    try {
        m_file = std::make_unique<ReplacementFile>(m_target);
    } catch (const CFileException& e) {
        error = RefusalText(m_target, (int)e.m_lOsError);
        return false;
    }
    return true;
}

bool COutputFile::IsSameFile(const COutputFile& other) const
{
    return PlaceIn(m_target.Folder(), m_target.Leaf()) == PlaceIn(other.m_target.Folder(), other.m_target.Leaf()) ||
           ::IsSameFile(Destination(), other.Destination());
}

bool COutputFile::Prepare(std::string& error)
{
    return Run([](ReplacementFile& file) { file.Prepare(); }, error);
}

bool COutputFile::Commit(std::string& error)
{
    if (!Run([](ReplacementFile& file) { file.PutInPlace(); }, error))
        return false;
    m_file.reset();
    return true;
}

bool IsSameFile(const std::string& name, const std::string& other)
{
    struct stat first {}, second {};
    const bool firstFound = stat(name.c_str(), &first) == 0, secondFound = stat(other.c_str(), &second) == 0;
    if (firstFound && secondFound)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    // Where a name has no file yet: its folder as the system finds it (one folder may stand under two
    // paths, mounted there twice), and its last part.
    const FilePlace firstPlace = PlaceOf(name), secondPlace = PlaceOf(other);
    if (firstPlace.found && secondPlace.found)
        return firstPlace == secondPlace;
    // A folder that is not there yet: as far as it is, found through its links before ".." applies.
    const auto place = [](const std::string& path) {
        std::error_code failed;
        const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
        const std::filesystem::path folder = std::filesystem::weakly_canonical(absolute.parent_path(), failed);
        return failed ? absolute : folder / absolute.filename();
    };
    return place(name) == place(other);
}
