// CCom120_Dlg: the anchor management dialog (template 171). It works on copies of the process-wide anchor
// grid and type list and keeps them in the anchor file (".cak"): the header "ZELVA5_VELDOR_FILE_TOVEN",
// the version, the grid record and the type-list record (Com120_DlgFile.cpp).
#pragma once

#include "platform/dialogs/Dialog.h"
#include "slopeworks/anchors/AncArray.h"
#include "slopeworks/anchors/AncSettei.h"
#include "slopeworks/anchors/AncTypeArray.h"

class CArchive;

constexpr UINT IDD_COM120 = 171;

// The anchor file.
constexpr const char* kAncFileHeader = "ZELVA5_VELDOR_FILE_TOVEN";
constexpr int kAncFileVersion = 1;
constexpr int kAncFileBufferSize = 4096;
constexpr const char* kAncFileWrongMessage = "ファイル形式が正しくありません。このファイルは読み込めませんでした。";
constexpr const char* kAncFileOldMessage = "ファイル形式が古いです、一部読み込めない場合があります。";
constexpr const char* kAncFileUnreadMessage = "アンカーデータファイルが読み込めませんでした。";
// The file title before any file and after "新規作成".
constexpr const char* kAncUntitled = "無題";
constexpr const char* kAncUntitledNew = "無題1";

class CCom120_Dlg : public CDialog {
    ZV_DECLARE_DYNAMIC(CCom120_Dlg)
public:
    // Empty working copies.
    explicit CCom120_Dlg(CWnd* pParent = nullptr);
    ~CCom120_Dlg() override;
    CCom120_Dlg(const CCom120_Dlg&) = delete;
    CCom120_Dlg& operator=(const CCom120_Dlg&) = delete;

    // Keeps the given grid and type list, works on copies of them, edits the settings in place and
    // shows page first.
    void SetAncData(CAncArray* grid, CAncTypeArray* types, CAncSettei* settei, int page);

    // Writes the working copies into the file at path, replacing it whole: a failure leaves the file as it
    // was and throws the CFileException.
    void WriteAnc(CString path);
    // Reads the file into the working copies: 1 when read. 0 without a message when it cannot be opened;
    // 0 with a message for an empty path, another header, or a file that ends early or is damaged, and
    // then the working copies are as they were.
    int ReadAnc(CString path);

    // The first and last tier of the tier tables, the "全段出力" choice and the file title, kept between
    // runs.
    static int m_stDan;
    static int m_edDan;
    static int m_bAllDan;
    static CString m_strName;

    int m_nPage = 0;
    CAncArray* m_pAnc;                     // working grid, owned
    CAncArray* m_pAncOrg = nullptr;        // the grid given
    CAncTypeArray* m_pType;                // working type list, owned
    CAncTypeArray* m_pTypeOrg = nullptr;   // the type list given
    CAncSettei* m_pSettei = nullptr;       // the settings, edited in place
    int m_bZendan = 0;

private:
    // Stores the header, the version and both records; loading reads them into new objects that replace
    // the working copies only when both were read whole. 0 (after the message) for another header.
    int SerializeAnc(CArchive& ar);
};
