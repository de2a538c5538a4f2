// CCom120_KaisetuItiranDlg: the help "操作方法" of the spec list page (template 211): how the
// input rows are entered, the length formulas beside a section of an anchor (bitmap 205), the
// interpolation button and the edit and none rows.
#pragma once

#include "platform/dialogs/Dialog.h"
#include "slopeworks/anchors/AncDlgParts.h"

struct DialogTemplate;

constexpr UINT IDD_COM120_KAISETU_ITIRAN = 211;
constexpr int IDC_KAISETU_ITIRAN_PICTURE = 1344;

class CCom120_KaisetuItiranDlg : public CDialog {
public:
    explicit CCom120_KaisetuItiranDlg(CWnd* pParent = nullptr);

protected:
    BOOL OnInitDialog() override;

private:
    CAncPictureStatic m_picture;
};

DialogTemplate Com120KaisetuItiranTemplate();
