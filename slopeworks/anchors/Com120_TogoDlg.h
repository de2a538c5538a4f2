// CCom120_TogoDlg: "一括統合" (template 204): whether the batch merge of the types keeps types of other
// thickness or other soil classes apart, stored in the anchor settings on OK.
#pragma once

#include "platform/dialogs/Dialog.h"

class CAncSettei;
struct DialogTemplate;

constexpr UINT IDD_COM120_TOGO = 204;
constexpr int IDC_TOGO_HAN = 1308;    // "反力体等の厚さが異なる場合は統合しない"
constexpr int IDC_TOGO_SAKU = 1302;   // "削孔土質が異なる場合は統合しない"

class CCom120_TogoDlg : public CDialog {
public:
    explicit CCom120_TogoDlg(CWnd* pParent = nullptr);

    void SetSettei(CAncSettei* pSettei) { m_pSettei = pSettei; }

    int m_bHanTogo = 0;
    int m_bSakuTogo = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CAncSettei* m_pSettei = nullptr;
};

DialogTemplate Com120TogoTemplate();
