// The "msctls_statusbar32" window class: parts, their texts and drawing types, simple mode; and the
// CStatusBarCtrl wrapper.
#include "platform/controls/StatusBarCtrl.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Stores what a status bar shows and answers questions about it. Right edges and part contents
// live in two vectors that SB_SETPARTS keeps at the same length; a separate text serves simple
// mode, and switching modes leaves the parts' texts in place. Text length, part index and drawing
// type travel in packed words, so the wrapper's masks and the handler's unpacking have to agree.
ZV_IMPLEMENT_DYNAMIC(CStatusBarCtrl, CWnd)

namespace {

// SB_SETTEXT carries the part in one byte, so indexes above 255 could not be addressed.
constexpr size_t kMaxParts = 256;

class StatusBarWindow : public CControlWindow {
protected:
    BOOL HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (message) {
        case SB_SETPARTS: {
            const int* rights = reinterpret_cast<const int*>(lParam);
            if (!rights || wParam == 0 || wParam > kMaxParts) {
                result = FALSE;
                return TRUE;
            }
            m_rights.assign(rights, rights + wParam);
            // resize keeps the contents of parts that remain and gives new ones an empty text with
            // type 0.
            m_parts.resize(wParam);
            Invalidate(FALSE);
            result = TRUE;
            return TRUE;
        }
        case SB_GETPARTS: {
            int* rights = reinterpret_cast<int*>(lParam);
            for (size_t i = 0; rights && i < std::min<size_t>((size_t)wParam, m_rights.size()); ++i)
                rights[i] = m_rights[i];
            result = (LRESULT)m_rights.size();
            return TRUE;
        }
        case SB_SETTEXT: {
            size_t part = LOBYTE(wParam);
            // 255 means the simple text only while simple mode is on; otherwise it is an ordinary
            // index and fails unless 256 parts exist.
            if (part == 255 && m_simple) {
                m_simpleText = Part{reinterpret_cast<const char*>(lParam), (UINT)(wParam & 0xFF00)};
            } else if (part < m_parts.size()) {
                m_parts[part] = Part{lParam ? reinterpret_cast<const char*>(lParam) : "", (UINT)(wParam & 0xFF00)};
            } else {
                result = FALSE;
                return TRUE;
            }
            Invalidate(FALSE);
            result = TRUE;
            return TRUE;
        }
        case SB_GETTEXT:
        case SB_GETTEXTLENGTH: {
            const Part* part = Find(wParam);
            if (!part) {
                result = 0;
                return TRUE;
            }
            if (message == SB_GETTEXT && lParam) {
                char* buffer = reinterpret_cast<char*>(lParam);
                // Copies the text and its terminator without a limit, as the message carries no
                // buffer size; the caller must ask SB_GETTEXTLENGTH first and provide one byte
                // more.
                std::memcpy(buffer, part->text.GetString(), (size_t)part->text.GetLength() + 1);
            }
            result = MAKELRESULT(part->text.GetLength(), part->type);
            return TRUE;
        }
        case SB_GETRECT: {
            RECT* rect = reinterpret_cast<RECT*>(lParam);
            if (!rect || wParam >= m_rights.size()) {
                result = FALSE;
                return TRUE;
            }
            CRect client;
            GetClientRect(&client);
            // With edges {100, -1} and a client width of 300, part 1 runs from 100 plus the gap to
            // 300. std::max keeps the width from going negative when an edge lies left of its
            // predecessor.
            int left = wParam == 0 ? 0 : m_rights[wParam - 1] + kStatusPaneGap;
            int right = m_rights[wParam] < 0 ? client.right : m_rights[wParam];
            *rect = CRect(left, 0, std::max(left, right), client.bottom);
            result = TRUE;
            return TRUE;
        }
        case SB_SIMPLE:
            m_simple = wParam != 0;
            Invalidate(FALSE);
            result = 0;
            return TRUE;
        default:
            return FALSE;
        }
    }

private:
    struct Part {
        CString text;
        UINT type = 0;
    };

    const Part* Find(WPARAM index) const
    {
        // In simple mode the index is ignored, so queries for a part return the simple text.
        if (m_simple)
            return &m_simpleText;
        return index < m_parts.size() ? &m_parts[index] : nullptr;
    }

    // One part reaching the right border until SB_SETPARTS is sent.
    std::vector<int> m_rights{-1};
    std::vector<Part> m_parts{Part{}};
    Part m_simpleText;
    bool m_simple = false;
};

CWnd* MakeStatusBarWindow() { return new StatusBarWindow; }
CControlClassRegistration statusBarClass(STATUSCLASSNAME, &MakeStatusBarWindow);

} // namespace

BOOL CStatusBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControlFor(*this, STATUSCLASSNAME, "", dwStyle, 0, rect, pParentWnd, nID);
}

BOOL CStatusBarCtrl::SetText(LPCTSTR lpszText, int nPane, int nType)
{
    // The part goes in the low byte, the type in the next: pane 2 with type 0x0100 gives 0x0102.
    return (BOOL)SendMessage(SB_SETTEXT, (WPARAM)((nPane & 0xFF) | (nType & 0xFF00)), (LPARAM)lpszText);
}
CString CStatusBarCtrl::GetText(int nPane, int* pType) const
{
    // The first message sizes the buffer, the second fills it. For a five-letter text of type
    // 0x0100 the answer is 0x01000005: length low, type high.
    DWORD info = (DWORD)SendMessage(SB_GETTEXTLENGTH, (WPARAM)nPane);
    std::string buffer((size_t)LOWORD(info) + 1, '\0');
    DWORD read = (DWORD)SendMessage(SB_GETTEXT, (WPARAM)nPane, (LPARAM)buffer.data());
    if (pType)
        *pType = HIWORD(read);
    return CString(buffer.data(), LOWORD(read));
}
int CStatusBarCtrl::GetTextLength(int nPane, int* pType) const
{
    DWORD info = (DWORD)SendMessage(SB_GETTEXTLENGTH, (WPARAM)nPane);
    if (pType)
        *pType = HIWORD(info);
    return LOWORD(info);
}
BOOL CStatusBarCtrl::SetParts(int nParts, int* pWidths) { return (BOOL)SendMessage(SB_SETPARTS, (WPARAM)nParts, (LPARAM)pWidths); }
int CStatusBarCtrl::GetParts(int nParts, int* pParts) const { return (int)SendMessage(SB_GETPARTS, (WPARAM)nParts, (LPARAM)pParts); }
BOOL CStatusBarCtrl::GetRect(int nPane, LPRECT lpRect) const { return (BOOL)SendMessage(SB_GETRECT, (WPARAM)nPane, (LPARAM)lpRect); }
void CStatusBarCtrl::SetSimple(BOOL bSimple) { SendMessage(SB_SIMPLE, (WPARAM)bSimple); }
