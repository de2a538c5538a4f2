// The selection transforms run through the host's command driver as the user runs them: a selection,
// clicks, moves, typed angles and the scale dialog in; the drawing's entities, their stamps and group
// ids, the undo history and the view's pixels out.
#include "commands/Com21.h"
#include "commands/Com23.h"
#include "commands/Com51_Dlg.h"
#include "commands/Com64.h"
#include "core/dimensions/SizeInput1.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/entities/Text.h"
#include "core/hostlink/HostProtocol.h"
#include "host/HostCommandDriver.h"
#include "host/HostDefaults.h"
#include "host/HostDocument.h"
#include "host/HostView.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/RasterSurface.h"
#include "platform/window/MessageBox.h"
#include "tests/support/DriverFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using PointMap = std::function<CDPoint(const CDPoint&)>;

// One entity as the tests compare it: kind, group, layer, line type, selection and its points (a text:
// its origin and character height), rounded to a tenth of a micrometre.
std::string Describe(CStroke* stroke, const PointMap& map, int group, bool withSelection)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "type %u group %d layer %d ltype %d", stroke->GetStrokeType(), group,
                  stroke->GetProperty(kPropLayer), stroke->GetLineType());
    std::string text = buffer;
    if (withSelection)
        text += " sel " + std::to_string(stroke->GetSnap());
    auto point = [&](const CDPoint& p) {
        const CDPoint q = map(p);
        // Rounded first, so that a value a hair below zero reads as zero.
        std::snprintf(buffer, sizeof buffer, " (%.4f, %.4f)", std::round(q.x * 1e4) / 1e4 + 0.0,
                      std::round(q.y * 1e4) / 1e4 + 0.0);
        text += buffer;
    };
    if (stroke->GetStrokeType() == kStrokeText) {
        auto* label = static_cast<const CText*>(stroke);
        point(label->GetOrg());
        std::snprintf(buffer, sizeof buffer, " h %.6f", label->GetCharHeight());
        text += buffer;
    } else {
        auto* line = static_cast<const CLine*>(stroke);
        for (int i = 0; i < line->GetSize(); ++i)
            point(*line->GetPt(i));
    }
    return text;
}

CDPoint Same(const CDPoint& p)
{
    return p;
}

PointMap Shift(double dx, double dy)
{
    return [dx, dy](const CDPoint& p) { return CDPoint(p.x + dx, p.y + dy); };
}

PointMap Turn(double degrees)
{
    const double a = degrees / 180.0 * 3.141592654;
    return [a](const CDPoint& p) {
        return CDPoint(p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a));
    };
}

class TransformCommandsTest : public DriverFixture {
protected:
    void TearDown() override
    {
        DriverFixture::TearDown();
        if (m_surface)
            SetWindowSurface(View()->m_hWnd, nullptr);
    }

    CObjManage& Manage() { return *Document()->m_pManage; }

    CLine* AddLine(std::vector<CDPoint> points, int group, int layer = 0, int lineType = kHostLineType)
    {
        auto* line = new CLine;
        for (const CDPoint& p : points)
            line->AddPt(p.x, p.y);
        line->SetGroupID(group);
        line->SetProperty(kPropLayer, layer);
        line->SetLineType(lineType);
        Manage().AddTail(line, 0);
        Manage().CountOneUp();
        return line;
    }
    CText* AddText(CDPoint origin, double height)
    {
        auto* text = new CText("法面", origin, height, height, 0.0, 0.0, 8);
        Manage().AddTail(text, 0);
        Manage().CountOneUp();
        return text;
    }
    // The entities become the selection at level 1.
    void Select(const std::vector<CStroke*>& entities)
    {
        Manage().ResetSnapAll(0);
        for (CStroke* entity : entities)
            entity->SetSnap(1);
        Manage().SetSnapLev(1);
    }
    // The drawing as the tests compare it.
    std::vector<std::string> Drawing(bool withSelection = false) const
    {
        std::vector<std::string> entities;
        for (CStroke* stroke : Driver().Entities())
            entities.push_back(Describe(stroke, Same, stroke->GetGroupID(), withSelection));
        return entities;
    }
    CHostCommandDriver& Driver() const { return *m_driver; }

    CRasterSurface& Raster()
    {
        CRect client;
        View()->GetClientRect(&client);
        m_surface = std::make_unique<CRasterSurface>(client.Width(), client.Height());
        SetWindowSurface(View()->m_hWnd, m_surface.get());
        // A solid rubber-band pen that shows on the white raster.
        View()->Pen(kDrawRubber, kHostLineType).CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
        return *m_surface;
    }
    double Pixels(double count) const { return count / View()->m_viewInfo.m_dZoom; }
    uint32_t PixelAt(const CDPoint& paper) const
    {
        CDPoint p = paper;
        CPoint at = View()->m_viewInfo.PapToView(&p);
        return m_surface->Pixel(at.x, at.y);
    }

    std::unique_ptr<CRasterSurface> m_surface;
};

// The selection of the scenarios: two lines of group 3 and one of group 0, on their own layers and
// line types; a line of group 5 stays unselected, so the highest group id is 5.
struct Scene {
    CLine* other;
    CLine* a;
    CLine* b;
    CLine* c;
};

TEST_F(TransformCommandsTest, EachEntryIsOneOperationThatOneUndoTakesBack)
{
    Scene scene{AddLine({CDPoint(60, 60), CDPoint(70, 60)}, 5),
                AddLine({CDPoint(10, 10), CDPoint(20, 10), CDPoint(20, 30)}, 3, 2, 1),
                AddLine({CDPoint(12, 14), CDPoint(16, 18)}, 3, 4, 2), AddLine({CDPoint(30, 5), CDPoint(40, 8)}, 0, 1)};
    const std::vector<CStroke*> selection{scene.a, scene.b, scene.c};
    Driver().Repaint();
    const auto sameX2 = [](CDialogUser& user) {
        user.Type(IDC_COM51_RATE_X, "2");
        user.Click(IDOK);
    };
    const struct {
        const char* name;
        const char* command;
        std::function<void(CHostCommandDriver&)> input;
        bool replaces;                    // the selection is replaced (else copies are added)
        std::vector<PointMap> entries;    // one entry per map: the selection as each one places it
        bool ends;
    } cases[] = {
        {"copy twice from one base point", "CCom21",
         [](CHostCommandDriver& d) {
             d.Click(CDPoint(10, 10));
             d.Move(CDPoint(25, 12));
             d.Click(CDPoint(30, 15));
             d.Move(CDPoint(45, 18));
             d.Click(CDPoint(50, 20));
         },
         false, {Shift(20, 5), Shift(40, 10)}, false},
        {"move", "CCom22",
         [](CHostCommandDriver& d) {
             d.Click(CDPoint(10, 10));
             d.Move(CDPoint(25, 12));
             d.Click(CDPoint(30, 15));
         },
         true, {Shift(20, 5)}, false},
        // The typed value is the new direction: from a reference at 45 degrees, 90 turns by 45.
        {"rotate to a typed direction", "CCom23",
         [](CHostCommandDriver& d) {
             d.Click(CDPoint(0, 0));
             d.Move(CDPoint(5, 5));
             d.Click(CDPoint(10, 10));
             d.Move(CDPoint(0, 10));
             d.TypeValue(90, -1);
         },
         true, {Turn(45)}, false},
        {"rotate by clicks", "CCom23",
         [](CHostCommandDriver& d) {
             d.Click(CDPoint(0, 0));
             d.Click(CDPoint(10, 0));
             d.Move(CDPoint(0, 10));
             d.Click(CDPoint(0, -10));
         },
         true, {Turn(-90)}, false},
        {"rotate copy at 30, 60 and 90 degrees", "CCom24",
         [](CHostCommandDriver& d) {
             d.Click(CDPoint(0, 0));
             d.Click(CDPoint(10, 0));
             for (double degrees : {30.0, 60.0, 90.0}) {
                 const double a = degrees / 180.0 * 3.141592654;
                 const CDPoint at(10 * std::cos(a), 10 * std::sin(a));
                 d.Move(at);
                 d.Click(at);
             }
         },
         false, {Turn(30), Turn(60), Turn(90)}, false},
        {"mirror copy about a vertical axis", "CCom25",
         [](CHostCommandDriver& d) {
             d.Click(CDPoint(50, 0));
             d.Move(CDPoint(50, 30));
             d.Click(CDPoint(50, 10));
         },
         false, {[](const CDPoint& p) { return CDPoint(100 - p.x, p.y); }}, true},
        {"resize by 2 about the base click, moved to the destination", "CCom51",
         [&](CHostCommandDriver& d) {
             d.Click(CDPoint(10, 10));
             d.Move(CDPoint(25, 12));
             d.Click(CDPoint(30, 15));
         },
         true, {[](const CDPoint& p) { return CDPoint((p.x - 10) * 2 + 30, (p.y - 10) * 2 + 15); }}, true},
    };
    const std::vector<std::string> before = Drawing();
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        Select(selection);
        Driver().AnswerDialog(IDD_COM51_RATE, sameX2);
        View()->m_log.Clear();
        const int undoSteps = Driver().UndoSteps();
        ASSERT_TRUE(Driver().Start(entry.command));
        entry.input(Driver());

        // What the drawing should hold: the others, then the selection placed by each entry; the
        // copies take a fresh id per entry for the grouped pair and 0 for the single line. The copies
        // of one entry stand together, each group's in an order of its own: they are compared sorted.
        std::vector<std::string> expected;
        expected.push_back(Describe(scene.other, Same, 5, false));
        if (!entry.replaces) {
            for (CStroke* s : selection)
                expected.push_back(Describe(s, Same, s->GetGroupID(), false));
        }
        int nextGroup = 5;
        for (const PointMap& map : entry.entries) {
            ++nextGroup;
            for (CStroke* s : selection) {
                const int group = entry.replaces ? s->GetGroupID() : (s->GetGroupID() == 0 ? 0 : nextGroup);
                expected.push_back(Describe(s, map, group, false));
            }
        }
        const std::vector<std::string> after = Drawing();
        const auto sortedEntries = [&](std::vector<std::string> drawing) {
            for (auto block = drawing.end(); block - (std::ptrdiff_t)selection.size() > drawing.begin() + 1;) {
                std::sort(block - (std::ptrdiff_t)selection.size(), block);
                block -= (std::ptrdiff_t)selection.size();
            }
            return drawing;
        };
        EXPECT_EQ(sortedEntries(after), sortedEntries(expected));
        const int steps = (int)entry.entries.size();
        EXPECT_EQ(Driver().UndoSteps(), undoSteps + steps);
        EXPECT_EQ(View()->m_log.Count(WM_CAD_ADD_LIST), steps);
        EXPECT_EQ(Driver().Command() == nullptr, entry.ends);

        // The stamps: the additions of each entry carry its own operation, the last one the document's
        // current one, and a replaced entity went to the deleted list with the same operation.
        const int last = Manage().GetOpCount();
        const std::vector<CStroke*> entities = Driver().Entities();
        ASSERT_EQ(entities.size(), expected.size());
        for (int k = 0; k < steps; ++k) {
            const std::size_t first = entities.size() - (std::size_t)(steps - k) * selection.size();
            for (std::size_t i = first; i < first + selection.size(); ++i)
                EXPECT_EQ(entities[i]->GetAddID(), last - steps + 1 + k);
        }
        if (entry.replaces) {
            for (CStroke* s : selection)
                EXPECT_EQ(s->GetDelID(), last);
            // The result is the selection, at level 1, for the next entry.
            EXPECT_EQ(Manage().GetSnapLev(), 1);
            for (std::size_t i = 1; i < entities.size(); ++i)
                EXPECT_EQ(entities[i]->GetSnap(), 1);
        } else {
            // The selection stays as it was; the copies are not selected.
            for (CStroke* s : selection)
                EXPECT_EQ(s->GetSnap(), 1);
            for (std::size_t i = 4; i < entities.size(); ++i)
                EXPECT_EQ(entities[i]->GetSnap(), 0);
        }
        if (std::string(entry.command) == "CCom51") {
            EXPECT_EQ(View()->m_log.GetCommands().back(), (UINT)ID_CAD_REFRESH);
        }

        // One undo per entry restores the drawing exactly; redoing brings the result back.
        for (int i = 0; i < steps; ++i)
            ASSERT_TRUE(Driver().Undo());
        EXPECT_EQ(Drawing(), before);
        for (int i = 0; i < steps; ++i)
            ASSERT_TRUE(Driver().Redo());
        EXPECT_EQ(Drawing(), after);
        for (int i = 0; i < steps; ++i)
            ASSERT_TRUE(Driver().Undo());
        Driver().Cancel();
    }
}

TEST_F(TransformCommandsTest, ResizeDialogRatesAndTextSizes)
{
    CLine* line = AddLine({CDPoint(0, 0), CDPoint(10, 10)}, 0);
    CText* text = AddText(CDPoint(0, 0), 2.5);
    const struct {
        const char* name;
        const char* x;
        const char* y;        // typed only with the same rate off
        int sameRate;
        int textSize;
        double rateY;
        double textHeight;
    } cases[] = {
        {"same rate, texts scaled", "2", nullptr, 1, 1, 2.0, 5.0},
        {"own Y rate, texts kept", "2", "3", 0, 0, 3.0, 2.5},
        {"smallest rates", "0.01", "0.01", 0, 1, 0.01, 0.025},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        Select({line, text});
        bool yOpenAtStart = true;
        Driver().AnswerDialog(IDD_COM51_RATE, [&](CDialogUser& user) {
            yOpenAtStart = user.IsEnabled(IDC_COM51_RATE_Y);
            user.Type(IDC_COM51_RATE_X, entry.x);
            user.SetCheck(IDC_COM51_TEXT_SIZE, entry.textSize);
            user.SetCheck(IDC_COM51_SAME_RATE, entry.sameRate);
            // The Y rate is open exactly while the same rate is off.
            EXPECT_EQ(user.IsEnabled(IDC_COM51_RATE_Y), entry.sameRate == 0);
            if (entry.y != nullptr)
                user.Type(IDC_COM51_RATE_Y, entry.y);
            user.Click(IDOK);
        });
        ASSERT_TRUE(Driver().Start("CCom51"));
        EXPECT_FALSE(yOpenAtStart);
        const double rateX = std::stod(entry.x);
        Driver().Click(CDPoint(0, 0));
        Driver().Click(CDPoint(100, 50));
        EXPECT_EQ(Driver().Command(), nullptr);
        const std::vector<CStroke*> entities = Driver().Entities();
        ASSERT_EQ(entities.size(), 2u);
        auto* scaled = static_cast<CLine*>(entities[0]);
        EXPECT_NEAR(scaled->GetPt(1)->x, 100 + 10 * rateX, 1e-9);
        EXPECT_NEAR(scaled->GetPt(1)->y, 50 + 10 * entry.rateY, 1e-9);
        auto* label = static_cast<CText*>(entities[1]);
        EXPECT_NEAR(label->GetCharHeight(), entry.textHeight, 1e-9);
        EXPECT_NEAR(label->GetOrg().x, 100, 1e-9);
        ASSERT_TRUE(Driver().Undo());
    }
}

TEST_F(TransformCommandsTest, ResizeRatesOutsideTheRangeAreRefusedAndCancelEnds)
{
    CLine* line = AddLine({CDPoint(0, 0), CDPoint(10, 10)}, 0);
    const std::vector<std::string> before = Drawing();
    const int operations = Manage().GetOpCount();
    for (const char* rate : {"0.005", "100.5", "-1"}) {
        SCOPED_TRACE(rate);
        Select({line});
        bool refused = false;
        ClearMessageBoxLog();
        Driver().AnswerDialog(IDD_COM51_RATE, [&](CDialogUser& user) {
            user.Type(IDC_COM51_RATE_X, rate);
            user.Click(IDOK);
            refused = user.IsOpen() == TRUE;
            user.Click(IDCANCEL);
        });
        ASSERT_TRUE(Driver().Start("CCom51"));
        EXPECT_TRUE(refused);
        EXPECT_FALSE(GetMessageBoxLog().empty());
        // Cancelled: the command ends with nothing registered.
        EXPECT_EQ(Driver().Command(), nullptr);
        EXPECT_EQ(Drawing(), before);
        EXPECT_EQ(Manage().GetOpCount(), operations);
    }
}

// Started without a selection, the resize asks for one; the rates are asked for at the first move once
// it is there.
TEST_F(TransformCommandsTest, ResizeStartedWithoutSelectionAsksForTheRatesAfterThePick)
{
    CLine* line = AddLine({CDPoint(100, 100), CDPoint(120, 100)}, 0);
    Driver().Repaint();
    int asked = 0;
    Driver().AnswerDialog(IDD_COM51_RATE, [&](CDialogUser& user) {
        ++asked;
        user.Type(IDC_COM51_RATE_X, "3");
        user.Click(IDOK);
    });
    ASSERT_TRUE(Driver().Start("CCom51"));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Driver().Command()->m_bSelectPhase, 1);
    Driver().Click(CDPoint(110, 100));   // the host's pick tool
    Driver().Finish();
    EXPECT_EQ(line->GetSnap(), 1);
    Driver().Move(CDPoint(100, 100));
    EXPECT_EQ(asked, 1);
    // Accepted: the guide asks for the base point.
    EXPECT_EQ(View()->m_strGuide, CString("基点を指示してください"));
    CString guide;
    Driver().Command()->GetGuideString(guide);
    EXPECT_EQ(guide, CString("基点を指示してください"));
    Driver().Click(CDPoint(100, 100));
    Driver().Click(CDPoint(0, 0));
    const std::vector<CStroke*> entities = Driver().Entities();
    ASSERT_EQ(entities.size(), 1u);
    EXPECT_NEAR(static_cast<CLine*>(entities[0])->GetPt(1)->x, 60, 1e-9);
}

// The guide texts follow the inputs, and a command without a selection takes one from the pick tool.
TEST_F(TransformCommandsTest, MoveWaitsForItsSelectionAndGuidesEachInput)
{
    CLine* line = AddLine({CDPoint(100, 100), CDPoint(120, 100)}, 0);
    Driver().Repaint();
    ASSERT_TRUE(Driver().Start("CCom22"));
    CComBase* command = Driver().Command();
    EXPECT_EQ(command->m_bSelectPhase, 1);
    EXPECT_EQ(View()->m_nCursorType, kCursorPick);
    CString guide;
    command->GetGuideString(guide);
    EXPECT_EQ(guide, CString("移動する図形を選択してください"));
    Driver().Click(CDPoint(110, 100));
    Driver().Finish();
    EXPECT_EQ(command->m_bInputPhase, 1);
    command->GetGuideString(guide);
    EXPECT_EQ(guide, CString("基点を指示してください"));
    Driver().Click(CDPoint(100, 100));
    command->GetGuideString(guide);
    EXPECT_EQ(guide, CString("移動先を指示してください"));
    Driver().Click(CDPoint(105, 110));
    EXPECT_EQ(line->GetDelID(), Manage().GetOpCount());
    ASSERT_EQ(Driver().Entities().size(), 1u);
    EXPECT_NEAR(static_cast<CLine*>(Driver().Entities()[0])->GetPt(0)->y, 110, 1e-9);
    // The moved line is the selection: the next move works on it.
    Driver().Click(CDPoint(105, 110));
    Driver().Click(CDPoint(105, 120));
    EXPECT_NEAR(static_cast<CLine*>(Driver().Entities()[0])->GetPt(0)->y, 120, 1e-9);
}

TEST_F(TransformCommandsTest, ARotationReferenceOnTheCentreIsIgnored)
{
    CLine* line = AddLine({CDPoint(10, 0), CDPoint(20, 0)}, 0);
    Select({line});
    ASSERT_TRUE(Driver().Start("CCom23"));
    Driver().Click(CDPoint(0, 0));
    EXPECT_EQ(Driver().Click(CDPoint(0.00005, 0)), 0u);
    EXPECT_EQ(Driver().Command()->m_nCT, 1);
    Driver().Click(CDPoint(10, 0));
    EXPECT_EQ(Driver().Command()->m_nCT, 2);
    // The value box shows the direction of the mouse in degrees, without a unit.
    ASSERT_NE(Driver().Command()->m_pSizeInput, nullptr);
    EXPECT_EQ(Driver().Command()->m_pSizeInput->GetDlgItem(IDC_SIZE_TANNI)->IsWindowEnabled(), FALSE);
}

// Every preview a move draws is taken off by the next move, and a finish without the last click takes
// off what is left: the view's pixels are as they were after the first click.
TEST_F(TransformCommandsTest, DragPreviewsComeOffPixelForPixel)
{
    CLine* a = AddLine({CDPoint(100, 100), CDPoint(150, 120), CDPoint(160, 160)}, 0);
    CLine* b = AddLine({CDPoint(120, 90), CDPoint(180, 140)}, 0);
    CRasterSurface& raster = Raster();
    const struct {
        const char* command;
        std::vector<CDPoint> clicks;
    } cases[] = {
        {"CCom21", {CDPoint(100, 100)}},
        {"CCom22", {CDPoint(100, 100)}},
        {"CCom23", {CDPoint(100, 100)}},
        {"CCom23", {CDPoint(100, 100), CDPoint(150, 100)}},
        {"CCom24", {CDPoint(100, 100), CDPoint(150, 100)}},
        {"CCom25", {CDPoint(100, 100)}},
        {"CCom51", {CDPoint(100, 100)}},
    };
    Driver().AnswerDialog(IDD_COM51_RATE, [](CDialogUser& user) {
        user.Type(IDC_COM51_RATE_X, "1.5");
        user.Click(IDOK);
    });
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::string(entry.command) + " after " + std::to_string(entry.clicks.size()) + " clicks");
        Select({a, b});
        ASSERT_TRUE(Driver().Start(entry.command));
        for (const CDPoint& p : entry.clicks)
            Driver().Click(p);
        const std::vector<uint32_t> blank = raster.Snapshot();
        Driver().Move(CDPoint(130, 170));
        Driver().Move(CDPoint(170, 130));
        EXPECT_NE(raster.Snapshot(), blank);
        Driver().Finish();
        EXPECT_TRUE(raster.Snapshot() == blank);
        Driver().Cancel();
    }
}

// The click that completes an entry takes the preview at the last mouse position off before the
// result is drawn elsewhere.
TEST_F(TransformCommandsTest, TheLastPreviewComesOffAtTheFinalClick)
{
    CLine* line = AddLine({CDPoint(100, 100), CDPoint(150, 100)}, 0);
    CRasterSurface& raster = Raster();
    Driver().AnswerDialog(IDD_COM51_RATE, [](CDialogUser& user) {
        user.Type(IDC_COM51_RATE_X, "1.5");
        user.Click(IDOK);
    });
    const CDPoint onPreview(125, 150);   // on the dragged line while the mouse is at (100, 150)
    for (const char* command : {"CCom21", "CCom22", "CCom51"}) {
        SCOPED_TRACE(command);
        Select({line});
        ASSERT_TRUE(Driver().Start(command));
        Driver().Click(CDPoint(100, 100));
        const uint32_t blank = PixelAt(onPreview);
        Driver().Move(CDPoint(100, 150));
        EXPECT_NE(PixelAt(onPreview), blank);
        Driver().Click(CDPoint(200, 100));
        EXPECT_EQ(PixelAt(onPreview), blank);
        Driver().Cancel();
        ASSERT_TRUE(Driver().Undo());
    }
    (void)raster;
}

// A drag of more than 200 entities shows only their bounding box; up to 200 every entity is drawn.
TEST_F(TransformCommandsTest, LargeSelectionsDragAsTheirBox)
{
    // Two short lines mark the corners (100, 100) and (200, 200); the others lie in rows inside.
    std::vector<CStroke*> all{AddLine({CDPoint(100, 100), CDPoint(101, 100)}, 0),
                              AddLine({CDPoint(199, 200), CDPoint(200, 200)}, 0)};
    for (int i = 0; i < 199; ++i) {
        const double x = 110 + (i % 10) * 8, y = 110 + (i / 10) * 4;
        all.push_back(AddLine({CDPoint(x, y), CDPoint(x + 5, y)}, 0));
    }
    CRasterSurface& raster = Raster();
    const CDPoint inner(152, 150);   // on a line inside the box
    const CDPoint edge(100, 150);    // on the box's left side, away from every line
    for (std::size_t count : {all.size() - 1, all.size()}) {
        SCOPED_TRACE(count);
        Select(all);
        if (count < all.size())
            all[2]->SetSnap(0);
        ASSERT_TRUE(Driver().Start("CCom21"));
        Driver().Click(CDPoint(0, 0));
        const std::vector<uint32_t> blank = raster.Snapshot();
        const uint32_t innerBefore = PixelAt(inner);
        const uint32_t edgeBefore = PixelAt(edge);
        Driver().Move(CDPoint(0, 0));
        const bool boxOnly = count > 200;
        EXPECT_EQ(PixelAt(inner) == innerBefore, boxOnly);
        EXPECT_EQ(PixelAt(edge) != edgeBefore, boxOnly);
        Driver().Finish();
        EXPECT_TRUE(raster.Snapshot() == blank);
        Driver().Cancel();
    }
}

// The polygon conversion picks the nearest polyline and asks for the finish, but converts nothing: the
// entry leaves the drawing, the operation count and the undo history alone.
TEST_F(TransformCommandsTest, PolygonConversionPicksAndRegistersNothing)
{
    CLine* near = AddLine({CDPoint(100, 100), CDPoint(200, 100)}, 0);
    CLine* far = AddLine({CDPoint(100, 150), CDPoint(200, 150)}, 0);
    Driver().Repaint();
    Select({near, far});
    const std::vector<std::string> before = Drawing();
    const int operations = Manage().GetOpCount();
    const int undoSteps = Driver().UndoSteps();
    ASSERT_TRUE(Driver().Start("CCom64"));
    View()->m_log.Clear();
    const DWORD_PTR result = Driver().Click(CDPoint(150, 110));
    auto* command = static_cast<CCom64*>(Driver().Command());
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(result, (DWORD_PTR)command->m_pGroup);
    EXPECT_EQ(command->m_pPicked, near);
    EXPECT_EQ(near->GetSnap(), 0);
    EXPECT_EQ(far->GetSnap(), 1);
    const std::vector<UINT> commands = View()->m_log.GetCommands();
    EXPECT_NE(std::find(commands.begin(), commands.end(), (UINT)ID_CAD_FINISH), commands.end());
    EXPECT_EQ(Drawing(), before);
    EXPECT_EQ(Manage().GetOpCount(), operations);
    EXPECT_EQ(Driver().UndoSteps(), undoSteps);
    EXPECT_EQ(View()->m_log.Count(WM_CAD_ADD_LIST), 0);
    // Without a selection a click only asks for one.
    Manage().ResetSnapAll(0);
    EXPECT_EQ(Driver().Click(CDPoint(150, 110)), 0u);
}

TEST_F(TransformCommandsTest, SeparatingPolylinesIsOneOperationAndEnds)
{
    CLine* polyline = AddLine({CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10), CDPoint(0, 10)}, 4, 3, 1);
    CText* text = AddText(CDPoint(50, 50), 2.5);
    const std::vector<std::string> before = Drawing();
    Select({polyline, text});
    const int operations = Manage().GetOpCount();
    ASSERT_TRUE(Driver().Start("CCom65"));
    EXPECT_EQ(Driver().Command(), nullptr);
    const std::vector<CStroke*> entities = Driver().Entities();
    ASSERT_EQ(entities.size(), 4u);
    EXPECT_EQ(entities[0], text);
    EXPECT_EQ(text->GetSnap(), 0);
    const CDPoint corners[] = {CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10), CDPoint(0, 10)};
    for (int i = 0; i < 3; ++i) {
        auto* segment = static_cast<CLine*>(entities[i + 1]);
        ASSERT_EQ(segment->GetSize(), 2);
        EXPECT_EQ(*segment->GetPt(0), corners[i]);
        EXPECT_EQ(*segment->GetPt(1), corners[i + 1]);
        EXPECT_EQ(segment->GetProperty(kPropLayer), 3);
        EXPECT_EQ(segment->GetLineType(), 1);
    }
    EXPECT_EQ(Manage().GetOpCount(), operations + 1);
    ASSERT_TRUE(Driver().Undo());
    EXPECT_EQ(Drawing(), before);
    // With no polyline selected nothing is registered.
    Select({text});
    ASSERT_TRUE(Driver().Start("CCom65"));
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_EQ(Drawing(), before);
}

} // namespace
