// The anchor types: made from a grid, merged, named in bulk, compared, and checked against the grid.
#include "slopeworks/anchors/AncTypeArray.h"
#include "slopeworks/anchors/AncArray.h"
#include "tests/slopeworks/anchors/AnchorSamples.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace anchor_samples;

// Lengths such as 0.6 and 4.4 have no exact binary form, so sums and rounded values are compared
// within this tolerance.
constexpr double kNear = 1e-9;
constexpr double u = ANC_NODATA;

// A type of count anchors whose values of one anchor are given and whose sums are count times them.
CAncType* MakeType(int count, double ancLen, double han, std::vector<double> soils, double tendon = 0.0)
{
    // soils needs SOIL_COUNT entries, with u for a class that does not occur.
    auto* type = new CAncType;
    type->m_nNum = count;
    type->m_dAncLen = ancLen;
    // A tendon of 0.0 stands for "not given" and becomes the anchor length plus 1.2, so 10.0 gives
    // 11.2.
    type->m_dTendon = tendon == 0.0 ? ancLen + 1.2 : tendon;
    type->m_dHan = han;
    double drilled = 0.0;
    for (int i = 0; i < SOIL_COUNT; i++) {
        type->m_dSoil[i] = soils[i];
        // An unset class stays unset in the sums too, as multiplying the marker by count would
        // make it look like a real length. It adds nothing to the drilled length: {4.0, u, u, 3.5,
        // u} gives 7.5.
        type->m_dSumSoil[i] = soils[i] == u ? u : soils[i] * count;
        drilled += soils[i] == u ? 0.0 : soils[i];
    }
    type->m_dSakkou = drilled;
    type->m_dSumAncLen = ancLen * count;
    type->m_dSumTendon = type->m_dTendon * count;
    type->m_dSumHan = han * count;
    type->m_dSumSakkou = drilled * count;
    return type;
}

std::vector<std::string> Names(const CAncTypeArray& types)
{
    // Names are taken in list order, so the comparison also checks how the list is sorted.
    std::vector<std::string> names;
    for (int i = 0; i < types.GetSize(); i++)
        names.push_back(types.GetType(i)->m_strTypeName.GetString());
    return names;
}

TEST(AncTypeArrayTest, EmptyListTotalsAreZero)
{
    CAncTypeArray types;
    EXPECT_STREQ(types.m_total.m_strTypeName.GetString(), "合計");
    EXPECT_EQ(types.m_total.m_nNum, 0);
    // With no types the sums are a true 0.0, while the values of one anchor are unset because
    // there is no anchor to describe.
    for (int i = 0; i < ANC_TYPE_VALUE_COUNT; i++) {
        EXPECT_EQ(types.m_total.GetSumValue(i), 0.0);
        EXPECT_EQ(types.m_total.GetValue(i), ANC_NODATA);
    }
    EXPECT_EQ(types.m_total.GetValue(9), ANC_NODATA);
    EXPECT_EQ(types.m_total.GetSumValue(-1), ANC_NODATA);
}

TEST(AncTypeArrayTest, TypesFromTheCompleteAnchorsOfAGrid)
{
    CAncArray grid;
    MakeGrid(grid, 1, 4);
    const double lengths[] = {6.0, 9.0, 7.5, 4.0};
    for (int i = 0; i < 4; i++) {
        CAnchor* anchor = grid.GetAnc(i);
        anchor->m_kind = ANC_KIND_INPUT;
        anchor->m_dHan = 0.5;
        // The soft rock is what the thickness leaves of the wanted length, so 6.0 becomes 0.5 +
        // 5.5.
        anchor->m_dSoil[SOIL_NANGAN] = lengths[i] - 0.5;
        grid.CalcAncLength(i);
    }
    // The last two anchors drop out for different reasons, one not installed and one without
    // thickness. Only the lengths 6.0 and 9.0 remain, with 5.5 + 8.5 = 14.0 of soft rock.
    grid.GetAnc(3)->m_kind = ANC_KIND_NONE;
    grid.GetAnc(2)->m_dHan = ANC_NODATA;   // not complete
    CAncTypeArray types;
    types.MakeFromAnchors(grid);
    ASSERT_EQ(types.GetSize(), 2);
    EXPECT_NEAR(types.GetType(0)->m_dAncLen, 9.0, kNear);   // descending
    EXPECT_NEAR(types.GetType(1)->m_dSumAncLen, 6.0, kNear);
    EXPECT_EQ(types.GetType(1)->m_nNum, 1);
    EXPECT_EQ(types.m_total.m_nNum, 2);
    EXPECT_NEAR(types.m_total.m_dSumAncLen, 15.0, kNear);
    EXPECT_NEAR(types.m_total.m_dSumSoil[SOIL_NANGAN], 14.0, kNear);
    EXPECT_EQ(types.m_total.m_dSumSoil[SOIL_NENSA], 0.0);
    EXPECT_EQ(types.CheckTotal(grid), 1);

    // The types are not made again, so a change of 0.1 in one anchor is enough for the check
    // against the grid to fail.
    grid.GetAnc(0)->m_dSoil[SOIL_NANGAN] += 0.1;
    EXPECT_EQ(types.CheckTotal(grid), 0);
}

TEST(AncTypeArrayTest, MergingOneAndTwoAnchors)
{
    // 1 anchor of 0.5 + 9.5 and 2 of 0.6 + 4.4 + 5.3 (sums 1.2, 8.8, 10.6), all 10.0 long.
    CAncTypeArray types;
    types.Add(MakeType(1, 10.0, 0.5, {9.5, u, u, u, u}));
    types.Add(MakeType(2, 10.0, 0.6, {4.4, 5.3, u, u, u}));
    // The merged type is a new object owned by the caller, and the list keeps both sources.
    std::unique_ptr<CAncType> merged(types.MergeTwo(0, 1));
    EXPECT_EQ(types.GetSize(), 2);
    EXPECT_EQ(merged->m_nNum, 3);
    // Sums are added without rounding: 0.5 + 2 x 0.6 = 1.7. For the first soil it is 9.5 + 2 x 4.4
    // = 18.3, and the unset second soil of the first type counts as nothing.
    EXPECT_NEAR(merged->m_dSumHan, 1.7, kNear);
    EXPECT_NEAR(merged->m_dSumSoil[0], 18.3, kNear);
    EXPECT_NEAR(merged->m_dSumSoil[1], 10.6, kNear);
    EXPECT_NEAR(merged->m_dSumAncLen, 30.0, kNear);
    // 1.7 / 3 and (9.5 + 19.4) / 3 to 0.1; soils 6.1 and 3.5 with the thickness give 10.2: the 0.2 too
    // many come off the largest part, the first soil.
    EXPECT_NEAR(merged->m_dHan, 0.6, kNear);
    // The drilled length is rounded on its own from 28.9 / 3 and does not follow the correction of
    // the soils, which together give 9.4.
    EXPECT_NEAR(merged->m_dSakkou, 9.6, kNear);
    EXPECT_NEAR(merged->m_dSoil[0], 5.9, kNear);
    EXPECT_NEAR(merged->m_dSoil[1], 3.5, kNear);
    EXPECT_EQ(merged->m_dSoil[2], ANC_NODATA);
    EXPECT_NEAR(merged->m_dHan + merged->m_dSoil[0] + merged->m_dSoil[1], merged->m_dAncLen, kNear);
}

TEST(AncTypeArrayTest, BatchMergeByLengthThicknessAndSoils)
{
    // The result of TogoAll is one less than the number of types left. Both types of 8.0 have
    // thickness 0.5 but different soils, so they merge while sakuTogo is 0, leaving two types and
    // the result 1. With sakuTogo set all three stay, which gives 2.
    const struct {
        int hanTogo, sakuTogo;
        int count;
    } cases[] = {{1, 0, 1}, {1, 1, 2}, {0, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sakuTogo);
        CAncTypeArray types;
        types.Add(MakeType(1, 8.0, 0.5, {7.5, u, u, u, u}));
        types.Add(MakeType(1, 8.0, 0.5, {4.0, u, u, 3.5, u}));
        types.Add(MakeType(1, 9.0, 0.5, {8.5, u, u, u, u}));
        EXPECT_EQ(types.TogoAll(c.hanTogo, c.sakuTogo), c.count);
        EXPECT_EQ(types.GetSize(), c.count + 1);
    }
    // Another thickness is kept apart while hanTogo is set.
    CAncTypeArray types;
    types.Add(MakeType(1, 8.0, 0.5, {7.5, u, u, u, u}));
    types.Add(MakeType(1, 8.0, 0.6, {7.4, u, u, u, u}));
    EXPECT_EQ(types.TogoAll(1, 0), 1);
    // The second call works on the list the first one left. Without the thickness condition its
    // two types become one, so the result is 0.
    EXPECT_EQ(types.TogoAll(0, 0), 0);
    EXPECT_EQ(types.GetType(0)->m_nNum, 2);
}

TEST(AncTypeArrayTest, NamesFromLengthsWithBranchNumbers)
{
    // The names come back shortest first although a 12.5 type was added first. In the last case
    // the two tendon lengths differ, yet both get a branch number, because their anchor length is
    // the same.
    const struct {
        int basis, eda;
        std::vector<std::string> names;
    } cases[] = {
        {1, 1, {"10.0m タイプ", "12.5m タイプ－1", "12.5m タイプ－2"}},
        {1, 0, {"10.0m タイプ", "12.5m タイプ", "12.5m タイプ"}},
        // The tendon length with the decimals of its sum: 11.25 x 1, 13.7 x 2, 13.725 x 1.
        {0, 1, {"11.25m タイプ", "13.7m タイプ－1", "13.725m タイプ－2"}},
    };
    for (const auto& c : cases) {
        CAncTypeArray types;
        types.Add(MakeType(2, 12.5, 0.5, {12.0, u, u, u, u}, 13.7));
        types.Add(MakeType(1, 10.0, 0.5, {9.5, u, u, u, u}, 11.25));
        types.Add(MakeType(1, 12.5, 0.5, {12.0, u, u, u, u}, 13.725));
        types.SetNames(c.basis, " タイプ", c.eda);
        EXPECT_EQ(Names(types), c.names);
    }
}

TEST(AncTypeArrayTest, EqualTotalsWithOtherTypesAreNotEqual)
{
    CAncTypeArray one;
    one.Add(MakeType(2, 8.0, 0.5, {7.5, u, u, u, u}));
    one.CalcTotal();
    CAncTypeArray two;
    two.Add(MakeType(1, 8.0, 0.5, {7.5, u, u, u, u}));
    two.Add(MakeType(1, 8.0, 0.5, {7.5, u, u, u, u}));
    two.CalcTotal();
    // Both lists hold two anchors of 8.0, so the totals agree. IsEqual of the lists has to look at
    // the types themselves, one against two.
    EXPECT_TRUE(one.m_total.IsEqual(two.m_total));
    EXPECT_FALSE(one.IsEqual(two));
    CAncTypeArray copy;
    copy.Copy(two);
    EXPECT_TRUE(copy.IsEqual(two));
    // The rename can make the lists differ only if Copy created its own types. With shared objects
    // both names would change together.
    copy.GetType(1)->m_strTypeName = "x";
    EXPECT_FALSE(copy.IsEqual(two));
}

}  // namespace
