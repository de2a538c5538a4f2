// The numbering style: labels, repair, advancing, recognition and the grid that edits it.
#include "slopeworks/shared/BangouSettei.h"

#include "slopeworks/shared/SaturatingAtoi.h"
#include "slopeworks/shared/SpreadSheet6.h"

#include <algorithm>
#include <cstring>

namespace {

// GetBangouString finds the start's offset in one iroha order and may read the label from the
// other, so both strings must keep the same kana at the same place. Every character must also stay
// two bytes long, since the search and the labels step by two.
const char* const kIroha = "いろはにほへとちりぬるをわかよたれそつねならむうゐのおくやまけふこえてあさきゆめみしゑひもせすん";
const char* const kIrohaKata = "イロハニホヘトチリヌルヲワカヨタレソツネナラムウヰノオクヤマケフコエテアサキユメミシヱヒモセスン";
const char* const kKana = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん";
const char* const kKanaKata = "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン";

// The letters a kind-2 label is recognised in, each followed by "*".
const char* const kAlphaLabels = "A*B*C*D*E*F*G*H*I*J*K*L*M*N*O*P*Q*R*S*T*U*V*W*X*Y*Z*";

// A start number as the style keeps it: a value beyond the largest is held there, one below 1 made 1.
int HeldStartNo(long long value)
{
    return (int)std::clamp<long long>(value, 1, kBangouMaxStartNo);
}

} // namespace

// Stepping by two keeps a match from starting on the second byte of one kana and ending on the
// first byte of the next. A run of several kana is found too: "ろは" in the iroha order gives 2.
int BangouFindKana(const CString& order, const CString& text)
{
    // Whole kana only: every kana of the orders is two bytes, so a text of odd length (a lone lead
    // byte, a kana and one more byte) is in none of them.
    const int length = text.GetLength();
    // The empty text is turned away here because comparing zero bytes would match at position 0.
    if (length == 0 || length % 2 != 0)
        return -1;
    for (int at = 0; at + length <= order.GetLength(); at += 2)
        if (std::memcmp((LPCTSTR)order + at, (LPCTSTR)text, length) == 0)
            return at;
    return -1;
}

CBangouSettei::CBangouSettei()
{
    m_nStartNo = 1;
    m_nKind = BANGOU_NUMBER;
    m_bLowerCase = 0;
    m_bKatakana = 0;
    InitData(-1);
}

void CBangouSettei::InitData(int flags)
{
    // The four orders are restored on every call, whatever the flags.
    m_strIroha = kIroha;
    m_strIrohaKata = kIrohaKata;
    m_strKana = kKana;
    m_strKanaKata = kKanaKata;
    if (flags & BANGOU_INIT_STARTS) {
        m_nStartNo = 1;
        m_strStartAlpha = "A";
        m_strStartKana = "あ";
        m_strStartIroha = "い";
    }
    // This part runs before the kind is reset, so with flags 6 and kind 2 the start letter becomes
    // "A" and only then does the kind become 1. The value -1 has every bit set, hence the explicit
    // test that keeps it out.
    if (flags != -1 && (flags & BANGOU_INIT_KIND_START)) {
        if (m_nKind == BANGOU_NUMBER)
            m_nStartNo = 1;
        else if (m_nKind == BANGOU_ALPHA)
            m_strStartAlpha = "A";
        else if (m_nKind == BANGOU_IROHA)
            m_strStartIroha = "い";
    }
    if (flags & BANGOU_INIT_KIND) {
        m_nKind = BANGOU_NUMBER;
        m_bLowerCase = 0;
        m_bKatakana = 0;
    }
    // The kind is read after a possible reset above: with flags 10 it is already BANGOU_NUMBER,
    // and both options were cleared there.
    if (flags != -1 && (flags & BANGOU_INIT_KIND_OPTION)) {
        if (m_nKind == BANGOU_ALPHA)
            m_bLowerCase = 0;
        else if (m_nKind == BANGOU_IROHA)
            m_bKatakana = 0;
    }
}

void CBangouSettei::CheckData()
{
    if (m_nKind < BANGOU_NUMBER || m_nKind > BANGOU_IROHA)
        m_nKind = BANGOU_NUMBER;
    m_nStartNo = HeldStartNo(m_nStartNo);
    // Raising the case first lets "c" survive as "C" instead of falling back to "A". Only the
    // first character is tested, and GetBangouString reads only that one as well.
    m_strStartAlpha.MakeUpper();
    if (m_strStartAlpha.IsEmpty() || m_strStartAlpha[0] < 'A' || m_strStartAlpha[0] > 'Z')
        m_strStartAlpha = "A";
    if (BangouFindKana(m_strKana, m_strStartKana) < 0 && BangouFindKana(m_strKanaKata, m_strStartKana) < 0)
        m_strStartKana = "あ";
    if (BangouFindKana(m_strIroha, m_strStartIroha) < 0 && BangouFindKana(m_strIrohaKata, m_strStartIroha) < 0)
        m_strStartIroha = "い";
}

CString CBangouSettei::GetBangouString(int index, int bUseCase) const
{
    if (index < 0)
        return "*";
    CString label;
    switch (m_nKind) {
    case BANGOU_NUMBER:
        // The sum is taken in 64 bits because the largest start plus a large index does not fit an
        // int.
        label.Format("%lld", (long long)m_nStartNo + index);
        return label;
    case BANGOU_ALPHA: {
        CString start = m_strStartAlpha;
        start.MakeUpper();
        const char c = start.IsEmpty() ? '\0' : start[0];
        if (c < 'A' || c > 'Z')
            return "*";
        // Letters wrap after Z: from "Y", index 3 gives (3 + 24) % 26 = 1, so "B". The 64-bit sum
        // holds for an index near the int limit.
        const char letter = (char)('A' + ((long long)index + (c - 'A')) % 26);
        label = CString(letter, 1);
        if (m_bLowerCase && bUseCase)
            label.MakeLower();
        return label;
    }
    case BANGOU_IROHA: {
        // The start may be in either script, whatever the katakana option says.
        int p = BangouFindKana(m_strIroha, m_strStartIroha);
        if (p < 0)
            p = BangouFindKana(m_strIrohaKata, m_strStartIroha);
        if (p < 0)
            return "*";
        const int size = m_strIroha.GetLength();
        // Offsets count bytes, two per label, and wrap at the 96 bytes of the order: from "す" at
        // 92, index 1 gives 94, "ん", and index 2 gives 96 % 96 = 0, "い".
        const int f = (int)((p + 2LL * index) % size);
        const CString& order = (m_bKatakana && bUseCase) ? m_strIrohaKata : m_strIroha;
        return order.Mid(f, 2);
    }
    default:
        return CString();
    }
}

void CBangouSettei::AdvanceStart(int n)
{
    if (n > 0) {
        // The canonical form is asked for so that the stored start stays a capital letter or
        // hiragana; the options apply only when a label is shown. An unknown start yields "*",
        // which CheckData below replaces with the default.
        const CString label = GetBangouString(n, 0);
        if (m_nKind == BANGOU_NUMBER)
            m_nStartNo = HeldStartNo((long long)m_nStartNo + n);
        else if (m_nKind == BANGOU_ALPHA)
            m_strStartAlpha = label;
        else if (m_nKind == BANGOU_IROHA)
            m_strStartIroha = label;
    }
    CheckData();
}

int CBangouSettei::IsBangouString(CString text)
{
    // An invalid kind is repaired in the object itself, so this query can change the style.
    if (m_nKind < BANGOU_NUMBER || m_nKind > BANGOU_IROHA)
        m_nKind = BANGOU_NUMBER;
    text.Trim();
    if (text.IsEmpty())
        return 0;
    switch (m_nKind) {
    case BANGOU_NUMBER:
        for (int i = 0; i < text.GetLength(); ++i)
            if (text[i] < '0' || text[i] > '9')
                return 0;
        return 1;
    case BANGOU_ALPHA:
        text.MakeUpper();
        // The "*" between the letters keeps a run such as "AB" from matching. Lower case is
        // accepted whatever the option, as the text was raised above.
        return std::strstr(kAlphaLabels, (LPCTSTR)text) != nullptr ? 1 : 0;
    default:
        return BangouFindKana(m_strIroha, text) >= 0 || BangouFindKana(m_strIrohaKata, text) >= 0 ? 1 : 0;
    }
}

// Takes a label already in use as the start and, with bNext, moves one past it: "c" gives "D". A
// number that is not taken leaves the old start, which bNext still advances.
void CBangouSettei::SetStartFrom(CString text, int bNext)
{
    text.Trim();
    if (m_nKind == BANGOU_NUMBER) {
        const int value = SaturatingAtoi(text);
        // A number beyond the largest start is not taken, as 0 is not.
        if (value > 0 && value <= kBangouMaxStartNo)
            m_nStartNo = value;
    } else if (m_nKind == BANGOU_ALPHA) {
        m_strStartAlpha = text;
    } else if (m_nKind == BANGOU_IROHA) {
        m_strStartIroha = text;
    }
    if (bNext)
        AdvanceStart(1);
    CheckData();
}

void CBangouSettei::RefreshGrid(CSpreadSheet6* grid, int bRepair)
{
    // The active cell is noted first because the writes below move it; the last call puts it back.
    const LONG col = grid->GetCol();
    const LONG row = grid->GetRow();
    if (bRepair)
        CheckData();
    grid->SetCellTextVariant(-1, -1, "");
    grid->SetCellTextVariant(0, 0, "項目名");
    grid->SetActiveCellClamped(1, 1);
    // The kind serves as the row number, so it must be within 1..3 when bRepair is 0.
    grid->SetCellTextVariant(1, m_nKind, "●");
    CString number;
    number.Format("%ld", (long)m_nStartNo);
    grid->SetCellTextVariant(2, 1, number);
    grid->SetCellTextVariant(2, 2, m_strStartAlpha);
    grid->SetCellTextVariant(2, 3, m_strStartIroha);
    grid->SetCellTextVariant(3, 1, "-");
    grid->SetCol(3);
    grid->SetRow(2);
    grid->SetForeColor(m_bLowerCase ? kBangouOptionOn : kBangouOptionOff);
    grid->SetCellTextVariant(3, 2, m_bLowerCase ? "小文字" : "大文字");
    grid->SetCol(3);
    grid->SetRow(3);
    grid->SetForeColor(m_bKatakana ? kBangouOptionOn : kBangouOptionOff);
    grid->SetCellTextVariant(3, 3, m_bKatakana ? "カタカナ" : "ひらがな");
    grid->SetActiveCellClamped(col, row);
}

void CBangouSettei::ClickGrid(CSpreadSheet6* grid, LONG col, LONG row)
{
    // Rows 1 to 3 match the kind constants, so the clicked row is stored directly.
    if (col == 1 && row > 0 && row <= BANGOU_IROHA)
        m_nKind = (int)row;
    else if (col == 3 && row == 2)
        m_bLowerCase = !m_bLowerCase;
    else if (col == 3 && row == 3)
        m_bKatakana = !m_bKatakana;
    else
        return;
    RefreshGrid(grid, 0);
}

// No check is made here: a cleared letter cell leaves an empty start, for which GetBangouString
// gives "*" until CheckData makes it "A".
void CBangouSettei::ChangeGrid(CSpreadSheet6* grid, LONG col, LONG row)
{
    if (col != 2)
        return;
    CString text = grid->GetCellTextTrimmed(col, row);
    text.Trim();
    if (row == 1)
        m_nStartNo = SaturatingAtoi(text);
    else if (row == 2)
        m_strStartAlpha = text;
    else if (row == 3)
        m_strStartIroha = text;
}

void CBangouSettei::ResetGrid(CSpreadSheet6* grid)
{
    InitData(-1);
    // No repair is needed, since InitData(-1) leaves only valid settings.
    RefreshGrid(grid, 0);
}
