// The frame quantity table's records: load-time values, the cell texts with their blanks, the shown
// rows, the notes, and indexes outside the table.
#include "slopeworks/frames/Com106.h"
#include "slopeworks/frames/WakuSuuryouHyouData.h"
#include "slopeworks/shared/NoValue.h"

#include <gtest/gtest.h>

namespace {

// Kind texts in rows 0-14, as the input dialog fills them.
void FillKinds(CWakuSuuryouHyouData& data)
{
    for (int row = 0; row < CWakuSuuryouHyouData::kRows; ++row) {
        CString kind;
        kind.Format("kind%d", row);
        // Column 1 is the kind, held in strSyubetu. A row needs this text as well as its show
        // switch before it is counted.
        data.SetCellText(1, row, kind);
    }
}

TEST(WakuSuuryouHyouData, InputStartsUnsetWithTheDefaultSpecs)
{
    WAKU_INPUTDATA input;
    EXPECT_EQ(input.dLa, kNoValueDouble);
    EXPECT_EQ(input.dLf, kNoValueDouble);
    EXPECT_EQ(input.nN, kNoValueInt);
    EXPECT_EQ(input.nNb, kNoValueInt);
    EXPECT_EQ(input.strMortar, CString("f'ck＝18N/mm2"));
    EXPECT_EQ(input.strMizukiri, CString("18-8-25"));
    // The five switches are added up so that one check covers them; a single one starting at 1
    // would make the sum 1.
    EXPECT_EQ(input.bFukitsuke + input.bAnchor + input.bWakunai + input.bMizukiri + input.bHosei, 0);
    EXPECT_EQ(input.nRebarIndex, -1);
    EXPECT_EQ(input.nMainAnchorIndex, -1);
    EXPECT_EQ(input.nSubAnchorIndex, -1);
}

TEST(WakuSuuryouHyouData, StaticsHoldTheirLoadTimeValues)
{
    // These are read as the program loaded them, so a test in the same program that changes one
    // has to put it back, as the fuzz run does with a StaticGuard on MizukiriOn.
    EXPECT_EQ(CCom106::FrameSize, kNoValueDouble);
    EXPECT_EQ(CCom106::MizukiriSize, 20.0);
    EXPECT_EQ(CCom106::MizukiriOn, 0);
}

TEST(WakuSuuryouHyouData, ShowCountNeedsTheKinds)
{
    CWakuSuuryouHyouData data;
    for (int row = 0; row < CWakuSuuryouHyouData::kRows; ++row)
        EXPECT_EQ(data.GetShow(row), row < 5 ? 1 : 0) << row;
    // Rows 0-4 already have their switch on, yet the count is 0 because their kind texts are still
    // empty.
    EXPECT_EQ(data.GetShowCount(), 0);
    FillKinds(data);
    EXPECT_EQ(data.GetShowCount(), 5);
    EXPECT_EQ(data.GetShowCountUpper(), 5);
    data.SetShow(7, 1);
    data.SetShow(8, 1);
    // Rows 7 and 8 raise the full count from 5 to 7 but the upper count only from 5 to 6, so just
    // one of the two belongs to the upper part.
    EXPECT_EQ(data.GetShowCount(), 7);
    EXPECT_EQ(data.GetShowCountUpper(), 6);
}

TEST(WakuSuuryouHyouData, CellTextsWithTheQuantityBlanks)
{
    struct Case {
        int col;
        double value;
        int decimals;  // -1: SetCellInt
        const char* text;
    };
    // Column 5 is filled with blanks up to the width of three decimals, so an integer gets four
    // (the point and three digits), one decimal two, two decimals one and three none.
    // SetCellDouble with 0 decimals adds none, and the columns tried beside it stay unpadded.
    const Case cases[] = {
        {5, 12.5, 2, "12.50 "}, {3, 12.5, 2, "12.50"}, {5, 0, -1, "0    "},  {3, 7, -1, "7"},
        {5, 2.5, 1, "2.5  "},   {5, 7.63, 3, "7.630"}, {5, 3.0, 0, "3"},      {2, 2.5, 1, "2.5"},
    };
    for (const Case& c : cases) {
        CWakuSuuryouHyouData data;
        if (c.decimals < 0)
            data.SetCellInt(c.col, 2, static_cast<int>(c.value));
        else
            data.SetCellDouble(c.col, 2, c.value, c.decimals);
        const WAKU_TABLEROW& row = data.m_row[2];
        // The fields stand in column order, so column c is entry c - 1.
        const CString* columns[] = {&row.strSyubetu, &row.strKikaku, &row.strSiki, &row.strTani,
                                    &row.strSuuryou};
        EXPECT_EQ(*columns[c.col - 1], CString(c.text)) << c.text;
    }
}

TEST(WakuSuuryouHyouData, ColumnsOutsideOneToFiveChangeNothing)
{
    CWakuSuuryouHyouData data;
    data.SetCellText(0, 1, "x");
    data.SetCellText(6, 1, "x");
    const WAKU_TABLEROW& row = data.m_row[1];
    EXPECT_TRUE(row.strSyubetu.IsEmpty() && row.strKikaku.IsEmpty() && row.strSiki.IsEmpty() &&
                row.strTani.IsEmpty() && row.strSuuryou.IsEmpty());
}

TEST(WakuSuuryouHyouData, ShowRowSkipsHiddenRows)
{
    CWakuSuuryouHyouData data;
    FillKinds(data);
    data.SetShow(1, 0);
    data.SetShow(9, 1);
    WAKU_TABLEROW* row = nullptr;
    // Rows 0-4 show from the start; row 1 is taken out and row 9 added, which leaves these five in
    // table order.
    const int expected[] = {0, 2, 3, 4, 9};
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(data.GetShowRow(n, row), expected[n]);
        // The pointer leads into the table itself, so a write through it changes the record.
        EXPECT_EQ(row, &data.m_row[expected[n]]);
    }
    // Past the last shown row the pointer is set to null as well, so a loop cannot go on with the
    // row of the step before.
    EXPECT_EQ(data.GetShowRow(5, row), -1);
    EXPECT_EQ(row, nullptr);
}

TEST(WakuSuuryouHyouData, NotesOutsideZeroToSixAreIgnored)
{
    CWakuSuuryouHyouData data;
    data.SetNote(0, "a");
    data.SetNote(6, "g");
    data.SetNote(7, "h");
    data.SetNote(-1, "z");
    // The count is of the notes filled, not of the highest index: notes 0 and 6 give 2 although
    // 1-5 are empty between them.
    EXPECT_EQ(data.GetNoteCount(), 2);
    EXPECT_EQ(data.GetNote(6), CString("g"));
    EXPECT_TRUE(data.GetNote(7).IsEmpty());
    data.ClearNotes();
    EXPECT_EQ(data.GetNoteCount(), 0);
}

// A row outside 0-14 is left alone and reads as hidden and empty, where the table would otherwise be
// written beyond its rows.
TEST(WakuSuuryouHyouData, RowsOutsideTheTableAreIgnored)
{
    CWakuSuuryouHyouData data;
    const CWakuSuuryouHyouData before = data;
    // 15 is the first row past the end. The last value is the smallest int, written as a
    // subtraction because 2147483648 does not fit an int.
    for (int row : {-1, 15, 1000, -2147483647 - 1}) {
        data.SetCellText(1, row, "x");
        data.SetCellInt(5, row, 1);
        data.SetCellDouble(5, row, 1.0, 2);
        data.SetShow(row, 1);
        EXPECT_EQ(data.GetShow(row), 0);
        EXPECT_EQ(data.GetRow(row), nullptr);
    }
    for (int row = 0; row < CWakuSuuryouHyouData::kRows; ++row) {
        // The show switches differ from row to row at the start, so they are compared with the
        // untouched copy and not with one fixed value.
        EXPECT_EQ(data.m_row[row].bShow, before.m_row[row].bShow);
        EXPECT_TRUE(data.m_row[row].strSyubetu.IsEmpty() && data.m_row[row].strSuuryou.IsEmpty());
    }
}

TEST(WakuSuuryouHyouData, CopiesCarryRowsAndNotes)
{
    CWakuSuuryouHyouData data;
    data.SetCellText(4, 3, "m");
    data.SetShow(12, 1);
    data.SetNote(2, "n");
    // Built first and assigned after, so that the assignment is what is tested and not the copy
    // constructor.
    CWakuSuuryouHyouData copy;
    copy = data;
    EXPECT_EQ(copy.m_row[3].strTani, CString("m"));
    EXPECT_EQ(copy.GetShow(12), 1);
    EXPECT_EQ(copy.GetNote(2), CString("n"));
}

TEST(WakuSuuryouHyouData, DeformedBars)
{
    EXPECT_STREQ(DeformedBar(0)->name, "D10");
    EXPECT_EQ(DeformedBar(1)->unitMass, 0.995);
    EXPECT_EQ(DeformedBar(3)->unitMass, 2.25);
    EXPECT_STREQ(DeformedBar(11)->name, "D51");
    // The table has the indexes 0-11; outside them the result is null, which a caller has to test
    // before reading a name or a mass.
    EXPECT_EQ(DeformedBar(-1), nullptr);
    EXPECT_EQ(DeformedBar(12), nullptr);
}

}  // namespace
