// Reading the profile file when a run starts and writing it back when the run ends.
#include "host/program/ProgramProfile.h"

#include "host/HostFileErrors.h"
#include "host/program/ProgramDefaults.h"
#include "platform/window/Application.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

ProfileChoice ChooseProfileFile(const char* profileVariable, const char* configHome, const char* home)
{
    ProfileChoice choice;
    if (profileVariable != nullptr && *profileVariable != '\0') {
        if (std::string(profileVariable) != kProfileInMemory)
            choice.path = profileVariable;
        return choice;
    }
    std::string folder;
    if (configHome != nullptr && configHome[0] == '/')
        folder = configHome;
    else if (home != nullptr && *home != '\0')
        folder = std::string(home) + "/.config";
    if (folder.empty()) {
        choice.note = "neither $XDG_CONFIG_HOME nor $HOME names a folder: the settings are not kept";
        return choice;
    }
    choice.path = folder + "/" + kProfileFolderName + "/" + kProfileFileName;
    return choice;
}

void CProgramProfile::Open(CWinApp& app)
{
    m_app = &app;
    app.UseMemoryProfile();
    if (!m_choice.note.empty())
        std::fprintf(stderr, "%s: note: %s\n", kProgramName, m_choice.note.c_str());
    if (m_choice.path.empty())
        return;
    CString found;
    const int result = app.ReadProfileFile(m_choice.path.c_str(), found);
    if (result != 0) {
        const std::string cause = result > 0 ? DescribeSystemError(result) : found.GetString();
        std::fprintf(stderr,
                     "%s: note: the profile %s: %s; the settings start empty and this run's are not kept\n",
                     kProgramName, m_choice.path.c_str(), cause.c_str());
        return;
    }
    if (!found.IsEmpty())
        std::fprintf(stderr,
                     "%s: note: the profile %s: %s; read past and kept as written, the other settings are read "
                     "and this run's are kept\n",
                     kProgramName, m_choice.path.c_str(), found.GetString());
    m_writeBack = true;
}

CProgramProfile::~CProgramProfile()
{
    // Whatever ends the run, nothing escapes from here.
    try {
        Close();
    } catch (const std::exception&) {
    }
}

void CProgramProfile::Close()
{
    if (!m_writeBack || m_app == nullptr || !m_app->IsProfileChanged())
        return;
    // The folder is made as mkdir -p makes it.
    const std::filesystem::path folder = std::filesystem::path(m_choice.path).parent_path();
    std::error_code made;
    if (!folder.empty())
        std::filesystem::create_directories(folder, made);
    CString why;
    const int result = made ? made.value() : m_app->WriteProfileFile(m_choice.path.c_str(), why);
    if (result != 0) {
        // A system error of a file other than the profile (its lock file) comes with that file's name.
        std::string cause = why.GetString();
        if (result > 0)
            cause = cause.empty() ? DescribeSystemError(result) : cause + ": " + DescribeSystemError(result);
        std::fprintf(stderr, "%s: note: the profile %s could not be written: %s; this run's settings are not kept\n",
                     kProgramName, m_choice.path.c_str(), cause.c_str());
    }
}
