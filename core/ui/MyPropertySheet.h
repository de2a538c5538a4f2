// CMyPropertySheet: the host's modal settings dialog: display colours, grid values and the slider
// page. The host hands the values in, runs it and reads them back; the sheet reopens at the page it
// was last closed on.
#pragma once

#include "core/ui/ConfigParams.h"
#include "core/ui/MyPropertyPage1.h"
#include "core/ui/MyPropertyPage2.h"
#include "core/ui/MyPropertyPage3.h"
#include "platform/dialogs/PropertySheet.h"

// The sheet's caption (a string of the host).
constexpr UINT IDS_CONFIG_SHEET_CAPTION = 103;
// A limit of the slider page handed out or in as switched off.
constexpr int kNoLimit = 0x7FFFFFFF;

class CMyPropertySheet : public CPropertySheet {
    ZV_DECLARE_DYNAMIC(CMyPropertySheet)
public:
    explicit CMyPropertySheet(CWnd* pParentWnd = nullptr);

    CMyPropertyPage1 m_page1;
    CMyPropertyPage2 m_page2;
    CMyPropertyPage3 m_page3;

    // The page that was active when a sheet was last closed; the next sheet opens there.
    static int Page;

    void SetConfig(CONFIGPARAMS* config);
    void GetConfig(CONFIGPARAMS* config) const;
    void SetGridSettings(double firstGrid, double secondGrid, int firstChoice, int secondChoice);
    void GetGridSettings(double& firstGrid, double& secondGrid, int& firstChoice, int& secondChoice) const;
    // A limit of kNoLimit switches that limit off (the page then shows its default value).
    void SetPage3Settings(int firstLimit, int secondLimit, int sliderPosition, int countOn, int count);
    void GetPage3Settings(int& firstLimit, int& secondLimit, int& sliderPosition, int& countOn, int& count) const;

    void OnShowWindow(BOOL bShow, UINT nStatus) override;
    void OnDestroy() override;
};
