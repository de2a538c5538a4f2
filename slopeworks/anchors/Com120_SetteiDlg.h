// CCom120_SetteiDlg: "出力項目の設定" of the spec table (template 201): which columns the CAD
// table of the tiers shows. It edits a copy of the anchor settings and hands it back on OK.
#pragma once

#include "slopeworks/anchors/Com120_SetteiBase.h"

struct DialogTemplate;

constexpr UINT IDD_COM120_SETTEI = 201;
constexpr int IDC_SETTEI_SOIL_ONLY = 1310;   // "存在する土質のみ出力する"
constexpr int IDC_SETTEI_RESET = 1316;       // "初期状態にする"

// The check boxes in the order of the settings' flags ancCad1, ancCad2, ancCad3.
extern const std::vector<int> kSetteiIds;

class CCom120_SetteiDlg : public CCom120_SetteiBase {
public:
    explicit CCom120_SetteiDlg(CWnd* pParent = nullptr);

protected:
    std::vector<int*> Flags(CAncSettei& settei) const override;
    void ResetFlags(CAncSettei& settei) const override;
};

DialogTemplate Com120SetteiTemplate();
