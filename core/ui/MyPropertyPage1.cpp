// The colour page: colour combos and switches copied into the caller's configuration as they change,
// and the preview drawn with the chosen colours.
#include "core/ui/MyPropertyPage1.h"

#include "platform/gdi/Gdi.h"

ZV_IMPLEMENT_DYNCREATE(CMyPropertyPage1, CPropertyPage)

namespace {

// How far the preview's grid frame stands inside control 1076, in pixels.
constexpr int kPreviewInset = 5;

} // namespace

CMyPropertyPage1::CMyPropertyPage1() : CPropertyPage(IDD_CONFIG_COLOR_PAGE) {}

void CMyPropertyPage1::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_WHITE_DRAW_CHECK, m_check1015);
    DDX_Check(pDX, IDC_SECOND_SWITCH_CHECK, m_check1016);
}

BOOL CMyPropertyPage1::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    const struct {
        UINT id;
        CDrawCombo& combo;
        int color;
    } combos[] = {
        {IDC_BACK_COLOR_COMBO, m_backCombo, m_config.BackColor},
        {IDC_GRID_COLOR_COMBO, m_gridCombo, m_config.GridColor},
        {IDC_RUB_COLOR_COMBO, m_rubCombo, m_config.RubberColor},
        {IDC_SNAP_COLOR_COMBO, m_snapCombo, m_config.SnapColor},
    };
    // Each combo lists its preset colours and selects the configured one when it is among them.
    for (const auto& entry : combos) {
        if (entry.combo.m_hWnd || entry.combo.SubclassDlgItem(entry.id, this)) {
            entry.combo.ResetContent();
            entry.combo.SetComboItems(entry.color);
        }
    }
    m_check1015 = m_config.WhiteDraw;
    m_check1016 = m_config.SecondSwitch;
    UpdateData(FALSE);
    return TRUE;
}

COLORREF CMyPropertyPage1::SelectedColor(const CComboBox& combo, int configured)
{
    int item = combo.m_hWnd ? combo.GetCurSel() : CB_ERR;
    if (item == CB_ERR)
        return (COLORREF)configured;
    return (COLORREF)combo.GetItemData(item);
}

int32_t* CMyPropertyPage1::ColorFieldOf(UINT comboId)
{
    switch (comboId) {
    case IDC_BACK_COLOR_COMBO: return &m_config.BackColor;
    case IDC_GRID_COLOR_COMBO: return &m_config.GridColor;
    case IDC_RUB_COLOR_COMBO: return &m_config.RubberColor;
    case IDC_SNAP_COLOR_COMBO: return &m_config.SnapColor;
    default: return nullptr;
    }
}

CComboBox* CMyPropertyPage1::ComboOf(UINT comboId)
{
    switch (comboId) {
    case IDC_BACK_COLOR_COMBO: return &m_backCombo;
    case IDC_GRID_COLOR_COMBO: return &m_gridCombo;
    case IDC_RUB_COLOR_COMBO: return &m_rubCombo;
    case IDC_SNAP_COLOR_COMBO: return &m_snapCombo;
    default: return nullptr;
    }
}

BOOL CMyPropertyPage1::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (nCode == CBN_SELENDOK) {
        int32_t* field = ColorFieldOf(nID);
        CComboBox* combo = ComboOf(nID);
        if (field && combo) {
            int item = combo->GetCurSel();
            if (item != CB_ERR)
                *field = (int32_t)combo->GetItemData(item);
            DrawPreview();
            return TRUE;
        }
    }
    if (nCode == BN_CLICKED && nID == (UINT)IDC_WHITE_DRAW_CHECK) {
        UpdateData(TRUE);
        m_config.WhiteDraw = m_check1015;
        DrawPreview();
        return TRUE;
    }
    if (nCode == BN_CLICKED && nID == (UINT)IDC_SECOND_SWITCH_CHECK) {
        UpdateData(TRUE);
        m_config.SecondSwitch = m_check1016;
        return TRUE;
    }
    return CPropertyPage::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMyPropertyPage1::OnPaint()
{
    {
        CPaintDC dc(this);   // completes the page's own painting
    }
    DrawPreview();
}

void CMyPropertyPage1::DrawPreview()
{
    CWnd* previewWnd = m_hWnd ? GetDlgItem(IDC_COLOR_PREVIEW) : nullptr;
    if (!previewWnd)
        return;
    const COLORREF backColor = SelectedColor(m_backCombo, m_config.BackColor);
    const COLORREF gridColor = SelectedColor(m_gridCombo, m_config.GridColor);
    const COLORREF rubColor = SelectedColor(m_rubCombo, m_config.RubberColor);
    const COLORREF snapColor = SelectedColor(m_snapCombo, m_config.SnapColor);

    CClientDC dc(previewWnd);
    CRect client;
    previewWnd->GetClientRect(&client);
    const CRect inner(client.left + kPreviewInset, client.top + kPreviewInset, client.right - kPreviewInset,
                      client.bottom - kPreviewInset);

    // 1. The background; its brush stays selected and fills the grid frame too.
    dc.SetBkMode(TRANSPARENT);
    CBrush backBrush(backColor);
    CBrush* oldBrush = dc.SelectObject(&backBrush);
    dc.FillRect(&client, &backBrush);

    // 2. The grid: its frame and its centre lines.
    CPen gridPen(PS_SOLID, 1, gridColor);
    CPen* oldPen = dc.SelectObject(&gridPen);
    dc.Rectangle(&inner);
    CPen gridDotPen(PS_DOT, 1, gridColor);
    dc.SelectObject(&gridDotPen);
    const int middleY = (inner.top + inner.bottom) / 2;
    const int middleX = (inner.left + inner.right) / 2;
    dc.MoveTo(inner.left, middleY);
    dc.LineTo(inner.right, middleY);
    dc.MoveTo(middleX, inner.top);
    dc.LineTo(middleX, inner.bottom);

    // 3. The rubber band.
    CPen rubPen(PS_SOLID, 1, rubColor);
    dc.SelectObject(&rubPen);
    dc.MoveTo(30, inner.bottom - 10);
    dc.LineTo(inner.right - 20, inner.top + 40);

    // 4. The snap marks, hollow.
    dc.SelectStockObject(HOLLOW_BRUSH);
    CPen snapPen(PS_SOLID, 1, snapColor);
    dc.SelectObject(&snapPen);
    dc.Rectangle(10, 10, 50, 30);
    dc.Ellipse(30, 20, 70, 60);

    // 5. A sample entity in the drawing colour: a box and a small cross.
    dc.SelectStockObject(m_config.WhiteDraw ? WHITE_PEN : BLACK_PEN);
    dc.Rectangle(inner.right - 50, inner.bottom - 30, inner.right - 10, inner.bottom - 10);
    dc.MoveTo(inner.right - 25, inner.top + 40);
    dc.LineTo(inner.right - 15, inner.top + 40);
    dc.MoveTo(inner.right - 20, inner.top + 35);
    dc.LineTo(inner.right - 20, inner.top + 45);

    // 6. The context gets its own objects back before ours go.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}
