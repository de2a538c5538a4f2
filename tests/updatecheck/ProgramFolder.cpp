// A temporary program folder for the update checker's tests.
#include "ProgramFolder.h"

#include "platform/window/Application.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

// Makes a fresh directory under /tmp and points the module file name at "revisko" inside it, so
// code that derives its folder from that name works there. The destructor puts the saved name
// back, then deletes the directory. The file methods join a bare name to the folder's path.
ProgramFolder::ProgramFolder()
{
    char pattern[] = "/tmp/revisko_test_XXXXXX";
    if (!mkdtemp(pattern))
        throw std::runtime_error("mkdtemp");
    m_path = pattern;
    m_savedModule = AfxGetModuleFileName().str();
    AfxSetModuleFileName((m_path + "/revisko").c_str());
}

ProgramFolder::~ProgramFolder()
{
    AfxSetModuleFileName(m_savedModule.c_str());
    // The folder is flat: its files, then itself.
    if (DIR* dir = opendir(m_path.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..")
                unlink((m_path + "/" + name).c_str());
        }
        closedir(dir);
    }
    // Succeeds only on an empty directory. unlink does not remove directories, so a test that
    // makes a subdirectory must remove it itself.
    rmdir(m_path.c_str());
}

CStringW ProgramFolder::Write(const CStringW& name, const std::string& bytes) const
{
    std::string path = m_path + "/" + name.ToUtf8();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), (std::streamsize)bytes.size());
    return CStringW::FromUtf8(path);
}

std::string ProgramFolder::Read(const CStringW& name) const
{
    // A missing file and an empty one both read as an empty string; Exists tells them apart.
    std::ifstream file(m_path + "/" + name.ToUtf8(), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

bool ProgramFolder::Exists(const CStringW& name) const
{
    struct stat info;
    // stat follows symbolic links, so a dangling link counts as absent, while a directory counts
    // as present.
    return stat((m_path + "/" + name.ToUtf8()).c_str(), &info) == 0;
}

void ProgramFolder::Remove(const CStringW& name) const
{
    std::remove((m_path + "/" + name.ToUtf8()).c_str());
}
