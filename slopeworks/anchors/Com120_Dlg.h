// CCom120_Dlg: the anchor management dialog (template 171). It works on copies of the process-wide anchor
// grid and type list, shows them in four pages (共通設定, 配置設定, 規格一覧表, タイプ別集計表) made as
// modeless children of its tab control, checks them before tables are output, and keeps them in the
// anchor file (".cak"): the header "ZELVA5_VELDOR_FILE_TOVEN", the version, the grid record and the
// type-list record (Com120_DlgFile.cpp).
#pragma once

#include "platform/controls/TabCtrl.h"
#include "platform/dialogs/Dialog.h"
#include "slopeworks/anchors/AncArray.h"
#include "slopeworks/anchors/AncSettei.h"
#include "slopeworks/anchors/AncTypeArray.h"
#include "slopeworks/shared/G_Edit.h"

class CArchive;
class CXmlNode;
class CCom120_Dlg_2;
class CCom120_Dlg_3;
class CCom120_Dlg_4;
class CCom120_Dlg_5;

constexpr UINT IDD_COM120 = 171;
// Controls of template 171.
constexpr int IDC_COM120_SAVE = 1221;
constexpr int IDC_COM120_LOAD = 1222;
constexpr int IDC_COM120_NEW = 1223;
constexpr int IDC_COM120_TAB = 1209;
constexpr int IDC_COM120_PAGE_FRAME = 1210;
constexpr int IDC_COM120_CHECKSHEET = 1224;
constexpr int IDC_COM120_VELDOR = 1226;
constexpr int IDC_COM120_CAD_GROUP = 1334;
constexpr int IDC_COM120_ZENDAN = 1289;
constexpr int IDC_COM120_ST_DAN = 1286;
constexpr int IDC_COM120_ST_DAN_LABEL = 1287;
constexpr int IDC_COM120_ED_DAN = 1232;
constexpr int IDC_COM120_ED_DAN_LABEL = 1288;
constexpr int IDC_COM120_OUTPUT_SETTEI = 1297;

// The pages, in tab order (the index is also CCom120::dlgNo).
constexpr int kCom120PageCommon = 0;   // 共通設定
constexpr int kCom120PageLayout = 1;   // 配置設定
constexpr int kCom120PageList = 2;     // 規格一覧表
constexpr int kCom120PageType = 3;     // タイプ別集計表
constexpr int kCom120PageCount = 4;

// The anchor file.
constexpr const char* kAncFileHeader = "ZELVA5_VELDOR_FILE_TOVEN";
constexpr int kAncFileVersion = 1;
constexpr int kAncFileBufferSize = 4096;
constexpr const char* kAncFileWrongMessage = "ファイル形式が正しくありません。このファイルは読み込めませんでした。";
constexpr const char* kAncFileOldMessage = "ファイル形式が古いです、一部読み込めない場合があります。";
constexpr const char* kAncFileUnreadMessage = "アンカーデータファイルが読み込めませんでした。";
constexpr const char* kAncFileFilter = "ｱﾝｶｰﾌｧｲﾙ (*.cak)|*.cak|全てのﾌｧｲﾙ (*.*)|*.*||";
constexpr const char* kAncFileExtension = "cak";
constexpr const char* kAncNewQuestion = "現在のデータは失われますが、新規作成しますか?";
constexpr const char* kAncNewCaption = "新規作成";
// The file title before any file and after "新規作成".
constexpr const char* kAncUntitled = "無題";
constexpr const char* kAncUntitledNew = "無題1";

// The refusals of the output check and of the tier range.
constexpr const char* kAncNoMaterialMessage =
    "緊張余長またはアンカー体長が入力されていません。\n「共通設定」のアンカー材料を確認してください。";
constexpr const char* kAncNoFreeLimitMessage =
    "自由長の制限値が入力されていません。\n「共通情報」の自由長制限を確認してください。";
constexpr const char* kAncNoHokanMessage = "規格一覧表が未完成です。[補間計算]ボタンをクリックしてください。";
constexpr const char* kAncEditFreeLenQuestion =
    "「編集」設定した自由長で、制限(丸め、上限、下限)を満足しない箇所がありますが、\nこのまま実行してよろしいでしょうか?";
constexpr const char* kAncDanRangeMessage = "入力した段の範囲が正しくありません。";

class CCom120_Dlg : public CDialog {
    ZV_DECLARE_DYNAMIC(CCom120_Dlg)
public:
    // Empty working copies and the four pages (not yet made into windows).
    explicit CCom120_Dlg(CWnd* pParent = nullptr);
    ~CCom120_Dlg() override;
    CCom120_Dlg(const CCom120_Dlg&) = delete;
    CCom120_Dlg& operator=(const CCom120_Dlg&) = delete;

    // Keeps the given grid and type list, works on copies of them, edits the settings in place and
    // shows page first.
    void SetAncData(CAncArray* grid, CAncTypeArray* types, CAncSettei* settei, int page);
    // Gives the working objects to the pages.
    void SetData();
    // The page shown stores its controls (1) or shows the working objects (0).
    void UpdateAncData(int bSave);
    // Shows page m_nPage, hides the others.
    void SetPage();
    // The caption "アンカー管理図 - [" + m_strName + "]".
    void SetFileName();
    // Shows the controls that belong to the page shown.
    void SetShowBotton();
    // Reads the "全段出力" box and enables the tier fields while it is not ticked.
    void SetEnableDan();
    // Selects and shows page 0..3; any other value does nothing.
    virtual void ChangeTab(int page);
    // 1 when the working data may be output; otherwise the refusal was shown and the page named by it.
    int CheckAnchor();

    // Writes the working copies into the file at path, replacing it whole: a failure leaves the file as it
    // was and throws the CFileException.
    void WriteAnc(CString path);
    // Reads the file into the working copies: 1 when read. 0 without a message when it cannot be opened;
    // 0 with a message for an empty path, another header, or a file that ends early or is damaged, and
    // then the working copies are as they were.
    int ReadAnc(CString path);

    // Button 1226: the hand-over to the VELDOR program. No VELDOR process runs: AnchorOpen; one runs:
    // AnchorMailslot; more: refused with a message.
    void OnBnClickedButtonAnchor();
    // Writes the exchange file into the program's folder and starts the program with the exchange switch.
    void AnchorOpen();
    // Writes the exchange file and tells the running program through its mail slot where it lies.
    void AnchorMailslot();
    // The exchange file folder + "tmpZL5.xml" from the working copies (the totals record left out); a
    // file error passes to the caller.
    void WriteXmlAnc(CString folder);
    void WriteXmlHead(CXmlNode* root);
    void WriteXmlApp(CXmlNode* root);
    void WriteXmlInfo(CXmlNode* root);
    void WriteXmlSuryou(CXmlNode* root);

    // The page windows (made in OnInitDialog).
    CDialog* GetPage(int page) const;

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
    CTabCtrl m_tab;
    CG_Edit m_editStDan;
    CG_Edit m_editEdDan;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    // The tab control's new selection.
    void OnSelchangeTab();
    // Button 1224: the output check, then the check sheet dialog on the working grid and the settings.
    void OnCheckSheet();
    // When the working copies differ from the data given: WM_CAD_ANCDATA_MODIFIED (1), then the copies
    // become the data given.
    void CommitChanges();
    // The working copies into the data given, without a message.
    void CopyToOrg();
    // The type list made again from the grid under a progress window.
    void RebuildTypes();
    // Both tier fields from m_stDan and m_edDan.
    void ShowDan();
    // WM_CAD_ANCDATA_MODIFIED with wParam to the host's main window, when there is one.
    void NotifyModified(int modified);
    void OnZendan();
    void OnOutputSettei();
    void OnSaveFile();
    void OnLoadFile();
    void OnNewFile();
    // More types than the program takes: the refusal is shown and true.
    bool RefuseTooManyTypes();

    // Stores the header, the version and both records; loading reads them into new objects that replace
    // the working copies only when both were read whole. 0 (after the message) for another header.
    int SerializeAnc(CArchive& ar);

    CCom120_Dlg_5* m_pPage5;
    CCom120_Dlg_4* m_pPage4;
    CCom120_Dlg_2* m_pPage2;
    CCom120_Dlg_3* m_pPage3;
};

// The caption of the dialog, before the file title.
constexpr const char* kCom120Caption = "アンカー管理図";
