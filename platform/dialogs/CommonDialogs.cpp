// The common dialogs: their structures filled as the platform fills them, the recorded calls and the
// scripted (or console) answers.
#include "platform/dialogs/CommonDialogs.h"

#include "platform/dialogs/DialogDriver.h"
#include "platform/dialogs/DialogTexts.h"
#include "platform/window/Console.h"

#include <algorithm>
#include <cstring>
#include <deque>

#include <sys/stat.h>

// Answers the file, colour and font dialogs from queued answers or typed console input. Each
// DoModal records its inputs, takes the oldest queued answer of its kind, asks an interactive
// console when none is queued, and otherwise cancels. An accepted answer is written into the
// dialog's own structure, which the file getters read, and the call is then logged with its
// result. Queues and logs sit in one static object shared by all dialogs, so answers must be
// pushed before DoModal runs, and unused ones wait for the next dialog of that kind until
// ResetCommonDialogScripts.
ZV_IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
ZV_IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)
ZV_IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)
ZV_IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

namespace {

constexpr int kScreenDotsPerInch = 96;
// 72 points to the inch, counted in tenths.
constexpr int kTenthPointsPerInch = 720;

// Answers leave at the front in the order they were pushed; each log gains one entry per DoModal,
// cancelled calls included.
struct CommonDialogScripts {
    std::deque<FileDialogAnswer> fileAnswers;
    std::vector<FileDialogRecord> fileLog;
    std::deque<ColorDialogAnswer> colorAnswers;
    std::vector<ColorDialogRecord> colorLog;
    std::deque<FontDialogAnswer> fontAnswers;
    std::vector<FontDialogRecord> fontLog;
};

CommonDialogScripts& Scripts()
{
    // Built on first use, so an answer can be pushed even while other static objects are still
    // being initialised.
    static CommonDialogScripts scripts;
    return scripts;
}

void CopyTerminated(char* target, size_t capacity, const char* source)
{
    if (!target || capacity == 0)
        return;
    // The capacity counts the terminator: with 4 bytes, "abcdef" is stored as "abc". A null source
    // counts as an empty text.
    size_t length = std::min(std::strlen(source ? source : ""), capacity - 1);
    std::memcpy(target, source ? source : "", length);
    target[length] = '\0';
}

// Where the file name starts in a path: after the last '/' or '\'.
size_t NameOffset(const CString& path)
{
    // ReverseFind gives -1 when there is no separator, which makes the offset 0. "/dev/full" gives
    // 5, and a path ending in a separator gives its length, meaning an empty name.
    int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return (size_t)(slash + 1);
}

// The offset of the extension (after the dot) in a path, or its length when the name has none.
size_t ExtensionOffset(const CString& path)
{
    size_t name = NameOffset(path);
    int dot = path.ReverseFind('.');
    // A dot before the name belongs to a folder: in "a.b/c" the dot at 1 lies before the name at
    // 4, so the result is the length, 5.
    return dot >= 0 && (size_t)dot >= name ? (size_t)dot + 1 : (size_t)path.GetLength();
}

// Whether something stands under the name (a file, a folder, a device, a link, even one to nothing).
bool NameExists(const CString& path)
{
    struct stat info {};
    return lstat(path.GetString(), &info) == 0;
}

int TenthPointsOfHeight(LONG height)
{
    LONG pixels = height < 0 ? -height : height;
    // Adding half the divisor rounds to the nearest tenth: a height of 11 is 82.5 tenths and gives
    // 83, and -16 gives 120, which is 12 points.
    return (int)((pixels * kTenthPointsPerInch + kScreenDotsPerInch / 2) / kScreenDotsPerInch);
}

// A colour typed as "R,G,B" (blanks allowed).
bool ParseColor(const CString& text, COLORREF& color)
{
    CString parts(text);
    // With commas turned into blanks, one separator serves for both, so "1,2,3" and "1 2 3" read
    // alike.
    parts.Replace(',', ' ');
    int values[3] = {0, 0, 0};
    int start = 0;
    for (int& value : values) {
        CString token = parts.Tokenize(" ", start);
        if (token.IsEmpty() || !ParseDialogInt(token, value) || value < 0 || value > 255)
            return false;
    }
    // A fourth part makes the whole text invalid. The caller's color is written only once
    // everything has passed.
    if (!parts.Tokenize(" ", start).IsEmpty())
        return false;
    color = RGB(values[0], values[1], values[2]);
    return true;
}

} // namespace

// ---- File dialog -----------------------------------------------------------------------------------

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog)
{
    // Clearing comes first, so that the pointers not set below, such as the title and the initial
    // folder, are null.
    std::memset(&m_ofn, 0, sizeof(m_ofn));
    m_szFileName[0] = '\0';
    m_szFileTitle[0] = '\0';
    m_ofn.lStructSize = sizeof(m_ofn);
    // These two flags are added to whatever the caller passes, so they also show up in the logged
    // flags.
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
    m_ofn.nFilterIndex = 1;
    if (lpszDefExt) {
        m_strDefExt = lpszDefExt;
        // Points at the member copy, so the caller's text need not outlive the constructor.
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    CopyTerminated(m_szFileName, sizeof(m_szFileName), lpszFileName);
    if (lpszFilter) {
        // "text|pattern|...||" becomes pairs of terminated strings ending with an empty one.
        m_strFilter = lpszFilter;
        // "Text|*.txt||" turns into "Text", "*.txt" and an empty string, each terminated.
        std::replace(m_strFilter.begin(), m_strFilter.end(), '|', '\0');
        // Together with the terminator of c_str, this closes the list even when the caller left
        // out the final "||".
        m_strFilter.push_back('\0');
    }
    // Has to follow the filter's last change, since growing the string may move the characters
    // that lpstrFilter points at.
    PointAtBuffers();
}

// m_ofn holds raw pointers into this object, so they hold only while the object stays in place and
// m_strFilter is not altered.
void CFileDialog::PointAtBuffers()
{
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = (DWORD)sizeof(m_szFileName);
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = (DWORD)sizeof(m_szFileTitle);
    m_ofn.lpstrFilter = m_strFilter.empty() ? nullptr : m_strFilter.c_str();
}

INT_PTR CFileDialog::DoModal()
{
    // Inputs are recorded before any answer is applied, because an accepted name overwrites the
    // buffer that held the proposed one. They are read through m_ofn, so a buffer the caller has
    // put there is the one used.
    FileDialogRecord record;
    record.open = m_bOpenFileDialog;
    record.defaultExt = CString(m_ofn.lpstrDefExt);
    record.fileName = m_ofn.lpstrFile ? m_ofn.lpstrFile : "";
    CString filter;
    if (m_ofn.lpstrFilter) {
        // Back to the '|' form: every string of the list, each followed by '|'.
        for (const char* part = m_ofn.lpstrFilter; *part; part += std::strlen(part) + 1)
            filter += CString(part) + "|";
        // The second '|' marks the end of the list, giving back "Text|*.txt||".
        filter += "|";
    }
    record.filter = filter;
    record.flags = m_ofn.Flags;
    record.title = CString(m_ofn.lpstrTitle);
    record.initialDir = CString(m_ofn.lpstrInitialDir);

    FileDialogAnswer answer;
    // Cancel stands unless something below replaces it: with no queued answer and no console, or
    // with a blank line typed, the dialog counts as cancelled.
    answer.result = IDCANCEL;
    CommonDialogScripts& scripts = Scripts();
    if (!scripts.fileAnswers.empty()) {
        answer = scripts.fileAnswers.front();
        scripts.fileAnswers.pop_front();
    } else if (ConsoleIsInteractive()) {
        ConsolePrintText("== " + (record.title.IsEmpty() ? CString(m_bOpenFileDialog ? DialogTexts::kFileOpenTitle
                                                                                      : DialogTexts::kFileSaveTitle)
                                                          : record.title) + " ==");
        if (m_ofn.lpstrFilter)
            ConsolePrintText("  " + filter);
        CString typed;
        if (ConsoleReadLine(DialogTexts::kFileNamePrompt, typed) && !typed.Trim().IsEmpty()) {
            answer.result = IDOK;
            answer.path = typed;
        }
    }

    if (answer.result == IDOK) {
        // Scripted and typed names are treated alike from here on. With the default extension
        // "txt", a new "report" becomes "report.txt", while "a.dat" and a bare "dir/" stay as they
        // are.
        CString path = answer.path;
        // A name that exists is taken as it stands: the default extension would name another file (for
        // /dev/full, /dev/full.txn beside the device).
        if (ExtensionOffset(path) == (size_t)path.GetLength() && m_ofn.lpstrDefExt && *m_ofn.lpstrDefExt &&
            NameOffset(path) < (size_t)path.GetLength() && !NameExists(path))
            path += CString(".") + m_ofn.lpstrDefExt;
        // Strictly greater, because the terminator needs a byte too. A name that does not fit is
        // refused whole and not cut, and the buffer keeps its earlier content.
        if (m_ofn.lpstrFile && m_ofn.nMaxFile > (DWORD)path.GetLength()) {
            CopyTerminated(m_ofn.lpstrFile, m_ofn.nMaxFile, path);
            // For "/tmp/a.txt" the name starts at 5 and the extension at 7; without an extension
            // the second offset is the path's length.
            m_ofn.nFileOffset = (WORD)NameOffset(path);
            m_ofn.nFileExtension = (WORD)ExtensionOffset(path);
            if (m_ofn.lpstrFileTitle)
                CopyTerminated(m_ofn.lpstrFileTitle, m_ofn.nMaxFileTitle, path.Mid((int)m_ofn.nFileOffset));
            // Zero in the answer keeps the filter that was selected before.
            if (answer.filterIndex)
                m_ofn.nFilterIndex = answer.filterIndex;
            // The flag is set or cleared each time, so a read-only choice from an earlier run does
            // not linger.
            m_ofn.Flags = answer.readOnly ? (m_ofn.Flags | OFN_READONLY) : (m_ofn.Flags & ~OFN_READONLY);
        } else {
            answer.result = IDCANCEL;     // the caller's buffer cannot hold the name
        }
    }
    // Taken this late because a name too long for the buffer has turned OK into cancel.
    record.result = answer.result;
    // Read back from the structure, so the logged path includes an added default extension; a
    // cancelled call logs no path from here.
    if (answer.result == IDOK)
        record.path = GetPathName();
    scripts.fileLog.push_back(record);
    return answer.result;
}

// Reads the live buffer, so before DoModal, or after a cancel, it gives the name proposed at the
// start.
CString CFileDialog::GetPathName() const { return CString(m_ofn.lpstrFile ? m_ofn.lpstrFile : ""); }

CString CFileDialog::GetFileName() const
{
    CString path = GetPathName();
    // Worked out from the path and not from nFileOffset, which is filled only by an accepted
    // DoModal.
    return path.Mid((int)NameOffset(path));
}

CString CFileDialog::GetFileExt() const
{
    CString path = GetPathName();
    return path.Mid((int)ExtensionOffset(path));
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    // Cuts at the last dot: "a.tar.gz" gives "a.tar".
    return dot >= 0 ? name.Left(dot) : name;
}

CString CFileDialog::GetFolderPath() const
{
    CString path = GetPathName();
    size_t name = NameOffset(path);
    // The offset is one past the separator, so subtracting one drops it: "/tmp/a.txt" gives
    // "/tmp". A bare name has no folder and gives an empty text.
    return name ? path.Left((int)name - 1) : CString();
}

// ---- Colour dialog ---------------------------------------------------------------------------------

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    std::memset(&m_cc, 0, sizeof(m_cc));
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags;
    // Black is the value 0 and does not set the flag here; SetCurrentColor sets it for black as
    // well.
    if ((m_cc.rgbResult = clrInit) != 0)
        m_cc.Flags |= CC_RGBINIT;
}

COLORREF* CColorDialog::GetSavedCustomColors()
{
    // One table for the whole program: each dialog's lpCustColors points at it, so a change made
    // through one dialog is seen by the others.
    static COLORREF custom[16] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                  RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                  RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                  RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    return custom;
}

void CColorDialog::SetCurrentColor(COLORREF clr)
{
    m_cc.rgbResult = clr;
    m_cc.Flags |= CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal()
{
    // Without CC_RGBINIT the initial colour is logged as 0, whatever rgbResult holds.
    ColorDialogRecord record{(m_cc.Flags & CC_RGBINIT) ? m_cc.rgbResult : 0, m_cc.Flags, IDCANCEL};
    ColorDialogAnswer answer{IDCANCEL, 0};
    CommonDialogScripts& scripts = Scripts();
    if (!scripts.colorAnswers.empty()) {
        answer = scripts.colorAnswers.front();
        scripts.colorAnswers.pop_front();
    } else if (ConsoleIsInteractive()) {
        CString typed;
        // A text that ParseColor rejects leaves the answer at cancel; it is not asked for again.
        if (ConsoleReadLine(DialogTexts::kColorPrompt, typed) && ParseColor(typed, answer.color))
            answer.result = IDOK;
    }
    if (answer.result == IDOK)
        m_cc.rgbResult = answer.color;
    record.result = answer.result;
    scripts.colorLog.push_back(record);
    return answer.result;
}

// ---- Font dialog -----------------------------------------------------------------------------------

CFontDialog::CFontDialog(LPLOGFONT lplfInitial, DWORD dwFlags, CDC*, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    std::memset(&m_cf, 0, sizeof(m_cf));
    std::memset(&m_lf, 0, sizeof(m_lf));
    m_cf.lStructSize = sizeof(m_cf);
    // The structure points at the dialog's own font, and the initial one is copied into it, so the
    // caller's LOGFONT is not written to.
    m_cf.lpLogFont = &m_lf;
    m_cf.Flags = dwFlags;
    if (lplfInitial) {
        m_lf = *lplfInitial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
}

INT_PTR CFontDialog::DoModal()
{
    FontDialogRecord record{m_lf, m_cf.Flags, IDCANCEL};
    FontDialogAnswer answer;
    answer.result = IDCANCEL;
    CommonDialogScripts& scripts = Scripts();
    if (!scripts.fontAnswers.empty()) {
        answer = scripts.fontAnswers.front();
        scripts.fontAnswers.pop_front();
    } else if (ConsoleIsInteractive()) {
        CString face, size;
        int points = 0;
        // The size is asked for only after a face that is not blank, and must lie between 1 and
        // 999 points; anything else cancels.
        if (ConsoleReadLine(DialogTexts::kFontFacePrompt, face) && !face.Trim().IsEmpty() &&
            ConsoleReadLine(DialogTexts::kFontSizePrompt, size) && ParseDialogInt(size, points) && points > 0 &&
            points < 1000) {
            answer.result = IDOK;
            // Starting from the current font keeps the attributes that are not asked for, such as
            // weight and italics.
            answer.font = m_lf;
            CopyTerminated(answer.font.lfFaceName, sizeof(answer.font.lfFaceName), face);
            // Points become pixels, with 36 as half of 72 for rounding: 12 points give 1188 / 72,
            // so 16. The minus sign marks a character height in a LOGFONT.
            answer.font.lfHeight = -(LONG)((points * kScreenDotsPerInch + 36) / 72);
            answer.pointSize = points * 10;
        }
    }
    if (answer.result == IDOK) {
        m_lf = answer.font;
        // A scripted face name may fill the whole array, so the last byte is forced to end it.
        m_lf.lfFaceName[LF_FACESIZE - 1] = '\0';
        // A point size of 0 means not given, and it is then derived from the height: -16 yields
        // 120 tenths.
        m_cf.iPointSize = answer.pointSize ? answer.pointSize : TenthPointsOfHeight(m_lf.lfHeight);
        m_cf.rgbColors = answer.color;
    }
    record.result = answer.result;
    scripts.fontLog.push_back(record);
    return answer.result;
}

// ---- Scripts ---------------------------------------------------------------------------------------

void PushFileDialogAnswer(const FileDialogAnswer& answer) { Scripts().fileAnswers.push_back(answer); }
// A reference to the live log: later dialogs add to it and a reset empties it, so copy entries
// that must last.
const std::vector<FileDialogRecord>& GetFileDialogLog() { return Scripts().fileLog; }
void PushColorDialogAnswer(const ColorDialogAnswer& answer) { Scripts().colorAnswers.push_back(answer); }
const std::vector<ColorDialogRecord>& GetColorDialogLog() { return Scripts().colorLog; }
void PushFontDialogAnswer(const FontDialogAnswer& answer) { Scripts().fontAnswers.push_back(answer); }
const std::vector<FontDialogRecord>& GetFontDialogLog() { return Scripts().fontLog; }

void ResetCommonDialogScripts()
{
    // Drops unused answers and all three logs together. The custom colours are kept elsewhere and
    // survive.
    Scripts() = CommonDialogScripts{};
}
