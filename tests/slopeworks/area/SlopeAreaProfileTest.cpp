// The slope area command's settings in the application profile: what one run changes is written there
// and seen by the next run of a program started afresh (the statics back at their load values, the
// drawing's line types in another order), and entries outside the values the dialogs allow are not taken.
#include "tests/slopeworks/area/SlopeAreaFixture.h"

#include "core/linetypes/LTypeArray.h"
#include "platform/window/Application.h"

#include <string>

namespace {

class SlopeAreaProfileTest : public SlopeAreaFixture {
protected:
    static std::string Entry(const char* key)
    {
        return AfxGetApp()->GetProfileString(kCom100ProfileSection, key, "").GetString();
    }
    // The drawing's line types: count of them, told apart by their widths.
    void FillLineTypes(int count, int firstWidth)
    {
        CLTypeArray& table = *Document()->m_pLTypes;
        for (int i = 0; i < count; ++i) {
            CString name;
            name.Format("type%d", firstWidth + i);
            table.Add(new CLineType2(name, 1, 1, RGB(0, 0, 0), RGB(0, 0, 0), firstWidth + i));
        }
    }

    StaticGuard<double> m_bangou{CCom100::defBangouSize};
    StaticGuard<double> m_cellW{CCom100::defCellW};
    StaticGuard<double> m_cellH{CCom100::defCellH};
    StaticGuard<int> m_maxRow{CCom100::defMaxRow};
    StaticGuard<int> m_charSet{CCom100::defCharSet};
    StaticGuard<int> m_layer1{CCom100::defLayerNum1};
    StaticGuard<CString> m_font{CCom100::defFont};
};

} // namespace

TEST_F(SlopeAreaProfileTest, WhatARunChangesIsSeenByTheNextProgramThroughTheProfile)
{
    FillLineTypes(12, 1);
    const CString outline = Document()->m_pLTypes->GetLtype(2)->MakeProfileString();
    Driver().AnswerDialog(IDD_COM100_SETTINGS, [this](CDialogUser& settings) {
        settings.SetCheck(IDC_COM100_COPY_C_TO_A, 0);
        Driver().AnswerDialog(IDD_COM100_DRAWING, [](CDialogUser& drawing) {
            drawing.Type(IDC_COM100_NUMBER_SIZE, "5");
            EXPECT_TRUE(drawing.Choose(IDC_COM100_LTYPE_OUTLINE, 3));
            EXPECT_TRUE(drawing.Click(IDOK));
        });
        EXPECT_TRUE(settings.Click(IDC_COM100_DRAWING_DETAIL));
        EXPECT_TRUE(settings.Click(IDOK));
    });
    Answer([](CDialogUser& user, int) {
        EXPECT_TRUE(user.Click(IDC_COM100_SETTING));
        user.Click(IDCANCEL);
    });
    ASSERT_TRUE(Driver().Start("CCom100"));
    EXPECT_EQ(Entry("BangouSize"), "5");
    EXPECT_EQ(Entry("CopyCtoA"), "0");
    EXPECT_EQ(Entry("LType1"), "2");
    EXPECT_EQ(Entry("LTypeStr1"), outline.GetString());
    EXPECT_EQ(Entry("Font"), CCom100::defFont.GetString());

    // A program started afresh: the statics at their load values, and a drawing whose table holds two
    // other line types before the same twelve.
    CCom100::defBangouSize = 3.5;
    CCom100::defCopyCtoA = 1;
    CCom100::defLType1 = 11;
    CCom100::defLTypeStr1.Empty();
    Document()->m_pLTypes->InitLType();
    FillLineTypes(2, 20);
    FillLineTypes(12, 1);
    double bangouSize = 0.0;
    int copyCtoA = -1, outlineType = -2;
    Answer([&](CDialogUser& user, int) {
        bangouSize = CCom100::trBlockArray.m_BangouSize;
        copyCtoA = CCom100::trBlockArray.m_CopyCtoA;
        outlineType = CCom100::trBlockArray.m_LType1;
        user.Click(IDCANCEL);
    });
    ASSERT_TRUE(Driver().Start("CCom100"));
    EXPECT_EQ(bangouSize, 5.0);
    EXPECT_EQ(copyCtoA, 0);
    EXPECT_EQ(outlineType, 4) << "the line type the string names, where this drawing holds it";
    EXPECT_EQ(Document()->m_pLTypes->GetSize(), 14) << "no line type appended";
}

// Entries a hand or another version wrote: taken within the values the dialogs allow, left out beyond
// them or when they are no number; a line-type string the table lacks is appended to it.
TEST_F(SlopeAreaProfileTest, EntriesOutsideWhatTheDialogsAllowAreNotTaken)
{
    struct Case {
        const char* key;
        const char* text;
    };
    for (CString* text : {&CCom100::defLTypeStr1, &CCom100::defLTypeStr2, &CCom100::defLTypeStr3,
                          &CCom100::defLTypeStr4, &CCom100::defLTypeStr5, &CCom100::defLTypeStr6})
        text->Empty();
    const Case entries[] = {
        {"MaxRow", "0"},        {"BangouSize", "nan"}, {"Keta1_1", "7"},     {"LayerNum1", "x"},
        {"CellW", "1e400"},     {"CharSet", "-2"},     {"LType2", "-5"},     {"Font", ""},
        {"LType4", "3"},        {"CellH", "12.5"},     {"CopyCtoA", "0x"},   {"LType5", "99999999999"},
    };
    for (const Case& entry : entries)
        AfxGetApp()->WriteProfileString(kCom100ProfileSection, entry.key, entry.text);
    CCom100::ReadProfile(nullptr);
    EXPECT_EQ(CCom100::defMaxRow, 20);
    EXPECT_EQ(CCom100::defBangouSize, 3.5);
    EXPECT_EQ(CCom100::defKeta1[0], 3);
    EXPECT_EQ(CCom100::defLayerNum1, 2);
    EXPECT_EQ(CCom100::defCellW, 20.0);
    EXPECT_EQ(CCom100::defCharSet, 1);
    EXPECT_EQ(CCom100::defLType2, 2);
    EXPECT_EQ(std::string(CCom100::defFont), "ＭＳ ゴシック");
    EXPECT_EQ(CCom100::defLType4, 3);
    EXPECT_EQ(CCom100::defLType5, 4);
    EXPECT_EQ(CCom100::defCopyCtoA, 1);
    EXPECT_EQ(CCom100::defCellH, 12.5);

    FillLineTypes(2, 1);
    AfxGetApp()->WriteProfileString(kCom100ProfileSection, "LTypeStr6", kLayerLineTypeProfile);
    CLineType2 wide("wide", 1, 1, RGB(0, 0, 0), RGB(0, 0, 0), 9);
    AfxGetApp()->WriteProfileString(kCom100ProfileSection, "LTypeStr5", wide.MakeProfileString());
    CCom100::ReadProfile(Document()->m_pLTypes);
    EXPECT_EQ(CCom100::defLType6, -1);
    EXPECT_EQ(CCom100::defLType5, 2) << "appended";
    EXPECT_EQ(Document()->m_pLTypes->GetSize(), 3);
    EXPECT_EQ(CCom100::defLType4, 3) << "no string: the index stays";
}
