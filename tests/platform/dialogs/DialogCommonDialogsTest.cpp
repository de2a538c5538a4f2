// The common dialogs: what each call records, the scripted answers, the default extension, the parts
// of a chosen path (double-byte names whose trail byte is a backslash included), colours and fonts.
#include "platform/dialogs/CommonDialogs.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class CommonDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetCommonDialogScripts(); }
    void TearDown() override { ResetCommonDialogScripts(); }
};

TEST_F(CommonDialogsTest, FileDialogRecordsItsSettingsAndTakesTheScriptedPath)
{
    const char* filter = "部品ﾌｧｲﾙ (*.ccp)|*.ccp|全てのﾌｧｲﾙ(*.*)|*.*||";
    CFileDialog dialog(TRUE, "ccp", "*.ccp", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter);
    // The filter in the platform's form: strings ended by NUL, the list by an empty one.
    const char expectedFilter[] = "部品ﾌｧｲﾙ (*.ccp)\0*.ccp\0全てのﾌｧｲﾙ(*.*)\0*.*\0";
    EXPECT_EQ(std::memcmp(dialog.m_ofn.lpstrFilter, expectedFilter, sizeof(expectedFilter)), 0);
    PushFileDialogAnswer({IDOK, "/data/図面/表", 2});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(GetFileDialogLog().size(), 1u);
    const FileDialogRecord& record = GetFileDialogLog()[0];
    EXPECT_TRUE(record.open);
    EXPECT_EQ(record.defaultExt, "ccp");
    EXPECT_EQ(record.fileName, "*.ccp");
    EXPECT_EQ(record.filter, filter);
    EXPECT_EQ(record.flags & (OFN_FILEMUSTEXIST | OFN_HIDEREADONLY), (DWORD)(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY));
    EXPECT_EQ(record.result, IDOK);
    // "表" ends with the byte of a backslash: it is not a folder separator.
    EXPECT_EQ(dialog.GetPathName(), "/data/図面/表.ccp");
    EXPECT_EQ(dialog.GetFileName(), "表.ccp");
    EXPECT_EQ(dialog.GetFileTitle(), "表");
    EXPECT_EQ(dialog.GetFileExt(), "ccp");
    EXPECT_EQ(dialog.GetFolderPath(), "/data/図面");
    EXPECT_EQ(dialog.m_ofn.nFilterIndex, 2u);
    EXPECT_EQ(CString(dialog.m_ofn.lpstrFileTitle), "表.ccp");
}

TEST_F(CommonDialogsTest, DefaultExtensionOnlyForANameWithout)
{
    // A name that exists is taken as it stands, a device too (whose writer then refuses it).
    const std::pair<const char*, const char*> cases[] = {{"a.txt", "a.txt"},       {"a", "a.txn"},
                                                         {"dir.v2/a", "dir.v2/a.txn"}, {"dir/", "dir/"},
                                                         {"/dev/null", "/dev/null"}};
    for (const auto& [typed, path] : cases) {
        CFileDialog dialog(FALSE, "txn");
        PushFileDialogAnswer({IDOK, typed});
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetPathName(), path) << typed;
    }
}

TEST_F(CommonDialogsTest, CancelAndMissingAnswersLeaveTheName)
{
    CFileDialog dialog(TRUE, nullptr, "start.txn");
    PushFileDialogAnswer({IDCANCEL, "other.txn"});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetPathName(), "start.txn");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);            // no answer and no terminal
    ASSERT_EQ(GetFileDialogLog().size(), 2u);
    EXPECT_EQ(GetFileDialogLog()[1].result, IDCANCEL);
}

TEST_F(CommonDialogsTest, PathLongerThanTheCallersBufferIsNotChosen)
{
    CFileDialog dialog(TRUE);
    char small[8] = "x";
    dialog.m_ofn.lpstrFile = small;
    dialog.m_ofn.nMaxFile = sizeof(small);
    PushFileDialogAnswer({IDOK, "a-very-long-name.txt"});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_STREQ(small, "x");
}

TEST_F(CommonDialogsTest, ColourDialog)
{
    CColorDialog plain;
    EXPECT_FALSE(plain.m_cc.Flags & CC_RGBINIT);
    CColorDialog initial(RGB(1, 2, 3), CC_FULLOPEN);
    EXPECT_EQ(initial.m_cc.lpCustColors, CColorDialog::GetSavedCustomColors());
    PushColorDialogAnswer({IDOK, RGB(10, 20, 30)});
    ASSERT_EQ(initial.DoModal(), IDOK);
    EXPECT_EQ(initial.GetColor(), RGB(10, 20, 30));
    PushColorDialogAnswer({IDCANCEL, RGB(99, 99, 99)});
    EXPECT_EQ(initial.DoModal(), IDCANCEL);
    EXPECT_EQ(initial.GetColor(), RGB(10, 20, 30));
    ASSERT_EQ(GetColorDialogLog().size(), 2u);
    EXPECT_EQ(GetColorDialogLog()[0].initialColor, RGB(1, 2, 3));
    EXPECT_EQ(GetColorDialogLog()[0].flags, (DWORD)(CC_FULLOPEN | CC_RGBINIT));
    EXPECT_EQ(GetColorDialogLog()[1].initialColor, RGB(10, 20, 30));
}

TEST_F(CommonDialogsTest, FontDialog)
{
    LOGFONT initial{};
    std::strcpy(initial.lfFaceName, "ＭＳ ゴシック");
    initial.lfHeight = -12;
    CFontDialog dialog(&initial);
    EXPECT_TRUE(dialog.m_cf.Flags & CF_INITTOLOGFONTSTRUCT);
    FontDialogAnswer answer;
    answer.font.lfHeight = -16;
    answer.font.lfWeight = FW_BOLD;
    std::strcpy(answer.font.lfFaceName, "ＭＳ 明朝");
    answer.color = RGB(255, 0, 0);
    PushFontDialogAnswer(answer);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetFaceName(), "ＭＳ 明朝");
    EXPECT_EQ(dialog.GetSize(), 120);
    EXPECT_TRUE(dialog.IsBold());
    EXPECT_FALSE(dialog.IsItalic());
    EXPECT_EQ(dialog.GetColor(), RGB(255, 0, 0));
    ASSERT_EQ(GetFontDialogLog().size(), 1u);
    EXPECT_STREQ(GetFontDialogLog()[0].initialFont.lfFaceName, "ＭＳ ゴシック");
    // A face name filling the whole field is kept terminated.
    std::memset(answer.font.lfFaceName, 'A', sizeof(answer.font.lfFaceName));
    PushFontDialogAnswer(answer);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetFaceName().GetLength(), LF_FACESIZE - 1);
}

} // namespace
