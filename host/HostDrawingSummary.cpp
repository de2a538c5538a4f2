// The summary of a drawing for the host program: its entities counted by kind, the layers they lie on
// and the box around them in paper millimetres.
#include "host/HostDrawingSummary.h"

#include "core/dimensions/SizeAngle.h"
#include "core/dimensions/SizeArc.h"
#include "core/dimensions/SizeJntLine.h"
#include "core/dimensions/SizeLine.h"
#include "core/dimensions/SizeRadius.h"
#include "core/leaders/PulloutLine.h"
#include "core/document/ObjManage.h"
#include "core/entities/Arc.h"
#include "core/entities/ClosedSpline.h"
#include "core/entities/Stroke.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/linetypes/LayerActivation.h"
#include "host/HostView.h"
#include "platform/base/String.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Boxes reaching this far are no boxes: the base class answers the largest box for an entity that has
// no extent of its own. The entity list's own box (CMyObList::GetMinMax) takes every box as it stands,
// far boxes and boxes of non-numbers included, and gives an empty list corners of 9e32; the summary's
// extent leaves out every entity without a usable box, so it walks the entities itself.
constexpr double kNoExtent = 1e20;

// The kinds in the order the summary lists them; kinds not named here follow by name.
const char* const kKindOrder[] = {"polyline", "arc", "circle", "ellipse", "spline", "closed spline", "text",
                                  "dimension (radius)", "dimension (linear)", "dimension (polyline length)",
                                  "dimension (arc length)", "dimension (angle)", "leader", "leader (rebar mark)",
                                  "leader (balloon)"};

bool IsUsableBox(const CVect& box)
{
    const double values[] = {box.start.x, box.start.y, box.end.x, box.end.y};
    for (double value : values) {
        if (!std::isfinite(value) || std::fabs(value) >= kNoExtent)
            return false;
    }
    return true;
}

// Widens extent by the entity's box, when it has a usable one.
void AddToExtent(CStroke* entity, HostDrawingExtent& extent)
{
    CVect box = entity->GetMinMax();
    if (!IsUsableBox(box))
        return;
    const double minX = std::min(box.start.x, box.end.x), maxX = std::max(box.start.x, box.end.x);
    const double minY = std::min(box.start.y, box.end.y), maxY = std::max(box.start.y, box.end.y);
    if (!extent.hasExtent) {
        extent.minX = minX, extent.minY = minY, extent.maxX = maxX, extent.maxY = maxY;
        extent.hasExtent = true;
    } else {
        extent.minX = std::min(extent.minX, minX), extent.minY = std::min(extent.minY, minY);
        extent.maxX = std::max(extent.maxX, maxX), extent.maxY = std::max(extent.maxY, maxY);
    }
}

// The dimension kinds the summary tells apart, the derived classes before their bases; other dimensions
// are counted as "dimension".
std::string DimensionKindName(CStroke* entity)
{
    if (entity->IsKindOf(RUNTIME_CLASS(CSizeAngle)))
        return "dimension (angle)";
    if (entity->IsKindOf(RUNTIME_CLASS(CSizeArc)))
        return "dimension (arc length)";
    if (entity->IsKindOf(RUNTIME_CLASS(CSizeJntLine)))
        return "dimension (polyline length)";
    if (entity->IsKindOf(RUNTIME_CLASS(CSizeLine)))
        return "dimension (linear)";
    if (entity->IsKindOf(RUNTIME_CLASS(CSizeRadius)))
        return "dimension (radius)";
    return "dimension";
}

std::string Number(double value)
{
    CString text;
    text.Format("%.3f", value);
    return text.GetString();
}

}  // namespace

// The leader kinds the summary tells apart, by the kind each leader answers.
std::string LeaderKindName(CStroke* entity)
{
    auto* leader = dynamic_cast<CPulloutLine*>(entity);
    const UINT kind = leader != nullptr ? leader->GetPulloutType() : kPulloutLine;
    if (kind == kPulloutBalloon)
        return "leader (balloon)";
    if (kind == kPulloutIron)
        return "leader (rebar mark)";
    return "leader";
}

std::string EntityKindName(CStroke* entity)
{
    switch (entity->GetStrokeType()) {
    case kStrokeLine: return "polyline";
    case kStrokeArc: return static_cast<CArc*>(entity)->GetType() == 0 ? "circle" : "arc";
    case kStrokeEllipse: return "ellipse";
    case kStrokeSpline: return entity->IsKindOf(RUNTIME_CLASS(CClosedSpline)) ? "closed spline" : "spline";
    case kStrokeText: return "text";
    case kStrokePullout: return LeaderKindName(entity);
    case kStrokeSize: return DimensionKindName(entity);
    case kStrokeHatch: return "hatch";
    case kStrokePointMark: return "point mark";
    case kStrokeBlock: return "block";
    case kStrokeImage: return "image";
    default: return "other";
    }
}

HostDrawingExtent MeasureDrawingExtent(CHostView* view)
{
    HostDrawingExtent extent;
    CObjManage* manage = view ? view->GetManage() : nullptr;
    if (manage == nullptr)
        return extent;
    CMyObList* list = manage->GetStrokeList();
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
        if (auto* entity = static_cast<CStroke*>(list->GetNext(pos)))
            AddToExtent(entity, extent);
    }
    return extent;
}

HostDrawingSummary SummarizeDrawing(CHostView* view)
{
    HostDrawingSummary summary;
    CObjManage* manage = view ? view->GetManage() : nullptr;
    if (manage == nullptr)
        return summary;
    std::set<int> layersUsed;
    CMyObList* list = manage->GetStrokeList();
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
        auto* entity = static_cast<CStroke*>(list->GetNext(pos));
        if (entity == nullptr)
            continue;
        ++summary.entities;
        ++summary.entitiesByKind[EntityKindName(entity)];
        layersUsed.insert(entity->GetProperty(kPropLayer));
        AddToExtent(entity, summary);
        if (entity->GetStrokeType() == kStrokeText && entity->IsKindOf(RUNTIME_CLASS(CText)) &&
            static_cast<CText*>(entity)->GetCharset() == kStrokeFontCharset)
            ++summary.strokeFontTexts;
    }
    // Layers in table order; an index the table lacks is listed by its number.
    CLayerActivation* layers = view->GetLayers();
    for (int index : layersUsed) {
        CLayer* layer = layers ? layers->GetLayer(index) : nullptr;
        if (layer != nullptr)
            summary.layersUsed.push_back(Utf8FromCp932(layer->m_name.GetString()));
        else
            summary.layersUsed.push_back("#" + std::to_string(index));
    }
    return summary;
}

std::string FormatDrawingSummary(const HostDrawingSummary& summary)
{
    std::string text = "entities: " + std::to_string(summary.entities) + "\n";
    std::set<std::string> listed;
    for (const char* kind : kKindOrder) {
        auto found = summary.entitiesByKind.find(kind);
        if (found == summary.entitiesByKind.end())
            continue;
        text += "  " + found->first + ": " + std::to_string(found->second) + "\n";
        listed.insert(found->first);
    }
    for (const auto& [kind, count] : summary.entitiesByKind) {
        if (!listed.count(kind))
            text += "  " + kind + ": " + std::to_string(count) + "\n";
    }
    text += "layers used: " + std::to_string(summary.layersUsed.size()) + "\n";
    for (const std::string& name : summary.layersUsed)
        text += "  " + name + "\n";
    if (summary.hasExtent) {
        text += "extent (paper mm): x " + Number(summary.minX) + " .. " + Number(summary.maxX) + ", y " +
                Number(summary.minY) + " .. " + Number(summary.maxY) + "\n";
        text += "size (paper mm): " + Number(summary.maxX - summary.minX) + " x " +
                Number(summary.maxY - summary.minY) + "\n";
    } else {
        text += "extent (paper mm): none\n";
    }
    if (summary.strokeFontTexts > 0 && !summary.strokeFontOpen)
        text += "stroke-font texts not drawn (no stroke font file): " + std::to_string(summary.strokeFontTexts) +
                "\n";
    return text;
}
