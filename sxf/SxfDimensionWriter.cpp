/*
 * Writes host dimensions and leaders as SXF features, taking the table code from the entity and
 * converting its points through the write context. For linear, angular and radius dimensions
 * m_nDirectType decides the form: 1 and 3 give one dimension feature, 0 and 2 give separate lines
 * or arcs, marks and text, and other values give no dimension feature. Polyline dimensions are
 * written as separate pieces. Leaders enter through WritePulloutSxf, which chooses between label
 * features, a balloon feature and loose pieces. The small helpers build the arrow, projection-line
 * and text records that these paths share.
 */
#include "sxf/SxfDimensionWriter.h"

#include "core/dimensions/SizeArc.h"
#include "core/dimensions/SizeJntLine.h"
#include "core/dimensions/SizeLine.h"
#include "core/dimensions/SizeRadius.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/leaders/PulloutBalloon.h"
#include "core/leaders/PulloutIron.h"
#include "core/leaders/PulloutLine.h"
#include "sxf/OrstenState.h"
#include "sxf/SxfRecordExports.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// What a dimension or label arrow's scale becomes on the side without projection line in AP202 files.
constexpr double kHiddenArrowScale = 1e-6;

// 0 stands both for no mark and for a mark without an SXF code, so callers need a single test
// against 0 before they use the mark.
int ArrowCodeOf(CMarkPoint* mark) { return mark != nullptr ? mark->GetStepArrowCodes() : 0; }

STEP_ARROW DimensionArrow(CSizeObj* dimension, CMarkPoint* mark, const CDPoint& at, const SxfWriteContext& context)
{
    STEP_ARROW arrow;
    arrow.code = ArrowCodeOf(mark);
    // The direction has to be settled while code 0 is still visible. The next step turns 0 into 1,
    // after which an end without arrow could no longer be told from one with arrow code 1; such an
    // end goes out as code 1 with direction 0.
    arrow.direction = arrow.code != 0 ? dimension->GetStepArrowDirection() : 0;
    if (arrow.code == 0)
        arrow.code = 1;
    const STEP_POINT point = SxfPointOf(at, context);
    arrow.x = point.x;
    arrow.y = point.y;
    arrow.scale = mark != nullptr ? mark->GetStepArrowScale() : 1.0;
    return arrow;
}

// Unlike DimensionArrow this keeps code 0 as it is, and it fills in neither position nor
// direction.
STEP_ARROW LeaderArrow(CPulloutLine* leader)
{
    STEP_ARROW arrow;
    arrow.code = ArrowCodeOf(leader->m_pMark);
    arrow.scale = leader->m_pMark != nullptr ? leader->m_pMark->GetStepArrowScale() : 1.0;
    return arrow;
}

// Flag 1 in the result means that the line is wanted and that its end points could be found; in
// the other cases the record comes back as constructed, and callers test for flag 1. The three
// points are, in order, the measured point and the two ends of the drawn line. The parameter third
// is the arc's centre for angular dimensions and a zero point for the others.
STEP_SUBLINE ProjectionLine(CSizeObj* dimension, int flag, const CDPoint& arrow, const CDPoint& measured,
                            const CDPoint& third, const SxfWriteContext& context)
{
    STEP_SUBLINE line;
    CDPoint a;
    CDPoint b;
    if (flag && dimension->GetSubLinePoints(arrow, measured, third, &a, &b) == 1) {
        const STEP_POINT m = SxfPointOf(measured, context);
        const STEP_POINT from = SxfPointOf(a, context);
        const STEP_POINT to = SxfPointOf(b, context);
        line = {1, m.x, m.y, from.x, from.y, to.x, to.y};
    }
    return line;
}

// Draws between the second and third point of the record; the measured point (x0, y0) is not part
// of the drawn line.
void WriteProjectionLine(const STEP_SUBLINE& line, const STEP_TABLECODE& code)
{
    if (line.flag == 1)
        STEP_WriteFeatureLine(code, {line.x1, line.y1, line.x2, line.y2});
}

// The test also covers a null mark, for which ArrowCodeOf gives 0, so WriteMarkSxf is not reached
// with one from here.
void WriteMarkIfCoded(CMarkPoint* mark, const STEP_TABLECODE& code, const SxfWriteContext& context)
{
    if (ArrowCodeOf(mark) != 0)
        WriteMarkSxf(mark, code, context);
}

void WriteValueText(CSizeObj* dimension, const STEP_TABLECODE& code, const SxfWriteContext& context)
{
    if (dimension->m_pText != nullptr)
        WriteTextLinesSxf(dimension->m_pText, code, context);
}

// The drawn form's marks (those with an SXF code) and its value text.
void WriteMarksAndText(CSizeObj* dimension, const STEP_TABLECODE& code, const SxfWriteContext& context)
{
    WriteMarkIfCoded(dimension->m_pMarkS, code, context);
    WriteMarkIfCoded(dimension->m_pMarkE, code, context);
    WriteValueText(dimension, code, context);
}

// A null text gives the record as constructed. The callers count on this when a dimension has no
// text or a balloon label is empty.
STEP_TEXT ValueText(CText* text, const SxfWriteContext& context)
{
    STEP_TEXT record;
    if (text != nullptr)
        MakeStepText(text, context.fonts, context.offset, record);
    return record;
}

STEP_LINE LineOf(const CDPoint& from, const CDPoint& to, const SxfWriteContext& context)
{
    const STEP_POINT a = SxfPointOf(from, context);
    const STEP_POINT b = SxfPointOf(to, context);
    return {a.x, a.y, b.x, b.y};
}

// The flag is copied along with the points, so a caller that wants the moved line to count as
// absent has to clear it afterwards.
STEP_SUBLINE Shifted(const STEP_SUBLINE& line, double dx, double dy)
{
    STEP_SUBLINE moved = line;
    moved.x0 += dx;
    moved.y0 += dy;
    moved.x1 += dx;
    moved.y1 += dy;
    moved.x2 += dx;
    moved.y2 += dy;
    return moved;
}

// Degrees in 0 <= a < 360, however far outside they start.
double FullTurnDegrees(double radians)
{
    // fmod keeps the sign of its first operand, so -90 degrees stays -90 and is lifted to 270 by
    // the next step, while 450 becomes 90.
    double degrees = std::fmod(radians / 3.141592654 * 180.0, 360.0);
    if (degrees < 0.0)
        degrees += 360.0;
    // Needed for tiny negative angles: -1e-20 + 360.0 rounds to exactly 360.0, which lies outside
    // the range and becomes 0 here.
    if (degrees >= 360.0)
        degrees -= 360.0;
    return degrees;
}

bool HasText(CText* text) { return text != nullptr && !text->GetString().IsEmpty(); }

std::vector<STEP_POINT> LeaderPoints(CLine* line, const SxfWriteContext& context)
{
    std::vector<STEP_POINT> points;
    for (int i = 0; i < line->GetSize(); ++i)
        points.push_back(SxfPointOf(*line->GetPt(i), context));
    return points;
}

// The tip marks of a leader's further legs: the tip mark placed at the points 1 .. legs - 1 of the
// polyline, turned along the segment that leaves each. The tip mark is put back afterwards.
void WriteLegTipsSxf(CPulloutIron* leader, const STEP_TABLECODE& code, const SxfWriteContext& context)
{
    CMarkPoint* mark = leader->m_pMark;
    CLine* line = leader->m_pLine;
    if (ArrowCodeOf(mark) == 0 || line == nullptr)
        return;
    // WriteMarkSxf reads position and direction from the mark itself, so the loop has to change
    // the leader's own mark. Without saving and restoring them the arrow in the drawing would stay
    // at the last leg.
    const CDPoint position = mark->m_position;
    const double direction = mark->m_direction;
    // Starts at 1 because the leader's first arrow goes out with its label or balloon feature. A
    // point also needs a successor to give the direction: with a mark count of 3, a line of five
    // points gets marks at points 1 and 2, a line of three points only at point 1.
    for (int i = 1; i < leader->GetMarkCount() && i + 1 < line->GetSize(); ++i) {
        CDPoint here = *line->GetPt(i);
        CDPoint next = *line->GetPt(i + 1);
        mark->m_position = here;
        mark->m_direction = leader->GetLineAngle(&here, &next);
        WriteMarkSxf(mark, code, context);
    }
    mark->m_position = position;
    mark->m_direction = direction;
}

// LABEL features of a leader's points and arrow, one a line of text (one with text flag 0 without
// text).
void WriteLabels(CPulloutLine* leader, CLine* line, CText* text, const STEP_TABLECODE& code,
                 const SxfWriteContext& context)
{
    std::vector<STEP_POINT> points = LeaderPoints(line, context);
    const STEP_ARROW arrow = LeaderArrow(leader);
    // Null and empty text are treated alike: the leader line and arrow are still written, once,
    // with text flag 0.
    if (!HasText(text)) {
        STEP_WriteFeatureLabel(code, (int)points.size(), points.data(), arrow, 0, ValueText(text, context));
        return;
    }
    // Each line of text repeats the same points and arrow, so a text of three lines gives three
    // labels lying on the same leader. The list has to live until the loop ends, because the
    // records are made from its pieces.
    const OwnedList lines(text->SeparateByLRLF());
    for (CStroke* piece : ListEntities(*lines))
        STEP_WriteFeatureLabel(code, (int)points.size(), points.data(), arrow, 1,
                               ValueText(static_cast<CText*>(piece), context));
}

void WritePulloutIronSxf(CPulloutIron* leader, const SxfWriteContext& context)
{
    CLine* line = leader->m_pLine;
    if (line == nullptr || line->GetSize() == 0)
        return;
    const STEP_TABLECODE code = SxfTableCodeOf(leader, context);
    WriteLabels(leader, line, leader->m_pText, code, context);
    WriteLegTipsSxf(leader, code, context);
    // The circle exists for the sake of its text: without circle text neither the circle nor the
    // sub text is written, even if a sub text is set.
    if (!HasText(leader->GetCircleText()))
        return;
    CArc circle;
    leader->GetBalloon(&circle);
    STEP_WriteFeatureCircle(code, SxfPointOf(circle.GetOri(), context), circle.GetRad());
    WriteTextLinesSxf(leader->GetCircleText(), code, context);
    if (HasText(leader->GetSubText()))
        WriteTextLinesSxf(leader->GetSubText(), code, context);
}

// The stroke is made for this call and freed on return. With arcsToo false an outline that is an
// arc is left out; an outline that is neither a line nor an arc is not written in either case.
void WriteBalloonOutline(CPulloutBalloon* balloon, const SxfWriteContext& context, bool arcsToo)
{
    std::unique_ptr<CStroke> outline(balloon->MakeBalloonStroke(nullptr));
    if (!outline)
        return;
    if (outline->GetStrokeType() == kStrokeLine)
        WriteLineSxf(static_cast<CLine*>(outline.get()), context);
    else if (arcsToo && outline->GetStrokeType() == kStrokeArc)
        WriteArcSxf(static_cast<CArc*>(outline.get()), context);
}

// Takes one of three ways. Without a cut line only the label and its outline are written, and only
// if the label has text. Balloon types 1 and 2 go out as label features plus the label text and a
// line outline. The remaining types become one balloon feature with centre and radius, followed by
// the main text if there is one.
void WritePulloutBalloonSxf(CPulloutBalloon* balloon, const SxfWriteContext& context)
{
    std::unique_ptr<CLine> cut(balloon->CreateBalloonBlankedLine(balloon->m_pLine));
    CText* label = balloon->GetCircleText();
    if (!cut) {
        if (HasText(label)) {
            WriteTextSxf(label, context);
            WriteBalloonOutline(balloon, context, true);
        }
        return;
    }
    if (balloon->GetBalloonType() == 1 || balloon->GetBalloonType() == 2) {
        CDPoint none(0.0, 0.0);
        // WritePulloutLineSxf takes its points from the leader's m_pLine, so a copy carries the
        // cut line and the balloon in the drawing keeps its full one. The copy's own line is
        // deleted before it is replaced, and release() leaves the cut line with one owner. After
        // that cut is null and must not be used further down this branch.
        std::unique_ptr<CPulloutLine> copy(static_cast<CPulloutLine*>(balloon->Copy(&none)));
        delete copy->m_pLine;
        copy->m_pLine = cut.release();
        WritePulloutLineSxf(copy.get(), context);
        if (label != nullptr)
            WriteTextSxf(label, context);
        WriteBalloonOutline(balloon, context, false);
        return;
    }
    if (cut->GetSize() == 0)
        return;
    const STEP_TABLECODE code = SxfTableCodeOf(balloon, context);
    // The leg marks follow the balloon's own m_pLine, while the points of the feature below come
    // from the cut line.
    WriteLegTipsSxf(balloon, code, context);
    std::vector<STEP_POINT> points = LeaderPoints(cut.get(), context);
    CArc circle;
    balloon->GetBalloon(&circle);
    // An empty label is passed as null, so the feature gets the text record as constructed; the
    // text flag stays 1 either way.
    STEP_WriteFeatureBalloon(code, (int)points.size(), points.data(), SxfPointOf(circle.GetOri(), context),
                             circle.GetRad(), LeaderArrow(balloon), 1, ValueText(HasText(label) ? label : nullptr, context));
    if (HasText(balloon->m_pText))
        WriteTextLinesSxf(balloon->m_pText, code, context);
}

}  // namespace

// Draws the mark from its m_type. The first group is an open polyline of three points with the
// mark's position in the middle, type 5 is a single stroke between the two arrow points, and types
// 6 and 7 are a circle around the position with m_length as radius. Other types write nothing.
void WriteMarkSxf(CMarkPoint* mark, const STEP_TABLECODE& code, const SxfWriteContext& context)
{
    CDPoint first;
    CDPoint second;
    switch (mark->m_type) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 8:
    case -3:
    case -4: {
        mark->GetStepArrowPoints(&first, &second);
        STEP_POINT points[3] = {SxfPointOf(first, context), SxfPointOf(mark->m_position, context),
                                SxfPointOf(second, context)};
        STEP_WriteFeaturePolyline(code, 3, points);
        break;
    }
    case 5: {
        mark->GetStepArrowPoints(&first, &second);
        STEP_POINT points[2] = {SxfPointOf(first, context), SxfPointOf(second, context)};
        STEP_WriteFeaturePolyline(code, 2, points);
        break;
    }
    case 6:
    case 7:
        STEP_WriteFeatureCircle(code, SxfPointOf(mark->m_position, context), mark->m_length);
        break;
    default:
        break;
    }
}

void WriteSizeLineSxf(CSizeLine* dimension, const SxfWriteContext& context)
{
    const STEP_TABLECODE code = SxfTableCodeOf(dimension, context);
    const CDPoint start = dimension->m_ptSizeS;
    const CDPoint end = dimension->m_ptSizeE;
    const CDPoint none(0.0, 0.0, 0);
    STEP_SUBLINE first = ProjectionLine(dimension, dimension->m_bSubLineS, start, dimension->m_ptSubS, none, context);
    STEP_SUBLINE second = ProjectionLine(dimension, dimension->m_bSubLineE, end, dimension->m_ptSubE, none, context);
    STEP_ARROW arrow1 = DimensionArrow(dimension, dimension->m_pMarkS, start, context);
    STEP_ARROW arrow2 = DimensionArrow(dimension, dimension->m_pMarkE, end, context);
    // GetSizeExtS and GetSizeExtE take pointers to changeable points, so they get copies; start
    // and end are still needed unchanged below.
    CDPoint from = start;
    CDPoint to = end;
    const CDPoint extS = dimension->GetSizeExtS(&from, &to);
    const CDPoint extE = dimension->GetSizeExtE(&from, &to);

    const int direct = dimension->m_nDirectType;
    // Type 0 writes no dimension line, only projection lines, marks and text. Type 2 adds the two
    // outer pieces, from the start to its extension point and from the end to its own, and leaves
    // the stretch between start and end undrawn.
    if (direct == 0 || direct == 2) {
        WriteProjectionLine(first, code);
        WriteProjectionLine(second, code);
        if (direct == 2) {
            STEP_WriteFeatureLine(code, LineOf(start, extS, context));
            STEP_WriteFeatureLine(code, LineOf(extE, end, context));
        }
        WriteMarksAndText(dimension, code, context);
        return;
    }
    if (direct != 1 && direct != 3)
        return;
    // Type 1 runs between the measured ends, type 3 between the extension points. The shifts below
    // use this line, so it has to be settled first.
    const STEP_LINE line = direct == 1 ? LineOf(start, end, context) : LineOf(extS, extE, context);
    // When only one projection line exists, the other record is filled with a copy of it moved to
    // the opposite end, and its flag is set to 0. With a line from (0,0) to (100,0) and only the
    // second present, the shift is 0 - 100 = -100 in x, so a point at x = 100 lands at x = 0. With
    // both or neither present the records stay as they are.
    if (first.flag != 1 && second.flag == 1) {
        first = Shifted(second, line.x1 - line.x2, line.y1 - line.y2);
        first.flag = 0;
        // In this file kind the side without projection line also takes the other side's arrow
        // code and direction, with the scale reduced to 1e-6 so that it practically vanishes. The
        // arrow keeps its own position. Other file kinds leave the arrow untouched.
        if (sxfFileKind == 2) {
            arrow1.code = arrow2.code;
            arrow1.direction = arrow2.direction;
            arrow1.scale = kHiddenArrowScale;
        }
    } else if (first.flag == 1 && second.flag != 1) {
        // The same shift the other way round: for the line from (0,0) to (100,0) it is +100 in x.
        second = Shifted(first, line.x2 - line.x1, line.y2 - line.y1);
        second.flag = 0;
        if (sxfFileKind == 2) {
            arrow2.code = arrow1.code;
            arrow2.direction = arrow1.direction;
            arrow2.scale = kHiddenArrowScale;
        }
    }
    STEP_WriteFeatureLinearDim(code, line, first, second, arrow1, arrow2, 1, ValueText(dimension->m_pText, context));
}

// A dimension along a polyline is not passed on as a dimension feature: polyline, projection
// lines, marks and text go out one by one under the same table code. Without a polyline, or with
// an empty one, nothing is written, not even the text.
void WriteSizeJntLineSxf(CSizeJntLine* dimension, const SxfWriteContext& context)
{
    CLine* polyline = dimension->m_pSizeLine;
    if (polyline == nullptr || polyline->GetSize() == 0)
        return;
    const STEP_TABLECODE code = SxfTableCodeOf(dimension, context);
    std::vector<STEP_POINT> points = LeaderPoints(polyline, context);
    STEP_WriteFeaturePolyline(code, (int)points.size(), points.data());
    const CDPoint none(0.0, 0.0, 0);
    WriteProjectionLine(ProjectionLine(dimension, dimension->m_bSubLineS, dimension->m_ptSizeS, dimension->m_ptSubS,
                                       none, context),
                        code);
    WriteProjectionLine(ProjectionLine(dimension, dimension->m_bSubLineE, dimension->m_ptSizeE, dimension->m_ptSubE,
                                       none, context),
                        code);
    WriteMarksAndText(dimension, code, context);
}

void WriteSizeAngleSxf(CSizeArc* dimension, const SxfWriteContext& context)
{
    CArc* arc = dimension->m_pDimArc;
    if (arc == nullptr)
        return;
    const STEP_TABLECODE code = SxfTableCodeOf(dimension, context);
    const STEP_POINT centre = SxfPointOf(arc->GetOri(), context);
    const double radius = arc->GetRad();
    const CDPoint start = arc->GetStartPoint();
    const CDPoint end = arc->GetEndPoint();
    // The centre goes to GetSubLinePoints as its third point; the linear dimensions pass a zero
    // point there.
    const CDPoint third = arc->GetOri();
    const STEP_SUBLINE first =
        ProjectionLine(dimension, dimension->m_bSubLineS, start, dimension->m_ptMeasuredS, third, context);
    const STEP_SUBLINE second =
        ProjectionLine(dimension, dimension->m_bSubLineE, end, dimension->m_ptMeasuredE, third, context);
    const STEP_ARROW arrow1 = DimensionArrow(dimension, dimension->m_pMarkS, start, context);
    const STEP_ARROW arrow2 = DimensionArrow(dimension, dimension->m_pMarkE, end, context);

    const int direct = dimension->m_nDirectType;
    if (direct == 0 || direct == 2) {
        WriteProjectionLine(first, code);
        WriteProjectionLine(second, code);
        // Only the parts outside the measured angle are drawn. For an arc from 30 to 60 degrees
        // with extension angles 20 and 70, the two arcs run from 20 to 30 and from 60 to 70.
        if (direct == 2) {
            STEP_WriteFeatureArc(code, centre, radius, 0, FullTurnDegrees(dimension->GetSizeExtS(arc)),
                                 FullTurnDegrees(arc->GetStartAngle()));
            STEP_WriteFeatureArc(code, centre, radius, 0, FullTurnDegrees(arc->GetEndAngle()),
                                 FullTurnDegrees(dimension->GetSizeExtE(arc)));
        }
        WriteMarksAndText(dimension, code, context);
        return;
    }
    if (direct != 1 && direct != 3)
        return;
    // With the same arc of 30 to 60 degrees and extensions at 20 and 70, type 1 gives 30 to 60 and
    // type 3 gives 20 to 70. An extension angle of -10 is written as 350 by FullTurnDegrees.
    const double from = direct == 1 ? arc->GetStartAngle() : dimension->GetSizeExtS(arc);
    const double to = direct == 1 ? arc->GetEndAngle() : dimension->GetSizeExtE(arc);
    STEP_WriteFeatureAngularDim(code, centre, radius, FullTurnDegrees(from), FullTurnDegrees(to), first, second,
                                arrow1, arrow2, 1, ValueText(dimension->m_pText, context));
}

void WriteSizeRadiusSxf(CSizeRadius* dimension, const SxfWriteContext& context)
{
    const STEP_TABLECODE code = SxfTableCodeOf(dimension, context);
    // The radius feature has room for one arrow, which is taken by the end mark. The start mark is
    // therefore drawn on its own before the switch, whatever the type.
    WriteMarkIfCoded(dimension->m_pMarkS, code, context);
    CDPoint start = dimension->m_ptSizeS;
    CDPoint end = dimension->m_ptSizeE;
    const STEP_ARROW arrow = DimensionArrow(dimension, dimension->m_pMarkE, end, context);
    const CDPoint extE = dimension->GetSizeExtE(&start, &end);
    switch (dimension->m_nDirectType) {
    case 0:
        WriteMarkIfCoded(dimension->m_pMarkE, code, context);
        WriteValueText(dimension, code, context);
        break;
    case 1:
        STEP_WriteFeatureRadiusDim(code, LineOf(start, end, context), arrow, 1, ValueText(dimension->m_pText, context));
        break;
    case 2:
        // Only the piece beyond the end point is drawn; the stretch from start to end is left out,
        // as with type 2 of the linear dimension.
        STEP_WriteFeatureLine(code, LineOf(end, extE, context));
        WriteMarkIfCoded(dimension->m_pMarkE, code, context);
        WriteValueText(dimension, code, context);
        break;
    case 3:
        // The line reaches to the extension point, but the arrow was built at the end point and
        // stays there.
        STEP_WriteFeatureRadiusDim(code, LineOf(start, extE, context), arrow, 1, ValueText(dimension->m_pText, context));
        break;
    default:
        break;
    }
}

void WritePulloutLineSxf(CPulloutLine* leader, const SxfWriteContext& context)
{
    CLine* line = leader->m_pLine;
    if (line == nullptr || line->GetSize() == 0)
        return;
    WriteLabels(leader, line, leader->m_pText, SxfTableCodeOf(leader, context), context);
}

void WritePulloutSxf(CPulloutLine* leader, const SxfWriteContext& context)
{
    const UINT type = leader->GetPulloutType();
    // Has to come before the cast: the code below treats both kinds as CPulloutIron, so any other
    // leader type must leave here and writes nothing.
    if (type != kPulloutIron && type != kPulloutBalloon)
        return;
    auto* iron = static_cast<CPulloutIron*>(leader);
    if (!HasText(iron->GetCircleText()))
        WritePulloutLineSxf(leader, context);
    if (type == kPulloutIron) {
        WritePulloutIronSxf(iron, context);
        return;
    }
    auto* balloon = static_cast<CPulloutBalloon*>(leader);
    if (balloon->GetMainTextDrawing()) {
        WritePulloutBalloonSxf(balloon, context);
        return;
    }
    // A balloon for which GetMainTextDrawing gives false is broken up into plain strokes and
    // written piece by piece, without label or balloon features from WritePulloutBalloonSxf.
    const OwnedList pieces(balloon->TransformIntoLines());
    if (!pieces)
        return;
    // The pieces are given the leader's properties before they are written, since WritePiecesSxf
    // receives only the list and the context and not the leader.
    for (CStroke* piece : ListEntities(*pieces))
        piece->SetProperty(static_cast<CStroke*>(leader));
    WritePiecesSxf(pieces.get(), context);
}
