#include "sxf/SxfDrawingWriter.h"

#include "core/dimensions/SizeArc.h"
#include "core/dimensions/SizeJntLine.h"
#include "core/dimensions/SizeLine.h"
#include "core/dimensions/SizeRadius.h"
#include "core/entities/Arc.h"
#include "core/entities/Block.h"
#include "core/entities/Ellipse.h"
#include "core/entities/ImageObject.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/PointMark.h"
#include "core/entities/Spline.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Angles.h"
#include "core/leaders/PulloutIron.h"
#include "core/leaders/PulloutLine.h"
#include "core/operations/Hatch.h"
#include "sxf/OrstenState.h"
#include "sxf/SxfDimensionWriter.h"
#include "sxf/SxfRecordExports.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr COLORREF kNoFill = 0xFFFFFFFF;
// The hatch curves of a figure's entities are written in the figure's own coordinates.
const CSize kNoOffset(0, 0);

bool Filled(CStroke* entity) { return entity->GetFillColor() != kNoFill; }

// How deep the exports and the walks into blocks are nested: 0 outside them.
int writingDepth = 0;

// Writes each entity of the list by write, up to the first refused call of the library (none after
// it: the file is not written anyway). The outermost walk notes the entity being written then.
template <class Write>
void WriteEach(CMyObList* list, Write write)
{
    struct Depth {
        Depth() { ++writingDepth; }
        ~Depth() { --writingDepth; }
    };
    const bool outermost = writingDepth == 0;
    const Depth depth;
    long long index = 0;
    for (CStroke* entity : ListEntities(*list)) {
        if (!sxfWriteRefusal.empty())
            return;
        ++index;
        write(entity);
        if (outermost && !sxfWriteRefusal.empty()) {
            sxfRefusedIndex = index;
            sxfRefusedEntity = entity;
        }
    }
}

// The fill of an entity whose boundary was written as a composite curve.
void WriteFillSxf(CStroke* entity, const SxfWriteContext& context)
{
    STEP_TABLECODE code = SxfTableCodeOf(entity, context);
    code.color = entity->GetSxfFillColor();
    STEP_WriteFeatureFillHatch(code, entity->GetSxfCurve(), 0, nullptr);
}

std::vector<STEP_POINT> PointsOf(CLine* line, const SxfWriteContext& context)
{
    std::vector<STEP_POINT> points;
    for (int i = 0; i < line->GetSize(); ++i)
        points.push_back(SxfPointOf(*line->GetPt(i), context));
    return points;
}

void WritePolylineSxf(CLine* line, const STEP_TABLECODE& code, const SxfWriteContext& context)
{
    std::vector<STEP_POINT> points = PointsOf(line, context);
    STEP_WriteFeaturePolyline(code, (int)points.size(), points.data());
}

void WriteEllipseSxf(CEllipse* ellipse, const SxfWriteContext& context)
{
    if (ellipse->GetSxfCurve() != -1) {
        WriteFillSxf(ellipse, context);
        return;
    }
    const STEP_TABLECODE code = SxfTableCodeOf(ellipse, context);
    const STEP_POINT centre = SxfPointOf(ellipse->GetOri(), context);
    const double rotation = SxfDegrees(ellipse->GetAngleO());
    if (ellipse->GetType() == 0)
        STEP_WriteFeatureEllipse(code, centre, ellipse->GetRadiusAlong(), ellipse->GetRadiusAcross(), rotation);
    else
        STEP_WriteFeatureEllipseArc(code, centre, ellipse->GetRadiusAlong(), ellipse->GetRadiusAcross(), 0, rotation,
                                    SxfDegrees(ellipse->GetAngleS()), SxfDegrees(ellipse->GetAngleE()));
}

void WriteSplineSxf(CStroke* spline, const SxfWriteContext& context)
{
    if (spline->GetSxfCurve() != -1) {
        WriteFillSxf(spline, context);
        return;
    }
    std::unique_ptr<CLine> edge(spline->GetEdgeLine());
    if (edge && edge->GetSize() > 0)
        WritePolylineSxf(edge.get(), SxfTableCodeOf(spline, context), context);
}

void WritePointMarkSxf(CPointMark* mark, const SxfWriteContext& context)
{
    STEP_WriteFeaturePointMarker(SxfTableCodeOf(mark, context), SxfPointOf(mark->GetPosition(), context),
                                 mark->GetMarkType(), 0.0, mark->GetMarkSize10() / 10.0);
}

// The pattern angle of a hatch in degrees, brought up from below 0 by one turn.
double PatternDegrees(double degrees) { return degrees < 0.0 ? degrees + 360.0 : degrees; }

void WriteHatchSxf(CHatch* hatch, const SxfWriteContext& context)
{
    CMyObList* lines = hatch->m_pHatchList;
    if (lines == nullptr || lines->IsEmpty())
        return;
    const CString pattern = hatch->GetPatternName();
    if (pattern.IsEmpty())
        return;
    const std::vector<CStroke*> generated = ListEntities(*lines);
    const double angle = PatternDegrees(hatch->GetAngle());
    struct Set {
        double spacing;
        double angle;
    };
    std::vector<Set> sets;
    if (pattern == kHatchNormalCross)
        sets = {{hatch->GetPitch(), angle}};
    else if (pattern == kHatchDoubleCross)
        sets = {{hatch->GetPitch() + hatch->GetGap(), angle}, {hatch->GetPitch() + hatch->GetGap(), angle}};
    else if (pattern == kHatchRectCross)
        sets = {{hatch->GetPitch(), angle}, {hatch->GetPitch(), PatternDegrees(angle - 90.0)}};
    else if (pattern == kHatchDiamondCross)
        sets = {{hatch->GetPitch(), angle}, {hatch->GetPitch(), PatternDegrees(-angle)}};

    if (sets.empty() || hatch->GetSxfCurve() == -1) {
        // A pattern of its own (or a hatch without boundary curve): the lines it generated.
        for (CStroke* entity : generated) {
            auto* line = dynamic_cast<CLine*>(entity);
            if (line == nullptr)
                continue;
            if (line->GetSize() == 0)
                break;
            WritePolylineSxf(line, SxfTableCodeOf(hatch, context), context);
        }
        return;
    }
    const STEP_TABLECODE code = SxfTableCodeOf(hatch, context);
    STEP_TABLECODE codes[4];
    STEP_POINT starts[4];
    double spacings[4];
    double angles[4];
    for (std::size_t i = 0; i < sets.size(); ++i) {
        codes[i] = code;
        auto* line = dynamic_cast<CLine*>(generated[std::min(i, generated.size() - 1)]);
        starts[i] = line && line->GetSize() > 0 ? SxfPointOf(*line->GetPt(0), context) : SxfPointOf(CDPoint(), context);
        spacings[i] = sets[i].spacing;
        angles[i] = sets[i].angle;
    }
    STEP_WriteFeatureUserHatch(code, (int)sets.size(), codes, starts, spacings, angles, hatch->GetSxfCurve(), 0,
                               nullptr);
}

void WriteBlockLocateSxf(CBlock* block, const SxfWriteContext& context)
{
    CDPoint base = block->m_ptBase;
    const CDPoint origin(0.0, 0.0, 0);
    Rotate(base, block->m_dRotate, &origin);
    const STEP_POINT at{context.offset.cx - block->m_ptInsert.x + base.x,
                        context.offset.cy - block->m_ptInsert.y + base.y};
    STEP_WriteFeatureFigLocate(SxfTableCodeOf(block, context), block->GetSxfFigureName(), at,
                               block->m_dRotate / 3.141592654 * 180.0, block->m_dScaleX, block->m_dScaleY);
}

void WriteImageLocateSxf(CImageObject* image, const SxfWriteContext& context)
{
    STEP_WriteFeatureFigLocate(SxfTableCodeOf(image, context), image->GetSxfFigureName(), {0.0, 0.0}, 0.0, 1.0, 1.0);
}

void WriteEntitySxf(CStroke* entity, const SxfWriteContext& context)
{
    switch (entity->GetStrokeType()) {
    case kStrokeLine:
        WriteLineSxf(static_cast<CLine*>(entity), context);
        break;
    case kStrokeArc:
        WriteArcSxf(static_cast<CArc*>(entity), context);
        break;
    case kStrokeEllipse:
        WriteEllipseSxf(static_cast<CEllipse*>(entity), context);
        break;
    case kStrokeSpline:
        WriteSplineSxf(entity, context);
        break;
    case kStrokeText:
        WriteTextSxf(static_cast<CText*>(entity), context);
        break;
    case kStrokePullout: {
        auto* leader = static_cast<CPulloutLine*>(entity);
        CDPoint none(0.0, 0.0);
        leader->Offset(&none, 1);
        if (leader->GetPulloutType() == kPulloutLine)
            WritePulloutLineSxf(leader, context);
        else
            WritePulloutSxf(leader, context);
        break;
    }
    case kStrokeSize: {
        auto* dimension = static_cast<CSizeObj*>(entity);
        switch (dimension->GetSizeType()) {
        case 1:
            WriteSizeRadiusSxf(static_cast<CSizeRadius*>(entity), context);
            break;
        case 2:
            WriteSizeLineSxf(static_cast<CSizeLine*>(entity), context);
            break;
        case 3:
            WriteSizeJntLineSxf(static_cast<CSizeJntLine*>(entity), context);
            break;
        case 4:
        case 5:
            WriteSizeAngleSxf(static_cast<CSizeArc*>(entity), context);
            break;
        default:
            break;
        }
        break;
    }
    case kStrokeHatch:
        WriteHatchSxf(static_cast<CHatch*>(entity), context);
        break;
    case kStrokePointMark:
        WritePointMarkSxf(static_cast<CPointMark*>(entity), context);
        break;
    case kStrokeBlock:
        WriteBlockLocateSxf(static_cast<CBlock*>(entity), context);
        break;
    case kStrokeImage:
        WriteImageLocateSxf(static_cast<CImageObject*>(entity), context);
        break;
    default:
        break;
    }
}

// Opens a composite curve of the entity's codes and keeps its number in the entity.
int BeginCurve(CStroke* entity, int flag, const SxfWriteContext& context)
{
    const int curve = STEP_WriteAssemblyCurve(SxfTableCodeOf(entity, context), flag);
    entity->SetSxfCurve(curve);
    return curve;
}

void WriteHatchCurves(CMyObList* list, const SxfWriteContext& context)
{
    WriteEach(list, [&](CStroke* entity) {
        // Numbers of an earlier run name curves of another file: none until one is written now.
        entity->SetSxfCurve(-1);
        const STEP_TABLECODE code = SxfTableCodeOf(entity, context);
        switch (entity->GetStrokeType()) {
        case kStrokeHatch: {
            CLine* outline = static_cast<CHatch*>(entity)->m_pOutline;
            if (outline == nullptr || outline->GetSize() == 0)
                break;   // no boundary to fill: its lines are written as they are
            BeginCurve(entity, 0, context);
            WritePolylineSxf(outline, code, context);
            break;
        }
        case kStrokeLine:
            if (entity->IsPolygon() && Filled(entity)) {
                BeginCurve(entity, 1, context);
                WritePolylineSxf(static_cast<CLine*>(entity), code, context);
            }
            break;
        case kStrokeArc: {
            auto* circle = static_cast<CArc*>(entity);
            if (circle->GetType() == 0 && Filled(entity)) {
                BeginCurve(entity, 1, context);
                const STEP_POINT centre = SxfPointOf(circle->GetOri(), context);
                STEP_WriteFeatureArc(code, centre, circle->GetRad(), 0, 0.0, 180.0);
                STEP_WriteFeatureArc(code, centre, circle->GetRad(), 0, 180.0, 0.0);
            }
            break;
        }
        case kStrokeEllipse: {
            auto* ellipse = static_cast<CEllipse*>(entity);
            if (ellipse->GetType() == 0 && Filled(entity)) {
                BeginCurve(entity, 1, context);
                const STEP_POINT centre = SxfPointOf(ellipse->GetOri(), context);
                const double rotation = SxfDegrees(ellipse->GetAngleO());
                STEP_WriteFeatureEllipseArc(code, centre, ellipse->GetRadiusAlong(), ellipse->GetRadiusAcross(), 0,
                                            rotation, 0.0, 180.0);
                STEP_WriteFeatureEllipseArc(code, centre, ellipse->GetRadiusAlong(), ellipse->GetRadiusAcross(), 0,
                                            rotation, 180.0, 0.0);
            }
            break;
        }
        case kStrokeSpline:
            if (entity->IsPolygon() && Filled(entity)) {
                std::unique_ptr<CLine> edge(entity->GetEdgeLine());
                if (edge && edge->GetSize() > 0) {
                    BeginCurve(entity, 1, context);
                    WritePolylineSxf(edge.get(), code, context);
                }
            }
            break;
        case kStrokeBlock: {
            // The fills of a figure name curves written in the figure's own coordinates.
            CMyObList* source = static_cast<CBlock*>(entity)->GetSourceList();
            if (source != nullptr)
                WriteHatchCurves(source, {context.codes, context.fonts, kNoOffset});
            break;
        }
        default:
            break;
        }
    });
}

// The figure of a block: its entities in the block's own coordinates. Blocks it places come first,
// so that its placements name figures written before.
void WriteBlockPartSxf(CBlock* block, const SxfWriteContext& context)
{
    CMyObList* source = block->GetSourceList();
    if (source != nullptr) {
        WriteEach(source, [&](CStroke* entity) {
            if (entity->GetStrokeType() == kStrokeBlock) {
                entity->SetSxfFigureName(entity->GetEntName());
                WriteBlockPartSxf(static_cast<CBlock*>(entity), context);
            }
        });
    }
    STEP_WriteAssemblyBlock(block->GetSxfFigureName(), 4);
    if (source == nullptr)
        return;
    CDPoint at(context.offset.cx, context.offset.cy);
    const OwnedList copy(source->Copy(&at));
    STEP_WriteFeature(copy.get(), context.codes, context.fonts, context.offset);
}

void WriteImagePartSxf(CImageObject* image, const SxfWriteContext& context)
{
    STEP_WriteAssemblyFigure(image->GetSxfFigureName(), 3);
    CVect box = image->GetMinMax();
    CLine frame;
    frame.CStroke::SetProperty(image);
    frame.AddPt(box.start.x, box.start.y);
    frame.AddPt(box.start.x, box.end.y);
    frame.AddPt(box.end.x, box.end.y);
    frame.AddPt(box.end.x, box.start.y);
    WriteLineSxf(&frame, context);
}

CString FileNameOf(const CString& path)
{
    const int folder = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return path.Mid(folder + 1);
}

// Whether a leader or dimension is written as a figure of its own as well.
bool IsFigureCallout(CStroke* entity)
{
    if (entity->GetStrokeType() == kStrokePullout) {
        auto* leader = static_cast<CPulloutLine*>(entity);
        const UINT type = leader->GetPulloutType();
        if (type != kPulloutIron && type != kPulloutBalloon)
            return false;
        auto* iron = static_cast<CPulloutIron*>(entity);
        CText* label = iron->GetCircleText();
        if (label != nullptr && !label->GetString().IsEmpty())
            return true;
        return leader->m_pMark != nullptr && leader->m_pMark->GetStepArrowCodes() != 0 && iron->GetMarkCount() > 1;
    }
    if (entity->GetStrokeType() == kStrokeSize) {
        auto* dimension = static_cast<CSizeObj*>(entity);
        const int direct = dimension->m_nDirectType;
        switch (dimension->GetSizeType()) {
        case 1:
            return (dimension->m_pMarkS != nullptr && dimension->m_pMarkS->GetStepArrowCodes() != 0) || direct == 0;
        case 2:
        case 4:
        case 5:
            return direct == 0 || direct == 2;
        case 3:
            return true;
        default:
            return false;
        }
    }
    return false;
}

}  // namespace

// ---- Shared pieces -------------------------------------------------------------------------------

STEP_TABLECODE SxfTableCodeOf(CStroke* entity, const SxfWriteContext& context)
{
    STEP_TABLECODE code{SxfLayerCode(entity->GetProperty(kPropLayer)), 1, 1, 1};
    const int id = entity->GetDependLineTypeId();
    if (context.codes != nullptr && id >= 0 && id < context.codes->GetSize() && (*context.codes)[id] != nullptr) {
        const int* codes = static_cast<const int*>((*context.codes)[id]);
        code.color = codes[1];
        code.ltype = codes[2];
        code.width = codes[3];
    }
    return code;
}

STEP_POINT SxfPointOf(const CDPoint& point, const SxfWriteContext& context)
{
    return {point.x + context.offset.cx, point.y + context.offset.cy};
}

double SxfDegrees(double radians)
{
    double degrees = radians / 3.141592654 * 180.0;
    if (degrees < 0.0)
        degrees += 360.0;
    else if (degrees >= 360.0)
        degrees -= 360.0;
    return degrees;
}

void WriteLineSxf(CLine* line, const SxfWriteContext& context)
{
    if (line->GetSxfCurve() != -1) {
        WriteFillSxf(line, context);
        return;
    }
    if (line->GetSize() > 0)
        WritePolylineSxf(line, SxfTableCodeOf(line, context), context);
}

void WriteArcSxf(CArc* arc, const SxfWriteContext& context)
{
    if (arc->GetSxfCurve() != -1) {
        WriteFillSxf(arc, context);
        return;
    }
    const STEP_TABLECODE code = SxfTableCodeOf(arc, context);
    const STEP_POINT centre = SxfPointOf(arc->GetOri(), context);
    if (arc->GetType() == 0)
        STEP_WriteFeatureCircle(code, centre, arc->GetRad());
    else
        STEP_WriteFeatureArc(code, centre, arc->GetRad(), 0, SxfDegrees(arc->GetStartAngle()),
                             SxfDegrees(arc->GetEndAngle()));
}

void WriteTextLinesSxf(CText* text, const STEP_TABLECODE& code, const SxfWriteContext& context)
{
    if (!text->IsMultilineText()) {
        STEP_TEXT record;
        MakeStepText(text, context.fonts, context.offset, record);
        STEP_WriteFeatureText(code, record);
        return;
    }
    // A TEXT holds one line: the form cannot carry line breaks.
    const OwnedList lines(text->SeparateByLRLF());
    for (CStroke* line : ListEntities(*lines)) {
        STEP_TEXT record;
        MakeStepText(static_cast<CText*>(line), context.fonts, context.offset, record);
        STEP_WriteFeatureText(code, record);
    }
}

void WriteTextSxf(CText* text, const SxfWriteContext& context)
{
    if (!text->IsTextWithSymbol()) {
        WriteTextLinesSxf(text, SxfTableCodeOf(text, context), context);
        return;
    }
    const OwnedList pieces(text->TransformIntoLines());
    if (pieces)
        WritePiecesSxf(pieces.get(), context);
}

void WritePiecesSxf(CMyObList* pieces, const SxfWriteContext& context)
{
    for (CStroke* piece : ListEntities(*pieces)) {
        switch (piece->GetStrokeType()) {
        case kStrokeLine:
            WriteLineSxf(static_cast<CLine*>(piece), context);
            break;
        case kStrokeArc:
            WriteArcSxf(static_cast<CArc*>(piece), context);
            break;
        case kStrokeText:
            WriteTextSxf(static_cast<CText*>(piece), context);
            break;
        default:
            break;
        }
    }
}

namespace {

// The string of a text as an SXF text holds it: a control character (a tab from a DXF text, a line
// break in a dimension's value, a zero) has no place in either form and would refuse the whole file, so
// each is written as a blank; every other character stays as it is.
CString SxfTextString(const CString& string)
{
    std::string text = string.str();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = (unsigned char)text[i];
        if (IsDBCSLeadByte(byte) && i + 1 < text.size())
            ++i;   // its trail byte is no control character
        else if (byte < 0x20 || byte == 0x7F)
            text[i] = ' ';
    }
    return CString(text);
}

}  // namespace

void MakeStepText(CText* text, CStringArray* fonts, CSize offset, STEP_TEXT& out)
{
    out.font = 1;
    const CString font = text->GetFontName();
    for (int i = 0; fonts != nullptr && i < fonts->GetSize(); ++i) {
        if ((*fonts)[i] == font)
            out.font = i + 1;
    }
    out.text = SxfTextString(text->GetString());
    out.x = text->GetOrg().x + offset.cx;
    out.y = text->GetOrg().y + offset.cy;
    out.height = text->GetCharHeight();
    const double width = text->GetWidth();
    out.width = width == 0.0 ? 1.0 : width;
    out.spacing = std::max(0.0, text->GetSpace());
    double angle = SxfDegrees(text->GetAngle());
    if (angle > 360.0 - 0.00001)
        angle = 0.0;
    out.angle = angle;
    out.slant = 0.0;
    out.direction = 1;
    const unsigned int flags = text->GetPosition();
    const int horizontal = (flags & 7) == 2 ? 3 : (flags & 7) == 6 ? 2 : 1;
    const int vertical = (flags & 0x18) == 0 ? 6 : (flags & 0x18) == 16 ? 3 : 0;
    out.basePoint = horizontal + vertical;
}

// ---- Exports -------------------------------------------------------------------------------------

void STEP_WriteFeature(CMyObList* list, CPtrArray* codes, CStringArray* fonts, CSize offset)
{
    const SxfWriteContext context{codes, fonts, offset};
    WriteEach(list, [&](CStroke* entity) { WriteEntitySxf(entity, context); });
}

void STEP_WriteHatchCurve(CMyObList* list, CPtrArray* codes, CStringArray* fonts, CSize offset)
{
    WriteHatchCurves(list, {codes, fonts, offset});
}

void STEP_WriteFigParts(CMyObList* list, CPtrArray* codes, CStringArray* fonts, CSize offset)
{
    const SxfWriteContext context{codes, fonts, offset};
    int n = 1;
    WriteEach(list, [&](CStroke* entity) {
        entity->SetSxfFigureName(CString());
        const UINT type = entity->GetStrokeType();
        if (IsFigureCallout(entity)) {
            CString name;
            name.Format("複合図形－%d", n++);
            entity->SetSxfFigureName(name);
            STEP_WriteAssemblyFigure(name, 4);
            if (type == kStrokePullout)
                WritePulloutSxf(static_cast<CPulloutLine*>(entity), context);
            else
                WriteEntitySxf(entity, context);
        } else if (type == kStrokeBlock) {
            entity->SetSxfFigureName(entity->GetEntName());
            ++n;
            WriteBlockPartSxf(static_cast<CBlock*>(entity), context);
        } else if (type == kStrokeImage) {
            auto* image = static_cast<CImageObject*>(entity);
            entity->SetSxfFigureName("$$RASTER$$" + FileNameOf(image->GetPath()));
            ++n;
            WriteImagePartSxf(image, context);
        }
    });
}
