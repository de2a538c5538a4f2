// CCom120_KaisetuHaitiDlg: the help "操作方法" of the anchor layout page (template 212): placing and
// removing anchors by clicks, deleting to the left or right, the input designation and the survey lines.
#pragma once

#include "platform/dialogs/Dialog.h"

struct DialogTemplate;

constexpr UINT IDD_COM120_KAISETU_HAITI = 212;

class CCom120_KaisetuHaitiDlg : public CDialog {
public:
    explicit CCom120_KaisetuHaitiDlg(CWnd* pParent = nullptr);
};

DialogTemplate Com120KaisetuHaitiTemplate();
