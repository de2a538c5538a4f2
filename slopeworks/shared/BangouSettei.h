// CBangouSettei: a numbering style, the labels that count items along a sequence: decimal numbers,
// capital letters A..Z or kana in iroha order, from a start, letters optionally in lower case and kana
// in katakana. It turns an index into a label, repairs its own settings, moves its start past labels in
// use, tells whether a text is a label of its kind, and is edited in a three-row grid (row 1 numbers,
// row 2 letters, row 3 kana; column 1 the chosen kind, column 2 the start, column 3 the option).
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

class CSpreadSheet6;

// The kinds of label.
constexpr int BANGOU_NUMBER = 1;
constexpr int BANGOU_ALPHA = 2;
constexpr int BANGOU_IROHA = 3;

// The largest start number: a start beyond it is not taken, so that no label overflows.
constexpr int kBangouMaxStartNo = 999999999;

// The colours of the option texts in the grid: an option that is on, one that is off.
constexpr LONG kBangouOptionOn = 0x0000D0;
constexpr LONG kBangouOptionOff = 0xD00000;

// InitData's parts (-1: all of steps 1 and 2, a whole reset).
constexpr int BANGOU_INIT_STARTS = 1;        // every start to its default
constexpr int BANGOU_INIT_KIND = 2;          // kind and both options to their defaults
constexpr int BANGOU_INIT_KIND_START = 4;    // the start of the current kind only
constexpr int BANGOU_INIT_KIND_OPTION = 8;   // the option of the current kind only

class CBangouSettei {
public:
    CBangouSettei();
    CBangouSettei(const CBangouSettei&) = default;
    CBangouSettei& operator=(const CBangouSettei&) = default;

    void InitData(int flags);
    // The kind within 1..3, the start number within 1..kBangouMaxStartNo, the start letter upper case
    // and A..Z, the start kana in the kana orders.
    void CheckData();
    // The label at position index (0 the start); bUseCase 0 gives the canonical form, nonzero applies
    // the lower-case and katakana options. "*" for a negative index or an unknown start.
    CString GetBangouString(int index, int bUseCase) const;
    void AdvanceStart(int n);
    int IsBangouString(CString text);
    void SetStartFrom(CString text, int bNext);

    // ---- Editing in a grid of three columns and three rows ----------------------------------------
    // Writes the style into the grid (bRepair: CheckData first); the addressed cell stays addressed and
    // active.
    void RefreshGrid(CSpreadSheet6* grid, int bRepair);
    // A click: the kind in column 1, the options in column 3; then a refresh without repair.
    void ClickGrid(CSpreadSheet6* grid, LONG col, LONG row);
    // A changed start in column 2 is taken as it stands (CheckData repairs it later).
    void ChangeGrid(CSpreadSheet6* grid, LONG col, LONG row);
    // The defaults, shown.
    void ResetGrid(CSpreadSheet6* grid);

    int m_nStartNo;
    CString m_strStartAlpha;
    CString m_strStartIroha;
    CString m_strStartKana;
    int m_nKind;
    int m_bLowerCase;
    int m_bKatakana;
    CString m_strIroha;
    CString m_strIrohaKata;
    CString m_strKana;
    CString m_strKanaKata;
};

// The byte position of text in order, found only as whole kana at a kana's boundary (every kana two
// bytes); -1 when it does not occur so, or text is empty.
int BangouFindKana(const CString& order, const CString& text);
