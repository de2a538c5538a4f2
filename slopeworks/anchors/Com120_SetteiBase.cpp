// The output-column dialogs' common part.
#include "slopeworks/anchors/Com120_SetteiBase.h"

#include "platform/controls/Controls.h"

#include <algorithm>

// Ties a list of check boxes to a list of flags by position: box i shows and sets flag i, with the
// derived class supplying the ids, the flags and the reset. Ticks live in m_checks and reach the
// copied settings on OK, which then go back to the real ones. SetSettei must precede opening, or
// no flags are loaded or stored.
CCom120_SetteiBase::CCom120_SetteiBase(UINT nIDTemplate, CWnd* pParent, std::vector<int> ids, int soilOnlyId, int resetId)
    : CDialog(nIDTemplate, pParent), m_checks(ids.size(), 0), m_ids(std::move(ids)), m_resetId(resetId)
{
    // Searches m_ids because the parameter has been moved from. An id not in the list gives the
    // list's size, which switches the soil handling off.
    m_soilOnly = (int)(std::find(m_ids.begin(), m_ids.end(), soilOnlyId) - m_ids.begin());
}

void CCom120_SetteiBase::SetSettei(CAncSettei* pSettei)
{
    m_pSettei = pSettei;
    m_pCopy.reset(pSettei ? pSettei->Copy() : nullptr);
}

void CCom120_SetteiBase::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (size_t i = 0; i < m_ids.size(); ++i)
        DDX_Check(pDX, m_ids[i], m_checks[i]);
}

void CCom120_SetteiBase::LoadChecks()
{
    if (!m_pCopy)
        return;
    const std::vector<int*> flags = Flags(*m_pCopy);
    for (size_t i = 0; i < flags.size() && i < m_checks.size(); ++i)
        m_checks[i] = *flags[i];
}

BOOL CCom120_SetteiBase::OnInitDialog()
{
    // Before the base call, whose exchange puts m_checks into the boxes.
    LoadChecks();
    CDialog::OnInitDialog();
    EnableSoil();
    return TRUE;
}

void CCom120_SetteiBase::EnableSoil()
{
    // With the soil-only box at index 14, boxes 15 to 19 are greyed; they keep their ticks.
    for (size_t i = m_soilOnly + 1; i < m_ids.size() && i <= (size_t)m_soilOnly + 5; ++i)
        if (CWnd* box = GetDlgItem(m_ids[i]))
            box->EnableWindow(m_checks[m_soilOnly] ? FALSE : TRUE);
}

BOOL CCom120_SetteiBase::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (pExtra == nullptr && nCode == BN_CLICKED && m_soilOnly < (int)m_ids.size() && nID == (UINT)m_ids[m_soilOnly]) {
        UpdateData(TRUE);
        EnableSoil();
        return TRUE;
    }
    if (pExtra == nullptr && nCode == BN_CLICKED && nID == (UINT)m_resetId) {
        // Resets the copy, so Cancel still discards it.
        if (m_pCopy)
            ResetFlags(*m_pCopy);
        LoadChecks();
        UpdateData(FALSE);
        EnableSoil();
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CCom120_SetteiBase::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_pCopy && m_pSettei) {
        const std::vector<int*> flags = Flags(*m_pCopy);
        for (size_t i = 0; i < flags.size() && i < m_checks.size(); ++i)
            *flags[i] = m_checks[i];
        m_pSettei->Copy(m_pCopy.get());
    }
    EndDialog(IDOK);
}
