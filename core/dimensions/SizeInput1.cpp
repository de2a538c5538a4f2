// CSizeInput1: presetting and reading the value box, the current value a command shows in it, and the
// typed value handed to the view.
#include "core/dimensions/SizeInput1.h"

#include "core/dimensions/LengthUnits.h"
#include "core/hostlink/HostProtocol.h"

#include <cmath>

ZV_IMPLEMENT_DYNAMIC(CSizeInput1, CDialog)

int CSizeInput1::sTanni = 0;

namespace {

// A preset value keeps five decimals.
constexpr double kPresetStep = 0.00001;

} // namespace

CSizeInput1::CSizeInput1(CWnd* pParent, CString caption) : CDialog(IDD_SIZE_INPUT, pParent), m_strCaption(caption)
{
}

bool CSizeInput1::HasWindow() const
{
    // A handle alone is not enough: the window behind it may already be gone, and exchanging data
    // with it would fail.
    return m_hWnd != nullptr && ::IsWindow(m_hWnd);
}

BOOL CSizeInput1::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetValCaption(m_strCaption);
    // The shared unit has to be in m_nTanni before UpdateData(FALSE), which carries it into the
    // combo.
    m_nTanni = sTanni;
    // A combo switched off before the window was made stays off.
    if (CWnd* combo = GetDlgItem(IDC_SIZE_TANNI))
        combo->EnableWindow(m_bEnableCombo);
    UpdateData(FALSE);
    return TRUE;
}

void CSizeInput1::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SIZE_VALUE, m_edit);
    DDX_Control(pDX, IDC_SIZE_NOW, m_stNow);
    DDX_Text(pDX, IDC_SIZE_VALUE, m_dValue);
    // The range check works on m_dValue as the line above has just read it, so it must stay behind
    // that exchange.
    DDV_MinMaxDouble(pDX, m_dValue, kSizeInputMin, kSizeInputMax);
    DDX_CBIndex(pDX, IDC_SIZE_TANNI, m_nTanni);
}

void CSizeInput1::SetValCaption(CString caption)
{
    // The caption is stored even without a window; OnInitDialog calls this again with it once the
    // controls exist.
    m_strCaption = caption;
    if (!HasWindow())
        return;
    SetDlgItemText(IDC_SIZE_CAPTION, caption + "＝");
    SetDlgItemText(IDC_SIZE_NOW_CAPTION, "現在の" + caption);
    SetWindowText(caption + "の入力");
}

void CSizeInput1::SetDefault(double v, double scale, int unit)
{
    if (unit == -1)
        unit = sTanni;
    m_nTanni = unit;
    double whole = 0.0;
    double fraction = std::modf(PaperLengthInUnit(v, scale, unit), &whole);
    // Adding 0.5 before truncating rounds values from zero up to the nearest step. For 12.3456789
    // the fraction gives 34567.89, then 34568, and the value becomes 12.34568.
    m_dValue = whole + std::trunc(fraction / kPresetStep + 0.5) * kPresetStep;
    if (HasWindow())
        UpdateData(FALSE);
}

double CSizeInput1::GetValue()
{
    // The exchange covers all fields, so this refreshes the unit as well as the value. Without a
    // window the stored value is returned.
    if (HasWindow())
        UpdateData(TRUE);
    return m_dValue;
}

int CSizeInput1::GetTanni()
{
    if (HasWindow())
        UpdateData(TRUE);
    return m_nTanni;
}

void CSizeInput1::SetFocusValue(double v)
{
    if (!HasWindow()) {
        m_dValue = v;
        return;
    }
    SetActiveWindow();
    // Reading first picks up the unit now chosen in the combo; otherwise the write below would put
    // an older m_nTanni back. The value read along with it is overwritten by v.
    UpdateData(TRUE);
    m_dValue = v;
    UpdateData(FALSE);
    SelectWholeValue();
    if (CWnd* field = GetDlgItem(IDC_SIZE_VALUE))
        field->SendMessage(EM_SCROLLCARET);
}

void CSizeInput1::EnableCombo(int on)
{
    m_bEnableCombo = on;
    if (!HasWindow())
        return;
    if (CWnd* combo = GetDlgItem(IDC_SIZE_TANNI))
        combo->EnableWindow(on);
}

void CSizeInput1::ReaveClose(int close)
{
    m_bReaveClose = close;
}

void CSizeInput1::OnOK()
{
    // A refused value has been reported and keeps the field; nothing goes out.
    if (!UpdateData(TRUE))
        return;
    // The view gets the address of m_dValue, not the number. SendMessage returns only after the
    // view has handled it, so the box may close afterwards. A unit of -1 tells the view that the
    // combo is off.
    if (CWnd* view = GetViewPtr())
        view->SendMessage(WM_CAD_VALUE_ENTERED, (WPARAM)&m_dValue, m_bEnableCombo == 1 ? (LPARAM)m_nTanni : (LPARAM)-1);
    if (m_bReaveClose == 1)
        CDialog::OnOK();
}

BOOL CSizeInput1::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // Only the plain notification, without pExtra, is taken here; everything else goes on through
    // the base class routing.
    if (!pExtra && nID == (UINT)IDC_SIZE_TANNI && nCode == CBN_SELCHANGE) {
        OnSelchangeTanniCombo();
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CSizeInput1::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_CAD_SHOW_VALUE) {
        LRESULT result = OnDispParam(wParam, lParam);
        if (pResult)
            *pResult = result;
        return TRUE;
    }
    return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}

LRESULT CSizeInput1::OnDispParam(WPARAM wParam, LPARAM lParam)
{
    // A message without its value has nothing to show.
    if (wParam == 0)
        return 0;
    // wParam is an address in the sender's memory, so the double must stay alive until the message
    // has been handled.
    double value = *reinterpret_cast<const double*>(wParam);
    // With the combo off the value is shown as it came, and the scale in lParam is ignored.
    if (m_bEnableCombo == 1)
        value = PaperLengthInUnit(value, (double)(int)lParam, m_nTanni);
    CString text;
    text.Format("%lf", value);
    SetDlgItemText(IDC_SIZE_NOW, text);
    return 0;
}

void CSizeInput1::OnSelchangeTanniCombo()
{
    // m_nTanni still holds the previous unit until the controls are read, so the shared unit may
    // be set only afterwards.
    UpdateData(TRUE);
    sTanni = m_nTanni;
}

void CSizeInput1::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
    if (bShow)
        SelectWholeValue();
}

void CSizeInput1::SelectWholeValue()
{
    if (CWnd* field = GetDlgItem(IDC_SIZE_VALUE)) {
        // The field takes the focus first, then 0 to -1 selects its whole text, so that typing
        // replaces the value.
        field->SetFocus();
        field->SendMessage(EM_SETSEL, 0, -1);
    }
}
