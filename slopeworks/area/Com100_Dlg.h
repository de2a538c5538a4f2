// CCom100_Dlg, "のり面求積表の入力" (template 215): the slope area command's input dialog. It edits the
// block array it is given through two grids (sides A, B, C or survey points x, y, z), previews the
// current block's development, reads and writes slope-area files, opens the settings dialogs, and closes
// with "図面に追加" (IDOK), "閉じる" (IDCANCEL) or the request to take sides from figures in the drawing.
#pragma once

#include "slopeworks/shared/SpreadSheet6.h"

#include "platform/controls/ComboBox.h"
#include "platform/controls/Dispatch.h"
#include "platform/dialogs/Dialog.h"

#include <memory>

class CBlockArray;
class CTriangleBlock;

constexpr UINT IDD_COM100 = 215;
constexpr int IDC_COM100_GRID_ABC = 1118;
constexpr int IDC_COM100_GRID_XYZ = 1119;
constexpr int IDC_COM100_NEW_BLOCK = 1016;     // "ﾌﾞﾛｯｸを追加"
constexpr int IDC_COM100_FILE_READ = 1018;     // "ﾌｧｲﾙを開く"
constexpr int IDC_COM100_FILE_SAVE = 1007;     // "ﾌｧｲﾙに保存"
constexpr int IDC_COM100_NEW_SITE = 1015;      // "新規の現場"
constexpr int IDC_COM100_SETTING = 1040;       // "設 定"
constexpr int IDC_COM100_TRIANGLE_GET = 1017;  // "図面から\nABCを代入"
constexpr int IDC_COM100_ADD_STROKE = 1213;    // "図面に追加"
constexpr int IDC_COM100_PREVIEW = 1011;
constexpr int IDC_COM100_BLOCK_COMBO = 1009;
constexpr int IDC_COM100_BLOCK_LABEL = 1043;
constexpr int IDC_COM100_ADD_DRAWING = 1072;   // "展開図を図面へ追加"
constexpr int IDC_COM100_ADD_TABLE = 1073;     // "求積表を図面へ追加"
constexpr int IDC_COM100_LR = 1074;
constexpr int IDC_COM100_HORIZONTAL = 1108;    // "水平"
constexpr int IDC_COM100_COPY_KAKKO = 1114;    // "（  ）　にコピー"
constexpr int IDC_COM100_TRAPEZOID = 1109;     // "台形"
constexpr int IDC_COM100_MODE_ABC = 1046;
constexpr int IDC_COM100_MODE_XYZ = 1047;

// Menu 132: submenu 0 the grids' menu, submenu 1 the block list's menu of the settings dialog.
constexpr UINT IDR_COM100_MENU = 132;
constexpr int kCom100GridMenu = 0;
constexpr int kCom100ListMenu = 1;
constexpr UINT ID_COM100_INS_ROW = 32771;      // "行挿入"
constexpr UINT ID_COM100_DEL_ROW = 32772;      // "行削除"
constexpr UINT ID_COM100_CUT_BLOCK = 32773;    // "切り取り"
constexpr UINT ID_COM100_INSERT_BLOCK = 32774; // "挿入"
constexpr UINT ID_COM100_RENAME_BLOCK = 32775; // "ﾌﾞﾛｯｸ名変更"
constexpr UINT ID_COM100_JOIN_TABLES = 32776;  // "求積表を一体化する"
constexpr UINT ID_COM100_SPLIT_TABLES = 32777; // "求積表の一体化解除"
constexpr UINT ID_COM100_COPY = 32778;         // "コピー"
constexpr UINT ID_COM100_PASTE = 32779;        // "貼り付け"
// The rotation cursor of the preview.
constexpr UINT IDC_COM100_ROTATE_CURSOR = 133;

// The grids: 200 rows; the ABC grid's 9 columns and the xyz grid's 8.
constexpr long kCom100GridRows = 200;
constexpr long kCom100AbcCols = 9;
constexpr long kCom100XyzCols = 8;
// The most blocks a site may reach through "ﾌﾞﾛｯｸを追加": with more than this many it refuses.
constexpr int kCom100MaxBlocks = 200;

inline constexpr const char* kCom100TooManyBlocks = "%d 個以上のブロックを作成することはできません。";
inline constexpr const char* kCom100UnreadableFile = "読み込めない形式のファイルです。";
inline constexpr const char* kCom100CheckLineTypes =
    "線種の設定を確認してください。\n線種を設定するには・・・\n[設定]ボタンをクリックして[図の詳細]と[表の詳細]で行えます。";
inline constexpr const char* kCom100SaveFailed = " の保存に失敗しました";
inline constexpr const char* kCom100AskRecompute =
    "このブロックのＡＢＣ辺長データが再計算され、\n編集した内容は書き換わります。\n\nよろしいですか？";
inline constexpr const char* kCom100AskClearValues = "選択した数値をクリアします";
inline constexpr const char* kCom100Stopped = "描画を中断 No.%d";
inline constexpr const char* kCom100FileExtension = "txn";
inline constexpr const char* kCom100FileFilter =
    "法面ﾌｧｲﾙ (*.txn)|*.txn|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|全てのﾌｧｲﾙ (*.*)|*.*||";
// The name of the block a site without blocks is given, and of the block the settings add when they
// leave none.
inline constexpr const char* kCom100FirstBlockName = "1";
inline constexpr const char* kCom100NewBlockName = "新規ブロック";

class CCom100_Dlg : public CDialog {
    ZV_DECLARE_EVENTSINK_MAP()
public:
    explicit CCom100_Dlg(CWnd* pParent = nullptr);

    // Keeps the array (not owned); a site without blocks gets the block "1".
    void SetBlockArray(CBlockArray* blocks);
    // The slope-area file: 1 when written (or read), 0 when not; a file not read leaves the site as it
    // was and keeps why in m_ReadError.
    int WriteStream(CString path);
    int ReadStream(CString path);
    void OnBnClickedVex5btnTriangleGet();

    CComboBox m_BlockCombo;
    int m_AddDrawing = 1;
    int m_AddTable = 1;
    CSpreadSheet6 m_SpreadAbc;
    CSpreadSheet6 m_SpreadXyz;
    int m_InputMode = 0;
    int m_CurBlock = 0;
    CBlockArray* m_pBlockArray = nullptr;
    HCURSOR m_RotateCursor = nullptr;
    HCURSOR m_ArrowCursor = nullptr;
    int m_Updating = 0;
    double m_StartBlockAngle = 0.0;
    double m_StartPointerAngle = 0.0;
    double m_PointerAngle = 0.0;
    int m_Rotating = 0;
    int m_StopIndex = -1;
    // Where the last file not read stopped: its line (0: it did not open or held no keyword) and what
    // was expected there.
    int m_ReadErrorLine = 0;
    CString m_ReadError;

    static CString m_FileName;
    static CString m_FilePath;
    static int m_bTriangleGetMode;

    // ---- Protected operations of the design, public for the tests that drive the dialog ----
    void InitData();
    CTriangleBlock* GetCurTrBlock() const;
    void SetCurTrBlock(CTriangleBlock*) {}
    int GetTriangleCount() const;
    void ResetBlockNameCombo(CBlockArray* blocks);
    void UpdateUIAddbutton();
    CSpreadSheet6* GetActiveSpreadCtrl();
    void SetSpreadFocus();
    void ImmOff();
    void ToggleSpreadShow(int mode);
    void UpdateSpreadAndPreview();
    // The survey grid read into the current block, its triangles made from the points, the grid and the
    // preview shown again.
    void RereadPointsGrid();
    void DlgToStatic(CPoint* point, CRect* client);
    void SetSpreadStyle();
    void SetSpreadStyle2();
    void ArrayToSpread();
    void ArrayToSpread2();
    int SpreadToArray(int row, int all);
    int SpreadToArray2(int row, int all);
    void DrawPrev();
    // The preview into a context whose origin is the preview control's client origin.
    void DrawPrevInto(CDC& dc, const CRect& client);

    // Grid events.
    void OnChangeVex5Spread1(LONG col, LONG row);
    void OnButtonClickedVex5Spread1(LONG col, LONG row, short state);
    void OnLeaveCellVex5Spread1(LONG col, LONG row, LONG newCol, LONG newRow, BOOL* cancel);
    void OnKeyPressVex5Spread1(short* key);
    void OnKeyDownVex5Spread1(short* key, short shift);
    void OnClickVex5Spread1(LONG col, LONG row);
    void OnRightClickVex5Spread1(short type, LONG col, LONG row, LONG x, LONG y);
    void OnLeaveCellVex5Spread2(LONG col, LONG row, LONG newCol, LONG newRow, BOOL* cancel);
    void OnKeyPressVex5Spread2(short* key);
    void OnRightClickVex5Spread2(short type, LONG col, LONG row, LONG x, LONG y);

    // Buttons and menu commands.
    void OnVex5btnNewblock();
    void OnSelchangeVex5Blocknamecombo();
    void OnVex5Fileread();
    void OnVex5Files();
    void OnVex5btnNew();
    void OnVex5Setting();
    void OnAddStroke();
    void OnVex5CkAdddata();
    void OnVex5Lrbutton();
    void OnVex5RotHolizon();
    void OnVex5RotAlldaikei();
    void OnVex5Copykakko();
    void OnRadio1();
    void OnRadio2();
    void OnInsSpread();
    void OnDelSpread();
    void OnVex5Clipbordcopy();
    void OnVex5Clipbordpaste();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Enter does not close the dialog.
    void OnOK() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnPaint() override;

private:
    // The preview's mouse: button down, drag and button up, at dialog client points.
    void OnPreviewButtonDown(CPoint point);
    void OnPreviewMove(CPoint point);
    void OnPreviewButtonUp();
    double PointerAngle(CPoint point);
    void TrackGridMenu();
    // "読み込めない形式のファイルです。" with the file's path and, on the next line, what the reader found.
    void ShowReadRefusal(const CString& path);
    // The block's layout into the stop index.
    void LayoutCurrent();
    // Tells the main window that the slope data changed (1) or was reset or saved (0).
    static void SendModified(WPARAM state);
    // A dialog of its own when none was given (the dialog then works alone).
    std::unique_ptr<CBlockArray> m_ownBlocks;
};
