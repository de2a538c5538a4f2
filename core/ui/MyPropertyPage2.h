// CMyPropertyPage2: the grid page of the settings sheet: two grid values and two groups of choices.
#pragma once

#include "platform/dialogs/PropertyPage.h"

constexpr UINT IDD_CONFIG_GRID_PAGE = 104;
constexpr int IDC_GRID_FIRST_EDIT = 1104;
constexpr int IDC_GRID_SECOND_EDIT = 1105;
constexpr int IDC_GRID_FIRST_RADIO = 1006;    // first button of the first group
constexpr int IDC_GRID_SECOND_RADIO = 1011;   // first button of the second group

class CMyPropertyPage2 : public CPropertyPage {
    ZV_DECLARE_DYNCREATE(CMyPropertyPage2)
public:
    CMyPropertyPage2();

    double m_firstGrid = 100.0;
    double m_secondGrid = 10.0;
    int m_firstChoice = 0;
    int m_secondChoice = -1;    // none

    void DoDataExchange(CDataExchange* pDX) override;
};
