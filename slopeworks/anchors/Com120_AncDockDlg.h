// CCom120_AncDockDlg: "アンカータイプの統合" (template 181): a run of selected anchor types beside the
// one type they merge into; "統合" puts the merged type in place of the run.
#pragma once

#include "platform/dialogs/Dialog.h"
#include "slopeworks/shared/SpreadSheet6.h"

#include <memory>

class CAncArray;
class CAncType;
class CAncTypeArray;
struct DialogTemplate;

constexpr UINT IDD_COM120_ANCDOCK = 181;
constexpr int IDC_ANCDOCK_SEL = 1166;
constexpr int IDC_ANCDOCK_TOGO = 1167;
constexpr LONG kTypeCols = 11;

// The cells of one type as the type grids show them: sum and per-anchor value; tendon lengths with
// decimals, soil parts empty where unset.
void AncShowTypeRow(CSpreadSheet6* grid, LONG row, const CAncType& type, int decimals);
// The type grids' headings on the two heading rows.
void AncTypeHeadings(CSpreadSheet6* grid);

class CCom120_AncDockDlg : public CDialog {
public:
    explicit CCom120_AncDockDlg(CWnd* pParent = nullptr);
    ~CCom120_AncDockDlg() override;

    // The selected rows, 1-based, first < last.
    void SetRange(int first, int last);
    void SetData(CAncArray* pAnc, CAncTypeArray* pType);

    void MakeTogo();
    void ShowGrid();

    // The merged type (owned until "統合" hands it to the list).
    const CAncType* GetTogo() const { return m_pTogo.get(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_nFirst = 0;
    int m_nLast = 0;
    CAncTypeArray* m_pType = nullptr;
    CAncArray* m_pAnc = nullptr;
    std::unique_ptr<CAncType> m_pTogo;
    CSpreadSheet6 m_gridSel;
    CSpreadSheet6 m_gridTogo;
};

DialogTemplate Com120AncDockTemplate();
