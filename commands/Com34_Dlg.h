// CSetPulloutTextDlg: the text of a leader on darvex4's template 209 ("引出の文字"): the text, its
// character height, width and spacing with their spins, the font, and a separation its callers may show.
#pragma once

#include "commands/PulloutTextStyleDlg.h"
#include "platform/dialogs/DialogTemplate.h"

class CPulloutLine;

constexpr UINT IDD_SET_PULLOUT_TEXT = 209;
constexpr int IDC_PULLOUT_HANARE_LABEL = 1012;
constexpr int IDC_PULLOUT_HANARE = 1013;
constexpr int IDC_PULLOUT_HANARE_UNIT = 1014;
constexpr int IDC_PULLOUT_TEXT = 1015;
constexpr int IDC_PULLOUT_HEIGHT = 1016;
constexpr int IDC_PULLOUT_WIDTH = 1017;
constexpr int IDC_PULLOUT_SPACE = 1018;
constexpr int IDC_PULLOUT_FONT = 1019;
constexpr int IDC_PULLOUT_HEIGHT_SPIN = 1020;
constexpr int IDC_PULLOUT_WIDTH_SPIN = 1021;
constexpr int IDC_PULLOUT_SPACE_SPIN = 1022;

// The separation the dialog accepts (mm).
constexpr double kPulloutHanareMin = 0.0;
constexpr double kPulloutHanareMax = 1000.0;

class CSetPulloutTextDlg : public CPulloutTextStyleDlg {
    ZV_DECLARE_DYNAMIC(CSetPulloutTextDlg)
public:
    // The values are taken from the leader's text; a null leader gives the defaults of a new text.
    explicit CSetPulloutTextDlg(CPulloutLine* leader, CWnd* pParent = nullptr);

    void SetShowHanare(int show) { m_bShowHanare = show; }
    void SetCaption(const char* caption) { m_pszCaption = caption; }

    CPulloutLine* m_pPullout;
    CString m_strText;
    double m_dHanare = 0.0;        // preset and read by the caller; never applied to the leader
    int m_bShowHanare = 0;
    const char* m_pszCaption = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override;
};

// The layout of template 209.
DialogTemplate SetPulloutTextDialogTemplate();

// Shared by the leader dialogs: the spins' ranges and their one acceleration step.
void SetupPulloutSpin(CSpinButtonCtrl& spin, int low, int high, double value);
