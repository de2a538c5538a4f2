// The slope hachures run as the user runs them: the top line clicked, the
// pointer moved over the bottom line, the second click; the strokes, their group, the undo step and
// the command's end read back from the drawing.
#include "commands/Com63.h"
#include "core/geometry/Angles.h"
#include "core/hostlink/HostProtocol.h"
#include "tests/commands/LineCommandFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Segment = std::vector<CDPoint>;

// The strokes of the hachures, four per hachure (three cross strokes, then the tail) or one each.
struct Keba {
    std::vector<Segment> strokes;
};

double Length(const Segment& s)
{
    return std::hypot(s[1].x - s[0].x, s[1].y - s[0].y);
}

CDPoint Mid(const Segment& s)
{
    return CDPoint((s[0].x + s[1].x) / 2, (s[0].y + s[1].y) / 2);
}

// An entity that answers picks near its point and reports a kind the pick admits, as a plug-in's entity
// may, but is no polyline: it has no vertices to walk along. (The document drops base-kind entities from
// its pick list, so the polyline kind stands in for the kinds the pick admits.)
class PickablePoint : public CStroke {
public:
    explicit PickablePoint(CDPoint at) : m_at(at) {}
    CDPoint GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect*, int& index) override
    {
        found = 1;
        inSegment = 1;
        index = 0;
        dist = std::hypot(p->x - m_at.x, p->y - m_at.y);
        return m_at;
    }
    CVect GetMinMax() override { return CVect(m_at, m_at); }
    UINT GetStrokeType() override { return kStrokeLine; }

private:
    CDPoint m_at;
};

} // namespace

class SlopeHachureTest : public LineCommandFixture {
protected:
    void ClearDrawing()
    {
        for (CStroke* entity : Driver().Entities())
            entity->SetSnap(1);
        Manage().EraseSnapedStroke(0, 1, 0);
        Manage().ResetSnapAll(0);
        Manage().SetSnapLev(0);
        Driver().Repaint();
    }
    // Runs the command over the two lines; the segments it added.
    std::vector<Segment> Hachure(CDPoint onTop, CDPoint onBottom)
    {
        const std::size_t before = Driver().Entities().size();
        EXPECT_TRUE(Driver().Start("CCom63"));
        ExpectGuide(IDS_COM63_GUIDE_TOP);
        EXPECT_NE(Driver().Click(onTop), 0u);
        ExpectGuide(IDS_COM63_GUIDE_BOTTOM);
        Driver().Move(CDPoint(onBottom.x + 1, onBottom.y));
        Driver().Move(onBottom);
        Driver().Click(onBottom);
        std::vector<Segment> segments;
        for (CStroke* added : AddedSince(before))
            segments.push_back(PointsOf(added));
        return segments;
    }
    void ExpectGuide(UINT id)
    {
        CString shown, text;
        Driver().Command()->GetGuideString(shown);
        text.LoadString(id);
        EXPECT_EQ(shown, text) << "guide " << id;
    }
};

TEST_F(SlopeHachureTest, HachuresFollowTheHeightOfTheSlope)
{
    const struct {
        const char* name;
        double height;        // the top line runs left to right this far above the bottom line
        int count;            // hachures along the 100 mm top line
        double spacing;
        bool wedge;           // three cross strokes and a tail, or a single stroke
    } cases[] = {
        {"20 mm: wedges 15 mm apart", 20.0, 7, 15.0, true},
        {"2 mm: single strokes 1.5 mm apart", 2.0, 67, 1.5, false},
        {"1 mm: the spacing never falls below 1.0", 1.0, 100, 1.0, false},
        {"150 mm: the probes meet nothing", 150.0, 0, 0.0, false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        ClearDrawing();
        const double bottomY = 100.0;
        const double topY = bottomY + entry.height;
        AddLine({CDPoint(100, topY), CDPoint(200, topY)});
        AddLine({CDPoint(100, bottomY), CDPoint(200, bottomY)});
        const int operations = Manage().GetOpCount();
        const int ended = Driver().EndedCommands();
        const int group = Manage().GetMaxGroupID() + 1;

        const std::vector<Segment> added = Hachure(CDPoint(150, topY + 0.2), CDPoint(150, bottomY - 0.2));

        EXPECT_EQ(Driver().Command(), nullptr);
        EXPECT_EQ(Driver().EndedCommands(), ended + 1);
        const std::size_t perKeba = entry.wedge ? 4 : 1;
        ASSERT_EQ(added.size(), entry.count * perKeba);
        for (int k = 0; k < entry.count; ++k) {
            SCOPED_TRACE(k);
            const double x = 100.0 + k * entry.spacing;
            if (!entry.wedge) {
                const Segment& s = added[k];
                EXPECT_NEAR(s[0].x, x, 1e-6);
                EXPECT_NEAR(s[0].y, topY, 1e-6);
                EXPECT_NEAR(s[1].x, x, 1e-6);
                EXPECT_NEAR(s[1].y, bottomY, 1e-6);
                continue;
            }
            // Cross strokes 0.5, 2.5 and 4.5 mm below the top line, narrowing away from it.
            const double gaps[] = {0.5, 2.5, 4.5};
            const double widths[] = {20.0 / 3, 40.0 / 9, 20.0 / 9};
            for (int c = 0; c < 3; ++c) {
                const Segment& s = added[k * 4 + c];
                EXPECT_NEAR(Mid(s).x, x, 1e-6);
                EXPECT_NEAR(Mid(s).y, topY - gaps[c], 1e-6);
                EXPECT_NEAR(s[0].y, s[1].y, 1e-6);
                EXPECT_NEAR(Length(s), widths[c], 1e-3);
            }
            const Segment& tail = added[k * 4 + 3];
            EXPECT_NEAR(tail[0].x, x, 1e-6);
            EXPECT_NEAR(tail[0].y, topY - 4.5, 1e-6);
            EXPECT_NEAR(tail[1].x, x, 1e-6);
            EXPECT_NEAR(tail[1].y, bottomY, 1e-6);
        }
        // All of them one new group and one undo step.
        for (CStroke* stroke : AddedSince(Driver().Entities().size() - added.size()))
            EXPECT_EQ(stroke->GetGroupID(), group);
        if (entry.count > 0) {
            EXPECT_EQ(Manage().GetOpCount(), operations + 1);
        }
    }
}

TEST_F(SlopeHachureTest, NearAVertexTheHachureTakesTheMeanOfBothNormals)
{
    // A kink at (145, 130): the second segment climbs 10 in 50.
    const CDPoint kink(145, 130);
    AddLine({CDPoint(100, 130), kink, CDPoint(195, 140)});
    AddLine({CDPoint(90, 100), CDPoint(210, 100)});
    const std::vector<Segment> added = Hachure(CDPoint(120, 130.2), CDPoint(150, 99.8));
    ASSERT_GE(added.size(), 12u);
    ASSERT_EQ(added.size() % 4, 0u);

    const double flat = 1.570796327;
    const double climbing = std::atan2(10.0, 50.0) + flat;
    int smoothed = 0;
    for (std::size_t k = 0; k < added.size(); k += 4) {
        const CDPoint top = Mid(added[k]);   // the first cross stroke, 0.5 mm below the top line
        const Segment& tail = added[k + 3];
        const double direction = std::atan2(tail[0].y - tail[1].y, tail[0].x - tail[1].x);
        SCOPED_TRACE(top.x);
        if (std::hypot(top.x - kink.x, top.y - kink.y) < 1.0) {
            ++smoothed;
            EXPECT_NEAR(direction, (flat + climbing) / 2, 1e-6);
        } else if (top.x < kink.x) {
            EXPECT_NEAR(direction, flat, 1e-6);
        } else {
            EXPECT_NEAR(direction, climbing, 1e-6);
        }
        EXPECT_NEAR(tail[1].y, 100.0, 1e-6);
    }
    EXPECT_EQ(smoothed, 1);
}

TEST_F(SlopeHachureTest, ATopLinePickThatIsNoPolylineIsIgnored)
{
    Add(new PickablePoint(CDPoint(150.0, 160.0)));
    AddLine({CDPoint(100, 120), CDPoint(200, 120)});
    AddLine({CDPoint(100, 100), CDPoint(200, 100)});
    ASSERT_TRUE(Driver().Start("CCom63"));
    EXPECT_EQ(Driver().Click(CDPoint(150, 160)), 0u);
    ASSERT_NE(Driver().Command(), nullptr);
    EXPECT_EQ(Driver().Command()->m_nCT, 0);
    const HostMessage* guide = View()->m_log.Last(WM_CAD_SHOW_GUIDE);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->text, CString(kCom63TopNotPolyline));
    // The polyline is taken after that.
    EXPECT_NE(Driver().Click(CDPoint(150, 120.2)), 0u);
    EXPECT_EQ(Driver().Command()->m_nCT, 1);
}

TEST_F(SlopeHachureTest, NothingUnderThePointerLeavesNothingToAdd)
{
    AddLine({CDPoint(100, 120), CDPoint(200, 120)});
    const std::size_t before = Driver().Entities().size();
    const int ended = Driver().EndedCommands();
    ASSERT_TRUE(Driver().Start("CCom63"));
    EXPECT_NE(Driver().Click(CDPoint(150, 120.2)), 0u);
    // Only the selected top line is near: the second click picks nothing and still ends the command.
    Driver().Move(CDPoint(150, 60));
    EXPECT_EQ(Driver().Click(CDPoint(150, 60)), 0u);
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_EQ(Driver().EndedCommands(), ended + 1);
    EXPECT_EQ(Driver().Entities().size(), before);
}

TEST_F(SlopeHachureTest, ThePreviewComesOffPixelForPixel)
{
    AddLine({CDPoint(100, 130), CDPoint(145, 130), CDPoint(195, 140)});
    AddLine({CDPoint(90, 100), CDPoint(210, 100)});
    AddLine({CDPoint(90, 90), CDPoint(210, 80)});
    Raster();
    Driver().Repaint();
    ASSERT_TRUE(Driver().Start("CCom63"));
    Driver().Click(CDPoint(120, 130.2));
    const std::vector<uint32_t> picked = m_surface->Snapshot();
    // Over one bottom line, then the other, then nothing: the preview is rebuilt at every move.
    for (CDPoint p : {CDPoint(150, 100.3), CDPoint(160, 99.7), CDPoint(150, 85.2), CDPoint(150, 60)})
        Driver().Move(p);
    EXPECT_NE(m_surface->Snapshot(), picked);
    Driver().Command()->SetMoveStat(kMoveEraseOnly);
    Driver().Move(CDPoint(150, 85.2));
    EXPECT_EQ(m_surface->Snapshot(), picked);
    Driver().Cancel();
}
