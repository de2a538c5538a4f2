// The ellipse, elliptic arc and quarter ellipse commands run through the host's command driver: the
// ellipse the document receives, ignored clicks, guide texts, the origin of relative input, and the
// preview on the view's raster.
#include "commands/Com15.h"
#include "commands/Com16.h"
#include "commands/Com17.h"
#include "core/entities/Ellipse.h"
#include "core/geometry/Constants.h"
#include "tests/commands/RasterDriverFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class EllipseCommandsTest : public RasterDriverFixture {};

const CDPoint O(100, 100);
CDPoint At(double dx, double dy)
{
    return CDPoint(O.x + dx, O.y + dy);
}

// One user input: a pointer movement or a click.
struct Step {
    bool click;
    CDPoint at;
};
Step Move(CDPoint p)
{
    return {false, p};
}
Step Click(CDPoint p)
{
    return {true, p};
}

struct EllipseShape {
    CDPoint centre;
    double rotation;
    double along;
    double across;
    int type;
    double start;
    double end;
};

TEST_F(EllipseCommandsTest, EntriesHandTheEllipseToTheDocument)
{
    // The arc's ellipse: centre (110, 100), semi-axes 10 and 5, unrotated.
    const std::vector<Step> arcEllipse{Move(O),           Click(O),           Move(At(20, 0)),
                                       Click(At(20, 0)), Move(At(10, 5)), Click(At(10, 5))};
    auto arcThen = [&arcEllipse](std::vector<Step> more) {
        std::vector<Step> steps = arcEllipse;
        steps.insert(steps.end(), more.begin(), more.end());
        return steps;
    };
    const struct {
        const char* name;
        const char* command;
        std::vector<Step> steps;
        bool entered;
        EllipseShape shape;
    } cases[] = {
        {"ellipse along x", "CCom15",
         {Move(O), Click(O), Move(At(20, 0)), Click(At(20, 0)), Move(At(10, 5)), Click(At(10, 5))}, true,
         {At(10, 0), 0.0, 10, 5, 0, 0.0, kTwoPi}},
        {"ellipse along y", "CCom15",
         {Move(O), Click(O), Move(At(0, 20)), Click(At(0, 20)), Move(At(5, 10)), Click(At(5, 10))}, true,
         {At(0, 10), kHalfPi, 10, 5, 0, 0.0, kTwoPi}},
        // The third click does not set the second semi-axis: only a pointer movement does.
        {"third click without a movement", "CCom15",
         {Move(O), Click(O), Move(At(20, 0)), Click(At(20, 0)), Click(At(10, 5))}, true,
         {At(10, 0), 0.0, 10, 0, 0, 0.0, kTwoPi}},
        {"second click on the first point", "CCom15",
         {Move(O), Click(O), Click(O), Move(At(20, 0)), Click(At(20, 0)), Move(At(10, 5)), Click(At(10, 5))},
         true, {At(10, 0), 0.0, 10, 5, 0, 0.0, kTwoPi}},
        // A snapped or typed second click away from the pointer still ends the axis the second
        // semi-axis is measured from.
        {"second click away from the pointer", "CCom15",
         {Move(O), Click(O), Move(At(10, 0)), Click(At(20, 0)), Move(At(10, 5)), Click(At(10, 5))}, true,
         {At(10, 0), 0.0, 10, 5, 0, 0.0, kTwoPi}},
        {"two clicks", "CCom15", {Move(O), Click(O), Move(At(20, 0)), Click(At(20, 0))}, false, {}},
        // The arc starts in the direction the pointer gave at the fourth click and ends at the fifth.
        {"arc", "CCom16", arcThen({Move(At(10, 5)), Click(At(10, 5)), Move(At(0, 0)), Click(At(0, 0))}), true,
         {At(10, 0), 0.0, 10, 5, 1, kHalfPi, kPi}},
        {"arc: final click at the start ignored", "CCom16",
         arcThen({Move(At(10, 5)), Click(At(10, 5)), Click(At(10, 5)), Move(At(0, 0)), Click(At(0, 0))}), true,
         {At(10, 0), 0.0, 10, 5, 1, kHalfPi, kPi}},
        {"arc: four clicks", "CCom16", arcThen({Move(At(10, 5)), Click(At(10, 5))}), false, {}},
        {"quarter", "CCom17", {Move(O), Click(O), Move(At(10, 5)), Click(At(10, 5))}, true,
         {At(10, 0), 0.0, 10, 5, 1, kHalfPi, kPi}},
        {"quarter below and left", "CCom17", {Move(O), Click(O), Move(At(-10, -5)), Click(At(-10, -5))}, true,
         {At(-10, 0), 0.0, 10, 5, 1, 3 * kHalfPi, kTwoPi}},
        // The quarter is the one the last movement set, not the click.
        {"quarter clicked away from the pointer", "CCom17",
         {Move(O), Click(O), Move(At(10, 5)), Click(At(30, 30))}, true, {At(10, 0), 0.0, 10, 5, 1, kHalfPi, kPi}},
        {"quarter: second click on the first point", "CCom17", {Move(O), Click(O), Click(O)}, false, {}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        ASSERT_TRUE(Driver().Start(entry.command));
        const Counts before = Now();
        for (const Step& step : entry.steps)
            step.click ? (void)Driver().Click(step.at) : Driver().Move(step.at);
        ExpectEntries(before, entry.entered ? 1 : 0);
        CComBase* command = Driver().Command();
        ASSERT_NE(command, nullptr);
        if (!entry.entered) {
            EXPECT_NE(command->m_pStroke, nullptr);   // still waiting for input
            EXPECT_EQ(command->GetEnough(), 0);
            Driver().Finish();                        // forced: the ellipse is dropped
            ExpectEntries(before, 0);
            EXPECT_EQ(command->m_pStroke, nullptr);
            Driver().Cancel();
            continue;
        }
        EXPECT_EQ(command->m_nCT, 0);
        EXPECT_EQ(command->m_pStroke, nullptr);
        auto* ellipse = dynamic_cast<CEllipse*>(Driver().Entities().back());
        ASSERT_NE(ellipse, nullptr);
        EXPECT_NEAR(ellipse->GetOri().x, entry.shape.centre.x, 1e-9);
        EXPECT_NEAR(ellipse->GetOri().y, entry.shape.centre.y, 1e-9);
        EXPECT_NEAR(ellipse->GetAngleO(), entry.shape.rotation, 1e-9);
        EXPECT_NEAR(ellipse->GetRadiusAlong(), entry.shape.along, 1e-9);
        EXPECT_NEAR(ellipse->GetRadiusAcross(), entry.shape.across, 1e-9);
        EXPECT_EQ(ellipse->GetType(), entry.shape.type);
        EXPECT_NEAR(ellipse->GetAngleS(), entry.shape.start, 1e-9);
        EXPECT_NEAR(ellipse->GetAngleE(), entry.shape.end, 1e-9);
        Driver().Cancel();
        UndoEntries(before, 1);
    }
}

// The quarter's second click on its first point is refused and the command waits for another one.
TEST_F(EllipseCommandsTest, AQuarterClickOnTheFirstPointReturnsNothing)
{
    ASSERT_TRUE(Driver().Start("CCom17"));
    EXPECT_NE(Driver().Click(O), 0u);
    EXPECT_EQ(Driver().Click(O), 0u);
    EXPECT_EQ(Driver().Command()->m_nCT, 1);
}

// Between its third and fourth clicks the arc runs from angle 0 to the pointer.
TEST_F(EllipseCommandsTest, TheArcsPreviewStartsAtAngleZero)
{
    ASSERT_TRUE(Driver().Start("CCom16"));
    for (const CDPoint& p : {O, At(20, 0), At(10, 5)}) {
        Driver().Move(p);
        Driver().Click(p);
    }
    Driver().Move(At(0, 0));
    auto* ellipse = static_cast<CEllipse*>(Driver().Command()->m_pStroke);
    ASSERT_NE(ellipse, nullptr);
    EXPECT_EQ(ellipse->GetAngleS(), 0.0);
    EXPECT_NEAR(ellipse->GetAngleE(), kPi, 1e-9);
}

// The arc command takes its points as they are, without remembering them, and moves the origin of
// relative input to its first click and, once the ellipse stands, to the centre.
TEST_F(EllipseCommandsTest, TheArcMovesTheOriginOfRelativeInput)
{
    ASSERT_TRUE(Driver().Start("CCom16"));
    CComBase* command = Driver().Command();
    EXPECT_EQ(command->MemorizePoint(), 1);
    Driver().Move(O);
    Driver().Click(O);
    EXPECT_EQ(command->MemorizePoint(), 0);
    EXPECT_EQ(View()->m_origin, O);
    for (const CDPoint& p : {At(20, 0), At(10, 5)}) {
        Driver().Move(p);
        Driver().Click(p);
    }
    EXPECT_EQ(command->MemorizePoint(), 0);
    EXPECT_EQ(View()->m_origin, At(10, 0));
}

TEST_F(EllipseCommandsTest, CaptionsAndGuideTexts)
{
    const struct {
        const char* command;
        const char* caption;
        UINT firstGuide;
        std::vector<CDPoint> clicks;   // one click fewer than the entry takes
    } cases[] = {
        {"CCom15", "楕円", IDS_COM15_GUIDE_FIRST, {O, At(20, 0)}},
        {"CCom16", "楕円弧", IDS_COM16_GUIDE_FIRST, {O, At(20, 0), At(10, 5), At(0, 5)}},
        {"CCom17", "1/4 楕円弧", IDS_COM17_GUIDE_FIRST, {O}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.command);
        ASSERT_TRUE(Driver().Start(entry.command));
        CComBase* command = Driver().Command();
        EXPECT_EQ(std::string(command->GetComCaption()), entry.caption);
        EXPECT_EQ(command->IsEnPreConv(), 1);
        EXPECT_EQ(command->IsEnAutoSet(), 1);
        EXPECT_EQ(command->GetEnBack(), 0);
        for (std::size_t i = 0; i <= entry.clicks.size(); ++i) {
            CString guide, expected;
            command->GetGuideString(guide);
            expected.LoadString(entry.firstGuide + (UINT)i);
            EXPECT_EQ(guide, expected) << "guide " << i;
            if (i < entry.clicks.size()) {
                Driver().Move(entry.clicks[i]);
                Driver().Click(entry.clicks[i]);
            }
        }
        Driver().Cancel();
    }
}

// The previews of each step come off again: after the entry the view holds the ellipse drawn for good
// and nothing else, also when a click on the first point was refused on the way.
TEST_F(EllipseCommandsTest, ThePreviewIsErasedPixelForPixel)
{
    const struct {
        const char* command;
        std::vector<Step> steps;
    } cases[] = {
        {"CCom15",
         {Move(O), Click(O), Move(At(30, 10)), Click(O), Move(At(40, 0)), Click(At(40, 0)), Move(At(20, 30)),
          Move(At(20, 15)), Click(At(20, 15))}},
        {"CCom16",
         {Move(O), Click(O), Move(At(40, 0)), Click(At(40, 0)), Move(At(20, 15)), Click(At(20, 15)),
          Move(At(30, 20)), Move(At(20, 30)), Click(At(20, 30)), Move(At(0, 10)), Move(At(0, 0)),
          Click(At(0, 0))}},
        {"CCom17", {Move(O), Click(O), Move(At(50, 50)), Move(At(40, 30)), Click(At(40, 30))}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.command);
        CRasterSurface& raster = Raster();
        const std::vector<uint32_t> blank = raster.Snapshot();
        ASSERT_TRUE(Driver().Start(entry.command));
        const Counts before = Now();
        for (const Step& step : entry.steps) {
            step.click ? (void)Driver().Click(step.at) : Driver().Move(step.at);
            if (!step.click && Driver().Command()->m_nCT > 0) {
                EXPECT_NE(raster.Snapshot(), blank);   // the preview shows
            }
        }
        ExpectEntries(before, 1);
        const std::vector<uint32_t> entered = raster.Snapshot();
        EXPECT_TRUE(entered == DrawnAlone(Driver().Entities().back()));
        Driver().Cancel();
    }
}

} // namespace
