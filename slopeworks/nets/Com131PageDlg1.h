// CCom131PageDlg1: the rope page "ロープ" (darvex5's template 240) of the net accessories dialog: the rope
// kind, its length and spec, and for the horizontal main rope where its insertion point lies; the choices
// are remembered for the process.
#pragma once

#include "platform/dialogs/Dialog.h"

class CCom131Dlg1;

constexpr UINT IDD_COM131_ROPE_PAGE = 240;
constexpr int IDC_COM131_ROPE_ORIGIN = 1021;   // "原点　左端から", m
constexpr int kNetRopeKinds = 5;

// One rope kind of the page: its controls, the name of its template line and the line in metres from L
// (its length) and O (the origin, kind 1 only).
struct NetRopeRow {
    int radio;
    int length;
    int spec;
    const char* text;
    const char* role;     // "#MAIN", "#SUB", "#HUNG"
};
extern const NetRopeRow kNetRopeRows[kNetRopeKinds];

class CCom131PageDlg1 : public CDialog {
public:
    explicit CCom131PageDlg1(CWnd* pParent = nullptr);

    // Each after UpdateData(TRUE): the chosen kind (-1 none), its length (0 without a kind), the origin.
    int GetRopeType();
    double GetRopeLength();
    double GetOrigin();
    // The text of the chosen kind's spec combo ("" without a kind).
    CString GetRopeSpec();

    void InitRopePage();
    void SaveRopePage();
    void EnableRopeItems();
    void UpdateOwnerPart();

    static void ForgetChoices();

    CCom131Dlg1* m_pOwner = nullptr;
    double m_length[kNetRopeKinds] = {};
    double m_origin = 0.0;
    int m_ropeType = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Enter moves the focus on; Esc does nothing.
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
};
