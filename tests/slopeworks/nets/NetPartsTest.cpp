// The net parts library: part files found by their names, read into blocks, placed by their align codes;
// damaged files and names.
#include "slopeworks/nets/Com130Setting.h"

#include "core/entities/Block.h"
#include "core/entities/MyObList.h"
#include "core/hostlink/ArchiveVersion.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "host/HostDocument.h"
#include "host/HostView.h"
#include "tests/slopeworks/nets/NetPartsFolder.h"
#include "tests/support/HostFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using S = CCom130Setting;
using part_file_bytes::Bytes;

// The kind indexes the static array of lists directly, without a check, so it must be a valid
// kind. Copying into a vector lets a test compare a whole list, order included, in one
// expectation.
std::vector<CString> Names(int kind)
{
    std::vector<CString> names;
    for (int i = 0; i < S::m_parts_name[kind].GetSize(); ++i)
        names.push_back(S::m_parts_name[kind][i]);
    return names;
}

// A part file whose list holds these entities (no block around them).
Bytes LooseEntities()
{
    using namespace part_file_bytes;
    ObjectTags tags;
    // The line stands before the block on purpose: a reader that searched the list for a block
    // would find "AFTER", while one that looks at the first entity finds no part.
    // AFileWithoutABlockFirstHoldsNoPart relies on this order.
    return BmpPicture(8, 8, 1, {0xFFFFFF, 0}, Bytes(32, 0), 0) + Extent(0, 0, 1, 1) +
           EntityList({tags.Line({{0, 0}, {1, 1}}), tags.Block("AFTER", [] { return std::vector<Bytes>{}; })});
}

// Has the same picture and extent as LooseEntities, so the two files differ only in what the
// entity list holds; here it is well formed but has no entities.
Bytes EmptyList()
{
    using namespace part_file_bytes;
    return BmpPicture(8, 8, 1, {0xFFFFFF, 0}, Bytes(32, 0), 0) + Extent(0, 0, 1, 1) + EntityList({});
}

class NetPartsTest : public ::testing::Test {
protected:
    // Starts each test at 500, so that a test expecting kVersionOfBanner300 after a load checks a
    // value which that load has written.
    StaticGuard<int> version{g_archiveVersionForOcx, 500};
};

} // namespace

TEST_F(NetPartsTest, NamesGiveTheirKindByTheFirstField)
{
    // Fields are split at '#': "ターンバックル#x#y.ccp" gives the type name, "x" and "y". The kind is the
    // one whose type name equals field 0 exactly, so the space in "クロスクリップ #a.ccp" makes it -1.
    // Kinds 0 to 2 share one type name, as do 3 and 4, and the lookup answers with the lowest, 0
    // or 3. A name without a second field has an empty spec.
    const struct {
        const char* name;
        int kind;
        const char* spec;
    } cases[] = {{"クロスクリップ#a.ccp", 0, "a"},        {"グリップ#φ12.ccp", 3, "φ12"},
                 {"アンカー#D25.ccp", 5, "D25"},           {"結合コイル#φ3.2.ccp", 6, "φ3.2"},
                 {"支柱.ccp", 7, ""},                      {"ターンバックル#x#y.ccp", 8, "x"},
                 {"クロスクリップ #a.ccp", -1, "a"},        {"クロスクリップ", 0, ""},
                 {"", -1, ""},                             {"#.ccp", -1, ""},
                 // Only the last field loses the extension: a type name followed by one is no type name.
                 {"グリップ.ccp#φ12", -1, "φ12"},          {"支柱.ccp.ccp", -1, ""},
                 {"支柱.ccp#x.ccp", -1, "x"},              {"アンカー#D25.ccp.ccp", 5, "D25.ccp"}};
    for (const auto& c : cases) {
        EXPECT_EQ(S::GetPartsTypeFromName(c.name), c.kind) << c.name;
        EXPECT_EQ(S::SeparatePartsName(c.name, 1), c.spec) << c.name;
        // Whatever follows it, the first field alone gives the kind.
        EXPECT_EQ(S::GetPartsTypeFromName(S::SeparatePartsName(c.name, 0) + "#x.ccp"), c.kind) << c.name;
    }
    // Field 2 is the last one here, so it loses ".ccp" and becomes "y". Index 3 is past the end
    // and gives an empty string, not an error.
    EXPECT_EQ(S::SeparatePartsName("ターンバックル#x#y.ccp", 2), "y");
    EXPECT_EQ(S::SeparatePartsName("ターンバックル#x#y.ccp", 3), "");
    EXPECT_EQ(S::SeparatePartsName("グリップ#φ12.ccp", 0), "グリップ");

    // The extension is cut by characters: after a lone lead byte, ".ccp" is the rest of a double-byte
    // character and "ccp", so the field keeps it whole and is found in its name.
    const struct {
        // The explicit length of 5 counts the lone lead byte and the four bytes of ".ccp". The
        // last row is the counterpart: 鋼 is a complete double-byte character, so the ".ccp" after
        // it is still an extension and is cut.
        CString name;
        int index;
        CString field;
    } cut[] = {{CString("\x8C.ccp", 5), 0, CString("\x8C.ccp", 5)},
               {"グリップ#φ12\x8C.ccp", 1, "φ12\x8C.ccp"},
               {"グリップ#鋼.ccp", 1, "鋼"}};
    for (const auto& c : cut) {
        const CString field = S::SeparatePartsName(c.name, c.index);
        EXPECT_EQ(field, c.field) << c.name;
        EXPECT_GE(c.name.Find(field), 0) << c.name;
    }
}

TEST_F(NetPartsTest, ListingSortsFilesIntoKindsAndNeedsEveryKind)
{
    NetPartsFolder folder(false);
    // The same clip bytes serve for posts and turnbuckles too, because listing goes by the file
    // name and does not depend on the contents.
    const Bytes clip = net_parts::CrossClip("C");
    folder.Write("クロスクリップ#b.ccp", clip);
    folder.Write("クロスクリップ#a.ccp", clip);
    folder.Write("グリップ#c.ccp", net_parts::Grip("G", 1));
    // The space before '#' leaves this name without a kind, so it must turn up in no list, not
    // even among the cross clips.
    folder.Write("クロスクリップ #a.ccp", clip);
    folder.Write("支柱.ccp", clip);
    folder.Write("ターンバックル#x#y.ccp", clip);
    folder.Write("アンカー#a.txt", clip);
    std::filesystem::create_directory(folder.Parts() / Utf8FromCp932("アンカー#dir.ccp"));

    S::QueryPartsName();
    // The files were written b first, then a; the expected order shows that the lists are sorted.
    // Part indexes depend on this order. The three cross clip kinds each list the same files,
    // since a file name can't tell them apart.
    const std::vector<CString> clips{"クロスクリップ#a.ccp", "クロスクリップ#b.ccp"};
    EXPECT_EQ(Names(0), clips);
    EXPECT_EQ(Names(1), clips);
    EXPECT_EQ(Names(2), clips);
    EXPECT_EQ(Names(3), std::vector<CString>{"グリップ#c.ccp"});
    EXPECT_EQ(Names(4), std::vector<CString>{"グリップ#c.ccp"});
    EXPECT_TRUE(Names(5).empty()) << "neither another extension nor a folder";
    EXPECT_EQ(Names(7), std::vector<CString>{"支柱.ccp"});
    EXPECT_EQ(Names(8), std::vector<CString>{"ターンバックル#x#y.ccp"});

    // Spec ids 0, 1, 2 of the cross clips need three files: kind 2 fails, the kinds before stay loaded.
    CCom130Setting setting;
    EXPECT_EQ(setting.PreparePartsSource(), 0);
    EXPECT_NE(setting.m_partSource[0], nullptr);
    EXPECT_NE(setting.m_partSource[1], nullptr);
    EXPECT_EQ(setting.m_partSource[2], nullptr);
    // With one kind missing no drawing is made at all: the result is null and m_blockData stays
    // null, so a caller has to check before using either.
    EXPECT_EQ(setting.MakeBlockData(), nullptr);
    EXPECT_EQ(setting.m_blockData, nullptr);
}

TEST_F(NetPartsTest, ListingKeepsTheCurrentFolderAndNamesNotInUtf8)
{
    NetPartsFolder folder(false);
    // A name stored in its Shift-JIS bytes on disk is no UTF-8: it keeps its bytes and is still a grip.
    const std::string raw = CString("グリップ#raw.ccp").str();
    // Written directly and not through folder.Write, to get the raw bytes on disk as the name. The
    // content "x" is no part; the file is only listed here, not loaded.
    std::ofstream(folder.Parts() / raw, std::ios::binary) << "x";
    // The current folder belongs to the whole process, so a listing that changed it would break
    // relative paths elsewhere. It is compared before and after the query.
    char before[4096];
    ASSERT_NE(::getcwd(before, sizeof before), nullptr);
    S::QueryPartsName();
    char after[4096];
    ASSERT_NE(::getcwd(after, sizeof after), nullptr);
    EXPECT_STREQ(before, after);
    EXPECT_EQ(Names(3), std::vector<CString>{"グリップ#raw.ccp"});

    // The lists still hold the grip from the first query. Querying again without the folder has to
    // empty them, not keep the old names, and CreateParts must then answer null for index 0.
    std::filesystem::remove_all(folder.Parts());
    S::QueryPartsName();
    for (int kind = 0; kind < kPartKinds; ++kind)
        EXPECT_TRUE(Names(kind).empty()) << kind;
    CCom130Setting setting;
    EXPECT_EQ(setting.CreateParts(0, 0), nullptr);
}

TEST_F(NetPartsTest, NetPartsLoadAsNamedBlocksOfTheScale)
{
    NetPartsFolder folder;
    CCom130Setting setting;
    ASSERT_EQ(setting.PreparePartsSource(), 1);
    // An entity name is the file name without ".ccp" plus, for the clip and grip kinds, a role
    // suffix: #MAIN, #SUB or #EXT. The suffix comes from the kind, as the files are shared: kind 1
    // takes the second clip, "クロスクリップ#CR-2.ccp", and names it "クロスクリップ#CR-2#SUB". Kinds 5 to 8 get
    // no suffix.
    const char* const names[kPartKinds] = {"クロスクリップ#CR-1#MAIN", "クロスクリップ#CR-2#SUB", "クロスクリップ#CR-3#EXT",
                                           "グリップ#φ12#MAIN",       "グリップ#φ14#SUB",       "アンカー#D25",
                                           "結合コイル#φ3.2",         "支柱",                   "ターンバックル#M16"};
    for (int kind = 0; kind < kPartKinds; ++kind) {
        ASSERT_NE(setting.m_partSource[kind], nullptr) << kind;
        EXPECT_EQ(setting.m_partSource[kind]->GetEntName(), names[kind]) << kind;
        EXPECT_EQ(setting.m_partSource[kind]->GetScale(), 200) << kind;
    }
    EXPECT_DOUBLE_EQ(setting.GetPartWd(kPartPost, 1), 8.0);
    EXPECT_DOUBLE_EQ(setting.GetPartWd(kPartClipMain, 0), 3.0);
    // With this table entry at 0 the post's width is 12.0 instead of 8.0, and that figure needs
    // the loaded part: after ClearPartsSource the same call gives 0.0. The table is static; the
    // destructor of NetPartsFolder resets it for later tests.
    S::c130_buhinSize[0][kPartPost] = 0;
    EXPECT_DOUBLE_EQ(setting.GetPartWd(kPartPost, 1), 12.0);
    EXPECT_DOUBLE_EQ(setting.GetPartWd(-1, 1), 0.0);
    setting.ClearPartsSource();
    EXPECT_DOUBLE_EQ(setting.GetPartWd(kPartPost, 1), 0.0) << "not loaded";

    // Indexes outside a kind's list are no file.
    for (auto [kind, index] : {std::pair{0, -1}, std::pair{0, 3}, std::pair{3, 2}, std::pair{-1, 0}, std::pair{9, 0}})
        EXPECT_EQ(std::unique_ptr<CBlock>(setting.CreateParts(kind, index)), nullptr) << kind << ' ' << index;
}

TEST_F(NetPartsTest, NamedSpecsAreTurnedScaledAndBased)
{
    NetPartsFolder folder;
    CCom130Setting setting;
    // The spec with or without the extension opens the same file.
    for (const char* spec : {"φ12", "φ12.ccp"}) {
        // The last two arguments are the rotation and one scale, which goes to both m_dScaleX and
        // m_dScaleY.
        std::unique_ptr<CBlock> grip(setting.CreateParts2(kPartGripSub, spec, kAlignCentre | kAlignTop, 0.5, 2.0));
        ASSERT_NE(grip, nullptr) << spec;
        EXPECT_EQ(grip->GetEntName(), "グリップ#φ12#SUB");
        EXPECT_DOUBLE_EQ(grip->m_dRotate, 0.5);
        EXPECT_DOUBLE_EQ(grip->m_dScaleX, 2.0);
        EXPECT_DOUBLE_EQ(grip->m_dScaleY, 2.0);
        EXPECT_DOUBLE_EQ(grip->m_ptBase.x, 0.0);
        EXPECT_DOUBLE_EQ(grip->m_ptBase.y, -3.0);
    }
    // The horizontal and vertical codes are applied independently, and a missing code leaves that
    // coordinate at 0. When left and right are both given, left wins: the last row gets 0.75 and
    // not -0.75.
    const struct {
        unsigned align;
        double x, y;
    } aligns[] = {{kAlignLeft | kAlignBottom, 0.75, 0.0}, {kAlignRight | kAlignMiddle, -0.75, 0.0},
                  {kAlignCentre | kAlignTop, 0.0, -5.0}, {0, 0.0, 0.0}, {kAlignLeft | kAlignRight, 0.75, 0.0}};
    for (const auto& a : aligns) {
        std::unique_ptr<CBlock> part(setting.CreateParts2(kPartTurnbuckle, "M16", a.align, 0.0, 1.0));
        ASSERT_NE(part, nullptr);
        EXPECT_DOUBLE_EQ(part->m_ptBase.x, a.x) << std::hex << a.align;
        EXPECT_DOUBLE_EQ(part->m_ptBase.y, a.y) << std::hex << a.align;
    }
    // No spec: the kind's first file, named as by its index, turned, scaled and based all the same.
    for (const char* spec : {"", "-"}) {
        std::unique_ptr<CBlock> first(setting.CreateParts2(kPartClipEdge, spec, kAlignLeft | kAlignBottom, 1.0, 3.0));
        ASSERT_NE(first, nullptr);
        // The first clip file is CR-1, which kind 0 names #MAIN; asked for as kPartClipEdge it is
        // named #EXT.
        EXPECT_EQ(first->GetEntName(), "クロスクリップ#CR-1#EXT");
        EXPECT_DOUBLE_EQ(first->m_dRotate, 1.0);
        EXPECT_DOUBLE_EQ(first->m_dScaleX, 3.0);
        EXPECT_DOUBLE_EQ(first->m_ptBase.x, 1.5);
        EXPECT_DOUBLE_EQ(first->m_ptBase.y, 1.5);
    }
    // A spec without a file throws, while an invalid kind gives null, so callers have to be ready
    // for both outcomes.
    EXPECT_THROW(setting.CreateParts2(kPartAnchor, "none", 0, 0, 1), CFileException);
    EXPECT_EQ(setting.CreateParts2(-1, "φ12", 0, 0, 1), nullptr);
}

TEST_F(NetPartsTest, AFileWithoutABlockFirstHoldsNoPart)
{
    NetPartsFolder folder(false);
    folder.Write("アンカー#loose.ccp", LooseEntities());
    folder.Write("アンカー#none.ccp", EmptyList());
    CCom130Setting setting;
    EXPECT_EQ(setting.CreateParts(kPartAnchor, 0), nullptr);
    EXPECT_EQ(setting.CreateParts(kPartAnchor, 1), nullptr);
    EXPECT_EQ(setting.CreateParts2(kPartAnchor, "loose", 0, 0, 1), nullptr);
    // The version has moved from 500 to the closing one although no part came out of the files.
    EXPECT_EQ(g_archiveVersionForOcx, kVersionOfBanner300);
}

TEST_F(NetPartsTest, DamagedFilesThrowWithVersion300Announced)
{
    NetPartsFolder folder(false);
    const Bytes whole = net_parts::NetPartFiles()[8].bytes;
    CCom130Setting setting;
    int read = 0, refused = 0;
    // Cuts at 0, 3, 6 and so on: the first file is empty, and later ones break off at successive
    // places in the data.
    for (size_t cut = 0; cut < whole.size(); cut += 3) {
        folder.Write("ターンバックル#cut.ccp", Bytes(whole.begin(), whole.begin() + (long)cut));
        // Set back on each pass; otherwise the value left by the previous pass would satisfy the
        // check below.
        g_archiveVersionForOcx = 500;
        // One cut may either load or be refused, but a refusal has to be a CException: another
        // exception type would leave the loop and fail the test.
        try {
            std::unique_ptr<CBlock> part(setting.CreateParts2(kPartTurnbuckle, "cut", 0, 0, 1));
            ++read;
        } catch (const CException&) {
            ++refused;
        }
        EXPECT_EQ(g_archiveVersionForOcx, kVersionOfBanner300) << cut;
    }
    EXPECT_GT(refused, 0);
    // Garbage after a sound start.
    Bytes garbage = whole;
    // The first 100 bytes stay intact, and the rest is a fixed pattern, so each run reads the same
    // data: byte 100 becomes 3700 mod 256 = 116.
    for (size_t i = 100; i < garbage.size(); ++i)
        garbage[i] = (BYTE)(i * 37);
    folder.Write("ターンバックル#garbage.ccp", garbage);
    // Both outcomes are accepted here as well; what counts is that the load ends and the version
    // is the closing one.
    try {
        std::unique_ptr<CBlock> part(setting.CreateParts2(kPartTurnbuckle, "garbage", 0, 0, 1));
    } catch (const CException&) {
    }
    EXPECT_EQ(g_archiveVersionForOcx, kVersionOfBanner300);
}

TEST_F(NetPartsTest, StoredExamplePartsAreTheNetParts)
{
    const std::filesystem::path examples = std::filesystem::path(ZELVA_FIXTURES) / ".." / ".." / "examples" / "RocknetParts";
    for (const net_parts::NetPartFile& file : net_parts::NetPartFiles()) {
        std::ifstream in(examples / Utf8FromCp932(file.name), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration. A file that can't be opened yields no bytes and so fails the
        // comparison.
        const Bytes stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(stored, file.bytes) << Utf8FromCp932(file.name);
    }
}

class NetPartsViewTest : public HostFixture {};

TEST_F(NetPartsViewTest, TheViewIsToldVersion100ThenVersion300)
{
    NetPartsFolder folder;
    const Bytes whole = net_parts::NetPartFiles()[5].bytes;
    // Losing only the last 20 bytes lets reading begin normally and fail late, after version 100
    // has been announced.
    folder.Write("アンカー#cut.ccp", Bytes(whole.begin(), whole.end() - 20));
    CCom130Setting setting;
    for (const char* spec : {"D25", "cut"}) {
        // Each pass counts only its own messages.
        View()->m_log.Clear();
        try {
            std::unique_ptr<CBlock> part(setting.CreateParts2(kPartAnchor, spec, 0, 0, 1));
            EXPECT_NE(part, nullptr);
        } catch (const CArchiveException&) {
            // Only the cut file may throw; an archive exception for "D25" fails here.
            EXPECT_STREQ(spec, "cut");
        }
        std::vector<CString> banners;
        for (const HostMessage& message : View()->m_log.GetMessages()) {
            if (message.message == WM_CAD_SET_FILE_VERSION)
                banners.push_back(message.text);
        }
        // The list must match exactly, one banner of each kind in this order, both after a good
        // load and after one that threw. Without the second banner on the failing path the view
        // would stay at version 100.
        EXPECT_EQ(banners, (std::vector<CString>{kVersionBanner100, kVersionBanner300})) << spec;
        EXPECT_EQ(Document()->m_nArchiveVersion, 300);
    }
}
