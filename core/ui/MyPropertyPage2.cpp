// The grid page: its values move between the members and the controls by data exchange alone.
#include "core/ui/MyPropertyPage2.h"

ZV_IMPLEMENT_DYNCREATE(CMyPropertyPage2, CPropertyPage)

namespace {

constexpr double kMinGridValue = 0.0;
constexpr double kMaxGridValue = 1000.0;

} // namespace

CMyPropertyPage2::CMyPropertyPage2() : CPropertyPage(IDD_CONFIG_GRID_PAGE) {}

void CMyPropertyPage2::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_GRID_FIRST_EDIT, m_firstGrid);
    DDV_MinMaxDouble(pDX, m_firstGrid, kMinGridValue, kMaxGridValue);
    DDX_Text(pDX, IDC_GRID_SECOND_EDIT, m_secondGrid);
    DDV_MinMaxDouble(pDX, m_secondGrid, kMinGridValue, kMaxGridValue);
    DDX_Radio(pDX, IDC_GRID_FIRST_RADIO, m_firstChoice);
    DDX_Radio(pDX, IDC_GRID_SECOND_RADIO, m_secondChoice);
}
