// CCom120_HokanDlg: "補間詳細情報" (template 183), read only: the interpolation fields of every anchor in
// the list's order, scrolled to the row the list showed at its top.
#pragma once

#include "platform/dialogs/Dialog.h"
#include "slopeworks/shared/ColorTextButton.h"
#include "slopeworks/shared/SpreadSheet6.h"

class CAncArray;
struct DialogTemplate;

constexpr UINT IDD_COM120_HOKAN = 183;
constexpr int IDC_HOKAN_GRID = 1166;
constexpr int IDC_HOKAN_HELP = 1337;   // "補間方法について"
constexpr LONG kHokanCols = 20;

class CCom120_HokanDlg : public CDialog {
public:
    explicit CCom120_HokanDlg(CWnd* pParent = nullptr);

    // The grid (not owned), the list order (0 tiers, 1 columns) and the top row to show.
    void SetData(CAncArray* pAnc, int nSort, LONG nTopRow);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

private:
    void SetHeadings();
    void FillRow(LONG row);
    void ColorRow(LONG row);

    CAncArray* m_pAnc = nullptr;
    int m_nSort = 0;
    LONG m_nTopRow = 1;
    CSpreadSheet6 m_grid;
    CColorTextButton m_helpButton;
};

DialogTemplate Com120HokanTemplate();
