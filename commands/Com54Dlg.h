// CCom54Dlg: the settings of the perpendicular lines on darvex4's template 207: the pitch, the two
// lengths with their labels, the unit, and whether the lines reach to selected lines instead.
#pragma once

#include "platform/dialogs/Dialog.h"

constexpr UINT IDD_CAD_CROSS_LINES = 207;
constexpr int IDC_CROSS_PITCH = 1004;
constexpr int IDC_CROSS_LENGTH1 = 1006;
constexpr int IDC_CROSS_LENGTH2 = 1007;
constexpr int IDC_CROSS_TANNI = 1008;
constexpr int IDC_CROSS_KOTEI = 1009;
constexpr int IDC_CROSS_LABEL1 = 1010;
constexpr int IDC_CROSS_LABEL2 = 1011;

// The values the three fields accept.
constexpr double kCrossValueMin = 0.0;
constexpr double kCrossValueMax = 999999.0;

class CCom54Dlg : public CDialog {
    ZV_DECLARE_DYNAMIC(CCom54Dlg)
public:
    explicit CCom54Dlg(CWnd* pParent = nullptr);

    int m_bKotei = 0;         // 1: the lines reach to the selected lines
    double m_pitch = 0.0;
    CString m_strLabel1;      // the label of the first length
    double m_length1 = 0.0;
    CString m_strLabel2;
    double m_length2 = 0.0;
    int m_tanni = -1;         // unit: 0 full-size mm, 1 full-size m, 2 paper mm, 3 paper m

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

private:
    // The two lengths count only while the lines do not reach to selected lines.
    void EnableLengths();
};
