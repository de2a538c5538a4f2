// CEdit: the edit control (single- and multi-line, read-only, text limit) and its wrapper.
#pragma once

#include "platform/controls/ControlWindow.h"

class CEdit : public CWnd {
    ZV_DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Lines of a multi-line control are separated by CR LF; a single-line control has one line.
    int GetLineCount() const;
    int LineIndex(int nLine = -1) const;         // first byte of the line; -1: the caret's line
    int LineLength(int nLine = -1) const;        // length of the line holding byte nLine
    int LineFromChar(int nIndex = -1) const;
    int GetLine(int nIndex, LPTSTR lpszBuffer) const;              // buffer's first WORD holds its size
    int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;
    BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);
    DWORD GetSel() const;
    void GetSel(int& nStartChar, int& nEndChar) const;
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    void LimitText(int nChars = 0);
    void SetLimitText(UINT nMax);
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    void Clear();
};
