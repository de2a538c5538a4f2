// CLTypeSetDlg3: the line type's fields shown in the controls, the width and style samples, the working
// copy that follows the user's choices, and the check of the dash lengths before the line type is taken.
#include "core/widgets/LTypeSetDlg3.h"

#include "core/widgets/Darvex2Resources.h"
#include "core/widgets/LineTypeSummary.h"
#include "platform/window/MessageBox.h"

namespace {

constexpr const char* kCheckLengthsMessage = "[ スタイルの詳細 ]ボタン をクリックして、長さの設定を確認してください。";

constexpr const char* kWidthNames[kWidthSamples] = {"0.13mm ", "0.18mm ", "0.25mm ", "0.35mm ", "0.5 mm ",
                                                     "0.7 mm ", "1.0 mm ", "1.4 mm ", "2.0 mm "};
// The style combo's order: solid, dotted, dashed, dash-dot, dash-dot-dot, with their segment counts.
constexpr int kStyleOrder[kStyleSamples][2] = {{0, 0}, {2, 2}, {1, 2}, {3, 4}, {4, 6}};

constexpr COLORREF kSampleColor = RGB(0, 0, 0);
constexpr COLORREF kSampleReverse = RGB(255, 255, 255);

// The style combo's index of a style: the combo lists dotted before dashed.
int StyleSelection(int style)
{
    for (int i = 0; i < kStyleSamples; ++i)
        if (kStyleOrder[i][0] == style)
            return i;
    return -1;
}

} // namespace

CLTypeSetDlg3::CLTypeSetDlg3(CWnd* pParent) : CDialog(IDD_LTYPE_DETAIL, pParent) {}

CLTypeSetDlg3::~CLTypeSetDlg3()
{
    DeleteSamples();
}

void CLTypeSetDlg3::SetEditLineType(CLineType2* target)
{
    m_target = target;
    if (target)
        m_work = *target;
}

void CLTypeSetDlg3::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LTYPE_STYLE, m_styleCombo);
    DDX_Control(pDX, IDC_LTYPE_WIDTH, m_widthCombo);
    DDX_Text(pDX, IDC_LTYPE_NAME, m_name);
}

BOOL CLTypeSetDlg3::OnInitDialog()
{
    m_stdColorBtn.SubclassDlgItem(IDC_LTYPE_STD_COLOR, this);
    m_revColorBtn.SubclassDlgItem(IDC_LTYPE_REV_COLOR, this);
    if (m_target) {
        m_stdColorBtn.m_color = (int)m_target->m_stdColor;
        m_revColorBtn.m_color = (int)m_target->m_revColor;
        m_styleSel = StyleSelection(m_target->m_style);
        m_widthSel = m_target->m_width < 1 ? 1 : m_target->m_width - 1;
        m_name = m_target->m_name;
    }
    CDialog::OnInitDialog();
    AddSamples();
    m_styleCombo.SetCurSel(m_styleSel);
    m_widthCombo.SetCurSel(m_widthSel);
    return TRUE;
}

void CLTypeSetDlg3::AddSamples()
{
    DeleteSamples();
    for (int i = 0; i < kWidthSamples; ++i) {
        m_samples[i] = new CLineType2(kWidthNames[i], kStyleSolid, i + 1, kSampleColor, kSampleReverse, i);
        const int index = m_widthCombo.AddString("");
        if (index >= 0)
            m_widthCombo.SetItemDataPtr(index, m_samples[i]);
    }
    const double noSegments[kMaxSegments] = {};
    for (int i = 0; i < kStyleSamples; ++i) {
        CLineType2* sample = new CLineType2("", kStyleOrder[i][0], 1, CLineType2::GetLogWidth(0), kSampleColor,
                                            kSampleReverse, kStyleOrder[i][1], noSegments, i);
        m_samples[kWidthSamples + i] = sample;
        const int index = m_styleCombo.AddString("");
        if (index >= 0)
            m_styleCombo.SetItemDataPtr(index, sample);
    }
}

void CLTypeSetDlg3::DeleteSamples()
{
    for (CLineType2*& sample : m_samples) {
        delete sample;
        sample = nullptr;
    }
}

BOOL CLTypeSetDlg3::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (!pExtra) {
        if (nID == (UINT)IDC_LTYPE_WIDTH && nCode == CBN_SELCHANGE) {
            OnSelchangeWidth();
            return TRUE;
        }
        if (nID == (UINT)IDC_LTYPE_STYLE && nCode == CBN_SELCHANGE) {
            OnSelchangeStyle();
            return TRUE;
        }
        if (nID == (UINT)IDC_LTYPE_STYLE_DETAIL && nCode == BN_CLICKED) {
            OnStyleDetail();
            return TRUE;
        }
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// A width taken from its sample: the width index and the millimetres.
void CLTypeSetDlg3::OnSelchangeWidth()
{
    UpdateData(TRUE);
    m_widthSel = m_widthCombo.GetCurSel();
    auto* sample = static_cast<CLineType2*>(m_widthSel >= 0 ? m_widthCombo.GetItemDataPtr(m_widthSel) : nullptr);
    if (!sample)
        return;
    m_work.m_width = sample->m_width;
    m_work.m_widthMm = sample->m_widthMm;
}

// A style taken from its sample: the style and the segment count; the dash lengths stay the line type's.
void CLTypeSetDlg3::OnSelchangeStyle()
{
    UpdateData(TRUE);
    m_styleSel = m_styleCombo.GetCurSel();
    auto* sample = static_cast<CLineType2*>(m_styleSel >= 0 ? m_styleCombo.GetItemDataPtr(m_styleSel) : nullptr);
    if (!sample)
        return;
    m_work.m_style = sample->m_style;
    m_work.m_segCount = sample->m_segCount;
}

void CLTypeSetDlg3::OnStyleDetail()
{
    CLineTypeSummary summary(nullptr);
    summary.SetEditLineType(&m_work);
    summary.DoModal();
}

// The line type takes the edited fields only when every used dash length is set; its id, in-use flag and
// DXF settings stay.
void CLTypeSetDlg3::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (!m_work.IsValidSectionSetting()) {
        AfxMessageBox(kCheckLengthsMessage, MB_OK);
        return;
    }
    if (m_target) {
        m_target->m_name = m_name;
        m_target->m_style = m_work.m_style;
        m_target->m_width = m_work.m_width;
        m_target->m_widthMm = m_work.m_widthMm;
        m_target->m_segCount = m_work.m_segCount;
        for (int i = 0; i < kMaxSegments; ++i)
            m_target->m_segments[i] = m_work.m_segments[i];
        m_target->m_stdColor = (COLORREF)m_stdColorBtn.m_color;
        m_target->m_revColor = (COLORREF)m_revColorBtn.m_color;
        m_target->CreatePenDirect(0);
    }
    EndDialog(IDOK);
}

void CLTypeSetDlg3::OnDestroy()
{
    DeleteSamples();
    CDialog::OnDestroy();
}
