// CCom120_SetteiDlg: "出力項目の設定" of the specification table (template 201): which columns the CAD
// table of the tiers shows. It edits a copy of the anchor settings and hands it back on OK.
#pragma once

#include "platform/dialogs/Dialog.h"
#include "slopeworks/anchors/AncSettei.h"

#include <memory>

struct DialogTemplate;

constexpr UINT IDD_COM120_SETTEI = 201;
constexpr int IDC_SETTEI_SOIL_ONLY = 1310;   // "存在する土質のみ出力する"
constexpr int IDC_SETTEI_RESET = 1316;       // "初期状態にする"

// The check boxes in the order of the settings' flags ancCad1, ancCad2, ancCad3.
extern const int kSetteiAncCad1Ids[kAncCad1Count];
extern const int kSetteiAncCad2Ids[kAncCad2Count];
extern const int kSetteiAncCad3Ids[kAncCad3Count];

class CCom120_SetteiDlg : public CDialog {
public:
    explicit CCom120_SetteiDlg(CWnd* pParent = nullptr);

    // The settings; the dialog works on a copy of them until OK.
    void SetSettei(CAncSettei* pSettei);

    int m_bCad1[kAncCad1Count] = {};
    int m_bCad2[kAncCad2Count] = {};
    int m_bCad3[kAncCad3Count] = {};

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

private:
    void LoadChecks();
    void EnableSoil();

    CAncSettei* m_pSettei = nullptr;
    std::unique_ptr<CAncSettei> m_pCopy;
};

DialogTemplate Com120SetteiTemplate();
