// The quantity settings dialog: the six shared settings shown and, on OK, stored.
#include "slopeworks/nets/Com130DefSuuDlg.h"

#include "slopeworks/shared/DialogHelpers.h"

#include "slopeworks/nets/RocknetSuuryouData.h"

#include "platform/dialogs/DataExchange.h"

// Shows the six shared quantity settings and stores them back on OK. OnInitDialog loads them into
// the members and DoDataExchange carries them to and from the controls. OnOK stores nothing until
// the focus check and the exchange have both passed.
CCom130DefSuuDlg::CCom130DefSuuDlg(CWnd* pParent) : CDialog(IDD_COM130_QUANTITY, pParent) {}

void CCom130DefSuuDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_COM130Q_FOLD_ON, m_foldOn);
    DDX_Text(pDX, IDC_COM130Q_FOLD_LENGTH, m_foldLength);
    DDX_Text(pDX, IDC_COM130Q_GRIPS_MAIN, m_gripsMain);
    DDX_Text(pDX, IDC_COM130Q_GRIPS_SUB, m_gripsSub);
    DDX_Text(pDX, IDC_COM130Q_OVERLAP, m_overlap);
    DDX_Text(pDX, IDC_COM130Q_TOP_FOLD, m_topFold);
}

BOOL CCom130DefSuuDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRocknetSuuryouData data;
    data.LoadSetting();
    m_foldOn = data.m_foldOn;
    m_foldLength = data.m_foldLength;
    m_overlap = data.m_overlap;
    m_topFold = data.m_topFold;
    m_gripsMain = data.m_gripsMain;
    m_gripsSub = data.m_gripsSub;
    // The members were set after the base call, so they need this exchange to reach the controls.
    UpdateData(FALSE);
    return TRUE;
}

void CCom130DefSuuDlg::OnOK()
{
    if (!FocusOnButtonOrMoveOn(*this, IDOK))
        return;
    if (!UpdateData(TRUE))
        return;
    // Built without LoadSetting, so a setting added later needs its own line here as well as in
    // OnInitDialog.
    CRocknetSuuryouData data;
    data.m_foldOn = m_foldOn;
    data.m_foldLength = m_foldLength;
    data.m_overlap = m_overlap;
    data.m_topFold = m_topFold;
    data.m_gripsMain = m_gripsMain;
    data.m_gripsSub = m_gripsSub;
    data.StoreSetting();
    EndDialog(IDOK);
}
