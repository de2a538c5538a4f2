// The net dialog: the design loaded into the fields and applied back, the width and height worked out
// when a field is left, the overhang lengths enabled by their checks, the preview, and the two settings
// dialogs.
#include "slopeworks/nets/Com130_MainDlg.h"

#include "slopeworks/shared/DialogHelpers.h"

#include "slopeworks/nets/Com130DefSuuDlg.h"
#include "slopeworks/nets/Com130Dlg1.h"
#include "slopeworks/nets/Com130Setting.h"

#include "platform/controls/ControlMessages.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/gdi/Dc.h"
#include "platform/window/MessageBox.h"

// Moves a net design between the dialog's controls, its own members and the CCom130Setting behind
// m_pSetting. Load copies the setting to the members and on to the controls; Apply goes the other
// way. OnCmdMsg sends a field that is left through Apply, RecalcArea and Load, so the setting
// works out the width and height shown, while the overhang checks and form buttons apply and
// redraw. OK applies once more and can be refused.
CCom130_MainDlg::CCom130_MainDlg(CWnd* pParent) : CDialog(IDD_COM130_MAIN, pParent) {}

// Each range check directly follows the exchange of its own field, so a refusal puts the focus
// there. A refusal also ends the exchange: members listed further down, such as the pitches after
// a count, keep their earlier values.
void CCom130_MainDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_COM130_WIDTH, m_width);
    DDX_Text(pDX, IDC_COM130_HEIGHT, m_height);
    DDX_Radio(pDX, IDC_COM130_FORM, m_form);
    DDX_Radio(pDX, IDC_COM130_SIZE, m_size);
    DDX_Check(pDX, IDC_COM130_V_OVERHANG_ON, m_vOverhangOn);
    DDX_Check(pDX, IDC_COM130_H_OVERHANG_ON, m_hOverhangOn);
    DDX_Check(pDX, IDC_COM130_TOP_OVERHANG_ON, m_topOverhangOn);
    DDX_Text(pDX, IDC_COM130_V_OVERHANG, m_vOverhang);
    DDX_Text(pDX, IDC_COM130_H_OVERHANG, m_hOverhang);
    DDX_Text(pDX, IDC_COM130_TOP_OVERHANG, m_topOverhang);
    DDX_Control(pDX, IDC_COM130_PREVIEW, m_preview);
    DDX_Text(pDX, IDC_COM130_V_COUNT, m_vCount);
    DDV_MinMaxUInt(pDX, m_vCount, 0, kMaxNetRopeCount);
    DDX_Text(pDX, IDC_COM130_H_COUNT, m_hCount);
    DDV_MinMaxUInt(pDX, m_hCount, 0, kMaxNetRopeCount);
    DDX_Check(pDX, IDC_COM130_ADD_DRAWING, m_addDrawing);
    DDX_Check(pDX, IDC_COM130_ADD_TABLE, m_addTable);
    DDX_Text(pDX, IDC_COM130_H_PITCH, m_hPitch);
    DDX_Text(pDX, IDC_COM130_V_PITCH, m_vPitch);
    DDX_Text(pDX, IDC_COM130_SCALE, m_scale);
    DDV_MinMaxUInt(pDX, m_scale, kMinNetScale, kMaxNetScale);
}

void CCom130_MainDlg::Load()
{
    if (m_pSetting == nullptr)
        return;
    const CCom130Setting& s = *m_pSetting;
    // A negative count would turn into a huge unsigned number, so it is shown as 0.
    m_vCount = (UINT)(s.m_vCount > 0 ? s.m_vCount : 0);
    m_hCount = (UINT)(s.m_hCount > 0 ? s.m_hCount : 0);
    m_vPitch = s.m_vPitch;
    m_hPitch = s.m_hPitch;
    m_width = s.m_width;
    m_height = s.m_height;
    m_form = s.m_form;
    m_size = s.m_size;
    m_vOverhangOn = s.m_vOverhangOn;
    m_hOverhangOn = s.m_hOverhangOn;
    m_topOverhangOn = s.m_topOverhangOn;
    m_vOverhang = s.m_vOverhang;
    m_hOverhang = s.m_hOverhang;
    m_topOverhang = s.m_topOverhang;
    // The cast cuts off the fraction; the added 0.1 makes a scale held as 49.9999 show as 50, not
    // 49.
    m_scale = (UINT)(s.m_scale + 0.1);
    UpdateData(FALSE);
}

// Width and height are not copied, since RecalcArea works them out. The setting is written even
// when UpdateData returns FALSE, so a caller that must stop on a refused value has to test the
// result, as OnOK does.
BOOL CCom130_MainDlg::Apply()
{
    const BOOL read = UpdateData(TRUE);
    if (m_pSetting == nullptr)
        return read;
    CCom130Setting& s = *m_pSetting;
    s.SetScale((double)m_scale);
    s.SetPatternID(m_form, m_size);
    s.m_vCount = (int)m_vCount;
    s.m_hCount = (int)m_hCount;
    s.m_vPitch = m_vPitch;
    s.m_hPitch = m_hPitch;
    s.m_vOverhangOn = m_vOverhangOn;
    s.m_hOverhangOn = m_hOverhangOn;
    s.m_topOverhangOn = m_topOverhangOn;
    s.m_vOverhang = m_vOverhang;
    s.m_hOverhang = m_hOverhang;
    s.m_topOverhang = m_topOverhang;
    return read;
}

BOOL CCom130_MainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CCom130Setting::ParseProfString();
    // The width and height shown are those of the counts and pitches, not of the last drawing made.
    if (m_pSetting != nullptr)
        m_pSetting->RecalcArea();
    // Load comes first because OnOverhangChecks starts with Apply, which would otherwise write the
    // members' initial values over the design.
    Load();
    OnOverhangChecks();
    return TRUE;
}

void CCom130_MainDlg::ShowPreview()
{
    if (m_pSetting != nullptr && m_preview.m_hWnd != nullptr)
        m_pSetting->ShowPreview(&m_preview);
}

void CCom130_MainDlg::DrawPreviewOn(CDC& dc)
{
    if (m_pSetting == nullptr || m_preview.m_hWnd == nullptr)
        return;
    // The device context is the dialog's, not the picture control's, so the control's rectangle is
    // turned from screen into dialog coordinates.
    CRect place;
    m_preview.GetWindowRect(&place);
    ScreenToClient(&place);
    m_pSetting->DrawPreview(&dc, place);
}

void CCom130_MainDlg::OnPaint()
{
    // The preview is drawn on the control's own device context, yet this object is needed: it
    // validates the update region, without which Windows keeps sending WM_PAINT.
    CPaintDC dc(this);
    ShowPreview();
}

BOOL CCom130_MainDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The dialog's picture asks for the preview under the controls.
    if (PaintIntoPicture(message, wParam, pResult, [this](CDC& dc) { DrawPreviewOn(dc); }))
        return TRUE;
    return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}

void CCom130_MainDlg::OnOverhangChecks()
{
    // Apply brings the new check states into the members tested below. The length in a disabled
    // field is still read and kept.
    Apply();
    if (CWnd* edit = GetDlgItem(IDC_COM130_V_OVERHANG))
        edit->EnableWindow(m_vOverhangOn != 0);
    if (CWnd* edit = GetDlgItem(IDC_COM130_H_OVERHANG))
        edit->EnableWindow(m_hOverhangOn != 0);
    if (CWnd* edit = GetDlgItem(IDC_COM130_TOP_OVERHANG))
        edit->EnableWindow(m_topOverhangOn != 0);
    ShowPreview();
}

void CCom130_MainDlg::OnFieldLeft()
{
    Apply();
    // The order matters: RecalcArea works on the values just applied, and Load shows its result.
    if (m_pSetting != nullptr)
        m_pSetting->RecalcArea();
    Load();
    ShowPreview();
}

void CCom130_MainDlg::OnPartsSettings()
{
    UpdateData(TRUE);
    if (m_pSetting == nullptr)
        return;
    m_pSetting->SetPatternID(m_form, m_size);
    CCom130Dlg1 dialog(m_pSetting, this);
    // The strings follow the tables only on IDOK; after any other result they hold the former
    // values, which the next ParseProfString puts back into the tables.
    if (dialog.DoModal() == IDOK)
        CCom130Setting::MakeProfString();
}

void CCom130_MainDlg::OnQuantitySettings()
{
    CCom130DefSuuDlg dialog(this);
    dialog.DoModal();
}

void CCom130_MainDlg::OnOK()
{
    if (!FocusOnButtonOrMoveOn(*this, IDOK))
        return;
    // A refused value keeps the dialog open with the focus on its field.
    if (!Apply())
        return;
    // Counts whose drawing would be too large are refused before anything is made.
    if (m_pSetting != nullptr && (m_addDrawing == 1 || m_addTable == 1) && !m_pSetting->IsDrawable()) {
        CString text;
        text.Format(kCom130TooManyRopes, CCom130Setting::kMaxRopeCrossings);
        AfxMessageBox(text, MB_OK);
        GotoDlgCtrl(GetDlgItem(IDC_COM130_V_COUNT));
        return;
    }
    // Ends the dialog directly; CDialog::OnOK would read the fields a second time.
    EndDialog(IDOK);
}

BOOL CCom130_MainDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // A null pExtra marks a plain control notification; other routing, such as a command state
    // update, passes a pointer and goes to the base class.
    if (pExtra == nullptr && nCode == EN_KILLFOCUS) {
        switch ((int)nID) {
        case IDC_COM130_V_COUNT:
        case IDC_COM130_V_PITCH:
        case IDC_COM130_H_COUNT:
        case IDC_COM130_H_PITCH:
        case IDC_COM130_V_OVERHANG:
        case IDC_COM130_H_OVERHANG:
        case IDC_COM130_TOP_OVERHANG:
            OnFieldLeft();
            return TRUE;
        default:
            break;
        }
    }
    if (pExtra == nullptr && nCode == BN_CLICKED) {
        switch ((int)nID) {
        case IDC_COM130_V_OVERHANG_ON:
        case IDC_COM130_H_OVERHANG_ON:
        case IDC_COM130_TOP_OVERHANG_ON:
            OnOverhangChecks();
            return TRUE;
        case IDC_COM130_FORM:
        case IDC_COM130_FORM_POCKET:
            // No RecalcArea is needed here, as DrawPreview calls it. The form changes the picture
            // because a pocket net has no horizontal auxiliary ropes.
            Apply();
            ShowPreview();
            return TRUE;
        case IDC_COM130_PARTS:
            OnPartsSettings();
            return TRUE;
        case IDC_COM130_QUANTITY:
            OnQuantitySettings();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
