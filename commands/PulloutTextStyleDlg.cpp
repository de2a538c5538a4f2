// The style part of the leader text dialogs: data exchange with its ranges, the font table and the spins.
#include "commands/PulloutTextStyleDlg.h"

#include "commands/Com34_Dlg.h"
#include "core/entities/Text.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/DataExchange.h"

// Carries a text's style from a leader text through the dialog's controls and back. A derived
// dialog takes the text first, then loads the font table, because the lookup needs the face and
// charset just taken. Controls are attached before they are filled, and the members hold the
// values between exchanges. A spin arrow reads the edits, steps one member and writes the edits
// back.
ZV_IMPLEMENT_DYNAMIC(CPulloutTextStyleDlg, CDialog)

CPulloutTextStyleDlg::CPulloutTextStyleDlg(UINT nIDTemplate, CWnd* pParent, const PulloutStyleIds& ids)
    : CDialog(nIDTemplate, pParent), m_ids(ids)
{
}

void CPulloutTextStyleDlg::TakeText(CText* text, CString& string)
{
    // Without a text the members keep their values, by default 2.0 for width and height and 0 for
    // spacing.
    if (text == nullptr)
        return;
    string = text->GetString();
    m_dWidth = text->GetCharWidth();
    m_dHeight = text->GetCharHeight();
    m_dSpace = text->GetSpace();
    m_strFontName = text->GetFontName();
    m_nCharset = text->GetCharset();
}

void CPulloutTextStyleDlg::ExchangeStyleControls(CDataExchange* pDX)
{
    DDX_Control(pDX, m_ids.font, m_comboFont);
    DDX_Control(pDX, m_ids.heightSpin, m_spinHeight);
    DDX_Control(pDX, m_ids.widthSpin, m_spinWidth);
    DDX_Control(pDX, m_ids.spaceSpin, m_spinSpace);
}

void CPulloutTextStyleDlg::ExchangeStyleValues(CDataExchange* pDX)
{
    DDX_Text(pDX, m_ids.height, m_dHeight);
    // Each range check follows the exchange of its own value, so on saving it tests the number
    // just read.
    DDV_MinMaxDouble(pDX, m_dHeight, kPulloutSizeMin, kPulloutSizeMax);
    DDX_Text(pDX, m_ids.width, m_dWidth);
    DDV_MinMaxDouble(pDX, m_dWidth, kPulloutSizeMin, kPulloutSizeMax);
    DDX_Text(pDX, m_ids.space, m_dSpace);
    DDV_MinMaxDouble(pDX, m_dSpace, kPulloutSpaceMin, kPulloutSpaceMax);
    // While the combo is empty the index is left alone, so the one found by LoadFontTable survives
    // until the names are in.
    if (m_comboFont.m_hWnd != nullptr && m_comboFont.GetCount() > 0)
        DDX_CBIndex(pDX, m_ids.font, m_nFont);
}

void CPulloutTextStyleDlg::LoadFontTable()
{
    m_fonts = BuildPulloutFontTable();
    m_nFont = FindPulloutFont(m_fonts, m_strFontName, m_nCharset);
}

void CPulloutTextStyleDlg::SetupStyleControls()
{
    // Filling only adds names; m_nFont reaches the combo with the next exchange of the values to
    // the controls.
    FillPulloutFontCombo(m_comboFont, m_fonts);
    SetupPulloutSpin(m_spinHeight, kPulloutSizeSpinMin, kPulloutSpinMax, m_dHeight);
    SetupPulloutSpin(m_spinWidth, kPulloutSizeSpinMin, kPulloutSpinMax, m_dWidth);
    SetupPulloutSpin(m_spinSpace, kPulloutSpaceSpinMin, kPulloutSpinMax, m_dSpace);
}

bool CPulloutTextStyleDlg::StepStyleSpin(LPARAM lParam, LRESULT* pResult)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header == nullptr || header->code != UDN_DELTAPOS)
        return false;
    const int id = (int)header->idFrom;
    if (id != m_ids.heightSpin && id != m_ids.widthSpin && id != m_ids.spaceSpin)
        return false;
    // A nonzero result stops the spin from moving its integer position, which cannot carry steps
    // of 0.5 or 0.1.
    if (pResult != nullptr)
        *pResult = 1;
    // Takes over what was typed, so a typed height of 3.2 steps up to 3.7. If the input fails its
    // checks nothing is stepped, but the notification still counts as handled.
    if (!UpdateData(TRUE))
        return true;
    const int up = reinterpret_cast<NMUPDOWN*>(lParam)->iDelta > 0;
    if (id == m_ids.heightSpin)
        m_dHeight = StepPulloutSize(m_dHeight, up);
    else if (id == m_ids.widthSpin)
        m_dWidth = StepPulloutSize(m_dWidth, up);
    else
        m_dSpace = StepPulloutSpace(m_dSpace, up);
    UpdateData(FALSE);
    return true;
}

void CPulloutTextStyleDlg::ApplyTextStyle(CText& text, double space) const
{
    text.SetCharWidth(m_dWidth);
    text.SetCharHeight(m_dHeight);
    text.SetSpace(space);
    // An index outside the table, such as -1, leaves the text's face and charset as they were.
    if (IsKnownFont()) {
        text.SetCharset(m_fonts[m_nFont].charset);
        text.SetFontName(m_fonts[m_nFont].name);
    }
}
