// The area drawing of a block: sides at the drawing scale with their lengths, the shared side of two
// triangles split into its common part and overhang, where the design values stand, number marks, and
// the block's turn.
#include "slopeworks/area/BlockArray.h"
#include "slopeworks/area/Com100.h"

#include "tests/slopeworks/area/AreaListDump.h"
#include "tests/slopeworks/area/AreaSamples.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class AreaDrawingTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        SetSiteRounding(m_site, 3, 2, 0, 0);
        m_site.m_LType1 = 11;
        m_site.m_LType2 = 2;
        m_site.m_KakkoOn1 = 1;
    }
    // The drawing of block 0 holding rows.
    OwnedList Draw(std::initializer_list<SideRow> rows)
    {
        m_site.RemoveAllBlocks();
        m_site.Add(MakeBlock(rows));
        m_site.GetBlock(0)->Layout();
        m_site.m_CurBlock = 0;
        return OwnedList(m_site.MakeZuList());
    }

    RoundingGuard m_rounding{AreaRoundingInForce()};
    CBlockArray m_site;
};

TEST_F(AreaDrawingTest, OneTriangleAtTheScaleCentredOnTheOrigin)
{
    OwnedList list = Draw({{3, 4, 5}});
    ASSERT_TRUE(list);
    std::vector<LineRecord> lines = LinesOf(*list);
    ASSERT_EQ(lines.size(), 3u);
    std::vector<double> lengths;
    for (const LineRecord& line : lines) {
        lengths.push_back(std::round(line.Length() * 1000) / 1000);
        EXPECT_EQ(line.lineType, 11);
        EXPECT_EQ(line.layer, CCom100::defLayerNum1);
        EXPECT_EQ(line.scale, 100);
    }
    std::sort(lengths.begin(), lengths.end());
    EXPECT_EQ(lengths, (std::vector<double>{30, 40, 50}));
    const std::vector<TextRecord> texts = TextsOf(*list);
    for (const char* value : {"3.000", "4.000", "5.000"})
        EXPECT_EQ(CountText(texts, value), 1) << value;
    ASSERT_EQ(BalloonsOf(*list).size(), 1u);
    EXPECT_EQ(BalloonsOf(*list)[0]->GetBalloonType(), kBalloonCircle);
    CDPoint low, high;
    list->GetMinMax(&low, &high);
    EXPECT_NEAR(low.x + high.x, 0.0, 1e-9);
    EXPECT_NEAR(low.y + high.y, 0.0, 1e-9);
    m_site.m_CurBlock = 3;
    EXPECT_EQ(m_site.MakeZuList(), nullptr);
    m_site.GetBlock(0)->RemoveAllTriangles();
    m_site.m_CurBlock = 0;
    EXPECT_EQ(m_site.MakeZuList(), nullptr);
}

TEST_F(AreaDrawingTest, AShorterSideAOnTheSideCBeforeIt)
{
    OwnedList list = Draw({{3, 4, 5}, {4, 4, 4, kTriangleLeft, kStepUp}});
    ASSERT_TRUE(list);
    const std::vector<LineRecord> lines = LinesOf(*list);
    auto find = [&](double length, int lineType) {
        return std::count_if(lines.begin(), lines.end(), [&](const LineRecord& l) {
            return std::fabs(l.Length() - length) < 1e-6 && l.lineType == lineType;
        });
    };
    EXPECT_EQ(find(40, 2), 1);   // the common part, an inner line
    EXPECT_EQ(find(10, 11), 1);  // the rest of the first C, outline
    const std::vector<TextRecord> texts = TextsOf(*list);
    const TextRecord* c = FindText(texts, "5.000");
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(CountText(texts, "4.000"), 4);   // B of both, A and C of the second
    // Of the 40 mm line's side: the texts of the first C and the second A stand on opposite sides.
    const LineRecord* common = nullptr;
    for (const LineRecord& l : lines) {
        if (std::fabs(l.Length() - 40) < 1e-6)
            common = &l;
    }
    auto side = [&](const CDPoint& p) {
        return (common->b.x - common->a.x) * (p.y - common->a.y) - (common->b.y - common->a.y) * (p.x - common->a.x);
    };
    int opposite = 0;
    for (const TextRecord& t : texts) {
        if (t.text == "4.000" && side(t.origin) * side(c->origin) < 0 && std::fabs(side(t.origin)) < 40 * 5)
            ++opposite;
    }
    EXPECT_GE(opposite, 1);
}

TEST_F(AreaDrawingTest, DesignValuesStandByTheirPlace)
{
    // A side of 10 m at 1:1000: 10 mm along x from (0, 0); the texts 2 mm high.
    CBlockArray& site = CCom100::trBlockArray;
    StaticGuard<int> pos(site.m_KakkoPos), on(site.m_KakkoOn1), disp(site.m_KakkoDisp1);
    StaticGuard<double> height(site.m_ZuTextH, 2.0);
    struct Case {
        int kakkoPos, flip;
        double valueY, designY;
        unsigned designFlags;
    } cases[] = {
        {0, 0, 0.2, 2, 14}, {1, 0, 2, 0.2, 14}, {2, 0, 0.2, -0.2, 6},
        {0, 1, -4, -2, 14}, {1, 1, -2, -4, 14}, {2, 1, -2, 2, 6},
    };
    CTriangleBlock block;
    site.m_KakkoOn1 = 1;
    site.m_KakkoDisp1 = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kakkoPos << " flip " << c.flip);
        site.m_KakkoPos = c.kakkoPos;
        OwnedList list(block.MakeSideText(CDPoint(0, 0), CDPoint(10, 0), 1000, 10, 9.5, c.flip));
        const std::vector<TextRecord> texts = TextsOf(*list);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_NEAR(texts[0].origin.y, c.valueY, 1e-9);
        EXPECT_EQ(texts[0].flags, 14u);
        EXPECT_NEAR(texts[1].origin.y, c.designY, 1e-9);
        EXPECT_EQ(texts[1].flags, c.designFlags);
        EXPECT_EQ(texts[1].text.front(), '(');
    }
    struct Omitted {
        double length, design;
        int kakkoOn;
        size_t texts;
    } omitted[] = {{10, 0, 1, 1}, {10, -1, 1, 1}, {10, 9.5, 0, 1}, {0, 9.5, 1, 1}, {-1, -1, 1, 0}};
    for (const Omitted& o : omitted) {
        site.m_KakkoOn1 = o.kakkoOn;
        OwnedList list(block.MakeSideText(CDPoint(0, 0), CDPoint(10, 0), 1000, o.length, o.design, 0));
        EXPECT_EQ(TextsOf(*list).size(), o.texts) << o.length << " " << o.design;
    }
    // A side too short for a line still gets its text; a length of 0 a line without text.
    OwnedList shortSide(block.MakeSide(CDPoint(0, 0), CDPoint(0, 1e-8), 1, 1000, 10, -1));
    EXPECT_EQ(LinesOf(*shortSide).size(), 0u);
    EXPECT_EQ(TextsOf(*shortSide).size(), 1u);
    OwnedList noText(block.MakeSide(CDPoint(0, 0), CDPoint(0, 1), 1, 1000, 0, -1));
    EXPECT_EQ(LinesOf(*noText).size(), 1u);
    EXPECT_EQ(TextsOf(*noText).size(), 0u);
}

TEST_F(AreaDrawingTest, NumberMarksBySymbolAndStyle)
{
    for (int symbol = 0; symbol <= 3; ++symbol) {
        m_site.RemoveAllBlocks();
        m_site.Add(MakeBlock({{3, 4, 5}}));
        m_site.GetBlock(0)->Layout();
        m_site.GetBlock(0)->m_NumSymbolCode = symbol;
        m_site.GetBlock(0)->m_Head = 7;
        OwnedList list(m_site.MakeZuList());
        const std::vector<CPulloutBalloon*> balloons = BalloonsOf(*list);
        if (symbol == 0) {
            EXPECT_TRUE(balloons.empty());
            const std::vector<TextRecord> texts = TextsOf(*list);
            const TextRecord* number = FindText(texts, "7");
            ASSERT_NE(number, nullptr);
            EXPECT_EQ(number->flags, 22u);
        } else {
            ASSERT_EQ(balloons.size(), 1u) << symbol;
            EXPECT_EQ(balloons[0]->GetBalloonType(), symbol - 1);
        }
    }
    // A number style the block does not know gives no label, and no mark.
    m_site.GetBlock(0)->m_NumMojiCode = 7;
    OwnedList list(m_site.MakeZuList());
    EXPECT_TRUE(BalloonsOf(*list).empty());
    EXPECT_EQ(TextsOf(*list).size(), 3u);
}

TEST_F(AreaDrawingTest, TheBlockAngleTurnsTheDevelopment)
{
    m_site.RemoveAllBlocks();
    m_site.Add(MakeBlock({{3, 4, 5}}));
    m_site.GetBlock(0)->Layout();
    m_site.GetBlock(0)->m_Angle = M_PI / 2;
    OwnedList list(m_site.MakeZuList());
    // Side A ran down the y axis: turned, it runs along x, and its text reads along it.
    bool found = false;
    for (const LineRecord& l : LinesOf(*list)) {
        if (std::fabs(l.Length() - 30) < 1e-6) {
            EXPECT_NEAR(l.a.y, l.b.y, 1e-9);
            found = true;
        }
    }
    EXPECT_TRUE(found);
    const std::vector<TextRecord> texts = TextsOf(*list);
    const TextRecord* a = FindText(texts, "3.000");
    ASSERT_NE(a, nullptr);
    EXPECT_NEAR(std::sin(a->angle), 0.0, 1e-9);
    EXPECT_NEAR(std::cos(a->angle), 1.0, 1e-9);
}

} // namespace
