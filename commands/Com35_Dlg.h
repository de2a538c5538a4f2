// CSetPulloutIronText: the texts of a rebar-mark leader on darvex4's template 130 ("複数の矢印線の文字"):
// the label and the sub text inside the rebar symbol (two bytes each), the main text with its height,
// width and spacing spins, and the font.
#pragma once

#include "commands/PulloutTextStyleDlg.h"
#include "platform/dialogs/DialogTemplate.h"

class CPulloutIron;
class CResourceModule;

constexpr UINT IDD_SET_PULLOUT_IRON_TEXT = 130;
constexpr UINT IDB_PULLOUT_IRON_SYMBOL = 192;
constexpr int IDC_IRON_HEIGHT = 1017;
constexpr int IDC_IRON_WIDTH = 1018;
constexpr int IDC_IRON_SPACE = 1019;
constexpr int IDC_IRON_LABEL = 1020;
constexpr int IDC_IRON_SUB = 1021;
constexpr int IDC_IRON_MAIN_TEXT = 1108;
constexpr int IDC_IRON_FONT = 1115;
constexpr int IDC_IRON_HEIGHT_SPIN = 1116;
constexpr int IDC_IRON_WIDTH_SPIN = 1117;
constexpr int IDC_IRON_SPACE_SPIN = 1118;
constexpr int IDC_IRON_SYMBOL = 1119;

// The label and the sub text hold at most this many bytes: one double-byte or two single-byte
// characters.
constexpr int kIronLabelBytes = 2;

class CSetPulloutIronText : public CPulloutTextStyleDlg {
    ZV_DECLARE_DYNAMIC(CSetPulloutIronText)
public:
    // The values are taken from the leader's main text, label and sub text.
    explicit CSetPulloutIronText(CPulloutIron* leader, CWnd* pParent = nullptr);

    CPulloutIron* m_pPullout;
    CString m_strMain;
    CString m_strLabel;
    CString m_strSub;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

DialogTemplate SetPulloutIronTextDialogTemplate();
// Template 130 and the rebar symbol's picture.
void AddPulloutIronTextResources(CResourceModule& module);
