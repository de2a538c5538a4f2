// The "msctls_trackbar32" window class: range, position, line and page sizes, selection band and ticks,
// and a user's moves of the thumb; and the CSliderCtrl wrapper.
#include "platform/controls/SliderCtrl.h"

#include <algorithm>
#include <set>

// Models a slider whose position changes through the program's messages or through a user's
// action, and is clamped to the range both ways. Unlike the scroll bar, UserScroll moves the thumb
// itself first and then notifies the parent, so a handler that asks for the position gets the new
// one. Ticks set singly are stored, while the ends and automatic ticks are worked out when a count
// is asked for. The wrapper turns each call into one or two TBM_ messages and holds no state.
ZV_IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

namespace {

class SliderWindow : public CControlWindow {
public:
    // A drag of the thumb to position (TB_THUMBPOSITION), or a key or click that moves it by a line or
    // a page or to an end; the parent hears the code and then TB_ENDTRACK.
    BOOL UserScroll(UINT code, int position) override
    {
        if (!AcceptsInput())
            return FALSE;
        // Relative codes start from the current position and may overshoot, as the clamp below
        // brings them back: at 95 in 0 to 100, a page of 20 aims at 115 and stops at 100. An
        // unknown code, TB_ENDTRACK included, returns before anything changes.
        int target = m_position;
        switch (code) {
        case TB_LINEUP: target -= m_lineSize; break;
        case TB_LINEDOWN: target += m_lineSize; break;
        case TB_PAGEUP: target -= m_pageSize; break;
        case TB_PAGEDOWN: target += m_pageSize; break;
        case TB_TOP: target = m_min; break;
        case TB_BOTTOM: target = m_max; break;
        case TB_THUMBTRACK:
        case TB_THUMBPOSITION: target = position; break;
        default: return FALSE;
        }
        m_position = Clamp(target);
        HWND parent = ::GetParent(m_hWnd);
        if (!parent)
            return TRUE;
        UINT message = (GetStyle() & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
        // A finished drag is reported as TB_THUMBTRACK, TB_THUMBPOSITION and TB_ENDTRACK, so a
        // parent that follows only tracking hears of it too. m_position is read again for the
        // second message, so a position the parent sets while handling the first is the one then
        // reported.
        if (code == TB_THUMBPOSITION)
            ::SendMessage(parent, message, MAKEWPARAM(TB_THUMBTRACK, m_position), (LPARAM)m_hWnd);
        bool carriesPosition = code == TB_THUMBTRACK || code == TB_THUMBPOSITION;
        ::SendMessage(parent, message, MAKEWPARAM(code, carriesPosition ? m_position : 0), (LPARAM)m_hWnd);
        ::SendMessage(parent, message, MAKEWPARAM(TB_ENDTRACK, 0), (LPARAM)m_hWnd);
        return TRUE;
    }

protected:
    BOOL HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        // Messages that only set something answer 0 through this default, and it is written even
        // when the message is left unhandled.
        result = 0;
        switch (message) {
        case TBM_GETPOS: result = m_position; return TRUE;
        case TBM_GETRANGEMIN: result = m_min; return TRUE;
        case TBM_GETRANGEMAX: result = m_max; return TRUE;
        case TBM_SETRANGE: SetRange((SHORT)LOWORD(lParam), (SHORT)HIWORD(lParam)); return TRUE;
        // Changing one end passes the other through unchanged, so both go through the same clamp
        // and repaint.
        case TBM_SETRANGEMIN: SetRange((int)lParam, m_max); return TRUE;
        case TBM_SETRANGEMAX: SetRange(m_min, (int)lParam); return TRUE;
        case TBM_SETPOS: m_position = Clamp((int)lParam); Invalidate(FALSE); return TRUE;
        // This form packs both ends into signed 16-bit halves; the two messages below carry one
        // full int each. The band is stored as given, without clamping to the range.
        case TBM_SETSEL: m_selStart = (SHORT)LOWORD(lParam); m_selEnd = (SHORT)HIWORD(lParam); return TRUE;
        case TBM_SETSELSTART: m_selStart = (int)lParam; return TRUE;
        case TBM_SETSELEND: m_selEnd = (int)lParam; return TRUE;
        case TBM_GETSELSTART: result = m_selStart; return TRUE;
        case TBM_GETSELEND: result = m_selEnd; return TRUE;
        case TBM_CLEARSEL: m_selStart = m_selEnd = -1; return TRUE;
        case TBM_SETTIC:
            // Only ticks strictly between the ends are accepted, since the ends are counted
            // anyway. In 0 to 100, 0 and 100 are refused and 1 to 99 accepted. Setting the same
            // tick twice still answers TRUE but stores it once.
            if ((int)lParam <= m_min || (int)lParam >= m_max) {
                result = FALSE;
                return TRUE;
            }
            m_tics.insert((int)lParam);
            result = TRUE;
            return TRUE;
        case TBM_CLEARTICS: m_tics.clear(); return TRUE;
        // The floor of 1 is what lets the loop in NumberOfTics end; a step of 0 would never reach
        // the upper end.
        case TBM_SETTICFREQ: m_ticFrequency = std::max((int)wParam, 1); return TRUE;
        case TBM_GETNUMTICS: result = NumberOfTics(); return TRUE;
        case TBM_SETLINESIZE: result = m_lineSize; m_lineSize = (int)lParam; return TRUE;
        case TBM_GETLINESIZE: result = m_lineSize; return TRUE;
        case TBM_SETPAGESIZE: result = m_pageSize; m_pageSize = (int)lParam; return TRUE;
        case TBM_GETPAGESIZE: result = m_pageSize; return TRUE;
        // Tells the dialog manager to leave the arrow keys to the slider instead of using them to
        // move the focus.
        case WM_GETDLGCODE: result = DLGC_WANTARROWS; return TRUE;
        default: return FALSE;
        }
    }

private:
    void SetRange(int low, int high)
    {
        m_min = low;
        m_max = high;
        m_position = Clamp(m_position);
        Invalidate(FALSE);
    }

    // Ordering the limits first matters even for ordinary use, because the wrapper's SetRange sets
    // one end at a time and can pass through a reversed range; std::clamp is undefined when its
    // bounds are reversed.
    int Clamp(int position) const { return std::clamp(position, std::min(m_min, m_max), std::max(m_min, m_max)); }

    // The ends, the ticks set one by one, and with TBS_AUTOTICKS one every frequency steps.
    LRESULT NumberOfTics() const
    {
        if (GetStyle() & TBS_NOTICKS)
            return 0;
        // Collecting into a set counts coinciding ticks once. For 0 to 100 with automatic ticks
        // every 25 the result is 0, 25, 50, 75 and 100, so 5; a single tick at 30 makes it 6,
        // while one at 50 leaves it at 5. The loop counter is 64 bits wide so that stepping past
        // an upper end near the int limit cannot overflow.
        std::set<int> tics(m_tics.begin(), m_tics.end());
        tics.insert(m_min);
        tics.insert(m_max);
        if (GetStyle() & TBS_AUTOTICKS)
            for (long long tic = (long long)m_min + m_ticFrequency; tic < m_max; tic += m_ticFrequency)
                tics.insert((int)tic);
        return (LRESULT)tics.size();
    }

    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
    int m_lineSize = 1;
    int m_pageSize = 20;
    // -1 at both ends is the state without a selection, to which TBM_CLEARSEL returns.
    int m_selStart = -1;
    int m_selEnd = -1;
    int m_ticFrequency = 1;
    std::set<int> m_tics;
};

// Nothing here keeps or frees the new object, so it belongs to whoever calls the factory.
CWnd* MakeSliderWindow() { return new SliderWindow; }
CControlClassRegistration sliderClass(TRACKBAR_CLASS, &MakeSliderWindow);

} // namespace

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControlFor(*this, TRACKBAR_CLASS, "", dwStyle, 0, rect, pParentWnd, nID);
}

int CSliderCtrl::GetLineSize() const { return (int)SendMessage(TBM_GETLINESIZE); }
int CSliderCtrl::SetLineSize(int nSize) { return (int)SendMessage(TBM_SETLINESIZE, 0, (LPARAM)nSize); }
int CSliderCtrl::GetPageSize() const { return (int)SendMessage(TBM_GETPAGESIZE); }
int CSliderCtrl::SetPageSize(int nSize) { return (int)SendMessage(TBM_SETPAGESIZE, 0, (LPARAM)nSize); }
int CSliderCtrl::GetRangeMax() const { return (int)SendMessage(TBM_GETRANGEMAX); }
int CSliderCtrl::GetRangeMin() const { return (int)SendMessage(TBM_GETRANGEMIN); }
void CSliderCtrl::GetRange(int& nMin, int& nMax) const
{
    nMin = GetRangeMin();
    nMax = GetRangeMax();
}
void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw) { SendMessage(TBM_SETRANGEMIN, (WPARAM)bRedraw, (LPARAM)nMin); }
void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw) { SendMessage(TBM_SETRANGEMAX, (WPARAM)bRedraw, (LPARAM)nMax); }
void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw)
{
    // The position is clamped after each half. Going from 0 to 100 at position 50 to 200 to 300,
    // the first step leaves limits 200 and 100 and moves it to 100, and the second moves it to
    // 200. A position valid in both the old and new ranges survives both steps. Only the second
    // message passes on bRedraw.
    SetRangeMin(nMin, FALSE);
    SetRangeMax(nMax, bRedraw);
}
void CSliderCtrl::GetSelection(int& nMin, int& nMax) const
{
    // Both values are -1 when no selection has been set or after ClearSel.
    nMin = (int)SendMessage(TBM_GETSELSTART);
    nMax = (int)SendMessage(TBM_GETSELEND);
}
void CSliderCtrl::SetSelection(int nMin, int nMax)
{
    SendMessage(TBM_SETSELSTART, FALSE, (LPARAM)nMin);
    SendMessage(TBM_SETSELEND, FALSE, (LPARAM)nMax);
}
void CSliderCtrl::ClearSel(BOOL bRedraw) { SendMessage(TBM_CLEARSEL, (WPARAM)bRedraw); }
int CSliderCtrl::GetPos() const { return (int)SendMessage(TBM_GETPOS); }
void CSliderCtrl::SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, (LPARAM)nPos); }
UINT CSliderCtrl::GetNumTics() const { return (UINT)SendMessage(TBM_GETNUMTICS); }
BOOL CSliderCtrl::SetTic(int nTic) { return (BOOL)SendMessage(TBM_SETTIC, 0, (LPARAM)nTic); }
void CSliderCtrl::SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, (WPARAM)nFreq); }
void CSliderCtrl::ClearTics(BOOL bRedraw) { SendMessage(TBM_CLEARTICS, (WPARAM)bRedraw); }
