// The net's schematic preview, drawn on a recording surface.
#include "slopeworks/nets/Com130Setting.h"

#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/RecordingSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class NetPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dc.CreateSurfaceDC(&surface));
        CCom130Setting::ResetNetTables();
    }
    // The net tables are static, so changes made through the setting would otherwise reach later
    // tests in the process.
    void TearDown() override { CCom130Setting::ResetNetTables(); }

    void Draw()
    {
        // Clearing first makes the counts belong to the latest drawing alone, since a test may
        // draw several times.
        surface.Clear();
        setting.DrawPreview(&dc, CRect(0, 0, 200, 100));
    }
    // Adds both primitive kinds, so a rope counts the same whether it was recorded as a line or as
    // a polyline.
    size_t Lines() const { return surface.Count(PrimitiveKind::Line) + surface.Count(PrimitiveKind::Polyline); }
    size_t Rectangles() const { return surface.Count(PrimitiveKind::Rectangle); }

    // Declared before dc, which is given its address, so that dc is destroyed first.
    CRecordingSurface surface{SurfaceInfo{200, 100, 96, 96, DT_RASDISPLAY}};
    CDC dc;
    CCom130Setting setting;
};

} // namespace

TEST_F(NetPreviewTest, DefaultAndPocketNets)
{
    Draw();
    EXPECT_EQ(surface.Count(PrimitiveKind::FillRect), 1u) << "the white background";
    EXPECT_EQ(Lines(), 18u);
    EXPECT_EQ(Rectangles(), 14u);
    // Total size 30 x 40 m in 200 x 100 pixels: 0.9 x 100 / 40.
    EXPECT_DOUBLE_EQ(setting.m_previewZoom, 2.25);
    // With its 5 m overhangs the net runs from -5 to 25 m across and from 0 to 40 m up, so its
    // middle is (10, 20).
    EXPECT_EQ(setting.RealToDevice(10.0, 20.0), CPoint(100, 50)) << "the net's middle at the centre";

    // A pocket net: no horizontal auxiliary ropes; turnbuckle bars on the vertical ropes and the top rope.
    setting.SetPatternID(1, 0);
    Draw();
    // The default's 18 lines less the 3 horizontal auxiliary ropes.
    EXPECT_EQ(Lines(), 15u);
    EXPECT_EQ(Rectangles(), 14u + 6u + 2u);
}

TEST_F(NetPreviewTest, WithoutADeviceContextTheRopesGoToTheDrawingList)
{
    OwnedList list(new CMyObList);
    setting.m_blockData = list.get();
    setting.DrawPreview(nullptr, CRect(0, 0, 200, 100));
    // The list belongs to the local OwnedList, and the setting outlives it as a fixture member, so
    // the borrowed pointer has to be taken back.
    setting.m_blockData = nullptr;
    ASSERT_EQ(list->GetCount(), 18);
    CDPoint low, high;
    list->GetMinMax(&low, &high);
    EXPECT_DOUBLE_EQ(low.x, -25.0) << "the top rope's overhang, 5 m at 1:200";
    EXPECT_DOUBLE_EQ(high.y, 200.0) << "the vertical ropes' tops, 40 m";
}

TEST_F(NetPreviewTest, ZeroPitchesAndSizesDrawNoStepsAndNoInfinity)
{
    // The default's 18 lines are 6 + 5 vertical and 4 + 3 horizontal ones. A pitch of 0 leaves a
    // single line in its own direction and doesn't touch the other: 1 + 7 = 8, 11 + 1 = 12, 1 + 1
    // = 2.
    const struct {
        double vPitch, hPitch;
        size_t lines;
    } cases[] = {{0.0, 10.0, 1 + 4 + 3}, {4.0, 0.0, 6 + 5 + 1}, {0.0, 0.0, 1 + 1}};
    for (const auto& c : cases) {
        setting.m_vPitch = c.vPitch;
        setting.m_hPitch = c.hPitch;
        Draw();
        EXPECT_EQ(Lines(), c.lines) << c.vPitch << ' ' << c.hPitch;
    }
    // Nothing to show at all: the background only.
    setting.m_vOverhangOn = setting.m_hOverhangOn = setting.m_topOverhangOn = 0;
    Draw();
    // Both pitches are still 0 from the last case, so without overhangs the total size is 0 and
    // the zoom divides by it. The drawing must notice this before it turns sizes into pixels.
    EXPECT_FALSE(std::isfinite(setting.m_previewZoom));
    EXPECT_EQ(surface.Primitives().size(), 1u);

    // Sizes far beyond the surface stay within the device range.
    setting.m_vOverhangOn = 1;
    setting.m_vPitch = 1e300;
    setting.m_hPitch = 1e-300;
    Draw();
    // The cast to long long keeps std::abs defined even for the smallest 32-bit coordinate.
    for (const RecordedPrimitive& p : surface.Primitives())
        for (const POINT& q : p.points)
            EXPECT_LT(std::abs((long long)q.x), 2000000000LL);
}
