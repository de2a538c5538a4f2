#include "sxf/SxfAssemblyReader.h"

#include "core/dimensions/SizeAngle.h"
#include "core/dimensions/SizeLine.h"
#include "core/dimensions/SizeRadius.h"
#include "core/entities/Arc.h"
#include "core/entities/Block.h"
#include "core/entities/ImageObject.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/geometry/Distances.h"
#include "core/leaders/PulloutBalloon.h"
#include "core/operations/Hatch.h"
#include "platform/sxf/SxfRecords.h"
#include "sxf/SxfLibraryCalls.h"
#include "sxf/SxfReaderTables.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <numbers>

CString sxfFileFolder;
std::vector<std::string> sxfMissingPictures;
int sxfMaxPlacedEntities = 1000000;
long long sxfPlacedEntities = 0;
std::string sxfPlacementRefused;

void ResetSxfReading()
{
    sxfPlacedEntities = 0;
    sxfPlacementRefused.clear();
    sxfMissingPictures.clear();
}

namespace {

// The fields of the dimension arc and the balloon's label that the reader fills, reached as the
// classes' own members are.
struct SizeArcFields : CSizeArc {
    static CArc*& Arc(CSizeArc* d) { return d->*(&SizeArcFields::m_pDimArc); }
    static CDPoint& MeasuredS(CSizeArc* d) { return d->*(&SizeArcFields::m_ptMeasuredS); }
    static CDPoint& MeasuredE(CSizeArc* d) { return d->*(&SizeArcFields::m_ptMeasuredE); }
};
struct IronFields : CPulloutIron {
    static CText*& CircleText(CPulloutIron* p) { return p->*(&IronFields::m_pCircleText); }
};

CDPoint PointOf(double x, double y) { return CDPoint(x, y, 0); }

void Append(CObList* target, CStroke* entity) { target->AddTail(entity); }

// The text of a dimension, label or balloon record as a TEXT feature.
template <typename Record>
SxfTextFeature TextFeatureOf(const Record& r)
{
    SxfTextFeature text{};
    text.layer = r.layer;
    text.colour = r.colour;
    text.font = r.textFont;
    std::memcpy(text.text, r.text, sizeof text.text);
    text.text[kSxfNameSize - 1] = 0;
    text.x = r.textX;
    text.y = r.textY;
    text.height = r.textHeight;
    text.width = r.textWidth;
    text.spacing = r.textSpacing;
    text.angle = r.textAngle;
    text.basePoint = r.textBasePoint;
    text.direction = r.textDirection;
    return text;
}

// The record's text as a new CText, null when the text converter makes none.
template <typename Record>
CText* ConvertText(const Record& r)
{
    SxfTextFeature feature = TextFeatureOf(r);
    CMyObList made;
    Transe_Text(&made, &feature);
    CText* text = made.IsEmpty() ? nullptr : static_cast<CText*>(made.GetHead());
    return text;
}

// The dimension's value text replaced by the record's, when it makes one.
template <typename Record>
void TakeDimensionText(CSizeObj* dim, const Record& r)
{
    if (CText* text = ConvertText(r)) {
        delete dim->m_pText;
        dim->m_pText = text;
    }
}

CMarkPoint* MarkOf(CMarkPoint*& mark)
{
    if (!mark)
        mark = new CMarkPoint;
    return mark;
}

// Direct type by an arrow's direction code: 0 -> 0, 1 -> 1, 2 -> 3; others leave it.
void DirectTypeByDirection(CSizeObj* dim, int direction)
{
    if (direction == 0)
        dim->m_nDirectType = 0;
    else if (direction == 1)
        dim->m_nDirectType = 1;
    else if (direction == 2)
        dim->m_nDirectType = 3;
}

template <typename Record>
void SetDimensionProperties(CSizeObj* dim, const Record& r)
{
    SetPropSxf(MarkOf(dim->m_pMarkS), r.layer, r.colour, r.lineType, r.width);
    SetPropSxf(MarkOf(dim->m_pMarkE), r.layer, r.colour, r.lineType, r.width);
    SetPropSxf(dim, r.layer, r.colour, r.lineType, r.width);
}

// The marks of a linear or angular dimension: an arrow without direction code draws no mark.
void SetDimensionMarks(CSizeObj* dim, const SxfArrow& a1, const SxfArrow& a2, int lineType)
{
    SetArrowSxf(MarkOf(dim->m_pMarkS), a1.direction != 0 ? a1.code : 0, a1.scale, lineType);
    SetArrowSxf(MarkOf(dim->m_pMarkE), a2.direction != 0 ? a2.code : 0, a2.scale, lineType);
}

// The end of every dimension: the value as read, the record's text (when asked), the properties of
// the record for marks and dimension, the marks placed and turned as the dimension draws them (what is
// written of it before it is first drawn, a DXF file, takes them as they are); appended.
template <typename Record>
void AppendDimension(CObList* target, CSizeObj* dim, const Record& r, bool withText)
{
    dim->SetIsAuto(0);
    if (withText)
        TakeDimensionText(dim, r);
    SetDimensionProperties(dim, r);
    dim->MarkRefresh();
    target->AddTail(dim);
}

// Extension lines at both ends, as angle, radius and diameter dimensions have them.
void BothExtensionLines(CSizeObj* dim)
{
    dim->m_bSubLineS = 1;
    dim->m_bSubLineE = 1;
}

double Distance(double x1, double y1, double x2, double y2) { return std::hypot(x1 - x2, y1 - y2); }

// The direction from (x1, y1) to (x2, y2) in radians, 0 <= a < 2 pi.
double DirectionOf(double x1, double y1, double x2, double y2)
{
    const double a = std::atan2(y2 - y1, x2 - x1);
    return a < 0.0 ? a + 2.0 * std::numbers::pi : a;
}

// A picture name that stays in the SXF file's folder: no folder part, no "..".
bool IsPlainFileName(const CString& name)
{
    const char* s = name;
    return *s && !std::strchr(s, '/') && !std::strchr(s, '\\') && !std::strchr(s, ':') &&
           std::strcmp(s, ".") != 0 && std::strcmp(s, "..") != 0;
}

constexpr char kRasterPrefix[] = "$$RASTER$$";

CImageObject* RasterImage(CMyObList* copy, const CString& pictureName)
{
    CDPoint low, high;
    copy->GetMinMax(&low, &high);
    auto* image = new CImageObject;
    image->SetLeftBottom(low);
    image->SetRightTop(high);
    const bool loaded = IsPlainFileName(pictureName) && image->LoadImageA(sxfFileFolder + pictureName);
    if (!loaded)
        sxfMissingPictures.emplace_back((const char*)pictureName);
    return image;
}

// The outer curve of a fill or hatch record.
int OuterCurveOf(const char* name, void* record)
{
    if (!std::strcmp(name, "FILL_AREA_STYLE_COLOUR"))
        return static_cast<SxfFillColourFeature*>(record)->outer;
    if (!std::strcmp(name, "FILL_AREA_STYLE_HATCHING"))
        return static_cast<SxfUserHatchFeature*>(record)->outer;
    if (!std::strcmp(name, "EXTERNALLY_DEFINED_HATCH"))
        return static_cast<SxfPreHatchFeature*>(record)->outer;
    return static_cast<SxfTilesFeature*>(record)->outer;
}

// An outline of a hatch: a polyline as it is, anything else as its edge line (the caller's).
CLine* OutlineOf(CStroke* e)
{
    CDPoint none = PointOf(0.0, 0.0);
    if (e->GetStrokeType() == 1)
        return static_cast<CLine*>(e->Copy(&none));
    return e->GetEdgeLine();
}

// Properties from the block, layer from the record.
void TakeProperties(CStroke* entity, CStroke* from, int layer)
{
    entity->SetProperty(from);
    entity->SetProperty(1, layer - 1);
}

void AddHatching(CObList* target, CStroke* e, CBlock* curve, const SxfUserHatchFeature& r)
{
    CDPoint none = PointOf(0.0, 0.0);
    std::unique_ptr<CLine> outline(OutlineOf(e));
    if (!outline)
        return;
    auto* hatch = new CHatch(outline.get());
    const int sets = std::min(std::max(r.sets, 0), kSxfHatchSets);
    for (int i = 0; i < sets; ++i) {
        const double spacing = r.spacing[i];
        // A spacing of 0 or below gives no family of lines.
        if (!(spacing > 0.0) || !std::isfinite(spacing))
            continue;
        hatch->GenerateCross(r.angle[i], spacing, std::fmod(std::hypot(r.startX[i], r.startY[i]), spacing));
    }
    CStroke* boundary = e->Copy(&none);
    TakeProperties(boundary, curve, r.layer);
    Append(target, boundary);
    TakeProperties(hatch, curve, r.layer);
    Append(target, hatch);
}

void AddPatternHatch(CObList* target, CStroke* e, CBlock* pattern, int layer, double pitchX, double pitchY,
                     double scale)
{
    CLine* outline = OutlineOf(e);
    if (!outline)
        return;
    auto* hatch = new CHatch;
    hatch->GeneratePatFromBlock(outline, pattern->GetSourceList(), pitchX, pitchY, 0.0, 0.0, scale, 0);
    CDPoint none = PointOf(0.0, 0.0);
    CStroke* boundary = e->Copy(&none);
    TakeProperties(boundary, pattern, layer);
    Append(target, boundary);
    TakeProperties(hatch, pattern, layer);
    Append(target, hatch);
}

void ConvertFillEntity(CObList* target, const char* name, void* record, CStroke* e, CBlock* curve,
                       CObList* blocks)
{
    CDPoint none = PointOf(0.0, 0.0);
    if (!std::strcmp(name, "FILL_AREA_STYLE_COLOUR")) {
        const auto& r = *static_cast<SxfFillColourFeature*>(record);
        if (r.colour < 1 || r.colour > kSxfReadColours)
            return;
        CStroke* fill = e->Copy(&none);
        TakeProperties(fill, curve, r.layer);
        fill->SetFillColor(sxfColorTable[r.colour - 1].rgb);
        Append(target, fill);
    } else if (!std::strcmp(name, "FILL_AREA_STYLE_HATCHING")) {
        AddHatching(target, e, curve, *static_cast<SxfUserHatchFeature*>(record));
    } else if (!std::strcmp(name, "EXTERNALLY_DEFINED_HATCH")) {
        const auto& r = *static_cast<SxfPreHatchFeature*>(record);
        CBlock* pattern = FindBlockByName(blocks, CString(r.name));
        if (!pattern)
            return;
        CDPoint low, high;
        pattern->GetSourceList()->GetMinMax(&low, &high);
        AddPatternHatch(target, e, pattern, r.layer, high.x - low.x, high.y - low.y, 1.0);
    } else {
        const auto& r = *static_cast<SxfTilesFeature*>(record);
        CBlock* pattern = FindBlockByName(blocks, CString(r.name));
        // Tiles whose scale (the fifth value) is 0 cannot be laid: the boundary alone stays.
        if (pattern && r.value[4] != 0.0) {
            AddPatternHatch(target, e, pattern, r.layer, r.value[2] / r.value[4], r.value[0] / r.value[4],
                            r.value[4]);
            return;
        }
        CStroke* boundary = e->Copy(&none);
        boundary->SetProperty(1, r.layer - 1);
        Append(target, boundary);
    }
}

// The predefined hatch symbols: polylines through the points, each ended by a point marked end.
struct SymbolPoint {
    double x, y;
    bool end;
};
constexpr SymbolPoint kHatchSymbol7[] = {{100, 200, false}, {100, 100, true}, {0, 100, false},
                                         {200, 100, false}, {200, 0, false},  {0, 0, true}};
constexpr SymbolPoint kHatchSymbol8[] = {
    {0, 0, false},         {70.7, 70.7, true},    {141.4, 0, false},     {0, 141.4, false},
    {141.4, 282.8, false}, {212.1, 212.1, false}, {282.8, 282.8, true},  {70.7, 212.1, false},
    {282.8, 0, true},      {212.1, 70.7, false},  {282.8, 141.4, true}};

template <size_t N>
CBlock* SymbolBlock(const CString& name, const SymbolPoint (&points)[N])
{
    auto* block = new CBlock;
    block->m_strName = name;
    CLine* line = nullptr;
    for (const SymbolPoint& p : points) {
        if (!line)
            line = new CLine;
        line->AddPt(p.x, p.y);
        if (p.end) {
            block->GetSourceList()->AddTail(line);
            line = nullptr;
        }
    }
    block->GetSourceList()->SetMinMax();
    return block;
}

}  // namespace

CBlock* FindBlockByName(CObList* blocks, const CString& name)
{
    if (!blocks)
        return nullptr;
    for (POSITION pos = blocks->GetHeadPosition(); pos;)
        if (auto* block = dynamic_cast<CBlock*>(blocks->GetNext(pos)); block && block->m_strName == name)
            return block;
    return nullptr;
}

void SetArrowSxf(CMarkPoint* mark, int code, double scale, int lineType)
{
    static constexpr int kTypes[12] = {0, 2, 1, 6, 6, 1, 2, 7, 5, 1, 5, 2};
    const int type = code >= 0 && code < 12 ? kTypes[code] : kMarkNone;
    mark->ChangeMarkType(type);
    // The length kept within what a number holds: a scale near the largest number (another writer's file
    // may give one) would make it infinite, and every output would refuse the mark. The scale written of
    // the largest length reads back to it.
    const double length = scale * (type == 6 || type == 7 ? 1.25 : 7.5);
    mark->m_length = std::isfinite(length) ? length : std::copysign(std::numeric_limits<double>::max(), length);
    mark->m_halfAngle = SxfRadians(type == 5 ? 45.0 : 9.0);
    mark->SetLineType(lineType);
}

int Transe_LinearDim(CObList* target, void* record)
{
    const auto& r = *static_cast<SxfLinearDimFeature*>(record);
    auto* dim = new CSizeLine;
    dim->m_bSubLineS = r.projection1.flag;
    dim->m_bSubLineE = r.projection2.flag;
    const CDPoint measured1 = PointOf(r.projection1.x0, r.projection1.y0);
    const CDPoint measured2 = PointOf(r.projection2.x0, r.projection2.y0);
    CDPoint arrow1 = PointOf(r.arrow1.x, r.arrow1.y);
    CDPoint arrow2 = PointOf(r.arrow2.x, r.arrow2.y);
    const bool directed1 = r.arrow1.direction != 0;
    const bool directed2 = r.arrow2.direction != 0;
    if (!directed1 && !directed2) {
        arrow1 = PointOf(r.x1, r.y1);
        arrow2 = PointOf(r.x2, r.y2);
    } else if (directed1 && !directed2) {
        arrow2 = arrow1 + (measured2 - measured1);
    } else if (!directed1 && directed2) {
        arrow1 = arrow2 + (measured1 - measured2);
    }
    dim->m_ptSubS = measured1;
    dim->m_ptSubE = measured2;
    dim->m_ptSizeS = arrow1;
    dim->m_ptSizeE = arrow2;
    if (dim->m_bSubLineS) {
        dim->m_dSubBlk = Distance(r.projection1.x0, r.projection1.y0, r.projection1.x1, r.projection1.y1);
        dim->m_dSubExt = Distance(arrow1.x, arrow1.y, r.projection1.x2, r.projection1.y2);
    } else if (dim->m_bSubLineE) {
        dim->m_dSubBlk = Distance(r.projection2.x0, r.projection2.y0, r.projection2.x1, r.projection2.y1);
        dim->m_dSubExt = Distance(arrow2.x, arrow2.y, r.projection2.x2, r.projection2.y2);
    } else {
        dim->m_dSubBlk = 0.0;
        dim->m_dSubExt = 0.0;
    }
    dim->m_dSizeExt = Hypot(arrow1, arrow2);
    if (r.arrow1.direction == 1 || r.arrow2.direction == 1)
        dim->m_nDirectType = 1;
    else if (r.arrow1.direction == 0 || r.arrow1.direction == 2 || r.arrow2.direction == 0 ||
             r.arrow2.direction == 2)
        dim->m_nDirectType = 3;
    dim->m_nTextPos = -3;
    SetDimensionMarks(dim, r.arrow1, r.arrow2, r.lineType);
    AppendDimension(target, dim, r, r.textFlag != 0);
    return 0;
}

int Transe_AngularDim(CObList* target, void* record)
{
    const auto& r = *static_cast<SxfAngularDimFeature*>(record);
    auto* dim = new CSizeAngle;
    SizeArcFields::MeasuredS(dim) = PointOf(r.projection1.x0, r.projection1.y0);
    SizeArcFields::MeasuredE(dim) = PointOf(r.projection2.x0, r.projection2.y0);
    CArc* arc = SizeArcFields::Arc(dim);
    CDPoint centre = PointOf(r.x, r.y);
    arc->SetOri(&centre);
    arc->SetRad(Distance(r.x, r.y, r.arrow1.x, r.arrow1.y));
    // Arrows outside (direction code 2) stand at the ends of the dimension arc, which the record draws
    // on past them: the dimension ends at the arrows, or it would grow by its extensions with every
    // reading of what it writes.
    if (r.arrow1.direction == 2)
        arc->SetAngles(DirectionOf(r.x, r.y, r.arrow1.x, r.arrow1.y), DirectionOf(r.x, r.y, r.arrow2.x, r.arrow2.y));
    else
        arc->SetAngles(SxfRadians(r.start), SxfRadians(r.end));
    arc->Calc3Points();
    dim->m_dSubBlk = Distance(r.projection1.x0, r.projection1.y0, r.projection1.x1, r.projection1.y1);
    dim->m_dSubExt = Distance(r.arrow1.x, r.arrow1.y, r.projection1.x2, r.projection1.y2);
    DirectTypeByDirection(dim, r.arrow1.direction);
    dim->m_nTextPos = -3;
    SetDimensionMarks(dim, r.arrow1, r.arrow2, r.lineType);
    BothExtensionLines(dim);
    AppendDimension(target, dim, r, true);
    return 0;
}

namespace {

// The circle written for a radius dimension's centre mark just before it: the entity read last, a full
// circle centred on the dimension's start point; null when there is none.
CArc* CentreMarkCircleBefore(CObList* target, const SxfRadiusDimFeature& r)
{
    if (target->IsEmpty())
        return nullptr;
    auto* circle = dynamic_cast<CArc*>(static_cast<CObject*>(target->GetTail()));
    if (circle == nullptr || circle->GetType() != 0 || !(circle->GetRad() > 0.0))
        return nullptr;
    const CDPoint centre = circle->GetOri();
    return Distance(centre.x, centre.y, r.x1, r.y1) <= 1e-6 ? circle : nullptr;
}

}  // namespace

int Transe_RadiusDim(CObList* target, void* record)
{
    const auto& r = *static_cast<SxfRadiusDimFeature*>(record);
    CArc* centreCircle = CentreMarkCircleBefore(target, r);
    auto* dim = new CSizeRadius;
    dim->m_ptSizeS = PointOf(r.x1, r.y1);
    // A line drawn on beyond its arrow (direction code 2) runs from the arrow on to the line's end: the
    // dimension ends at the arrow and its extension reaches the end the file holds, so that it draws
    // that line and writes it again, never growing with every reading.
    if (r.arrow.direction == 2) {
        dim->m_ptSizeE = PointOf(r.arrow.x, r.arrow.y);
        dim->m_dSizeExt = Distance(r.arrow.x, r.arrow.y, r.x2, r.y2);
    } else {
        dim->m_ptSizeE = PointOf(r.x2, r.y2);
    }
    DirectTypeByDirection(dim, r.arrow.direction);
    dim->m_nTextPos = -3;
    SetArrowSxf(MarkOf(dim->m_pMarkS), 7, r.arrow.scale / 10.0, r.lineType);
    SetArrowSxf(MarkOf(dim->m_pMarkE), r.arrow.code, r.arrow.scale, r.lineType);
    BothExtensionLines(dim);
    AppendDimension(target, dim, r, true);
    // The centre mark is the circle written for it (which stays a circle of its own) when that circle
    // has the dimension's layer and line type, as the writer gives it; else a tenth of the arrow's scale.
    if (centreCircle != nullptr && centreCircle->GetProperty(0) == dim->GetProperty(0) &&
        centreCircle->GetProperty(1) == dim->GetProperty(1))
        dim->m_pMarkS->m_length = centreCircle->GetRad();
    return 0;
}

int Transe_DiameterDim(CObList* target, void* record)
{
    const auto& r = *static_cast<SxfDiameterDimFeature*>(record);
    auto* dim = new CSizeRadius;
    dim->m_ptSizeS = PointOf(r.arrow1.x, r.arrow1.y);
    dim->m_ptSizeE = PointOf(r.arrow2.x, r.arrow2.y);
    DirectTypeByDirection(dim, r.arrow1.direction);
    SetArrowSxf(MarkOf(dim->m_pMarkS), r.arrow1.code, r.arrow1.scale, r.lineType);
    SetArrowSxf(MarkOf(dim->m_pMarkE), r.arrow2.code, r.arrow2.scale, r.lineType);
    BothExtensionLines(dim);
    AppendDimension(target, dim, r, true);
    return 0;
}

namespace {

// The polyline, tip mark and properties a label and a balloon share.
template <typename Record>
void SetLeaderParts(CPulloutLine* leader, const Record& r)
{
    SetArrowSxf(MarkOf(leader->m_pMark), r.arrowCode, r.arrowScale, r.lineType);
    const int n = std::min({r.count, r.x.GetSize(), r.y.GetSize()});
    for (int i = 0; i < n; ++i)
        leader->m_pLine->AddPt(r.x[i], r.y[i]);
}

template <typename Record>
void SetLeaderProperties(CPulloutLine* leader, const Record& r)
{
    SetPropSxf(leader->m_pMark, r.layer, r.colour, r.lineType, r.width);
    SetPropSxf(leader->m_pLine, r.layer, r.colour, r.lineType, r.width);
    SetPropSxf(leader, r.layer, r.colour, r.lineType, r.width);
}

}  // namespace

int Transe_Label(CObList* target, void* record)
{
    const auto& r = *static_cast<SxfLabelFeature*>(record);
    auto* leader = new CPulloutLine(nullptr, "");
    SetLeaderParts(leader, r);
    if (CText* text = ConvertText(r)) {
        delete leader->m_pText;
        leader->m_pText = text;
    } else if (leader->m_pText) {
        leader->m_pText->SetString("");
    }
    leader->m_bFixText = 1;
    SetLeaderProperties(leader, r);
    if (leader->m_pText)
        leader->m_pText->SetLineType(leader->GetProperty(0));
    Append(target, leader);
    return 0;
}

int Transe_Balloon(CObList* target, void* record)
{
    const auto& r = *static_cast<SxfBalloonFeature*>(record);
    auto* balloon = new CPulloutBalloon(nullptr, 1, "", "", "");
    SetLeaderParts(balloon, r);
    balloon->m_pLine->AddPt(r.centreX, r.centreY);
    if (CText* text = ConvertText(r)) {
        CText*& label = IronFields::CircleText(balloon);
        delete label;
        label = text;
    }
    delete balloon->m_pText;
    balloon->m_pText = new CText;
    balloon->m_bFixText = 1;
    SetLeaderProperties(balloon, r);
    balloon->m_pText->SetLineType(balloon->GetProperty(0));
    Append(target, balloon);
    return 0;
}

int Transe_FigLocate(CObList* target, void* record, CObList* blocks)
{
    const auto& r = *static_cast<SxfFigLocateFeature*>(record);
    const CString name(r.name);
    CBlock* block = FindBlockByName(blocks, name);
    if (!block || !sxfPlacementRefused.empty())
        return 0;
    // Figures placing figures multiply: the reading stops placing past its bound.
    sxfPlacedEntities += block->GetSourceList()->GetCount();
    if (sxfPlacedEntities > sxfMaxPlacedEntities) {
        sxfPlacementRefused = (const char*)name;
        return 0;
    }
    CDPoint at = PointOf(r.x, r.y);
    CMyObList* copy = block->GetListCopy(&at, r.ratioX, r.ratioY);
    if (!copy)
        return 0;
    copy->m_dListScale = r.ratioX;
    copy->m_dListScale2 = r.ratioY;
    copy->Rot(&at, SxfRadians(r.angle));
    // The figure's dimensions are placed, scaled and turned with it: their marks go where the placed
    // copies draw them.
    for (POSITION pos = copy->GetHeadPosition(); pos;)
        if (auto* dim = dynamic_cast<CSizeObj*>(copy->GetNext(pos)))
            dim->MarkRefresh();
    const int prefix = (int)std::strlen(kRasterPrefix);
    if (name.Left(prefix) == kRasterPrefix) {
        CImageObject* image = RasterImage(copy, name.Mid(prefix));
        // The picture's frame was written in the image's own line type.
        if (CStroke* frame = copy->GetFirstStroke())
            image->SetProperty(frame);
        image->SetProperty(1, r.layer - 1);
        Append(target, image);
        DeleteListAndEntities(copy);
        return 0;
    }
    copy->SetGroupID(sxfGroupCounter++);
    for (POSITION pos = copy->GetHeadPosition(); pos;)
        target->AddTail(copy->GetNext(pos));
    delete copy;
    return 0;
}

int Transe_Hatch(CObList* target, const char* name, void* record, CObList* blocks)
{
    CString curveName;
    curveName.Format("CCURVE_ORG%d", OuterCurveOf(name, record));
    CBlock* curve = FindBlockByName(blocks, curveName);
    if (!curve)
        return 0;
    CDPoint origin = PointOf(0.0, 0.0);
    CMyObList* copies = curve->GetListCopy(&origin, 1.0, 1.0);
    if (!copies)
        return 0;
    for (POSITION pos = copies->GetHeadPosition(); pos;)
        ConvertFillEntity(target, name, record, static_cast<CStroke*>(copies->GetNext(pos)), curve, blocks);
    DeleteListAndEntities(copies);
    return 0;
}

namespace {

// The converter of each feature name, in the order the names are tested.
struct FeatureConverter {
    const char* name;
    void (*convert)(CObList* into, const char* name, void* record, CObList* lookups);
};

template <int (*Convert)(CObList*, void*)>
void Basic(CObList* into, const char*, void* record, CObList*)
{
    Convert(into, record);
}

void Fill(CObList* into, const char* name, void* record, CObList* lookups) { Transe_Hatch(into, name, record, lookups); }
void Placement(CObList* into, const char*, void* record, CObList* lookups) { Transe_FigLocate(into, record, lookups); }

constexpr FeatureConverter kConverters[] = {
    {"LINE", Basic<Transe_Line>},
    {"CIRCLE", Basic<Transe_Circle>},
    {"ARC", Basic<Transe_Arc>},
    {"ELLIPSE", Basic<Transe_Ellipse>},
    {"ELLIPSE_ARC", Basic<Transe_EllipseArc>},
    {"POLYLINE", Basic<Transe_PolyLine>},
    {"TEXT", Basic<Transe_Text>},
    {"POINT_MARKER", Basic<Transe_PointMarker>},
    {"SPLINE", Basic<Transe_Spline>},
    {"LINEAR_DIMENSION", Basic<Transe_LinearDim>},
    {"ANGULAR_DIMENSION", Basic<Transe_AngularDim>},
    {"RADIUS_DIMENSION", Basic<Transe_RadiusDim>},
    {"DIAMETER_DIMENSION", Basic<Transe_DiameterDim>},
    {"LABEL", Basic<Transe_Label>},
    {"BALLOON", Basic<Transe_Balloon>},
    {"FILL_AREA_STYLE_HATCHING", Fill},
    {"EXTERNALLY_DEFINED_HATCH", Fill},
    {"FILL_AREA_STYLE_COLOUR", Fill},
    {"FILL_AREA_STYLE_TILES", Fill},
    {"SFIG_LOCATE", Placement},
};

const FeatureConverter* ConverterOf(const char* name)
{
    for (const FeatureConverter& converter : kConverters)
        if (!std::strcmp(converter.name, name))
            return &converter;
    return nullptr;
}

}  // namespace

bool IsSxfFeatureConverted(const char* name) { return ConverterOf(name) != nullptr; }

int Transe_SFigTable(CObList* target, CString name, CObList* blocks)
{
    CBlock* block = nullptr;
    CObList* into = target;
    CObList* lookups = blocks;
    if (!blocks) {
        block = new CBlock(name, nullptr);
        into = block->GetSourceList();
        lookups = target;
    }
    int end = 0;
    while (!end) {
        char featureName[64] = {};
        void* record = nullptr;
        const int result = SxfReadFeature(featureName, &record, &end);
        if (result < 1 || !record)
            continue;
        featureName[sizeof featureName - 1] = 0;
        if (const FeatureConverter* converter = ConverterOf(featureName))
            converter->convert(into, featureName, record, lookups);
        SxfDeleteFeature(featureName, record);
    }
    if (block)
        target->AddTail(block);
    return 0;
}

CBlock* CreateExternallyDefinedSymbol(CString name)
{
    if (name == "sxf_hatch_style_7_symbol")
        return SymbolBlock(name, kHatchSymbol7);
    if (name == "sxf_hatch_style_8_symbol")
        return SymbolBlock(name, kHatchSymbol8);
    return nullptr;
}
