// Tests of the block's archive record: its bytes at versions 400 and 500, names of three characters read
// back whole at both, the block's line-type table at the block versions where its layout changes, the
// second table of old blocks, and damaged records refused cleanly.
#include "core/entities/Block.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/Layer.h"
#include "core/linetypes/LayerActivation.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

namespace {

using namespace archive_bytes;

// Reaches the protected line-type table record.
class TableBlock : public CBlock {
public:
    using CBlock::SerializeLType;
};

// A COLORREF holds blue in its highest used byte and red in its lowest, so 0xFF0000 is blue, not
// red.
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kCyan = 0xFFFF00;
constexpr COLORREF kGreen = 0x00FF00;

// Returns a bare pointer for a table to take in. Tests with a local table call InitLType on it
// before it goes out of scope.
CLineType2* DashedType()
{
    // The array has room for kMaxSegments, the rest being zero. The count of 2 passed below
    // decides how many are written to a record.
    const double segments[kMaxSegments] = {2.0, 1.0};
    return new CLineType2("dash", kStyleDashed, 3, 0.35, kBlue, kGreen, 2, segments, 0);
}

// The sample's header (group 9, line type 2, layer 4, scale 250); an empty source list unless lines.
std::unique_ptr<CBlock> SampleBlock(const char* name, bool lines = false, bool tables = false)
{
    // The list is handed to the block, and none of the callers deletes it afterwards.
    auto* list = new CMyObList;
    if (lines) {
        for (double x : {0.0, 4.5}) {
            auto* line = new CLine(0, 0, 100, 0);
            line->AddPt(x, 0.25);
            line->AddPt(x + 1.0, -2.0);
            list->AddTail(line);
        }
    }
    auto block = std::make_unique<CBlock>(CString(name), list);
    block->SetGroupID(9);
    block->SetProperty(kPropLineType, 2);
    block->SetProperty(kPropLayer, 4);
    block->SetProperty(kPropScale, 250);
    block->m_ptInsert = CDPoint(-100.0, -50.5);
    block->m_dScaleX = 2.0;
    block->m_dScaleY = 0.5;
    block->m_dRotate = 0.25;
    block->m_ptBase = CDPoint(-10.0, 0.125);
    if (tables) {
        block->m_pLTypeArray = new CLTypeArray;
        block->m_pLTypeArray->Add(DashedType());
        block->m_pLayers = new CLayerActivation;
        // Emptied first, so that "walls" is the one layer there whatever a new activation list
        // starts with; the tests count on exactly one.
        block->m_pLayers->DeleteAll();
        block->m_pLayers->AddNewLayer(CString("walls"), CString("WALLS"));
    }
    return block;
}

// The order is insertion point, x and y scale, rotation, base point. The numbers repeat those set
// in SampleBlock, so the two have to be changed together.
Bytes InsertionData()
{
    return Double(-100.0) + Double(-50.5) + Double(2.0) + Double(0.5) + Double(0.25) + Double(-10.0) +
           Double(0.125);
}

// The block read from bytes; whole tells whether the read took every byte.
std::unique_ptr<CBlock> LoadBlock(const Bytes& bytes, bool& whole)
{
    // The memory file works on a modifiable buffer, so the constant input is copied; the copy must
    // outlive the archive.
    Bytes copy = bytes;
    CMemFile file(copy.data(), (UINT)copy.size());
    CArchive ar(&file, CArchive::load);
    CBlock* read = nullptr;
    ar >> read;
    std::unique_ptr<CBlock> owned(read);
    // The archive is closed before the position is read, because while loading it may have fetched
    // more from the file than it has handed out.
    ar.Close();
    whole = file.GetPosition() == copy.size();
    return owned;
}

Bytes StoreBlock(CBlock& block)
{
    // WriteObject puts the class tag before the record, which is why the expected bytes in the
    // tests begin with NewClassTag.
    return Stored([&](CArchive& ar) { ar.WriteObject(&block); });
}

class BlockArchiveTest : public ::testing::Test {
protected:
    // The tests overwrite this static freely. As a member of the fixture the guard lives for one
    // test, so that a version set in one does not carry over to the next.
    StaticGuard<int> m_version{CStroke::current_version_use_for_ocx};
};

} // namespace

TEST_F(BlockArchiveTest, RecordBytesAtVersions500And400)
{
    struct Case {
        int version;
        // After the name, Le16(0) is the count of the empty source list. Below 500 the three flags
        // that follow stand for the own line-type table, the second table and the layers; at 500
        // the second one is absent.
        Bytes record;   // after the class tag
    };
    const Case cases[] = {
        // The version text before the name, the seven doubles, the flags of both tables.
        {500, SampleEntityHeader(500, "") + ShortText("500") + ShortText("Part") + Le16(0) + InsertionData() +
                  Le32(0) + Le32(0)},
        // No text, no doubles; the second-table flag 0 of a block version 100.
        {400, SampleEntityHeader(400, "") + ShortText("Part") + Le16(0) + Le32(0) + Le32(0) + Le32(0)},
        {150, SampleEntityHeader(150, "") + ShortText("Part") + Le16(0) + Le32(0) + Le32(0) + Le32(0)},
        {100, SampleEntityHeader(100, "") + ShortText("Part") + Le16(0) + Le32(0) + Le32(0) + Le32(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // Set before the block is made and stored, since it decides the layout written and read.
        CStroke::current_version_use_for_ocx = c.version;
        auto block = SampleBlock("Part");
        EXPECT_EQ(StoreBlock(*block), NewClassTag("CBlock") + c.record);
        EXPECT_EQ(block->m_nBlockVersion, c.version >= 500 ? 500 : 100);

        bool whole = false;
        // The reader gets the bytes built by hand, not those just stored, so a mistake made alike
        // in writing and reading cannot hide.
        std::unique_ptr<CBlock> read = LoadBlock(NewClassTag("CBlock") + c.record, whole);
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(whole);
        EXPECT_EQ(read->m_strName, CString("Part"));
        EXPECT_EQ(read->GetGroupID(), 9);
        EXPECT_EQ(read->GetLineType(), 2);
        EXPECT_EQ(read->GetProperty(kPropLayer), 4);
        EXPECT_EQ(read->GetScale(), 250);
        EXPECT_EQ(read->GetLineTypeArray(), nullptr);
        EXPECT_EQ(read->GetLayers(), nullptr);
        if (c.version >= 500) {
            EXPECT_EQ(read->m_nBlockVersion, 500);
            EXPECT_EQ(read->m_ptInsert, CDPoint(-100.0, -50.5));
            EXPECT_EQ(read->m_dScaleX, 2.0);
            EXPECT_EQ(read->m_dScaleY, 0.5);
            EXPECT_EQ(read->m_dRotate, 0.25);
            EXPECT_EQ(read->m_ptBase, CDPoint(-10.0, 0.125));
        } else {   // the older versions do not hold the placement
            EXPECT_EQ(read->m_nBlockVersion, 100);
            EXPECT_EQ(read->m_ptInsert, CDPoint(0.0, 0.0));
            EXPECT_EQ(read->m_dScaleX, 1.0);
        }
    }
}

TEST_F(BlockArchiveTest, RecordWithTablesAt500)
{
    CStroke::current_version_use_for_ocx = 500;
    auto block = SampleBlock("Part", false, true);
    // The layers' bytes come from their own Serialize. This test thus fixes where they stand in
    // the record, not how they are laid out themselves.
    const Bytes layers = Stored([&](CArchive& ar) { block->GetLayers()->Serialize(ar); });
    // The order is count, name, style, width, standard colour, reverse colour, width in
    // millimetres, segment count, segments. Just the two segments in use are written, not the full
    // array.
    const Bytes lineTypes = Le32(1) + ShortText("dash") + Le32(kStyleDashed) + Le32(3) + Le32(kBlue) +
                            Le32(kGreen) + Double(0.35) + Le32(2) + Double(2.0) + Double(1.0);
    const Bytes record = SampleEntityHeader(500, "") + ShortText("500") + ShortText("Part") + Le16(0) +
                         InsertionData() + Le32(1) + lineTypes + Le32(1) + layers;
    EXPECT_EQ(StoreBlock(*block), NewClassTag("CBlock") + record);

    bool whole = false;
    std::unique_ptr<CBlock> read = LoadBlock(NewClassTag("CBlock") + record, whole);
    EXPECT_TRUE(whole);
    ASSERT_NE(read->GetLineTypeArray(), nullptr);
    ASSERT_EQ(read->GetLineTypeArray()->GetSize(), 1);
    auto* type = static_cast<CLineType2*>(read->GetLineTypeArray()->GetAt(0));
    EXPECT_EQ(type->m_name, CString("dash"));
    EXPECT_EQ(type->m_revColor, kGreen);
    EXPECT_EQ(type->m_segCount, 2);
    EXPECT_EQ(type->m_segments[1], 1.0);
    ASSERT_NE(read->GetLayers(), nullptr);
    ASSERT_EQ(read->GetLayers()->GetCount(), 1);
    EXPECT_EQ(read->GetLayers()->GetLayer(0)->GetExportName(), CString("WALLS"));
}

// A first string of three characters is turned into a number. Text without digits gives 0 and,
// being below 500, remains the name; from 500 on it is taken as the version, and the name is the
// next string.
TEST_F(BlockArchiveTest, FirstStringOfThreeCharactersIsTheBlockVersion)
{
    CStroke::current_version_use_for_ocx = 400;
    // "ABC": the name, block version 0 (the layout of 100: a second-table flag).
    bool whole = false;
    std::unique_ptr<CBlock> abc = LoadBlock(NewClassTag("CBlock") + SampleEntityHeader(400, "") + ShortText("ABC") +
                                                Le16(0) + Le32(0) + Le32(0) + Le32(0),
                                            whole);
    EXPECT_TRUE(whole);
    EXPECT_EQ(abc->m_strName, CString("ABC"));
    EXPECT_EQ(abc->m_nBlockVersion, 0);
    // "500": the version text, the next string is the name, the doubles follow.
    std::unique_ptr<CBlock> named = LoadBlock(NewClassTag("CBlock") + SampleEntityHeader(400, "") +
                                                  ShortText("500") + ShortText("Wall") + Le16(0) + InsertionData() +
                                                  Le32(0) + Le32(0),
                                              whole);
    EXPECT_TRUE(whole);
    EXPECT_EQ(named->m_strName, CString("Wall"));
    EXPECT_EQ(named->m_nBlockVersion, 500);
    EXPECT_EQ(named->m_dScaleX, 2.0);
}

TEST_F(BlockArchiveTest, NamesOfThreeCharactersReadBackWhole)
{
    struct Case {
        const char* name;
        // Names of another length than three give 100. Those of three give their number, even a
        // negative one, so the writer has to lay out the tables for the version the reader will
        // derive from the name.
        int readVersionBelow500;   // the block version the reader derives at 400
        bool placementKept;        // at 400: written in a layout of 500 or more
    };
    const Case cases[] = {
        {"ABC", 0, false}, {"150", 150, false}, {"299", 299, false}, {"300", 300, false},
        {"499", 499, false}, {"500", 500, true}, {"600", 600, true}, {"Part", 100, false},
        {"AB", 100, false}, {"-20", -20, false},
    };
    for (int version : {400, 500}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << version);
            CStroke::current_version_use_for_ocx = version;
            // Lines and both tables are included, so a field too many or too few anywhere would
            // shift what follows and show up in a later check.
            auto block = SampleBlock(c.name, true, true);
            const Bytes stored = StoreBlock(*block);
            bool whole = false;
            std::unique_ptr<CBlock> read = LoadBlock(stored, whole);
            ASSERT_NE(read, nullptr);
            EXPECT_TRUE(whole);
            EXPECT_EQ(read->m_strName, CString(c.name));
            // At 500 the version text stands before each name, so the name no longer affects the
            // version. At 400 "600" is read as version 600 and still comes back as the name.
            EXPECT_EQ(read->m_nBlockVersion, version >= 500 ? 500 : c.readVersionBelow500);
            EXPECT_EQ(read->GetSourceList()->GetCount(), 2);
            ASSERT_NE(read->GetLineTypeArray(), nullptr);
            ASSERT_EQ(read->GetLineTypeArray()->GetSize(), 1);
            auto* type = static_cast<CLineType2*>(read->GetLineTypeArray()->GetAt(0));
            EXPECT_EQ(type->m_name, CString("dash"));
            ASSERT_NE(read->GetLayers(), nullptr);
            EXPECT_EQ(read->GetLayers()->GetCount(), 1);
            // Below version 500 the placement survives just for the names "500" and "600", whose
            // number selects the layout with the seven doubles. The others come back with scale 1
            // at the origin.
            const bool placed = version >= 500 || c.placementKept;
            EXPECT_EQ(read->m_dScaleX, placed ? 2.0 : 1.0);
            EXPECT_EQ(read->m_ptInsert, placed ? CDPoint(-100.0, -50.5) : CDPoint(0.0, 0.0));
            // Stored again, the same bytes.
            EXPECT_EQ(StoreBlock(*read), stored);
        }
    }
}

TEST_F(BlockArchiveTest, LineTypeTableByBlockVersion)
{
    // The part that each block version shares. The reverse colour goes between it and the widths,
    // which is why the two are kept as separate pieces.
    const Bytes fixed = Le32(1) + ShortText("dash") + Le32(kStyleDashed) + Le32(3) + Le32(kBlue);
    const Bytes widths = Double(0.35) + Le32(2) + Double(2.0) + Double(1.0);
    struct Case {
        int blockVersion;
        Bytes record;
        COLORREF reverseRead;
        bool widthsKept;
    };
    const Case cases[] = {
        {100, fixed, kCyan, false},                       // reverse from AutoReverseColor; default pattern
        {149, fixed, kCyan, false},
        {150, fixed + widths, kCyan, true},               // widths and dashes from 150
        {299, fixed + widths, kCyan, true},
        {300, fixed + Le32(kGreen) + widths, kGreen, true},   // the reverse colour from 300
        {500, fixed + Le32(kGreen) + widths, kGreen, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blockVersion);
        TableBlock block;
        // The table's layout follows this member, so the block version is set directly, without
        // storing a whole block.
        block.m_nBlockVersion = c.blockVersion;
        CLTypeArray table;
        table.Add(DashedType());
        EXPECT_EQ(Stored([&](CArchive& ar) { block.SerializeLType(ar, &table); }), c.record);
        table.InitLType();

        CLTypeArray read;
        read.Add(new CLineType2());   // emptied by a count above 0
        Load(c.record, [&](CArchive& ar) { block.SerializeLType(ar, &read); });
        ASSERT_EQ(read.GetSize(), 1);
        auto* type = static_cast<CLineType2*>(read.GetAt(0));
        EXPECT_EQ(type->m_name, CString("dash"));
        EXPECT_EQ(type->m_style, kStyleDashed);
        EXPECT_EQ(type->m_width, 3);
        EXPECT_EQ(type->m_stdColor, kBlue);
        EXPECT_EQ(type->m_revColor, c.reverseRead);
        // Where the record holds no widths, the expected values come from a line type built from
        // style and width alone. The test thus follows that constructor instead of fixing its
        // pattern in numbers.
        const CLineType2 byStyle("dash", kStyleDashed, 3, kBlue, c.reverseRead, 0);
        EXPECT_EQ(type->m_widthMm, c.widthsKept ? 0.35 : byStyle.m_widthMm);
        EXPECT_EQ(type->m_segCount, c.widthsKept ? 2 : byStyle.m_segCount);
        EXPECT_EQ(type->m_segments[0], c.widthsKept ? 2.0 : byStyle.m_segments[0]);
        read.InitLType();
    }
}

TEST_F(BlockArchiveTest, LineTypeTableRefusesSegmentCountsNoLineTypeHolds)
{
    TableBlock block;
    block.m_nBlockVersion = 150;
    // 9 is one more than a line type holds. The negative counts matter as well, since a check
    // against the upper limit alone would let them pass.
    for (int segments : {9, 100, -1, -2147483647}) {
        SCOPED_TRACE(segments);
        // Sixteen doubles follow, so a count of 9 would not run out of data; the expected error is
        // the refusal of the count, not the end of the file.
        const Bytes record = Le32(1) + ShortText("x") + Le32(1) + Le32(1) + Le32(0) + Double(0.25) + Le32(segments) +
                             Repeat(Double(1.0), 16);
        CLTypeArray read;
        EXPECT_EQ(LoadFailure(record, [&](CArchive& ar) { block.SerializeLType(ar, &read); }),
                  CArchiveException::genericException);
        read.InitLType();
    }
    // Eight segments are the most a line type holds, and fine.
    const Bytes eight = Le32(1) + ShortText("x") + Le32(1) + Le32(1) + Le32(0) + Double(0.25) + Le32(8) +
                        Repeat(Double(1.5), 8);
    CLTypeArray read;
    // LoadFailure gives -1 when nothing was thrown.
    EXPECT_EQ(LoadFailure(eight, [&](CArchive& ar) { block.SerializeLType(ar, &read); }), -1);
    ASSERT_EQ(read.GetSize(), 1);
    EXPECT_EQ(static_cast<CLineType2*>(read.GetAt(0))->m_segments[7], 1.5);
    read.InitLType();
}

TEST_F(BlockArchiveTest, LineTypeTableCountsFromTheFileAllocateEntryByEntry)
{
    TableBlock block;
    block.m_nBlockVersion = 300;
    // A huge count runs into the end of the data; a count of 0 or below reads nothing more and leaves
    // the table as it was.
    CLTypeArray read;
    // The count promises more than two thousand million entries, but the data ends within the
    // first one, after its style. Reserving room from the count alone would ask for all of them
    // before noticing.
    EXPECT_EQ(LoadFailure(Le32(0x7FFFFFFF) + ShortText("x") + Le32(1), [&](CArchive& ar) {
                  block.SerializeLType(ar, &read);
              }),
              CArchiveException::endOfFile);
    read.InitLType();
    read.Add(new CLineType2());
    // Read as signed numbers, the last two are -1 and -2147483648. The same table serves the three
    // rounds, so its one entry has to survive each of them.
    for (unsigned long count : {0ul, 0xFFFFFFFFul, 0x80000000ul}) {
        EXPECT_EQ(LoadFailure(Le32(count), [&](CArchive& ar) { block.SerializeLType(ar, &read); }), -1);
        EXPECT_EQ(read.GetSize(), 1);
    }
    read.InitLType();
}

TEST_F(BlockArchiveTest, SecondTableOfOldBlocksGivesTheReverseColours)
{
    CStroke::current_version_use_for_ocx = 400;
    // Name, style and width; the colour is added separately, because it is what differs between
    // the tables.
    const Bytes entry = ShortText("a") + Le32(0) + Le32(1);
    // Own table: blue (reverse cyan by default); second table: green, and an entry more than the own
    // table holds, which changes nothing.
    const Bytes record = NewClassTag("CBlock") + SampleEntityHeader(400, "") + ShortText("Old") + Le16(0) + Le32(1) +
                         Le32(1) + entry + Le32(kBlue) + Le32(1) + Le32(2) + entry + Le32(kGreen) + entry +
                         Le32(0x123456) + Le32(0);
    bool whole = false;
    // "Old" has three characters and no digits, so the block version is 0: entries without reverse
    // colour or widths, and a second table. The record runs own flag 1, count 1, blue; second flag
    // 1, count 2, green and 0x123456; layers flag 0. The first entry of the second table thus
    // supplies the reverse colour of the first own one.
    std::unique_ptr<CBlock> read = LoadBlock(record, whole);
    EXPECT_TRUE(whole);
    ASSERT_NE(read->GetLineTypeArray(), nullptr);
    ASSERT_EQ(read->GetLineTypeArray()->GetSize(), 1);
    auto* type = static_cast<CLineType2*>(read->GetLineTypeArray()->GetAt(0));
    EXPECT_EQ(type->m_stdColor, kBlue);
    EXPECT_EQ(type->m_revColor, kGreen);

    // Without an own table the second one is read and dropped.
    const Bytes withoutOwn = NewClassTag("CBlock") + SampleEntityHeader(400, "") + ShortText("Old") + Le16(0) +
                             Le32(0) + Le32(1) + Le32(1) + entry + Le32(kGreen) + Le32(0);
    read = LoadBlock(withoutOwn, whole);
    // Although nothing is kept of the second table, its bytes must be consumed, or the layers flag
    // after it would be read from the wrong place.
    EXPECT_TRUE(whole);
    EXPECT_EQ(read->GetLineTypeArray(), nullptr);
}

TEST_F(BlockArchiveTest, SourceListTakesOnlyNewEntities)
{
    CStroke::current_version_use_for_ocx = 400;
    // One character is no version text, so this name gives block version 100, whose layout has the
    // three flags in tail.
    const Bytes head = NewClassTag("CBlock") + SampleEntityHeader(400, "") + ShortText("X");
    const Bytes tail = Le32(0) + Le32(0) + Le32(0);
    // A null element, an element of another class, the block itself (object 2 after class 1), and an
    // entity of the list named twice.
    const Bytes line = NewClassTag("CLine") + SampleEntityHeader(400, "") + Le16(0);
    int failure = -1;
    LoadObject<CBlock>(head + Le16(1) + Le16(0) + tail, failure);
    EXPECT_EQ(failure, CArchiveException::badClass);
    // CLayer can be read from an archive but is no entity, so the list refuses it by class, as it
    // does the null element before.
    LoadObject<CBlock>(head + Le16(1) + NewClassTag("CLayer") + ShortText("L") + tail, failure);
    EXPECT_EQ(failure, CArchiveException::badClass);
    // Object 2 is the block still being read; taking it in would make the block an element of its
    // own list.
    LoadObject<CBlock>(head + Le16(1) + Le16(2) + tail, failure);
    EXPECT_EQ(failure, CArchiveException::badIndex);

    auto* list = new CMyObList;
    auto* shared = new CLine(0, 0, 100, 0);
    shared->AddPt(1.0, 2.0);
    list->AddTail(shared);
    // The second mention is stored as a reference to the object already written, so the reader
    // meets the same entity twice.
    list->AddTail(shared);
    Bytes twice;
    {
        CBlock block(CString("X"), list);
        twice = StoreBlock(block);
        // The list is emptied and the line deleted by hand while the block still exists; otherwise
        // the block would be destroyed with a list that names the same line twice.
        list->RemoveAll();
        delete shared;
    }
    LoadObject<CBlock>(twice, failure);
    EXPECT_EQ(failure, CArchiveException::badIndex);
}

TEST_F(BlockArchiveTest, TruncatedAndGarbageRecordsFailCleanly)
{
    for (int version : {400, 500}) {
        SCOPED_TRACE(version);
        CStroke::current_version_use_for_ocx = version;
        // At 400 these names lead to different table layouts: "Part" to version 100, without
        // widths, and "150" to version 150, with them.
        for (const char* name : {"Part", "150"}) {
            auto block = SampleBlock(name, true, true);
            const Bytes stored = StoreBlock(*block);
            // Runs from no bytes up to one byte short of the whole, so each of these records lacks
            // something and has to fail.
            for (size_t length = 0; length < stored.size(); ++length) {
                int failure = -1;
                LoadObject<CBlock>(Bytes(stored.begin(), stored.begin() + (long)length), failure);
                EXPECT_NE(failure, -1) << length;
            }
            // The fixed seed makes the damage the same on each run, so a failing round can be
            // repeated.
            std::mt19937 random(103);
            for (int round = 0; round < 300; ++round) {
                Bytes garbage = stored;
                for (int flips = 0; flips < 4; ++flips)
                    garbage[random() % garbage.size()] = (BYTE)random();
                try {   // may load or fail; never crash nor leak
                    std::unique_ptr<CBlock> read = LoadObject<CBlock>(garbage);
                    if (read) {
                        // A damaged record that loads must also yield a block that can be used, so
                        // its box is computed and it is stored again; a CException from either is
                        // accepted too.
                        read->GetMinMax();
                        StoreBlock(*read);
                    }
                } catch (const CException&) {
                }
            }
        }
    }
}
