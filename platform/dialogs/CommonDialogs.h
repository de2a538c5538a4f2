// The platform's common dialogs: file open and save (CFileDialog), colour (CColorDialog) and font
// (CFontDialog). Each call is recorded (its filter, default extension, initial name, flags, colour or
// font) and answered from a script queue; with an empty queue a user at a terminal answers on the
// console, otherwise the dialog is cancelled (nothing can be chosen without a user).
#pragma once

#include "platform/dialogs/Dialog.h"
#include "platform/gdi/GdiDefs.h"

#include <vector>

// ---- Structures and flags --------------------------------------------------------------------------
#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_EXPLORER 0x00080000
#define OFN_LONGNAMES 0x00200000
#define OFN_ENABLESIZING 0x00800000

struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCTSTR lpstrFilter;          // pairs of NUL-terminated strings, ended by an empty one
    LPTSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;           // 1-based
    LPTSTR lpstrFile;
    DWORD nMaxFile;
    LPTSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCTSTR lpstrInitialDir;
    LPCTSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCTSTR lpstrDefExt;
    LPARAM lCustData;
};

#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_SHOWHELP 0x00000008
#define CC_SOLIDCOLOR 0x00000080
#define CC_ANYCOLOR 0x00000100

struct CHOOSECOLOR {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;
    COLORREF* lpCustColors;       // 16 colours
    DWORD Flags;
    LPARAM lCustData;
};

#define CF_SCREENFONTS 0x00000001
#define CF_PRINTERFONTS 0x00000002
#define CF_BOTH (CF_SCREENFONTS | CF_PRINTERFONTS)
#define CF_SHOWHELP 0x00000004
#define CF_INITTOLOGFONTSTRUCT 0x00000040
#define CF_EFFECTS 0x00000100
#define CF_TTONLY 0x00040000
#define CF_NOVERTFONTS 0x01000000

struct CHOOSEFONT {
    DWORD lStructSize;
    HWND hwndOwner;
    HDC hDC;
    LPLOGFONT lpLogFont;
    int iPointSize;               // tenths of a point
    DWORD Flags;
    COLORREF rgbColors;
    LPARAM lCustData;
};

// ---- The dialogs -----------------------------------------------------------------------------------

class CCommonDialog : public CDialog {
    ZV_DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd) : CDialog((UINT)0, pParentWnd) {}
};

class CFileDialog : public CCommonDialog {
    ZV_DECLARE_DYNAMIC(CFileDialog)
public:
    // lpszFilter: "description|pattern|...||" as the class library takes it.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    INT_PTR DoModal() override;

    CString GetPathName() const;      // the chosen file, with the default extension added when it had none
    CString GetFileName() const;      // without the folder
    CString GetFileExt() const;       // without the dot
    CString GetFileTitle() const;     // without folder and extension
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }

    OPENFILENAME m_ofn;
    BOOL m_bOpenFileDialog;

private:
    void PointAtBuffers();
    char m_szFileName[MAX_PATH * 4];
    char m_szFileTitle[MAX_PATH];
    std::string m_strFilter;          // '|' replaced by NUL
    CString m_strDefExt;
};

class CColorDialog : public CCommonDialog {
    ZV_DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr);
    // The 16 custom colours every colour dialog of the process shares.
    static COLORREF* GetSavedCustomColors();

    CHOOSECOLOR m_cc;
};

class CFontDialog : public CCommonDialog {
    ZV_DECLARE_DYNAMIC(CFontDialog)
public:
    explicit CFontDialog(LPLOGFONT lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);
    CFontDialog(const CFontDialog&) = delete;
    CFontDialog& operator=(const CFontDialog&) = delete;
    INT_PTR DoModal() override;
    void GetCurrentFont(LPLOGFONT lplf) const { *lplf = m_lf; }
    CString GetFaceName() const { return CString(m_lf.lfFaceName); }
    int GetSize() const { return m_cf.iPointSize; }       // tenths of a point
    COLORREF GetColor() const { return m_cf.rgbColors; }
    int GetWeight() const { return (int)m_lf.lfWeight; }
    BOOL IsBold() const { return m_lf.lfWeight >= FW_BOLD; }
    BOOL IsItalic() const { return m_lf.lfItalic != 0; }

    CHOOSEFONT m_cf;
    LOGFONT m_lf;
};

// ---- Scripts and records ---------------------------------------------------------------------------

struct FileDialogAnswer {
    int result = IDOK;
    CString path;                     // as the user typed it
    DWORD filterIndex = 0;            // 0 keeps the dialog's own
    BOOL readOnly = FALSE;
};
struct FileDialogRecord {
    BOOL open;
    CString defaultExt;
    CString fileName;                 // the initial name
    CString filter;                   // as given, with '|'
    DWORD flags;
    CString title;
    CString initialDir;
    int result;
    CString path;                     // the file chosen, as GetPathName gives it; empty when cancelled
};
void PushFileDialogAnswer(const FileDialogAnswer& answer);
const std::vector<FileDialogRecord>& GetFileDialogLog();

struct ColorDialogAnswer {
    int result = IDOK;
    COLORREF color = 0;
};
struct ColorDialogRecord {
    COLORREF initialColor;
    DWORD flags;
    int result;
};
void PushColorDialogAnswer(const ColorDialogAnswer& answer);
const std::vector<ColorDialogRecord>& GetColorDialogLog();

struct FontDialogAnswer {
    int result = IDOK;
    LOGFONT font{};
    int pointSize = 0;                // tenths of a point; 0 derives it from the font's height
    COLORREF color = 0;
};
struct FontDialogRecord {
    LOGFONT initialFont;
    DWORD flags;
    int result;
};
void PushFontDialogAnswer(const FontDialogAnswer& answer);
const std::vector<FontDialogRecord>& GetFontDialogLog();

// Empties every common dialog's answers and records.
void ResetCommonDialogScripts();
