// CCom05_Dlg: the offset dialog of the parallel-line commands on the host's template 182: the distance
// with its unit, the number of copies with its spin, and the placement rule that decides which of them
// count.
#pragma once

#include "platform/controls/SpinButtonCtrl.h"
#include "platform/dialogs/Dialog.h"

// The host's template and its controls.
constexpr UINT IDD_CAD_PARALLEL = 182;
constexpr int IDC_PARA_SPIN = 1011;
constexpr int IDC_PARA_VALUE = 1095;
constexpr int IDC_PARA_HON = 1096;
constexpr int IDC_PARA_RULE_FIXED = 1097;   // placement rule 0: the count at the distance
constexpr int IDC_PARA_RULE_FILL = 1098;    // rule 1: as many as fit up to the pointer
constexpr int IDC_PARA_RULE_SHARE = 1008;   // rule 2: the count shares the distance to the pointer
constexpr int IDC_PARA_TANNI = 1088;

// The values the dialog accepts.
constexpr double kParaValueMin = 0.0;
constexpr double kParaValueMax = 9999999.0;
constexpr int kParaHonMin = 1;
constexpr int kParaHonMax = 10000;

class CCom05_Dlg : public CDialog {
    ZV_DECLARE_DYNAMIC(CCom05_Dlg)
public:
    explicit CCom05_Dlg(CWnd* pParent = nullptr);

    CSpinButtonCtrl m_spin;
    double m_value = 1000.0;   // distance as typed
    int m_haichi = 0;          // placement rule 0, 1 or 2
    int m_hon = 1;             // copies per side
    int m_tanni = 0;           // unit: 0 full-size mm, 1 full-size m, 2 paper mm, 3 paper m
    CString m_strTitle;        // the window text when not empty

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

private:
    // Enables the distance, its unit and the count as the placement rule uses them.
    void EnableForRule(int rule);
};
