// CCom120_Dlg_5: the common settings page: the grid's material and free-length limits in and out of the
// fields, and the change events that tell an interpolation it is out of date.
#include "slopeworks/anchors/Com120_Dlg_5.h"

#include "slopeworks/anchors/AncArray.h"
#include "slopeworks/anchors/AncDlgParts.h"

// Carries the anchor grid's common values between m_pAnc and the edit fields, and writes every
// reported edit back at once. Load fills the fields; Store copies them back, then gives the placed
// anchors the two common lengths and recalculates them. The change handlers compare before they
// store, because m_bHokanDone must drop to 0 when a limit or length differs. ShowNumber and
// ReadNumber share m_shown, which holds the unrounded value behind a displayed text. SetArray has
// to come first, since without a grid nothing is loaded or stored.
ZV_IMPLEMENT_DYNAMIC(CCom120_Dlg_5, CDialog)

ZV_BEGIN_EVENTSINK_MAP(CCom120_Dlg_5, CDialog)
    ZV_ON_EVENT(CCom120_Dlg_5, IDC_ANC5_KOUZAI, 1, OnChangeField, VTS_DISPATCH)
    ZV_ON_EVENT(CCom120_Dlg_5, IDC_ANC5_KOUHOU, 1, OnChangeField, VTS_DISPATCH)
    ZV_ON_EVENT(CCom120_Dlg_5, IDC_ANC5_KIKAKU, 1, OnChangeField, VTS_DISPATCH)
    ZV_ON_EVENT(CCom120_Dlg_5, IDC_ANC5_YOBINA, 1, OnChangeField, VTS_DISPATCH)
    ZV_ON_EVENT(CCom120_Dlg_5, IDC_ANC5_KAKUDO, 1, OnChangeField, VTS_DISPATCH)
    ZV_ON_EVENT(CCom120_Dlg_5, IDC_ANC5_KAJYUU, 1, OnChangeField, VTS_DISPATCH)
    ZV_ON_EVENT(CCom120_Dlg_5, IDC_ANC5_SAKUKOUKEI, 1, OnChangeField, VTS_DISPATCH)
    ZV_ON_EVENT(CCom120_Dlg_5, IDC_ANC5_FREE_MARUME, 1, OnChangeField, VTS_DISPATCH)
    ZV_ON_EVENT(CCom120_Dlg_5, IDC_ANC5_FREE_MAX, 1, OnChangeField, VTS_DISPATCH)
    ZV_ON_EVENT(CCom120_Dlg_5, IDC_ANC5_FREE_MIN, 1, OnChangeField, VTS_DISPATCH)
    ZV_ON_EVENT(CCom120_Dlg_5, IDC_ANC5_YOTYOU, 1, OnChangeYotyou, VTS_DISPATCH)
    ZV_ON_EVENT(CCom120_Dlg_5, IDC_ANC5_ANCTAI, 1, OnChangeAncTai, VTS_DISPATCH)
ZV_END_EVENTSINK_MAP()

CCom120_Dlg_5::CCom120_Dlg_5(CWnd* pParent) : CDialog(IDD_COM120_DLG_5, pParent) {}

// Keeps the bare pointers and never frees them, so both objects must outlive the page.
void CCom120_Dlg_5::SetArray(CAncArray* grid, CAncTypeArray* types)
{
    m_pAnc = grid;
    m_pType = types;
}

void CCom120_Dlg_5::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ANC5_KOUZAI, m_editKouzai);
    DDX_Control(pDX, IDC_ANC5_KOUHOU, m_editKouhou);
    DDX_Control(pDX, IDC_ANC5_KIKAKU, m_editKikaku);
    DDX_Control(pDX, IDC_ANC5_YOBINA, m_editYobina);
    DDX_Control(pDX, IDC_ANC5_KAJYUU, m_editKajyuu);
    DDX_Control(pDX, IDC_ANC5_KAKUDO, m_editKakudo);
    DDX_Control(pDX, IDC_ANC5_SAKUKOUKEI, m_editSakukoukei);
    DDX_Control(pDX, IDC_ANC5_YOTYOU, m_editYotyou);
    DDX_Control(pDX, IDC_ANC5_ANCTAI, m_editAncTai);
    DDX_Control(pDX, IDC_ANC5_FREE_MARUME, m_editFreeMarume);
    DDX_Control(pDX, IDC_ANC5_FREE_MAX, m_editFreeMax);
    DDX_Control(pDX, IDC_ANC5_FREE_MIN, m_editFreeMin);
}

BOOL CCom120_Dlg_5::OnInitDialog()
{
    CDialog::OnInitDialog();
    Load();
    return TRUE;
}

void CCom120_Dlg_5::UpdatePage(int bSave)
{
    // Store has no null check of its own and relies on this one. A page whose window does not
    // exist yet leaves the grid untouched.
    if (m_hWnd == nullptr || m_pAnc == nullptr)
        return;
    if (bSave) {
        // DoDataExchange binds controls only, so UpdateData carries no values here; Store does the
        // copying.
        UpdateData(TRUE);
        Store();
    } else {
        Load();
        UpdateData(FALSE);
    }
}

void CCom120_Dlg_5::Load()
{
    if (m_pAnc == nullptr)
        return;
    m_editKouzai.SetText(m_pAnc->m_strKouzai);
    m_editKouhou.SetText(m_pAnc->m_strKouhou);
    m_editKikaku.SetText(m_pAnc->m_strKikaku);
    m_editYobina.SetText(m_pAnc->m_strYobina);
    m_editKakudo.SetIntValue(m_pAnc->m_nKakudo);
    m_editSakukoukei.SetIntValue(m_pAnc->m_nSakukoukei);
    ShowNumber(m_editKajyuu, m_pAnc->m_dKajyuu);
    ShowNumber(m_editYotyou, m_pAnc->m_dYotyou);
    ShowNumber(m_editAncTai, m_pAnc->m_dAncTai);
    ShowNumber(m_editFreeMarume, m_pAnc->m_dFreeMarume);
    ShowNumber(m_editFreeMax, m_pAnc->m_dFreeMax);
    ShowNumber(m_editFreeMin, m_pAnc->m_dFreeMin);
}

void CCom120_Dlg_5::Store()
{
    m_pAnc->m_strKouzai = m_editKouzai.GetText();
    m_pAnc->m_strKouhou = m_editKouhou.GetText();
    m_pAnc->m_strKikaku = m_editKikaku.GetText();
    m_pAnc->m_strYobina = m_editYobina.GetText();
    m_pAnc->m_dKajyuu = ReadNumber(m_editKajyuu);
    m_pAnc->m_nKakudo = m_editKakudo.GetIntValue();
    m_pAnc->m_nSakukoukei = m_editSakukoukei.GetIntValue();
    m_pAnc->m_dYotyou = ReadNumber(m_editYotyou);
    m_pAnc->m_dAncTai = ReadNumber(m_editAncTai);
    m_pAnc->m_dFreeMarume = ReadNumber(m_editFreeMarume);
    m_pAnc->m_dFreeMax = ReadNumber(m_editFreeMax);
    m_pAnc->m_dFreeMin = ReadNumber(m_editFreeMin);
    // Every placed anchor keeps its own copy of the common lengths.
    for (int i = 0; i < m_pAnc->GetSize(); i++) {
        CAnchor* anchor = m_pAnc->GetAnc(i);
        if (anchor->m_kind == ANC_KIND_NONE)
            continue;
        anchor->m_dYotyou = m_pAnc->m_dYotyou;
        // This pass still works with the anchor's previous m_dAncTai; the final lengths come from
        // the second pass, when both values are in place.
        m_pAnc->CalcAncLength(i);
    }
    for (int i = 0; i < m_pAnc->GetSize(); i++) {
        CAnchor* anchor = m_pAnc->GetAnc(i);
        if (anchor->m_kind == ANC_KIND_NONE)
            continue;
        anchor->m_dAncTai = m_pAnc->m_dAncTai;
        m_pAnc->CalcAncLength(i);
    }
}

void CCom120_Dlg_5::OnChangeField(IDispatch*)
{
    if (m_pAnc == nullptr)
        return;
    // The comparison has to precede UpdatePage(1): Store makes the grid equal to the fields, and
    // no difference would be left to find. Only the three free-length limits count here; a new
    // angle or drilling diameter is stored but leaves the flag alone.
    if (m_pAnc->m_bHokanDone == 1 && (ReadNumber(m_editFreeMarume) != m_pAnc->m_dFreeMarume ||
                                      ReadNumber(m_editFreeMax) != m_pAnc->m_dFreeMax ||
                                      ReadNumber(m_editFreeMin) != m_pAnc->m_dFreeMin))
        m_pAnc->m_bHokanDone = 0;
    UpdatePage(1);
}

void CCom120_Dlg_5::OnChangeYotyou(IDispatch*)
{
    // ANC_NODATA merely fills the argument when there is no grid; OnChangeLength returns before
    // looking at it.
    OnChangeLength(m_editYotyou, m_pAnc != nullptr ? m_pAnc->m_dYotyou : ANC_NODATA);
}

void CCom120_Dlg_5::OnChangeAncTai(IDispatch*)
{
    OnChangeLength(m_editAncTai, m_pAnc != nullptr ? m_pAnc->m_dAncTai : ANC_NODATA);
}

void CCom120_Dlg_5::OnChangeLength(CG_Edit& field, double stored)
{
    if (m_pAnc == nullptr)
        return;
    if (m_pAnc->m_bHokanDone == 1 && ReadNumber(field) != stored)
        m_pAnc->m_bHokanDone = 0;
    UpdatePage(1);
}

void CCom120_Dlg_5::ShowNumber(CG_Edit& field, double value)
{
    field.SetDoubleValue(value);
    // The text is read back from the field, so later comparisons use the field's own formatting of
    // the value.
    m_shown[&field] = {field.GetText(), value};
}

double CCom120_Dlg_5::ReadNumber(CG_Edit& field)
{
    const auto shown = m_shown.find(&field);
    // If 1.26 is displayed as 1.3, it reads back as 1.26 while the text stays 1.3; typing 1.5
    // gives 1.5. Without this, editing another field would find the rounded limit different from
    // the grid's and clear m_bHokanDone.
    if (shown != m_shown.end() && field.GetText() == shown->second.text)
        return shown->second.value;
    return field.GetDoubleValue();
}

BOOL CCom120_Dlg_5::PreTranslateMessage(MSG* pMsg)
{
    // TRUE ends the handling of a message that AncEnterToNextControl has taken, so it is not
    // dispatched as well.
    if (AncEnterToNextControl(this, pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CCom120_Dlg_5::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // A null pExtra marks a plain command; returning TRUE stops its further routing.
    if (pExtra == nullptr && nCode == BN_CLICKED && (int)nID == IDC_ANC5_VELDOR) {
        OnVeldor();
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
