// The example anchor file examples/slope-anchors.cak: it reads as the example's grid and types, and
// written again it gives the same bytes.
#include "tests/host/TempFolder.h"
#include "tests/support/example_parts/SlopeAnchorsFile.h"

#include "platform/window/MessageBox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Binary mode keeps line ends as they are, so the comparison really covers each byte. A file that
// cannot be opened gives an empty string and no error.
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ExampleAnchorFileTest, ReadsAsTheExampleAndWritesTheSameBytes)
{
    const std::string example = std::string(ZELVA_FIXTURES) + "/../../examples/slope-anchors.cak";
    CAncArray expectedGrid;
    CAncTypeArray expectedTypes;
    example_parts::BuildSlopeAnchors(expectedGrid, expectedTypes);

    // The empty script and cleared log let the check after reading show that no message box came
    // up.
    SetMessageBoxScript({});
    ClearMessageBoxLog();
    CCom120_Dlg dialog;
    CAncArray grid;
    CAncTypeArray types;
    CAncSettei settei;
    dialog.SetAncData(&grid, &types, &settei, 0);
    // Must succeed before anything else is compared; this also rules out that two unreadable files
    // pass as equal at the end.
    ASSERT_EQ(dialog.ReadAnc(example.c_str()), 1);
    EXPECT_TRUE(GetMessageBoxLog().empty());
    RemoveMessageBoxScript();
    EXPECT_TRUE(dialog.m_pAnc->IsEqual(expectedGrid));
    EXPECT_TRUE(dialog.m_pType->IsEqual(expectedTypes));

    const CAncArray& read = *dialog.m_pAnc;
    // 4 tiers of 3 columns.
    ASSERT_EQ(read.GetSize(), 12);
    EXPECT_EQ(read.m_nDan, 4);
    EXPECT_EQ(read.m_nRetu, 3);
    EXPECT_EQ(read.CountSetti(), 12);
    for (int i = 0; i < read.GetSize(); i++) {
        const CAnchor& anchor = *read.GetAnc(i);
        // The middle column is interpolated between the input anchors on either side.
        EXPECT_EQ(anchor.m_kind, anchor.m_retu == 2 ? ANC_KIND_HOKAN : ANC_KIND_INPUT);
        EXPECT_TRUE(anchor.IsComplete());
    }
    EXPECT_STREQ(read.GetSokusen(3).GetString(), "No.3");
    // As many as there are anchors, so the types leave none out.
    EXPECT_EQ(dialog.m_pType->m_total.m_nNum, 12);

    TempFolder folder("example-anchors");
    // Writes what was read, not the expected data, so reading and writing are tested together.
    dialog.WriteAnc(folder.PathOf("again.cak").c_str());
    EXPECT_EQ(Bytes(folder.PathOf("again.cak")), Bytes(example));
}

}  // namespace
