// CCom120_InputNameDlg: "アンカータイプ呼び名の一括入力" (template 190): the type names made from the
// tendon length or the anchor length, a suffix and branch numbers, kept in the anchor settings.
#pragma once

#include "platform/dialogs/Dialog.h"

class CAncSettei;
struct DialogTemplate;

constexpr UINT IDD_COM120_INPUTNAME = 190;
constexpr int IDC_INPUTNAME_ANCLEN = 1213;   // "アンカー長" (basis 1)
constexpr int IDC_INPUTNAME_TENDON = 1214;   // "全長(テンドン長)" (basis 0)
constexpr int IDC_INPUTNAME_SUFFIX = 1215;
constexpr int IDC_INPUTNAME_EDA = 1216;
constexpr int IDC_INPUTNAME_BASIS = 1217;

class CCom120_InputNameDlg : public CDialog {
public:
    explicit CCom120_InputNameDlg(CWnd* pParent = nullptr);

    void SetSettei(CAncSettei* pSettei) { m_pSettei = pSettei; }

    int m_nBasis = 0;
    CString m_strSuffix = " タイプ";
    int m_bEda = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

private:
    void ShowBasis();

    CAncSettei* m_pSettei = nullptr;
};

DialogTemplate Com120InputNameTemplate();
