// The application profile of zelva-host between runs: the settings the commands keep there (the anchor
// settings, the slope area command's settings and line types, the colour buttons' palette, ...) are
// read from an INI file when a run starts and written back when it ends, as the host application keeps
// them. The file is ZELVA_PROFILE's, else zelvahost.ini in the user's configuration folder
// ($XDG_CONFIG_HOME/zelva-host, else ~/.config/zelva-host); ZELVA_PROFILE=none keeps the profile in
// memory for the run only (the tests and the demo run so).
#pragma once

#include <string>
#include <utility>

class CWinApp;

inline constexpr char kProfileVariable[] = "ZELVA_PROFILE";
inline constexpr char kProfileInMemory[] = "none";
inline constexpr char kProfileFolderName[] = "zelva-host";
inline constexpr char kProfileFileName[] = "zelvahost.ini";

// The file the profile lives in ("" keeps it in memory) and, when that was not asked for, why.
struct ProfileChoice {
    std::string path;
    std::string note;
};

// From the values of ZELVA_PROFILE, XDG_CONFIG_HOME and HOME (null: unset). An empty ZELVA_PROFILE is
// unset; a relative XDG_CONFIG_HOME is passed over, as the base directory rules say.
ProfileChoice ChooseProfileFile(const char* profileVariable, const char* configHome, const char* home);

// The profile of one run: read into the application's profile (kept in memory) by Open; when the object
// goes, the entries the run changed are written into the file as it is then (CWinApp::WriteProfileFile:
// read again under its lock, so that entries other runs set and sections added by hand meanwhile stay).
// A file that cannot be read or is no INI file when the run starts gives a note on standard error and
// an empty profile, and is left as it is: this run's settings are then not kept. Lines of the file that
// do not read are read past and kept, with a note that names them; the other lines' settings are read
// and this run's are kept. A file that cannot be
// written, one that is no INI file by the end of the run (another program's file put there), or a
// profile grown longer than the reader takes gives a note too and leaves the file as it was; neither
// changes the run's exit status.
class CProgramProfile {
public:
    explicit CProgramProfile(ProfileChoice choice) : m_choice(std::move(choice)) {}
    ~CProgramProfile();
    CProgramProfile(const CProgramProfile&) = delete;
    CProgramProfile& operator=(const CProgramProfile&) = delete;

    void Open(CWinApp& app);

private:
    void Close();

    ProfileChoice m_choice;
    CWinApp* m_app = nullptr;
    bool m_writeBack = false;
};
