// CCom51Dlg, the scale dialog of the resize command ("拡大率", template 131 of darvex4): the X and Y
// rates, the same rate for both, and whether text sizes scale too.
#pragma once

#include "platform/dialogs/Dialog.h"

constexpr UINT IDD_COM51_RATE = 131;
constexpr int IDC_COM51_RATE_X = 1000;
constexpr int IDC_COM51_RATE_Y = 1001;
constexpr int IDC_COM51_TEXT_SIZE = 1200;
constexpr int IDC_COM51_SAME_RATE = 1201;

// The rates the dialog accepts.
constexpr double kCom51RateMin = 0.01;
constexpr double kCom51RateMax = 100.0;

class CCom51Dlg : public CDialog {
public:
    explicit CCom51Dlg(CWnd* pParent = nullptr);

    double m_dRateX = 1.0;
    int m_bTextSize = 1;
    double m_dRateY = 1.0;
    int m_bSameRate = 1;

protected:
    // The Y rate is open only while the same rate is off.
    BOOL OnInitDialog() override;
    // Both rates between kCom51RateMin and kCom51RateMax.
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

private:
    void OnSameRate();
    void EnableRateY();
};

// The dialog's template, for the library's resource registration.
DialogTemplate Com51RateDialogTemplate();
