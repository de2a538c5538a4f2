// The option details of the slope frames from centre lines: data exchange with its ranges, the three
// line-type combos (item = line type + 1) and the layer list, stored as the dialog closes.
#include "slopeworks/frames/Com101_Dlg2.h"

#include "core/geometry/Constants.h"
#include "core/linetypes/Layer.h"
#include "core/linetypes/LayerActivation.h"
#include "platform/controls/ControlDefs.h"
#include "slopeworks/frames/Com101Resources.h"
#include "slopeworks/frames/Com101Settings.h"

ZV_IMPLEMENT_DYNAMIC(CCom101_Dlg2, CDialog)

namespace {

// The ranges the platform checks, full-size mm.
constexpr double kAncDiameterMin = 10.0;
constexpr double kAncDiameterMax = 1000.0;
constexpr double kMizukiriMin = 0.1;
constexpr double kMizukiriMax = 9999.0;

// The combo item of a stored line type: item 0 is the by-layer choice (-1).
int ItemOfLineType(int lineType) { return lineType + 1; }
int LineTypeOfItem(int item) { return item - 1; }

} // namespace

CCom101_Dlg2::CCom101_Dlg2(CWnd* pParent) : CDialog(IDD_COM101_OPTIONS, pParent) {}

void CCom101_Dlg2::LoadValues()
{
    const Com101Settings& settings = TheCom101Settings();
    m_dAncDiameter = settings.ancDiameter;
    m_dHanti = settings.hantiSize;
    m_bSubAnc = settings.subAnc;
    m_dMizukiri = settings.mizukiriHeight;
}

void CCom101_Dlg2::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_COM101_ANC_DIAMETER, m_dAncDiameter);
    DDV_MinMaxDouble(pDX, m_dAncDiameter, kAncDiameterMin, kAncDiameterMax);
    DDX_Check(pDX, IDC_COM101_SUB_ANC, m_bSubAnc);
    DDX_Text(pDX, IDC_COM101_HANTI_SIZE, m_dHanti);
    DDX_Text(pDX, IDC_COM101_MIZUKIRI_HEIGHT, m_dMizukiri);
    DDV_MinMaxDouble(pDX, m_dMizukiri, kMizukiriMin, kMizukiriMax);
}

BOOL CCom101_Dlg2::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Always the stored values, also when the details were opened before in this run of the main
    // dialog.
    LoadValues();
    const Com101Settings& settings = TheCom101Settings();
    const struct {
        int id;
        CLTypeCombo& combo;
        int lineType;
    } combos[] = {
        {IDC_COM101_ANC_LTYPE, m_ancLType, settings.ancLType},
        {IDC_COM101_GRID_LTYPE, m_gridLType, settings.gridLType},
        {IDC_COM101_MIZUKIRI_LTYPE, m_mizukiriLType, settings.mizukiriLType},
    };
    for (const auto& entry : combos) {
        if (!entry.combo.m_hWnd && !entry.combo.SubclassDlgItem(entry.id, this))
            continue;
        entry.combo.ResetContent();
        if (m_pLTypes)
            entry.combo.SetComboItems(m_pLTypes);
        entry.combo.SetCurSel(ItemOfLineType(entry.lineType));
    }
    if (m_gridLayer.m_hWnd || m_gridLayer.SubclassDlgItem(IDC_COM101_GRID_LAYER, this)) {
        m_gridLayer.ResetContent();
        for (int index = 0; index < kLayerCount; ++index) {
            CLayer* layer = m_pLayers ? m_pLayers->GetLayer(index) : nullptr;
            CString item;
            item.Format("%d [ %s ]", index + 1, layer ? layer->m_name.GetString() : "");
            m_gridLayer.AddString(item);
        }
        m_gridLayer.SetCurSel(settings.gridLayer);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CCom101_Dlg2::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The line types and the layer are stored at once; the four values when the main dialog closes.
    Com101Settings& settings = TheCom101Settings();
    const struct {
        CLTypeCombo& combo;
        int& lineType;
    } combos[] = {
        {m_ancLType, settings.ancLType},
        {m_gridLType, settings.gridLType},
        {m_mizukiriLType, settings.mizukiriLType},
    };
    for (const auto& entry : combos) {
        const int item = entry.combo.m_hWnd ? entry.combo.GetCurSel() : CB_ERR;
        if (item != CB_ERR)
            entry.lineType = LineTypeOfItem(item);
    }
    const int layer = m_gridLayer.m_hWnd ? m_gridLayer.GetCurSel() : CB_ERR;
    if (layer != CB_ERR)
        settings.gridLayer = layer;
    EndDialog(IDOK);
}
