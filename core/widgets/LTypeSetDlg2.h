// CLTypeSetDlg2: an older dialog on the style-detail template that holds eight dash and space lengths
// and the preview control, with no behaviour of its own. Nothing opens it; it is kept for the host.
#pragma once

#include "core/linetypes/LineType2.h"
#include "platform/dialogs/Dialog.h"

class CLTypeSetDlg2 : public CDialog {
public:
    explicit CLTypeSetDlg2(CWnd* pParent = nullptr);

    double m_segments[kMaxSegments] = {};
};
