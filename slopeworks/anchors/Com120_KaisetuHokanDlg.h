// CCom120_KaisetuHokanDlg: the help "補間方法について" of the interpolation details dialog (template
// 216): the steps of the interpolation between two input columns and the corner rule, beside a layout
// plan (bitmap 214) with its caption in a larger font.
#pragma once

#include "platform/dialogs/Dialog.h"
#include "platform/gdi/GdiObjects.h"
#include "slopeworks/anchors/AncDlgParts.h"

struct DialogTemplate;

constexpr UINT IDD_COM120_KAISETU_HOKAN = 216;
constexpr int IDC_KAISETU_HOKAN_CAPTION = 1343;
constexpr int IDC_KAISETU_HOKAN_PICTURE = 1345;

class CCom120_KaisetuHokanDlg : public CDialog {
public:
    explicit CCom120_KaisetuHokanDlg(CWnd* pParent = nullptr);

protected:
    BOOL OnInitDialog() override;

private:
    CFont m_font;   // the caption's, for the life of the dialog
    CAncPictureStatic m_picture;
};

DialogTemplate Com120KaisetuHokanTemplate();
