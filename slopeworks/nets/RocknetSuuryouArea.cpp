// CRocknetSuuryouData: the mesh area, from the cells that the net's main ropes enclose, each with its
// overlap and, for a cell at the top of the net, the fold at the top edge.
#include "slopeworks/nets/RocknetSuuryouData.h"

#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Vect.h"
#include "core/operations/Polygon.h"
#include "slopeworks/nets/Com130Setting.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// How far up from a cell's centre another cell is looked for, paper mm.
constexpr double kTopReach = 100000.0;
constexpr double kCrossTolerance = 0.0001;
// Most columns of the index of cells.
constexpr int kMaxColumns = 1024;

// The upward segment from the centre of a cell's box.
CVect UpwardFrom(CLine* cell)
{
    const CDPoint centre = cell->GetMinMax().GetMidPoint();
    return CVect(centre.x, centre.y, centre.x, centre.y + kTopReach);
}

// The cells in columns along x, each column's cells ordered by the bottom of their boxes, so that the
// cells above a point are found without testing every cell: a cell is a top cell when none of the cells
// whose boxes reach its centre's x and lie not wholly below it crosses the upward segment.
class CellColumns {
public:
    explicit CellColumns(const std::vector<CLine*>& cells)
    {
        for (CLine* cell : cells)
            m_boxes.push_back(cell->GetMinMax());
        if (cells.empty())
            return;
        m_low = m_boxes[0].start.x;
        double high = m_boxes[0].end.x;
        for (const CVect& box : m_boxes) {
            m_low = std::min(m_low, box.start.x);
            high = std::max(high, box.end.x);
        }
        const int columns = std::clamp((int)cells.size(), 1, kMaxColumns);
        m_step = (high - m_low) / columns;
        if (!(m_step > 0.0) || !std::isfinite(m_step))
            m_step = 0.0;
        m_columns.resize(m_step > 0.0 ? columns : 1);
        for (int i = 0; i < (int)cells.size(); ++i) {
            const int from = ColumnOf(m_boxes[i].start.x - kCrossTolerance);
            const int to = ColumnOf(m_boxes[i].end.x + kCrossTolerance);
            for (int c = from; c <= to; ++c)
                m_columns[c].push_back(i);
        }
        for (std::vector<int>& column : m_columns)
            std::sort(column.begin(), column.end(), [&](int a, int b) { return m_boxes[a].start.y < m_boxes[b].start.y; });
    }

    bool IsTop(const std::vector<CLine*>& cells, int index) const
    {
        CVect up = UpwardFrom(cells[index]);
        const double x = up.start.x, y = up.start.y;
        const std::vector<int>& column = m_columns[ColumnOf(x)];
        auto reaches = [&](int other) {
            const CVect& box = m_boxes[other];
            return other != index && box.start.x - kCrossTolerance <= x && x <= box.end.x + kCrossTolerance &&
                   box.end.y + kCrossTolerance >= y;
        };
        // Cells starting above the centre first, nearest first: the one right above answers at once.
        auto above = std::lower_bound(column.begin(), column.end(), y,
                                      [&](int cell, double value) { return m_boxes[cell].start.y < value; });
        for (auto it = above; it != column.end(); ++it) {
            if (reaches(*it) && cells[*it]->IsStrokeCross(&up, kCrossTolerance) == 1)
                return false;
        }
        for (auto it = column.begin(); it != above; ++it) {
            if (reaches(*it) && cells[*it]->IsStrokeCross(&up, kCrossTolerance) == 1)
                return false;
        }
        return true;
    }

private:
    int ColumnOf(double x) const
    {
        if (m_step <= 0.0)
            return 0;
        const double c = std::floor((x - m_low) / m_step);
        return (int)std::clamp(c, 0.0, (double)m_columns.size() - 1.0);
    }

    std::vector<CVect> m_boxes;
    std::vector<std::vector<int>> m_columns;
    double m_low = 0.0;
    double m_step = 0.0;
};

// Two rope ends this close lie on one line; far below the distance at which two points are one.
constexpr double kSameLine = 1e-9;
// Neighbouring ropes of a regular net lie further apart than this, paper mm; closer ones are left to the
// polygon building, which takes points nearer than 0.0001 as one.
constexpr double kLeastPitch = 0.001;

// The main ropes of a regular net: every rope a straight two-point line, exactly vertical or horizontal,
// at least one of each kind, no two of a kind at one place, each vertical rope reaching from the lowest
// horizontal rope to the highest and each horizontal rope from the leftmost vertical rope to the
// rightmost. Its cells are the rectangles between neighbouring ropes: none where the ropes of a kind are
// one row or one column; the ends sticking out beyond the outermost ropes enclose nothing.
struct NetGrid {
    std::vector<double> xs; // the vertical ropes, left to right
    std::vector<double> ys; // the horizontal ropes, bottom to top
};

// The grid of the ropes when they make a regular net.
bool FindNetGrid(const std::vector<CStroke*>& ropes, NetGrid& grid)
{
    struct Span {
        double at, low, high;
    };
    std::vector<Span> verticals, horizontals;
    for (CStroke* rope : ropes) {
        auto* line = static_cast<CLine*>(rope);
        if (line->GetSize() != 2)
            return false;
        const CDPoint a = *line->GetFirstPoint();
        const CDPoint b = *line->GetLastPoint();
        if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
            return false;
        if (std::fabs(a.x - b.x) <= kSameLine)
            verticals.push_back({a.x, std::min(a.y, b.y), std::max(a.y, b.y)});
        else if (std::fabs(a.y - b.y) <= kSameLine)
            horizontals.push_back({a.y, std::min(a.x, b.x), std::max(a.x, b.x)});
        else
            return false;
    }
    if (verticals.empty() || horizontals.empty())
        return false;
    auto byPlace = [](const Span& p, const Span& q) { return p.at < q.at; };
    std::sort(verticals.begin(), verticals.end(), byPlace);
    std::sort(horizontals.begin(), horizontals.end(), byPlace);
    // Each rope spans the ropes across it, and the ropes of a kind keep their distance.
    auto spansAcross = [](const std::vector<Span>& ropesOfKind, const std::vector<Span>& across) {
        const double low = across.front().at, high = across.back().at;
        for (size_t i = 0; i < ropesOfKind.size(); ++i) {
            if (ropesOfKind[i].low > low + kSameLine || ropesOfKind[i].high < high - kSameLine)
                return false;
            if (i > 0 && !(ropesOfKind[i].at - ropesOfKind[i - 1].at > kLeastPitch))
                return false;
        }
        return true;
    };
    if (!spansAcross(verticals, horizontals) || !spansAcross(horizontals, verticals))
        return false;
    grid.xs.clear();
    grid.ys.clear();
    for (const Span& v : verticals)
        grid.xs.push_back(v.at);
    for (const Span& h : horizontals)
        grid.ys.push_back(h.at);
    return true;
}

} // namespace

void CRocknetSuuryouData::GetMainRopes(CMyObList* strokes, CObList* out)
{
    if (strokes == nullptr || out == nullptr)
        return;
    for (CStroke* entity : ListEntities(*strokes)) {
        if (entity->GetStrokeType() != kStrokeLine)
            continue;
        const CString name = entity->GetEntName();
        if (CCom130Setting::SeparatePartsName(name, 0) != "ROPE" || CCom130Setting::SeparatePartsName(name, 2) != "MAIN")
            continue;
        auto* line = static_cast<CLine*>(entity);
        const CDPoint* first = line->GetFirstPoint();
        const CDPoint* last = line->GetLastPoint();
        if (first == nullptr || last == nullptr)
            continue;
        const double dx = std::fabs(last->x - first->x);
        const double dy = std::fabs(last->y - first->y);
        if ((dy > 0.001 && dx / dy < 0.2) || (dx > 0.001 && dy / dx < 0.2))
            out->AddTail(entity);
    }
}

std::vector<bool> CRocknetSuuryouData::FindTopCells(const std::vector<CLine*>& cells)
{
    const CellColumns columns(cells);
    std::vector<bool> top(cells.size());
    for (int i = 0; i < (int)cells.size(); ++i)
        top[i] = columns.IsTop(cells, i);
    return top;
}

int CRocknetSuuryouData::IsTopCell(CLine* cell, CMyObList* cells)
{
    CVect up = UpwardFrom(cell);
    for (CStroke* other : ListEntities(*cells)) {
        if (other != cell && other->IsStrokeCross(&up, kCrossTolerance) == 1)
            return 0;
    }
    return 1;
}

double CRocknetSuuryouData::CellQuantity(double area, const CVect& box, bool top, double scale) const
{
    const double a = std::fabs(area) / 1000000.0 * scale * scale;
    const double h = (box.end.y - box.start.y) / 1000.0 * scale;
    const double w = (box.end.x - box.start.x) / 1000.0 * scale;
    double v = a + h * m_overlap;
    if (top)
        v += (w + m_overlap) * m_topFold;
    return v;
}

double CRocknetSuuryouData::CalcNetArea(CMyObList* strokes, CMyObList* cells)
{
    return CalcNetArea(strokes, cells, true);
}

double CRocknetSuuryouData::CalcNetAreaByPolygons(CMyObList* strokes, CMyObList* cells)
{
    return CalcNetArea(strokes, cells, false);
}

double CRocknetSuuryouData::CalcNetArea(CMyObList* strokes, CMyObList* cells, bool gridFirst)
{
    m_areaRemark.Format("重ねしろ %.1lfm  上端折返し %.1lfm", m_overlap, m_topFold);
    m_cellsFound = CellsFound::NotFound;
    if (strokes == nullptr || strokes->IsEmpty())
        return 0.0;

    // 2. The main ropes, at the scale of the first of them.
    CMyObList ropes;
    GetMainRopes(strokes, &ropes);
    if (ropes.IsEmpty())
        return 0.0;
    const double scale = ropes.GetFirstStroke()->GetProperty(kPropScale);
    // The list only borrows the ropes.
    struct LetGo {
        CMyObList& list;
        ~LetGo() { list.RemoveAll(); }
    } letGo{ropes};

    // 3. A regular net's cells row by row from the top, left to right; only the top row has nothing
    // above it within reach.
    NetGrid grid;
    if (gridFirst && FindNetGrid(ListEntities(ropes), grid)) {
        m_cellsFound = CellsFound::FromGrid;
        double total = 0.0;
        const int columns = (int)grid.xs.size() - 1;
        for (int row = (int)grid.ys.size() - 2; row >= 0; --row) {
            const double bottom = grid.ys[row], top = grid.ys[row + 1];
            const bool topCell = row + 2 == (int)grid.ys.size() || top - (bottom + top) / 2.0 > kTopReach;
            for (int column = 0; column < columns; ++column) {
                const double left = grid.xs[column], right = grid.xs[column + 1];
                const CVect box(left, bottom, right, top);
                total += CellQuantity((right - left) * (top - bottom), box, topCell, scale);
                if (cells != nullptr) {
                    // 5. Drawn anticlockwise from the top left corner.
                    auto* cell = new CLine();
                    for (const CDPoint& corner : {CDPoint(left, top), CDPoint(left, bottom), CDPoint(right, bottom),
                                                  CDPoint(right, top), CDPoint(left, top)})
                        cell->AddPt(corner.x, corner.y);
                    cell->SetFillColor(kCellFill);
                    cells->AddTail(cell);
                }
            }
        }
        return total;
    }

    // Any other ropes: the cells they enclose, found by building polygons.
    m_cellsFound = CellsFound::ByPolygons;
    OwnedList polygons(new CMyObList);
    MakePolygon(&ropes, 1, polygons.get());

    std::vector<CLine*> found;
    for (CStroke* polygon : ListEntities(*polygons)) {
        if (polygon->GetStrokeType() == kStrokeLine)
            found.push_back(static_cast<CLine*>(polygon));
    }
    const std::vector<bool> top = FindTopCells(found);
    double total = 0.0;
    for (int i = 0; i < (int)found.size(); ++i)
        total += CellQuantity(found[i]->GetArea(), found[i]->GetMinMax(), top[i], scale);

    // 5. The cells handed over, or let go.
    if (cells != nullptr) {
        for (CStroke* polygon : ListEntities(*polygons)) {
            polygon->SetFillColor(kCellFill);
            cells->AddTail(polygon);
        }
        polygons->RemoveAll();
    }
    return total;
}
