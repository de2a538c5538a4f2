// The option details of the slope frames from centre lines: data exchange with its ranges, the three
// line-type combos (item = line type + 1) and the layer list, stored as the dialog closes.
#include "slopeworks/frames/Com101_Dlg2.h"

#include "core/geometry/Constants.h"
#include "platform/controls/ControlDefs.h"
#include "slopeworks/frames/Com101Resources.h"
#include "slopeworks/frames/Com101Settings.h"
#include "slopeworks/frames/FrameOptionCombos.h"

ZV_IMPLEMENT_DYNAMIC(CCom101_Dlg2, CDialog)

namespace {

// The ranges the platform checks, full-size mm.
constexpr double kAncDiameterMin = 10.0;
constexpr double kAncDiameterMax = 1000.0;
constexpr double kMizukiriMin = 0.1;
constexpr double kMizukiriMax = 9999.0;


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
    FillLineTypeCombo(this, IDC_COM101_ANC_LTYPE, m_ancLType, m_pLTypes, settings.ancLType);
    FillLineTypeCombo(this, IDC_COM101_GRID_LTYPE, m_gridLType, m_pLTypes, settings.gridLType);
    FillLineTypeCombo(this, IDC_COM101_MIZUKIRI_LTYPE, m_mizukiriLType, m_pLTypes, settings.mizukiriLType);
    if (m_gridLayer.m_hWnd || m_gridLayer.SubclassDlgItem(IDC_COM101_GRID_LAYER, this))
        FillLayerCombo(m_gridLayer, m_pLayers, settings.gridLayer);
    UpdateData(FALSE);
    return TRUE;
}

void CCom101_Dlg2::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The line types and the layer are stored at once; the four values when the main dialog closes.
    Com101Settings& settings = TheCom101Settings();
    StoreLineTypeChoice(m_ancLType, settings.ancLType);
    StoreLineTypeChoice(m_gridLType, settings.gridLType);
    StoreLineTypeChoice(m_mizukiriLType, settings.mizukiriLType);
    StoreLayerChoice(m_gridLayer, settings.gridLayer);
    EndDialog(IDOK);
}
