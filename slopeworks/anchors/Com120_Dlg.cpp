// CCom120_Dlg: the dialog's statics, its working copies and the data it is given.
#include "slopeworks/anchors/Com120_Dlg.h"

ZV_IMPLEMENT_DYNAMIC(CCom120_Dlg, CDialog)

int CCom120_Dlg::m_stDan = 0;
int CCom120_Dlg::m_edDan = 0;
int CCom120_Dlg::m_bAllDan = 1;
CString CCom120_Dlg::m_strName = kAncUntitled;

CCom120_Dlg::CCom120_Dlg(CWnd* pParent)
    : CDialog(IDD_COM120, pParent), m_pAnc(new CAncArray), m_pType(new CAncTypeArray)
{
}

CCom120_Dlg::~CCom120_Dlg()
{
    delete m_pAnc;
    delete m_pType;
}

void CCom120_Dlg::SetAncData(CAncArray* grid, CAncTypeArray* types, CAncSettei* settei, int page)
{
    m_pAncOrg = grid;
    m_pTypeOrg = types;
    m_pAnc->Copy(*grid);
    m_pType->Copy(*types);
    m_pSettei = settei;
    m_nPage = page;
}
