// The cutting and trimming commands run through the host's command driver as the user runs them:
// picks, cut points and boundaries in; the drawing's entities, their stamps and one undo and redo out.
#include "commands/Com31.h"
#include "commands/Com32.h"
#include "commands/Com33.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/Text.h"
#include "core/hostlink/HostProtocol.h"
#include "host/HostCommandDriver.h"
#include "host/HostDefaults.h"
#include "host/HostMessageLog.h"
#include "host/HostView.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/RasterSurface.h"
#include "tests/support/DriverFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

namespace {

// What the user sees of one entity of the drawing: its kind, points and properties.
struct Shape {
    // The defaults are all zero while the tables' own line properties are not, so a property that
    // a piece fails to take over shows up as a difference.
    UINT type = 0;
    // Filled for polylines and arcs. Other kinds, such as a text, leave it empty and are compared
    // by kind and properties.
    std::vector<CDPoint> points;
    int lineType = 0;
    int layer = 0;
    int scale = 0;
    int group = 0;

    // Selection, operation stamps and the entity's address take no part in the comparison, so a
    // piece made by a command equals a Shape written out by hand, and an entity given back by undo
    // equals its earlier description.
    bool operator==(const Shape& other) const
    {
        return type == other.type && points == other.points && lineType == other.lineType &&
               layer == other.layer && scale == other.scale && group == other.group;
    }
};

// GoogleTest finds this by argument lookup when an expectation fails, which is why it stands in
// the same namespace as Shape. Without it a failed comparison would print raw bytes.
std::ostream& operator<<(std::ostream& out, const Shape& shape)
{
    out << "type " << shape.type << " [";
    for (const CDPoint& p : shape.points)
        out << " (" << p.x << ", " << p.y << ")";
    return out << " ] ltype " << shape.lineType << " layer " << shape.layer << " scale " << shape.scale
               << " group " << shape.group;
}

// The line the cut and trim tables work on, with properties of its own that every piece must keep.
constexpr int kLineType = 2;
// The four values differ from each other and from zero, so two properties swapped in a piece are
// noticed as well as one that is lost.
constexpr int kLayer = 3;
constexpr int kScale = 50;
constexpr int kGroup = 4;

// Fixture for the three cutting commands. A test puts entities straight into the document,
// describes the drawing as a list of Shapes, runs a command through the driver and compares the
// new list with the expected one; ExpectOneUndoStep then checks the stamps and the way back and
// forth. Tests that look at pixels also call Raster, which puts a surface of the fixture's own
// under the view.
class CuttingCommandsTest : public DriverFixture {
protected:
    void TearDown() override
    {
        DriverFixture::TearDown();
        // The window holds a bare pointer to the surface, and the fixture frees the surface when
        // it is destroyed. Detaching it here keeps the window from pointing at freed memory. Tests
        // that never called Raster have nothing to detach.
        if (m_surface)
            SetWindowSurface(View()->m_hWnd, nullptr);
    }

    CObjManage& Manage() { return *Document()->m_pManage; }

    // Appends a polyline with the table properties and counts it as an operation. The default
    // group marks a line that is to be cut; boundaries and neighbours pass another group so that
    // they can't be mistaken for pieces. The returned pointer is still read after the line was
    // cut, because an erased entity is kept for undo.
    CLine* AddLine(std::vector<CDPoint> points, int group = kGroup)
    {
        auto* line = new CLine(kLineType, kLayer, kScale, group);
        for (const CDPoint& p : points)
            line->AddPt(p.x, p.y);
        Manage().AddTail(line, 0);
        Manage().CountOneUp();
        return line;
    }
    // Same entry as AddLine, for an entity the caller has already built, such as a circle or a
    // text. It hands the pointer back so that the call can stand in an expression.
    CStroke* Add(CStroke* stroke)
    {
        Manage().AddTail(stroke, 0);
        Manage().CountOneUp();
        return stroke;
    }

    // Reads everything through the entity's getters and changes nothing, so it may be called
    // between any two steps of a command.
    static Shape ShapeOf(CStroke* stroke)
    {
        Shape shape;
        shape.type = stroke->GetStrokeType();
        if (stroke->IsKindOf(RUNTIME_CLASS(CLine))) {
            auto* line = static_cast<CLine*>(stroke);
            for (int i = 0; i < line->GetSize(); ++i)
                shape.points.push_back(*line->GetPt(i));
        } else if (stroke->IsKindOf(RUNTIME_CLASS(CArc))) {
            // An arc is described by its two end points; its centre and radius are not part of the
            // Shape.
            auto* arc = static_cast<CArc*>(stroke);
            shape.points = {arc->GetStartPoint(), arc->GetEndPoint()};
        }
        shape.lineType = stroke->GetLineType();
        shape.layer = stroke->GetProperty(kPropLayer);
        shape.scale = stroke->GetScale();
        shape.group = stroke->GetGroupID();
        return shape;
    }
    // The list keeps the order of the driver's entities, and the vectors are compared element by
    // element. A test therefore also fixes where new pieces stand in relation to the entities left
    // alone.
    std::vector<Shape> Drawing()
    {
        std::vector<Shape> shapes;
        for (CStroke* stroke : Driver().Entities())
            shapes.push_back(ShapeOf(stroke));
        return shapes;
    }
    // Builds the expected pieces: one polyline for each chain of points, each with the properties
    // of the source line. Comparing with these is what proves that a cut passes the properties on.
    std::vector<Shape> Lines(std::vector<std::vector<CDPoint>> chains, int group = kGroup) const
    {
        std::vector<Shape> shapes;
        for (auto& points : chains)
            shapes.push_back(Shape{kStrokeLine, points, kLineType, kLayer, kScale, group});
        return shapes;
    }
    // Puts the untouched entities in front of the pieces, the order in which the commands leave
    // the drawing: the source line goes and its pieces are appended at the end.
    static std::vector<Shape> Joined(std::vector<Shape> head, const std::vector<Shape>& tail)
    {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    }

    // One edit is one operation: the entities added carry its number, the erased ones were deleted by
    // it, and one undo gives back the drawing as it was before, one redo the drawing after it.
    void ExpectOneUndoStep(const std::vector<Shape>& before, std::vector<CStroke*> erased, int operations)
    {
        // Call this right after the edit, with the drawing and operation count taken just before
        // it, since the newest operation number is read here. On return the edit has been undone
        // and redone, so the caller goes on with the edited drawing.
        const std::vector<Shape> after = Drawing();
        EXPECT_EQ(Manage().GetOpCount(), operations + 1);
        // The number the edit wrote into its entities. It is read before the undo and redo below.
        const int op = Manage().GetSubOpCount();
        for (CStroke* stroke : erased)
            EXPECT_EQ(stroke->GetDelID(), op);
        std::vector<CStroke*> now = Driver().Entities();
        int added = 0;
        for (CStroke* stroke : now)
            added += stroke->GetAddID() == op;
        // Follows from after = before - erased + added. A line between two neighbours cut into
        // three pieces gives 3 entities before, 5 after and 1 erased: 5 - 3 + 1 = 3 added.
        EXPECT_EQ(added, (int)after.size() - (int)before.size() + (int)erased.size());
        ASSERT_TRUE(Driver().Undo());
        EXPECT_EQ(Drawing(), before);
        ASSERT_TRUE(Driver().Redo());
        EXPECT_EQ(Drawing(), after);
    }

    // Puts a new surface of the client area's size under the view. Tests call it after Repaint and
    // before the steps they observe, so a snapshot shows what was drawn from then on and not the
    // entities painted earlier.
    CRasterSurface& Raster()
    {
        CRect client;
        View()->GetClientRect(&client);
        m_surface = std::make_unique<CRasterSurface>(client.Width(), client.Height());
        SetWindowSurface(View()->m_hWnd, m_surface.get());
        View()->Pen(kDrawRubber, kHostLineType).CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
        return *m_surface;
    }

    // Owned here and only lent to the window; null until Raster is called.
    std::unique_ptr<CRasterSurface> m_surface;
};

// ---- Cut at points ------------------------------------------------------------------------------

TEST_F(CuttingCommandsTest, CutAtPointsReplacesTheLineByItsPieces)
{
    // The line is 90 long, so its thirds fall on whole coordinates: 100 + 30 = 130 and 100 + 60 =
    // 160.
    const CDPoint a(100, 100), b(190, 100), third(130, 100), twoThirds(160, 100);
    const struct {
        const char* name;
        // In click order, which need not be the order along the line.
        std::vector<CDPoint> cuts;
        bool endFromOutside;   // the command is ended instead of finished
        // Listed from the start of the line to its end, whatever order the cuts were clicked in.
        // There is one piece more than there are different cut points.
        std::vector<std::vector<CDPoint>> pieces;
    } cases[] = {
        {"points at a third and two thirds", {third, twoThirds}, false, {{a, third}, {third, twoThirds}, {twoThirds, b}}},
        {"points clicked in reverse order", {twoThirds, third}, false, {{a, third}, {third, twoThirds}, {twoThirds, b}}},
        {"a repeated cut point cuts once", {third, third}, false, {{a, third}, {third, b}}},
        {"ended from outside after the points", {third}, true, {{a, third}, {third, b}}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Empties the undo list so that undo in this case can't reach into the edits of the case
        // before.
        Manage().ClearUndoList();
        // This neighbour and the one added after the line have groups of their own, 7 and 8. They
        // must come through the cut unchanged and in their order.
        CLine* before = AddLine({CDPoint(100, 150), CDPoint(190, 150)}, 7);
        CLine* line = AddLine({a, b});
        CLine* after = AddLine({CDPoint(100, 50), CDPoint(190, 50)}, 8);
        Driver().Repaint();
        const std::vector<Shape> drawing = Drawing();
        const int operations = Manage().GetOpCount();
        // Messages and ended commands add up over all cases, so the expectations compare with the
        // counts taken here.
        const int lists = Driver().Messages()->Count(WM_CAD_ADD_LIST);
        const int ended = Driver().EndedCommands();

        ASSERT_TRUE(Driver().Start("CCom31"));
        // The first click picks the entity and returns it; the clicks that follow are cut points
        // on it.
        EXPECT_EQ(Driver().Click(CDPoint(110, 100)), (DWORD_PTR)line);
        for (const CDPoint& p : entry.cuts) {
            // One unit off the line on purpose: a click at (130, 101) has to cut at (130, 100).
            Driver().Move(CDPoint(p.x, p.y + 1));
            Driver().Click(CDPoint(p.x, p.y + 1));   // the point is taken on the line
        }
        // Two clicks on the same third leave one stored point, matching two pieces.
        EXPECT_EQ(static_cast<CCom31*>(Driver().Command())->m_aCutPoints.GetSize(), (int)entry.pieces.size() - 1);
        if (entry.endFromOutside) {
            // Ending the command with points entered still carries out the cut, so the
            // expectations below hold for both ways out.
            Driver().Cancel();
        } else {
            EXPECT_TRUE(Driver().ChooseMenuItem(ID_CAD_FINISH));
            ASSERT_NE(Driver().Command(), nullptr);   // the command stays for the next entity
            EXPECT_EQ(Driver().Command()->m_pStroke, nullptr);
            EXPECT_EQ(Driver().EndedCommands(), ended);
        }
        // One list message for the whole edit, however many pieces it made.
        EXPECT_EQ(Driver().Messages()->Count(WM_CAD_ADD_LIST), lists + 1);
        EXPECT_EQ(Drawing(), Joined({ShapeOf(before), ShapeOf(after)}, Lines(entry.pieces)));
        ExpectOneUndoStep(drawing, {line}, operations);
        Driver().Cancel();
        // The next case starts from an empty drawing.
        Manage().ResetSnapAll(0);
        // Selects every entity so that the erase below, which works on the selection, empties the
        // drawing.
        for (CStroke* stroke : Driver().Entities())
            stroke->SetSnap(1);
        Manage().EraseSnapedStroke(0, 1, 0);
    }
}

// The click is 100 units from the only line, so nothing is picked. A finish without a pick must
// not use up an operation, or the user would get an undo step that does nothing.
TEST_F(CuttingCommandsTest, CutAtPointsIgnoresAClickBesideEveryEntity)
{
    AddLine({CDPoint(100, 100), CDPoint(190, 100)});
    Driver().Repaint();
    const int operations = Manage().GetOpCount();
    ASSERT_TRUE(Driver().Start("CCom31"));
    EXPECT_EQ(Driver().Click(CDPoint(150, 200)), 0u);
    EXPECT_EQ(Driver().Command()->m_pStroke, nullptr);
    Driver().Finish();
    EXPECT_EQ(Manage().GetOpCount(), operations);
    EXPECT_EQ(Driver().Entities().size(), 1u);
}

// An entity that has no pieces to give (a text) stays as it is; the entry still counts as an operation,
// and the entity is not taken along when the next entity is cut.
TEST_F(CuttingCommandsTest, CutAtPointsLeavesAnUncuttableEntityAlone)
{
    // Added before the line, so the text is first in the drawing; the last expectation relies on
    // this.
    CStroke* text = Add(new CText("ABC", CDPoint(140, 145), 5.0, 10.0, 0.0, 0.0, 8));
    AddLine({CDPoint(100, 100), CDPoint(190, 100)});
    Driver().Repaint();
    const std::vector<Shape> drawing = Drawing();
    const int operations = Manage().GetOpCount();
    ASSERT_TRUE(Driver().Start("CCom31"));
    ASSERT_EQ(Driver().Click(CDPoint(145, 150)), (DWORD_PTR)text);
    // A cut point for the text. The command takes it, and only at the finish does it turn out that
    // there are no pieces.
    Driver().Click(CDPoint(146, 150));
    EXPECT_TRUE(Driver().ChooseMenuItem(ID_CAD_FINISH));
    EXPECT_EQ(Drawing(), drawing);
    EXPECT_EQ(Manage().GetOpCount(), operations + 1);
    // The text has to be deselected here, since a selected entity could be erased together with
    // the next line that is cut.
    EXPECT_EQ(text->GetSnap(), 0);

    Driver().Click(CDPoint(110, 100));
    Driver().Click(CDPoint(130, 100));
    Driver().Finish();
    const std::vector<CStroke*> entities = Driver().Entities();
    // The text and the two pieces of the line, which was cut at x = 130.
    ASSERT_EQ(entities.size(), 3u);
    EXPECT_EQ(entities[0], text);
}

// The mark under the mouse follows it: a move back to an earlier place shows exactly what was shown
// there before.
TEST_F(CuttingCommandsTest, CutPointMarkFollowsTheMousePixelForPixel)
{
    CLine* line = AddLine({CDPoint(100, 100), CDPoint(190, 100)});
    Driver().Repaint();
    CRasterSurface& raster = Raster();
    ASSERT_TRUE(Driver().Start("CCom31"));
    ASSERT_EQ(Driver().Click(CDPoint(110, 100)), (DWORD_PTR)line);
    Driver().Move(CDPoint(130, 101));
    // The reference is a view with the mark already shown, not an empty one. The later return to
    // this place must match it, which fails if the mark at x = 160 leaves a pixel behind or the
    // first mark is not drawn again in full.
    const std::vector<uint32_t> atFirst = raster.Snapshot();
    Driver().Move(CDPoint(160, 101));
    EXPECT_NE(raster.Snapshot(), atFirst);
    Driver().Move(CDPoint(130, 101));
    EXPECT_TRUE(raster.Snapshot() == atFirst);
}

// ---- Cut at crossings ---------------------------------------------------------------------------

TEST_F(CuttingCommandsTest, CutAtCrossingsCutsTheSelectionAndItsPiecesAgain)
{
    // Both ways of selecting must lead to the same state of the command, so everything after the
    // selection is checked by the same code.
    for (bool selectedBefore : {true, false}) {
        SCOPED_TRACE(selectedBefore ? "selected before the start" : "selected through the pick tool");
        Manage().ClearUndoList();
        std::vector<CLine*> lines;
        for (double y : {100.0, 120.0, 140.0})
            lines.push_back(AddLine({CDPoint(100, y), CDPoint(200, y)}));
        // Group 0 and no selection: the two cutters are crossed by the selected lines but are not
        // cut themselves.
        CLine* cutter = AddLine({CDPoint(150, 60), CDPoint(150, 180)}, 0);
        CLine* second = AddLine({CDPoint(175, 60), CDPoint(175, 180)}, 0);
        Driver().Repaint();
        // A selection made by hand takes both steps, the mark on each line and the selection level
        // of the manager.
        if (selectedBefore) {
            for (CLine* line : lines)
                line->SetSnap(1);
            Manage().SetSnapLev(1);
        }
        const std::vector<Shape> drawing = Drawing();
        const int operations = Manage().GetOpCount();

        MainFrame()->m_nPickMode = 0;
        ASSERT_TRUE(Driver().Start("CCom32"));
        if (!selectedBefore) {
            // With nothing selected the command first lets the user pick. The finish below ends
            // that phase and not the command.
            EXPECT_EQ(Driver().Command()->m_bSelectPhase, 1);
            for (double y : {100.0, 120.0, 140.0})
                Driver().Click(CDPoint(110, y));
            Driver().Finish();
        }
        auto* command = static_cast<CCom32*>(Driver().Command());
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->m_bSelectEntered, 1);
        EXPECT_EQ(command->m_bSelectPhase, 0);
        ASSERT_NE(command->m_pCutList, nullptr);
        EXPECT_EQ(command->m_pCutList->GetCount(), 3);

        // The crossings with the line under the mouse are marked.
        Driver().Move(CDPoint(151, 70));
        // The mouse is one unit beside the cutter at x = 150, near enough to find it. It crosses
        // the lines at y = 100, 120 and 140, hence three marks.
        ASSERT_NE(command->m_pCrossPoints, nullptr);
        EXPECT_EQ(command->m_pCrossPoints->GetSize(), 3);

        EXPECT_EQ(Driver().Click(CDPoint(150, 70)), (DWORD_PTR)cutter);
        std::vector<std::vector<CDPoint>> halves;
        for (double y : {100.0, 120.0, 140.0}) {
            halves.push_back({CDPoint(100, y), CDPoint(150, y)});
            halves.push_back({CDPoint(150, y), CDPoint(200, y)});
        }
        const std::vector<Shape> cutters{ShapeOf(cutter), ShapeOf(second)};
        EXPECT_EQ(Drawing(), Joined(cutters, Lines(halves)));
        // The pieces take over the selection of the lines they replace, while both cutters stay
        // unselected. This is what allows a second cut without selecting again.
        for (CStroke* stroke : Driver().Entities())
            EXPECT_EQ(stroke->GetSnap(), stroke == cutter || stroke == second ? 0 : 1);
        // Three lines cut in two. The list must now hold the new pieces and no longer the erased
        // lines.
        EXPECT_EQ(command->m_pCutList->GetCount(), 6);
        // The undo and redo happen while the command is running, so the second cut below also
        // shows that the command can go on after them.
        ExpectOneUndoStep(drawing, {lines[0], lines[1], lines[2]}, operations);

        // A second cutting line cuts the new pieces.
        const std::vector<Shape> cutOnce = Drawing();
        Driver().Repaint();
        EXPECT_EQ(Driver().Click(CDPoint(175, 70)), (DWORD_PTR)second);
        std::vector<std::vector<CDPoint>> pieces;
        // Only the right halves reach x = 175: 150 to 200 becomes 150 to 175 and 175 to 200, and
        // the left halves keep their points. That makes three pieces for each y, nine in all.
        for (double y : {100.0, 120.0, 140.0}) {
            pieces.push_back({CDPoint(100, y), CDPoint(150, y)});
            pieces.push_back({CDPoint(150, y), CDPoint(175, y)});
            pieces.push_back({CDPoint(175, y), CDPoint(200, y)});
        }
        EXPECT_EQ(Drawing(), Joined(cutters, Lines(pieces)));
        int selected = 0;
        for (CStroke* stroke : Driver().Entities())
            selected += stroke->GetSnap() == 1;
        EXPECT_EQ(selected, 9);
        // This undo takes back the second cut alone: the six halves of the first cut return, not
        // the three whole lines.
        ASSERT_TRUE(Driver().Undo());
        EXPECT_EQ(Drawing(), cutOnce);
        ASSERT_TRUE(Driver().Redo());

        // Ending clears the selection.
        Driver().Cancel();
        // Checked before the cleanup below, which selects every entity again in order to erase it.
        for (CStroke* stroke : Driver().Entities())
            EXPECT_EQ(stroke->GetSnap(), 0);
        for (CStroke* stroke : Driver().Entities())
            stroke->SetSnap(1);
        Manage().EraseSnapedStroke(0, 1, 0);
    }
}

// A circle cuts each line it crosses twice; the pieces keep the lines' properties.
TEST_F(CuttingCommandsTest, CutAtCrossingsWithACircle)
{
    std::vector<CLine*> lines;
    for (double y : {100.0, 120.0, 140.0}) {
        lines.push_back(AddLine({CDPoint(100, y), CDPoint(200, y)}));
        lines.back()->SetSnap(1);
    }
    Manage().SetSnapLev(1);
    CDPoint centre(150, 120);
    // Centre (150, 120) and radius 30, so the circle spans y = 90 to 150 and crosses all three
    // lines.
    CStroke* circle = Add(new CArc(&centre, 30.0, 0, 0.0, 0.0));
    Driver().Repaint();
    const std::vector<Shape> drawing = Drawing();
    const int operations = Manage().GetOpCount();
    ASSERT_TRUE(Driver().Start("CCom32"));
    // One unit outside the circle at y = 150 and 11 away from the nearest line, so the pick can
    // only mean the circle.
    EXPECT_EQ(Driver().Click(CDPoint(150, 151)), (DWORD_PTR)circle);
    std::vector<std::vector<CDPoint>> pieces;
    for (double y : {100.0, 120.0, 140.0}) {
        // Half the chord at height y. For y = 120 it is 30, giving cuts at x = 120 and 180; for y
        // = 100 and 140 it is the root of 900 - 400, about 22.36, giving cuts near 127.64 and
        // 172.36.
        const double half = std::sqrt(30.0 * 30.0 - (y - 120.0) * (y - 120.0));
        pieces.push_back({CDPoint(100, y), CDPoint(150 - half, y)});
        pieces.push_back({CDPoint(150 - half, y), CDPoint(150 + half, y)});
        pieces.push_back({CDPoint(150 + half, y), CDPoint(200, y)});
    }
    EXPECT_EQ(Drawing(), Joined({ShapeOf(circle)}, Lines(pieces)));
    ExpectOneUndoStep(drawing, {lines[0], lines[1], lines[2]}, operations);
}

// A text has no crossings to offer as a cutter. Unlike the finish of CCom31 on a text, this click
// doesn't count as an operation, and the line stays selected so that another cutter can be
// clicked.
TEST_F(CuttingCommandsTest, CutAtCrossingsWithATextChangesNothing)
{
    CLine* line = AddLine({CDPoint(100, 100), CDPoint(200, 100)});
    Add(new CText("ABC", CDPoint(140, 95), 5.0, 10.0, 0.0, 0.0, 8));
    Driver().Repaint();
    line->SetSnap(1);
    Manage().SetSnapLev(1);
    const std::vector<Shape> drawing = Drawing();
    const int operations = Manage().GetOpCount();
    ASSERT_TRUE(Driver().Start("CCom32"));
    Driver().Click(CDPoint(145, 100));
    EXPECT_EQ(Drawing(), drawing);
    EXPECT_EQ(Manage().GetOpCount(), operations);
    EXPECT_EQ(line->GetSnap(), 1);
}

// The crossing marks come off pixel for pixel when the mouse leaves the cutting line.
TEST_F(CuttingCommandsTest, CrossingMarksAreErasedWhenTheMouseMovesOn)
{
    for (double y : {100.0, 120.0})
        AddLine({CDPoint(100, y), CDPoint(200, y)})->SetSnap(1);
    Manage().SetSnapLev(1);
    AddLine({CDPoint(150, 60), CDPoint(150, 180)}, 0);
    // At x = 300 it lies beyond the lines, which end at x = 200. The mouse finds an entity here
    // but there is no crossing to mark.
    AddLine({CDPoint(300, 60), CDPoint(300, 180)}, 0);   // crosses nothing
    Driver().Repaint();
    CRasterSurface& raster = Raster();
    // Taken before the command starts, so it holds no marks; the view must return to exactly this
    // once the mouse is on the line that crosses nothing.
    const std::vector<uint32_t> blank = raster.Snapshot();
    ASSERT_TRUE(Driver().Start("CCom32"));
    Driver().Move(CDPoint(151, 70));
    EXPECT_NE(raster.Snapshot(), blank);
    Driver().Move(CDPoint(299, 70));
    EXPECT_TRUE(raster.Snapshot() == blank);
    Driver().Move(CDPoint(151, 70));
    Driver().Repaint();   // a repaint forgets the marks; the next move draws them afresh
    Driver().Move(CDPoint(152, 70));
}

// ---- Trim ---------------------------------------------------------------------------------------

TEST_F(CuttingCommandsTest, TrimCutsOrExtendsThePickedSegmentToTheBoundary)
{
    const CDPoint s(100, 100), e(200, 100);
    const struct {
        const char* name;
        std::vector<CDPoint> line;
        // Chooses the segment and also the side that is kept: the part of the segment on which the
        // pick lies survives.
        CDPoint pick;
        std::vector<CDPoint> bound;   // a polyline; empty: a circle about (150, 100) of radius 20
        // Picks the boundary and, where it crosses the segment twice, decides which crossing
        // counts.
        CDPoint boundClick;
        // If the trimmed end lies inside the polyline, the rest becomes a polyline of its own.
        // Picking the first segment at x = 120 with the boundary at x = 150 keeps 100 to 150,
        // drops 150 to 200, and leaves the part from the bend on as a second chain.
        std::vector<std::vector<CDPoint>> result;
    } cases[] = {
        {"picked left of the boundary", {s, e}, CDPoint(120, 100), {CDPoint(150, 50), CDPoint(150, 150)},
         CDPoint(150, 60), {{s, CDPoint(150, 100)}}},
        {"picked right of the boundary", {s, e}, CDPoint(180, 100), {CDPoint(150, 50), CDPoint(150, 150)},
         CDPoint(150, 60), {{CDPoint(150, 100), e}}},
        {"boundary beyond the end", {s, e}, CDPoint(120, 100), {CDPoint(220, 50), CDPoint(220, 150)},
         CDPoint(220, 60), {{s, CDPoint(220, 100)}}},
        {"boundary before the start", {s, e}, CDPoint(180, 100), {CDPoint(80, 50), CDPoint(80, 150)},
         CDPoint(80, 60), {{CDPoint(80, 100), e}}},
        {"first segment of a bent polyline", {s, e, CDPoint(200, 200)}, CDPoint(120, 100),
         {CDPoint(150, 50), CDPoint(150, 150)}, CDPoint(150, 60),
         {{s, CDPoint(150, 100)}, {e, CDPoint(200, 200)}}},
        {"kept side towards the bend", {s, e, CDPoint(200, 200)}, CDPoint(180, 100),
         {CDPoint(150, 50), CDPoint(150, 150)}, CDPoint(150, 60), {{CDPoint(150, 100), e, CDPoint(200, 200)}}},
        {"inner segment", {CDPoint(100, 0), s, e, CDPoint(200, 200)}, CDPoint(120, 100),
         {CDPoint(150, 50), CDPoint(150, 150)}, CDPoint(150, 60),
         {{CDPoint(100, 0), s, CDPoint(150, 100)}, {e, CDPoint(200, 200)}}},
        {"circle boundary, crossing nearest the click", {s, e}, CDPoint(110, 100), {}, CDPoint(140, 118),
         {{s, CDPoint(130, 100)}}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        Manage().ClearUndoList();
        CLine* line = AddLine(entry.line);
        CDPoint centre(150, 100);
        // The circle crosses the line at x = 130 and 170. The click at (140, 118) is about 20.6
        // from the first crossing and 35 from the second, so the trim ends at 130.
        CStroke* bound = entry.bound.empty() ? Add(new CArc(&centre, 20.0, 0, 0.0, 0.0))
                                             : AddLine(entry.bound, 0);
        Driver().Repaint();
        const std::vector<Shape> drawing = Drawing();
        const int operations = Manage().GetOpCount();
        const int ended = Driver().EndedCommands();

        ASSERT_TRUE(Driver().Start("CCom33"));
        EXPECT_EQ(Driver().Click(entry.pick), (DWORD_PTR)line);
        // The picked polyline stays selected while the command waits for the boundary.
        EXPECT_EQ(line->GetSnap(), 1);
        Driver().Move(entry.boundClick);
        EXPECT_EQ(Driver().Command()->m_nMoveStat, kMoveDrawn);
        EXPECT_EQ(Driver().Click(entry.boundClick), (DWORD_PTR)bound);
        ASSERT_NE(Driver().Command(), nullptr);   // the command stays for the next trim
        // Back to the state before the pick, ready for another segment.
        EXPECT_EQ(Driver().Command()->m_nCT, 0);
        EXPECT_EQ(Driver().EndedCommands(), ended);
        // The boundary comes first although it was added after the line: the line is erased and
        // what is left of it is appended as new entities.
        EXPECT_EQ(Drawing(), Joined({ShapeOf(bound)}, Lines(entry.result)));
        ExpectOneUndoStep(drawing, {line}, operations);
        Driver().Cancel();
        for (CStroke* stroke : Driver().Entities())
            stroke->SetSnap(1);
        Manage().EraseSnapedStroke(0, 1, 0);
    }
}

// A boundary on the picked segment itself, or one parallel to it, gives no trim: the click is refused
// and no preview stays on the screen; a boundary that does cross trims as usual afterwards.
TEST_F(CuttingCommandsTest, TrimRefusesTheSameSegmentAndAParallelBoundary)
{
    CLine* line = AddLine({CDPoint(100, 100), CDPoint(200, 100)});
    AddLine({CDPoint(100, 130), CDPoint(200, 130)}, 0);   // parallel
    // Ends at y = 80, short of the picked line at y = 100. The trim works with the boundary's
    // extension, which meets the line at (150, 100).
    CLine* cross = AddLine({CDPoint(150, 50), CDPoint(150, 80)}, 0);
    Driver().Repaint();
    CRasterSurface& raster = Raster();
    const std::vector<Shape> drawing = Drawing();
    const int operations = Manage().GetOpCount();

    ASSERT_TRUE(Driver().Start("CCom33"));
    ASSERT_EQ(Driver().Click(CDPoint(120, 100)), (DWORD_PTR)line);
    // Includes whatever the pick itself has drawn, so a later match means that the preview alone
    // was taken off.
    const std::vector<uint32_t> picked = raster.Snapshot();
    auto* command = static_cast<CCom33*>(Driver().Command());

    // The same segment.
    EXPECT_EQ(Driver().Click(CDPoint(180, 100)), 0u);
    // A crossing boundary shows a preview; the parallel one takes it off and shows none.
    Driver().Move(CDPoint(150, 75));
    EXPECT_EQ(command->m_nMoveStat, kMoveDrawn);
    EXPECT_NE(raster.Snapshot(), picked);
    Driver().Move(CDPoint(150, 128));
    EXPECT_EQ(command->m_nMoveStat, kMoveNothingDrawn);
    EXPECT_TRUE(raster.Snapshot() == picked);
    EXPECT_EQ(Driver().Click(CDPoint(150, 128)), 0u);
    // A refused click keeps the pick, so the user can go straight on to another boundary.
    EXPECT_EQ(command->m_nCT, 1);
    EXPECT_EQ(Drawing(), drawing);
    EXPECT_EQ(Manage().GetOpCount(), operations);

    // The crossing line still trims, at its own crossing.
    Driver().Move(CDPoint(150, 75));
    EXPECT_EQ(Driver().Click(CDPoint(150, 75)), (DWORD_PTR)cross);
    // The parallel line and the crossing line are entries 0 and 1; the trimmed line was appended
    // behind them. The pick at x = 120 keeps the left part.
    EXPECT_EQ(Drawing()[2], Lines({{CDPoint(100, 100), CDPoint(150, 100)}})[0]);
    // One operation in all: the two refused clicks used none.
    EXPECT_EQ(Manage().GetOpCount(), operations + 1);
}

// A pick left without a boundary is let go at the finish: the next trim erases only its own polyline.
TEST_F(CuttingCommandsTest, TrimLetsGoOfAnAbandonedPick)
{
    CLine* first = AddLine({CDPoint(100, 100), CDPoint(200, 100)});
    CLine* second = AddLine({CDPoint(100, 140), CDPoint(200, 140)});
    AddLine({CDPoint(150, 50), CDPoint(150, 180)}, 0);
    Driver().Repaint();
    ASSERT_TRUE(Driver().Start("CCom33"));
    EXPECT_EQ(Driver().Click(CDPoint(120, 100)), (DWORD_PTR)first);
    Driver().Finish();
    // The trim erases the selected polyline, so a first line still selected would disappear
    // together with the second.
    EXPECT_EQ(first->GetSnap(), 0);
    EXPECT_EQ(Driver().Command()->m_nCT, 0);
    EXPECT_EQ(Driver().Click(CDPoint(120, 140)), (DWORD_PTR)second);
    Driver().Click(CDPoint(150, 60));
    const std::vector<Shape> drawing = Drawing();
    // The first line, the boundary and what is left of the second line, in this order. With the
    // first line erased as well there would be only two.
    ASSERT_EQ(drawing.size(), 3u);
    EXPECT_EQ(drawing[0], ShapeOf(first));
    EXPECT_EQ(drawing[2], Lines({{CDPoint(100, 140), CDPoint(150, 140)}})[0]);
}

TEST_F(CuttingCommandsTest, CaptionsAndGuides)
{
    const struct {
        const char* name;
        const char* caption;
    } commands[] = {{"CCom31", "任意点でカット"}, {"CCom32", "他の線との交点でカット"}, {"CCom33", "ﾄﾘﾐﾝｸﾞ"}};
    for (const auto& entry : commands) {
        SCOPED_TRACE(entry.name);
        ASSERT_TRUE(Driver().Start(entry.name));
        EXPECT_EQ(Driver().Command()->GetComCaption(), CString(entry.caption));
        CString guide;
        // The text is fetched right after the start, before any input; it has to be there but its
        // wording is left open.
        Driver().Command()->GetGuideString(guide);
        EXPECT_FALSE(guide.IsEmpty());
        Driver().Cancel();
    }
}

} // namespace
