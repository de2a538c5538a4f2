// CCom132Dlg: the net quantity summary dialog "防護網数量集計" on darvex5's template 195. It counts the
// selection into the shared quantity list, shows its 20 rows in grid 1118 for the user to edit with the
// calculation settings, and ends with "図面に追加", "図形を選択して集計" or "閉じる".
#pragma once

#include "slopeworks/shared/SpreadSheet6.h"

#include "platform/controls/Dispatch.h"
#include "platform/dialogs/Dialog.h"

class CDC;
class CMyObList;

constexpr UINT IDD_COM132 = 195;
constexpr int IDC_COM132_GRID = 1118;
constexpr int IDC_COM132_FOLD_ON = 1002;       // check "折り返し長を考慮する"
constexpr int IDC_COM132_FOLD_LENGTH = 1325;   // edit: fold-back per rope end, m
constexpr int IDC_COM132_OVERLAP = 1326;       // edit: mesh overlap, m
constexpr int IDC_COM132_TOP_FOLD = 1021;      // edit: mesh fold at the top, m
constexpr int IDC_COM132_GRIPS_MAIN = 1328;    // edit: grips per place, main and hanging ropes
constexpr int IDC_COM132_GRIPS_SUB = 1022;     // edit: grips per place, auxiliary ropes
constexpr int IDC_COM132_RESELECT = 1317;      // "図形を選択して集計"
constexpr int IDC_COM132_RECALC = 1319;        // "再計算"
constexpr int IDC_COM132_COPY = 1327;          // "クリップボードへコピー"
constexpr int IDC_COM132_PASTE = 1329;         // "クリップボードから貼り付け"

// The grid: 5 columns, 20 rows, row r showing item r - 1.
constexpr long kCom132GridCols = 5;
constexpr long kCom132GridRows = 20;
// Text colours of a row typed into and of an untouched one.
constexpr LONG kCom132ChangedColour = 255;
constexpr LONG kCom132PlainColour = 0;

// The texts the dialog paints in dark green at client pixels (220, 20) and (220, 40).
inline constexpr const char* kCom132Note1 = "※金網数量は参考値です";
inline constexpr const char* kCom132Note2 = "　必ず確認してください";
// The question before a new selection replaces the rows of the last summary.
inline constexpr const char* kCom132AskRecount = "選択された図形を集計して、表を更新しますか？";
// A selection of more different names than the list has rows.
inline constexpr const char* kCom132TooManyKinds = "集計できる部材は20種類までです。\n図形を分けて集計してください。";

class CCom132Dlg : public CDialog {
    ZV_DECLARE_EVENTSINK_MAP()
public:
    explicit CCom132Dlg(CWnd* pParent = nullptr);

    // The command's selection (copies of the selected entities), not owned.
    void SetSelectList(CMyObList* select) { m_pSelect = select; }
    int IsReselect() const { return m_bReselect; }

    void InitGrid();
    // The shared list into the settings and the grid.
    void ShowSuuryou();
    // The settings and the grid into the shared list; FALSE when a setting could not be read.
    BOOL ReadSuuryou();
    // The text colour of grid row item + 1 by the item's changed mark.
    void SetRowColor(int item);
    // Counts the stored selection into the shared list, its units set.
    void CalcSelect();
    void EnableFoldLength();
    // The table of the shared list: a new list the caller owns.
    CMyObList* MakeHyou();

    // The copy of the last selection counted, kept across dialogs for "再計算": the old copy is freed
    // with its entities; a null selection leaves none.
    static void StoreSelectCopy(CMyObList* select);
    static CMyObList* GetSelectCopy() { return m_pLastSelect; }

    CMyObList* m_pSelect = nullptr;
    int m_bReselect = 0;
    CSpreadSheet6 m_grid;
    int m_foldOn = 0;
    double m_foldLength = 0.0;
    double m_overlap = 0.0;
    double m_topFold = 0.0;
    int m_gripsMain = 1;
    int m_gripsSub = 1;

    static CMyObList* m_pLastSelect;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // "図面に追加" and Enter: with the focus elsewhere Enter moves the focus on.
    void OnOK() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnPaint() override;

private:
    // A cell was edited (event 33): its row is marked changed and turns red.
    void OnEditedGrid(LONG col, LONG row);
    void OnRecalc();
    // The two notes, painted on the dialog and into its picture.
    void DrawNotes(CDC& dc);
    // Counted names beyond the list's rows are told, not dropped silently.
    void TellNamesLeftOut();
};
