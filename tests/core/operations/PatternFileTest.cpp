// The part and hatch pattern file reader: the picture read and discarded, the extent, the entities with a
// single block unwrapped, the version banners around the reading, damaged and missing files; and the
// example files of examples/, tiled as a hatch pattern.
#include "core/operations/PatternFile.h"

#include "core/entities/Block.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"
#include "core/hostlink/ArchiveVersion.h"
#include "core/hostlink/HostProtocol.h"
#include "core/operations/Hatch.h"
#include "host/HostDocument.h"
#include "host/HostView.h"
#include "platform/base/Exception.h"
#include "tests/host/TempFolder.h"
#include "tests/support/ExampleParts.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PartFileBytes.h"
#include "tests/support/PointChecks.h"
#include "tests/support/StaticGuard.h"
#include "tests/support/UiScript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace part_file_bytes;
using point_checks::MakeLine;
using point_checks::Points;

constexpr point_checks::PointsNear ExpectPoints{0.0};

// A 2 x 2 picture of 24 bits a pixel (rows of 6 bytes padded to 8) whose header gives the image size.
Bytes SmallPicture()
{
    return BmpPicture(2, 2, 24, {}, Bytes(16, 0x7F), 16);
}

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::vector<UINT> TypesOf(CMyObList& list)
{
    std::vector<UINT> types;
    for (CStroke* entity : ListEntities(list))
        types.push_back(entity->GetStrokeType());
    return types;
}

// Reads file bytes as a pattern file without a view; the fallback version is put back afterwards.
class PatternFileTest : public ::testing::Test {
protected:
    OwnedList Read(const Bytes& bytes)
    {
        return OwnedList(ReadPatternFile(folder.Write("pattern.hat", Text(bytes)).c_str(), extent));
    }

    TempFolder folder{"pattern-file-test"};
    StaticGuard<int> version{g_archiveVersionForOcx, 500};
    UiScript ui;
    CVect extent;
};

std::string ExamplePath(const std::string& name)
{
    return std::string(ZELVA_FIXTURES) + "/../../examples/" + name;
}

Bytes FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST_F(PatternFileTest, ReadsTheExtentAndTheEntitiesAfterThePicture)
{
    // The example pattern's picture leaves its image size 0: its length comes from width, bits and
    // height (8 rows of 4 bytes), and the extent follows it.
    OwnedList list = Read(example_parts::AnchorPattern());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(extent.start, CDPoint(-2.5, -2.5));
    EXPECT_EQ(extent.end, CDPoint(2.5, 2.5));
    ASSERT_EQ(TypesOf(*list), (std::vector<UINT>{kStrokeLine, kStrokeLine, kStrokeLine}));
    ExpectPoints(*static_cast<CLine*>(list->GetHead()), {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}});
    EXPECT_EQ(list->GetFirstStroke()->GetScale(), 100);
    EXPECT_TRUE(ui.Boxes().empty());
    // Without a view the fallback version is the one of the second banner, and stays so.
    EXPECT_EQ(g_archiveVersionForOcx, 300);
}

TEST_F(PatternFileTest, OnlyASingleBlockIsUnwrapped)
{
    struct Case {
        const char* what;
        std::function<Bytes(ObjectTags&)> entities;
        std::vector<UINT> want;
    };
    const Case cases[] = {
        {"one block: its entities",
         [](ObjectTags& tags) {
             return EntityList({tags.Block("B", [&] {
                 return std::vector<Bytes>{tags.Line({{0, 0}, {1, 0}}), tags.Line({{0, 0}, {0, 1}})};
             })});
         },
         {kStrokeLine, kStrokeLine}},
        {"a block holding a block: the inner one stays",
         [](ObjectTags& tags) {
             return EntityList({tags.Block("OUTER", [&] {
                 return std::vector<Bytes>{
                     tags.Line({{0, 0}, {1, 0}}),
                     tags.Block("INNER", [&] { return std::vector<Bytes>{tags.Line({{0, 0}, {0, 1}})}; })};
             })});
         },
         {kStrokeLine, kStrokeBlock}},
        {"one entity that is not a block",
         [](ObjectTags& tags) { return EntityList({tags.Line({{0, 0}, {1, 0}})}); },
         {kStrokeLine}},
        {"two blocks",
         [](ObjectTags& tags) {
             return EntityList({tags.Block("A", [&] { return std::vector<Bytes>{tags.Line({{0, 0}, {1, 0}})}; }),
                                tags.Block("B", [&] { return std::vector<Bytes>{}; })});
         },
         {kStrokeBlock, kStrokeBlock}},
        {"nothing", [](ObjectTags&) { return EntityList({}); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectTags tags;
        OwnedList list = Read(SmallPicture() + Extent(0, 0, 4, 2) + c.entities(tags));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(TypesOf(*list), c.want);
        EXPECT_EQ(extent.end, CDPoint(4, 2));
    }
}

TEST_F(PatternFileTest, DamagedPicturesAreReportedAndReadingGoesOn)
{
    ObjectTags tags;
    const Bytes rest = Extent(-1, -1, 1, 1) + EntityList({tags.Line({{0, 0}, {1, 0}})});

    // A picture that says it holds more rows than the file: refused before any row is read, so the
    // extent and the entities that follow its header are read as they stand.
    const Bytes shortPicture = BmpPicture(64, 64, 24, {}, {}, RowBytes(64, 24) * 64);
    OwnedList list = Read(shortPicture + rest);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ui.BoxTexts(), (std::vector<CString>{"Read error 1"}));
    EXPECT_EQ(extent.end, CDPoint(1, 1));
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(g_archiveVersionForOcx, 300);

    // A file that does not begin with "BM": the picture reader takes the 14 bytes of a file header and
    // refuses them; reading goes on after them.
    const Bytes notAPicture(14, 'x');
    list = Read(notAPicture + rest);
    EXPECT_EQ(ui.BoxTexts().back(), "Invalid bitmap file");
    EXPECT_EQ(extent.end, CDPoint(1, 1));
    EXPECT_EQ(list->GetCount(), 1);

    // When no list follows, the archive's exception comes out after the first banner only.
    g_archiveVersionForOcx = 500;
    EXPECT_THROW(Read(notAPicture + Extent(-1, -1, 1, 1)), CArchiveException);
    EXPECT_EQ(g_archiveVersionForOcx, 100);

    // Cut anywhere, a file gives a list or the archive's exception: a cut picture makes the reader take
    // what follows its header for the extent and the list, and nothing is read beyond the file. Every
    // cut through the headers, then every seventh.
    const Bytes whole = example_parts::AnchorHeadPart();
    for (size_t size = 0; size < whole.size(); size += size < 64 ? 1 : 7) {
        try {
            Read(Bytes(whole.begin(), whole.begin() + (long)size));
        } catch (const CArchiveException&) {
        }
    }
}

TEST_F(PatternFileTest, AMissingFileThrowsBeforeAnythingIsAnnounced)
{
    EXPECT_THROW(ReadPatternFile(folder.PathOf("missing.hat").c_str(), extent), CFileException);
    EXPECT_EQ(g_archiveVersionForOcx, 500);
    // Through a hatch: the exception passes out of Create.
    CHatch hatch(0, 0, 100, 0);
    auto square = MakeLine({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    EXPECT_THROW(hatch.Create(square.get(), folder.PathOf("missing.hat").c_str(), 1.0, 2.0, 0.0), CFileException);
}

TEST_F(PatternFileTest, ExampleFilesAreTheBuiltBytes)
{
    EXPECT_EQ(FileBytes(ExamplePath("patterns/anchor.hat")), example_parts::AnchorPattern());
    EXPECT_EQ(FileBytes(ExamplePath("parts/anchor-head.ccp")), example_parts::AnchorHeadPart());

    // The part holds one block: its four lines come back.
    OwnedList part(ReadPatternFile(ExamplePath("parts/anchor-head.ccp").c_str(), extent));
    EXPECT_EQ(TypesOf(*part), (std::vector<UINT>(4, kStrokeLine)));
    EXPECT_EQ(extent.start, CDPoint(-15, -15));
}

TEST_F(PatternFileTest, APatternFileIsTiledOverTheOutline)
{
    // The anchor pattern's tile is 5 x 5: over a square of 10 at scale 1, four cells with the plate and
    // its diagonals each, at the middle of the cell; at scale 2 one cell of 10.
    struct Case {
        double scale;
        size_t entities;
        Points firstPlate;
    };
    const Case cases[] = {
        {1.0, 12, {{1.5, 1.5}, {3.5, 1.5}, {3.5, 3.5}, {1.5, 3.5}, {1.5, 1.5}}},
        {2.0, 3, {{3, 3}, {7, 3}, {7, 7}, {3, 7}, {3, 3}}},
    };
    for (const Case& c : cases) {
        CHatch hatch(2, 3, 100, 0);
        auto square = MakeLine({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
        ASSERT_EQ(hatch.Create(square.get(), ExamplePath("patterns/anchor.hat").c_str(), c.scale, 2.0, 0.0), 1);
        EXPECT_EQ(hatch.GetPatternScale(), c.scale);
        ASSERT_EQ((size_t)hatch.m_pHatchList->GetCount(), c.entities);
        ExpectPoints(*static_cast<CLine*>(hatch.m_pHatchList->GetHead()), c.firstPlate);
        EXPECT_EQ(hatch.m_pHatchList->GetFirstStroke()->GetProperty(kPropLayer), 3);
    }
}

// ---- With a view ---------------------------------------------------------------------------------

class PatternFileViewTest : public HostFixture {};

TEST_F(PatternFileViewTest, BannersSetTheViewsVersionAroundTheReading)
{
    // The document was read at another version; the file's version-100 records read right because the
    // view is told first, and the view is left at version 300.
    Document()->m_nArchiveVersion = 500;
    View()->m_log.Clear();
    TempFolder folder("pattern-file-view-test");
    CVect extent;
    OwnedList list(ReadPatternFile(folder.Write("anchor.hat", Text(example_parts::AnchorPattern())).c_str(), extent));
    EXPECT_EQ(list->GetCount(), 3);

    std::vector<CString> banners;
    for (const HostMessage& message : View()->m_log.GetMessages()) {
        if (message.message == WM_CAD_SET_FILE_VERSION)
            banners.push_back(message.text);
    }
    EXPECT_EQ(banners, (std::vector<CString>{kVersionBanner100, kVersionBanner300}));
    EXPECT_EQ(Document()->m_nArchiveVersion, 300);
}
