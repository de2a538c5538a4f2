// CCom120_Dlg_2: the "規格一覧表" page of the anchor management dialog (template 177): one row per grid
// point of the anchor grid in tier or column order, its kind (input, interpolated, edited, none), the
// thickness and soil lengths of the input and edited anchors, hole numbers and remarks, and the
// interpolation of the grid.
#pragma once

#include "platform/controls/Dispatch.h"
#include "platform/dialogs/Dialog.h"
#include "slopeworks/shared/SpreadSheet6.h"
#include "slopeworks/shared/ColorTextButton.h"

#include <functional>

class CAncArray;
class CAncTypeArray;
class CAncSettei;
struct DialogTemplate;

constexpr UINT IDD_COM120_2 = 177;
constexpr int IDC_COM120_2_SORT_DAN = 1205;     // "段順"
constexpr int IDC_COM120_2_SORT_RETU = 1206;    // "列順"
constexpr int IDC_COM120_2_KOUNO = 1198;        // "孔番号入力"
constexpr int IDC_COM120_2_HOKAN = 1199;        // "補間計算"
constexpr int IDC_COM120_2_HAN = 1201;          // "反力体等の厚さ"
constexpr int IDC_COM120_2_BIKOU = 1202;        // "測線No→備考"
constexpr int IDC_COM120_2_DETAIL = 1212;       // "補間詳細情報"
constexpr int IDC_COM120_2_GRID = 1166;
constexpr int IDC_COM120_2_HELP = 1342;         // "操作方法"
constexpr int IDC_COM120_2_NOTE = 1351;

// The columns of the list.
enum AncListCol : LONG {
    kListDan = 1, kListRetu, kListSokusen, kListKind, kListKouNo, kListTendon, kListYotyou, kListAncLen,
    kListFreeLen, kListAncTai, kListHan, kListSakkou, kListSoil, kListBikou = kListSoil + 5,
};
constexpr LONG kListCols = kListBikou;

class CCom120_Dlg_2 : public CDialog {
    ZV_DECLARE_EVENTSINK_MAP()
public:
    explicit CCom120_Dlg_2(CWnd* pParent = nullptr);

    // The working grid, type list and settings of the main dialog (not owned).
    void SetArray(CAncArray* pAnc, CAncTypeArray* pType, CAncSettei* pSettei);
    // 1: the controls into the grid; 0: the grid sorted in the list order and shown.
    void UpdatePage(int bSave);
    // How the page shows another page of the main dialog (its ChangeTab): the interpolation sends the
    // user to the common settings page when the material is missing.
    void SetChangeTab(std::function<void(int)> changeTab) { m_changeTab = std::move(changeTab); }

    int m_nSort = 0;   // 0 tier order, 1 column order (radio group 1205/1206)

    // The list, for the main dialog's picture and tests.
    CSpreadSheet6& Grid() { return m_grid; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

public:
    // Grid events.
    void OnChangeGrid(LONG col, LONG row);
    void OnKeyDownGrid(short* keyCode, short shift);
    void OnRightClickGrid(short clickType, LONG col, LONG row, LONG x, LONG y);

    // The buttons.
    void OnSortDan();
    void OnSortRetu();
    void OnKouNo();
    void OnHokan();
    void OnHan();
    void OnBikou();
    void OnDetail();
    void OnHelp();

    // Model and grid.
    void Fill();
    void FillRow(LONG row);
    void LockRow(LONG row);
    void ColorRows();
    void Underlines();
    void ReadRow(LONG row);
    void ReadAll();

private:
    void SetHeadings();
    void OnKindChange(LONG row);
    void OnValueChange(LONG col, LONG row);
    // The interpolation's checks before CalcHokan: 1 when it may run.
    int CheckHokan();

    CAncArray* m_pAnc = nullptr;
    CAncTypeArray* m_pType = nullptr;
    CAncSettei* m_pSettei = nullptr;
    std::function<void(int)> m_changeTab;
    CSpreadSheet6 m_grid;
    CColorTextButton m_helpButton;
};

// The page's template, for the library's resource registration.
DialogTemplate Com120Dlg2Template();
