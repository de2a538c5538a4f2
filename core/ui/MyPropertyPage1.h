// CMyPropertyPage1: the colour page of the settings sheet: the background, grid, rubber-band and
// snap-mark colours, two switches, and a preview of how the drawing will look with them.
#pragma once

#include "core/ui/ConfigParams.h"
#include "core/widgets/DrawCombo.h"
#include "platform/dialogs/PropertyPage.h"

// The page's template and controls (the template is the host's).
constexpr UINT IDD_CONFIG_COLOR_PAGE = 168;
constexpr int IDC_BACK_COLOR_COMBO = 1075;
constexpr int IDC_GRID_COLOR_COMBO = 1010;
constexpr int IDC_RUB_COLOR_COMBO = 1011;
constexpr int IDC_SNAP_COLOR_COMBO = 1012;
constexpr int IDC_WHITE_DRAW_CHECK = 1015;
constexpr int IDC_SECOND_SWITCH_CHECK = 1016;
constexpr int IDC_COLOR_PREVIEW = 1076;

class CMyPropertyPage1 : public CPropertyPage {
    ZV_DECLARE_DYNCREATE(CMyPropertyPage1)
public:
    CMyPropertyPage1();

    int m_check1015 = 0;
    int m_check1016 = 0;
    CONFIGPARAMS m_config{};   // the caller's values; colour changes reach it at once
    CBackColorCombo m_backCombo;
    CGridColorCombo m_gridCombo;
    CRubColorCombo m_rubCombo;
    CSnapColorCombo m_snapCombo;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    void OnPaint() override;

    // Draws the sample of background, grid, rubber band, snap marks and an entity into control 1076.
    void DrawPreview();

private:
    // The colour of a combo's current item; the configured one while nothing is selected.
    static COLORREF SelectedColor(const CComboBox& combo, int configured);
    // The configuration field a colour combo sets; null for another control.
    int32_t* ColorFieldOf(UINT comboId);
    CComboBox* ComboOf(UINT comboId);
};
