// CSetPulloutBalloonTextDlg: the texts of a balloon leader on darvex4's template 134
// ("引出（バルーン線）の文字"): the label in the balloon, the text on the line with its height, width and
// spacing spins, the font and the balloon's shape.
#pragma once

#include "commands/PulloutTextStyleDlg.h"
#include "platform/dialogs/DialogTemplate.h"

class CPulloutBalloon;

constexpr UINT IDD_SET_PULLOUT_BALLOON_TEXT = 134;
constexpr int IDC_BALLOON_HEIGHT = 1017;
constexpr int IDC_BALLOON_WIDTH = 1018;
constexpr int IDC_BALLOON_SPACE = 1019;
constexpr int IDC_BALLOON_MAIN_TEXT = 1108;
constexpr int IDC_BALLOON_LABEL = 1109;
constexpr int IDC_BALLOON_FONT = 1115;
constexpr int IDC_BALLOON_HEIGHT_SPIN = 1116;
constexpr int IDC_BALLOON_WIDTH_SPIN = 1117;
constexpr int IDC_BALLOON_SPACE_SPIN = 1118;
constexpr int IDC_BALLOON_SHAPE = 1119;

class CSetPulloutBalloonTextDlg : public CPulloutTextStyleDlg {
    ZV_DECLARE_DYNAMIC(CSetPulloutBalloonTextDlg)
public:
    // The values are taken from the leader's main text, label and shape.
    explicit CSetPulloutBalloonTextDlg(CPulloutBalloon* leader, CWnd* pParent = nullptr);

    CPulloutBalloon* m_pPullout;
    CString m_strMain;
    CString m_strLabel;
    int m_nShape = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override;
};

DialogTemplate SetPulloutBalloonTextDialogTemplate();
