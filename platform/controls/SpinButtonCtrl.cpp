// The "msctls_updown32" window class: range, position, buddy, base and acceleration, and a user's press
// of an arrow: UDN_DELTAPOS to the parent (which may refuse), the new position, the buddy's text and
// the scroll message; and the CSpinButtonCtrl wrapper.
#include "platform/controls/SpinButtonCtrl.h"

#include "platform/dialogs/DataExchange.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// Keeps a bounded number and, when the style asks for it, mirrors it in a neighbouring window's
// text. Messages and arrow presses meet in one object: position setters clamp the value and write
// the text, while presses and position queries first read the text back, since the user may have
// typed there. Text that does not parse leaves the stored position as it was. The wrapper's
// methods pack arguments into messages, and the 16-bit forms must match the word order the handler
// unpacks.
ZV_IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

namespace {

class SpinWindow : public CControlWindow {
public:
    // code SB_LINEUP: the up (or right) arrow, SB_LINEDOWN: the other one; heldSeconds selects the
    // acceleration step.
    BOOL UserScroll(UINT code, int heldSeconds) override
    {
        if (!AcceptsInput() || (code != SB_LINEUP && code != SB_LINEDOWN))
            return FALSE;
        // The last entry whose time has been reached wins, so the table has to be in ascending
        // order of nSec. With the default table a press held 3 seconds passes 0 and 2 but not 5
        // and steps by 5; with no entry reached the step stays 1.
        int increment = 1;
        for (const UDACCEL& accel : m_accels)
            if ((int)accel.nSec <= heldSeconds)
                increment = (int)accel.nInc;
        // The up arrow moves towards the upper bound, whichever way the range runs.
        int delta = increment * (code == SB_LINEUP ? 1 : -1) * (m_upper < m_lower ? -1 : 1);
        // Text typed since the last change becomes the starting position before the parent is told
        // iPos; unreadable text leaves the stored one.
        ReadBuddy();
        NMUPDOWN change{};
        change.iPos = m_position;
        change.iDelta = delta;
        if (NotifyParent(change.hdr, UDN_DELTAPOS) != 0)
            return TRUE;   // the parent refused the change
        int low = std::min(m_lower, m_upper), high = std::max(m_lower, m_upper);
        // Summed in 64 bits because position plus a large increment can exceed int before the
        // bounds are applied.
        long long next = (long long)m_position + delta;
        if (next > high)
            next = (GetStyle() & UDS_WRAP) ? low : high;
        else if (next < low)
            next = (GetStyle() & UDS_WRAP) ? high : low;
        // At a bound without wrapping nothing has moved, so the text is not rewritten and no
        // scroll message goes out, although UDN_DELTAPOS already did.
        if ((int)next == m_position)
            return TRUE;
        m_position = (int)next;
        WriteBuddy();
        // The text is written first, so a scroll handler that reads the buddy sees the new number.
        // The position travels in 16 bits: 70000 arrives as 4464, and the full value needs
        // UDM_GETPOS32.
        HWND parent = ::GetParent(m_hWnd);
        UINT message = (GetStyle() & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
        if (parent) {
            ::SendMessage(parent, message, MAKEWPARAM(SB_THUMBPOSITION, m_position), (LPARAM)m_hWnd);
            ::SendMessage(parent, message, MAKEWPARAM(SB_ENDSCROLL, m_position), (LPARAM)m_hWnd);
        }
        return TRUE;
    }

protected:
    BOOL HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (message) {
        case UDM_SETRANGE:
            // The lower bound is in the high word. The SHORT casts restore the sign, so 0xFFFB is
            // read as -5, not 65531.
            SetRange((SHORT)HIWORD(lParam), (SHORT)LOWORD(lParam));
            result = 0;
            return TRUE;
        case UDM_SETRANGE32:
            SetRange((int)wParam, (int)lParam);
            result = 0;
            return TRUE;
        case UDM_GETRANGE:
            result = MAKELRESULT(m_upper, m_lower);
            return TRUE;
        case UDM_GETRANGE32:
            if (wParam)
                *reinterpret_cast<int*>(wParam) = m_lower;
            if (lParam)
                *reinterpret_cast<int*>(lParam) = m_upper;
            result = 0;
            return TRUE;
        case UDM_SETPOS:
        case UDM_SETPOS32: {
            int previous = m_position;
            m_position = Clamp(message == UDM_SETPOS ? (SHORT)LOWORD(lParam) : (int)lParam);
            WriteBuddy();
            result = message == UDM_SETPOS ? (LRESULT)(SHORT)previous : previous;
            return TRUE;
        }
        case UDM_GETPOS: {
            // A failed read still answers with the last stored position, and sets the high word to
            // 1.
            bool error = !ReadBuddy();
            result = MAKELRESULT(m_position, error ? 1 : 0);
            return TRUE;
        }
        case UDM_GETPOS32: {
            bool error = !ReadBuddy();
            if (lParam)
                *reinterpret_cast<BOOL*>(lParam) = error;
            result = m_position;
            return TRUE;
        }
        case UDM_SETBUDDY: {
            HWND previous = Buddy();
            m_buddy = (HWND)wParam;
            // Set for a null handle as well, which keeps UDS_AUTOBUDDY from searching again after
            // the buddy was removed.
            m_buddyChosen = true;
            result = (LRESULT)previous;
            return TRUE;
        }
        case UDM_GETBUDDY:
            result = (LRESULT)Buddy();
            return TRUE;
        case UDM_SETACCEL: {
            const UDACCEL* accels = reinterpret_cast<const UDACCEL*>(lParam);
            if (!accels || wParam == 0) {
                result = FALSE;
                return TRUE;
            }
            m_accels.assign(accels, accels + wParam);
            result = TRUE;
            return TRUE;
        }
        case UDM_GETACCEL: {
            UDACCEL* accels = reinterpret_cast<UDACCEL*>(lParam);
            // Copies no more than the caller has room for but answers with the full count, so a
            // call with a null array can ask for the size first.
            size_t count = std::min<size_t>((size_t)wParam, m_accels.size());
            for (size_t i = 0; accels && i < count; ++i)
                accels[i] = m_accels[i];
            result = (LRESULT)m_accels.size();
            return TRUE;
        }
        case UDM_SETBASE:
            if (wParam != 10 && wParam != 16) {
                result = 0;
                return TRUE;
            }
            result = m_base;
            m_base = (int)wParam;
            // The text is rewritten from the stored position in the new base: 255 becomes 0x00FF.
            WriteBuddy();
            return TRUE;
        case UDM_GETBASE:
            result = m_base;
            return TRUE;
        default:
            return FALSE;
        }
    }

private:
    // Bounds are stored as given, reversed or not, and the position is pulled into them; the
    // buddy's text is not rewritten here.
    void SetRange(int lower, int upper)
    {
        m_lower = lower;
        m_upper = upper;
        m_position = Clamp(m_position);
    }

    int Clamp(int position) const
    {
        // std::clamp is undefined when its low bound exceeds its high one, and a reversed range
        // such as the default 100 to 0 is legal here.
        return std::clamp(position, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
    }

    // The buddy: the one set, or with UDS_AUTOBUDDY the window before this one in the Z order.
    HWND Buddy()
    {
        if (!m_buddyChosen && (GetStyle() & UDS_AUTOBUDDY)) {
            // Searched once, at first need, and the answer is kept even when null; a window placed
            // before this one later is not picked up.
            m_buddy = ::GetWindow(m_hWnd, GW_HWNDPREV);
            m_buddyChosen = true;
        }
        return m_buddy && ::IsWindow(m_buddy) ? m_buddy : nullptr;
    }

    // A UDS_SETBUDDYINT control takes its position from the buddy's text; false when that text is not
    // a number of the range.
    bool ReadBuddy()
    {
        HWND buddy = Buddy();
        if (!buddy || !(GetStyle() & UDS_SETBUDDYINT))
            return true;
        char text[64] = {};
        ::GetWindowText(buddy, text, (int)sizeof(text));
        CString digits(text);
        // Undoes the separators WriteBuddy inserts, so 1,234 reads as 1234.
        digits.Remove(',');
        int value = 0;
        bool read = false;
        if (m_base == 16) {
            digits.Trim();
            // A bare 0x becomes empty here and counts as unreadable; in 12G strtol stops at the G,
            // so *end is not the terminator and the read fails.
            if (digits.Left(2).CompareNoCase("0x") == 0)
                digits = digits.Mid(2);
            char* end = nullptr;
            long parsed = digits.IsEmpty() ? 0 : strtol(digits, &end, 16);
            read = !digits.IsEmpty() && end && *end == '\0';
            value = (int)parsed;
        } else {
            read = ParseDialogInt(digits, value) != FALSE;
        }
        // Out-of-range text is refused rather than clamped: with a range of 0 to 100, typing 150
        // returns false and keeps the old position.
        if (!read || value != Clamp(value))
            return false;
        m_position = value;
        return true;
    }

    void WriteBuddy()
    {
        HWND buddy = Buddy();
        if (!buddy || !(GetStyle() & UDS_SETBUDDYINT))
            return;
        std::string text;
        if (m_base == 16) {
            text = FormatString("0x%04X", (unsigned)m_position);
        } else {
            // Digits are grouped without the sign, which goes in last, so -123 does not turn into
            // -,123. For 1234567 commas go in at 4 and then at 1, giving 1,234,567.
            text = FormatString("%d", m_position < 0 ? -m_position : m_position);
            if (!(GetStyle() & UDS_NOTHOUSANDS))
                for (int at = (int)text.size() - 3; at > 0; at -= 3)
                    text.insert((size_t)at, ",");
            if (m_position < 0)
                text.insert(0, "-");
        }
        ::SetWindowText(buddy, text.c_str());
    }

    // The platform's default range runs from 100 down to 0: the up arrow decreases the position.
    int m_lower = 100;
    int m_upper = 0;
    int m_position = 0;
    int m_base = 10;
    HWND m_buddy = nullptr;
    bool m_buddyChosen = false;
    std::vector<UDACCEL> m_accels{{0, 1}, {2, 5}, {5, 20}};
};

CWnd* MakeSpinWindow() { return new SpinWindow; }
CControlClassRegistration spinClass(UPDOWN_CLASS, &MakeSpinWindow);

} // namespace

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControlFor(*this, UPDOWN_CLASS, "", dwStyle, 0, rect, pParentWnd, nID);
}

BOOL CSpinButtonCtrl::SetAccel(int nAccel, UDACCEL* pAccel)
{
    return (BOOL)SendMessage(UDM_SETACCEL, (WPARAM)nAccel, (LPARAM)pAccel);
}
UINT CSpinButtonCtrl::GetAccel(int nAccel, UDACCEL* pAccel) const
{
    return (UINT)SendMessage(UDM_GETACCEL, (WPARAM)nAccel, (LPARAM)pAccel);
}
int CSpinButtonCtrl::SetBase(int nBase) { return (int)SendMessage(UDM_SETBASE, (WPARAM)nBase); }
UINT CSpinButtonCtrl::GetBase() const { return (UINT)SendMessage(UDM_GETBASE); }
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    return CWnd::FromHandle((HWND)SendMessage(UDM_SETBUDDY, (WPARAM)(pWndBuddy ? pWndBuddy->m_hWnd : nullptr)));
}
CWnd* CSpinButtonCtrl::GetBuddy() const { return CWnd::FromHandle((HWND)SendMessage(UDM_GETBUDDY)); }
// MAKELPARAM keeps 16 bits of nPos; larger values need SetPos32.
int CSpinButtonCtrl::SetPos(int nPos) { return (int)SendMessage(UDM_SETPOS, 0, MAKELPARAM(nPos, 0)); }
// The low word is unsigned in the returned int, so a position of -1 reads as 65535 until the
// caller casts it to short.
int CSpinButtonCtrl::GetPos() const { return (int)(DWORD)SendMessage(UDM_GETPOS); }
int CSpinButtonCtrl::SetPos32(int nPos) { return (int)SendMessage(UDM_SETPOS32, 0, (LPARAM)nPos); }
int CSpinButtonCtrl::GetPos32(LPBOOL lpbError) const { return (int)SendMessage(UDM_GETPOS32, 0, (LPARAM)lpbError); }
void CSpinButtonCtrl::SetRange(short nLower, short nUpper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower)); }
void CSpinButtonCtrl::SetRange32(int nLower, int nUpper) { SendMessage(UDM_SETRANGE32, (WPARAM)nLower, (LPARAM)nUpper); }
DWORD CSpinButtonCtrl::GetRange() const { return (DWORD)SendMessage(UDM_GETRANGE); }
void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    DWORD range = GetRange();
    lower = (SHORT)HIWORD(range);
    upper = (SHORT)LOWORD(range);
}
void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const
{
    SendMessage(UDM_GETRANGE32, (WPARAM)&lower, (LPARAM)&upper);
}
