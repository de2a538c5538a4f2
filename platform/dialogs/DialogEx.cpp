// CDialogEx's background colour.
#include "platform/dialogs/DialogEx.h"

ZV_IMPLEMENT_DYNAMIC(CDialogEx, CDialog)

void CDialogEx::SetBackgroundColor(COLORREF color, BOOL bRepaint)
{
    m_backgroundColor = color;
    if (bRepaint && m_hWnd)
        Invalidate();
}
