// CLTypeSetDlg2: the style-detail template with eight lengths and no behaviour of its own.
#include "core/widgets/LTypeSetDlg2.h"

#include "core/widgets/Darvex2Resources.h"

CLTypeSetDlg2::CLTypeSetDlg2(CWnd* pParent) : CDialog(IDD_LTYPE_STYLE, pParent) {}
