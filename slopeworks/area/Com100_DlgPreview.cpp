// The slope area input dialog's preview: the current block's development painted into its control and
// into the dialog's picture, the triangle a click picks and the block turned by dragging.
#include "slopeworks/area/Com100_Dlg.h"

#include "slopeworks/area/BlockArray.h"

#include "platform/gdi/Dc.h"

#include <cmath>

namespace {

constexpr COLORREF kStopTextColour = RGB(255, 0, 0);

} // namespace

// ---- The preview --------------------------------------------------------------------------------------

void CCom100_Dlg::OnPaint()
{
    CDialog::OnPaint();
    DrawPrev();
}

void CCom100_Dlg::DrawPrev()
{
    if (m_Updating || m_hWnd == nullptr)
        return;
    CWnd* preview = GetDlgItem(IDC_COM100_PREVIEW);
    if (preview == nullptr)
        return;
    CRect client;
    preview->GetClientRect(&client);
    CClientDC dc(preview);
    DrawPrevInto(dc, client);
}

void CCom100_Dlg::DrawPrevInto(CDC& dc, const CRect& client)
{
    CTriangleBlock* block = GetCurTrBlock();
    if (block == nullptr) {
        CTriangleBlock empty;
        empty.DrawPreview(&dc, client, -1);
        return;
    }
    block->DrawPreview(&dc, client, m_StopIndex);
    if (m_StopIndex != -1) {
        CString message;
        message.Format(kCom100Stopped, (int)((long long)m_StopIndex + block->m_Head));
        const COLORREF oldColour = dc.SetTextColor(kStopTextColour);
        dc.TextOut(0, 0, message);
        dc.SetTextColor(oldColour);
    }
}

double CCom100_Dlg::PointerAngle(CPoint point)
{
    CRect client;
    DlgToStatic(&point, &client);
    const CPoint centre = client.CenterPoint();
    return std::atan2((double)(centre.y - point.y), (double)(point.x - centre.x));
}

void CCom100_Dlg::OnPreviewButtonDown(CPoint point)
{
    CTriangleBlock* block = GetCurTrBlock();
    CWnd* preview = GetDlgItem(IDC_COM100_PREVIEW);
    CPoint inPreview = point;
    CRect client;
    DlgToStatic(&inPreview, &client);
    if (block == nullptr || preview == nullptr || !client.PtInRect(inPreview)) {
        m_Rotating = 0;
        return;
    }
    const int hit = block->HitTest(inPreview.x, inPreview.y, preview);
    if (hit >= 0) {
        m_SpreadAbc.SelectRow(hit + 1);
        block->SetSelTriangle(hit);
        DrawPrev();
        return;
    }
    m_Rotating = 1;
    m_StartBlockAngle = block->m_Angle;
    m_StartPointerAngle = PointerAngle(point);
    ::SetCursor(m_RotateCursor);
}

void CCom100_Dlg::OnPreviewMove(CPoint point)
{
    CTriangleBlock* block = GetCurTrBlock();
    if (!m_Rotating || block == nullptr)
        return;
    m_PointerAngle = PointerAngle(point);
    block->m_Angle = m_StartBlockAngle + m_PointerAngle - m_StartPointerAngle;
    if (CWnd* preview = GetDlgItem(IDC_COM100_PREVIEW))
        block->DrawPreview(preview, -1);
}

void CCom100_Dlg::OnPreviewButtonUp()
{
    m_Rotating = 0;
    ::SetCursor(m_ArrowCursor);
}

BOOL CCom100_Dlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
    switch (message) {
    case WM_PRINTCLIENT:
        // The dialog's picture asks for the preview, which the dialog paints itself.
        if (CDC* dc = CDC::FromHandle((HDC)wParam); dc != nullptr && !m_Updating) {
            if (CWnd* preview = GetDlgItem(IDC_COM100_PREVIEW)) {
                CRect at, client;
                preview->GetWindowRect(&at);
                ScreenToClient(&at);
                preview->GetClientRect(&client);
                const CPoint origin = dc->OffsetViewportOrg(at.left, at.top);
                DrawPrevInto(*dc, client);
                dc->SetViewportOrg(origin);
            }
        }
        if (pResult != nullptr)
            *pResult = 1;
        return TRUE;
    case WM_LBUTTONDOWN: OnPreviewButtonDown(point); break;
    case WM_MOUSEMOVE: OnPreviewMove(point); break;
    case WM_LBUTTONUP: OnPreviewButtonUp(); break;
    case WM_SETCURSOR:
        if (m_Rotating) {
            ::SetCursor(m_RotateCursor);
            if (pResult != nullptr)
                *pResult = TRUE;
            return TRUE;
        }
        break;
    default: break;
    }
    return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}
