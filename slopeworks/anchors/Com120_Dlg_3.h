// CCom120_Dlg_3: the "タイプ別集計表" page of the anchor management dialog (template 179): the anchor
// types with their counts, summed and per-anchor lengths and a totals row; naming, ordering and merging
// of the types.
#pragma once

#include "platform/controls/Dispatch.h"
#include "platform/dialogs/Dialog.h"
#include "slopeworks/shared/SpreadSheet6.h"

class CAncArray;
class CAncTypeArray;
class CAncSettei;
class CAncType;
struct DialogTemplate;

constexpr UINT IDD_COM120_3 = 179;
constexpr int IDC_COM120_3_NAMES = 1208;     // "呼び名一括入力"
constexpr int IDC_COM120_3_ASCEND = 1211;    // "昇順"
constexpr int IDC_COM120_3_DESCEND = 1198;   // "降順"
constexpr int IDC_COM120_3_UP = 1213;        // "↑"
constexpr int IDC_COM120_3_DOWN = 1214;      // "↓"
constexpr int IDC_COM120_3_TOGO = 1206;      // "統合"
constexpr int IDC_COM120_3_TOGO_ALL = 1207;  // "一括統合"
constexpr int IDC_COM120_3_UNDO = 1209;      // "統合解除"
constexpr int IDC_COM120_3_GRID = 1166;
constexpr int IDC_COM120_3_TOTAL = 1167;
constexpr int IDC_COM120_3_NOTE = 1351;

// The sort states of the type list.
constexpr int kTypeSortDescending = 1;
constexpr int kTypeSortAscending = 0;
constexpr int kTypeSortByHand = -1;

class CCom120_Dlg_3 : public CDialog {
    ZV_DECLARE_EVENTSINK_MAP()
public:
    explicit CCom120_Dlg_3(CWnd* pParent = nullptr);

    // The working grid, type list and settings of the main dialog (not owned).
    void SetArray(CAncArray* pAnc, CAncTypeArray* pType, CAncSettei* pSettei);
    // 1: the controls into the list (the names); 0: the list shown. Neither sorts.
    void UpdatePage(int bSave);

    int m_nSort = kTypeSortDescending;

    CSpreadSheet6& Grid() { return m_grid; }
    CSpreadSheet6& TotalGrid() { return m_total; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

public:
    void OnLeaveCellGrid(LONG col, LONG row, LONG newCol, LONG newRow, BOOL* cancel);
    void OnKeyDownGrid(short* keyCode, short shift);
    void OnRightClickGrid(short clickType, LONG col, LONG row, LONG x, LONG y);

    void OnAscend();
    void OnDescend();
    void OnUp();
    void OnDown();
    void OnNames();
    void OnTogo();
    void OnTogoAll();
    void OnUndoTogo();

    void Fill();
    void StoreNames();

private:
    void SetHeadings();
    void FillTotal();
    void Move(int step);

    CAncArray* m_pAnc = nullptr;
    CAncTypeArray* m_pType = nullptr;
    CAncSettei* m_pSettei = nullptr;
    CSpreadSheet6 m_grid;
    CSpreadSheet6 m_total;
};

// The page's template, for the library's resource registration.
DialogTemplate Com120Dlg3Template();
