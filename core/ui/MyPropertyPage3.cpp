// The slider page: the slider with its band and ticks, the two limits with their off switches, the count
// with its on switch, and the reset button.
#include "core/ui/MyPropertyPage3.h"

ZV_IMPLEMENT_DYNCREATE(CMyPropertyPage3, CPropertyPage)

namespace {

constexpr int kSliderMin = 0;
constexpr int kSliderMax = 10;
constexpr int kResetSliderPos = 5;
constexpr int kResetCount = 10;

// Only an edit the user can change is held to its range: a switched-off field keeps what it was given,
// and refusing it would leave the page with no way out but Cancel.
bool IsEditable(CDataExchange* pDX, int editId)
{
    CWnd* edit = pDX->m_pDlgWnd->GetDlgItem(editId);
    return edit && edit->IsWindowEnabled();
}

void ExchangeLimitedInt(CDataExchange* pDX, int editId, int& value, int minValue, int maxValue)
{
    DDX_Text(pDX, editId, value);
    if (IsEditable(pDX, editId))
        DDV_MinMaxInt(pDX, value, minValue, maxValue);
}

} // namespace

CMyPropertyPage3::CMyPropertyPage3() : CPropertyPage(IDD_CONFIG_SLIDER_PAGE) {}

void CMyPropertyPage3::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SLIDER, m_slider);
    ExchangeLimitedInt(pDX, IDC_FIRST_LIMIT_EDIT, m_firstLimit, 0, 999);
    ExchangeLimitedInt(pDX, IDC_SECOND_LIMIT_EDIT, m_secondLimit, 1, 9999);
    DDX_Check(pDX, IDC_FIRST_LIMIT_OFF, m_firstLimitOff);
    DDX_Check(pDX, IDC_SECOND_LIMIT_OFF, m_secondLimitOff);
    DDX_Check(pDX, IDC_COUNT_ON, m_countOn);
    ExchangeLimitedInt(pDX, IDC_COUNT_EDIT, m_count, 1, 30);
}

BOOL CMyPropertyPage3::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_slider.SetRange(kSliderMin, kSliderMax, FALSE);
    m_slider.SetSelection(kSliderMin, kSliderMax);
    m_slider.SetTicFreq(1);
    m_slider.SetPos(m_sliderPos);
    EnableEdits();
    return TRUE;
}

void CMyPropertyPage3::EnableEdits(int checkId)
{
    // The rule follows the boxes as the user sees them, so that it holds even when the exchange before
    // it stopped at a refused value.
    const struct {
        int check;
        int edit;
        bool enabledWhenChecked;
    } rules[] = {
        {IDC_FIRST_LIMIT_OFF, IDC_FIRST_LIMIT_EDIT, false},
        {IDC_SECOND_LIMIT_OFF, IDC_SECOND_LIMIT_EDIT, false},
        {IDC_COUNT_ON, IDC_COUNT_EDIT, true},
    };
    for (const auto& rule : rules) {
        if (checkId != 0 && checkId != rule.check)
            continue;
        CWnd* edit = GetDlgItem(rule.edit);
        if (!edit)
            continue;
        bool checked = IsDlgButtonChecked(rule.check) == BST_CHECKED;
        edit->EnableWindow(checked == rule.enabledWhenChecked);
    }
}

void CMyPropertyPage3::Reset()
{
    // The slider's member follows at OnApply.
    m_slider.SetPos(kResetSliderPos);
    m_firstLimit = kDefaultFirstLimit;
    m_secondLimit = kDefaultSecondLimit;
    m_firstLimitOff = 0;
    m_secondLimitOff = 0;
    m_count = kResetCount;
    m_countOn = 1;
    UpdateData(FALSE);
    EnableEdits();
}

BOOL CMyPropertyPage3::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (nCode == BN_CLICKED) {
        switch (nID) {
        case IDC_FIRST_LIMIT_OFF:
        case IDC_SECOND_LIMIT_OFF:
        case IDC_COUNT_ON:
            UpdateData(TRUE);
            EnableEdits((int)nID);
            return TRUE;
        case IDC_SLIDER_RESET:
            Reset();
            return TRUE;
        default:
            break;
        }
    }
    return CPropertyPage::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMyPropertyPage3::OnApply()
{
    if (m_slider.m_hWnd)
        m_sliderPos = m_slider.GetPos();
    return CPropertyPage::OnApply();
}
