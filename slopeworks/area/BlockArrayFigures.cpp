// Triangles from picked figures: the closed outlines among the selected lines, with their dividing lines
// and the hairlines left out of them, each figure divided and cut into triangles measured at its scale as
// the area table of the run lists them (a figure cut again where the total misses its bound), then drawn
// and filled into consecutive blocks and the area table built; and the small helpers on the lines of a
// figure and the measure of its rows that the command's sources share.
#include "slopeworks/area/BlockArray.h"

#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/entities/StrokeTypes.h"
#include "core/geometry/Area.h"
#include "core/geometry/BoxIndex.h"
#include "core/geometry/Distances.h"
#include "core/geometry/Intersections.h"
#include "core/geometry/PairKey.h"
#include "core/geometry/PointNumbers.h"
#include "core/geometry/PointOrder.h"
#include "core/geometry/Rounding.h"
#include "core/operations/Polygon.h"
#include "core/operations/RepeatedPolylines.h"
#include "platform/window/MessageBox.h"
#include "slopeworks/area/AreaRounding.h"
#include "slopeworks/area/BlockArrayFiguresInternal.h"
#include "slopeworks/area/Com100.h"
#include "slopeworks/area/FigureTotal.h"
#include "slopeworks/area/Triangle.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

using namespace block_array_figures_detail;

namespace block_array_figures_detail {

std::vector<CLine*> LinesOfList(const CMyObList& list)
{
    std::vector<CLine*> lines;
    POSITION position = list.GetHeadPosition();
    while (position) {
        if (auto* line = dynamic_cast<CLine*>(list.GetNext(position)))
            lines.push_back(line);
    }
    return lines;
}

std::vector<CLine*> PolylinesOfList(const CMyObList& list)
{
    std::vector<CLine*> lines = LinesOfList(list);
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](CLine* line) { return line->GetStrokeType() != kStrokeLine; }),
                lines.end());
    return lines;
}

CLine* NewSegment(const CDPoint& a, const CDPoint& b)
{
    auto* line = new CLine;
    line->AddPt(a.x, a.y);
    line->AddPt(b.x, b.y);
    return line;
}

bool LiesOnSegment(const CDPoint& p, const CDPoint& a, const CDPoint& b)
{
    return !(p == a) && !(p == b) && IsOnSegment(p, a, b, kPickTolerance);
}

const CDPoint& FirstEnd(CLine* line)
{
    return *line->GetPt(0);
}
const CDPoint& LastEnd(CLine* line)
{
    return *line->GetPt(line->GetSize() - 1);
}

void SideOf(CLine* triangle, int k, CDPoint& a, CDPoint& b)
{
    a = *triangle->GetPt(k);
    b = *triangle->GetPt((k + 1) % 3);
}

bool WithinFigureRange(CLine* line)
{
    for (int i = 0; i < line->GetSize(); ++i) {
        const CDPoint* p = line->GetPt(i);
        if (!(std::fabs(p->x) <= kMaxFigureCoordinate && std::fabs(p->y) <= kMaxFigureCoordinate))
            return false;
    }
    return true;
}

namespace {

// The first three corners of a triangle line.
FigureTriangle CornersOf(CLine* triangle)
{
    return {*triangle->GetPt(0), *triangle->GetPt(1), *triangle->GetPt(2)};
}

// The sides of a triangle at a scale, rounded as RoundedSides rounds those of a line.
void RoundedSides(const FigureTriangle& corners, int scale, double sides[3])
{
    const int decimals = CCom100::defKeta1[kAreaKindSide];
    for (int k = 0; k < 3; ++k)
        sides[k] = Marume45(Hypot(corners[k], corners[(k + 1) % 3]) * scale / 1000.0, -decimals, 1, 0);
}

// The area the table lists for the row of a triangle at a scale, as ListedArea takes that of a line.
double ListedArea(const FigureTriangle& corners, int scale)
{
    double sides[3];
    RoundedSides(corners, scale, sides);
    const CTriangle row(sides[0], sides[1], sides[2]);
    return ListedRowArea(row, 0, kShapeTriangle);
}

// Whether the listed area lies within the rounding of the signed area between the corners at the scale.
bool ListedWithinRounding(double listed, double area, int scale)
{
    const double metres = scale / 1000.0;
    const double own = std::fabs(area) * metres * metres;
    return std::fabs(listed - own) <= std::max(kRowAreaShare * own, kRowAreaSlack);
}

}  // namespace

void RoundedSides(CLine* triangle, double sides[3])
{
    RoundedSides(CornersOf(triangle), triangle->GetScale(), sides);
}

double ListedArea(CLine* triangle)
{
    return ListedArea(CornersOf(triangle), triangle->GetScale());
}

bool RowWithinRounding(CLine* triangle)
{
    return ListedWithinRounding(ListedArea(triangle), triangle->GetArea(), triangle->GetScale());
}

bool RowWithinRounding(const FigureTriangle& corners, int scale)
{
    return std::isfinite(RowMiss(corners, scale));
}

double RowMiss(const FigureTriangle& corners, int scale)
{
    const CDPoint closed[4] = {corners[0], corners[1], corners[2], corners[0]};
    const int scaleKept = scale <= 0 ? 1 : scale;
    const double listed = ListedArea(corners, scaleKept);
    const double area = CoordArea(closed, 4);
    if (!ListedWithinRounding(listed, area, scaleKept))
        return std::nan("");
    const double metres = scaleKept / 1000.0;
    return listed - std::fabs(area) * metres * metres;
}

bool AllRowsWithinRounding(CMyObList* tris)
{
    const std::vector<CLine*> triangles = LinesOfList(*tris);
    return std::all_of(triangles.begin(), triangles.end(), [](CLine* triangle) { return RowWithinRounding(triangle); });
}

} // namespace block_array_figures_detail

namespace {

// The rounding the area table of this run puts in force, the command's settings that LoadSettings gives
// the site, while the rows of the figures are measured; what was in force comes back after, so that a
// refused run leaves it as it was.
class TableRoundingScope {
public:
    TableRoundingScope() : m_saved(AreaRoundingInForce())
    {
        AreaRounding& inForce = AreaRoundingInForce();
        for (int k = 0; k < kAreaKindCount; ++k) {
            inForce.keta1[k] = CCom100::defKeta1[k];
            inForce.keta2[k] = CCom100::defKeta2[k];
            inForce.marume[k] = CCom100::defMarume[k];
            inForce.fiveTan[k] = CCom100::def5Tan[k];
        }
        inForce.finerS = TableLeavesOutS(CCom100::defCellTytle) ? 1 : 0;
    }
    ~TableRoundingScope() { AreaRoundingInForce() = m_saved; }
    TableRoundingScope(const TableRoundingScope&) = delete;
    TableRoundingScope& operator=(const TableRoundingScope&) = delete;

private:
    AreaRounding m_saved;
};

// The total the table lists for the triangle lines: NaN when a row reads 計算不能.
double ListedTotal(CMyObList* tris)
{
    double total = 0.0;
    for (CLine* triangle : LinesOfList(*tris))
        total += ListedArea(triangle);
    return total;
}

// The area of a closed line in square metres at its scale.
double AreaInSquareMetres(CLine* line)
{
    const double metres = line->GetScale() / 1000.0;
    return std::fabs(line->GetArea()) * metres * metres;
}

} // namespace

void CBlockArray::SetFromFigures(CObjManage* document, CMyObList* drawOut, CMyObList* tableOut)
{
    m_pManage = document;
    m_GroupID = (document != nullptr ? document->GetMaxGroupID() : 0) + 1;
    CMyObList polygons;
    CollectFigures(&polygons);
    // A refusal changes nothing and names what it refuses where it can; it carries the exclamation mark.
    auto refuse = [&](const CString& message) {
        polygons.DeleteAll();
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    };
    if (polygons.IsEmpty()) {
        refuse(CString(kNoOutlineMessage) + NoOutlineNaming(m_pPicked));
        return;
    }
    const std::vector<CLine*> outlines = LinesOfList(polygons);
    for (CLine* polygon : outlines) {
        if (polygon->GetSize() - 1 > kMaxFigureCorners) {
            refuse(CString(kTooManyCornersMessage) + FigureNaming(polygon));
            return;
        }
    }
    // Every figure is divided and cut into triangles before the site changes: a figure that cannot be
    // refuses the run, as a table without it would be short of its area. Its rows are measured as this
    // run's table will measure them.
    std::vector<std::unique_ptr<CMyObList>> figureTriangles;
    // The sides and dividing pieces of the figures, to tell the picked lines they leave out.
    std::vector<std::pair<CDPoint, CDPoint>> drawn;
    auto dropMade = [&]() {
        for (auto& made : figureTriangles) {
            if (made != nullptr)
                made->DeleteAll();
        }
    };
    {
        // The table puts its rounding in force itself, and it stays as the build leaves it.
        const TableRoundingScope tableRounding;
        struct Figure {
            std::unique_ptr<CLine> outline;
            OwnedEntities pieces;
            double area = 0.0;     // m²
            double listed = 0.0;   // the total of its rows
            CString tooThin;
        };
        std::vector<std::unique_ptr<Figure>> figures;
        const double scale = outlines.front()->GetScale();
        const double hairlines = HairlineArea(m_Hairlines, scale);
        double figuresArea = 0.0;
        for (CLine* polygon : outlines) {
            auto figure = std::make_unique<Figure>();
            figure->outline = DivideFigure(polygon, &m_Dividers, figure->pieces.list);
            for (int i = 0; i + 1 < figure->outline->GetSize(); ++i)
                drawn.emplace_back(*figure->outline->GetPt(i), *figure->outline->GetPt(i + 1));
            for (CLine* piece : LinesOfList(figure->pieces.list))
                drawn.emplace_back(FirstEnd(piece), LastEnd(piece));
            figure->area = AreaInSquareMetres(polygon);
            figuresArea += figure->area;
            figures.push_back(std::move(figure));
        }
        // The bound of the total: hairline faces left out count against it.
        const double bound = TotalAreaBound(figuresArea + hairlines);
        if (hairlines > 0.0 && hairlines >= bound) {
            refuse(HairlineRefusal(m_Hairlines, scale));
            return;
        }
        // 1. Each figure's own triangles, the rows of the run within the ceiling.
        int rowsLeft = kMaxFigureRows;
        auto cut = [&](Figure& figure, FigureCutRule rule, CString& tooThin) {
            rule.maxRows = rowsLeft;
            std::unique_ptr<CMyObList> tris(
                FigureTriangles(figure.outline.get(), &figure.pieces.list, tooThin, rule));
            if (tris != nullptr) {
                figure.listed = ListedTotal(tris.get());
                rowsLeft -= tris->GetCount();
            }
            return tris;
        };
        bool totalMisses = false;
        double listed = 0.0;
        for (size_t k = 0; k < figures.size(); ++k) {
            Figure& figure = *figures[k];
            figureTriangles.push_back(cut(figure, FigureCutRule{}, figure.tooThin));
            if (figureTriangles.back() == nullptr && figure.tooThin.IsEmpty()) {
                dropMade();
                CString message;
                message.Format(kUndividedFigureMessage, FirstEnd(outlines[k]).x, FirstEnd(outlines[k]).y,
                               outlines[k]->GetSize() - 1);
                refuse(message);
                return;
            }
            totalMisses = totalMisses || figureTriangles.back() == nullptr;
            listed += figure.listed;
        }
        totalMisses = totalMisses || !(std::fabs(listed - figuresArea - hairlines) <= bound);
        // 2. Where the total misses its bound, each figure whose rows miss its part of it (the bound left
        // by the hairlines, by its area) is refined by shape, then measured on its outline simplified
        // within half the rounding of the sides, plain and refined: the first that meets its part is taken,
        // else the one whose total comes nearest its area. Where the total still misses, the run is refused
        // naming the figure that misses its part by the most.
        Figure* farthest = nullptr;
        double farthestShare = 0.0;
        for (size_t k = 0; totalMisses && k < figures.size(); ++k) {
            Figure& figure = *figures[k];
            const double share = (bound - hairlines) * (figuresArea > 0.0 ? figure.area / figuresArea : 1.0);
            std::unique_ptr<CMyObList>& tris = figureTriangles[k];
            auto miss = [&](const Figure& f) { return std::fabs(f.listed - f.area); };
            if (tris != nullptr && miss(figure) <= share)
                continue;
            double nearest = tris != nullptr ? figure.listed : HUGE_VAL;
            const double simplifyWithin = HalfSideRounding(figure.outline->GetScale());
            for (const FigureCutRule rule :
                 {FigureCutRule{0, true, 0.0}, FigureCutRule{0, false, simplifyWithin},
                  FigureCutRule{0, true, simplifyWithin}, FigureCutRule{0, false, simplifyWithin, true},
                  FigureCutRule{0, false, 0.0, true}}) {
                const double before = figure.listed;
                CString unused;
                if (tris != nullptr)
                    rowsLeft += tris->GetCount();
                std::unique_ptr<CMyObList> other = cut(figure, rule, unused);
                if (tris != nullptr)
                    rowsLeft -= tris->GetCount();
                if (other == nullptr) {
                    figure.listed = before;
                    continue;
                }
                if (std::fabs(figure.listed - figure.area) < std::fabs(nearest - figure.area)) {
                    // Taken in place of the cutting before it, whose rows go back to the run.
                    if (tris != nullptr) {
                        rowsLeft += tris->GetCount();
                        tris->DeleteAll();
                    }
                    tris = std::move(other);
                    nearest = figure.listed;
                } else {
                    rowsLeft += other->GetCount();
                    other->DeleteAll();
                    figure.listed = before;
                }
                if (miss(figure) <= share)
                    break;
            }
            if (tris == nullptr) {
                dropMade();
                refuse(figure.tooThin.IsEmpty() ? TotalMissRefusal(FigureNaming(outlines[k]), 0.0, figure.area, share)
                                                : figure.tooThin);
                return;
            }
            if (miss(figure) - share > farthestShare) {
                farthest = &figure;
                farthestShare = miss(figure) - share;
                farthest->tooThin = TotalMissRefusal(FigureNaming(outlines[k]) + ShortestSideNaming(outlines[k]) +
                                                         WorstRowNaming(tris.get()),
                                                     figure.listed, figure.area, share);
            }
        }
        double listedTotal = 0.0;
        for (const auto& figure : figures)
            listedTotal += figure->listed;
        if (totalMisses && farthest != nullptr && !(std::fabs(listedTotal - figuresArea - hairlines) <= bound)) {
            dropMade();
            refuse(farthest->tooThin);
            return;
        }
    }
    m_NextNo = 1;
    m_FirstBlock = -1;
    for (auto& tris : figureTriangles) {
        CMyObList* lines = MakeFigureLines(tris.get());
        CMyObList* texts = MakeFigureTexts(tris.get());
        for (CMyObList* made : {lines, texts}) {
            if (drawOut != nullptr) {
                drawOut->AddTailList(made, 1);
            } else {
                made->DeleteAll();
                delete made;
            }
        }
        const int first = AddFigureBlock(tris.get(), m_FirstBlock == -1 ? 1 : 0);
        if (m_FirstBlock == -1)
            m_FirstBlock = first;
        tris->DeleteAll();
    }
    polygons.DeleteAll();
    if (m_FirstBlock == -1)
        return;
    LoadSettings();
    m_CurBlock = m_FirstBlock;
    RenumberBlocks();
    if (tableOut != nullptr) {
        CMyObList* table = MakeHyouList();
        m_GroupID += 1;
        table->SetGroupID(m_GroupID);
        tableOut->AddTailList(table, 1);
    }
    // A picked line that divides no figure is named, so that the user knows the table leaves it out.
    const CString unused = UnusedLinesNote(m_InnerLines, drawn);
    if (!unused.IsEmpty())
        AfxMessageBox(unused, MB_OK | MB_ICONINFORMATION);
}

void CBlockArray::CollectFigures(CMyObList* out)
{
    ClearPicked();
    if (m_pManage == nullptr || !m_pManage->IsSnaped())
        return;
    CDPoint origin(0, 0);
    m_pPicked = m_pManage->MakeGroupFromSnap(&origin);
    if (m_pPicked == nullptr)
        return;
    // An outline drawn over itself (again, the other way round or from another corner) is one figure:
    // its copies would give its faces again and again, each cut into triangles of its own.
    RemoveRepeatedPolylines(m_pPicked, PolylineRepeat::SameOutline);
    OwnedEntities sides;
    SplitPicked(&sides.list);
    CMyObList made;
    MakePolygon(&sides.list, 0, &made);
    // The faces the sides of the covered area close are the figures, but for a face the covered area lies
    // round (a hairline left out of it): that one runs along its sides the other way.
    const std::vector<CLine*> sideLines = LinesOfList(sides.list);
    auto isFigure = [&](CLine* polygon) {
        for (int i = 0; i + 1 < polygon->GetSize(); ++i) {
            const CDPoint& a = *polygon->GetPt(i);
            const CDPoint& b = *polygon->GetPt(i + 1);
            for (CLine* side : sideLines) {
                if (SameSegment(a, b, FirstEnd(side), LastEnd(side)))
                    return FirstEnd(side) == a;
            }
        }
        return true;
    };
    // A corner where a line inside the figure meets a straight side is no corner of its outline (the
    // figure gets it back where it is divided) and counts against no ceiling of corners.
    CPointNumbers meeting;
    for (CLine* line : LinesOfList(m_Dividers)) {
        meeting.NumberOf(FirstEnd(line));
        meeting.NumberOf(LastEnd(line));
    }
    const int meetingCount = meeting.Count();
    auto asDrawn = [&](CLine* polygon) {
        const int corners = polygon->GetSize() - 1;
        std::vector<CDPoint> kept;
        for (int i = 0; i < corners; ++i) {
            const CDPoint& p = *polygon->GetPt(i);
            const CDPoint& before = *polygon->GetPt((i + corners - 1) % corners);
            const CDPoint& after = *polygon->GetPt((i + 1) % corners);
            if (meeting.NumberOf(p) >= meetingCount || !LiesOnSegment(p, before, after))
                kept.push_back(p);
        }
        if (kept.size() < 3 || (int)kept.size() == corners)
            return polygon;
        auto* outline = new CLine(polygon);
        for (const CDPoint& p : kept)
            outline->AddPt(p.x, p.y);
        outline->AddPt(kept.front().x, kept.front().y);
        delete polygon;
        return outline;
    };
    // The triangles are measured at the scale of the picked outline, not the view's that a new polygon
    // takes: the outline line that holds the polygon's first corner gives it.
    std::vector<CLine*> polygons;
    for (CLine* polygon : LinesOfList(made)) {
        if (WithinFigureRange(polygon) && isFigure(polygon)) {
            polygons.push_back(asDrawn(polygon));
        } else {
            delete polygon;
        }
    }
    const std::vector<CLine*> outlineLines = LinesOfList(m_OuterLines);
    for (CLine* polygon : polygons) {
        CLine* source = outlineLines.empty() ? nullptr : outlineLines.front();
        for (CLine* line : outlineLines) {
            bool holds = false;
            for (int i = 0; i < line->GetSize() && !holds; ++i)
                holds = *line->GetPt(i) == FirstEnd(polygon);
            if (holds) {
                source = line;
                break;
            }
        }
        if (source != nullptr)
            polygon->SetProperty(2, source->GetScale());
    }
    std::stable_sort(polygons.begin(), polygons.end(),
                     [](CLine* a, CLine* b) { return a->GetJuushin().y < b->GetJuushin().y; });
    for (CLine* polygon : polygons)
        out->AddTail(polygon);
}

void CBlockArray::SplitPicked(CMyObList* sides)
{
    m_OuterLines.RemoveAll();
    m_InnerLines.RemoveAll();
    m_Dividers.DeleteAll();
    m_Hairlines.clear();
    if (m_pPicked == nullptr)
        return;
    // The covered area is every face the picked lines close, polylines and lines alike, whether they
    // overlap or not. A stretch between corners of those faces that one face alone runs along is a side
    // of the covered area; one that faces run along twice (the faces on either side of it, or one face on
    // both sides of a line hanging into it) divides it. So does the bridge by which a face runs out to a
    // network inside it: the outlines inside a figure are joined to its own, so that it is cut whole.
    const std::vector<CLine*> picked = PolylinesOfList(*m_pPicked);
    struct PickedSegment {
        CLine* line;
        CDPoint a, b;
    };
    std::vector<PickedSegment> segments;
    std::vector<IndexedBox> boxes;
    for (CLine* line : picked) {
        for (int i = 0; i + 1 < line->GetSize(); ++i) {
            segments.push_back({line, *line->GetPt(i), *line->GetPt(i + 1)});
            boxes.push_back(SegmentSearchBox(segments.back().a, segments.back().b).Grown(kNearCornerTolerance));
        }
    }
    const CBoxIndex index(boxes);
    std::vector<int> near;
    auto lineUnder = [&](const CDPoint& p) -> CLine* {
        index.Containing(p.x, p.y, near);
        for (int k : near) {
            if (IsOnSegment(p, segments[k].a, segments[k].b, kNearCornerTolerance))
                return segments[k].line;
        }
        return nullptr;
    };

    CMyObList all;
    for (CLine* line : picked)
        all.AddTail(line);
    CMyObList faces;
    MakePolygon(&all, 0, &faces, &m_Hairlines);
    std::sort(m_Hairlines.begin(), m_Hairlines.end(), [](const HairlineFace& p, const HairlineFace& q) {
        return IsLowerLeft(p.corner, q.corner);
    });
    all.RemoveAll();
    // The area the picked closed polylines hold beyond the faces, where the polygon builder took corners
    // within its tolerance for one and a face narrower than that went: counted as hairlines where it is
    // more than the hairline faces it dropped.
    std::vector<HairlineFace> leftOut = AreaLeftOut(picked, LinesOfList(faces));
    auto sum = [](const std::vector<HairlineFace>& hairlines) {
        double area = 0.0;
        for (const HairlineFace& hairline : hairlines)
            area += hairline.area;
        return area;
    };
    if (sum(leftOut) > sum(m_Hairlines))
        m_Hairlines = std::move(leftOut);
    struct Stretch {
        CDPoint from, to;
        int walks;
    };
    CPointNumbers numbers;
    std::unordered_map<std::uint64_t, Stretch> stretches;
    std::vector<std::uint64_t> order;
    for (CLine* face : LinesOfList(faces)) {
        for (int i = 0; i + 1 < face->GetSize(); ++i) {
            const CDPoint& from = *face->GetPt(i);
            const CDPoint& to = *face->GetPt(i + 1);
            const int a = numbers.NumberOf(from);
            const int b = numbers.NumberOf(to);
            if (a == b)
                continue;
            const std::uint64_t key = PairKey(a, b);
            const auto [found, added] = stretches.try_emplace(key, Stretch{from, to, 0});
            if (added)
                order.push_back(key);
            found->second.walks += 1;
        }
    }
    faces.DeleteAll();
    std::set<CLine*> outer;
    for (const std::uint64_t key : order) {
        const Stretch& stretch = stretches.at(key);
        if (stretch.walks == 1) {
            sides->AddTail(NewSegment(stretch.from, stretch.to));
            if (CLine* under = lineUnder((stretch.from + stretch.to) / 2.0))
                outer.insert(under);
        } else {
            m_Dividers.AddTail(NewSegment(stretch.from, stretch.to));
        }
    }
    for (CLine* line : picked) {
        if (line->GetSize() >= 2)
            (outer.count(line) != 0 ? m_OuterLines : m_InnerLines).AddTail(line);
    }
}
