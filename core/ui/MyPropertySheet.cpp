// The settings sheet: the values the host hands in and reads back, the page it reopens at, and its
// Apply button kept out of sight.
#include "core/ui/MyPropertySheet.h"

// Values pass straight between the host and the members of three pages that the sheet owns, with
// no range check here. They have to be set before the sheet runs, because each page fills its
// controls from its members when it initialises. They are read back after it closes, and only an
// OK result makes them the user's decision: the colour page writes its configuration at every
// change, so that copy differs even after Cancel.
ZV_IMPLEMENT_DYNAMIC(CMyPropertySheet, CPropertySheet)

int CMyPropertySheet::Page = 0;

CMyPropertySheet::CMyPropertySheet(CWnd* pParentWnd) : CPropertySheet(IDS_CONFIG_SHEET_CAPTION, pParentWnd, 0)
{
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
}

void CMyPropertySheet::SetConfig(CONFIGPARAMS* config)
{
    if (config)
        m_page1.m_config = *config;
}

void CMyPropertySheet::GetConfig(CONFIGPARAMS* config) const
{
    if (config)
        *config = m_page1.m_config;
}

void CMyPropertySheet::SetGridSettings(double firstGrid, double secondGrid, int firstChoice, int secondChoice)
{
    m_page2.m_firstGrid = firstGrid;
    m_page2.m_secondGrid = secondGrid;
    m_page2.m_firstChoice = firstChoice;
    m_page2.m_secondChoice = secondChoice;
}

void CMyPropertySheet::GetGridSettings(double& firstGrid, double& secondGrid, int& firstChoice, int& secondChoice) const
{
    firstGrid = m_page2.m_firstGrid;
    secondGrid = m_page2.m_secondGrid;
    firstChoice = m_page2.m_firstChoice;
    secondChoice = m_page2.m_secondChoice;
}

namespace {

// Splits one outside value into the edit's number and its off switch: 25 gives limit 25, off 0,
// while kNoLimit gives the default, such as 10, and off 1, so the edit never shows the marker.
void SetLimit(int outside, int defaultValue, int& limit, int& off)
{
    off = outside == kNoLimit ? 1 : 0;
    limit = off ? defaultValue : outside;
}

// The number left in a switched-off edit is dropped here.
int GetLimit(int limit, int off) { return off ? kNoLimit : limit; }

} // namespace

void CMyPropertySheet::SetPage3Settings(int firstLimit, int secondLimit, int sliderPosition, int countOn, int count)
{
    SetLimit(firstLimit, CMyPropertyPage3::kDefaultFirstLimit, m_page3.m_firstLimit, m_page3.m_firstLimitOff);
    SetLimit(secondLimit, CMyPropertyPage3::kDefaultSecondLimit, m_page3.m_secondLimit, m_page3.m_secondLimitOff);
    m_page3.m_sliderPos = sliderPosition;
    m_page3.m_countOn = countOn;
    m_page3.m_count = count;
}

void CMyPropertySheet::GetPage3Settings(int& firstLimit, int& secondLimit, int& sliderPosition, int& countOn,
                                        int& count) const
{
    firstLimit = GetLimit(m_page3.m_firstLimit, m_page3.m_firstLimitOff);
    secondLimit = GetLimit(m_page3.m_secondLimit, m_page3.m_secondLimitOff);
    // The page refreshes this member only in OnApply, so it holds the old position until then.
    sliderPosition = m_page3.m_sliderPos;
    countOn = m_page3.m_countOn;
    count = m_page3.m_count;
}

void CMyPropertySheet::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CPropertySheet::OnShowWindow(bShow, nStatus);
    if (bShow)
        SetActivePage(Page);
    if (CWnd* apply = GetDlgItem(ID_APPLY_NOW))
        apply->ShowWindow(SW_HIDE);
}

void CMyPropertySheet::OnDestroy()
{
    // The index is read before the base class handles the destruction, while the sheet still has
    // its window; a negative index leaves the remembered page alone.
    int active = GetActiveIndex();
    if (active >= 0)
        Page = active;
    CPropertySheet::OnDestroy();
}
