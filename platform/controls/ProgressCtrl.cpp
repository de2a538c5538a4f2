// The "msctls_progress32" window class: range, position (kept inside the range), step, and the bar and
// background colours; and the CProgressCtrl wrapper.
#include "platform/controls/ProgressCtrl.h"

#include <algorithm>

// Keeps a progress bar's state in a window object and gives callers a thin wrapper that reaches it
// by messages alone. Each wrapper method packs its arguments into a PBM_ message, and
// HandleMessage unpacks them and answers with the old value or the one asked for. Every change of
// position passes through Move, which holds it inside the range and repaints only when it differs.
ZV_IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

namespace {

class ProgressWindow : public CControlWindow {
protected:
    BOOL HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        // Taken before the switch, because Move overwrites m_position and the position messages
        // must answer with the value from before the change.
        int previous = m_position;
        switch (message) {
        case PBM_SETRANGE:
            // The old limits are packed into the result first, since SetRange replaces them.
            result = MAKELRESULT(m_low, m_high);
            SetRange((int)LOWORD(lParam), (int)HIWORD(lParam));
            return TRUE;
        case PBM_SETRANGE32:
            result = MAKELRESULT(m_low, m_high);
            SetRange((int)wParam, (int)lParam);
            return TRUE;
        case PBM_GETRANGE:
            if (lParam) {
                PBRANGE* range = reinterpret_cast<PBRANGE*>(lParam);
                range->iLow = m_low;
                range->iHigh = m_high;
            }
            result = wParam ? m_low : m_high;
            return TRUE;
        case PBM_GETPOS:
            result = m_position;
            return TRUE;
        case PBM_SETPOS:
            Move((long long)(int)wParam);
            result = previous;
            return TRUE;
        case PBM_DELTAPOS:
            // The sum is made in 64 bits so that a large offset cannot overflow: 2000000000 plus
            // 2000000000 reaches Move intact and is cut to the upper bound there.
            Move((long long)m_position + (int)wParam);
            result = previous;
            return TRUE;
        case PBM_SETSTEP:
            result = m_step;
            m_step = (int)wParam;
            return TRUE;
        case PBM_STEPIT: {
            // Past the upper bound the bar starts again from the lower one.
            long long next = (long long)m_position + m_step;
            // With range 0 to 100 and step 10, position 95 gives 105, which wraps to 0 + 105 % 100
            // = 5; with step -10, position 5 gives -5, which wraps to 95. Landing exactly on a
            // bound does not wrap. An empty or reversed range has no positive span, so the modulo
            // is skipped and Move just clamps.
            long long span = (long long)m_high - m_low;
            if (span > 0 && next > m_high)
                next = m_low + (next - m_low) % span;
            else if (span > 0 && next < m_low)
                next = m_high - (m_low - next) % span;
            Move(next);
            result = previous;
            return TRUE;
        }
        case PBM_SETBARCOLOR:
            result = (LRESULT)m_barColor;
            m_barColor = (COLORREF)lParam;
            Invalidate();
            return TRUE;
        case PBM_SETBKCOLOR:
            result = (LRESULT)m_backColor;
            m_backColor = (COLORREF)lParam;
            Invalidate();
            return TRUE;
        default:
            return FALSE;
        }
    }

private:
    void SetRange(int low, int high)
    {
        m_low = low;
        m_high = high;
        // Moving to the current position pulls it inside the new limits, so 80 becomes 50 when the
        // range shrinks to 0 to 50.
        Move(m_position);
    }

    void Move(long long position)
    {
        // std::clamp needs its lower bound first, so limits given in reverse order are swapped
        // here while m_low and m_high stay as set.
        int low = std::min(m_low, m_high), high = std::max(m_low, m_high);
        int clamped = (int)std::clamp<long long>(position, low, high);
        if (clamped != m_position) {
            m_position = clamped;
            Invalidate(FALSE);
        }
    }

    int m_low = 0;
    int m_high = 100;
    int m_position = 0;
    int m_step = 10;
    COLORREF m_barColor = (COLORREF)CLR_DEFAULT;
    COLORREF m_backColor = (COLORREF)CLR_DEFAULT;
};

CWnd* MakeProgressWindow() { return new ProgressWindow; }
CControlClassRegistration progressClass(PROGRESS_CLASS, &MakeProgressWindow);

} // namespace

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControlFor(*this, PROGRESS_CLASS, "", dwStyle, 0, rect, pParentWnd, nID);
}

void CProgressCtrl::SetRange(short nLower, short nUpper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }
void CProgressCtrl::SetRange32(int nLower, int nUpper) { SendMessage(PBM_SETRANGE32, (WPARAM)nLower, (LPARAM)nUpper); }
void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    // Starts zeroed, so both outputs are 0 if no window fills the structure in.
    PBRANGE range{};
    SendMessage(PBM_GETRANGE, TRUE, (LPARAM)&range);
    nLower = range.iLow;
    nUpper = range.iHigh;
}
int CProgressCtrl::GetPos() const { return (int)SendMessage(PBM_GETPOS); }
int CProgressCtrl::SetPos(int nPos) { return (int)SendMessage(PBM_SETPOS, (WPARAM)nPos); }
int CProgressCtrl::OffsetPos(int nPos) { return (int)SendMessage(PBM_DELTAPOS, (WPARAM)nPos); }
int CProgressCtrl::SetStep(int nStep) { return (int)SendMessage(PBM_SETSTEP, (WPARAM)nStep); }
int CProgressCtrl::StepIt() { return (int)SendMessage(PBM_STEPIT); }
COLORREF CProgressCtrl::SetBarColor(COLORREF clrBar) { return (COLORREF)SendMessage(PBM_SETBARCOLOR, 0, (LPARAM)clrBar); }
COLORREF CProgressCtrl::SetBkColor(COLORREF clrNew) { return (COLORREF)SendMessage(PBM_SETBKCOLOR, 0, (LPARAM)clrNew); }
