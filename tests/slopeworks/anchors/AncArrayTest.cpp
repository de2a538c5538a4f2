// The anchor grid: the lengths of one anchor, the interpolation of a tier, the free length check, the
// grid's reshaping and order.
#include "slopeworks/anchors/AncArray.h"
#include "tests/slopeworks/anchors/AnchorSamples.h"

#include <gtest/gtest.h>

namespace {

using namespace anchor_samples;

// The expected lengths are decimal fractions that a double cannot hold exactly. This is far below
// the tenths in which lengths are rounded, so a wrong rounding step still shows.
constexpr double kNear = 1e-9;
// Marks a value that is not set. It equals itself, so unset results can be compared with == like
// any other value.
constexpr double u = ANC_NODATA;

TEST(AncArrayTest, LengthsFromThicknessAndSoils)
{
    // In the first row the soils give the drilled length 3.0 + 4.26 = 7.26. With the thickness
    // that is 7.61, held as 7.6; adding the tensioning length 1.2 gives the tendon 8.8, and taking
    // off the 3.0 of m_dAncTai leaves 4.6 free. A missing part leaves unset only the lengths that
    // need it.
    const struct {
        const char* what;
        double han;
        std::vector<double> soils;
        double yotyou;
        double sakkou, ancLen, tendon, free;
    } cases[] = {
        {"0.35 + 3.0 + 4.26 = 7.61", 0.35, {3.0, u, u, 4.26, u}, 1.2, 7.26, 7.6, 8.8, 4.6},
        {"no soil", 0.35, {u, u, u, u, u}, 1.2, u, u, u, u},
        {"soils of 0", 0.35, {0.0, u, 0.0, u, u}, 1.2, u, u, u, u},
        {"no thickness", u, {3.0, u, u, u, u}, 1.2, 3.0, u, u, u},
        {"no tensioning length", 0.4, {3.0, u, u, u, u}, u, 3.0, 3.4, u, 0.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CAncArray grid;
        MakeGrid(grid, 1, 1);
        // Set on the grid before the calculation, since the anchor takes its tensioning length
        // from there: MakeAnchor is given none, and the check below finds the grid's value in the
        // anchor.
        grid.m_dYotyou = c.yotyou;
        grid.RemoveAllAnc();
        grid.Add(MakeAnchor(1, 1, ANC_KIND_INPUT, c.han, c.soils));
        grid.CalcAncLength(0);
        grid.CalcAncLength(1);   // past the end: nothing
        const CAnchor& a = *grid.GetAnc(0);
        EXPECT_NEAR(a.m_dSakkou, c.sakkou, kNear);
        EXPECT_NEAR(a.m_dAncLen, c.ancLen, kNear);
        EXPECT_NEAR(a.m_dTendon, c.tendon, kNear);
        EXPECT_NEAR(a.m_dFreeLen, c.free, kNear);
        EXPECT_EQ(a.m_dYotyou, c.yotyou);
        EXPECT_EQ(a.m_dAncTai, 3.0);
        // The unset results are the marker itself.
        EXPECT_EQ(a.m_dAncLen == ANC_NODATA, c.ancLen == ANC_NODATA);
    }
}

// A tier of five: input anchors in columns 1 and 4, interpolated ones between and after them; a second
// tier of three interpolated anchors without any input anchor.
class TierInterpolation : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeGrid(m_grid, 2, 5);
        Set(1, 1, ANC_KIND_INPUT, 0.5, {6.0, 1.5, u, u, u});
        Set(1, 4, ANC_KIND_INPUT, 0.8, {7.5, 3.0, u, u, u});
        for (int retu = 1; retu <= 3; retu++)
            Set(2, retu, ANC_KIND_HOKAN, 0.4, {5.0, u, u, u, u});
        m_grid.FindAnc(2, 4)->m_kind = ANC_KIND_NONE;
        m_grid.FindAnc(2, 5)->m_kind = ANC_KIND_EDIT;
        // The lengths come first, because interpolation works from the free lengths of the input
        // anchors and does nothing where one is missing. The sort then puts the anchors in order
        // tier by tier before CalcHokan runs over them.
        for (int i = 0; i < m_grid.GetSize(); i++)
            m_grid.CalcAncLength(i);
        m_grid.SortAnc(ANC_SORT_DAN);
        m_grid.CalcHokan();
    }
    // The anchor must exist in the grid, and soils must hold SOIL_COUNT values: all of them are
    // read, the unset ones given as u.
    void Set(int dan, int retu, int kind, double han, std::vector<double> soils)
    {
        CAnchor* anchor = m_grid.FindAnc(dan, retu);
        anchor->m_kind = kind;
        anchor->m_dHan = han;
        for (int i = 0; i < SOIL_COUNT; i++)
            anchor->m_dSoil[i] = soils[i];
    }
    CAncArray m_grid;
};

TEST_F(TierInterpolation, BetweenAndAfterTheInputAnchors)
{
    const struct {
        int retu;
        double han, freeHokan, free, soil0, soil1, ancLen;
    } expected[] = {
        // Input anchors keep their values: 0.5 + 7.5 = 8.0 long, 5.0 free; 0.8 + 10.5 = 11.3, 8.3 free.
        {1, 0.5, 5.0, 5.0, 6.0, 1.5, 8.0},
        // Weight 1/3: thickness 0.6, free 6.1 rounded up to 6.5, drilled 6.5 + 3.0 - 0.6 = 8.9 shared
        // as 6.5 : 2.0.
        {2, 0.6, 5.0 + 3.3 / 3, 6.5, 6.8, 2.1, 9.5},
        // Weight 2/3: 0.7, 7.2 up to 7.5, drilled 9.8 as 7.0 : 2.5.
        {3, 0.7, 5.0 + 6.6 / 3, 7.5, 7.2, 2.6, 10.5},
        {4, 0.8, 8.3, 8.3, 7.5, 3.0, 11.3},
        // The corner copy of column 4: its free length 8.3 neither rounded nor limited.
        {5, 0.8, 8.3, 8.3, 7.5, 3.0, 11.3},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.retu);
        const CAnchor& a = *m_grid.FindAnc(1, e.retu);
        EXPECT_NEAR(a.m_dHan, e.han, kNear);
        // Two free lengths are kept: m_dFreeHokan as interpolated, 6.1 in column 2, and m_dFreeLen
        // after rounding up to the step, 6.5.
        EXPECT_NEAR(a.m_dFreeHokan, e.freeHokan, kNear);
        EXPECT_NEAR(a.m_dFreeLen, e.free, kNear);
        EXPECT_NEAR(a.m_dSoil[0], e.soil0, kNear);
        EXPECT_NEAR(a.m_dSoil[1], e.soil1, kNear);
        // A soil that neither input anchor has stays unset in the interpolated ones and does not
        // become 0.
        EXPECT_EQ(a.m_dSoil[2], ANC_NODATA);
        EXPECT_NEAR(a.m_dAncLen, e.ancLen, kNear);
        EXPECT_EQ(a.m_dan, 1);
        EXPECT_EQ(a.m_retu, e.retu);
    }
    // The proportions of column 2 before they were scaled: 6.0 + 1.5 / 3 and 1.5 + 1.5 / 3.
    const CAnchor& second = *m_grid.FindAnc(1, 2);
    // Scaled to the drilled 8.9 these give 6.5 * 8.9 / 8.5 = 6.81, held as 6.8, and 2.0 * 8.9 /
    // 8.5 = 2.09, held as 2.1. They add up to 8.9 again, so no remainder has to be placed.
    EXPECT_NEAR(second.m_dSoilWari[0], 6.5, kNear);
    EXPECT_NEAR(second.m_dSoilWari[1], 2.0, kNear);
    EXPECT_NEAR(second.m_dSoilWariSum, 8.5, kNear);
    EXPECT_EQ(second.m_kind, ANC_KIND_HOKAN);
}

TEST_F(TierInterpolation, TierWithoutInputAnchorKeepsItsValues)
{
    for (int retu = 1; retu <= 3; retu++) {
        const CAnchor& a = *m_grid.FindAnc(2, retu);
        EXPECT_EQ(a.m_dSoil[0], 5.0);
        // Still unset, which shows that the tier was not interpolated. The length 5.4 is just its
        // own 0.4 + 5.0 from CalcAncLength.
        EXPECT_EQ(a.m_dFreeHokan, ANC_NODATA);
        EXPECT_NEAR(a.m_dAncLen, 5.4, kNear);
    }
    EXPECT_EQ(m_grid.FindAnc(2, 5)->m_dFreeHokan, ANC_NODATA);
}

// Three anchors of one tier: the outer two input anchors with the given free lengths, the middle one
// interpolated between them.
CAncArray& ThreeInTier(CAncArray& grid, double leftFree, double rightFree, std::vector<double> soils, double han)
{
    // The free lengths are written straight into the outer anchors and not calculated, so they
    // need not fit the soils. Thickness and soils are the same in all three, which leaves the free
    // length as the only thing that differs. The middle one starts without a free length.
    MakeGrid(grid, 1, 3);
    for (int i = 0; i < 3; i++) {
        CAnchor* anchor = grid.GetAnc(i);
        anchor->m_kind = i == 1 ? ANC_KIND_HOKAN : ANC_KIND_INPUT;
        anchor->m_dHan = han;
        for (int s = 0; s < SOIL_COUNT; s++)
            anchor->m_dSoil[s] = soils[s];
    }
    grid.GetAnc(0)->m_dFreeLen = leftFree;
    grid.GetAnc(2)->m_dFreeLen = rightFree;
    return grid;
}

TEST(AncArrayHokan, FreeLengthIsRoundedAndLimited)
{
    const struct {
        double left, right, step, expected;
    } cases[] = {
        {5.0, 5.4, 0.5, 5.5},     // 5.2 up to the next 0.5
        {31.0, 31.0, 0.5, 30.0},  // the upper limit
        {3.0, 3.0, 0.5, 4.0},     // the lower limit
        {5.0, 5.4, 0.0, 5.2},     // no step: as interpolated
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        CAncArray grid;
        ThreeInTier(grid, c.left, c.right, {2.0, u, u, u, u}, 0.5);
        grid.m_dFreeMarume = c.step;
        // The arguments are array positions: left anchor, right anchor, and the one to fill. The
        // middle one has the weight 1/2, so 5.0 and 5.4 give 5.2 before rounding and limits.
        grid.HokanOne(0, 2, 1);
        EXPECT_NEAR(grid.GetAnc(1)->m_dFreeLen, c.expected, kNear);
    }
}

TEST(AncArrayHokan, RoundingRemainderGoesToTheFirstLargestSoil)
{
    // Free 2.4 is raised to 4.0; drilled 4.0 + 3.0 - 0.4 = 6.6 shared 1 : 2 : 2 as 1.3, 2.6, 2.6 (6.5):
    // the 0.1 left goes to the first 2.6.
    CAncArray grid;
    ThreeInTier(grid, 2.4, 2.4, {1.0, 2.0, 2.0, u, u}, 0.4);
    grid.HokanOne(0, 2, 1);
    const CAnchor& a = *grid.GetAnc(1);
    EXPECT_NEAR(a.m_dSakkou, 6.6, kNear);
    // m_dSoilHokan keeps the share before the remainder was added, m_dSoil the final length. The
    // shares are 6.6 / 5 = 1.32, held as 1.3, and twice 2.64, held as 2.6.
    EXPECT_NEAR(a.m_dSoilHokan[1], 2.6, kNear);
    EXPECT_NEAR(a.m_dSoil[0], 1.3, kNear);
    EXPECT_NEAR(a.m_dSoil[1], 2.7, kNear);
    EXPECT_NEAR(a.m_dSoil[2], 2.6, kNear);
    EXPECT_EQ(a.m_dSoil[3], ANC_NODATA);
}

TEST(AncArrayHokan, InputAndEditedAnchorsAndMissingFreeLengthsAreLeftAlone)
{
    CAncArray grid;
    ThreeInTier(grid, 5.0, u, {2.0, u, u, u, u}, 0.5);
    CAnchor* before = grid.GetAnc(1);
    grid.HokanOne(0, 2, 1);   // the right anchor has no free length
    EXPECT_EQ(grid.GetAnc(1), before);
    EXPECT_EQ(before->m_dFreeLen, ANC_NODATA);
    // Now both neighbours have a free length, so only the kind of the middle anchor can stop the
    // interpolation.
    grid.GetAnc(2)->m_dFreeLen = 5.0;
    before->m_kind = ANC_KIND_EDIT;
    grid.HokanOne(0, 2, 1);
    EXPECT_EQ(grid.GetAnc(1)->m_dFreeLen, ANC_NODATA);
}

TEST(AncArrayTest, EditedFreeLengthsAgainstStepAndLimits)
{
    // Length and step are compared in tenths: 16.5 on 0.5 is 165 by 5 and fits, 161 by 5 does not.
    // Cut off instead of rounded, 16.0999 would become 160 and pass wrongly. A step without tenths
    // drops this check, but the limits 4.0 and 30.0 still hold.
    const struct {
        const char* what;
        double free, step;
        int kind;
        bool soils;
        int expected;
    } cases[] = {
        {"16.5 on 0.5", 16.5, 0.5, ANC_KIND_EDIT, true, 1},
        // 17.2 - 1.1 is held as 16.099999999999998: 161 tenths, not 160.
        {"17.2 - 1.1 on 0.5", 17.2 - 1.1, 0.5, ANC_KIND_EDIT, true, 0},
        {"16.1 on 0.1", 17.2 - 1.1, 0.1, ANC_KIND_EDIT, true, 1},
        {"step 0.05 is one tenth", 5.0, 0.05, ANC_KIND_EDIT, true, 1},
        {"step 0.04 has no tenths", 5.0, 0.04, ANC_KIND_EDIT, true, 1},
        {"step 0", 5.2, 0.0, ANC_KIND_EDIT, true, 1},
        {"step 0, above the limit", 30.5, 0.0, ANC_KIND_EDIT, true, 0},
        {"above the limit", 31.0, 0.5, ANC_KIND_EDIT, true, 0},
        {"below the limit", 3.5, 0.5, ANC_KIND_EDIT, true, 0},
        {"unset", u, 0.5, ANC_KIND_EDIT, true, 0},
        {"blank edit", 3.3, 0.5, ANC_KIND_EDIT, false, 1},
        {"interpolated", 3.3, 0.5, ANC_KIND_HOKAN, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CAncArray grid;
        MakeGrid(grid, 1, 2);
        grid.m_dFreeMarume = c.step;
        CAnchor* anchor = grid.GetAnc(1);
        anchor->m_kind = c.kind;
        anchor->m_dFreeLen = c.free;
        // An edited anchor without any soil counts as blank and is passed over. Its 3.3 would
        // otherwise fail both the step and the lower limit.
        if (c.soils)
            anchor->m_dSoil[SOIL_NANGAN] = 4.0;
        EXPECT_EQ(grid.CheckEditFreeLen(), c.expected);
    }
}

TEST(AncArrayTest, ResizeKeepsTheAnchorsInsideTheNewGrid)
{
    CAncArray grid;
    MakeGrid(grid, 2, 3);
    for (int retu = 1; retu <= 3; retu++) {
        CString line;
        line.Format("No.%d", retu);
        grid.SetSokusen(retu, line);
    }
    // Each anchor is labelled with its old place, so that after the resize the label tells which
    // one was kept and an empty label tells a new one.
    for (int i = 0; i < grid.GetSize(); i++)
        grid.GetAnc(i)->m_strKouNo.Format("%d-%d", grid.GetAnc(i)->m_dan, grid.GetAnc(i)->m_retu);
    // Set so that the resize can be seen to clear it: interpolated values do not count as done for
    // a grid of another shape.
    grid.m_bHokanDone = 1;

    grid.Resize(3, 2);
    ASSERT_EQ(grid.GetSize(), 6);
    EXPECT_EQ(grid.m_nDan, 3);
    EXPECT_EQ(grid.m_nRetu, 2);
    EXPECT_EQ(grid.m_bHokanDone, 0);
    const char* kept[] = {"1-1", "1-2", "2-1", "2-2", "", ""};
    for (int i = 0; i < 6; i++) {
        const CAnchor& a = *grid.GetAnc(i);
        EXPECT_EQ(a.m_dan, i / 2 + 1);
        EXPECT_EQ(a.m_retu, i % 2 + 1);
        EXPECT_STREQ(a.m_strKouNo.GetString(), kept[i]);
        // The new third tier has no labels but does have survey lines, since these belong to the
        // column and are given to new anchors as well.
        EXPECT_STREQ(a.m_strSokusen.GetString(), i % 2 == 0 ? "No.1" : "No.2");
    }
    EXPECT_EQ(grid.GetAnc(4)->m_dYotyou, 1.2);
    EXPECT_EQ(grid.GetAnc(4)->m_dAncTai, 3.0);

    grid.Resize(0, 5);
    EXPECT_EQ(grid.GetSize(), 0);
    EXPECT_EQ(grid.m_nDan, 0);
    EXPECT_EQ(grid.m_nRetu, 5);
}

TEST(AncArrayTest, OrdersCountsAndSurveyLines)
{
    CAncArray grid;
    MakeGrid(grid, 2, 2);
    EXPECT_EQ(grid.SortAnc(ANC_SORT_RETU), 3);
    // Column by column, and within a column the higher tier first.
    const int byColumn[][2] = {{2, 1}, {1, 1}, {2, 2}, {1, 2}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(grid.GetAnc(i)->m_dan, byColumn[i][0]);
        EXPECT_EQ(grid.GetAnc(i)->m_retu, byColumn[i][1]);
    }
    grid.SortAnc(ANC_SORT_DAN);
    EXPECT_EQ(grid.GetAnc(1)->m_retu, 2);

    grid.FindAnc(1, 1)->m_kind = ANC_KIND_NONE;
    grid.FindAnc(2, 2)->m_kind = ANC_KIND_EDIT;   // without soils: a blank edit
    // CountDan leaves out only the anchor of kind NONE, so the blank edit in tier 2 counts.
    // CountSetti leaves out both, and the second argument of CountSettiDan decides whether the
    // blank edit is included: 2 with it, 1 without.
    EXPECT_EQ(grid.CountDan(1), 1);
    EXPECT_EQ(grid.CountDan(2), 2);
    EXPECT_EQ(grid.CountSetti(), 2);
    EXPECT_EQ(grid.CountSettiDan(2, 1), 2);
    EXPECT_EQ(grid.CountSettiDan(2, 2), 1);
    EXPECT_EQ(grid.HasNoHokanKind(), 0);

    grid.SetSokusen(2, "No.2");
    // The grid has two columns, so this is dropped, and reading column 3 gives an empty string.
    grid.SetSokusen(3, "beyond");
    EXPECT_STREQ(grid.GetSokusen(2).GetString(), "No.2");
    EXPECT_STREQ(grid.GetSokusen(3).GetString(), "");
    EXPECT_EQ(grid.SokusenToBikou(), 2);
    EXPECT_STREQ(grid.FindAnc(1, 2)->m_strBikou.GetString(), "No.2");

    // Filled with 1 beforehand, so the zeros expected below must have been written by the call.
    int exist[SOIL_COUNT] = {1, 1, 1, 1, 1};
    grid.FindAnc(1, 1)->m_dSoil[SOIL_TAMA] = 1.0;   // counted in any setting
    EXPECT_EQ(grid.GetSoilExist(exist), 4);
    EXPECT_EQ(std::vector<int>(exist, exist + SOIL_COUNT), (std::vector<int>{0, 0, 1, 0, 0}));
}

TEST(AncArrayTest, DecimalsOfATendonLength)
{
    // Even a whole number is given one decimal, and so is an unset length.
    const struct {
        double value;
        int decimals;
    } cases[] = {{2.0, 1}, {1.2, 1}, {1.25, 2}, {1.125, 3}, {ANC_NODATA, 1}};
    for (const auto& c : cases) {
        CAncArray grid;
        grid.m_dYotyou = c.value;
        EXPECT_EQ(grid.GetYotyouKeta(), c.decimals) << c.value;
    }
}

TEST(AncArrayTest, CopyAndCompare)
{
    CAncArray grid;
    SampleGrid(grid);
    CAncArray copy;
    copy.Copy(grid);
    EXPECT_TRUE(copy.IsEqual(grid));
    // The copy has anchors of its own, so the changes below do not reach the original grid.
    EXPECT_NE(copy.GetAnc(0), grid.GetAnc(0));
    copy.GetAnc(1)->m_dSoilHokan[4] = 0.0;
    EXPECT_FALSE(copy.IsEqual(grid));
    // Copied afresh so that m_dLoss is the only difference in the next comparison: first a
    // calculated value of one anchor has to count, then a value of the grid itself.
    copy.Copy(grid);
    copy.m_dLoss = 2.3;
    EXPECT_FALSE(copy.IsEqual(grid));
    EXPECT_STREQ(grid.GetZairyouString().GetString(), (anchor_samples::kSampleKouzai + ",SEEE,F100,F100TA,").c_str());
}

}  // namespace
