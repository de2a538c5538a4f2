// CMyPropertyPage3: the slider page of the settings sheet: a slider, two limits that can each be
// switched off, and a count that can be switched on.
#pragma once

#include "platform/controls/SliderCtrl.h"
#include "platform/dialogs/PropertyPage.h"

constexpr UINT IDD_CONFIG_SLIDER_PAGE = 186;
constexpr int IDC_SLIDER = 1146;
constexpr int IDC_FIRST_LIMIT_EDIT = 1147;
constexpr int IDC_SECOND_LIMIT_EDIT = 1148;
constexpr int IDC_SLIDER_RESET = 1149;
constexpr int IDC_FIRST_LIMIT_OFF = 1150;
constexpr int IDC_SECOND_LIMIT_OFF = 1151;
constexpr int IDC_COUNT_EDIT = 1189;
constexpr int IDC_COUNT_ON = 1190;

class CMyPropertyPage3 : public CPropertyPage {
    ZV_DECLARE_DYNCREATE(CMyPropertyPage3)
public:
    // The limits the page starts with and the reset button restores.
    static constexpr int kDefaultFirstLimit = 10;
    static constexpr int kDefaultSecondLimit = 50;

    CMyPropertyPage3();

    CSliderCtrl m_slider;
    int m_firstLimit = kDefaultFirstLimit;
    int m_secondLimit = kDefaultSecondLimit;
    int m_firstLimitOff = 0;    // check 1150
    int m_secondLimitOff = 0;   // check 1151
    int m_countOn = 0;          // check 1190
    int m_count = 0;            // below its range: the host sets it before the page is shown
    int m_sliderPos = 0;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL OnApply() override;

private:
    // Edit 1147 follows check 1150 (enabled while clear), 1148 follows 1151, 1189 follows 1190
    // (enabled while set); 0 applies the rule to all three.
    void EnableEdits(int checkId = 0);
    void Reset();
};
