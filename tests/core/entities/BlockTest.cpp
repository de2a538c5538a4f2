// Tests of the block entity: the display transform, moving and turning, the source copies, the hit
// tests on the display copy, the own line-type and layer tables with the renumbering of the entities,
// and copies that keep those tables.
#include "core/entities/Block.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/Layer.h"
#include "core/linetypes/LayerActivation.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace {

// Absolute tolerance for coordinates, angles and distances that went through rotation or scaling;
// values merely copied are compared exactly with EXPECT_EQ instead.
constexpr double kTolerance = 1e-6;

// Returns a raw pointer because most callers hand the line straight to a CMyObList; a caller that
// keeps it must wrap it in a unique_ptr, as the polygon hit tests do. The default scale of 100 is
// the number the scale tests divide by.
CLine* MakeLine(std::vector<CDPoint> points, int lineType = 0, int layer = 0, int scale = 100)
{
    auto* line = new CLine(lineType, layer, scale, 0);
    for (const CDPoint& p : points)
        line->AddPt(p.x, p.y);
    return line;
}

// A block holding one polyline through points.
std::unique_ptr<CBlock> BlockOf(std::vector<CDPoint> points)
{
    // The list goes into the block's constructor, so a test reaches it again through
    // GetSourceList().
    auto* list = new CMyObList;
    list->AddTail(MakeLine(std::move(points)));
    return std::make_unique<CBlock>(CString("B"), list);
}

// Copies the points out by value, so the result outlives the stroke. A null stroke or one that is
// not a CLine gives an empty vector, which means callers that index [0] rely on the stroke being a
// line with points.
std::vector<CDPoint> PointsOf(CStroke* stroke)
{
    auto* line = dynamic_cast<CLine*>(stroke);
    std::vector<CDPoint> points;
    if (line) {
        for (int i = 0; i < line->GetSize(); ++i)
            points.push_back(*line->GetPt(i));
    }
    return points;
}

// Compares x and y only, not the point's flag, and reports a mismatch without ending the test.
void ExpectNear(const CDPoint& got, const CDPoint& want)
{
    EXPECT_NEAR(got.x, want.x, kTolerance);
    EXPECT_NEAR(got.y, want.y, kTolerance);
}

// A dimension as the block sees one: stroke type 7 with a second line type.
class FakeDimension : public CStroke {
public:
    // Layer 0 and scale 100 match the defaults of MakeLine, so a list can mix both kinds and
    // differ in line type alone.
    FakeDimension(int lineType, int second) : CStroke(lineType, 0, 100, 0), m_second(second) {}
    UINT GetStrokeType() override { return kStrokeSize; }
    // Answers -1 for any property but the line type, the same value that stands for "the layer's
    // line type" in the renumbering test.
    int Get2ndProperty(UINT index) override { return index == kPropLineType ? m_second : -1; }
    // Other properties are ignored, so a renumbering of second layers, for instance, would leave
    // no trace here.
    void Set2ndProperty(UINT index, int value) override
    {
        if (index == kPropLineType)
            m_second = value;
    }
    int m_second;
};

} // namespace

// The display copy takes a source point through four steps in this order: subtract the base point,
// scale, turn, add the insertion point. In the first case (12, 0) less (10, 0) is (2, 0), doubled
// (4, 0), turned a quarter circle (0, 4), and placed at (100, 100) it is (100, 104). Another order
// would give another point.
TEST(BlockTest, DisplayCopyPlacesSourcePointsByTheTransform)
{
    struct Case {
        const char* what;
        CDPoint base, insert;   // B and P (stored negated)
        double sx, sy, rotate;
        CDPoint source, shown;
    };
    const Case cases[] = {
        {"the design's example", {10, 0}, {100, 100}, 2, 2, kPi / 2, {12, 0}, {100, 104}},
        {"identity", {0, 0}, {0, 0}, 1, 1, 0, {3, -4}, {3, -4}},
        {"moved only", {0, 0}, {5, 7}, 1, 1, 0, {1, 1}, {6, 8}},
        {"base point only", {2, 3}, {0, 0}, 1, 1, 0, {2, 3}, {0, 0}},
        {"scaled unevenly", {0, 0}, {0, 0}, 2, 3, 0, {1, 1}, {2, 3}},
        {"turned half a circle", {1, 0}, {10, 0}, 1, 1, kPi, {3, 0}, {8, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second point, one unit higher, just makes the polyline a real segment; the checks
        // look at the first point.
        auto block = BlockOf({c.source, CDPoint(c.source.x, c.source.y + 1.0)});
        // Both points are stored with their signs turned, so the readable values of the table are
        // negated here.
        block->m_ptBase = CDPoint(-c.base.x, -c.base.y);
        block->m_ptInsert = CDPoint(-c.insert.x, -c.insert.y);
        block->m_dScaleX = c.sx;
        block->m_dScaleY = c.sy;
        block->m_dRotate = c.rotate;
        // CreateShowStrokes() builds a new list that the caller has to release, hence the
        // OwnedList.
        const OwnedList show(block->CreateShowStrokes());
        ASSERT_EQ(show->GetCount(), 1);
        ExpectNear(PointsOf(show->GetFirstStroke())[0], c.shown);
        // The source stays as it was.
        ExpectNear(PointsOf(block->GetSourceList()->GetFirstStroke())[0], c.source);
    }
}

// The entity is built with line type 0, layer 0 and scale 100, so the 4, 7 and 50 seen on the copy
// can come only from the block. The override must stay on the copy: the source keeps its own
// values for the next display copy.
TEST(BlockTest, DisplayCopyTakesTheBlocksLineTypeLayerAndScaledScale)
{
    auto block = BlockOf({{0, 0}, {1, 1}});
    block->SetProperty(kPropLineType, 4);
    block->SetProperty(kPropLayer, 7);
    block->m_dScaleX = 2.0;
    const OwnedList show(block->CreateShowStrokes());
    CStroke* shown = show->GetFirstStroke();
    EXPECT_EQ(shown->GetLineType(), 4);
    EXPECT_EQ(shown->GetProperty(kPropLayer), 7);
    EXPECT_EQ(shown->GetScale(), 50);   // 100 / 2
    CStroke* source = block->GetSourceList()->GetFirstStroke();
    EXPECT_EQ(source->GetLineType(), 0);
    EXPECT_EQ(source->GetScale(), 100);
}

// The quotient 100 / sx has to be limited before it is turned into an int, since converting an
// out-of-range double is undefined. 100 / 1e-300 is about 1e302 and stops at the int maximum; its
// negative stops at the minimum and then becomes 1; 100 / 1e300 truncates to 0 and also becomes 1;
// 100 / 4 is simply 25.
TEST(BlockTest, DisplayCopyOfScalesNoIntHoldsKeepsTheScalePropertyInRange)
{
    // Scales read from a file: the entities' scale divided by them is held at the int range (0 and
    // below, and no number, become 1 through SetProperty).
    struct Case {
        double sx;
        int scale;
    };
    const Case cases[] = {
        {0.0, std::numeric_limits<int>::max()},
        {1e-300, std::numeric_limits<int>::max()},
        {-1e-300, 1},
        {std::numeric_limits<double>::quiet_NaN(), 1},
        {1e300, 1},
        {4.0, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sx);
        auto block = BlockOf({{1, 1}, {2, 2}});
        block->m_dScaleX = c.sx;
        const OwnedList show(block->CreateShowStrokes());
        EXPECT_EQ(show->GetFirstStroke()->GetScale(), c.scale);
    }
}

// The sign is the point of this test: an offset of (5, 0) takes the extent from x 0..1 to x
// -5..-4. The move changes the block's placement, and the source points stay where they were.
TEST(BlockTest, OffsetMovesTheBlockByMinusD)
{
    auto block = BlockOf({{0, 0}, {1, 0}});
    CDPoint d(5.0, 0.0);
    block->Offset(&d, 0);
    ExpectNear(block->GetMinMax().start, CDPoint(-5.0, 0.0));
    ExpectNear(block->GetMinMax().end, CDPoint(-4.0, 0.0));
    // Starts at -1 so that the 0 expected below must have been written by GetOldPoint().
    int index = -1;
    double dist = 0.0;
    CDPoint from(0.0, 0.0);
    // The point returned is the insertion point at distance 5, although the polyline's other end,
    // shown at (-4, 0), is nearer to the origin.
    ExpectNear(block->GetOldPoint(&from, index, dist), CDPoint(-5.0, 0.0));
    EXPECT_EQ(index, 0);
    EXPECT_NEAR(dist, 5.0, kTolerance);
    ExpectNear(PointsOf(block->GetSourceList()->GetFirstStroke())[0], CDPoint(0.0, 0.0));
}

// Turning a block changes two fields and leaves the source alone. P = (10, 0) lies (5, 0) from the
// centre; a quarter turn makes that (0, 5), so P becomes (5, 5). The source point (1, 0), turned
// by the new angle to (0, 1) and added to P, is then shown at (5, 6).
TEST(BlockTest, RotTurnsTheInsertionPointAboutTheCentreAndAddsTheAngle)
{
    auto block = BlockOf({{1, 0}, {2, 0}});
    block->m_ptInsert = CDPoint(-10.0, 0.0);   // P = (10, 0)
    CDPoint centre(5.0, 0.0);
    block->Rot(&centre, kPi / 2);
    EXPECT_NEAR(block->m_dRotate, kPi / 2, kTolerance);
    ExpectNear(block->m_ptInsert, CDPoint(-5.0, -5.0));   // P = (5, 5)
    const OwnedList show(block->CreateShowStrokes());
    ExpectNear(PointsOf(show->GetFirstStroke())[0], CDPoint(5.0, 6.0));
}

// GetListCopy() places the source by its arguments alone: (2, 1) scaled by 0.25 and 0.5 is (0.5,
// 0.5), and at (10, 0) it becomes (10.5, 0.5). The copy's scale property comes from the x factor
// only and does not use the entity's 100: 1 / 0.25 + 0.5 is 4.5, truncated to 4.
TEST(BlockTest, GetListCopyScalesMirrorsAndMovesTheSource)
{
    struct Case {
        double sx, sy;
        CDPoint first;   // of the source point (2, 1), the copy placed at (10, 0)
        int scale;
    };
    const Case cases[] = {
        {1, 1, {12, 1}, 1},    // 1 / 1 + 0.5
        {-1, 1, {8, 1}, 1},    // mirrored on the y axis; -1 + 0.5 truncated is 0, held at 1
        {1, -1, {12, -1}, 1},  // mirrored on the x axis
        {2, 1, {14, 1}, 1},    // 1 / 2 + 0.5 = 1
        {0.25, 0.5, {10.5, 0.5}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sx << " " << c.sy);
        auto block = BlockOf({{2, 1}, {3, 4}});
        // The insertion point and angle get values that would clearly shift the result if they
        // were applied.
        block->m_ptInsert = CDPoint(-50.0, -50.0);   // not used
        block->m_dRotate = 1.0;                      // not used
        CDPoint p(10.0, 0.0);
        const OwnedList copy(block->GetListCopy(&p, c.sx, c.sy));
        ASSERT_NE(copy, nullptr);
        ExpectNear(PointsOf(copy->GetFirstStroke())[0], c.first);
        EXPECT_EQ(copy->GetFirstStroke()->GetScale(), c.scale);
    }
    auto block = BlockOf({{2, 1}});
    // Without a source list the result is null and not an empty list, so callers must check before
    // using it.
    block->SetStrokeList(nullptr);
    CDPoint p(0.0, 0.0);
    EXPECT_EQ(block->GetListCopy(&p, 1.0, 1.0), nullptr);
}

// The source square lies at the origin and the display copy 100 units away on both axes. Tests
// near the origin therefore tell the two apart: the last rectangle covers the source square
// exactly and must still miss.
TEST(BlockTest, HitTestsWorkOnTheDisplayCopy)
{
    // A square of 10 mm at (100, 100) .. (110, 110).
    auto block = BlockOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    block->m_ptInsert = CDPoint(-100.0, -100.0);
    const CVect extent = block->GetMinMax();
    ExpectNear(extent.start, CDPoint(100, 100));
    ExpectNear(extent.end, CDPoint(110, 110));

    struct RectCase {
        CVect rect;
        int inside;
    };
    const RectCase rects[] = {
        {CVect(90, 90, 120, 120), 1},
        {CVect(90, 90, 105, 120), 0},    // pokes out on the right
        {CVect(101, 90, 120, 120), 0},   // and on the left
        {CVect(0, 0, 10, 10), 0},
    };
    for (const RectCase& r : rects) {
        // Full containment gives 1 and anything less gives 0 in both modes, so the mode makes no
        // difference for these rectangles.
        for (int mode : {0, 1}) {
            SCOPED_TRACE(testing::Message() << r.rect.start.x << " " << r.rect.end.x << " mode " << mode);
            // The function takes a pointer to a non-const rectangle, so a fresh copy is passed for
            // each mode.
            CVect rect = r.rect;
            EXPECT_EQ(block->IsStrokeRgnRect(&rect, mode), r.inside);
        }
    }

    // A vertical line at x = 105 that enters through the bottom side and leaves through the top.
    CVect crossing(CDPoint(105, 90), CDPoint(105, 120));
    EXPECT_EQ(block->IsStrokeCross(&crossing, 0.001), 1);
    // Starts on a corner of the source square, so a test against the source instead of the display
    // copy would report a hit.
    CVect apart(CDPoint(0, 0), CDPoint(5, 5));
    EXPECT_EQ(block->IsStrokeCross(&apart, 0.001), 0);

    std::unique_ptr<CLine> around(MakeLine({{90, 90}, {120, 90}, {120, 120}, {90, 120}, {90, 90}}));
    EXPECT_EQ(block->IsStrokeRgnPoly(around.get(), 1), 1);
    std::unique_ptr<CLine> far(MakeLine({{0, 0}, {5, 0}, {5, 5}, {0, 5}, {0, 0}}));
    EXPECT_EQ(block->IsStrokeRgnPoly(far.get(), 1), 0);
    // The right edge at x = 105 cuts the square in two; being partly inside the polygon is not
    // enough.
    std::unique_ptr<CLine> half(MakeLine({{90, 90}, {105, 90}, {105, 120}, {90, 120}, {90, 90}}));
    EXPECT_EQ(block->IsStrokeRgnPoly(half.get(), 1), 0);

    // One unit below the bottom side, between its ends, so the nearest point is the foot of the
    // perpendicular, (104, 100), and not a corner.
    CDPoint near(104.0, 99.0);
    int found = 0, inSegment = 0, index = 0;
    double dist = 0.0;
    CVect seg;
    const CDPoint on = block->GetOnlineNear(&near, found, dist, inSegment, &seg, index);
    ExpectNear(on, CDPoint(104.0, 100.0));
    EXPECT_NEAR(dist, 1.0, kTolerance);
}

// The three ways to duplicate a block differ in what they change: Copy() shifts the insertion
// point, CopyMagnify() sets new scales, and Clone() takes a whole new placement. Base point,
// insertion point, scales and angle all get distinct values so that a swapped field would show.
TEST(BlockTest, CopyAndCopyMagnifyAndClone)
{
    auto block = BlockOf({{1, 0}, {2, 0}});
    block->m_ptBase = CDPoint(-1.0, 0.0);
    block->m_ptInsert = CDPoint(-20.0, -30.0);
    block->m_dScaleX = 2.0;
    block->m_dScaleY = 3.0;
    block->m_dRotate = 0.5;
    block->SetProperty(kPropLineType, 3);
    block->SetProperty(kPropLayer, 6);
    block->SetGroupID(9);

    CDPoint d(5.0, -5.0);
    // Like Offset(), Copy() moves by minus d: P = (20, 30) less (5, -5) is (15, 35), stored as
    // (-15, -35).
    std::unique_ptr<CBlock> copy(static_cast<CBlock*>(block->Copy(&d)));
    EXPECT_EQ(copy->m_strName, CString("B"));
    ExpectNear(copy->m_ptInsert, CDPoint(-15.0, -35.0));   // P - d
    ExpectNear(copy->m_ptBase, block->m_ptBase);
    EXPECT_EQ(copy->m_dScaleX, 2.0);
    EXPECT_EQ(copy->m_dScaleY, 3.0);
    EXPECT_EQ(copy->m_dRotate, 0.5);
    EXPECT_EQ(copy->GetLineType(), 3);
    EXPECT_EQ(copy->GetProperty(kPropLayer), 6);
    EXPECT_EQ(copy->GetGroupID(), 9);
    // The list and the entities in it are both new, so changing or deleting one block cannot reach
    // the other's source.
    ASSERT_NE(copy->GetSourceList(), block->GetSourceList());
    ASSERT_EQ(copy->GetSourceList()->GetCount(), 1);
    EXPECT_NE(copy->GetSourceList()->GetFirstStroke(), block->GetSourceList()->GetFirstStroke());

    CDPoint about(100.0, 100.0);
    // The factors replace the scales 2 and 3 instead of multiplying them, which would give 8 and
    // 15. The insertion point also stays put, whatever centre is passed.
    std::unique_ptr<CBlock> magnified(static_cast<CBlock*>(block->CopyMagnify(CDPoint(4.0, 5.0), &about, 1)));
    EXPECT_EQ(magnified->m_dScaleX, 4.0);
    EXPECT_EQ(magnified->m_dScaleY, 5.0);
    ExpectNear(magnified->m_ptInsert, block->m_ptInsert);

    // The two points are given in the stored, negated form, followed by the angle and one factor
    // used for both axes.
    std::unique_ptr<CBlock> clone(block->Clone(CDPoint(-7.0, 0.0), CDPoint(-8.0, -9.0), 1.5, 0.25));
    ExpectNear(clone->m_ptBase, CDPoint(-7.0, 0.0));
    ExpectNear(clone->m_ptInsert, CDPoint(-8.0, -9.0));
    EXPECT_EQ(clone->m_dRotate, 1.5);
    EXPECT_EQ(clone->m_dScaleX, 0.25);
    EXPECT_EQ(clone->m_dScaleY, 0.25);
}

// The own table holds the used line types in the drawing's order, not in the order the entities
// use them. Here 3, 1 and 4 are used, so 1, 3 and 4 become entries 0, 1 and 2; an entity with line
// type 3 ends with 1, and the second line type 4 of the dimension ends with 2.
TEST(BlockTest, SetLineTypeArrayCopiesTheUsedLineTypesAndRenumbersTheEntities)
{
    CLTypeArray types;
    for (int i = 0; i < 5; ++i) {
        CString name;
        name.Format("type%d", i);
        types.Add(new CLineType2(name, i % 5, 1, RGB(i, 0, 0), RGB(255, 255, 255), 40 + i));   // stale ids
    }
    auto* list = new CMyObList;
    list->AddTail(MakeLine({{0, 0}, {1, 0}}, 3));
    list->AddTail(MakeLine({{0, 0}, {1, 0}}, 1));
    list->AddTail(MakeLine({{0, 0}, {1, 0}}, -1));   // the layer's line type: no entry
    list->AddTail(new FakeDimension(3, 4));          // the second line type counts too
    list->AddTail(MakeLine({{0, 0}, {1, 0}}, 9));    // outside the table: stays
    // The block works on this very list, so the pointer is used again below to see the renumbered
    // entities.
    CBlock block(CString("B"), list);
    block.SetLineTypeArray(&types);

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<CLineType2*>(types.GetAt(i))->m_id, i) << "the drawing's table is renumbered";
    CLTypeArray* own = block.GetLineTypeArray();
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(own->GetSize(), 3);
    const char* names[] = {"type1", "type3", "type4"};
    for (int k = 0; k < 3; ++k) {
        auto* type = static_cast<CLineType2*>(own->GetAt(k));
        EXPECT_EQ(type->m_name, CString(names[k]));
        EXPECT_EQ(type->m_id, k);
        EXPECT_NE(type, types.GetAt(k)) << "a copy, not the drawing's";
    }
    const auto entities = ListEntities(*list);
    EXPECT_EQ(entities[0]->GetLineType(), 1);
    EXPECT_EQ(entities[1]->GetLineType(), 0);
    EXPECT_EQ(entities[2]->GetLineType(), -1);
    EXPECT_EQ(entities[3]->GetLineType(), 1);
    EXPECT_EQ(entities[3]->Get2ndProperty(kPropLineType), 2);
    EXPECT_EQ(entities[4]->GetLineType(), 9);

    // Built again from the same drawing table: the old own table goes, the entities now refer to its
    // entries by index, which are the drawing's first three.
    int count = 0;
    // Appends one entry to the existing table, which grows from 3 to 4, and raises the caller's
    // counter from 0 to 1.
    block.AddLineType(&types, 0, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(own->GetSize(), 4);
    types.InitLType();
}

// Layers are gathered like line types: used layers in table order, one entry however many entities
// share it. Layers 5, 2 and 5 give the table {2, 5}, so the entities end with 1, 0 and 1. Name,
// export name and dependent line type are carried over, visibility is not.
TEST(BlockTest, SetLayersCopiesTheUsedLayersAndRenumbersTheEntities)
{
    CLayerActivation layers;   // the default table: every layer of a drawing
    layers.GetLayer(2)->SetExportName("WALLS");
    layers.GetLayer(2)->SetDependLinetypeId(4);
    layers.GetLayer(5)->m_name = "grid";
    layers.GetLayer(5)->m_visible = 0;   // not taken: the new layers keep the constructor's settings
    auto* list = new CMyObList;
    list->AddTail(MakeLine({{0, 0}, {1, 0}}, 0, 5));
    list->AddTail(MakeLine({{0, 0}, {1, 0}}, 0, 2));
    list->AddTail(MakeLine({{0, 0}, {1, 0}}, 0, 5));
    CBlock block(CString("B"), list);
    block.SetLayers(&layers);

    CLayerActivation* own = block.GetLayers();
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(own->GetCount(), 2);
    EXPECT_EQ(own->GetLayer(0)->m_id, 0);
    EXPECT_EQ(own->GetLayer(0)->GetExportName(), CString("WALLS"));
    EXPECT_EQ(own->GetLayer(0)->GetDependLinetypeId(), 4);
    EXPECT_EQ(own->GetLayer(1)->m_id, 1);
    EXPECT_EQ(own->GetLayer(1)->m_name, CString("grid"));
    EXPECT_EQ(own->GetLayer(1)->m_visible, 1);
    const auto entities = ListEntities(*list);
    EXPECT_EQ(entities[0]->GetProperty(kPropLayer), 1);
    EXPECT_EQ(entities[1]->GetProperty(kPropLayer), 0);
    EXPECT_EQ(entities[2]->GetProperty(kPropLayer), 1);
}

// The one entity uses line type 1 and layer 3, so both own tables shrink to a single entry and
// both of its indices become 0. A copy that kept the indices but lost the tables would then point
// at the wrong entries.
TEST(BlockTest, CopiesKeepTheOwnTables)
{
    CLTypeArray types;
    types.Add(new CLineType2("solid", kStyleSolid, 1, RGB(0, 0, 0), RGB(255, 255, 255), 0));
    types.Add(new CLineType2("dashed", kStyleDashed, 2, RGB(255, 0, 0), RGB(0, 0, 255), 1));
    CLayerActivation layers;
    auto* list = new CMyObList;
    list->AddTail(MakeLine({{0, 0}, {1, 0}}, 1, 3));
    auto block = std::make_unique<CBlock>(CString("B"), list);
    block->SetLineTypeArray(&types);
    block->SetLayers(&layers);
    // From here on the line types are read only through the tables of the blocks.
    types.InitLType();

    CDPoint none(0.0, 0.0);
    std::unique_ptr<CBlock> copy(static_cast<CBlock*>(block->Copy(&none)));
    std::unique_ptr<CBlock> magnified(static_cast<CBlock*>(block->CopyMagnify(CDPoint(2, 2), &none, 0)));
    std::unique_ptr<CBlock> clone(block->Clone(none, none, 0.0, 1.0));
    // Taken by value before the block goes, because the default name of the layer is not spelled
    // out in this test.
    const CString layerName = block->GetLayers()->GetLayer(0)->m_name;
    block.reset();   // the copies own their tables
    for (CBlock* b : {copy.get(), magnified.get(), clone.get()}) {
        ASSERT_NE(b->GetLineTypeArray(), nullptr);
        ASSERT_EQ(b->GetLineTypeArray()->GetSize(), 1);
        auto* type = static_cast<CLineType2*>(b->GetLineTypeArray()->GetAt(0));
        EXPECT_EQ(type->m_name, CString("dashed"));
        // The second colour is checked as well as the name, so a copy that rebuilt the entry from
        // part of its fields would fail.
        EXPECT_EQ(type->m_revColor, RGB(0, 0, 255));
        ASSERT_NE(b->GetLayers(), nullptr);
        ASSERT_EQ(b->GetLayers()->GetCount(), 1);
        EXPECT_EQ(b->GetLayers()->GetLayer(0)->m_name, layerName);
        EXPECT_EQ(b->GetLayers()->GetLayer(0)->m_id, 0);
        EXPECT_EQ(b->GetSourceList()->GetFirstStroke()->GetLineType(), 0);
        EXPECT_EQ(b->GetSourceList()->GetFirstStroke()->GetProperty(kPropLayer), 0);
    }
    EXPECT_NE(copy->GetLineTypeArray(), clone->GetLineTypeArray());

    // A block without tables gives copies without them.
    auto plain = BlockOf({{0, 0}});
    std::unique_ptr<CBlock> plainCopy(static_cast<CBlock*>(plain->Copy(&none)));
    EXPECT_EQ(plainCopy->GetLineTypeArray(), nullptr);
    EXPECT_EQ(plainCopy->GetLayers(), nullptr);
}

// Mirroring on the y axis would take (1, 1) to (-1, 1), so the unchanged point shows that the call
// has no effect on the source. TransformIntoLines() gives null for a block, which callers have to
// expect.
TEST(BlockTest, StrokeTypeAndBaseBehaviours)
{
    auto block = BlockOf({{0, 0}, {1, 1}});
    EXPECT_EQ(block->GetStrokeType(), (UINT)kStrokeBlock);
    CVect axis(CDPoint(0, 0), CDPoint(0, 1));
    block->Mirror(&axis);   // does nothing for a block
    ExpectNear(PointsOf(block->GetSourceList()->GetFirstStroke())[1], CDPoint(1, 1));
    EXPECT_EQ(block->TransformIntoLines(), nullptr);
}
