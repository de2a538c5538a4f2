// The circle and arc commands run through the host's command driver as the user runs them: clicks,
// moves and values typed into the value box in; the circle or arc the drawing received, its undo step,
// the value box and the pixels of the view out.
#include "commands/Com10.h"
#include "commands/Com13.h"
#include "core/dimensions/SizeInput1.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Arc.h"
#include "core/geometry/Constants.h"
#include "core/hostlink/HostProtocol.h"
#include "host/HostCommandDriver.h"
#include "host/HostDefaults.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/RasterSurface.h"
#include "tests/support/DriverFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// One input of the user: a move, a click, or a value typed into the box (paper mm or degrees).
struct Input {
    enum Kind { Move, Click, Type } kind;
    CDPoint at;
    double value = 0.0;
};

Input MoveTo(double x, double y) { return {Input::Move, CDPoint(x, y)}; }
Input ClickAt(double x, double y) { return {Input::Click, CDPoint(x, y)}; }
// A click where the pointer went first, as a hand does it.
std::vector<Input> MoveAndClick(double x, double y) { return {MoveTo(x, y), ClickAt(x, y)}; }
Input Typed(double value) { return {Input::Type, CDPoint(), value}; }

// The circle or arc the drawing should hold: a full circle has no angles to check.
struct Expected {
    CDPoint centre;
    double radius;
    int type;            // 0 circle, 1 arc
    double start = 0.0;  // radians, arcs only
    double end = 0.0;
};

constexpr double kTolerance = 1e-6;

class CirclesAndArcsTest : public DriverFixture {
protected:
    void TearDown() override
    {
        DriverFixture::TearDown();
        if (m_surface)
            SetWindowSurface(View()->m_hWnd, nullptr);
    }

    CObjManage& Manage() { return *Document()->m_pManage; }
    int EndMessages() const { return MainFrame()->m_log.Count(WM_CAD_END_COMMAND); }

    void Run(const std::vector<Input>& inputs)
    {
        for (const Input& input : inputs) {
            switch (input.kind) {
            case Input::Move: Driver().Move(input.at); break;
            case Input::Click: Driver().Click(input.at); break;
            case Input::Type: Driver().TypeValue(input.value, -1); break;
            }
        }
    }

    // The view draws into a fresh raster of its client size from now on.
    CRasterSurface& Raster()
    {
        CRect client;
        View()->GetClientRect(&client);
        if (m_surface)
            SetWindowSurface(View()->m_hWnd, nullptr);
        m_surface = std::make_unique<CRasterSurface>(client.Width(), client.Height());
        SetWindowSurface(View()->m_hWnd, m_surface.get());
        return *m_surface;
    }

    // The value the box shows now.
    static std::string ShownValue(CSizeInput1* box)
    {
        CString text;
        box->GetDlgItemText(IDC_SIZE_NOW, text);
        return std::string(text.GetString());
    }

    std::unique_ptr<CRasterSurface> m_surface;
};

std::vector<Input> Joined(std::initializer_list<std::vector<Input>> parts)
{
    std::vector<Input> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}


TEST_F(CirclesAndArcsTest, EntriesFromClicksAndTypedValues)
{
    const struct {
        const char* name;
        const char* command;
        std::vector<Input> inputs;
        std::optional<Expected> received;   // none: nothing handed over
    } cases[] = {
        {"circle: centre and a point on it", "CCom10",
         Joined({MoveAndClick(100, 100), MoveAndClick(130, 140)}), Expected{CDPoint(100, 100), 50, 0}},
        {"circle: a click on the centre is passed over", "CCom10",
         Joined({MoveAndClick(100, 100), MoveAndClick(100, 100), MoveAndClick(100, 90)}),
         Expected{CDPoint(100, 100), 10, 0}},
        {"circle: typed radius", "CCom10", Joined({MoveAndClick(100, 100), {MoveTo(120, 100), Typed(12.5)}}),
         Expected{CDPoint(100, 100), 12.5, 0}},
        {"circle: a typed 0 is the radius as given", "CCom10", Joined({MoveAndClick(100, 100), {Typed(0)}}),
         Expected{CDPoint(100, 100), 0, 0}},
        {"circle: a value before the centre does nothing", "CCom10", {Typed(12.5)}, std::nullopt},
        {"circle: only the centre", "CCom10", {ClickAt(100, 100), MoveTo(120, 100)}, std::nullopt},
        {"diameter", "CCom12", Joined({MoveAndClick(100, 100), MoveAndClick(110, 100)}),
         Expected{CDPoint(105, 100), 5, 0}},
        {"diameter: second end on the first is passed over", "CCom12",
         Joined({MoveAndClick(100, 100), MoveAndClick(100, 100), MoveAndClick(100, 120)}),
         Expected{CDPoint(100, 110), 10, 0}},
        {"three points", "CCom11", Joined({MoveAndClick(100, 100), MoveAndClick(110, 100), MoveAndClick(105, 105)}),
         Expected{CDPoint(105, 100), 5, 1, 0, kPi}},
        {"three points: the end on the start, a middle on the chord's line or on an end are passed over",
         "CCom11",
         Joined({MoveAndClick(100, 100), MoveAndClick(100, 100), MoveAndClick(110, 110), MoveAndClick(105, 105),
                 MoveAndClick(120, 120), MoveAndClick(90, 90), MoveAndClick(100, 100), MoveAndClick(110, 110),
                 MoveAndClick(110, 100)}),
         Expected{CDPoint(105, 105), std::sqrt(50.0), 1, 5 * kPi / 4, kPi / 4}},
        {"three points: only start and end", "CCom11", Joined({MoveAndClick(100, 100), MoveAndClick(110, 100)}),
         std::nullopt},
        {"centre, radius and angles typed", "CCom13",
         Joined({MoveAndClick(100, 100), {MoveTo(130, 100), Typed(10), MoveTo(90, 90), Typed(90), Typed(270)}}),
         Expected{CDPoint(100, 100), 10, 1, kHalfPi, 3 * kHalfPi}},
        {"a typed 450 is 90 degrees, a negative radius its size", "CCom13",
         Joined({MoveAndClick(100, 100), {Typed(-10), Typed(450), Typed(-90)}}),
         Expected{CDPoint(100, 100), 10, 1, kHalfPi, 3 * kHalfPi}},
        {"centre, radius and angles clicked; clicks on the centre passed over", "CCom13",
         Joined({MoveAndClick(100, 100), MoveAndClick(100, 100), MoveAndClick(120, 100), MoveAndClick(100, 100),
                 MoveAndClick(90, 100), MoveAndClick(100, 100), MoveAndClick(100, 80)}),
         Expected{CDPoint(100, 100), 20, 1, kPi, 3 * kHalfPi}},
        {"a typed radius 0 is passed over, a typed angle 0 is taken", "CCom13",
         Joined({MoveAndClick(100, 100), {Typed(0), Typed(5), Typed(0), Typed(180)}}),
         Expected{CDPoint(100, 100), 5, 1, 0, kPi}},
        {"arc: no end angle yet", "CCom13", Joined({MoveAndClick(100, 100), {Typed(10), Typed(90)}}),
         std::nullopt},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        ASSERT_TRUE(Driver().Start(entry.command));
        const std::size_t entities = Driver().Entities().size();
        const int operations = Manage().GetOpCount();
        const int added = View()->m_log.Count(WM_CAD_ADD_STROKE);
        const int ends = EndMessages();
        Run(entry.inputs);
        CComBase* command = Driver().Command();
        ASSERT_NE(command, nullptr);   // the command stays for the next one
        EXPECT_EQ(EndMessages(), ends);
        if (!entry.received) {
            EXPECT_EQ(Driver().Entities().size(), entities);
            EXPECT_EQ(View()->m_log.Count(WM_CAD_ADD_STROKE), added);
            EXPECT_EQ(Manage().GetOpCount(), operations);
            // Even a forced finish hands nothing over.
            Driver().Finish();
            EXPECT_EQ(Driver().Entities().size(), entities);
            EXPECT_EQ(command->m_pStroke, nullptr);
            Driver().Cancel();
            continue;
        }
        EXPECT_EQ(command->m_nCT, 0);
        EXPECT_EQ(command->m_pStroke, nullptr);
        EXPECT_EQ(View()->m_log.Count(WM_CAD_ADD_STROKE), added + 1);
        EXPECT_EQ(Manage().GetOpCount(), operations + 1);
        ASSERT_EQ(Driver().Entities().size(), entities + 1);
        auto* arc = dynamic_cast<CArc*>(Driver().Entities().back());
        ASSERT_NE(arc, nullptr);
        const Expected& want = *entry.received;
        EXPECT_NEAR(arc->GetOri().x, want.centre.x, kTolerance);
        EXPECT_NEAR(arc->GetOri().y, want.centre.y, kTolerance);
        EXPECT_NEAR(arc->GetRad(), want.radius, kTolerance);
        EXPECT_EQ(arc->GetType(), want.type);
        if (want.type == 1) {
            EXPECT_NEAR(arc->GetStartAngle(), want.start, kTolerance);
            EXPECT_NEAR(arc->GetEndAngle(), want.end, kTolerance);
            // The stored points lie on the arc's circle.
            for (int i = 0; i < 3; ++i) {
                const CDPoint* at = arc->GetCachedPoint(i);
                EXPECT_NEAR(std::hypot(at->x - want.centre.x, at->y - want.centre.y), want.radius, kTolerance) << i;
            }
        }
        if (std::string(entry.command) == "CCom13") {
            // The arc's stored points are those of its angles.
            const CDPoint points[] = {arc->GetStartPoint(), arc->GetMidPoint(), arc->GetEndPoint()};
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(arc->GetCachedPoint(i)->x, points[i].x, kTolerance) << i;
                EXPECT_NEAR(arc->GetCachedPoint(i)->y, points[i].y, kTolerance) << i;
            }
        }
        // One entry, one undo step: undoing it takes the whole entry back, redoing it restores it.
        EXPECT_TRUE(Driver().Undo());
        EXPECT_EQ(Driver().Entities().size(), entities);
        EXPECT_TRUE(Driver().Redo());
        EXPECT_EQ(Driver().Entities().size(), entities + 1);
        Driver().Cancel();
    }
}

TEST_F(CirclesAndArcsTest, TheValueBoxFollowsThePointerAndTheSteps)
{
    StaticGuard<int> unit(CSizeInput1::sTanni, 0);   // full-size millimetres: the drawing scale shows
    ASSERT_TRUE(Driver().Start("CCom10"));
    CSizeInput1* box = Driver().Command()->m_pSizeInput;
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsWindowVisible());
    Driver().Click(CDPoint(100, 100));
    EXPECT_TRUE(box->IsWindowVisible());
    Driver().Move(CDPoint(130, 140));
    const int scale = (int)View()->SendMessage(WM_CAD_GET_PROPERTY, 2, 0);
    CString fifty;
    fifty.Format("%lf", 50.0 * scale);
    EXPECT_EQ(ShownValue(box), fifty.GetString());
    Driver().Click(CDPoint(130, 140));
    EXPECT_FALSE(box->IsWindowVisible());
    EXPECT_EQ(Driver().Command()->MemorizePoint(), 1);

    // The arc asks for the radius, then the angles in degrees, without a unit.
    ASSERT_TRUE(Driver().Start("CCom13"));
    box = Driver().Command()->m_pSizeInput;
    ASSERT_NE(box, nullptr);
    const struct {
        Input input;
        const char* title;   // the box's title after the input
        bool visible;
    } steps[] = {
        {ClickAt(100, 100), "半径の入力", true},
        {Typed(10), "開始角度の入力", true},
        {MoveTo(100, 120), "開始角度の入力", true},
        {Typed(90), "終了角度の入力", true},
        {Typed(180), "終了角度の入力", false},
    };
    for (const auto& step : steps) {
        Run({step.input});
        CString title;
        box->GetWindowText(title);
        EXPECT_EQ(std::string(title.GetString()), step.title);
        EXPECT_EQ(box->IsWindowVisible() != FALSE, step.visible);
    }
    EXPECT_EQ(Driver().Entities().size(), 2u);   // the circle and the arc
    // The pointer's angle was shown in degrees without conversion.
    EXPECT_EQ(box->m_bEnableCombo, 0);
    // Relative input starts at the centre; and from the first entry on no point is memorised.
    EXPECT_EQ(View()->m_origin, CDPoint(100, 100));
    EXPECT_EQ(Driver().Command()->MemorizePoint(), 0);
    // The next arc shows the box again, asking for the radius.
    Driver().Click(CDPoint(50, 50));
    EXPECT_TRUE(box->IsWindowVisible());
    EXPECT_EQ(box->m_bEnableCombo, 1);
}

TEST_F(CirclesAndArcsTest, GuideTextsFollowTheSteps)
{
    const struct {
        const char* command;
        std::vector<Input> inputs;   // each input moves on to the next guide text
        std::vector<UINT> guides;
    } cases[] = {
        {"CCom10", {ClickAt(100, 100), ClickAt(110, 100)}, {33017, 33018, 33017}},
        {"CCom11", {ClickAt(100, 100), ClickAt(110, 100), ClickAt(105, 105)}, {33019, 33019, 33019, 33019}},
        {"CCom12", {ClickAt(100, 100), ClickAt(110, 100)}, {33020, 33020, 33020}},
        {"CCom13", {ClickAt(100, 100), Typed(10), Typed(0), Typed(90)}, {33021, 33022, 33023, 33024, 33021}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.command);
        ASSERT_TRUE(Driver().Start(entry.command));
        CComBase* command = Driver().Command();
        for (std::size_t i = 0; i < entry.guides.size(); ++i) {
            CString guide, want;
            command->GetGuideString(guide);
            want.LoadString(entry.guides[i]);
            EXPECT_FALSE(want.IsEmpty());
            EXPECT_EQ(std::string(guide.GetString()), std::string(want.GetString())) << i;
            if (i < entry.inputs.size())
                Run({entry.inputs[i]});
        }
        EXPECT_EQ(command->GetComCaption(), CString(std::string(entry.command) == "CCom10" ||
                                                            std::string(entry.command) == "CCom12"
                                                        ? "円"
                                                        : "円弧"));
    }
}

// The previews are XOR figures: whatever the pointer did, once the entry is made the view holds the
// entered circle or arc and nothing else, pixel for pixel.
TEST_F(CirclesAndArcsTest, PreviewsComeOffPixelForPixel)
{
    // A solid rubber-band pen that shows on the white raster.
    View()->Pen(kDrawRubber, kHostLineType).CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    const struct {
        const char* name;
        const char* command;
        std::vector<Input> inputs;
    } cases[] = {
        {"circle clicked away from the last pointer position", "CCom10",
         {ClickAt(150, 120), MoveTo(170, 130), MoveTo(190, 150), ClickAt(180, 120)}},
        {"circle typed", "CCom10", {ClickAt(150, 120), MoveTo(170, 130), MoveTo(190, 150), Typed(15)}},
        {"circle finished by force", "CCom10", {ClickAt(150, 120), MoveTo(170, 130), MoveTo(190, 150)}},
        {"diameter", "CCom12", {ClickAt(150, 120), MoveTo(170, 130), MoveTo(190, 150), ClickAt(180, 120)}},
        {"three points with passed-over clicks", "CCom11",
         {ClickAt(150, 120), MoveTo(170, 130), ClickAt(150, 120), MoveTo(190, 120), ClickAt(190, 120),
          MoveTo(170, 140), MoveTo(170, 150), ClickAt(210, 120), MoveTo(175, 135), ClickAt(170, 145)}},
        {"arc", "CCom13",
         {ClickAt(150, 120), MoveTo(170, 130), ClickAt(170, 120), MoveTo(150, 140), MoveTo(130, 120),
          ClickAt(150, 140), MoveTo(170, 120), MoveTo(150, 100), ClickAt(140, 120)}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        CRasterSurface& raster = Raster();
        const std::vector<uint32_t> blank = raster.Snapshot();
        const std::size_t entities = Driver().Entities().size();
        ASSERT_TRUE(Driver().Start(entry.command));
        Run(entry.inputs);
        if (Driver().Entities().size() == entities)
            Driver().Finish();   // a finish without enough input: nothing entered, the view clean
        const std::vector<uint32_t> after = raster.Snapshot();
        if (Driver().Entities().size() == entities) {
            EXPECT_TRUE(after == blank);
        } else {
            // The same entity drawn alone on a clean view.
            CRasterSurface& alone = Raster();
            {
                CClientDC dc(View());
                dc.SetBkMode(TRANSPARENT);
                CDPoint origin;
                Driver().Entities().back()->Draw(&dc, View(), 0, &origin, 1);
            }
            EXPECT_NE(alone.Snapshot(), blank);
            EXPECT_TRUE(after == alone.Snapshot());
        }
        Driver().Cancel();
    }
}

// An arc started and given its radius, previewed and then taken back to its centre step by a click
// that is passed over, leaves no trace of its previews.
TEST_F(CirclesAndArcsTest, AnArcsPreviewIsErasedAtEachStep)
{
    View()->Pen(kDrawRubber, kHostLineType).CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    CRasterSurface& raster = Raster();
    const std::vector<uint32_t> blank = raster.Snapshot();
    ASSERT_TRUE(Driver().Start("CCom13"));
    Run({ClickAt(150, 120), MoveTo(170, 130), MoveTo(175, 120)});
    EXPECT_NE(raster.Snapshot(), blank);
    Driver().Click(CDPoint(175, 120));   // the radius: the preview comes off
    EXPECT_TRUE(raster.Snapshot() == blank);
    Run({MoveTo(150, 140), MoveTo(140, 130)});
    EXPECT_NE(raster.Snapshot(), blank);
    Driver().Click(CDPoint(150, 120));   // on the centre: passed over, the preview off until the next move
    EXPECT_TRUE(raster.Snapshot() == blank);
}

} // namespace
