// The frame settings of the slope frames from centre lines: the width combo, the option checks, the
// option details, and the check that the width begins with a number.
#include "slopeworks/frames/Com101_Dlg.h"

#include "platform/controls/ControlDefs.h"
#include "slopeworks/frames/Com101Resources.h"
#include "slopeworks/frames/Com101Settings.h"

#include <cstdlib>
#include <cstring>

ZV_IMPLEMENT_DYNAMIC(CCom101_Dlg, CDialog)

namespace {

// The characters a width may begin with; a text without such a beginning is refused.
constexpr const char* kNumberCharacters = "0123456789.";
constexpr const char* kNotANumber = "数値のみ有効です。";
constexpr const char* kWidthCaption = "フレーム幅";

} // namespace

CCom101_Dlg::CCom101_Dlg(CWnd* pParent) : CDialog(IDD_COM101_FRAME, pParent) {}

void CCom101_Dlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_COM101_ANCHOR, m_bAnchor);
    DDX_Check(pDX, IDC_COM101_HANTI, m_bHanti);
    DDX_Check(pDX, IDC_COM101_MIZUKIRI, m_bMizukiri);
    DDX_Check(pDX, IDC_COM101_GRID_MARK, m_bGridMark);
}

BOOL CCom101_Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const Com101Settings& settings = TheCom101Settings();
    m_bAnchor = settings.anchor;
    m_bHanti = settings.hanti;
    m_bMizukiri = settings.mizukiri;
    m_bGridMark = settings.gridMark;
    m_strWidth = settings.width;
    m_dlg2.LoadValues();
    UpdateData(FALSE);
    // The stored width is selected; a width the list lacks is added to it first. The whole text is
    // looked for, so that a stored "30" is not shown as the item "300" it begins.
    if (m_comboWidth.m_hWnd || m_comboWidth.SubclassDlgItem(IDC_COM101_WIDTH, this)) {
        int item = m_comboWidth.FindStringExact(-1, m_strWidth);
        if (item == CB_ERR)
            item = m_comboWidth.AddString(m_strWidth);
        m_comboWidth.SetCurSel(item);
    }
    return TRUE;
}

void CCom101_Dlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CString text;
    if (m_comboWidth.m_hWnd)
        m_comboWidth.GetWindowText(text);
    if (std::strspn(text.GetString(), kNumberCharacters) == 0) {
        MessageBox(kNotANumber, kWidthCaption, MB_OK);
        return;
    }
    m_strWidth = text;
    Com101Settings& settings = TheCom101Settings();
    settings.width = m_strWidth;
    settings.ancDiameter = m_dlg2.m_dAncDiameter;
    settings.hantiSize = m_dlg2.m_dHanti;
    settings.subAnc = m_dlg2.m_bSubAnc;
    settings.mizukiriHeight = m_dlg2.m_dMizukiri;
    settings.anchor = m_bAnchor;
    settings.hanti = m_bHanti;
    settings.mizukiri = m_bMizukiri;
    settings.gridMark = m_bGridMark;
    EndDialog(IDOK);
}

BOOL CCom101_Dlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (!pExtra && nID == (UINT)IDC_COM101_OPTIONS && nCode == BN_CLICKED) {
        m_dlg2.DoModal();
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

double CCom101_Dlg::GetWidth() const { return std::atof(m_strWidth.GetString()); }
double CCom101_Dlg::GetAncDiameter() const { return TheCom101Settings().ancDiameter; }
double CCom101_Dlg::GetHantiSize() const { return TheCom101Settings().hantiSize; }
double CCom101_Dlg::GetMizukiriHeight() const { return TheCom101Settings().mizukiriHeight; }
int CCom101_Dlg::GetSubAnc() const { return TheCom101Settings().subAnc; }
int CCom101_Dlg::GetAncLType() const { return TheCom101Settings().ancLType; }
int CCom101_Dlg::GetGridLType() const { return TheCom101Settings().gridLType; }
int CCom101_Dlg::GetMizukiriLType() const { return TheCom101Settings().mizukiriLType; }
int CCom101_Dlg::GetGridLayer() const { return TheCom101Settings().gridLayer; }
