// The five small dialogs of the slope area input dialog: a new site (template 138), the settings of the
// site and its blocks (139), a block name (140), and the details of the area drawing (141) and of the
// area table (142).
#pragma once

#include "slopeworks/area/BlockArray.h"
#include "slopeworks/frames/Com103_Dlg.h"

#include "core/widgets/LTypeCombo.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/TabCtrl.h"
#include "platform/dialogs/Dialog.h"

#include <memory>
#include <vector>

constexpr UINT IDD_COM100_NEW_SITE = 138;
constexpr UINT IDD_COM100_SETTINGS = 139;
constexpr UINT IDD_COM100_BLOCK_NAME = 140;
constexpr UINT IDD_COM100_DRAWING = 141;
constexpr UINT IDD_COM100_TABLE = 142;

// Dialog 138.
constexpr int IDC_COM100_SITE_NAME = 1019;
constexpr int IDC_COM100_SITE_PATH = 1001;
constexpr int IDC_COM100_SITE_BROWSE = 1018;
// Dialog 139.
constexpr int IDC_COM100_MOJI_COMBO = 1121;
constexpr int IDC_COM100_SYMBOL_COMBO = 1120;
constexpr int IDC_COM100_TAB = 1116;
constexpr int IDC_COM100_HEAD = 1025;
constexpr int IDC_COM100_BLOCK_LIST = 1022;
constexpr int IDC_COM100_SCALE = 1039;
constexpr int IDC_COM100_SITE = 1037;
constexpr int IDC_COM100_ROUND_UP = 1028;
constexpr int IDC_COM100_ROUND_HALF = 1029;
constexpr int IDC_COM100_ROUND_DOWN = 1030;
constexpr int IDC_COM100_KETA1 = 1026;
constexpr int IDC_COM100_KETA2 = 1027;
constexpr int IDC_COM100_HEAD_FLAG = 1024;
constexpr int IDC_COM100_COPY_C_TO_A = 1119;
constexpr int IDC_COM100_FIVE = 1146;
constexpr int IDC_COM100_DRAWING_DETAIL = 1035;
constexpr int IDC_COM100_TABLE_DETAIL = 1036;
// Dialog 140.
constexpr int IDC_COM100_NAME = 1009;
// Dialog 141.
constexpr int IDC_COM100_LTYPE_OUTLINE = 1044;
constexpr int IDC_COM100_LTYPE_INNER = 1045;
constexpr int IDC_COM100_LAYER_LINES = 1128;
constexpr int IDC_COM100_LAYER_VALUES = 1129;
constexpr int IDC_COM100_LAYER_DESIGN = 1130;
constexpr int IDC_COM100_NUMBER_SIZE = 1056;
constexpr int IDC_COM100_KAKKO_ON = 1002;
constexpr int IDC_COM100_KAKKO_DISP = 1004;
constexpr int IDC_COM100_TEXT_W = 1051;
constexpr int IDC_COM100_TEXT_H = 1050;
constexpr int IDC_COM100_POS_ABOVE = 1046;
constexpr int IDC_COM100_POS_BELOW = 1047;
constexpr int IDC_COM100_POS_UNDER_LINE = 1048;
// Dialog 142.
constexpr int IDC_COM100_T_LAYER_DESIGN = 1127;
constexpr int IDC_COM100_T_LAYER_VALUES = 1126;
constexpr int IDC_COM100_T_LAYER_LINES = 1125;
constexpr int IDC_COM100_T_LAYER_TITLE = 1128;
constexpr int IDC_COM100_FONT = 1057;
constexpr int IDC_COM100_LTYPE_BORDER = 1062;
constexpr int IDC_COM100_LTYPE_TABLE_INNER = 1063;
constexpr int IDC_COM100_LTYPE_DESIGN_TEXT = 1060;
constexpr int IDC_COM100_LTYPE_VALUE_TEXT = 1059;
constexpr int IDC_COM100_CELL_H = 1064;
constexpr int IDC_COM100_CELL_W = 1065;
constexpr int IDC_COM100_STR_H = 1050;
constexpr int IDC_COM100_STR_W = 1051;
constexpr int IDC_COM100_T_KAKKO_ON = 1070;
constexpr int IDC_COM100_T_KAKKO_DISP = 1071;
constexpr int IDC_COM100_TITLE_ON = 1069;
constexpr int IDC_COM100_CELL_TITLE = 1068;
constexpr int IDC_COM100_KAKKO_LOWER = 1112;
constexpr int IDC_COM100_MAX_ROW = 1066;

// The question before cut blocks are discarded; each cut block follows as a line of its own.
inline constexpr const char* kCom100AskDiscardCut = "この操作を行うと下記のブロックは\n完全に消去されます。\n";
inline constexpr const char* kCom100RenameCaption = "ﾌﾞﾛｯｸ名の変更";

// "新規の現場": a site name, optionally taken from a slope-area file.
class CCom100_Dlg2 : public CDialog {
public:
    explicit CCom100_Dlg2(CWnd* pParent = nullptr);
    CString GetFilePath() const { return m_FilePath; }
    CString GetFileName() const { return m_FileName; }
    CString GetSiteName() const { return m_SiteName; }

    CString m_SiteName;
    CString m_FilePath;
    CString m_FileName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

private:
    void OnBrowse();
};

// "ﾌﾞﾛｯｸ追加" (also the renaming of a block): a block name.
class CCom100_Dlg4 : public CDialog {
public:
    explicit CCom100_Dlg4(CWnd* pParent = nullptr);
    void SetCaption(CString caption) { m_Caption = caption; }
    void SetName(CString name) { m_Name = name; }
    CString GetName() const { return m_Name; }

    CString m_Caption;
    CString m_Name;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};

// "求積図の詳細".
class CCom100_Dlg5 : public CDialog {
public:
    explicit CCom100_Dlg5(CWnd* pParent = nullptr);
    void LoadFrom(CBlockArray* site);
    void StoreTo(CBlockArray* site);

    CLTypeCombo m_ComboOutline;
    CLTypeCombo m_ComboInner;
    CComboBox m_ComboLayers[3];
    CLTypeArray* m_pLTypes = nullptr;
    double m_BangouSize = 5.0;
    int m_KakkoOn = 1;
    int m_KakkoDisp = 1;
    double m_TextW = 2.0;
    double m_TextH = 2.0;
    int m_KakkoPos = 0;
    int m_LType[2] = {0, 0};
    int m_Layer[3] = {0, 0, 0};

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

private:
    void EnableKakko();
};

// "求積表の詳細", with the font of drawing and table.
class CCom100_Dlg6 : public CDialog {
public:
    explicit CCom100_Dlg6(CWnd* pParent = nullptr);
    void LoadFrom(CBlockArray* site);
    void StoreTo(CBlockArray* site);

    CString m_FontName;
    int m_CharSet = 0;
    CComboBox m_ComboLayers[4];   // title, lines, values, design values
    CComboBox m_ComboFont;
    CLTypeCombo m_ComboLTypes[4]; // border, inner lines, value texts, design texts
    CLTypeArray* m_pLTypes = nullptr;
    double m_CellH = 6.0;
    double m_CellW = 20.0;
    double m_StrH = 2.5;
    int m_KakkoOn = 1;
    int m_KakkoDisp = 1;
    int m_TitleOn = 1;
    double m_StrW = 2.5;
    int m_CellTitle = 0;
    int m_LType[4] = {0, 0, 0, 0};
    int m_Font = -1;
    int m_KakkoLower = 0;
    int m_MaxRow = 10;
    int m_Layer[4] = {0, 0, 0, 0};
    std::vector<FrameLabelFont> m_Fonts;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

private:
    void EnableKakko();
};

// "のり面 求積図・求積表 の設定": the site, the rounding, the order, numbering and table joins of the
// blocks, on a private copy written back by StoreTo after OK.
class CCom100_Dlg3 : public CDialog {
public:
    explicit CCom100_Dlg3(CWnd* pParent = nullptr);
    ~CCom100_Dlg3() override;
    void LoadFrom(CBlockArray* site);
    void StoreTo(CBlockArray* site);

    CComboBox m_ComboMoji;
    CComboBox m_ComboSymbol;
    CTabCtrl m_Tab;
    CListBox m_List;
    CBlockArray m_Copy;
    std::vector<CTriangleBlock*> m_Cut;
    int m_Keta1[4] = {};
    int m_Keta2[4] = {};
    int m_Marume[4] = {};
    int m_5Tan[4] = {};
    int m_ShownTab = 0;
    double m_Scale = 100.0;
    CString m_SiteName;
    int m_ShownMarume = -1;
    int m_ShownKeta1 = 0;
    int m_ShownKeta2 = 0;
    int m_HeadFlag = 1;
    int m_Head = 1;
    int m_CopyCtoA = 1;
    int m_Shown5Tan = 0;

    // The menu commands of the block list, public for the tests that drive the dialog.
    void OnCut();
    void OnInsert();
    void OnRename();
    void OnJoin();
    void OnSplit();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void FillList();
    std::vector<int> SelectedBlocks();
    void ShowTab(int tab);
    void StoreTab(int tab);
    void OnListSelChange();
    // The continue check and the first number as shown; the number read-only unless the flag is 0.
    void ShowHead(int flag, int head);
    void OnHeadFlag();
    void OnHeadKilled();
    void OnSymbolOrMoji(int id);
    void OnListMenu();
    void OnDetail(int id);
    void DeleteCut();
};
