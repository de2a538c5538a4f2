// The frame quantity table's records: the input, the rows and notes with their operations, the
// deformed bars.
#include "slopeworks/frames/WakuSuuryouHyouData.h"

#include "slopeworks/shared/FixedText.h"
#include "slopeworks/shared/NoValue.h"

namespace {
// Holds the input with its unset marks, the fixed grid of rows and notes, and the bar table. The
// cell setters for numbers format their value, pad it in the quantity column and pass it on to
// SetCellText, which drops a bad row or column. Counting and finding rows share one test, a show
// flag of exactly 1 and a kind text, so GetShowRow finds a row for each n below GetShowCount.
constexpr int kQuantityColumn = 5;
// Rows shown by a new table: the five rows every table has.
constexpr int kAlwaysShownRows = 5;
}  // namespace

// The numbers start at the no-value marks so that an entered zero stays distinct from an empty
// field. The index -1 makes DeformedBar return null, and both concrete specs start with a usable
// text.
WAKU_INPUTDATA::WAKU_INPUTDATA()
    : dLa(kNoValueDouble), dLb(kNoValueDouble), nN(kNoValueInt), nWidth(kNoValueInt),
      nHeight(kNoValueInt), dK(kNoValueDouble), dKt(kNoValueDouble), dWm(kNoValueDouble),
      nNm(kNoValueInt), dKm(kNoValueDouble), nMainAnchorLen(kNoValueInt), nNa(kNoValueInt),
      nSubAnchorLen(kNoValueInt), nNb(kNoValueInt), dAo(kNoValueDouble), dGradient(kNoValueDouble),
      dAngle(kNoValueDouble), dLf(kNoValueDouble), strMortar("f'ck＝18N/mm2"), strMizukiri("18-8-25"),
      bFukitsuke(0), bAnchor(0), bWakunai(0), bMizukiri(0), bHosei(0), nRebarIndex(-1),
      nMainAnchorIndex(-1), nSubAnchorIndex(-1)
{
}

CWakuSuuryouHyouData::CWakuSuuryouHyouData()
{
    // WAKU_TABLEROW sets bShow to 1 by itself, so only rows 5 to 14 need changing here.
    for (int row = kAlwaysShownRows; row < kRows; ++row)
        m_row[row].bShow = 0;
}

WAKU_TABLEROW* CWakuSuuryouHyouData::GetRow(int row)
{
    return row >= 0 && row < kRows ? &m_row[row] : nullptr;
}

const WAKU_TABLEROW* CWakuSuuryouHyouData::GetRow(int row) const
{
    return row >= 0 && row < kRows ? &m_row[row] : nullptr;
}

void CWakuSuuryouHyouData::SetCellText(int col, int row, CString text)
{
    WAKU_TABLEROW* target = GetRow(row);
    if (!target)
        return;
    // The addresses are taken only after the null check. Column 1 is entry 0 and column 5 entry 4,
    // so this order must follow the column numbers.
    CString* columns[] = {&target->strSyubetu, &target->strKikaku, &target->strSiki, &target->strTani,
                          &target->strSuuryou};
    if (col >= 1 && col <= kQuantityColumn)
        *columns[col - 1] = text;
}

void CWakuSuuryouHyouData::SetCellInt(int col, int row, int value)
{
    CString text;
    text.Format("%d", value);
    // The blanks stand in for the point and decimals of other rows: 7 becomes "7" and four blanks,
    // 12.5 gets two, 3.25 gets one.
    if (col == kQuantityColumn)
        text += "    ";
    SetCellText(col, row, text);
}

void CWakuSuuryouHyouData::SetCellDouble(int col, int row, double value, int decimals)
{
    CString text = FixedText(value, decimals);
    if (col == kQuantityColumn) {
        if (decimals == 1)
            text += "  ";
        else if (decimals == 2)
            text += " ";
    }
    SetCellText(col, row, text);
}

void CWakuSuuryouHyouData::SetShow(int row, int show)
{
    if (WAKU_TABLEROW* target = GetRow(row))
        target->bShow = show;
}

int CWakuSuuryouHyouData::GetShow(int row) const
{
    const WAKU_TABLEROW* target = GetRow(row);
    return target ? target->bShow : 0;
}

int CWakuSuuryouHyouData::CountShown(int rows) const
{
    int count = 0;
    // There is no bounds check on rows; the two callers pass 15 and 8.
    for (int row = 0; row < rows; ++row)
        if (m_row[row].bShow == 1 && !m_row[row].strSyubetu.IsEmpty())
            ++count;
    return count;
}

int CWakuSuuryouHyouData::GetShowCount() const
{
    return CountShown(kRows);
}

int CWakuSuuryouHyouData::GetShowCountUpper() const
{
    return CountShown(kUpperRows);
}

int CWakuSuuryouHyouData::GetShowRow(int n, WAKU_TABLEROW*& row)
{
    int seen = 0;
    for (int index = 0; index < kRows; ++index) {
        if (m_row[index].bShow != 1 || m_row[index].strSyubetu.IsEmpty())
            continue;
        // The counter advances only on rows that pass the test. With rows 0 and 2 counted, n = 1
        // gives index 2; a negative n never matches and ends at -1.
        if (seen++ == n) {
            row = &m_row[index];
            return index;
        }
    }
    row = nullptr;
    return -1;
}

void CWakuSuuryouHyouData::ClearNotes()
{
    for (CString& note : m_note)
        note.Empty();
}

void CWakuSuuryouHyouData::SetNote(int i, CString note)
{
    if (i >= 0 && i < kNotes)
        m_note[i] = note;
}

CString CWakuSuuryouHyouData::GetNote(int i) const
{
    return i >= 0 && i < kNotes ? m_note[i] : CString();
}

int CWakuSuuryouHyouData::GetNoteCount() const
{
    int count = 0;
    for (const CString& note : m_note)
        if (!note.IsEmpty())
            ++count;
    return count;
}

// The position is the stored bar index, so reordering would change the meaning of saved choices:
// index 3 is D19 with 2.25.
const DEFORMED_BAR kDeformedBars[kDeformedBarCount] = {
    {"D10", 0.56}, {"D13", 0.995}, {"D16", 1.56}, {"D19", 2.25}, {"D22", 3.04}, {"D25", 3.98},
    {"D29", 5.04}, {"D32", 6.23},  {"D35", 7.51}, {"D38", 8.95}, {"D41", 10.5}, {"D51", 15.9},
};

const DEFORMED_BAR* DeformedBar(int index)
{
    return index >= 0 && index < kDeformedBarCount ? &kDeformedBars[index] : nullptr;
}
