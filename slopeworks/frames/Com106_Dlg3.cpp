// The frame quantity input dialog: the fields and their data, the enable rules, the angle, the Enter
// key, the reference buttons and the completeness check of OK.
#include "slopeworks/frames/Com106_Dlg3.h"

#include "slopeworks/frames/Com106Resources.h"
#include "slopeworks/frames/Com106_RefDlgs.h"
#include "slopeworks/shared/NoValue.h"

#include "platform/controls/Controls.h"
#include "platform/window/MessageBox.h"

#include <cmath>

// Moves values between the dialog's controls and a working input through three binding tables, and
// enables only the controls of the checked groups. Opening shows the working input. A click on a
// check box refreshes just the flags, while OK or a new main bar reads every bound control. OK
// then checks the input, has CalcTable fill the working table, and writes both copies to the
// caller's records last, so an incomplete input leaves those records untouched. The caller hands
// over its records before opening the dialog, because OnInitDialog shows the copies taken then.
ZV_IMPLEMENT_DYNAMIC(CCom106_Dlg3, CDialog)

ZV_BEGIN_EVENTSINK_MAP(CCom106_Dlg3, CDialog)
    ZV_ON_EVENT(CCom106_Dlg3, IDC_WAKU_GRADIENT, 1, OnChangeGradient, VTS_DISPATCH)
ZV_END_EVENTSINK_MAP()

namespace {

// The degrees of a half turn as the angle is computed.
constexpr double kPi = 3.141592654;

// A field of the dialog and the member of the input it shows: one of the three kinds.
struct FieldBinding {
    int id;
    // Exactly one of these three pointers is non-null. ShowData and ReadData find the kind of a
    // field by testing them in turn.
    double WAKU_INPUTDATA::*number;
    int WAKU_INPUTDATA::*integer;
    CString WAKU_INPUTDATA::*text;
};

// The three builders keep the rule of one kind per field, so a table entry names only the id and
// the member.
constexpr FieldBinding Number(int id, double WAKU_INPUTDATA::*member) { return {id, member, nullptr, nullptr}; }
constexpr FieldBinding Integer(int id, int WAKU_INPUTDATA::*member) { return {id, nullptr, member, nullptr}; }
constexpr FieldBinding Text(int id, CString WAKU_INPUTDATA::*member) { return {id, nullptr, nullptr, member}; }

// Entry i belongs to m_fields[i], so the position ties a control, its edit object and its member
// together. The number of entries has to equal kFieldCount: a missing one would have id 0 and no
// member, and ReadData would go through a null text pointer.
const FieldBinding kFieldBindings[CCom106_Dlg3::kFieldCount] = {
    Number(IDC_WAKU_LA, &WAKU_INPUTDATA::dLa),
    Number(IDC_WAKU_LB, &WAKU_INPUTDATA::dLb),
    Integer(IDC_WAKU_N, &WAKU_INPUTDATA::nN),
    Integer(IDC_WAKU_WIDTH, &WAKU_INPUTDATA::nWidth),
    Integer(IDC_WAKU_HEIGHT, &WAKU_INPUTDATA::nHeight),
    Text(IDC_WAKU_MORTAR, &WAKU_INPUTDATA::strMortar),
    Number(IDC_WAKU_WM, &WAKU_INPUTDATA::dWm),
    Integer(IDC_WAKU_NM, &WAKU_INPUTDATA::nNm),
    Number(IDC_WAKU_K, &WAKU_INPUTDATA::dK),
    Number(IDC_WAKU_KT, &WAKU_INPUTDATA::dKt),
    Number(IDC_WAKU_KM, &WAKU_INPUTDATA::dKm),
    Integer(IDC_WAKU_MAIN_LEN, &WAKU_INPUTDATA::nMainAnchorLen),
    Integer(IDC_WAKU_NA, &WAKU_INPUTDATA::nNa),
    Integer(IDC_WAKU_SUB_LEN, &WAKU_INPUTDATA::nSubAnchorLen),
    Integer(IDC_WAKU_NB, &WAKU_INPUTDATA::nNb),
    Number(IDC_WAKU_AO, &WAKU_INPUTDATA::dAo),
    Number(IDC_WAKU_GRADIENT, &WAKU_INPUTDATA::dGradient),
    Number(IDC_WAKU_ANGLE, &WAKU_INPUTDATA::dAngle),
    Number(IDC_WAKU_LF, &WAKU_INPUTDATA::dLf),
    Text(IDC_WAKU_MIZUKIRI_SPEC, &WAKU_INPUTDATA::strMizukiri),
};

// The check boxes and the flags they show.
struct CheckBinding {
    int id;
    int WAKU_INPUTDATA::*flag;
};
// The flags are ints holding 1 or 0, and ReadChecks writes exactly those two values.
const CheckBinding kCheckBindings[] = {
    {IDC_WAKU_FUKITSUKE, &WAKU_INPUTDATA::bFukitsuke}, {IDC_WAKU_HOSEI, &WAKU_INPUTDATA::bHosei},
    {IDC_WAKU_ANCHOR, &WAKU_INPUTDATA::bAnchor},       {IDC_WAKU_WAKUNAI, &WAKU_INPUTDATA::bWakunai},
    {IDC_WAKU_MIZUKIRI, &WAKU_INPUTDATA::bMizukiri},
};

// The combos and the bar indexes they show.
struct ComboBinding {
    int id;
    int WAKU_INPUTDATA::*index;
};
// An index of -1 stands for no selection, which is what CB_GETCURSEL returns then and what
// IsComplete tests for.
const ComboBinding kComboBindings[] = {
    {IDC_WAKU_REBAR, &WAKU_INPUTDATA::nRebarIndex},
    {IDC_WAKU_MAIN_BAR, &WAKU_INPUTDATA::nMainAnchorIndex},
    {IDC_WAKU_SUB_BAR, &WAKU_INPUTDATA::nSubAnchorIndex},
};

// Each row's kind and unit.
struct RowTitle {
    const char* kind;
    const char* unit;
};
// Entry i titles row i, so the order must stay in step with WakuRow in Com106_Dlg3Calc.cpp. For
// example, the drip concrete height is entry 7 here and kRowHw = 7 there.
const RowTitle kRowTitles[CWakuSuuryouHyouData::kRows] = {
    {"縦枠長", "m"},
    {"横枠長", "m"},
    {"総枠長", "m"},
    {"格子点数", "ヶ所"},
    {"のり枠長", "m"},
    {"のり面全体面積", "m2"},
    {"水切りコンクリート延長", "m"},
    {"水切りコンクリート高さ", "m"},
    {"吹付モルタル", "m3"},
    {"型枠", "m"},
    {"主鉄筋", "kg"},
    {"主アンカー", "本"},
    {"補助アンカー", "本"},
    {"枠内面積", "m2"},
    {"水切りコンクリート", "m3"},
};

// The test is an exact comparison with the no-value number, so 0 counts as a value that was given.
bool IsSet(double value) { return value != kNoValueDouble; }
bool IsSet(int value) { return value != kNoValueInt; }

} // namespace

CCom106_Dlg3::CCom106_Dlg3(CWnd* pParent) : CDialog(IDD_COM106_DLG3, pParent) {}

void CCom106_Dlg3::SetTableData(CWakuSuuryouHyouData* data)
{
    // The pointer is kept until OK writes through it, so the caller's table must outlive the
    // dialog. With null, the dialog's own default table is used and OnOK skips the write.
    m_pTableOrg = data;
    if (data != nullptr)
        m_table = *data;
}

void CCom106_Dlg3::SetInputData(WAKU_INPUTDATA* data)
{
    m_pInputOrg = data;
    if (data != nullptr)
        m_input = *data;
}

// Searches the binding table by control id. A new field needs its entry there first, since an
// unknown id ends at the first field, La.
CG_Edit& CCom106_Dlg3::Field(int id)
{
    for (int i = 0; i < kFieldCount; ++i)
        if (kFieldBindings[i].id == id)
            return m_fields[i];
    return m_fields[0];   // every id asked for is one of the table's
}

BOOL CCom106_Dlg3::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The edit objects must be attached before anything below runs, because ShowData, UpdateAngle
    // and the enable rules reach the fields through m_fields.
    for (int i = 0; i < kFieldCount; ++i)
        m_fields[i].SubclassDlgItem(kFieldBindings[i].id, this);
    SetRowTitles();
    ShowData();
    // Comes after ShowData because it reads the gradient back from its field.
    UpdateAngle();
    EnableAll();
    m_btnKaisetu.Attach(IDC_WAKU_KAISETU, this, kKaisetuButtonBack, kKaisetuButtonText, kKaisetuButtonDisabled,
                        kKaisetuButtonBevel);
    return TRUE;
}

void CCom106_Dlg3::SetRowTitles()
{
    for (int row = 0; row < CWakuSuuryouHyouData::kRows; ++row) {
        // Overwrites the kinds and units that came with the caller's copied table. Columns 2, 3
        // and 5 are left to CalcTable.
        m_table.SetCellText(1, row, kRowTitles[row].kind);
        m_table.SetCellText(4, row, kRowTitles[row].unit);
    }
}

void CCom106_Dlg3::ShowData()
{
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldBinding& binding = kFieldBindings[i];
        if (binding.id == IDC_WAKU_ANGLE)
            continue;   // brought up to date from the gradient
        // A number or integer without a value fails its test and has no text pointer either, so
        // the field is left as it is and the no-value number is not shown.
        if (binding.number && IsSet(m_input.*binding.number))
            m_fields[i].SetDoubleValue(m_input.*binding.number);
        else if (binding.integer && IsSet(m_input.*binding.integer))
            m_fields[i].SetIntValue(m_input.*binding.integer);
        else if (binding.text)
            m_fields[i].SetText(m_input.*binding.text);
    }
    for (const CheckBinding& check : kCheckBindings)
        CheckDlgButton(check.id, m_input.*check.flag ? BST_CHECKED : BST_UNCHECKED);
    // An index of -1 makes CB_SETCURSEL clear the selection.
    for (const ComboBinding& combo : kComboBindings)
        SendDlgItemMessage(combo.id, CB_SETCURSEL, (WPARAM)(m_input.*combo.index));
}

// Reads the flags alone. The numbers, texts and bar indexes in m_input may lag behind the controls
// until ReadData runs.
void CCom106_Dlg3::ReadChecks()
{
    for (const CheckBinding& check : kCheckBindings)
        m_input.*check.flag = IsDlgButtonChecked(check.id) == BST_CHECKED ? 1 : 0;
}

// Overwrites the bound members of the working input, including the computed angle. IsComplete and
// CalcTable look only at m_input, so this has to run before them.
void CCom106_Dlg3::ReadData()
{
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldBinding& binding = kFieldBindings[i];
        if (binding.number)
            m_input.*binding.number = m_fields[i].GetDoubleValue();
        else if (binding.integer)
            m_input.*binding.integer = (int)m_fields[i].GetIntValue();
        else
            m_input.*binding.text = m_fields[i].GetText();
    }
    ReadChecks();
    for (const ComboBinding& combo : kComboBindings)
        m_input.*combo.index = (int)SendDlgItemMessage(combo.id, CB_GETCURSEL);
}

void CCom106_Dlg3::UpdateAngle()
{
    const double gradient = Field(IDC_WAKU_GRADIENT).GetDoubleValue();
    // The slope is 1:n, so n = 1 gives atan(1) = 45 degrees and n = 0.5 gives atan(2), about
    // 63.43. The no-value test comes first so that the no-value number is not used as a gradient.
    const double angle = IsSet(gradient) ? std::atan(1.0 / gradient) / kPi * 180.0 : 0.0;
    Field(IDC_WAKU_ANGLE).SetDoubleValue(angle);
}

void CCom106_Dlg3::OnChangeGradient(IDispatch*)
{
    // Writing the angle does not lead back here, because the event map binds this handler to the
    // gradient field only.
    UpdateAngle();
}

void CCom106_Dlg3::EnableFukitsuke()
{
    const BOOL fukitsuke = m_input.bFukitsuke != 0;
    // The corrections depend on two checks. With the sprayed material off, K, Kt and Km are
    // disabled even while the corrections box is still checked, and that box is disabled too.
    const BOOL hosei = fukitsuke && m_input.bHosei != 0;
    Field(IDC_WAKU_MORTAR).SetEnabled(fukitsuke);
    Field(IDC_WAKU_WM).SetEnabled(fukitsuke);
    Field(IDC_WAKU_NM).SetEnabled(fukitsuke);
    for (int id : {IDC_WAKU_REBAR, IDC_WAKU_HOSEI})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(fukitsuke);
    for (int id : {IDC_WAKU_K, IDC_WAKU_KT, IDC_WAKU_KM})
        Field(id).SetEnabled(hosei);
}

void CCom106_Dlg3::EnableAnchor()
{
    const BOOL anchor = m_input.bAnchor != 0;
    for (int id : {IDC_WAKU_MAIN_LEN, IDC_WAKU_NA, IDC_WAKU_SUB_LEN, IDC_WAKU_NB})
        Field(id).SetEnabled(anchor);
    // The combos are not among m_fields, so they are enabled through their windows rather than
    // through Field.
    for (int id : {IDC_WAKU_MAIN_BAR, IDC_WAKU_SUB_BAR})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(anchor);
}

void CCom106_Dlg3::EnableWakunai()
{
    Field(IDC_WAKU_AO).SetEnabled(m_input.bWakunai != 0);
}

void CCom106_Dlg3::EnableMizukiri()
{
    // The angle field is not switched here; it follows the gradient through UpdateAngle.
    const BOOL mizukiri = m_input.bMizukiri != 0;
    for (int id : {IDC_WAKU_GRADIENT, IDC_WAKU_LF, IDC_WAKU_MIZUKIRI_SPEC})
        Field(id).SetEnabled(mizukiri);
}

void CCom106_Dlg3::EnableAll()
{
    EnableFukitsuke();
    EnableAnchor();
    EnableWakunai();
    EnableMizukiri();
}

// Handles the dialog's own clicks and the main bar's selection, and returns TRUE to end their
// routing. Other commands, and calls that carry pExtra, go on to the base class.
BOOL CCom106_Dlg3::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (pExtra == nullptr && nCode == BN_CLICKED) {
        switch ((int)nID) {
        case IDC_WAKU_FUKITSUKE:
        case IDC_WAKU_HOSEI:
            // The flags must be read first, since the enable rules judge by m_input and not by the
            // buttons.
            ReadChecks();
            EnableFukitsuke();
            return TRUE;
        case IDC_WAKU_ANCHOR:
            ReadChecks();
            EnableAnchor();
            return TRUE;
        case IDC_WAKU_WAKUNAI:
            ReadChecks();
            EnableWakunai();
            return TRUE;
        case IDC_WAKU_MIZUKIRI:
            ReadChecks();
            EnableMizukiri();
            return TRUE;
        case IDC_WAKU_ANCHOR_REF:
            OnAnchorRef();
            return TRUE;
        case IDC_WAKU_MORTAR_REF:
            OnKikakuRef(0);
            return TRUE;
        case IDC_WAKU_MIZUKIRI_REF:
            OnKikakuRef(1);
            return TRUE;
        case IDC_WAKU_HOSEI_REF:
            OnHoseiRef();
            return TRUE;
        case IDC_WAKU_KAISETU:
            OnKaisetu();
            return TRUE;
        default:
            break;
        }
    }
    if (pExtra == nullptr && nCode == CBN_SELCHANGE && (int)nID == IDC_WAKU_REBAR) {
        // Brings the newly chosen index into m_input before the bar is looked up.
        ReadData();
        if (const DEFORMED_BAR* bar = DeformedBar(m_input.nRebarIndex))
            Field(IDC_WAKU_WM).SetDoubleValue(bar->unitMass);
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CCom106_Dlg3::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg != nullptr && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        CWnd* focus = GetFocus();
        // Check boxes also have the button class, so the style decides whether Enter belongs to
        // the control. The style is looked at only after the class has matched, because these bits
        // mean something else in other window classes. Without a focused window the result is
        // false.
        const bool pushButton = focus != nullptr && focus->GetClassName().CompareNoCase(WC_BUTTON) == 0 &&
                                [style = focus->GetStyle() & BS_TYPEMASK] {
                                    return style == BS_PUSHBUTTON || style == BS_DEFPUSHBUTTON ||
                                           style == BS_OWNERDRAW;
                                }();
        if (!pushButton) {
            NextDlgCtrl();
            // Reports the key as handled, so Enter does not reach the default button and close the
            // dialog from an edit field.
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// Tests only what the checked groups use: missing coefficients do not matter while the sprayed
// material is off, even with the corrections flag set. The two spec texts are not required. A
// value of 0 passes.
int CCom106_Dlg3::IsComplete() const
{
    const WAKU_INPUTDATA& in = m_input;
    if (!IsSet(in.dLa) || !IsSet(in.dLb) || !IsSet(in.nN) || !IsSet(in.nWidth) || !IsSet(in.nHeight))
        return 0;
    if (in.bFukitsuke) {
        if (in.nRebarIndex < 0 || !IsSet(in.dWm) || !IsSet(in.nNm))
            return 0;
        if (in.bHosei && (!IsSet(in.dK) || !IsSet(in.dKt) || !IsSet(in.dKm)))
            return 0;
    }
    if (in.bAnchor && (in.nMainAnchorIndex < 0 || in.nSubAnchorIndex < 0 || !IsSet(in.nMainAnchorLen) ||
                       !IsSet(in.nSubAnchorLen) || !IsSet(in.nNa) || !IsSet(in.nNb)))
        return 0;
    if (in.bWakunai && !IsSet(in.dAo))
        return 0;
    if (in.bMizukiri && (!IsSet(in.dGradient) || !IsSet(in.dLf)))
        return 0;
    return 1;
}

void CCom106_Dlg3::OnOK()
{
    ReadData();
    if (!IsComplete()) {
        AfxMessageBox(kWakuInputMissing, MB_ICONEXCLAMATION | MB_OK);
        // Returning without EndDialog keeps the dialog open with the entries still in the
        // controls.
        return;
    }
    // Must come before the copies below, as it fills the texts of m_table that the caller
    // receives.
    CalcTable();
    if (m_pTableOrg != nullptr)
        *m_pTableOrg = m_table;
    if (m_pInputOrg != nullptr)
        *m_pInputOrg = m_input;
    EndDialog(IDOK);
}

void CCom106_Dlg3::OnAnchorRef()
{
    CCom106_Dlg3_2 dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    // The choice goes into the controls only and reaches m_input with the next ReadData. The
    // anchor counts Na and Nb stay as typed. A bar index of -1 clears the combo.
    Field(IDC_WAKU_MAIN_LEN).SetIntValue(dialog.m_nMainLength);
    Field(IDC_WAKU_SUB_LEN).SetIntValue(dialog.m_nSubLength);
    SendDlgItemMessage(IDC_WAKU_MAIN_BAR, CB_SETCURSEL, (WPARAM)dialog.m_nMainBar);
    SendDlgItemMessage(IDC_WAKU_SUB_BAR, CB_SETCURSEL, (WPARAM)dialog.m_nSubBar);
}

// Mode 0 picks the mortar spec and mode 1 the drip concrete spec; the reference dialog uses the
// same number to choose its grid.
void CCom106_Dlg3::OnKikakuRef(int mode)
{
    CCom106_SanKikaku dialog(mode, this);
    if (dialog.DoModal() != IDOK)
        return;
    Field(mode == 0 ? IDC_WAKU_MORTAR : IDC_WAKU_MIZUKIRI_SPEC).SetText(dialog.m_strKikaku);
}

void CCom106_Dlg3::OnHoseiRef()
{
    CCom106_SanHosei dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    // Fills the three fields but does not check the corrections box, and CalcTable applies the
    // coefficients only when that flag is set.
    Field(IDC_WAKU_K).SetDoubleValue(dialog.m_dK);
    Field(IDC_WAKU_KT).SetDoubleValue(dialog.m_dKt);
    Field(IDC_WAKU_KM).SetDoubleValue(dialog.m_dKm);
}

void CCom106_Dlg3::OnKaisetu()
{
    CCom106_Kaisetu dialog(this);
    // The result is not used, since the explanation hands no values back.
    dialog.DoModal();
}
