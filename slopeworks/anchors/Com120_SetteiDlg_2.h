// CCom120_SetteiDlg_2: "出力項目の設定" of the type table (template 246): which columns the CAD table of
// the types shows. It edits a copy of the anchor settings and hands it back on OK.
#pragma once

#include "slopeworks/anchors/Com120_SetteiBase.h"

struct DialogTemplate;

constexpr UINT IDD_COM120_SETTEI_2 = 246;
constexpr int IDC_SETTEI2_SOIL_ONLY = 1331;   // "存在する土質のみ出力する"
constexpr int IDC_SETTEI2_RESET = 1328;       // "初期状態にする"

// The check boxes in the order of the settings' flags TypeCad1, TypeCad2.
extern const std::vector<int> kSettei2Ids;

class CCom120_SetteiDlg_2 : public CCom120_SetteiBase {
public:
    explicit CCom120_SetteiDlg_2(CWnd* pParent = nullptr);

protected:
    std::vector<int*> Flags(CAncSettei& settei) const override;
    void ResetFlags(CAncSettei& settei) const override;
};

DialogTemplate Com120Settei2Template();
