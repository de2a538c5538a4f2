// The application object and its services: the message loop, the profile in an INI file (or in memory),
// the module's file name, the injectable keyboard state and the font families.
#include "platform/window/Application.h"

#include "platform/base/Exception.h"
#include "platform/base/FileWriter.h"
#include "platform/base/HexDigits.h"
#include "platform/base/LockFile.h"
#include "platform/base/ReplacementFile.h"
#include "platform/base/ReplacementTarget.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/ProfileText.h"
#include "platform/window/Resources.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::mutex g_appMutex;
CWinApp* g_app = nullptr;

// ---- Module file name ------------------------------------------------------------------------------

std::mutex g_moduleMutex;
CString g_moduleFileName;

CString ExecutablePath()
{
    char buffer[4096];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    return length > 0 ? CString(buffer, (int)length) : CString();
}

// ---- Profile text helpers --------------------------------------------------------------------------

bool HasLineBreak(const char* text) { return text && std::strpbrk(text, "\r\n") != nullptr; }

// Why a text is no profile, whether read or about to be written.
std::string TooLongForAProfile()
{
    return "longer than " + std::to_string(kMaxProfileFileBytes) + " bytes, too long for a profile";
}

// ---- Keyboard and fonts ----------------------------------------------------------------------------

std::mutex g_keyMutex;
SHORT g_keyState[256] = {};

std::vector<FontFamilyInfo> DefaultFontFamilies()
{
    const BYTE shiftJis = 128;
    const BYTE ansi = 0;
    const DWORD trueType = 4;
    return {
        {CString("ＭＳ ゴシック"), shiftJis, trueType},   {CString("ＭＳ 明朝"), shiftJis, trueType},
        {CString("ＭＳ Ｐゴシック"), shiftJis, trueType}, {CString("ＭＳ Ｐ明朝"), shiftJis, trueType},
        {CString("Arial"), ansi, trueType},                {CString("Times New Roman"), ansi, trueType},
    };
}

std::mutex g_fontMutex;
std::vector<FontFamilyInfo>& FontFamilies()
{
    static std::vector<FontFamilyInfo>* families = new std::vector<FontFamilyInfo>(DefaultFontFamilies());
    return *families;
}

}  // namespace

// ---- The profile store -----------------------------------------------------------------------------

namespace {

// One write of the profile: an entry set, an entry erased (no value) or a section erased (no entry).
struct ProfileChange {
    std::string section;
    std::optional<std::string> entry;
    std::optional<std::string> value;

    // True when it changed the text.
    bool ApplyTo(ProfileText& profile) const
    {
        if (!entry)
            return profile.EraseSection(section.c_str());
        if (!value)
            return profile.EraseEntry(section.c_str(), entry->c_str());
        return profile.Set(section.c_str(), entry->c_str(), *value);
    }
};

}  // namespace

// The profile as the lines of its INI file. In memory it lives here; otherwise every read loads the INI
// file and every write rewrites it, so that two programs (or a reload) see the same entries. A file that
// cannot be read or parsed is never overwritten: its entries read as absent and writes fail.
struct CWinApp::ProfileStore {
    bool memory = false;
    ProfileText memoryText;
    // What ReadProfileFile read (empty before): the profile changed when the text in memory differs.
    std::string readText;
    // The writes that changed the profile in memory since then, in their order: what WriteProfileFile
    // makes of the file as it is by that time.
    std::vector<ProfileChange> changes;

    // Reads an INI file into profile: 0 when read (a file that does not exist reads as empty), with the
    // lines read past in why (ProfileText::Parse), the system's error number when it cannot be read, -1
    // with what was found in why when it is no INI file.
    static int ReadFile(const CString& path, ProfileText& profile, std::string& why)
    {
        profile.Clear();
        // Not blocking: a pipe named here would otherwise wait for a writer for ever.
        const int fd = ::open(path.GetString(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            return errno == ENOENT ? 0 : errno;
        struct stat info {};
        if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
            const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
            ::close(fd);
            return error;
        }
        // A device, a pipe or a socket is no profile, and is never replaced by one.
        if (!S_ISREG(info.st_mode)) {
            ::close(fd);
            why = "no file but a device, a pipe or a socket";
            return -1;
        }
        std::string text;
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                const int error = errno;
                ::close(fd);
                return error;
            }
            if (got == 0)
                break;
            text.append(buffer, (std::size_t)got);
            if (text.size() > kMaxProfileFileBytes) {
                ::close(fd);
                why = TooLongForAProfile();
                return -1;
            }
        }
        ::close(fd);
        return profile.Parse(text, why) ? 0 : -1;
    }

    // The permission bits the profile's lock file is made with, those of the profile (info, when it is a
    // file): whoever may change the profile may take its lock.
    static int LockMode(const struct stat* info)
    {
        return info != nullptr && S_ISREG(info->st_mode) ? (int)(info->st_mode & 0666) : LockFile::kNewFileMode;
    }

    // Reads the INI file as ReadFile does, outside a write: under the profile's lock, shared with other
    // readers, so that a file being written where it stands (WriteInPlace) is read whole before or whole
    // after, never half-way. A file not there takes no lock: a writer puts a new one there by rename,
    // whole. A reader makes no lock file: where none stands, no writer has begun, and one that begins
    // meanwhile makes it before it writes, so that the file is then read again under the lock. Where the
    // lock cannot be taken (something other than a lock file at its name, which the write-back tells, or
    // one the user may not open), the file is read all the same.
    static int ReadShared(const CString& path, ProfileText& profile, std::string& why)
    {
        struct stat info {};
        if (::stat(path.GetString(), &info) != 0 || !S_ISREG(info.st_mode))
            return ReadFile(path, profile, why);
        const std::string lockPath = ProfileLockPath(path.GetString());
        struct stat lockInfo {};
        if (::lstat(lockPath.c_str(), &lockInfo) != 0) {
            const int read = ReadFile(path, profile, why);
            if (::lstat(lockPath.c_str(), &lockInfo) != 0)
                return read;
        }
        const LockFile lock(lockPath, LockMode(&info), LockFile::kShared);
        return ReadFile(path, profile, why);
    }

    // Writes the profile as an INI file in one step: 0, the system's error number, or -1 with why when
    // it would be longer than its reader takes, or may not be written where it stands (the file is then
    // left as it was).
    static int WriteFile(const CString& path, const ProfileText& profile, std::string& why)
    {
        const std::string text = profile.Text();
        if (text.size() > kMaxProfileFileBytes) {
            why = "it would be " + TooLongForAProfile();
            return -1;
        }
        const ReplacementTarget target(path.GetString());
        bool renaming = false;
        try {
            ReplacementFile file(target);
            file.Write(text);
            file.Prepare();
            renaming = true;
            file.PutInPlace();
        } catch (const CFileException& e) {
            // A folder may refuse the rename and still let the user write the file: a sticky folder
            // lets only the owner replace a profile that all who share it may write. Its writers take
            // turns under the lock, so that writing it where it stands is safe from them.
            if (renaming && (e.m_lOsError == EPERM || e.m_lOsError == EACCES))
                return WriteInPlace(target, text, why);
            return e.m_lOsError > 0 ? (int)e.m_lOsError : EIO;
        }
        return 0;
    }

    // Writes text over the file target names, where it stands, so that a process killed between any two
    // steps leaves a file that reads as the old profile or the new one: text filled with blanks up to the
    // file's old length (blanks at a line's end, or a line of blanks, read as nothing) and flushed, then
    // cut to the text's length and flushed. 0, the system's error number, or -1 with why for a file of
    // more than one name (a hard link): written where it stands it would change the file under its
    // other names, which only its owner's run, replacing it, leaves as they are.
    static int WriteInPlace(const ReplacementTarget& target, const std::string& text, std::string& why)
    {
        // Never through a link put at the name, nor waiting on a pipe.
        const int fd = openat(target.Folder(), target.Leaf().c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return errno;
        struct stat info {};
        int error = fstat(fd, &info) != 0 ? errno : S_ISREG(info.st_mode) ? 0 : EPERM;
        if (error == 0 && info.st_nlink > 1) {
            why = "it is one of " + std::to_string(info.st_nlink) +
                  " names of one file (a hard link), which only the file's owner may replace and which, "
                  "written where it stands, would change under its other names";
            error = -1;
        }
        std::string padded = text;
        if (error == 0 && info.st_size > (off_t)text.size())
            padded.append((size_t)info.st_size - text.size(), ' ');
        if (error == 0)
            error = WriteWholeAt(fd, padded, 0);
        if (error == 0 && padded.size() > text.size())
            error = Flush(fd);
        if (error == 0 && ftruncate(fd, (off_t)text.size()) != 0)
            error = errno;
        if (error == 0)
            error = Flush(fd);
        if (close(fd) != 0 && error == 0 && errno != EINTR)
            error = errno;
        return error;
    }

    // The file's data on the disk: 0 or the system's error number (none where the file system cannot
    // flush).
    static int Flush(int fd) { return fsync(fd) != 0 && errno != EINVAL ? errno : 0; }

    // Makes the changes in the file as it is now, read again under the lock that every writer of a
    // profile takes (beside the file the writes go to, a link's file for a link), so that what others
    // wrote since this process read it stays and two writers at once each keep their own entries. The
    // file is rewritten only when the changes change it; updated is what it holds then. 0, the
    // system's error number, or -1 with why: the file there is no INI file (it was written over by
    // another program, say, which is never replaced by a profile), or it would grow longer than its
    // reader takes; the file is then left as it was.
    static int UpdateFile(const CString& path, const std::vector<ProfileChange>& changes, ProfileText& updated,
                          std::string& why)
    {
        const std::string lockPath = ProfileLockPath(path.GetString());
        struct stat profileInfo {};
        const LockFile lock(lockPath, LockMode(::stat(path.GetString(), &profileInfo) == 0 ? &profileInfo : nullptr));
        // What stands in the lock file's place, or the lock file that cannot be taken, is told as such,
        // not as a failure of the profile's.
        if (lock.Found() != nullptr) {
            why = "its lock file " + lockPath + " is " + lock.Found() + ", which is not taken as a lock";
            return -1;
        }
        if (lock.Error() != 0) {
            why = "its lock file " + lockPath;
            return lock.Error();
        }
        std::string found;
        const int read = ReadFile(path, updated, found);
        if (read != 0) {
            if (read < 0)
                why = "the file there is no INI file now (" + found + ")";
            return read;
        }
        bool changed = false;
        for (const ProfileChange& change : changes)
            changed = change.ApplyTo(updated) || changed;
        return changed ? WriteFile(path, updated, why) : 0;
    }

    // The value of an entry; false when the section or the entry is absent.
    bool Read(const CString& path, const char* sectionName, const char* entryName, std::string& value)
    {
        if (!sectionName || !entryName)
            return false;
        if (memory)
            return memoryText.Find(sectionName, entryName, value);
        ProfileText file;
        std::string why;
        return ReadShared(path, file, why) == 0 && file.Find(sectionName, entryName, value);
    }

    // One write: in memory, kept for WriteProfileFile when it changed something; else made in the file.
    bool Write(const CString& path, ProfileChange change)
    {
        if (memory) {
            if (change.ApplyTo(memoryText))
                changes.push_back(std::move(change));
            return true;
        }
        ProfileText updated;
        std::string why;
        return UpdateFile(path, {change}, updated, why) == 0;
    }
};

std::string ProfileLockPath(const std::string& profile)
{
    return ReplacementTarget(profile).Path() + ".lock";
}

// ---- CWinApp ---------------------------------------------------------------------------------------

ZV_IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

CWinApp::CWinApp(LPCTSTR lpszAppName, RegularLibrary) : m_pProfile(new ProfileStore)
{
    SetUpNames(lpszAppName);
}

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_pProfile(new ProfileStore)
{
    SetUpNames(lpszAppName);
    std::lock_guard<std::mutex> lock(g_appMutex);
    if (!g_app)
        g_app = this;
}

void CWinApp::SetUpNames(LPCTSTR lpszAppName)
{
    if (lpszAppName) {
        m_strDefaultAppName = lpszAppName;
    } else {
        CString file = AfxGetModuleFileName();
        CString name = file.Mid(file.ReverseFind('/') + 1);
        int dot = name.ReverseFind('.');
        m_strDefaultAppName = dot > 0 ? name.Left(dot) : name;
    }
    m_pszAppName = m_strDefaultAppName.GetString();
    m_hInstance = AfxGetInstanceHandle();
}

CWinApp::~CWinApp()
{
    {
        std::lock_guard<std::mutex> lock(g_appMutex);
        if (g_app == this)
            g_app = nullptr;
    }
    delete m_pProfile;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return AfxGetQuitExitCode(); }

BOOL CWinApp::OnIdle(LONG) { return FALSE; }

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) { return AfxPreTranslateMessage(pMsg); }

int CWinApp::Run()
{
    for (LONG idleCount = 0;;) {
        MSG msg;
        while (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && OnIdle(idleCount++)) {
        }
        if (!AfxPumpMessage())
            return ExitInstance();
        idleCount = 0;
    }
}

void CWinApp::UseMemoryProfile(BOOL bMemory)
{
    m_pProfile->memory = bMemory != FALSE;
    m_pProfile->memoryText.Clear();
    m_pProfile->readText.clear();
    m_pProfile->changes.clear();
}

int CWinApp::ReadProfileFile(LPCTSTR path, CString& why)
{
    UseMemoryProfile();
    std::string found;
    const int result = ProfileStore::ReadShared(CString(path), m_pProfile->memoryText, found);
    if (result != 0)
        m_pProfile->memoryText.Clear();
    m_pProfile->readText = m_pProfile->memoryText.Text();
    why = found.c_str();
    return result;
}

int CWinApp::WriteProfileFile(LPCTSTR path, CString& why)
{
    ProfileText updated;
    std::string found;
    const int result = ProfileStore::UpdateFile(CString(path), m_pProfile->changes, updated, found);
    if (result == 0) {
        m_pProfile->memoryText = std::move(updated);
        m_pProfile->readText = m_pProfile->memoryText.Text();
        m_pProfile->changes.clear();
    }
    why = found.c_str();
    return result;
}

int CWinApp::WriteProfileFile(LPCTSTR path)
{
    CString why;
    return WriteProfileFile(path, why);
}

BOOL CWinApp::IsProfileChanged() const
{
    return m_pProfile->memoryText.Text() != m_pProfile->readText;
}

CString CWinApp::GetProfilePath() const
{
    CString name = m_pszProfileName ? CString(m_pszProfileName) : CString(m_pszAppName) + ".ini";
    if (name.Find('/') >= 0)
        return name;
    return AfxGetModuleFolder() + name;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    std::string value;
    if (!m_pProfile->Read(GetProfilePath(), lpszSection, lpszEntry, value))
        return CString(lpszDefault);
    return CString(value);
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    std::string value;
    if (!m_pProfile->Read(GetProfilePath(), lpszSection, lpszEntry, value))
        return (UINT)nDefault;
    // As the platform reads it: an optional sign and the leading digits; anything else reads as 0.
    const char* p = value.c_str();
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    int64_t number = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        number = number * 10 + (*p - '0');
        if (number > 0xFFFFFFFFLL)
            number = 0xFFFFFFFFLL;
    }
    return (UINT)(uint32_t)(negative ? -number : number);
}

BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, BYTE** ppData, UINT* pBytes)
{
    if (!ppData || !pBytes)
        return FALSE;
    *ppData = nullptr;
    *pBytes = 0;
    CString text = GetProfileString(lpszSection, lpszEntry, "");
    int length = text.GetLength();
    if (length == 0 || length % 2 != 0)
        return FALSE;
    std::vector<BYTE> bytes((size_t)length / 2);
    for (int i = 0; i < length; i += 2) {
        int high = HexDigitValue(text[i]);
        int low = HexDigitValue(text[i + 1]);
        if (high < 0 || low < 0)
            return FALSE;
        bytes[(size_t)i / 2] = (BYTE)(high * 16 + low);
    }
    *ppData = new BYTE[bytes.size()];
    std::memcpy(*ppData, bytes.data(), bytes.size());
    *pBytes = (UINT)bytes.size();
    return TRUE;
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    // A name that would read back as another, or a line break that would split the line, would corrupt
    // the entries after it.
    if (!ProfileText::IsWritableSectionName(lpszSection) || (lpszEntry && !ProfileText::IsWritableEntryName(lpszEntry)) ||
        HasLineBreak(lpszValue))
        return FALSE;
    ProfileChange change{lpszSection, std::nullopt, std::nullopt};
    if (lpszEntry)
        change.entry = lpszEntry;
    if (lpszEntry && lpszValue)
        change.value = lpszValue;
    return m_pProfile->Write(GetProfilePath(), std::move(change));
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    CString text;
    text.Format("%d", nValue);
    return WriteProfileString(lpszSection, lpszEntry, text);
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    if (!pData && nBytes > 0)
        return FALSE;
    std::string text;
    text.reserve((size_t)nBytes * 2);
    for (UINT i = 0; i < nBytes; ++i) {
        text += kUpperHexDigits[pData[i] >> 4];
        text += kUpperHexDigits[pData[i] & 0x0F];
    }
    return WriteProfileString(lpszSection, lpszEntry, text.c_str());
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const { return ::LoadCursor(nullptr, lpszCursorName); }

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}

HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const { return ::LoadIcon(nullptr, lpszIconName); }

CWinApp* AfxGetApp()
{
    std::lock_guard<std::mutex> lock(g_appMutex);
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

LPCTSTR AfxGetAppName()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_pszAppName : nullptr;
}

// ---- Module file name ------------------------------------------------------------------------------

CString AfxGetModuleFileName()
{
    std::lock_guard<std::mutex> lock(g_moduleMutex);
    if (g_moduleFileName.IsEmpty())
        g_moduleFileName = ExecutablePath();
    return g_moduleFileName;
}

void AfxSetModuleFileName(LPCTSTR lpszPath)
{
    std::lock_guard<std::mutex> lock(g_moduleMutex);
    g_moduleFileName = lpszPath;
}

CString AfxGetModuleFolder()
{
    CString file = AfxGetModuleFileName();
    return file.Left(file.ReverseFind('/') + 1);
}

DWORD GetModuleFileName(HMODULE, LPTSTR lpFilename, DWORD nSize)
{
    if (!lpFilename || nSize == 0)
        return 0;
    CString file = AfxGetModuleFileName();
    DWORD length = (DWORD)file.GetLength();
    if (length >= nSize) {
        std::memcpy(lpFilename, file.GetString(), nSize - 1);
        lpFilename[nSize - 1] = '\0';
        return nSize;
    }
    std::memcpy(lpFilename, file.GetString(), length + 1);
    return length;
}

// ---- Keyboard --------------------------------------------------------------------------------------

SHORT GetKeyState(int nVirtKey)
{
    if (nVirtKey < 0 || nVirtKey > 255)
        return 0;
    std::lock_guard<std::mutex> lock(g_keyMutex);
    return g_keyState[nVirtKey];
}

SHORT GetAsyncKeyState(int vKey) { return (SHORT)(GetKeyState(vKey) & (SHORT)0x8000); }

void SetKeyState(int nVirtKey, bool down, bool toggled)
{
    if (nVirtKey < 0 || nVirtKey > 255)
        return;
    std::lock_guard<std::mutex> lock(g_keyMutex);
    g_keyState[nVirtKey] = (SHORT)((down ? 0x8000 : 0) | (toggled ? 1 : 0));
}

void ResetKeyState()
{
    std::lock_guard<std::mutex> lock(g_keyMutex);
    std::memset(g_keyState, 0, sizeof(g_keyState));
}

// ---- Fonts -----------------------------------------------------------------------------------------

const std::vector<FontFamilyInfo>& GetFontFamilies()
{
    std::lock_guard<std::mutex> lock(g_fontMutex);
    return FontFamilies();
}

void SetFontFamilies(const std::vector<FontFamilyInfo>& families)
{
    std::lock_guard<std::mutex> lock(g_fontMutex);
    FontFamilies() = families.empty() ? DefaultFontFamilies() : families;
}
