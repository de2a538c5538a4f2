// Generating a hatch: the built-in patterns as families of scan lines clipped to the outline, and the
// tiling of a pattern's entities over the outline, cell by cell, with the progress dialog's cancel.
#include "core/operations/Hatch.h"

#include "core/entities/Block.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/operations/PatternFile.h"
#include "core/widgets/ProgressDlg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace {

// A usable outline has at least this many points.
constexpr int kMinOutlinePoints = 3;
// The scan lines cover the outline's box enlarged by this much (mm) on every side.
constexpr double kScanMargin = 1.0;
// Angles that fold a direction into (-pi/2, pi/2], and the limit below which lines run left to right.
constexpr double kThreeHalfPi = 4.712388981;
constexpr double kQuarterPi = 0.7853981635;
// The second family of "_RECT_CROSS" turns by this many degrees.
constexpr double kRightAngleDegrees = 90.0;
constexpr double kHalfTurnDegrees = 180.0;

// The progress dialog of a tiling: its caption string and its status text.
constexpr UINT kTilingCaptionId = 131;
constexpr char kTilingStatus[] = "ﾊﾟﾀｰﾝ・ﾊｯﾁ 作成中...";

bool IsUsable(CLine* outline)
{
    return outline && outline->GetSize() >= kMinOutlinePoints;
}

bool IsFiniteBox(const CVect& box)
{
    return std::isfinite(box.start.x) && std::isfinite(box.start.y) && std::isfinite(box.end.x) &&
           std::isfinite(box.end.y);
}

// The lines from first, step apart, while end > position: how many the loop of a family runs.
double LinesOfFamily(double first, double end, double step)
{
    return end > first ? std::floor((end - first) / step) + 1.0 : 0.0;
}

// What one copy of list costs: an entity for each entity, the points of polylines and splines counted
// instead, and what blocks and hatches hold counted as well (at least 1, so that a tiling of an empty
// pattern still counts its cells); counting stops once it passes limit.
double CopyWeight(CMyObList* list, double limit)
{
    double weight = 0.0;
    for (CStroke* entity : ListEntities(*list)) {
        CMyObList* held = nullptr;
        if (entity && entity->IsKindOf(RUNTIME_CLASS(CLine))) {
            weight += std::max(1, static_cast<CLine*>(entity)->GetSize());
        } else if (entity && entity->GetStrokeType() == kStrokeHatch) {
            weight += 1.0 + static_cast<CHatch*>(entity)->GetSize();
            held = static_cast<CHatch*>(entity)->m_pHatchList;
        } else {
            weight += 1.0;
            if (entity && entity->GetStrokeType() == kStrokeBlock)
                held = static_cast<CBlock*>(entity)->GetSourceList();
        }
        if (held)
            weight += CopyWeight(held, limit - weight);
        if (weight > limit)
            break;
    }
    return weight > 1.0 ? weight : 1.0;
}

// The crossings of a cell edge with the polygon are counted with this tolerance.
constexpr double kCellEdgeTolerance = kEpsilon;

} // namespace

// ---- Create ----------------------------------------------------------------------------------------

int CHatch::Create(CLine* outline, CString pattern, double angleOrScale, double pitch, double gap)
{
    // 1, 2. A fresh generation, drawn straight through.
    m_pHatchList->SetStop(0);
    m_pHatchList->DeleteAll();
    m_strPattern = pattern;
    m_dPitch = pitch;
    m_dGap = gap;

    // 3, 4. The outline: the one given (copied; the caller keeps it), else the hatch's own.
    if (outline) {
        if (!IsUsable(outline))
            return 0;
        CLine* copy = outline->GetEdgeLine();
        delete m_pOutline;
        m_pOutline = copy;
    } else if (!IsUsable(m_pOutline)) {
        return 0;
    }

    // 5, 6. A built-in pattern at the angle, or a pattern file at the scale.
    if (pattern.GetLength() > 0 && pattern[0] == '_') {
        m_dAngle = angleOrScale;
        if (GenerateBuiltIn(pattern))
            return 1;
        m_pHatchList->DeleteAll();   // a family that cannot be drawn leaves none of the pattern
        return 0;
    }
    m_dPatScale = angleOrScale;
    return GeneratePat(pattern, m_dPatScale);
}

int CHatch::ReCreate()
{
    const bool builtIn = m_strPattern.GetLength() > 0 && m_strPattern[0] == '_';
    return Create(nullptr, m_strPattern, builtIn ? m_dAngle : m_dPatScale, m_dPitch, m_dGap);
}

bool CHatch::GenerateBuiltIn(const CString& pattern)
{
    if (pattern == kHatchRectCross)
        return ScanFamily(m_dAngle + kRightAngleDegrees, m_dPitch, 0.0) && ScanFamily(m_dAngle, m_dPitch, 0.0);
    if (pattern == kHatchDiamondCross)
        return ScanFamily(-m_dAngle, m_dPitch, 0.0) && ScanFamily(m_dAngle, m_dPitch, 0.0);
    if (pattern == kHatchDoubleCross) {
        // Pairs of lines gap apart, one pair every pitch + gap.
        return ScanFamily(m_dAngle, m_dPitch + m_dGap, 0.0) && ScanFamily(m_dAngle, m_dPitch + m_dGap, m_dGap);
    }
    return ScanFamily(m_dAngle, m_dPitch, 0.0);
}

// ---- Built-in patterns: scan lines -----------------------------------------------------------------

void CHatch::GenerateCross(double angleDegrees, double pitch, double offset)
{
    ScanFamily(angleDegrees, pitch, offset);
}

bool CHatch::ScanFamily(double angleDegrees, double pitch, double offset)
{
    if (!IsUsable(m_pOutline) || !(pitch > 0.0) || !std::isfinite(pitch) || !std::isfinite(offset))
        return false;

    // 1. The outline's box, enlarged.
    const CVect outlineBox = m_pOutline->GetMinMax();
    if (!IsFiniteBox(outlineBox))
        return false;
    const double minX = outlineBox.start.x - kScanMargin;
    const double minY = outlineBox.start.y - kScanMargin;
    const double maxX = outlineBox.end.x + kScanMargin;
    const double maxY = outlineBox.end.y + kScanMargin;

    // 2. The direction folded into (-pi/2, pi/2].
    double t = NormalizeAngle(angleDegrees / kHalfTurnDegrees * kPi);
    if (!std::isfinite(t))
        return false;
    if (kHalfPi < t && t < kThreeHalfPi)
        t -= kPi;
    else if (t >= kThreeHalfPi)
        t -= kTwoPi;

    // 3, 4. Flat lines run from the left to the right edge of the box, steep ones from the bottom to
    // the top; each family starts far enough back to cover the box.
    const bool flat = std::fabs(t) < kQuarterPi;
    const double across = flat ? std::cos(t) : std::sin(t);
    const double step = std::fabs(pitch / across);
    const double shift = std::fabs(offset / across);
    const double travel = flat ? std::tan(t) * (maxX - minX) : std::tan(kHalfPi - t) * (maxY - minY);
    const double low = flat ? minY : minX;
    const double high = flat ? maxY : maxX;
    double position = t >= 0.0 ? low - travel + shift : low + shift;
    const double end = t >= 0.0 ? high : high - travel;
    if (!std::isfinite(step) || !std::isfinite(position) || !std::isfinite(end) ||
        LinesOfFamily(position, end, step) > kMaxHatchScanLines)
        return false;

    // A step too small to move a far position any more still ends within the bound. An outline that
    // winds so often that the family would pass the bound of pieces gives none.
    const int countBefore = m_pHatchList->GetCount();
    for (int lines = 0; end > position && lines < kMaxHatchScanLines; ++lines) {
        if (flat)
            AddScanLine(minX, position, maxX, position + travel);
        else
            AddScanLine(position, minY, position + travel, maxY);
        position += step;
        if (m_pHatchList->GetCount() - countBefore > kMaxHatchEntities) {
            while (m_pHatchList->GetCount() > countBefore)
                delete static_cast<CStroke*>(m_pHatchList->RemoveTail());
            return false;
        }
    }
    return true;
}

void CHatch::AddScanLine(double x1, double y1, double x2, double y2)
{
    CLine probe(m_lineType, m_layer, m_scale, 0);
    probe.AddPt(x1, y1);
    probe.AddPt(x2, y2);
    OwnedPoints crossings(probe.MakeCrossPointArray(m_pOutline));
    if (!crossings || crossings->GetSize() < 2)
        return;
    // Even-odd along the line: crossings 0-1, 2-3, ... bound the pieces inside; an unpaired last one
    // is left over.
    for (int i = 0; i + 1 < crossings->GetSize(); i += 2) {
        const CDPoint* from = crossings->GetPt(i);
        const CDPoint* to = crossings->GetPt(i + 1);
        auto piece = std::make_unique<CLine>(m_lineType, m_layer, m_scale, 0);
        piece->AddPt(from->x, from->y);
        piece->AddPt(to->x, to->y);
        m_pHatchList->AddTail(piece.release());
    }
}

// ---- Pattern files and tiling ----------------------------------------------------------------------

int CHatch::GeneratePat(CString fileName, double scale)
{
    CVect extent;
    OwnedList pattern(ReadPatternFile(fileName, extent));
    // The drawing of a pattern is centred on the origin: moved by half its extent it fills the cell
    // (0, 0)-(width, height).
    const double width = std::fabs(extent.start.x - extent.end.x);
    const double height = std::fabs(extent.start.y - extent.end.y);
    return GeneratePatFromBlock(m_pOutline, pattern.get(), width, height, width / 2.0, height / 2.0, scale, 1);
}

int CHatch::GeneratePatFromBlock(CLine* outline, CMyObList* pattern, double pitchX, double pitchY,
                                 double offsetX, double offsetY, double scale, int showProgress)
{
    // 2. The outline is taken first: the hatch owns it whatever happens next.
    if (outline && outline != m_pOutline) {
        delete m_pOutline;
        m_pOutline = outline;
    }
    if (!pattern || !IsUsable(m_pOutline))
        return 0;
    CVect box = m_pOutline->GetMinMax();

    // 3. The cells, and the bounds that keep a tiny cell or a huge outline from running away.
    const double stepX = pitchX * scale;
    const double stepY = pitchY * scale;
    if (!(stepX > 0.0) || !(stepY > 0.0) || !std::isfinite(stepX) || !std::isfinite(stepY) || !IsFiniteBox(box))
        return 0;
    const double rows = std::floor(std::fabs(box.end.y - box.start.y) / stepY) + 1.0;
    const double columns = std::floor(std::fabs(box.end.x - box.start.x) / stepX) + 1.0;
    const double cells = rows * columns;
    if (cells > kMaxHatchTileCells || cells * CopyWeight(pattern, kMaxHatchEntities) > kMaxHatchEntities)
        return 0;
    const int total = (int)cells;
    // The loops below end by their positions; this count only stops a position that a step too small
    // for it no longer moves.
    const int visitLimit = (int)((rows + 1.0) * (columns + 1.0));

    // 1. The tile: the pattern moved by the offsets and scaled about the origin.
    const CDPoint tileShift(-offsetX, -offsetY);
    OwnedList tile(pattern->Copy(const_cast<CDPoint*>(&tileShift)));
    tile->Stretch(scale, scale, 1);

    // 4. The progress dialog; when it cannot be shown the tiling runs without it and cannot be cancelled.
    CProgressDlg progress(kTilingCaptionId);
    const bool shown = showProgress && progress.Create(nullptr);
    if (shown) {
        progress.SetStatus(kTilingStatus);
        progress.SetRange(0, total);
        progress.SetPos(0);
    }

    // 5. Rows from the bottom, cells from the left. Cells wholly inside take a copy of the tile as it
    // is; only the cells that cross the outline are clipped.
    int count = 0;
    for (double y = box.start.y; box.end.y > y && count < visitLimit; y += stepY) {
        for (double x = box.start.x; box.end.x > x && count < visitLimit; x += stepX) {
            if (shown && progress.CheckCancelButton() == 1) {
                progress.DestroyWindow();
                m_pHatchList->DeleteAll();
                return 0;
            }
            CVect cell(x, y, x + stepX, y + stepY);
            const int where = CrossCheckRectToPoly(&cell, m_pOutline, &box);
            if (where != 0) {
                const CDPoint cellShift(-x, -y);
                OwnedList placed(tile->Copy(const_cast<CDPoint*>(&cellShift)));
                if (where == 1)
                    placed.reset(placed->MakeClipList(m_pOutline, nullptr, 0, 100));
                if (placed)
                    m_pHatchList->AddTailList(placed.release(), 1);
            }
            ++count;
            if (shown)
                progress.SetPos(count);
        }
    }

    // 6. The pieces take the hatch's properties.
    PassPropertiesOn();
    if (shown)
        progress.DestroyWindow();
    return 1;
}

int CHatch::CrossCheckRectToPoly(CVect* cell, CLine* polygon, CVect* box)
{
    CVect polygonBox = box ? *box : polygon->GetMinMax();
    // 1. The whole polygon inside the cell.
    if (cell->VectRgn(&polygonBox))
        return 1;

    // 2. Some but not all of the cell's corners inside the polygon.
    const double x1 = cell->start.x, y1 = cell->start.y, x2 = cell->end.x, y2 = cell->end.y;
    std::array<CDPoint, 4> corners = {CDPoint(x1, y1), CDPoint(x2, y1), CDPoint(x2, y2), CDPoint(x1, y2)};
    int inside = 0;
    for (CDPoint& corner : corners)
        inside += polygon->PolyRgn(&corner) == 1 ? 1 : 0;
    if (inside >= 1 && inside <= 3)
        return 1;

    // 3. An edge of the cell crossing the polygon.
    for (size_t i = 0; i < corners.size(); ++i) {
        CVect edge(corners[i], corners[(i + 1) % corners.size()]);
        if (polygon->IsStrokeCross(&edge, kCellEdgeTolerance) == 1)
            return 1;
    }

    // 4. Wholly outside or wholly inside.
    return inside == 0 ? 0 : 2;
}
