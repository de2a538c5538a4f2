// The application object and the services it stands for: the message loop, the profile (an INI file
// beside the program, or memory in tests), the module's file name and folder, the keyboard state and
// the font families, all injectable for tests.
#pragma once

#include "platform/base/String.h"
#include "platform/window/Window.h"

#include <cstddef>
#include <string>
#include <vector>

// The longest profile file ReadProfileFile reads, and so the longest WriteProfileFile writes; a profile
// holds settings, a few KB as a rule.
constexpr std::size_t kMaxProfileFileBytes = 4u << 20;

class CWinApp : public CCmdTarget {
    ZV_DECLARE_DYNAMIC(CWinApp)
public:
    // The one application object; a second one while the first lives replaces nothing and is not
    // the application.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    // The application object of a regular library (a shared library with its own module state): it is
    // kept apart from the process's application, which it never becomes, whether it is built before
    // or after the program's own.
    struct RegularLibrary {};
    CWinApp(LPCTSTR lpszAppName, RegularLibrary);
    ~CWinApp() override;

    CWnd* m_pMainWnd = nullptr;
    LPCTSTR m_pszAppName = nullptr;       // defaults to the module's file name without extension
    // The INI file: a bare name lives in the module's folder; null means "<app name>.ini" there.
    LPCTSTR m_pszProfileName = nullptr;
    HINSTANCE m_hInstance = nullptr;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop: OnIdle while the queue is empty, then GetMessage, PreTranslateMessage and
    // dispatch until WM_QUIT; returns ExitInstance().
    virtual int Run();
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    CWnd* GetMainWnd() { return m_pMainWnd; }

    // Profile entries. GetProfileBinary hands out a new[] array the caller delete[]s. A null value
    // deletes the entry, a null entry the section. Sections and entries match ASCII case-insensitively.
    // A write changes the lines of what it sets alone: comments, blank lines, the other entries and the
    // ends of the lines (CR LF, LF or a lone CR) stay in the file as they were written, and new lines end
    // as the file's. A write to the INI file reads it again under the profile's lock (WriteProfileFile),
    // so that writers at once keep each other's entries. Names that would not read back as themselves
    // (blanks at their ends, a section with ']', an entry with '=' or beginning with '[', ';' or '#') and
    // line breaks are refused.
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, BYTE** ppData, UINT* pBytes);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);
    // Keeps the profile in memory (tests) instead of the INI file; off by default.
    void UseMemoryProfile(BOOL bMemory = TRUE);
    // The profile of a program that keeps it between runs in an INI file of its choosing: read whole
    // into memory at the start (the profile then lives in memory) and written back at the end.
    // ReadProfileFile: a file that does not exist gives an empty profile (0). The file is read under its
    // lock (ProfileLockPath), shared with other readers, so that it is never read while a writer changes
    // it where it stands. A line that does not read is read past and kept (ProfileText::Parse): 0, with
    // those lines named in why. A file that cannot be read gives an empty profile and the system's error
    // number; one that is no INI file (or is longer than kMaxProfileFileBytes) an empty profile, -1 and
    // what was found, with its line, in why. A UTF-8 byte-order mark at the file's start is read past and
    // written again.
    int ReadProfileFile(LPCTSTR path, CString& why);
    // Writes back to path the writes that changed the profile in memory since ReadProfileFile (entries
    // set, entries and sections deleted, in the order they were made), into the file as it is then:
    // under an exclusive lock (the lock file ProfileLockPath names, made once and kept) it is read again,
    // only the lines of those writes change, and it is replaced in one step through a temporary file in
    // its folder renamed over it; where the folder refuses the rename (a sticky folder, the file another
    // user's) it is written where it stands: the new text filled with blanks to the file's old length
    // and flushed, then cut to its length and flushed, so that a process killed between any two of these
    // steps leaves a file that reads as the old profile or the new one. A file of more than one name (a hard link) is
    // not written where it stands (-1 and why): that would change it under its other names. What
    // another program wrote there meanwhile (an entry set by another run, a section added by hand)
    // stays. The file is not rewritten when the writes change nothing in
    // it; the profile in memory then holds the file's. 0, or the system's error number (the folder must
    // exist); -1 and why, the file left as it was, when the file there is no INI file now (another
    // program's file, say: never replaced by a profile), the profile would be longer than
    // kMaxProfileFileBytes, which ReadProfileFile would refuse, or something other than a lock file
    // stands at the lock file's name (why names it and what it is). When the lock file is what cannot
    // be made or opened, why names it beside the system's error number.
    int WriteProfileFile(LPCTSTR path, CString& why);
    int WriteProfileFile(LPCTSTR path);
    // Whether an entry of the profile in memory was written or deleted since ReadProfileFile (or since
    // the profile was empty), so that a run that changed nothing leaves the file alone.
    BOOL IsProfileChanged() const;
    // The INI file the profile lives in.
    CString GetProfilePath() const;

    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const;

private:
    // The application name (the module's file name without extension by default) and the instance.
    void SetUpNames(LPCTSTR lpszAppName);

    struct ProfileStore;
    ProfileStore* m_pProfile;
    CString m_strDefaultAppName;
    CString m_strProfilePath;
};

CWinApp* AfxGetApp();

// The lock file (LockFile.h) that the writers of the profile file profile take turns on: beside the file
// the writes go to (a link's file for a link), its name with ".lock" added.
std::string ProfileLockPath(const std::string& profile);

CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();

// The program's file: native path with "/". The host sets it; by default it is the running executable.
CString AfxGetModuleFileName();
void AfxSetModuleFileName(LPCTSTR lpszPath);
// The folder of the module file, ending in "/".
CString AfxGetModuleFolder();
// The platform call: copies the module file name (truncated and terminated when the buffer is short)
// and returns the number of bytes copied, nSize when truncated, 0 on a null or empty buffer.
DWORD GetModuleFileName(HMODULE hModule, LPTSTR lpFilename, DWORD nSize);

// Keyboard state: high bit (negative) while the key is down, low bit when toggled (Caps Lock ...).
// Tests set it; nothing is down by default.
SHORT GetKeyState(int nVirtKey);
SHORT GetAsyncKeyState(int vKey);
void SetKeyState(int nVirtKey, bool down, bool toggled = false);
void ResetKeyState();

// Font families the font enumeration reports, in order. The default list starts with "ＭＳ ゴシック".
struct FontFamilyInfo {
    CString faceName;
    BYTE charSet;          // 128 for Shift-JIS, 0 for ANSI
    DWORD fontType;        // 4 for TrueType
};
const std::vector<FontFamilyInfo>& GetFontFamilies();
void SetFontFamilies(const std::vector<FontFamilyInfo>& families);   // an empty list restores the default
