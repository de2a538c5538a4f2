// The anchor file: the sample's bytes as the records lay them out, the reference file, save and load, the
// old version, another header, every truncation, the counts a grid cannot have and anchors outside their
// grid, which leave the working copies as they were; a save that fails leaves the previous file whole.
#include "slopeworks/anchors/Com120_Dlg.h"
#include "tests/host/TempFolder.h"
#include "tests/slopeworks/anchors/AnchorSamples.h"

#include "platform/base/Exception.h"
#include "platform/window/MessageBox.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace anchor_samples;

std::string FixturePath(const char* name)
{
    return std::string(ZELVA_FIXTURES) + "/anchors/" + name;
}

Bytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string AsString(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

class AncFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMessageBoxScript({});
        ClearMessageBoxLog();
        SampleGrid(m_grid);
        SampleTypes(m_types, m_grid);
        m_dialog.SetAncData(&m_grid, &m_types, &m_settei, 0);
    }
    void TearDown() override { RemoveMessageBoxScript(); }

    // The texts of the message boxes shown so far.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxRecord& box : GetMessageBoxLog())
            texts.push_back(box.text.GetString());
        return texts;
    }

    // Reads bytes through a fresh dialog whose working copies hold the sample; the result of ReadAnc.
    int ReadInto(CCom120_Dlg& dialog, const Bytes& bytes)
    {
        dialog.SetAncData(&m_grid, &m_types, &m_settei, 0);
        return dialog.ReadAnc(m_folder.Write("read.cak", AsString(bytes)).c_str());
    }

    TempFolder m_folder{"anchor-file"};
    CAncArray m_grid;
    CAncTypeArray m_types;
    CAncSettei m_settei;
    CCom120_Dlg m_dialog;
};

TEST_F(AncFileTest, SavedSampleIsTheComposedBytesAndTheReferenceFile)
{
    const std::string path = m_folder.PathOf("sample.cak");
    m_dialog.WriteAnc(path.c_str());
    const Bytes written = ReadBytes(path);
    EXPECT_EQ(written, SampleFileBytes());
    // The file begins with the length 24, the header and the version 1.
    ASSERT_GE(written.size(), 29u);
    EXPECT_EQ(written[0], 24);
    EXPECT_EQ(std::string(written.begin() + 1, written.begin() + 25), "ZELVA5_VELDOR_FILE_TOVEN");
    EXPECT_EQ(Bytes(written.begin() + 25, written.begin() + 29), Int(1));

    if (std::getenv("ZELVA_WRITE_ANCHOR_FIXTURES") != nullptr)
        std::filesystem::copy_file(path, FixturePath("sample.cak"),
                                   std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(ReadBytes(FixturePath("sample.cak")), written);
}

TEST_F(AncFileTest, LoadGivesBackGridAndTypes)
{
    CCom120_Dlg other;
    CAncArray emptyGrid;
    CAncTypeArray emptyTypes;
    other.SetAncData(&emptyGrid, &emptyTypes, &m_settei, 0);
    ASSERT_EQ(other.ReadAnc(FixturePath("sample.cak").c_str()), 1);
    EXPECT_TRUE(other.m_pAnc->IsEqual(m_grid));
    EXPECT_TRUE(other.m_pType->IsEqual(m_types));
    EXPECT_TRUE(Messages().empty());
    // The given grid changes only when the dialog copies it back.
    EXPECT_EQ(emptyGrid.GetSize(), 0);
}

TEST_F(AncFileTest, VersionZeroIsReadAfterTheOldFormatMessage)
{
    CCom120_Dlg other;
    ASSERT_EQ(ReadInto(other, SampleFileBytes(0)), 1);
    EXPECT_EQ(Messages(), std::vector<std::string>{kAncFileOldMessage});
    EXPECT_TRUE(other.m_pAnc->IsEqual(m_grid));
}

TEST_F(AncFileTest, AnotherHeaderChangesNothing)
{
    const Bytes sample = SampleFileBytes();
    Bytes shorter = sample;
    shorter[0] = 23;   // reads "ZELVA5_VELDOR_FILE_TOVE"
    Bytes lower = sample;
    lower[1] = 'z';
    const Bytes other = Text("ZELVA5_AREA_FILE") + Bytes(sample.begin() + 25, sample.end());
    for (const Bytes& bytes : {shorter, lower, other}) {
        ClearMessageBoxLog();
        CCom120_Dlg dialog;
        CAncArray grid;
        MakeGrid(grid, 2, 2);
        CAncTypeArray types;
        dialog.SetAncData(&grid, &types, &m_settei, 0);
        EXPECT_EQ(dialog.ReadAnc(m_folder.Write("other.cak", AsString(bytes)).c_str()), 0);
        EXPECT_EQ(Messages(), std::vector<std::string>{kAncFileWrongMessage});
        EXPECT_TRUE(dialog.m_pAnc->IsEqual(grid));
    }
}

TEST_F(AncFileTest, EveryTruncationIsRefusedAndChangesNothing)
{
    const Bytes sample = SampleFileBytes();
    CAncArray before;
    MakeGrid(before, 1, 3);
    // The file is cut shorter and shorter.
    const std::string path = m_folder.Write("short.cak", AsString(sample));
    CAncTypeArray types;
    for (size_t length = sample.size(); length-- > 0;) {
        std::filesystem::resize_file(path, length);
        ClearMessageBoxLog();
        CCom120_Dlg dialog;
        dialog.SetAncData(&before, &types, &m_settei, 0);
        ASSERT_EQ(dialog.ReadAnc(path.c_str()), 0) << length;
        ASSERT_EQ(Messages(), std::vector<std::string>{kAncFileUnreadMessage}) << length;
        ASSERT_TRUE(dialog.m_pAnc->IsEqual(before)) << length;
        ASSERT_EQ(dialog.m_pType->GetSize(), 0) << length;
    }
}

// The sample with one int of the records replaced.
Bytes WithInt(size_t offset, int value)
{
    Bytes bytes = SampleFileBytes();
    const Bytes replaced = Int(value);
    std::copy(replaced.begin(), replaced.end(), bytes.begin() + (long)offset);
    return bytes;
}

TEST_F(AncFileTest, CountsBeyondAGridAreDamaged)
{
    // The grid record starts at 29: tiers at +40, columns at +44, anchors at +48; the first anchor's tier
    // at +52 and its column at +56 (the sample is 1 tier of 2 columns).
    const size_t grid = 29;
    const size_t typeCount = SampleFileBytes().size() - 4 - (Text("7.6m タイプ").size() + 4 + 18 * 8);
    const size_t totalCount = typeCount - 18 * 8 - 4;
    const struct {
        size_t offset;
        int value;
    } cases[] = {
        {grid + 40, 21},           {grid + 40, -1},         {grid + 40, 2000000000},
        {grid + 44, 51},           {grid + 44, -1},         {grid + 48, 3},
        {grid + 48, -1},           {typeCount, 1001},       {typeCount, -1},
        {totalCount, -1},          {totalCount, 1001},      {grid + 52, 0},
        {grid + 52, 2},            {grid + 52, INT_MIN},    {grid + 56, 0},
        {grid + 56, 3},            {grid + 56, INT_MIN},
    };
    for (const auto& c : cases) {
        ClearMessageBoxLog();
        CCom120_Dlg dialog;
        EXPECT_EQ(ReadInto(dialog, WithInt(c.offset, c.value)), 0) << c.offset << " " << c.value;
        EXPECT_EQ(Messages(), std::vector<std::string>{kAncFileUnreadMessage});
        EXPECT_TRUE(dialog.m_pAnc->IsEqual(m_grid));
        EXPECT_TRUE(dialog.m_pType->IsEqual(m_types));
    }
    // The largest grid is read: 20 tiers of 50 columns with the two anchors.
    Bytes largest = WithInt(grid + 40, 20);
    std::copy_n(Int(50).begin(), 4, largest.begin() + (long)(grid + 44));
    CCom120_Dlg dialog;
    EXPECT_EQ(ReadInto(dialog, largest), 1);
    EXPECT_EQ(dialog.m_pAnc->m_nDan, 20);
    EXPECT_EQ(dialog.m_pAnc->m_nRetu, 50);
}

TEST_F(AncFileTest, EmptyPathAndUnopenableFile)
{
    EXPECT_EQ(m_dialog.ReadAnc(""), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{kAncFileUnreadMessage});
    ClearMessageBoxLog();
    // A folder does not open for reading (also for root), nor does a file that is not there.
    EXPECT_EQ(m_dialog.ReadAnc(m_folder.Folder().string().c_str()), 0);
    EXPECT_EQ(m_dialog.ReadAnc(m_folder.PathOf("missing.cak").c_str()), 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(m_dialog.m_pAnc->IsEqual(m_grid));
}

TEST_F(AncFileTest, FailedSaveKeepsThePreviousFile)
{
    const std::string path = m_folder.Write("kept.cak", "previous");
    // A folder in the file's place cannot be replaced; a missing folder cannot take the file.
    std::filesystem::create_directory(m_folder.PathOf("taken.cak"));
    EXPECT_THROW(m_dialog.WriteAnc(m_folder.PathOf("taken.cak").c_str()), CFileException);
    EXPECT_THROW(m_dialog.WriteAnc(m_folder.PathOf("no/such.cak").c_str()), CFileException);
    EXPECT_EQ(AsString(ReadBytes(path)), "previous");
    m_dialog.WriteAnc(path.c_str());
    EXPECT_EQ(ReadBytes(path), SampleFileBytes());
    // Nothing else is left in the folder.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Folder()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

}  // namespace
