// The "Edit" window class: text, selection, limit, read-only state and lines, with the notifications a
// user's typing sends; and the CEdit wrapper.
#include "platform/controls/Edit.h"

#include "platform/window/Resources.h"

#include <algorithm>
#include <cstring>

// Implements the edit control as one byte string plus a selection held in byte offsets.
// HandleMessage answers the window messages. Typing, EM_REPLACESEL and WM_CLEAR all meet in
// ReplaceSelection, which applies the limit and notifies the parent, while WM_SETTEXT swaps the
// whole text by a path of its own and resets the selection and the modified flag. Lines are not
// stored: LineStarts scans the text again for each line query. Apart from Create, the CEdit
// methods only turn their arguments into messages to the window, so they keep no copy of its
// state.
ZV_IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace {

// The limits that a zero EM_LIMITTEXT selects. The multi-line value does not fit an int, which is
// why ReplaceSelection does its arithmetic in long long.
constexpr UINT kUnlimitedSingleLine = 0x7FFFFFFE;
constexpr UINT kUnlimitedMultiLine = 0xFFFFFFFF;

class EditWindow : public CControlWindow {
public:
    BOOL UserType(const char* text) override
    {
        // Read-only stops typing and WM_CLEAR, but not EM_REPLACESEL, so a program can still
        // change a field the user cannot.
        if (!AcceptsInput() || (GetStyle() & ES_READONLY))
            return FALSE;
        ::SetFocus(m_hWnd);
        // Selecting everything first makes the typed text replace the whole content. The length is
        // read after SetFocus, so a text the parent sets while handling EN_SETFOCUS is covered
        // too.
        m_selStart = 0;
        m_selEnd = m_text.GetLength();
        ReplaceSelection(text ? text : "", true);
        return TRUE;
    }

protected:
    BOOL HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        // TRUE means the message is answered and result holds the reply; FALSE leaves it to
        // further handling, as for the focus messages, which are only reported to the parent here.
        switch (message) {
        case WM_CREATE: {
            const CREATESTRUCT* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
            // The initial text is stored directly, so creating the control sends no EN_UPDATE or
            // EN_CHANGE.
            m_text = create && create->lpszName ? create->lpszName : "";
            return FALSE;
        }
        case WM_SETTEXT:
            m_text = reinterpret_cast<const char*>(lParam);
            // Old offsets could lie beyond the end of the new text, so the selection returns to
            // the start. The limit is not applied to a text set this way.
            m_selStart = m_selEnd = 0;
            m_modified = false;
            CWnd::WindowProc(message, wParam, lParam);
            // Only a single-line control reports a text set by program. The notifications come
            // last, so a parent that reads the text in its handler gets the new one.
            if (!IsMultiLine()) {
                NotifyParent(EN_UPDATE);
                NotifyParent(EN_CHANGE);
            }
            result = TRUE;
            return TRUE;
        case WM_GETTEXT:
            result = CopyTextOut(m_text, wParam, lParam);
            return TRUE;
        case WM_GETTEXTLENGTH:
            result = m_text.GetLength();
            return TRUE;
        case WM_GETDLGCODE:
            result = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | (IsMultiLine() ? DLGC_WANTALLKEYS : 0);
            return TRUE;
        case WM_SETFOCUS:
            NotifyParent(EN_SETFOCUS);
            return FALSE;
        case WM_KILLFOCUS:
            NotifyParent(EN_KILLFOCUS);
            return FALSE;
        case EM_GETSEL:
            if (wParam)
                *reinterpret_cast<DWORD*>(wParam) = (DWORD)m_selStart;
            if (lParam)
                *reinterpret_cast<DWORD*>(lParam) = (DWORD)m_selEnd;
            // The packed result has 16 bits for each offset; the two optional pointers above carry
            // the offsets at full width.
            result = MAKELRESULT(m_selStart, m_selEnd);
            return TRUE;
        case EM_SETSEL:
            SetSelection((int)wParam, (int)lParam);
            result = 0;
            return TRUE;
        case EM_REPLACESEL:
            ReplaceSelection(reinterpret_cast<const char*>(lParam), false);
            result = 0;
            return TRUE;
        case EM_LIMITTEXT:
            // A new limit does not shorten the text already there; it counts at the next
            // replacement.
            m_limit = wParam ? (UINT)wParam : (IsMultiLine() ? kUnlimitedMultiLine : kUnlimitedSingleLine);
            result = 0;
            return TRUE;
        case EM_GETLIMITTEXT:
            result = (LRESULT)m_limit;
            return TRUE;
        case EM_SETREADONLY:
            // The read-only state lives in the window style alone, so there is no second flag to
            // keep in step.
            ModifyStyle(wParam ? 0 : ES_READONLY, wParam ? ES_READONLY : 0);
            result = TRUE;
            return TRUE;
        case EM_GETMODIFY:
            result = m_modified;
            return TRUE;
        case EM_SETMODIFY:
            m_modified = wParam != 0;
            result = 0;
            return TRUE;
        case EM_GETLINECOUNT:
            result = (LRESULT)LineStarts().size();
            return TRUE;
        case EM_LINEINDEX:
            result = LineIndex((int)wParam);
            return TRUE;
        case EM_LINELENGTH:
            result = LineLengthAt((int)wParam);
            return TRUE;
        case EM_LINEFROMCHAR:
            result = LineFromChar((int)wParam);
            return TRUE;
        case EM_GETLINE:
            result = CopyLine((int)wParam, reinterpret_cast<char*>(lParam));
            return TRUE;
        case EM_SCROLLCARET:
            result = TRUE;
            return TRUE;
        case EM_CANUNDO:
        case EM_UNDO:
            result = FALSE;
            return TRUE;
        case EM_EMPTYUNDOBUFFER:
            result = 0;
            return TRUE;
        case WM_CLEAR:
            if (!(GetStyle() & ES_READONLY))
                ReplaceSelection("", false);
            result = 0;
            return TRUE;
        default:
            return FALSE;
        }
    }

private:
    bool IsMultiLine() const { return (GetStyle() & ES_MULTILINE) != 0; }

    void SetSelection(int start, int end)
    {
        // Keeps 0 <= m_selStart <= m_selEnd <= length, which ReplaceSelection relies on for its
        // slices. With 10 bytes of text, (3, -1) selects 3 to 10, (5, 2) becomes 2 to 5, and (20,
        // 4) becomes 4 to 10.
        int length = m_text.GetLength();
        if (start == -1) {           // no selection: the caret stays where the selection started
            m_selEnd = m_selStart;
            return;
        }
        if (end == -1 || end > length)
            end = length;
        if (start < 0 || start > length)
            start = length;
        if (end < 0)
            end = length;
        m_selStart = std::min(start, end);
        m_selEnd = std::max(start, end);
    }

    // Replaces the selection, keeping to the limit; a user's typing also marks the text modified.
    void ReplaceSelection(const char* newText, bool byUser)
    {
        CString insert(newText ? newText : "");
        // Room is the limit less the bytes that survive: with a limit of 10, 8 bytes of text and 3
        // selected, 5 are kept and 5 may come in. It is negative when WM_SETTEXT has stored more
        // than the limit, hence the clamp to 0 below.
        int kept = m_text.GetLength() - (m_selEnd - m_selStart);
        long long room = (long long)m_limit - kept;
        bool truncated = false;
        if (room < insert.GetLength()) {
            insert = insert.Left(FittingTextLength(insert, room > 0 ? (int)room : 0));
            truncated = true;
        }
        // With nothing to insert and nothing selected the text stays the same, so no change is
        // reported.
        if (!insert.IsEmpty() || m_selEnd > m_selStart) {
            m_text = m_text.Left(m_selStart) + insert + m_text.Mid(m_selEnd);
            // The selection collapses to a caret behind the inserted text.
            m_selStart = m_selEnd = m_selStart + insert.GetLength();
            if (byUser)
                m_modified = true;
            // The qualified call hands the text to the base class directly. Going through this
            // class's own WM_SETTEXT case would put the caret back to 0 and clear the modified
            // flag just set.
            CWnd::WindowProc(WM_SETTEXT, 0, (LPARAM)m_text.GetString());
            NotifyParent(EN_UPDATE);
            NotifyParent(EN_CHANGE);
        }
        // Sent after the change notifications, and also when nothing at all fitted.
        if (truncated)
            NotifyParent(EN_MAXTEXT);
    }

    std::vector<int> LineStarts() const
    {
        // Holds at least the 0, so an empty text still counts as one line. "ab\r\ncd" gives {0,
        // 4}; a lone CR or LF does not break a line.
        std::vector<int> starts{0};
        if (!IsMultiLine())
            return starts;
        const char* text = m_text.GetString();
        for (int i = 0; i + 1 < m_text.GetLength(); ++i) {
            if (text[i] == '\r' && text[i + 1] == '\n') {
                starts.push_back(i + 2);
                ++i;
            }
        }
        return starts;
    }

    int LineEnd(const std::vector<int>& starts, int line) const
    {
        return (size_t)line + 1 < starts.size() ? starts[(size_t)line + 1] - 2 : m_text.GetLength();
    }

    int LineFromChar(int index) const
    {
        // A negative index asks for the line where the selection starts.
        if (index < 0)
            index = m_selStart;
        std::vector<int> starts = LineStarts();
        int line = 0;
        while ((size_t)line + 1 < starts.size() && starts[(size_t)line + 1] <= index)
            ++line;
        return line;
    }

    int LineIndex(int line) const
    {
        std::vector<int> starts = LineStarts();
        if (line < 0)
            line = LineFromChar(-1);
        // A line past the last one gives -1, which cannot be mistaken for an offset.
        return (size_t)line < starts.size() ? starts[(size_t)line] : -1;
    }

    int LineLengthAt(int index) const
    {
        std::vector<int> starts = LineStarts();
        if (index < 0) {             // the unselected bytes of the lines the selection touches
            // With "ab\r\ncd" and 1 to 5 selected, 'a' before and 'd' behind the selection remain:
            // (1 - 0) + (6 - 5) = 2.
            int first = LineFromChar(m_selStart), last = LineFromChar(m_selEnd);
            return (m_selStart - starts[(size_t)first]) + (LineEnd(starts, last) - m_selEnd);
        }
        int line = LineFromChar(std::min(index, m_text.GetLength()));
        return LineEnd(starts, line) - starts[(size_t)line];
    }

    int CopyLine(int line, char* buffer) const
    {
        if (!buffer)
            return 0;
        WORD capacity;
        // The capacity must be read before the copy overwrites it. memcpy is used because a char
        // buffer need not be aligned for a WORD.
        std::memcpy(&capacity, buffer, sizeof(capacity));
        std::vector<int> starts = LineStarts();
        if (line < 0 || (size_t)line >= starts.size())
            return 0;
        int begin = starts[(size_t)line];
        // A longer line is cut: capacity 4 and line "abcdef" copy "abcd" and return 4. The caller
        // has to use the returned count, as no zero byte marks the end.
        int count = std::min<int>(LineEnd(starts, line) - begin, capacity);
        std::memcpy(buffer, m_text.GetString() + begin, (size_t)count);   // no terminator, as the platform
        return count;
    }

    CString m_text;
    // Byte offsets into m_text, start never behind end; equal values mean a caret without a
    // selection.
    int m_selStart = 0;
    int m_selEnd = 0;
    UINT m_limit = kDefaultEditLimit;
    // Set by typing, cleared by WM_SETTEXT, and set either way by EM_SETMODIFY.
    bool m_modified = false;
};

CWnd* MakeEditWindow() { return new EditWindow; }
CControlClassRegistration editClass(WC_EDIT, &MakeEditWindow);

} // namespace

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControlFor(*this, WC_EDIT, "", dwStyle, 0, rect, pParentWnd, nID);
}

int CEdit::GetLineCount() const { return (int)SendMessage(EM_GETLINECOUNT); }
int CEdit::LineIndex(int nLine) const { return (int)SendMessage(EM_LINEINDEX, (WPARAM)nLine); }
int CEdit::LineLength(int nLine) const { return (int)SendMessage(EM_LINELENGTH, (WPARAM)nLine); }
int CEdit::LineFromChar(int nIndex) const { return (int)SendMessage(EM_LINEFROMCHAR, (WPARAM)nIndex); }

int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer) const
{
    // The caller must have put the buffer's size into its first WORD; the overload below does that
    // itself.
    return (int)SendMessage(EM_GETLINE, (WPARAM)nIndex, (LPARAM)lpszBuffer);
}

int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const
{
    // The buffer must at least hold the WORD that carries its size to the control.
    if (!lpszBuffer || nMaxLength < (int)sizeof(WORD))
        return 0;
    // Capped before the cast, since a WORD would wrap: 70000 would arrive as 4464.
    WORD capacity = (WORD)std::min(nMaxLength, 0xFFFF);
    std::memcpy(lpszBuffer, &capacity, sizeof(capacity));
    return (int)SendMessage(EM_GETLINE, (WPARAM)nIndex, (LPARAM)lpszBuffer);
}

BOOL CEdit::GetModify() const { return (BOOL)SendMessage(EM_GETMODIFY); }
void CEdit::SetModify(BOOL bModified) { SendMessage(EM_SETMODIFY, (WPARAM)bModified); }
DWORD CEdit::GetSel() const { return (DWORD)SendMessage(EM_GETSEL); }

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    // Takes the offsets through pointers, so they are not cut to 16 bits as in the packed form
    // above.
    DWORD start = 0, end = 0;
    SendMessage(EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    nStartChar = (int)start;
    nEndChar = (int)end;
}

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll)
{
    // The SHORT casts restore the sign, so a half of 0xFFFF arrives as -1 and keeps its special
    // meaning. 0xFFFF0000 is start 0 and end -1, which selects everything.
    SendMessage(EM_SETSEL, (WPARAM)(SHORT)LOWORD(dwSelection), (LPARAM)(SHORT)HIWORD(dwSelection));
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    SendMessage(EM_SETSEL, (WPARAM)nStartChar, (LPARAM)nEndChar);
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo)
{
    SendMessage(EM_REPLACESEL, (WPARAM)bCanUndo, (LPARAM)lpszNewText);
}

// The default of 0 lifts the limit to the highest value for the control's style.
void CEdit::LimitText(int nChars) { SendMessage(EM_LIMITTEXT, (WPARAM)nChars); }
// EM_SETLIMITTEXT is the platform's newer name for the same message as EM_LIMITTEXT, so one case
// in HandleMessage serves both.
void CEdit::SetLimitText(UINT nMax) { SendMessage(EM_SETLIMITTEXT, (WPARAM)nMax); }
UINT CEdit::GetLimitText() const { return (UINT)SendMessage(EM_GETLIMITTEXT); }
BOOL CEdit::SetReadOnly(BOOL bReadOnly) { return (BOOL)SendMessage(EM_SETREADONLY, (WPARAM)bReadOnly); }
void CEdit::Clear() { SendMessage(WM_CLEAR); }
