// CCom130Dlg1: the accessory settings "防護網付属品 設定" (darvex5's template 242) of the net development
// dialog, for the current net type: the rope page (CCom130PageDlg1) and the accessories page in its
// settings mode (CCom131PageDlg2) on a tab, the net type's name, and the reset of every net type.
#pragma once

#include "platform/controls/TabCtrl.h"
#include "platform/dialogs/Dialog.h"

class CCom130PageDlg1;
class CCom130Setting;
class CCom131PageDlg2;

constexpr UINT IDD_COM130_PARTS = 242;
constexpr int IDC_COM130_PARTS_TAB = 1253;
constexpr int IDC_COM130_PARTS_AREA = 1254;
constexpr int IDC_COM130_NET_NAME = 1107;
constexpr int IDC_COM130_RESET = 1342;        // "初期設定に戻す"

inline constexpr const char* kCom130ResetQuestion = "全種類の落石防護網を初期状態にします。";

class CCom130Dlg1 : public CDialog {
public:
    CCom130Dlg1(CCom130Setting* setting, CWnd* pParent = nullptr);
    ~CCom130Dlg1() override;
    CCom130Dlg1(const CCom130Dlg1&) = delete;
    CCom130Dlg1& operator=(const CCom130Dlg1&) = delete;

    // The name of a net type 0..5 ("" outside).
    static const char* NetTypeName(int type);
    static void ForgetTab();

    CCom130PageDlg1* m_pRopePage = nullptr;
    CCom131PageDlg2* m_pPartsPage = nullptr;
    CCom130Setting* m_pSetting = nullptr;
    CTabCtrl m_tab;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Both pages saved into the tables.
    void OnOK() override;
    // The tables as their profile strings hold them: a reset or a change made here is dropped.
    void OnCancel() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void ShowTab(int tab);
    void LoadPages();
};
