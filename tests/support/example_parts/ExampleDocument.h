// What the example drawing documents share: polylines and named layers made with the libraries, and a
// drawing drawn in a host of its own and saved as the host saves it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

class CHostView;
class CLayerActivation;
class CLine;
class CStroke;

namespace example_parts {

// A point of an example, in paper millimetres.
struct PaperPoint {
    double x, y;
};

// A new polyline through points at the examples' scale, 1:100.
CLine* Polyline(int lineType, int layer, const PaperPoint* points, std::size_t count);
inline CLine* Polyline(int lineType, int layer, std::initializer_list<PaperPoint> points)
{
    return Polyline(lineType, layer, points.begin(), points.size());
}

// Gives each layer its caption and the same name for DXF output.
void NameLayers(CLayerActivation* layers, std::initializer_list<std::pair<int, const char*>> names);

// The view paints an entity it has just been handed, and the painting places what the record keeps (a
// dimension's value text and marks, whether a balloon's leg shows): a drawing saved afterwards holds
// them where they are seen. False when there is no surface to paint on.
bool PlaceAsPainted(CHostView& view, CStroke& entity);

// Opens a host of its own, lets draw fill the drawing of its view with folder as the current folder (so
// that names a drawing keeps are relative to it) and saves the drawing as folder/name. The current
// folder is put back whatever happens. False with the cause in why: draw's own, or the host's.
bool WriteExampleDocument(const std::filesystem::path& folder, const char* name,
                          const std::function<bool(CHostView& view, std::string& why)>& draw, std::string& why);

} // namespace example_parts
