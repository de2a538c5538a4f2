// CCom130PageDlg1: the rope page "ロープ" (darvex5's template 241) of the accessory settings: for each rope
// kind of the current net type (and the mesh) its line type and its spec, with a button that gives the
// line types to every net type.
#pragma once

#include "slopeworks/nets/Com130Setting.h"

#include "core/widgets/LTypeCombo.h"
#include "platform/dialogs/Dialog.h"

class CLTypeArray;

constexpr UINT IDD_COM130_ROPE_PAGE = 241;
constexpr int IDC_COM130_LTYPE_FIRST = 1044;        // 1044 .. 1049, one per rope kind
constexpr int IDC_COM130_ROPE_SPEC_FIRST = 1257;    // 1257 .. 1262
constexpr int IDC_COM130_LTYPE_ALL = 1350;          // "すべての防護網形式に線種を適用"

class CCom130PageDlg1 : public CDialog {
public:
    explicit CCom130PageDlg1(CWnd* pParent = nullptr);

    // The rows of the setting's net type into the combos, and back.
    void LoadPage();
    void SavePage();
    // The line types shown into the rows of every net type.
    void ApplyLineTypesToAll();

    CCom130Setting* m_pSetting = nullptr;
    CLTypeArray* m_pLTypes = nullptr;
    CLTypeCombo m_ltype[kRopeKinds];

protected:
    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    void OnOK() override;
    void OnCancel() override;

private:
    int NetType() const;
};
