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

double CRocknetSuuryouData::CalcNetArea(CMyObList* strokes, CMyObList* cells)
{
    m_areaRemark.Format("重ねしろ %.1lfm  上端折返し %.1lfm", m_overlap, m_topFold);
    if (strokes == nullptr || strokes->IsEmpty())
        return 0.0;

    // 2. The cells the main ropes enclose, at the scale of the first main rope.
    CMyObList ropes;
    GetMainRopes(strokes, &ropes);
    if (ropes.IsEmpty())
        return 0.0;
    const double scale = ropes.GetFirstStroke()->GetProperty(kPropScale);
    OwnedList polygons(new CMyObList);
    MakePolygon(&ropes, 1, polygons.get());
    ropes.RemoveAll();

    std::vector<CLine*> found;
    for (CStroke* polygon : ListEntities(*polygons)) {
        if (polygon->GetStrokeType() == kStrokeLine)
            found.push_back(static_cast<CLine*>(polygon));
    }
    const std::vector<bool> top = FindTopCells(found);

    // 3. Each cell's area, its overlap and a top cell's fold.
    double total = 0.0;
    for (int i = 0; i < (int)found.size(); ++i) {
        CLine* cell = found[i];
        const CVect box = cell->GetMinMax();
        const double a = std::fabs(cell->GetArea()) / 1000000.0 * scale * scale;
        const double h = (box.end.y - box.start.y) / 1000.0 * scale;
        const double w = (box.end.x - box.start.x) / 1000.0 * scale;
        double v = a + h * m_overlap;
        if (top[i])
            v += (w + m_overlap) * m_topFold;
        total += v;
    }

    // 5. The cells handed over, or let go.
    if (cells != nullptr) {
        for (CStroke* polygon : ListEntities(*polygons)) {
            polygon->SetFillColor(0x400000);
            cells->AddTail(polygon);
        }
        polygons->RemoveAll();
    }
    return total;
}
