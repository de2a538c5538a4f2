// The mesh area of a net: the cells of a regular net, a single row or column of ropes included, are
// worked out directly and agree with the cells found by building the polygons that the main ropes enclose
// (area, overlap, top fold, the cells handed over), and ropes that do not make a regular net still go
// through the polygons, each cell once (two nets apart, a rope drawn twice).
#include "slopeworks/nets/RocknetSuuryouData.h"

#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"
#include "core/hostlink/ArchiveVersion.h"
#include "slopeworks/nets/Com130Setting.h"
#include "tests/slopeworks/nets/NetPartsFolder.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<std::pair<double, double>>;

CLine* MainRope(Points points, int scale = 200)
{
    auto* line = new CLine(0, 0, scale, 0);
    for (auto [x, y] : points)
        line->AddPt(x, y);
    line->SetEntName("ROPE#φ16#MAIN");
    return line;
}

// Vertical ropes at xs from the top overhang down to the lowest of ys, horizontal ropes at ys with
// overhangs at both ends, paper mm.
OwnedList RopeNet(const std::vector<double>& xs, const std::vector<double>& ys, double overhang)
{
    OwnedList list(new CMyObList);
    const auto [low, high] = std::minmax_element(ys.begin(), ys.end());
    const auto [left, right] = std::minmax_element(xs.begin(), xs.end());
    for (double x : xs)
        list->AddTail(MainRope({{x, *high + overhang}, {x, *low}}));
    for (double y : ys)
        list->AddTail(MainRope({{*left - overhang, y}, {*right + overhang, y}}));
    return list;
}

// The development drawing of a design changed from the defaults by change.
OwnedList Generated(const std::function<void(CCom130Setting&)>& change)
{
    CCom130Setting setting;
    change(setting);
    OwnedList drawing(setting.MakeBlockData());
    setting.m_blockData = nullptr;
    return drawing;
}

struct Cell {
    CVect box;
    double area;
    bool top;
    unsigned fill;
};

// The cells handed over, top row first and left to right, each with its IsTopCell answer.
std::vector<Cell> Cells(CRocknetSuuryouData& q, CMyObList& list)
{
    std::vector<Cell> cells;
    for (CStroke* entity : ListEntities(list)) {
        auto* cell = static_cast<CLine*>(entity);
        EXPECT_TRUE(cell->IsPolygon());
        cells.push_back({cell->GetMinMax(), std::fabs(cell->GetArea()), q.IsTopCell(cell, &list) == 1,
                         (unsigned)cell->GetFillColor()});
    }
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        if (std::fabs(a.box.start.y - b.box.start.y) > 1e-6)
            return a.box.start.y > b.box.start.y;
        return a.box.start.x < b.box.start.x;
    });
    return cells;
}

using CellsFound = CRocknetSuuryouData::CellsFound;

// The area and the cells of list agree with those found through the polygons, and were found as said;
// returns the number of cells.
int ExpectSameAsPolygons(CMyObList* list, const std::string& name, CellsFound found)
{
    SCOPED_TRACE(name);
    CRocknetSuuryouData q;
    q.m_overlap = 0.25;
    q.m_topFold = 0.4;
    OwnedList fast(new CMyObList), polygons(new CMyObList);
    const double reference = q.CalcNetAreaByPolygons(list, polygons.get());
    const CString remark = q.m_areaRemark;
    q.m_areaRemark.Empty();
    const double area = q.CalcNetArea(list, fast.get());
    EXPECT_EQ(q.m_cellsFound, found);
    EXPECT_NEAR(area, reference, 1e-9 * std::fabs(reference));
    EXPECT_EQ(q.m_areaRemark, remark);
    EXPECT_DOUBLE_EQ(q.CalcNetArea(list, nullptr), area);

    const std::vector<Cell> expected = Cells(q, *polygons);
    const std::vector<Cell> cells = Cells(q, *fast);
    EXPECT_EQ(cells.size(), expected.size());
    for (size_t i = 0; i < std::min(cells.size(), expected.size()); ++i) {
        const Cell& c = cells[i];
        const Cell& e = expected[i];
        const double size = std::max(e.box.end.x - e.box.start.x, e.box.end.y - e.box.start.y);
        for (auto [got, want] : {std::pair{c.box.start.x, e.box.start.x}, {c.box.start.y, e.box.start.y},
                                 {c.box.end.x, e.box.end.x}, {c.box.end.y, e.box.end.y}})
            EXPECT_NEAR(got, want, 1e-9 * size) << "cell " << i;
        EXPECT_NEAR(c.area, e.area, 1e-9 * e.area) << "cell " << i;
        EXPECT_EQ(c.top, e.top) << "cell " << i;
        EXPECT_EQ(c.fill, e.fill) << "cell " << i;
    }
    return (int)expected.size();
}

} // namespace

TEST(NetAreaTest, GeneratedNetsAgreeWithThePolygons)
{
    const StaticGuard<int> version(g_archiveVersionForOcx, 500);
    NetPartsFolder folder;
    struct Design {
        const char* name;
        std::function<void(CCom130Setting&)> change;
        int cells;
        CellsFound found = CellsFound::FromGrid;    // every design's ropes make a regular net
    };
    const std::vector<Design> designs = {
        {"the defaults", [](CCom130Setting&) {}, 15},
        // The example's net: the defaults drawn at 1:100.
        {"the example", [](CCom130Setting& s) { s.SetScale(100); }, 15},
        {"one cell", [](CCom130Setting& s) { s.m_vCount = 2; s.m_hCount = 2; }, 1},
        {"a row", [](CCom130Setting& s) { s.m_vCount = 7; s.m_hCount = 2; }, 6},
        {"a column", [](CCom130Setting& s) { s.m_vCount = 2; s.m_hCount = 5; }, 4},
        // The centre of the whole net lies on a crossing of ropes.
        {"three by three", [](CCom130Setting& s) { s.m_vCount = 3; s.m_hCount = 3; }, 4},
        {"pocket form, large", [](CCom130Setting& s) { s.SetPatternID(1, 2); s.m_vCount = 9; s.m_hCount = 6; }, 40},
        {"without overhangs",
         [](CCom130Setting& s) { s.m_vOverhangOn = 0; s.m_hOverhangOn = 0; s.m_topOverhangOn = 0; }, 15},
        {"odd pitches", [](CCom130Setting& s) { s.m_vPitch = 3.7; s.m_hPitch = 0.9; s.m_vCount = 8; s.SetScale(37); }, 21},
        {"square cells", [](CCom130Setting& s) { s.m_vPitch = 5.0; s.m_hPitch = 5.0; }, 15},
        // Cells taller than the reach of the look upward: every cell is a top cell.
        {"tall cells", [](CCom130Setting& s) { s.SetScale(1); s.m_hPitch = 250.0; s.m_vCount = 3; s.m_hCount = 3; }, 4},
        {"one vertical rope", [](CCom130Setting& s) { s.m_vCount = 1; }, 0},
        {"one horizontal rope", [](CCom130Setting& s) { s.m_hCount = 1; }, 0},
        {"no ropes", [](CCom130Setting& s) { s.m_vCount = 0; s.m_hCount = 0; }, 0, CellsFound::NotFound},
    };
    for (const Design& design : designs) {
        OwnedList drawing = Generated(design.change);
        ASSERT_NE(drawing, nullptr) << design.name;
        EXPECT_EQ(ExpectSameAsPolygons(drawing.get(), design.name, design.found), design.cells) << design.name;
    }

    // The drawing placed on the page.
    OwnedList placed = Generated([](CCom130Setting&) {});
    CDPoint click(-312.25, 97.5);
    placed->Offset(&click, 1);
    EXPECT_EQ(ExpectSameAsPolygons(placed.get(), "placed", CellsFound::FromGrid), 15);
}

TEST(NetAreaTest, RopeNetsAgreeWithThePolygons)
{
    struct Net {
        const char* name;
        std::function<OwnedList()> make;
        int cells;
        CellsFound found;
    };
    const std::vector<Net> nets = {
        {"uneven spacings", [] { return RopeNet({0, 3, 10, 11.5, 30}, {0, 7, 8, 20}, 4); }, 12, CellsFound::FromGrid},
        {"shuffled and reversed",
         [] {
             OwnedList list(new CMyObList);
             list->AddTail(MainRope({{-5, 8}, {25, 8}}));
             list->AddTail(MainRope({{20, -2}, {20, 30}}));
             list->AddTail(MainRope({{25, 0}, {-5, 0}}));
             list->AddTail(MainRope({{0, 30}, {0, 0}}));
             list->AddTail(MainRope({{-1, 30}, {21, 30}}));
             list->AddTail(MainRope({{6, 0}, {6, 31}}));
             return list;
         },
         4, CellsFound::FromGrid},
        {"far from the origin", [] { return RopeNet({-40000, -39980, -39960}, {61000, 61050, 61075}, 10); }, 4,
         CellsFound::FromGrid},
        // One row or one column of ropes: a regular net without cells.
        {"one horizontal rope", [] { return RopeNet({0, 10, 25, 30}, {0}, 5); }, 0, CellsFound::FromGrid},
        {"one vertical rope", [] { return RopeNet({0}, {0, 10, 20}, 5); }, 0, CellsFound::FromGrid},
        {"one rope of each kind", [] { return RopeNet({0}, {0}, 5); }, 0, CellsFound::FromGrid},
        // Not regular: each goes through the polygons.
        {"two nets side by side", [] {
             OwnedList list = RopeNet({0, 10, 20}, {0, 10, 20}, 5);
             OwnedList other = RopeNet({100, 110, 125, 130}, {-50, -40, -30}, 5);
             list->AddTailList(other.release(), 1);
             return list;
         }, 10, CellsFound::ByPolygons},
        {"two nets one above the other", [] {
             OwnedList list = RopeNet({0, 10, 20}, {0, 10, 20}, 5);
             OwnedList other = RopeNet({0, 10, 20, 30}, {100, 110, 120}, 5);
             list->AddTailList(other.release(), 1);
             return list;
         }, 10, CellsFound::ByPolygons},
        {"a vertical rope stopping short", [] {
             OwnedList list = RopeNet({0, 10, 20}, {0, 10, 20}, 5);
             static_cast<CLine*>(list->GetHead())->GetLastPoint()->y = 10.0;
             return list;
         }, 3, CellsFound::ByPolygons},
        {"a vertical rope stopping short of the one horizontal rope", [] {
             OwnedList list = RopeNet({0, 10, 20}, {0}, 5);
             static_cast<CLine*>(list->GetHead())->GetLastPoint()->y = 2.0;
             return list;
         }, 0, CellsFound::ByPolygons},
        {"a horizontal rope stopping short", [] {
             OwnedList list = RopeNet({0, 10, 20}, {0, 10, 20}, 5);
             static_cast<CLine*>(list->GetTail())->GetFirstPoint()->x = 10.0;
             return list;
         }, 3, CellsFound::ByPolygons},
        {"a slanted main rope", [] {
             OwnedList list = RopeNet({0, 10, 20}, {0, 10, 20}, 5);
             static_cast<CLine*>(list->GetHead())->GetLastPoint()->x = 1.0;
             return list;
         }, 4, CellsFound::ByPolygons},
        {"a rope of three points", [] {
             OwnedList list = RopeNet({0, 10, 20}, {0, 10, 20}, 5);
             list->AddTail(MainRope({{30, 25}, {30, 10}, {30, 0}}));
             return list;
         }, 4, CellsFound::ByPolygons},
        {"two ropes at one place", [] {
             OwnedList list = RopeNet({0, 10, 20}, {0, 10, 20}, 5);
             list->AddTail(MainRope({{10, 25}, {10, 0}}));
             return list;
         }, 4, CellsFound::ByPolygons},
    };
    for (const Net& net : nets) {
        OwnedList list = net.make();
        EXPECT_EQ(ExpectSameAsPolygons(list.get(), net.name, net.found), net.cells) << net.name;
    }

    // A rope drawn over another encloses no cell of its own: the net has the area it has without it.
    CRocknetSuuryouData q;
    OwnedList once = RopeNet({0, 10, 20}, {0, 10, 20}, 5);
    OwnedList twice = RopeNet({0, 10, 20}, {0, 10, 20}, 5);
    twice->AddTail(MainRope({{10, 25}, {10, 0}}));
    EXPECT_NEAR(q.CalcNetArea(twice.get(), nullptr), q.CalcNetArea(once.get(), nullptr), 1e-9);
}
