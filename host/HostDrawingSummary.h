// What a drawing holds, for the host program's summary: entities by kind, the layers they use and
// their extent in paper millimetres.
#pragma once

#include <map>
#include <string>
#include <vector>

class CHostView;

// The box around the entities that have one.
struct HostDrawingExtent {
    bool hasExtent = false;                     // false for an empty drawing
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;  // paper millimetres
};

struct HostDrawingSummary : HostDrawingExtent {
    // "polyline", "arc", "circle", "ellipse", "spline", ..., "dimension (radius)", "dimension (linear)",
    // "dimension (polyline length)", "dimension (arc length)", "dimension (angle)"
    std::map<std::string, int> entitiesByKind;
    int entities = 0;
    std::vector<std::string> layersUsed;        // layer names (UTF-8) in table order
    int strokeFontTexts = 0;                    // texts of charset -1, drawn only with a stroke font
    // Whether a stroke font file is open for drawing; set by whoever opened one (SummarizeDrawing leaves
    // it false). Without one the summary says how many texts the pictures leave out.
    bool strokeFontOpen = false;
};

class CStroke;

HostDrawingSummary SummarizeDrawing(CHostView* view);
// The extent alone, without counting anything.
HostDrawingExtent MeasureDrawingExtent(CHostView* view);
// The kind an entity is counted under ("polyline", "circle", ...).
std::string EntityKindName(CStroke* entity);
// The summary as printable lines (UTF-8), one fact per line.
std::string FormatDrawingSummary(const HostDrawingSummary& summary);
