// CCom120_Dlg_4: the anchor dialog's second page "配置設定" (template 192): the tiers and columns of the
// anchor grid, which grid points carry an anchor (ticked cells of the layout grid, tier 1 at the bottom)
// and which of them are input or edited anchors (the cell's background), and the survey line of each
// column (the one-row grid above it).
#pragma once

#include "platform/controls/Dispatch.h"
#include "platform/dialogs/Dialog.h"
#include "slopeworks/shared/ColorTextButton.h"
#include "slopeworks/shared/G_Edit.h"
#include "slopeworks/shared/SpreadSheet6.h"

class CAncArray;

constexpr UINT IDD_COM120_DLG_4 = 192;
constexpr int IDC_ANC4_DAN = 1231;          // 段数
constexpr int IDC_ANC4_RETU = 1233;         // 列数
constexpr int IDC_ANC4_MODE_SETTI = 1285;   // 設置
constexpr int IDC_ANC4_MODE_INPUT = 1286;   // 入力
constexpr int IDC_ANC4_MODE_EDIT = 1287;    // 編集
constexpr int IDC_ANC4_GRID = 1166;
constexpr int IDC_ANC4_SOKUSEN = 1167;
constexpr int IDC_ANC4_COUNT = 1332;
constexpr int IDC_ANC4_HELP = 1342;

// The layout grid's right-click menu and its items.
constexpr UINT IDR_ANC4_POPUP = 199;
constexpr UINT ID_ANC4_DELETE_RIGHT = 32782;
constexpr UINT ID_ANC4_DELETE_LEFT = 32783;

// The designation modes.
constexpr int kAncModeSetti = 0;
constexpr int kAncModeInput = 1;
constexpr int kAncModeEdit = 2;

// The backgrounds that carry an anchor's kind.
constexpr COLORREF kAncColorInput = RGB(255, 163, 70);
constexpr COLORREF kAncColorEdit = RGB(200, 255, 255);
constexpr COLORREF kAncColorWhite = RGB(255, 255, 255);

// The grid's limits.
constexpr int kAncMinDan = 1;
constexpr int kAncMinRetu = 1;

class CCom120_Dlg_4 : public CDialog {
    ZV_DECLARE_DYNAMIC(CCom120_Dlg_4)
    ZV_DECLARE_EVENTSINK_MAP()
public:
    explicit CCom120_Dlg_4(CWnd* pParent = nullptr);

    void SetArray(CAncArray* grid);
    // 1: the controls into the grid (Apply); 0: the grid in tier order into the controls.
    void UpdatePage(int bSave);

    // The kind a layout cell shows.
    int ReadKind(LONG col, LONG row);

    CAncArray* m_pAnc = nullptr;
    int m_nMode = kAncModeSetti;
    int m_nRClickRow = -1;
    int m_nRClickCol = -1;

    CG_Edit m_editDan;
    CG_Edit m_editRetu;
    CSpreadSheet6 m_grid;
    CSpreadSheet6 m_gridSokusen;
    CColorTextButton m_btnHelp;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    void OnContextMenu(CWnd*, CPoint) override {}

private:
    // The grids into the anchor grid; nothing while the counts are out of range.
    void Apply();
    // The anchor grid into both grids.
    void Rebuild();
    void ShowCount();
    // A click on the layout grid by the mode: a cell, a column or row heading, or the corner.
    void Click(LONG col, LONG row);
    // The cells a heading click reaches, made placed or removed (place mode) or coloured (other modes).
    void ClickCells(LONG col1, LONG row1, LONG col2, LONG row2);
    void SetCell(LONG col, LONG row, int kind);
    void DeleteRow(bool toLeft);

    void OnChangeCounts(IDispatch*);
    void OnClickGrid(LONG col, LONG row);
    void OnRightClickGrid(short clickType, LONG col, LONG row, LONG x, LONG y);
    void OnTopLeftGrid(LONG oldLeft, LONG oldTop, LONG newLeft, LONG newTop);
    void OnTopLeftSokusen(LONG oldLeft, LONG oldTop, LONG newLeft, LONG newTop);
    void OnChangeSokusen(LONG col, LONG row);
    void OnKeyDownSokusen(short* key, short shift);
    void OnRightClickSokusen(short clickType, LONG col, LONG row, LONG x, LONG y);
};
