// The range frame command's dialogs: the settings and options with their exchange and ranges, and the
// move / rotate palette.
#include "slopeworks/frames/Com102_Dlg.h"

#include "slopeworks/frames/FrameOptionCombos.h"
#include "platform/controls/ControlMessages.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/window/MessageBox.h"

#include <cstdlib>

// Shows and edits the settings of the range frame command, which live in one static
// Com102Settings. The settings dialog and its options work alike: OnInitDialog copies the store
// into the members, DoDataExchange moves these to and from the controls and checks ranges, and
// OnOK writes them back only after the checks pass. The settings dialog opens the options on top
// of itself, and its accessors read the store rather than its members, so they also deliver what
// the options confirmed. The palette stands apart and keeps just a mode.
ZV_IMPLEMENT_DYNAMIC(CCom102_Dlg1, CDialog)
ZV_IMPLEMENT_DYNAMIC(CCom102_Dlg2, CDialog)
ZV_IMPLEMENT_DYNAMIC(CCom102_Dlg3, CDialog)

Com102Settings& Com102StoredSettings()
{
    // Constructed with the struct's initial values at the first call. Callers get a reference to
    // the same object, so a write through it is seen by the next reader at once.
    static Com102Settings settings;
    return settings;
}

// ---- Options ------------------------------------------------------------------------------------

CCom102_Dlg3::CCom102_Dlg3(CLTypeArray* lineTypes, CLayerActivation* layers, CWnd* pParent)
    : CDialog(IDD_COM102_OPTIONS, pParent), m_pLTypes(lineTypes), m_pLayers(layers)
{
}

// Runs in both directions, to the controls and back. Each range check directly follows the
// exchange of its own field, because a failed check returns the focus to the control exchanged
// last. The line-type combos are not exchanged here; OnOK reads their choices.
void CCom102_Dlg3::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COM102_CENTER_LAYER, m_layer);
    DDX_Text(pDX, IDC_COM102_ANC_DIAMETER, m_dAncDiameter);
    DDV_MinMaxDouble(pDX, m_dAncDiameter, kCom102DiameterMin, kCom102DiameterMax);
    DDX_Radio(pDX, IDC_COM102_LAYOUT_ALL, m_nLayout);
    DDX_Check(pDX, IDC_COM102_SUBANC, m_bSubAnc);
    DDX_Text(pDX, IDC_COM102_SUBANC_COUNT, m_nSubAncCount);
    DDV_MinMaxInt(pDX, m_nSubAncCount, kCom102SubAncMin, kCom102SubAncMax);
    DDX_Text(pDX, IDC_COM102_HANTI_SIZE, m_dHanti);
    DDX_Text(pDX, IDC_COM102_MIZU_HEIGHT, m_dMizukiri);
    DDV_MinMaxDouble(pDX, m_dMizukiri, kCom102DripMin, kCom102DripMax);
}

BOOL CCom102_Dlg3::OnInitDialog()
{
    const Com102Settings& stored = Com102StoredSettings();
    m_dAncDiameter = stored.ancDiameter;
    m_nLayout = stored.ancLayout;
    m_bSubAnc = stored.subAnc;
    m_nSubAncCount = stored.subAncCount;
    m_dHanti = stored.hantiSize;
    m_dMizukiri = stored.mizukiriHeight;
    FillLineTypeCombo(this, IDC_COM102_ANC_LTYPE, m_ancLType, m_pLTypes, stored.ancLType);
    FillLineTypeCombo(this, IDC_COM102_CENTER_LTYPE, m_centerLType, m_pLTypes, stored.centerLType);
    FillLineTypeCombo(this, IDC_COM102_MIZU_LTYPE, m_mizukiriLType, m_pLTypes, stored.mizukiriLType);
    // The members must be filled before this call, since it runs the exchange that puts them into
    // the controls; set later, the dialog would show the zeros of the class.
    CDialog::OnInitDialog();
    // Has to follow the base call, which attaches m_layer to its window through DDX_Control.
    FillLayerCombo(m_layer, m_pLayers, stored.centerLayer);
    return TRUE;
}

void CCom102_Dlg3::OnOK()
{
    // A value that cannot be read or is out of range, such as 11 auxiliary anchors, gives FALSE:
    // the dialog stays open and the store is unchanged.
    if (!UpdateData(TRUE))
        return;
    Com102Settings& stored = Com102StoredSettings();
    stored.ancDiameter = m_dAncDiameter;
    stored.ancLayout = m_nLayout;
    stored.subAnc = m_bSubAnc;
    stored.subAncCount = m_nSubAncCount;
    stored.hantiSize = m_dHanti;
    stored.mizukiriHeight = m_dMizukiri;
    // A combo left without a choice (a stored type its table does not have) keeps the stored value.
    StoreLineTypeChoice(m_ancLType, stored.ancLType);
    StoreLineTypeChoice(m_centerLType, stored.centerLType);
    StoreLineTypeChoice(m_mizukiriLType, stored.mizukiriLType);
    StoreLayerChoice(m_layer, stored.centerLayer);
    // The values are already stored at this point, so cancelling the settings dialog afterwards
    // does not take them back.
    EndDialog(IDOK);
}

// ---- Settings -----------------------------------------------------------------------------------

CCom102_Dlg1::CCom102_Dlg1(CLTypeArray* lineTypes, CLayerActivation* layers, CWnd* pParent)
    : CDialog(IDD_COM102_FRAME, pParent), m_pLTypes(lineTypes), m_pLayers(layers)
{
}

// The width is exchanged as text and gets its test in OnOK, while the pitches are numbers checked
// here against 500 to 5000.
void CCom102_Dlg1::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_COM102_WIDTH, m_strWidth);
    DDX_Text(pDX, IDC_COM102_PITCH_V, m_dPitchV);
    DDV_MinMaxDouble(pDX, m_dPitchV, kCom102PitchMin, kCom102PitchMax);
    DDX_Text(pDX, IDC_COM102_PITCH_H, m_dPitchH);
    DDV_MinMaxDouble(pDX, m_dPitchH, kCom102PitchMin, kCom102PitchMax);
    DDX_Check(pDX, IDC_COM102_ANCHOR, m_bAnchor);
    DDX_Check(pDX, IDC_COM102_HANTI, m_bHanti);
    DDX_Check(pDX, IDC_COM102_MIZUKIRI, m_bMizukiri);
    DDX_Check(pDX, IDC_COM102_CENTER, m_bCenterLine);
}

BOOL CCom102_Dlg1::OnInitDialog()
{
    const Com102Settings& stored = Com102StoredSettings();
    m_strWidth = stored.width;
    m_dPitchV = stored.pitchV;
    m_dPitchH = stored.pitchH;
    m_bAnchor = stored.anchor;
    m_bHanti = stored.hanti;
    m_bMizukiri = stored.mizukiri;
    m_bCenterLine = stored.centerLine;
    // Comes last because the base call shows the members in the controls.
    return CDialog::OnInitDialog();
}

void CCom102_Dlg1::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // atof reads the leading number and gives 0 where there is none, so an empty text, "abc" and
    // "-5" are all refused. The message then returns the focus to the width, with nothing stored.
    if (std::atof(m_strWidth) <= 0.0) {
        AfxMessageBox(kCom102BadWidth, MB_OK);
        if (CWnd* width = GetDlgItem(IDC_COM102_WIDTH))
            GotoDlgCtrl(width);
        return;
    }
    // Writes only the fields this dialog shows; those of the options were stored by their own
    // OnOK.
    Com102Settings& stored = Com102StoredSettings();
    stored.width = m_strWidth;
    stored.pitchV = m_dPitchV;
    stored.pitchH = m_dPitchH;
    stored.anchor = m_bAnchor;
    stored.hanti = m_bHanti;
    stored.mizukiri = m_bMizukiri;
    stored.centerLine = m_bCenterLine;
    EndDialog(IDOK);
}

BOOL CCom102_Dlg1::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // The result of DoModal is not needed, as the options store their values themselves. No
    // exchange runs here, so entries typed into this dialog but not yet confirmed stay in its
    // controls.
    if (pExtra == nullptr && nCode == BN_CLICKED && nID == (UINT)IDC_COM102_DETAIL) {
        CCom102_Dlg3 options(m_pLTypes, m_pLayers, this);
        options.DoModal();
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Converts full size to paper size: a stored "300" at scale 100 gives 3.0. The scale must not be
// zero, here and in the other length accessors.
double CCom102_Dlg1::GetWidth(double scale) const
{
    return std::atof(Com102StoredSettings().width) / scale;
}
double CCom102_Dlg1::GetPitchV(double scale) const { return Com102StoredSettings().pitchV / scale; }
double CCom102_Dlg1::GetPitchH(double scale) const { return Com102StoredSettings().pitchH / scale; }
double CCom102_Dlg1::GetAncDiameter(double scale) const { return Com102StoredSettings().ancDiameter / scale; }
double CCom102_Dlg1::GetHantiSize(double scale) const { return Com102StoredSettings().hantiSize / scale; }
double CCom102_Dlg1::GetMizukiriHeight(double scale) const { return Com102StoredSettings().mizukiriHeight / scale; }
// From here on the values are flags, counts and indexes, which do not depend on the scale.
int CCom102_Dlg1::GetAnchor() const { return Com102StoredSettings().anchor; }
int CCom102_Dlg1::GetHanti() const { return Com102StoredSettings().hanti; }
int CCom102_Dlg1::GetMizukiri() const { return Com102StoredSettings().mizukiri; }
int CCom102_Dlg1::GetCenterLine() const { return Com102StoredSettings().centerLine; }
int CCom102_Dlg1::GetAncLayout() const { return Com102StoredSettings().ancLayout; }
int CCom102_Dlg1::GetSubAnc() const { return Com102StoredSettings().subAnc; }
// Returns the stored count even when auxiliary anchors are off (2 by default), so callers must
// look at GetSubAnc as well.
int CCom102_Dlg1::GetSubAncCount() const { return Com102StoredSettings().subAncCount; }
int CCom102_Dlg1::GetAncLType() const { return Com102StoredSettings().ancLType; }
int CCom102_Dlg1::GetCenterLType() const { return Com102StoredSettings().centerLType; }
int CCom102_Dlg1::GetMizukiriLType() const { return Com102StoredSettings().mizukiriLType; }
int CCom102_Dlg1::GetCenterLayer() const { return Com102StoredSettings().centerLayer; }

// ---- The move / rotate palette ------------------------------------------------------------------

CCom102_Dlg2::CCom102_Dlg2() : CDialog(IDD_COM102_MOVE, nullptr) {}

void CCom102_Dlg2::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COM102_ROTATE, m_rotate);
    DDX_Control(pDX, IDC_COM102_MOVE, m_move);
}

BOOL CCom102_Dlg2::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Follows the base call, which attaches the buttons; before it, SetMode could record the mode
    // but not show it.
    SetMode(1);
    return TRUE;
}

// Turns a click on either button into the mode, 1 for move and 0 for rotate, and leaves other
// commands to the base class.
BOOL CCom102_Dlg2::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (pExtra == nullptr && nCode == BN_CLICKED && (nID == (UINT)IDC_COM102_ROTATE || nID == (UINT)IDC_COM102_MOVE)) {
        SetMode(nID == (UINT)IDC_COM102_MOVE ? 1 : 0);
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Sets both buttons on every call, even when the mode stays the same: they are plain push buttons
// that spring back after a click, so the active one must be pressed again. Without windows only
// the mode is recorded.
void CCom102_Dlg2::SetMode(int mode)
{
    m_nMode = mode;
    if (m_rotate.m_hWnd != nullptr)
        m_rotate.SetState(mode == 0);
    if (m_move.m_hWnd != nullptr)
        m_move.SetState(mode == 1);
}
