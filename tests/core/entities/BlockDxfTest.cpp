// DXF input of blocks: BLOCK definitions read into a block's source list (flags, names, base point, line
// type, entities the block reads and those it passes over, a block without its end) and INSERTs placed
// (scales, mirror, rotation, arrays, the base point, missing, later and self-referring blocks, arrays too
// large to place).
#include "core/dimensions/SizeObj.h"
#include "core/dxf/DxfGroup.h"
#include "core/dxf/DxfUnits.h"
#include "core/entities/Arc.h"
#include "core/entities/Block.h"
#include "core/entities/BlockDxfInput.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "tests/support/DxfFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Angles are read with pi = 3.141592654: a quarter turn leaves a few 1e-8 mm over 100 mm.
constexpr double kTolerance = 1e-6;

// A block definition after its "0 BLOCK" line: header groups, then the entity text, then ENDBLK.
std::string BlockText(const std::string& header, const std::string& entities)
{
    return header + entities + "0\nENDBLK\n";
}

const std::string kLine01 = "0\nLINE\n8\n0\n10\n1\n20\n0\n11\n3\n21\n1\n";      // (1, 0) - (3, 1)
const std::string kLineOwnLayer = "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n0\n";   // no layer group
const std::string kCircleAt10 = "0\nCIRCLE\n8\n0\n10\n1\n20\n0\n40\n0.5\n";    // centre (1, 0)

class BlockDxfTest : public DxfReaderTest {
protected:
    BlockDxfTest() : DxfReaderTest("block-dxf") {}
    ~BlockDxfTest() override
    {
        for (POSITION pos = blocks.GetHeadPosition(); pos != nullptr;)
            delete blocks.GetNext(pos);
    }

    // Reads one block definition (the text after its "0 BLOCK" line); the block joins blocks when it
    // reads. The result and the value the reader stopped at.
    int ReadBlock(const std::string& text, std::string* stoppedAt = nullptr)
    {
        CStdioFile file;
        EXPECT_TRUE(OpenText(file, text));
        auto block = std::make_unique<CBlock>();
        CString value = "BLOCK";
        const int result = block->SetBlockFromDxf(&file, &context, value, &blocks);
        if (stoppedAt)
            *stoppedAt = value.GetString();
        last = block.get();
        if (result == 0)
            blocks.AddTail(block.release());
        else
            refused = std::move(block);
        return result;
    }

    // Places one INSERT (the text after its "0 INSERT" line); null when nothing is placed.
    OwnedList Insert(const std::string& text, std::string* stoppedAt = nullptr)
    {
        CStdioFile file;
        EXPECT_TRUE(OpenText(file, text));
        CString value = "INSERT";
        OwnedList placed(CBlock::GetDxfInsertBlock(&file, &context, value, &blocks));
        if (stoppedAt)
            *stoppedAt = value.GetString();
        return placed;
    }

    static std::vector<CStroke*> Source(CBlock* block) { return ListEntities(*block->GetSourceList()); }

    // Without a view the drawing scale is 1: with the unit factor 1 a DXF unit is a paper millimetre.
    DxfUnitFactorScope unitFactor{1.0};
    CObList blocks;
    CBlock* last = nullptr;
    std::unique_ptr<CBlock> refused;
};

void ExpectPoint(const CDPoint& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, kTolerance);
    EXPECT_NEAR(p.y, y, kTolerance);
}

// Block flags: only 64 reads; any other value refuses the block at once.
TEST_F(BlockDxfTest, ReadsOnlyBlocksFlaggedReferenced)
{
    struct Case {
        const char* flags;   // null: no group 70
        int result;
        std::size_t entities;
    };
    for (const Case& c : {Case{"64", 0, 1}, Case{"0", -1, 0}, Case{"1", -1, 0}, Case{"65", -1, 0},
                          Case{nullptr, 0, 1}}) {
        SCOPED_TRACE(c.flags ? c.flags : "none");
        const std::string flags = c.flags ? std::string("70\n") + c.flags + "\n" : "";
        std::string stoppedAt;
        EXPECT_EQ(ReadBlock(BlockText("2\nB" + std::to_string(blocks.GetCount()) + "\n" + flags, kLine01), &stoppedAt),
                  c.result);
        EXPECT_EQ(Source(last).size(), c.entities);
        EXPECT_EQ(stoppedAt, c.result == 0 ? "ENDBLK" : c.flags);
    }
}

// A block refused for a name read before keeps that name, for the caller to tell which it was.
TEST_F(BlockDxfTest, RefusesANameReadBefore)
{
    ASSERT_EQ(ReadBlock(BlockText("2\nPOST\n70\n64\n", kLine01)), 0);
    EXPECT_EQ(last->m_strName, "POST");
    EXPECT_EQ(ReadBlock(BlockText("2\nPOST\n70\n64\n", kLine01)), -1);
    EXPECT_EQ(last->m_strName, "POST");
    EXPECT_EQ(ReadBlock(BlockText("2\nPOST2\n70\n64\n", kLine01)), 0);
}

// A BLOCK before the block's ENDBLK ends the block there, with what it read, and is left in hand.
TEST_F(BlockDxfTest, ABlockWithoutItsEndStopsAtTheNextBlock)
{
    std::string stoppedAt;
    ASSERT_EQ(ReadBlock("2\nN\n70\n64\n" + kLine01 + "0\nBLOCK\n2\nM\n70\n64\n" + kLine01 + "0\nENDBLK\n", &stoppedAt),
              0);
    EXPECT_EQ(stoppedAt, "BLOCK");
    EXPECT_EQ(Source(last).size(), 1u);
}

// A block holding a LINE, an ARC and an INSERT of an earlier block ends with the line, the arc and the
// earlier block's entities placed.
TEST_F(BlockDxfTest, BlockHoldsItsEntitiesAndThePlacedCopiesOfAnEarlierBlock)
{
    ASSERT_EQ(ReadBlock(BlockText("2\nINNER\n70\n64\n", "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n2\n")), 0);
    ASSERT_EQ(ReadBlock(BlockText("2\nOUTER\n70\n64\n", kLine01 + "0\nARC\n8\n0\n10\n0\n20\n0\n40\n5\n50\n0\n51\n90\n" +
                                                          "0\nINSERT\n8\n0\n2\nINNER\n10\n10\n20\n0\n")),
              0);
    const std::vector<CStroke*> source = Source(last);
    ASSERT_EQ(source.size(), 3u);
    ASSERT_NE(dynamic_cast<CLine*>(source[0]), nullptr);
    auto* arc = dynamic_cast<CArc*>(source[1]);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->GetType(), 1);
    EXPECT_NEAR(arc->GetRad(), 5.0, kTolerance);
    auto* circle = dynamic_cast<CArc*>(source[2]);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->GetType(), 0);
    ExpectPoint(circle->GetOri(), 10.0, 0.0);
    for (CStroke* entity : source) {
        EXPECT_EQ(entity->GetAddID(), 0);
        EXPECT_EQ(entity->GetDelID(), 0);
    }
}

// The pairs of an entity the block does not read are that entity's: its name, layer and flags do not
// rename the block, move it to another layer or refuse it. An ordinate DIMENSION (type 6 with the block
// flag 32) is read through by the dimension reader, which builds nothing for it, and counted as skipped;
// the LEADER's reader refuses one of a single vertex, and the block drops it. A LEADER of two vertices is
// a leader of the block.
TEST_F(BlockDxfTest, PassesOverEntitiesItDoesNotRead)
{
    BlockDxfCounts counts;
    BlockDxfReading reading(counts);
    const std::string hatch = "0\nHATCH\n8\nother\n2\nSOLID\n70\n1\n71\n0\n";
    const std::string dimension = "0\nDIMENSION\n8\nwalls\n2\n*D1\n70\n38\n10\n0\n20\n0\n";
    const std::string leader = "0\nLEADER\n8\nwalls\n70\n3\n10\n0\n20\n0\n";
    const std::string readLeader = "0\nLEADER\n10\n0\n20\n0\n10\n2\n20\n1\n";
    ASSERT_EQ(ReadBlock(BlockText("8\n0\n2\nMARK\n70\n64\n",
                                  hatch + kLine01 + dimension + leader + kLine01 + readLeader)),
              0);
    EXPECT_EQ(last->m_strName, "MARK");
    EXPECT_EQ(last->GetProperty(kPropLayer), 0);
    ASSERT_EQ(Source(last).size(), 3u);
    EXPECT_EQ(Source(last)[2]->GetStrokeType(), (UINT)kStrokePullout);
    EXPECT_EQ(counts.skipped, (std::map<std::string, int>{{"DIMENSION", 1}, {"HATCH", 1}}));
    EXPECT_EQ(counts.dropped, (std::map<std::string, int>{{"LEADER", 1}}));
    EXPECT_EQ(counts.read, (std::map<std::string, int>{{"LINE", 2}, {"LEADER", 1}}));
}

// The entities start with the block's line type, layer and scale as the block has them when the entity
// comes; texts take the face of new dimension texts.
TEST_F(BlockDxfTest, EntitiesTakeTheBlocksPropertiesAndTextsTheDimensionFace)
{
    const std::string text = "0\nTEXT\n10\n0\n20\n0\n40\n2\n1\nA1\n";
    ASSERT_EQ(ReadBlock(BlockText("2\nLABELS\n70\n64\n8\nwalls\n", kLineOwnLayer + text)), 0);
    std::vector<CStroke*> source = Source(last);
    ASSERT_EQ(source.size(), 2u);
    EXPECT_EQ(source[0]->GetProperty(kPropLayer), 1);
    auto* label = dynamic_cast<CText*>(source[1]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetFontName(), "ＭＳ ゴシック");
    EXPECT_EQ(label->GetCharset(), 1);

    const CString face = "ＭＳ 明朝";
    const int charset = 128;
    SetDxfBlockTextFace(&face, &charset);
    const int result = ReadBlock(BlockText("2\nLABELS2\n70\n64\n", text));
    SetDxfBlockTextFace(&CSizeObj::defTextFont, &CSizeObj::defTextCharset);
    ASSERT_EQ(result, 0);
    source = Source(last);
    ASSERT_EQ(source.size(), 1u);
    EXPECT_EQ(static_cast<CText*>(source[0])->GetFontName(), face);
    EXPECT_EQ(static_cast<CText*>(source[0])->GetCharset(), 128);
}

// A colour 1 and no line-type name give the block a solid line type of width index 1, red both ways.
TEST_F(BlockDxfTest, HeaderColourGivesTheBlockALineType)
{
    ASSERT_EQ(ReadBlock(BlockText("2\nRED\n70\n64\n62\n1\n", kLine01)), 0);
    ASSERT_EQ(types.GetSize(), 1);
    EXPECT_EQ(last->GetLineType(), 0);
    CLineType2* red = types.At(0);
    EXPECT_EQ(red->m_style, 0);
    EXPECT_EQ(red->m_width, 1);
    EXPECT_EQ(red->m_stdColor, RGB(255, 0, 0));
    EXPECT_EQ(red->m_revColor, RGB(255, 0, 0));
}

// The base point is kept negated; an insert puts it on the insertion point: a source point q shows at
// P + R (S (q - B)).
TEST_F(BlockDxfTest, InsertPutsTheBasePointOnTheInsertionPoint)
{
    DxfUnitFactorScope unit(10.0);
    ASSERT_EQ(ReadBlock(BlockText("2\nBASED\n70\n64\n10\n0.5\n20\n0.5\n30\n0\n",
                                  "0\nLINE\n8\n0\n10\n0.5\n20\n0.5\n11\n0.7\n21\n0.5\n")),
              0);
    ExpectPoint(last->m_ptBase, -5.0, -5.0);
    OwnedList placed = Insert("2\nBASED\n10\n2\n20\n2\n41\n2\n42\n2\n50\n90\n0\nENDSEC\n");
    ASSERT_TRUE(placed);
    ASSERT_EQ(placed->GetCount(), 1);
    auto* line = static_cast<CLine*>(placed->GetHead());
    ExpectPoint(*line->GetPt(0), 20.0, 20.0);
    ExpectPoint(*line->GetPt(1), 20.0, 24.0);
}

// 41 = -1 mirrors on the vertical axis through the insertion point; 42 = -1 on the horizontal one.
TEST_F(BlockDxfTest, NegativeScalesMirror)
{
    ASSERT_EQ(ReadBlock(BlockText("2\nFLAG\n70\n64\n", kLine01)), 0);
    struct Case {
        const char* scales;
        double x0, y0, x1, y1;
    };
    for (const Case& c : {Case{"41\n-1\n", 9, 10, 7, 11}, Case{"42\n-1\n", 11, 10, 13, 9},
                          Case{"41\n-1\n42\n-1\n", 9, 10, 7, 9}, Case{"41\n2\n", 12, 10, 16, 11}}) {
        SCOPED_TRACE(c.scales);
        OwnedList placed = Insert(std::string("2\nFLAG\n10\n10\n20\n10\n") + c.scales);
        ASSERT_TRUE(placed);
        ASSERT_EQ(placed->GetCount(), 1);
        auto* line = static_cast<CLine*>(placed->GetHead());
        ExpectPoint(*line->GetPt(0), c.x0, c.y0);
        ExpectPoint(*line->GetPt(1), c.x1, c.y1);
    }
}

// Columns go along x by the column spacing, rows along y by the row spacing (unit factor 1000, scale 100:
// 10 and 5 give 100 mm and 50 mm); a rotated insert turns its array with it.
TEST_F(BlockDxfTest, ArraysPlaceACopyPerCellTurnedWithTheInsert)
{
    DxfUnitFactorScope unit(10.0);
    ASSERT_EQ(ReadBlock(BlockText("2\nPOST\n70\n64\n", "0\nCIRCLE\n8\n0\n10\n0.1\n20\n0\n40\n0.05\n")), 0);
    struct Case {
        const char* rotation;
        std::vector<CDPoint> centres;   // column by column, row by row within
    };
    const Case cases[] = {
        {"0", {CDPoint(1, 0, 0), CDPoint(1, 50, 0), CDPoint(1, 100, 0), CDPoint(101, 0, 0), CDPoint(101, 50, 0),
               CDPoint(101, 100, 0)}},
        // Turned a quarter: cell (i, j) at (-50 j, 100 i), the circle's offset (1, 0) at (0, 1).
        {"90", {CDPoint(0, 1, 0), CDPoint(-50, 1, 0), CDPoint(-100, 1, 0), CDPoint(0, 101, 0), CDPoint(-50, 101, 0),
                CDPoint(-100, 101, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        OwnedList placed =
            Insert(std::string("2\nPOST\n10\n0\n20\n0\n70\n2\n71\n3\n44\n10\n45\n5\n50\n") + c.rotation + "\n");
        ASSERT_TRUE(placed);
        const std::vector<CStroke*> copies = ListEntities(*placed);
        ASSERT_EQ(copies.size(), c.centres.size());
        for (std::size_t k = 0; k < copies.size(); ++k)
            ExpectPoint(static_cast<CArc*>(copies[k])->GetOri(), c.centres[k].x, c.centres[k].y);
    }
}

// Counts below 1 place one copy, as does a scale factor of 0 the factor 1 (both the DXF defaults).
TEST_F(BlockDxfTest, CountsBelowOneAndZeroScalesTakeTheirDefaults)
{
    ASSERT_EQ(ReadBlock(BlockText("2\nPOST\n70\n64\n", kCircleAt10)), 0);
    for (const char* groups : {"70\n0\n71\n0\n", "70\n-5\n71\n-2147483648\n", "41\n0\n42\nx\n"}) {
        SCOPED_TRACE(groups);
        OwnedList placed = Insert(std::string("2\nPOST\n10\n5\n20\n0\n") + groups);
        ASSERT_TRUE(placed);
        ASSERT_EQ(placed->GetCount(), 1);
        auto* circle = static_cast<CArc*>(placed->GetHead());
        ExpectPoint(circle->GetOri(), 6.0, 0.0);
        EXPECT_NEAR(circle->GetRad(), 0.5, kTolerance);
    }
}

// An INSERT of a block not read places nothing; the rest of the insert is read all the same, to the
// next group 0. Within a reading an INSERT inside a block of a block not read yet waits; one of the
// block itself closes a cycle, refused when the waiting INSERTs are placed.
TEST_F(BlockDxfTest, InsertOfAMissingBlockPlacesNothingAndOfItselfIsACycle)
{
    BlockDxfCounts counts;
    BlockDxfReading reading(counts);
    std::string stoppedAt;
    EXPECT_FALSE(Insert("2\nNOWHERE\n10\n0\n20\n0\n0\nLINE\n", &stoppedAt));
    EXPECT_EQ(stoppedAt, "LINE");

    ASSERT_EQ(ReadBlock(BlockText("2\nSELF\n70\n64\n", kLine01 + "0\nINSERT\n2\nSELF\n10\n5\n20\n5\n" + kLine01)), 0);
    EXPECT_EQ(Source(last).size(), 2u);
    try {
        Insert("2\nSELF\n");
        ADD_FAILURE() << "placed";
    } catch (const CDxfInsertException& e) {
        EXPECT_EQ(e.Describe(), "INSERT of block \"SELF\" inside block \"SELF\" closes a cycle of blocks that insert "
                                "each other");
    }
    EXPECT_EQ(counts.dropped, (std::map<std::string, int>{{"INSERT", 1}}));
    EXPECT_EQ(counts.read, (std::map<std::string, int>{{"LINE", 2}}));
    EXPECT_EQ(counts.placed, 0);
}

// Within a reading an INSERT inside a block of a block the file defines later waits, and is placed at its
// place among the block's entities once the blocks are read; its copies count apart from those the
// INSERTs of the drawing place. A chain of such blocks deeper than the program's stack goes is placed
// too, each block after the one it inserts.
TEST_F(BlockDxfTest, InsertOfALaterBlockWaitsAndTakesItsPlace)
{
    BlockDxfCounts counts;
    BlockDxfReading reading(counts);
    const std::string line12 = "0\nLINE\n8\n0\n10\n1\n20\n2\n11\n3\n21\n2\n";
    ASSERT_EQ(ReadBlock(BlockText("2\nOUTER\n70\n64\n", kLine01 + "0\nINSERT\n2\nINNER\n10\n10\n20\n0\n" + line12)), 0);
    CBlock* outer = last;
    EXPECT_EQ(Source(outer).size(), 2u);
    ASSERT_EQ(ReadBlock(BlockText("2\nINNER\n70\n64\n", kCircleAt10)), 0);
    PlaceDxfBlockInserts(&blocks, &context);
    const std::vector<CStroke*> source = Source(outer);
    ASSERT_EQ(source.size(), 3u);
    ExpectPoint(*static_cast<CLine*>(source[0])->GetPt(0), 1.0, 0.0);
    auto* circle = dynamic_cast<CArc*>(source[1]);
    ASSERT_NE(circle, nullptr);
    ExpectPoint(circle->GetOri(), 11.0, 0.0);
    ExpectPoint(*static_cast<CLine*>(source[2])->GetPt(0), 1.0, 2.0);
    EXPECT_EQ(counts.insertsInBlocks, 1);
    EXPECT_EQ(counts.placedInBlocks, 1);
    EXPECT_EQ(counts.placed, 0);

    constexpr int kDepth = 20000;
    std::string chain;
    for (int k = 0; k < kDepth; ++k) {
        const std::string next = "C" + std::to_string(k + 1);
        chain += "0\nBLOCK\n" + BlockText("2\nC" + std::to_string(k) + "\n70\n64\n", "0\nINSERT\n2\n" + next + "\n");
    }
    chain += "0\nBLOCK\n" + BlockText("2\nC" + std::to_string(kDepth) + "\n70\n64\n", kCircleAt10);
    CStdioFile file;
    ASSERT_TRUE(OpenText(file, chain));
    int code = 0;
    CString value;
    while (ReadDxfGroup(&file, code, value)) {
        auto block = std::make_unique<CBlock>();
        ASSERT_EQ(block->SetBlockFromDxf(&file, &context, value, &blocks), 0);
        blocks.AddTail(block.release());
    }
    ASSERT_EQ(blocks.GetCount(), 2 + kDepth + 1);
    OwnedList placed = Insert("2\nC0\n10\n5\n20\n0\n");
    ASSERT_TRUE(placed);
    ASSERT_EQ(placed->GetCount(), 1);
    ExpectPoint(static_cast<CArc*>(placed->GetHead())->GetOri(), 6.0, 0.0);
    EXPECT_EQ(counts.placedInBlocks, 1 + kDepth);
}

// An array beyond the limit is refused with a message that says so, before anything is made; within a
// reading the INSERTs share the limit. A scale so small that the copies' sizes leave the int range is
// refused too.
TEST_F(BlockDxfTest, RefusesInsertsTooLargeToPlace)
{
    ASSERT_EQ(ReadBlock(BlockText("2\nDOT\n70\n64\n", kCircleAt10 + kCircleAt10)), 0);
    struct Case {
        const char* groups;
        const char* message;
    };
    for (const Case& c : {Case{"70\n100000\n71\n100000\n", "too large"}, Case{"41\n1e-300\n", "too small"},
                          Case{"42\n-1e-12\n", "too small"}}) {
        SCOPED_TRACE(c.groups);
        try {
            Insert(std::string("2\nDOT\n") + c.groups);
            ADD_FAILURE() << "placed";
        } catch (const CDxfInsertException& e) {
            EXPECT_NE(e.Describe().find("INSERT of block \"DOT\""), std::string::npos) << e.Describe();
            EXPECT_NE(e.Describe().find(c.message), std::string::npos) << e.Describe();
        }
    }
    BlockDxfCounts counts;
    BlockDxfReading reading(counts, 10);
    EXPECT_THROW(Insert("2\nDOT\n70\n6\n"), CDxfInsertException);
    EXPECT_TRUE(Insert("2\nDOT\n70\n5\n"));
    EXPECT_THROW(Insert("2\nDOT\n"), CDxfInsertException);
    EXPECT_EQ(counts.placed, 10);
}

// A definition cut anywhere ends the reading with what was read: no hang, no read past the end.
TEST_F(BlockDxfTest, CutDefinitionsEndTheReading)
{
    const std::string whole = BlockText("2\nCUT\n70\n64\n10\n1\n20\n1\n",
                                        kLine01 + "0\nINSERT\n2\nCUT\n70\n2\n" + kCircleAt10 +
                                            "0\nTEXT\n10\n0\n20\n0\n40\n2\n1\nA\n" + "0\nHATCH\n2\nX\n");
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        const int result = ReadBlock(whole.substr(0, length));
        EXPECT_TRUE(result == 0 || result == -1);
        if (result == 0)
            delete static_cast<CBlock*>(blocks.RemoveTail());
    }
}

}  // namespace
