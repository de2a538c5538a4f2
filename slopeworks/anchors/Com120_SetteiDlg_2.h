// CCom120_SetteiDlg_2: "出力項目の設定" of the type table (template 246): which columns the CAD table of
// the types shows. It edits a copy of the anchor settings and hands it back on OK.
#pragma once

#include "platform/dialogs/Dialog.h"
#include "slopeworks/anchors/AncSettei.h"

#include <memory>

struct DialogTemplate;

constexpr UINT IDD_COM120_SETTEI_2 = 246;
constexpr int IDC_SETTEI2_SOIL_ONLY = 1331;   // "存在する土質のみ出力する"
constexpr int IDC_SETTEI2_RESET = 1328;       // "初期状態にする"

extern const int kSettei2TypeCad1Ids[kTypeCad1Count];
extern const int kSettei2TypeCad2Ids[kTypeCad2Count];

class CCom120_SetteiDlg_2 : public CDialog {
public:
    explicit CCom120_SetteiDlg_2(CWnd* pParent = nullptr);

    void SetSettei(CAncSettei* pSettei);

    int m_bCad1[kTypeCad1Count] = {};
    int m_bCad2[kTypeCad2Count] = {};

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

DialogTemplate Com120Settei2Template();
