// The dxflib yardstick: a creation adapter that counts, one that keeps the entities, and their writer.
#include "bench/DxflibPeer.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <variant>
#include <vector>

namespace {

// Counts entities and vertices; keeps nothing.
class CountingAdapter : public DL_CreationAdapter {
public:
    // Starts at zero with each adapter. A polyline of four vertices arrives as one addPolyline and
    // four addVertex calls, so it adds 1 entity and 4 vertices.
    DxflibCounts counts;

    void addPoint(const DL_PointData&) override { ++counts.entities; }
    void addLine(const DL_LineData&) override { ++counts.entities; }
    void addArc(const DL_ArcData&) override { ++counts.entities; }
    void addCircle(const DL_CircleData&) override { ++counts.entities; }
    void addEllipse(const DL_EllipseData&) override { ++counts.entities; }
    void addPolyline(const DL_PolylineData&) override { ++counts.entities; }
    void addSpline(const DL_SplineData&) override { ++counts.entities; }
    void addText(const DL_TextData&) override { ++counts.entities; }
    void addMText(const DL_MTextData&) override { ++counts.entities; }
    // An insert counts as one entity, whatever the block it refers to holds.
    void addInsert(const DL_InsertData&) override { ++counts.entities; }
    void addVertex(const DL_VertexData&) override { ++counts.vertices; }
    void addFitPoint(const DL_FitPointData&) override { ++counts.vertices; }
    void addControlPoint(const DL_ControlPointData&) override { ++counts.vertices; }
};

// dxflib delivers a polyline's data first and its vertices in later calls, so the two are gathered
// here until the polyline can be written as a whole.
struct PolylineEntity {
    DL_PolylineData polyline;
    std::vector<DL_VertexData> vertices;
};

using EntityData = std::variant<DL_LineData, DL_ArcData, DL_CircleData, DL_EllipseData, DL_TextData, PolylineEntity>;

// Attributes are stored beside the data because the adapter's current ones change as reading goes
// on.
struct KeptEntity {
    EntityData data;
    DL_Attributes attributes;
};

}  // namespace

// Defined outside the unnamed namespace because the header declares this type for its callers.
// layers and layerAttributes run in parallel: entry i of one belongs to entry i of the other, so
// both must grow together.
struct DxflibDrawing {
    std::vector<DL_LayerData> layers;
    std::vector<DL_Attributes> layerAttributes;
    std::vector<KeptEntity> entities;
};

namespace {

// Keeps layers and the entity kinds the host writes (and ellipses and texts), with their attributes.
class CollectingAdapter : public DL_CreationAdapter {
public:
    explicit CollectingAdapter(DxflibDrawing& drawing) : m_drawing(drawing) {}

    void addLayer(const DL_LayerData& layer) override
    {
        m_drawing.layers.push_back(layer);
        m_drawing.layerAttributes.push_back(getAttributes());
    }
    void addLine(const DL_LineData& data) override { Keep(data); }
    void addArc(const DL_ArcData& data) override { Keep(data); }
    void addCircle(const DL_CircleData& data) override { Keep(data); }
    void addEllipse(const DL_EllipseData& data) override { Keep(data); }
    void addText(const DL_TextData& data) override { Keep(data); }
    void addPolyline(const DL_PolylineData& data) override { Keep(PolylineEntity{data, {}}); }
    // A vertex carries no reference to its polyline, so it goes to the entity kept last. This
    // relies on dxflib reporting a polyline's vertices before the next entity.
    void addVertex(const DL_VertexData& data) override
    {
        // back() on an empty vector is undefined, hence the check. A vertex that follows some
        // other kind of entity is dropped.
        if (!m_drawing.entities.empty())
            if (auto* polyline = std::get_if<PolylineEntity>(&m_drawing.entities.back().data))
                polyline->vertices.push_back(data);
    }

private:
    // Has to run inside the add call, while getAttributes() still describes the entity being
    // reported.
    void Keep(EntityData data) { m_drawing.entities.push_back(KeptEntity{std::move(data), getAttributes()}); }

    // Not owned; the drawing must outlive the adapter.
    DxflibDrawing& m_drawing;
};

}  // namespace

bool DxflibAvailable() { return true; }

std::string DxflibName() { return std::string("dxflib ") + DL_VERSION; }

bool DxflibRead(const std::string& path, DxflibCounts& counts)
{
    CountingAdapter adapter;
    DL_Dxf dxf;
    if (!dxf.in(path, &adapter))
        return false;
    // Reached only after a successful read, so on failure the caller's counts stay as they were.
    counts = adapter.counts;
    return true;
}

std::shared_ptr<const DxflibDrawing> DxflibCollect(const std::string& path)
{
    auto drawing = std::make_shared<DxflibDrawing>();
    CollectingAdapter adapter(*drawing);
    DL_Dxf dxf;
    if (!dxf.in(path, &adapter))
        return nullptr;
    return drawing;
}

// A polyline is one entity here too, but kinds the collector does not override are absent: for a
// file with one line and one spline DxflibRead counts 2 and this returns 1.
std::int64_t DxflibEntities(const DxflibDrawing& drawing) { return (std::int64_t)drawing.entities.size(); }

bool DxflibWrite(const DxflibDrawing& drawing, const std::string& path)
{
    DL_Dxf dxf;
    // out() hands over a writer that the caller must delete, or null when the file cannot be
    // opened.
    std::unique_ptr<DL_WriterA> out(dxf.out(path.c_str(), DL_Codes::AC1015));
    if (!out)
        return false;
    DL_WriterA& dw = *out;
    dxf.writeHeader(dw);
    // writeHeader leaves its section open, so it is closed here before the tables begin.
    dw.sectionEnd();

    // The tables a DXF 2000 reader looks for first: viewport, line types, layers.
    dw.sectionTables();
    dxf.writeVPort(dw);
    // The number announced must match the line types written below; change both together.
    dw.tableLinetypes(3);
    dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Continuous", 0, 0, 0.0));
    dw.tableEnd();
    dw.tableLayers((int)drawing.layers.size());
    for (std::size_t i = 0; i < drawing.layers.size(); ++i)
        dxf.writeLayer(dw, drawing.layers[i], drawing.layerAttributes[i]);
    dw.tableEnd();
    dw.sectionEnd();

    dw.sectionEntities();
    for (const KeptEntity& entity : drawing.entities) {
        const DL_Attributes& attributes = entity.attributes;
        std::visit(
            [&](const auto& data) {
                using Data = std::decay_t<decltype(data)>;
                // The branch is chosen at compile time for each kind in EntityData, and the last
                // one takes PolylineEntity. A kind added to the variant needs its own branch, or
                // data.polyline will not compile.
                if constexpr (std::is_same_v<Data, DL_LineData>)
                    dxf.writeLine(dw, data, attributes);
                else if constexpr (std::is_same_v<Data, DL_ArcData>)
                    dxf.writeArc(dw, data, attributes);
                else if constexpr (std::is_same_v<Data, DL_CircleData>)
                    dxf.writeCircle(dw, data, attributes);
                else if constexpr (std::is_same_v<Data, DL_EllipseData>)
                    dxf.writeEllipse(dw, data, attributes);
                else if constexpr (std::is_same_v<Data, DL_TextData>)
                    dxf.writeText(dw, data, attributes);
                else {
                    DL_PolylineData polyline = data.polyline;
                    // The vertex count is written ahead of the vertices, so it is set from those
                    // actually kept, not from what the source file announced. The change is made
                    // on a copy because the drawing is const.
                    polyline.number = (unsigned int)data.vertices.size();
                    dxf.writePolyline(dw, polyline, attributes);
                    for (const DL_VertexData& vertex : data.vertices)
                        dxf.writeVertex(dw, vertex);
                    // Writes nothing for DXF 2000, where the count already ends the polyline;
                    // older formats need the closing record.
                    dxf.writePolylineEnd(dw);
                }
            },
            entity.data);
    }
    dw.sectionEnd();
    dw.dxfEOF();
    // Closed before returning, since the benchmark takes the file's size by its path right
    // afterwards.
    dw.close();
    return true;
}
