// The line-type table: searches, registration of imported line types, copies, conversion tables and
// the fall-back to the active layer's line type.
#include "core/geometry/Constants.h"
#include "core/hostlink/HostProtocol.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LTypeSearchIndex.h"
#include "core/linetypes/LayerActivation.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A table that deletes its line types at the end of the test.
class LTypeTable : public CLTypeArray {
public:
    // Entries go in as raw pointers from new, and InitLType is what frees them. A table held as
    // plain CLTypeArray lacks this destructor, so the copy test calls InitLType by hand.
    ~LTypeTable() override { InitLType(); }
    // The cast is unchecked, so a test may put nothing but CLineType2 objects or null in the
    // table. A null slot comes back as null.
    CLineType2* At(int index) { return static_cast<CLineType2*>(GetAt(index)); }
};

// The caller owns the returned object until Add hands it to a table. The argument order differs
// from the constructor's, which takes style and width before the colours.
CLineType2* MakeType(const char* name, COLORREF colour, COLORREF reverse, int width, int style,
                     std::vector<double> segments = {})
{
    auto* type = new CLineType2(name, style, width, colour, reverse, 0);
    // With no segments given, the constructor's default pattern for the style stays: style 1 keeps
    // 5, 1 with a count of 2. The list must not be longer than kMaxSegments, as the loop writes
    // without a check.
    if (!segments.empty()) {
        type->m_segCount = (int)segments.size();
        for (size_t i = 0; i < segments.size(); ++i)
            type->m_segments[i] = segments[i];
    }
    return type;
}

// red dashed, red dashed other name, red dashed other pattern, blue solid, empty slot, red dashed.
void FillSearchTable(LTypeTable& table)
{
    // Entries 0 and 1 carry the default 5, 1 pattern and entries 2 and 5 carry 4, 2. All four have
    // a count of 2, so the segment values alone tell the patterns apart.
    table.Add(MakeType("A", 0x0000FF, 0x000080, 3, 1));
    table.Add(MakeType("B", 0x0000FF, 0x000080, 3, 1));
    table.Add(MakeType("B", 0x0000FF, 0x000080, 3, 1, {4, 2}));
    table.Add(MakeType("C", 0xFF0000, 0xFFFF00, 3, 0));
    table.Add(nullptr);
    table.Add(MakeType("D", 0x0000FF, 0x000080, 3, 1, {4, 2}));
}

TEST(LineTypeArraySearch, SerchIndexVariants)
{
    LTypeTable table;
    FillSearchTable(table);
    // Style 1 already gives the key two segments, so overwriting the two values is enough to match
    // entries 2 and 5.
    CLineType2 patterned("B", 1, 3, 0x0000FF, 0x000080, 0);
    patterned.m_segments[0] = 4;
    patterned.m_segments[1] = 2;
    CLineType2 otherWidth("A", 1, 4, 0x0000FF, 0x000080, 0);
    CLineType2 otherReverse("A", 1, 3, 0x0000FF, 0x0000FF, 0);
    // The segments and name members are flags that switch those comparisons on. With the name
    // flag, entry 0 drops out because it is "A" and entry 1 is found. With the pattern flag, 5, 1
    // is refused and entry 2 is the first hit.
    const struct {
        const char* what;
        CLineType2* key;
        int start;
        int segments;
        int name;
        int found;
    } cases[] = {
        {"nothing compared but colours, width, style", &patterned, 0, 0, 0, 0},
        {"name", &patterned, 0, 0, 1, 1},
        {"pattern", &patterned, 0, 1, 0, 2},
        {"pattern and name", &patterned, 0, 1, 1, 2},
        {"from a later start, past the empty slot", &patterned, 3, 1, 0, 5},
        {"start at the last entry", &patterned, 5, 0, 0, 5},
        {"start equal to the count", &patterned, 6, 0, 0, -1},
        {"negative start", &patterned, -1, 0, 0, -1},
        {"width differs", &otherWidth, 0, 0, 0, -1},
        {"reverse colour differs", &otherReverse, 0, 0, 0, -1},
        {"no key", nullptr, 0, 0, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.SerchIndex(c.key, c.start, c.segments, c.name), c.found) << c.what;
    // SerchIndex2 compares the pattern without being asked: entries 0 and 1 agree in colours,
    // width and style but are passed over.
    EXPECT_EQ(table.SerchIndex2(&patterned), 2);
}

// The hashed look-up the readers keep answers as the linear search does, while the table grows at its
// end, is emptied, or has an entry edited in place.
TEST(LineTypeArraySearch, TheReadersIndexAnswersAsTheLinearSearch)
{
    LTypeTable table;
    FillSearchTable(table);
    // Both indexes are built once on the filled table and are told of no later change. They have
    // to notice growth, emptying and edits by themselves when they are asked.
    CLTypeSearchIndex byPattern(&table, CLTypeSearchIndex::kByPattern);
    CLTypeSearchIndex byName(&table, CLTypeSearchIndex::kByName);

    CLineType2 patterned("B", 1, 3, 0x0000FF, 0x000080, 0);
    patterned.m_segments[0] = 4;
    patterned.m_segments[1] = 2;
    // COLORREF keeps blue in its high byte, so this key is blue and matches entry 3, and later the
    // "C" that refills the table.
    CLineType2 solidRed("C", 0, 3, 0xFF0000, 0xFFFF00, 0);
    // -0.0 and 0.0 compare equal but differ in their bits. A hash taken over the raw bytes would
    // put them apart and miss what the linear search finds.
    CLineType2 negativeZero("E", 1, 3, 0x00FF00, 0x000080, 0);
    negativeZero.m_segCount = 2;
    negativeZero.m_segments[0] = -0.0;
    negativeZero.m_segments[1] = 0.0;
    // NaN is unequal to everything, itself included, so a look-up that compares this width can
    // never report a match.
    CLineType2 notANumber("N", 0, 3, 0x0000FF, 0x000080, 0);
    notANumber.m_widthMm = std::nan("");
    const std::vector<CLineType2*> keys = {&patterned, &solidRed, &negativeZero, &notANumber};

    // The linear search is the reference here, so no positions are written down. The pattern index
    // is held against SerchIndex2 and the name index against SerchIndex with the name flag alone.
    auto agree = [&](const char* when) {
        for (CLineType2* key : keys) {
            EXPECT_EQ(byPattern.Find(*key), table.SerchIndex2(key)) << when << ": " << key->m_name.GetString();
            EXPECT_EQ(byName.Find(*key), table.SerchIndex(key, 0, 0, 1)) << when << ": " << key->m_name.GetString();
        }
    };
    agree("as filled");
    EXPECT_EQ(byPattern.Find(patterned), 2);   // the first of two equal entries

    // The table holds six entries including the empty slot, so this one lands at position 6. The
    // table owns it from the Add on.
    CLineType2* zero = MakeType("E", 0x00FF00, 0x000080, 3, 1, {0.0, 0.0});
    table.Add(zero);
    agree("grown at the end");
    EXPECT_EQ(byPattern.Find(negativeZero), 6);   // -0.0 matches 0.0
    EXPECT_TRUE(byName.NameTaken("E"));
    EXPECT_FALSE(byName.NameTaken("F"));

    table.At(2)->m_segments[0] = 5;   // edited in place: the answer moves on to the next equal entry
    agree("an entry edited");
    // The line types are deleted here, so an index that still followed its remembered pointers
    // would read freed memory in the next look-up.
    table.InitLType();
    agree("emptied");
    table.Add(MakeType("C", 0xFF0000, 0xFFFF00, 3, 0));
    agree("refilled");
    // "E" went with the emptied table. Names collected before that must not survive the refill.
    EXPECT_FALSE(byName.NameTaken("E"));
    EXPECT_EQ(byName.Find(notANumber), -1);
}

TEST(LineTypeArraySearch, ByIdAndSequentialIds)
{
    LTypeTable table;
    FillSearchTable(table);
    EXPECT_EQ(table.SerchIndex(0, 0), 0);   // every id is 0 so far
    // Each entry gets its position as id, and the empty slot uses up its number: the entry after
    // it gets 5, not 4.
    table.SetSequentialID();
    EXPECT_EQ(table.SerchIndex(3, 0), 3);
    EXPECT_EQ(table.SerchIndex(5, 0), 5);
    EXPECT_EQ(table.SerchIndex(4, 0), -1);  // the empty slot has no id
    // The id is now 9 while the position stays 1, which shows that the search returns a position.
    // The second argument, 0 before and 123 here, does not change the result.
    table.At(1)->m_id = 9;
    EXPECT_EQ(table.SerchIndex(9, 123), 1);
}

TEST(LineTypeArrayRegist, WhiteBecomesBlackWithWhiteReverse)
{
    LTypeTable table;
    const double dashes[] = {1.5};
    const double spaces[] = {1.0};
    // The return value is the position in the table, whether the line type was just added or
    // already there.
    EXPECT_EQ(table.RegistLineType("sxf1", 0xFFFFFF, 0.25, 1, dashes, spaces), 0);
    ASSERT_EQ(table.GetSize(), 1);
    const CLineType2* type = table.At(0);
    EXPECT_EQ(type->m_stdColor, 0u);
    EXPECT_EQ(type->m_revColor, 0xFFFFFFu);
    // This is not the index of the width table, where 0.25 mm is 3. The exact width is kept in
    // m_widthMm.
    EXPECT_EQ(type->m_width, 1);
    EXPECT_DOUBLE_EQ(type->m_widthMm, 0.25);
    // One pair does not settle the style: 1.5 and 1.0 is dotted, while the pair 3 and 1 in the
    // next test is dashed.
    EXPECT_EQ(type->m_style, kStyleDotted);
    // Dashes and spaces are stored in turn, so the count is twice the number of pairs.
    EXPECT_EQ(type->m_segCount, 2);
    EXPECT_EQ(type->m_segments[0], 1.5);
    EXPECT_EQ(type->m_segments[1], 1.0);
    EXPECT_EQ(std::string(type->m_name), "sxf1");

    // The name takes no part in finding it again; black finds it as well.
    EXPECT_EQ(table.RegistLineType("other", 0xFFFFFF, 0.25, 1, dashes, spaces), 0);
    // White was stored as black, so both colours lead to the same entry.
    EXPECT_EQ(table.RegistLineType("black", 0x000000, 0.25, 1, dashes, spaces), 0);
    EXPECT_EQ(table.GetSize(), 1);
}

TEST(LineTypeArrayRegist, StyleAndWidthIndexFromTheArguments)
{
    // The fourth pair is 7, 7 so that it would show up in segments 6 and 7 if it were copied.
    const double dashes[] = {3, 1, 1, 7};
    const double spaces[] = {1, 1, 1, 7};
    // A pair count of 4 is held to 3 and gives 6 segments; -2 counts as none and gives a solid
    // line. A negative width still yields width index 1.
    const struct {
        int pairs;
        double width;
        int style;
        int widthIndex;
        int segCount;
    } cases[] = {
        {0, 0.13, kStyleSolid, 1, 0},   {1, 0.5, kStyleDashed, 1, 2},    {2, 0.7, kStyleDashDot, 1, 4},
        {3, 1.4, kStyleDashDotDot, 2, 6}, {4, 2.0, kStyleDashDotDot, 4, 6}, {-2, 5.0, kStyleSolid, 5, 0},
        {1, -1.0, kStyleDashed, 1, 2},
    };
    for (const auto& c : cases) {
        // Each case needs a fresh table, since the checks read entry 0.
        LTypeTable table;
        SCOPED_TRACE(c.pairs);
        ASSERT_EQ(table.RegistLineType("t", 0x00FF00, c.width, c.pairs, dashes, spaces), 0);
        const CLineType2* type = table.At(0);
        EXPECT_EQ(type->m_style, c.style);
        EXPECT_EQ(type->m_width, c.widthIndex);
        EXPECT_EQ(type->m_segCount, c.segCount);
        EXPECT_EQ(type->m_stdColor, 0x00FF00u);
        // Colours other than white and black get themselves as reverse here, not the 0x008000 that
        // GetReverseColor gives for green.
        EXPECT_EQ(type->m_revColor, 0x00FF00u);
        // Only three pairs are kept: the fourth never reaches the table.
        EXPECT_EQ(type->m_segments[6], 0.0);
        EXPECT_EQ(type->m_segments[7], 0.0);
    }
}

TEST(LineTypeArrayRegist, DifferentPatternOrWidthAddsAnother)
{
    LTypeTable table;
    const double dashes[] = {2, 1};
    const double spaces[] = {1, 1};
    const double otherSpaces[] = {1, 2};
    // The name stays "a" throughout, so what adds an entry is the last space (1 against 2), the
    // width (0.35 against 0.5) or the number of pairs.
    EXPECT_EQ(table.RegistLineType("a", 0x0000FF, 0.35, 2, dashes, spaces), 0);
    EXPECT_EQ(table.RegistLineType("a", 0x0000FF, 0.35, 2, dashes, otherSpaces), 1);
    EXPECT_EQ(table.RegistLineType("a", 0x0000FF, 0.5, 2, dashes, spaces), 2);
    EXPECT_EQ(table.RegistLineType("a", 0x0000FF, 0.35, 1, dashes, spaces), 3);
    EXPECT_EQ(table.RegistLineType("a", 0x0000FF, 0.35, 2, dashes, otherSpaces), 1);
    // The plain search adds nothing, even when it fails on the next line: the solid type
    // registered afterwards still gets position 4.
    EXPECT_EQ(table.find_same_linetype("x", 0x0000FF, 0.5, 2, dashes, spaces), 2);
    EXPECT_EQ(table.find_same_linetype("x", 0x00FF00, 0.5, 2, dashes, spaces), -1);
    // Missing arrays count as no pairs.
    EXPECT_EQ(table.RegistLineType("solid", 0x0000FF, 0.35, 2, nullptr, spaces), 4);
    EXPECT_EQ(table.At(4)->m_segCount, 0);
}

TEST(LineTypeArrayRegist, InvisibleLineTypeIsNotTakenForBlack)
{
    LTypeTable table;
    // kNoColor has all bits set, so its low 24 bits look like white, which is registered as black.
    // The comparison has to use the whole value.
    auto* invisible = new CLineType2("", 0, 1, kNoColor, 0xFFFFFF, 0);
    // Width index 1 would give 0.13 mm. Setting 0.25 leaves the colour as the one thing that keeps
    // the search from matching.
    invisible->m_widthMm = 0.25;
    table.Add(invisible);
    EXPECT_EQ(table.find_same_linetype("", 0x000000, 0.25, 0, nullptr, nullptr), -1);
    EXPECT_EQ(table.RegistLineType("", 0x000000, 0.25, 0, nullptr, nullptr), 1);
    EXPECT_EQ(table.At(1)->m_stdColor, 0u);
}

TEST(LineTypeArrayCopy, CopyKeepsEntriesAndCurrentIndex)
{
    LTypeTable table;
    FillSearchTable(table);
    // Entry 0 gets geometric pens so that the copy can be seen to fall back to cosmetic ones.
    table.At(0)->CreatePenDirect(1);
    table.SetCurrent(2);
    CLTypeArray* copy = table.Copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetCurrent(), 2);
    EXPECT_EQ(table.GetCurrent(), 2);
    ASSERT_EQ(copy->GetSize(), table.GetSize());
    EXPECT_EQ(copy->GetAt(4), nullptr);
    // Position 4 is the empty slot and is left out because the loop dereferences the entries. The
    // pointers must differ, or both tables would delete the same objects.
    for (int i : {0, 1, 2, 3, 5}) {
        auto* entry = static_cast<CLineType2*>(copy->GetAt(i));
        EXPECT_NE(entry, table.At(i));
        EXPECT_EQ(*entry == *table.At(i), 1) << i;
    }
    EXPECT_EQ(static_cast<CLineType2*>(copy->GetAt(0))->m_geometricPen, 0);
    // Deleting the table alone is not relied on to free the entries, so they are released first.
    copy->InitLType();
    delete copy;
}

TEST(LineTypeArrayCopy, InitLTypeEmptiesTheTable)
{
    LTypeTable table;
    FillSearchTable(table);
    table.InitLType();
    EXPECT_EQ(table.GetSize(), 0);
    EXPECT_EQ(table.GetCurrent(), -1);
    // No view and no window for embedding hosts: nothing to fall back to.
    EXPECT_EQ(table.GetLtype(), nullptr);
}

TEST(LineTypeArrayConvert, MapsByColoursStyleCountAndWidth)
{
    LTypeTable mine;
    mine.Add(MakeType("x", 0x0000FF, 0x000080, 3, 1));
    mine.Add(MakeType("y", 0x0000FF, 0x000080, 3, 1, {7, 7}));
    mine.Add(MakeType("z", 0xFF0000, 0xFFFF00, 3, 3));
    LTypeTable theirs;
    // It has the colours, style, width and segment count of both "x" and "y"; the first of them,
    // position 0, is taken.
    theirs.Add(MakeType("other name", 0x0000FF, 0x000080, 3, 1, {9, 9}));   // the segments are not compared
    theirs.Add(MakeType("z", 0xFF0000, 0xFFFF00, 3, 3));
    theirs.Add(MakeType("z", 0xFF0000, 0xFF0000, 3, 3));                   // reverse colour differs
    theirs.Add(MakeType("z", 0xFF0000, 0xFFFF00, 4, 3));                   // width differs
    theirs.Add(nullptr);
    // The caller supplies one int for each entry of the other table. The 77 would remain visible
    // in a slot that was not written; an entry without a partner, or an empty slot, gets -1.
    std::vector<int> table(theirs.GetSize(), 77);
    mine.MakeConvertTable(&theirs, table.data());
    EXPECT_EQ(table, (std::vector<int>{0, 2, -1, -1, -1}));
    mine.MakeConvertTable(nullptr, table.data());   // nothing to map: no harm
}

// A window for embedding hosts that hands out a layer table.
class TablesWnd : public CWnd {
public:
    // Borrowed from the test and null until set, which the look-up sees as a host without layers.
    CLayerActivation* layers = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CAD_GET_LAYERS)
            return (LRESULT)layers;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class OcxWindowScope {
public:
    // The pointer is global, so it is put back at the end. Otherwise later tests that expect no
    // window would reach a destroyed one.
    explicit OcxWindowScope(CWnd* window) : m_saved(GetViewPtrForOcx()) { SetViewPtrForOcx(window); }
    ~OcxWindowScope() { SetViewPtrForOcx(m_saved); }

private:
    CWnd* m_saved;
};

TEST(LineTypeArrayLookup, OutsideTheTableTheActiveLayersLineType)
{
    // A view would be another source of layers, so the test needs it to be absent.
    ASSERT_EQ(GetViewPtr(), nullptr);
    LTypeTable table;
    FillSearchTable(table);
    CLayerActivation layers;
    layers.SetActive(7);
    // The 3 is a position in the table, not an m_id: the ids made by MakeType are all 0, yet entry
    // 3 is found below.
    layers.GetLayer(7)->SetDependLinetypeId(3);

    TablesWnd window;
    ASSERT_TRUE(window.CreateEx(0, "Tables", "tables", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
    // Declared after the window, so it is destroyed first and the global pointer never outlives
    // the object.
    OcxWindowScope scope(&window);

    EXPECT_EQ(table.GetLtype(1), table.At(1));
    // The look-up also moves the current index, even to -1 when the request lies outside the
    // table, as checked below.
    EXPECT_EQ(table.GetCurrent(), 1);
    EXPECT_EQ(table.GetLtype(4), nullptr);   // the empty slot itself
    // No layer table yet.
    EXPECT_EQ(table.GetLtype(-1), nullptr);
    window.layers = &layers;
    EXPECT_EQ(table.GetLtype(-1), table.At(3));
    EXPECT_EQ(table.GetCurrent(), -1);
    // 6 equals the count, one past the last entry, and so takes the same way as -1.
    EXPECT_EQ(table.GetLtype(6), table.At(3));
    // The active layer's line type outside the table too, or no active layer at all.
    layers.GetLayer(7)->SetDependLinetypeId(6);
    // The fall-back is tried once. A layer whose own line type is outside the table gives null,
    // not another round.
    EXPECT_EQ(table.GetLtype(), nullptr);
    layers.SetActive(300);
    EXPECT_EQ(table.GetLtype(), nullptr);
    window.DestroyWindow();
}

}  // namespace
