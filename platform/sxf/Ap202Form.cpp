// The AP202 form (.p21): the frame of its writer and reader, the tables, the sheets and the plain curves
// as the instances of associative draughting, written and read back. The other groups of records have
// files of their own (Ap202Form.h).
#include "platform/sxf/Ap202Form.h"

#include "platform/sxf/SxfStep.h"
#include "platform/sxf/SxfTables.h"
#include "platform/sxf/SxfValues.h"

#include <algorithm>
#include <iterator>
#include <cstdlib>
#include <cmath>
#include <numbers>

namespace ap202 {

namespace {

constexpr char kHeaderIndent[] = "\t\t";
// The instances every file begins with: the units, the representation context, the source of
// externally defined items and the empty style of placements and callouts.
constexpr char kPrologue[] =
    "#10=(\r\nLENGTH_UNIT()\r\nNAMED_UNIT(*)\r\nSI_UNIT(.MILLI.,.METRE.)\r\n);\r\n"
    "#20=(\r\nNAMED_UNIT(*)\r\nPLANE_ANGLE_UNIT()\r\nSI_UNIT($,.RADIAN.)\r\n);\r\n"
    "#30=(\r\nGEOMETRIC_REPRESENTATION_CONTEXT(2)\r\nGLOBAL_UNIT_ASSIGNED_CONTEXT((#20,#10))\r\n"
    "REPRESENTATION_CONTEXT('ID1','2D')\r\n);\r\n"
    "#40=EXTERNAL_SOURCE(IDENTIFIER('scadec'));\r\n"
    "#50=PRESENTATION_STYLE_ASSIGNMENT((NULL_STYLE(.NULL.)));\r\n";
constexpr std::uint64_t kFirstFree = 60;
// The predefined colours 9-16, which associative draughting does not name, as RGB.
constexpr int kPreColourRgb[kSxfPreColours][3] = {
    {0, 0, 0},       {255, 0, 0},     {0, 255, 0},     {0, 0, 255},     {255, 255, 0},   {255, 0, 255},
    {0, 255, 255},   {255, 255, 255}, {192, 0, 128},   {192, 128, 64},  {255, 128, 0},   {128, 192, 128},
    {0, 128, 255},   {128, 64, 255},  {192, 192, 192}, {128, 128, 128}};
constexpr int kDraughtingColours = 8;   // black .. white have names of their own

void AppendRgb(std::string& body, const int rgb[3])
{
    for (int i = 0; i < 3; ++i) {
        body += ',';
        AppendSxfLength(body, rgb[i] / 255.0);
    }
    body += ')';
}

}  // namespace

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
std::string Ref(std::uint64_t number) { return "#" + std::to_string(number); }

double AsWritten(double length)
{
    std::string text;
    AppendSxfLength(text, length);
    return std::strtod(text.c_str(), nullptr);
}

double AngleAsWritten(double degrees)
{
    std::string text;
    AppendSxfFine(text, Radians(degrees));
    return Degrees(std::strtod(text.c_str(), nullptr));
}

double DirectionAngle(double x, double y)
{
    // The components are written exactly, but the angle read from them may turn back into components
    // that differ in their last bit; an angle a few units of its last place away gives them again.
    constexpr int kSteps = 32;
    const auto gives = [x, y](double degrees) {
        return std::cos(Radians(degrees)) == x && std::sin(Radians(degrees)) == y;
    };
    const double angle = Degrees(std::atan2(y, x));
    if (!std::isfinite(angle) || gives(angle))
        return angle;
    double up = angle, down = angle;
    for (int step = 0; step < kSteps; ++step) {
        up = std::nextafter(up, HUGE_VAL);
        if (gives(up))
            return up;
        down = std::nextafter(down, -HUGE_VAL);
        if (gives(down))
            return down;
    }
    return angle;
}

// ---- Writing

Writer::Writer(const SxfFileHeader& header, SxfSink sink) : m_sink(std::move(sink)), m_next(kFirstFree)
{
    m_out = SxfStepHeader(SxfFileMode::Ap202, header, kHeaderIndent);
    m_out += kPrologue;
}

void Writer::Table(const SxfKind& kind, const void* record)
{
    bool isRow = true;
    const int code = m_codes.TakeTable(kind, record, isRow);
    std::string body;
    switch (kind.code) {
    case 1: {
        const auto& layer = *static_cast<const SxfLayerTable*>(record);
        if (layer.flag != 0 && layer.flag != 1)
            SxfRefuse("a layer's flag is 0 or 1 in the AP202 form");
        if (std::string_view(layer.name) == kPlacementLayer)
            SxfRefuse("a layer may not take the name the AP202 form gives placements");
        m_layers.push_back(Layer{layer.name, layer.flag, {}});
        return;
    }
    case 2: {
        const std::string_view name = static_cast<const SxfPreColourTable*>(record)->name;
        if (code <= kDraughtingColours) {
            body = "DRAUGHTING_PRE_DEFINED_COLOUR(";
            AppendP21String(body, name);
            body += ')';
        } else {
            body = "COLOUR_RGB(";
            AppendP21String(body, std::string(kSxfPrefix) + std::string(name));
            AppendRgb(body, kPreColourRgb[code - 1]);
        }
        break;
    }
    case 3: {
        const auto& colour = *static_cast<const SxfUserColourTable*>(record);
        const int rgb[3] = {colour.red, colour.green, colour.blue};
        body = "COLOUR_RGB(' '";
        AppendRgb(body, rgb);
        break;
    }
    case 4:
        body = "DRAUGHTING_PRE_DEFINED_CURVE_FONT(";
        AppendP21String(body, static_cast<const SxfPreLineTypeTable*>(record)->name);
        body += ')';
        break;
    case 5: {
        const auto& type = *static_cast<const SxfUserLineTypeTable*>(record);
        if (type.segments % 2 != 0)
            SxfRefuse("a user line type holds dash and gap pairs in the AP202 form: its pitch count is even");
        std::string patterns;
        for (int i = 0; i < type.segments; i += 2) {
            std::string pattern = "CURVE_STYLE_FONT_PATTERN(";
            AppendSxfLength(pattern, type.pitch[i]);
            pattern += ',';
            AppendSxfLength(pattern, type.pitch[i + 1]);
            pattern += ')';
            patterns += (i > 0 ? "," : "") + Ref(Emit(pattern));
        }
        body = "CURVE_STYLE_FONT(";
        AppendP21String(body, type.name);
        body += ",(" + patterns + "))";
        break;
    }
    case 6:
        body = "LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(";
        AppendSxfLength(body, static_cast<const SxfWidthTable*>(record)->width);
        body += "),#10)";
        break;
    case 7:
        body = "EXTERNALLY_DEFINED_TEXT_FONT(IDENTIFIER(";
        AppendP21String(body, static_cast<const SxfFontTable*>(record)->name);
        body += "),#40)";
        break;
    }
    const int group = kind.code <= 3 ? 2 : kind.code <= 5 ? 4 : kind.code;
    m_tables[group * 1000 + code] = Emit(body);
}

// The assembly's instance follows its features: it is written when the next one begins or the file ends.
void Writer::Assembly(const SxfKind& kind, const void* record)
{
    if (kind.code == 2 && FigureItemName(static_cast<const SxfFigureAssembly*>(record)->flag, "").empty())
        SxfRefuse("a composite figure's flag is 1-4 in the AP202 form");
    if (kind.code == 3 && static_cast<const SxfCurveAssembly*>(record)->flag != 0 &&
        static_cast<const SxfCurveAssembly*>(record)->flag != 1)
        SxfRefuse("a composite curve's flag is 0 or 1 in the AP202 form");
    m_codes.BeginAssembly(kind, record);
    EndAssembly();
    m_pendingKind = &kind;
    m_pending = SxfCopyRecord(kind, record);
}

void Writer::Feature(const SxfKind& kind, const void* record)
{
    const auto* head = static_cast<const int*>(record);   // layer, colour, line type, width
    if (const std::uint64_t item = CurveItem(kind, record)) {
        const std::uint64_t style = CurveStyle(head[2], head[3], head[1]);
        if (m_pendingKind != nullptr && m_pendingKind->code == 3) {
            // A composite curve's piece is drawn as part of the curve: a styled item, no occurrence.
            const std::uint64_t styled = Emit("STYLED_ITEM(' ',(" + Ref(style) + ")," + Ref(item) + ")");
            m_members.push_back(item);
            if (head[0] > 0)
                m_layers[(std::size_t)head[0] - 1].items.push_back(styled);
            return;
        }
        Place(Occurrence({"ANNOTATION_CURVE_OCCURRENCE"}, " ", style, item), head[0]);
        return;
    }
    if (Annotation(kind, record) || Locate(kind, record) || Fill(kind, record) || Callout(kind, record))
        return;
    SxfRefuse(std::string(kind.name) + " features are not carried by the AP202 form");
}

void Writer::Finish()
{
    EndAssembly();
    for (const Layer& layer : m_layers) {
        std::string body = "PRESENTATION_LAYER_ASSIGNMENT(";
        AppendP21String(body, layer.name);
        body += ",' ',(";
        for (std::size_t i = 0; i < layer.items.size(); ++i)
            body += (i > 0 ? "," : "") + Ref(layer.items[i]);
        const std::uint64_t assignment = Emit(body + "))");
        if (layer.flag == 0)
            Emit("INVISIBILITY((" + Ref(assignment) + "))");
    }
    m_out += kSxfStepEnd;
    m_sink(m_out);
    m_out.clear();
}

void Writer::EndAssembly()
{
    if (m_pendingKind == nullptr)
        return;
    const SxfKind& kind = *m_pendingKind;
    const void* record = m_pending.get();
    std::string items;
    if (kind.code != 3) {
        for (std::uint64_t item : m_heldCurves)
            items += (items.empty() ? "" : ",") + Ref(item);
        m_heldCurves.clear();
    }
    for (std::uint64_t item : m_items)
        items += (items.empty() ? "" : ",") + Ref(item);
    m_items.clear();
    if (kind.code == 1) {
        const auto& sheet = *static_cast<const SxfSheetAssembly*>(record);
        std::string body = "DRAWING_SHEET_REVISION(";
        AppendP21String(body, sheet.name);
        body += ",(" + items + "),#30,'" + std::to_string(sheet.size) + "$$" + std::to_string(sheet.orientation) + "')";
        const std::uint64_t revision = Emit(body);
        const std::uint64_t placement = Placement(0, 0, nullptr);
        const std::uint64_t box = Emit("PLANAR_BOX(' '," + std::to_string(sheet.width) + "," +
                                       std::to_string(sheet.height) + "," + Ref(placement) + ")");
        Emit("PRESENTATION_SIZE(" + Ref(revision) + "," + Ref(box) + ")");
    } else if (kind.code == 2) {
        EndFigure(*static_cast<const SxfFigureAssembly*>(record), items);
    } else {
        EndCompositeCurve(*static_cast<const SxfCurveAssembly*>(record));
    }
    m_pendingKind = nullptr;
    m_pending.reset();
}

std::uint64_t Writer::Emit(const std::string& body)
{
    const std::uint64_t number = m_next;
    m_next += 10;
    m_out += Ref(number) + "=" + body + ";\r\n";
    if (m_out.size() > (1u << 16)) {
        m_sink(m_out);
        m_out.clear();
    }
    return number;
}

std::uint64_t Writer::EmitComplex(std::vector<std::string> records)
{
    std::sort(records.begin(), records.end());
    std::string body = "(\r\n";
    for (const std::string& record : records)
        body += record + "\r\n";
    return Emit(body + ")");
}

std::uint64_t Writer::Occurrence(std::vector<std::string> kinds, std::string_view name, std::uint64_t style,
                                 std::uint64_t item)
{
    std::vector<std::string> records = {"ANNOTATION_OCCURRENCE()", "DRAUGHTING_ANNOTATION_OCCURRENCE()",
                                        "GEOMETRIC_REPRESENTATION_ITEM()"};
    for (const std::string& kind : kinds)
        records.push_back(kind.find('(') == std::string::npos ? kind + "()" : kind);
    std::string representation = "REPRESENTATION_ITEM(";
    AppendP21String(representation, name);
    records.push_back(representation + ")");
    records.push_back("STYLED_ITEM((" + Ref(style) + ")," + Ref(item) + ")");
    return EmitComplex(std::move(records));
}

void Writer::Place(std::uint64_t occurrence, int layer)
{
    m_items.push_back(occurrence);
    if (layer > 0)
        m_layers[(std::size_t)layer - 1].items.push_back(occurrence);
}

// A table entry of group (2 colours, 4 line types, 6 widths, 7 fonts) by its code; "$" for code 0.
std::string Writer::TableRef(int group, int code) const
{
    if (code == 0)
        return "$";
    const auto found = m_tables.find(group * 1000 + code);
    return found == m_tables.end() ? "$" : Ref(found->second);
}

std::uint64_t Writer::Point(double x, double y)
{
    std::string body = "CARTESIAN_POINT(' ',(";
    AppendSxfLength(body, x);
    body += ',';
    AppendSxfLength(body, y);
    return Emit(body + "))");
}

std::uint64_t Writer::Direction(double degrees)
{
    std::string direction = "DIRECTION(' ',(";
    AppendSxfExact(direction, std::cos(Radians(degrees)));
    direction += ',';
    AppendSxfExact(direction, std::sin(Radians(degrees)));
    return Emit(direction + "))");
}

std::uint64_t Writer::Placement(double x, double y, const double* rotation)
{
    const std::uint64_t origin = Point(x, y);
    const std::string axis = rotation != nullptr ? Ref(Direction(*rotation)) : "$";
    return Emit("AXIS2_PLACEMENT_2D(' '," + Ref(origin) + "," + axis + ")");
}

std::uint64_t Writer::SymbolTarget(double x, double y, double angle, double scaleX, double scaleY)
{
    const std::uint64_t axis = Placement(x, y, &angle);
    std::string target = "SYMBOL_TARGET(' '," + Ref(axis) + ",";
    AppendSxfFine(target, scaleX);
    target += ',';
    AppendSxfFine(target, scaleY);
    return Emit(target + ")");
}

std::uint64_t Writer::Trimmed(std::uint64_t basis, double start, double end, int direction, const char* what)
{
    if (direction != 0 && direction != 1)
        SxfRefuse(std::string(what) + "'s direction is 0 or 1 in the AP202 form");
    std::string body = "TRIMMED_CURVE(' '," + Ref(basis) + ",(PARAMETER_VALUE(";
    AppendSxfFine(body, Radians(start));
    body += ")),(PARAMETER_VALUE(";
    AppendSxfFine(body, Radians(end));
    body += std::string(")),") + (direction == 0 ? ".T." : ".F.") + ",.PARAMETER.)";
    return Emit(body);
}

// A line from (x1, y1) to (x2, y2), trimmed on the unbounded line through (x0, y0).
std::uint64_t Writer::LineSegment(double x1, double y1, double x2, double y2, double x0, double y0)
{
    const std::uint64_t a = Point(x1, y1);
    const std::uint64_t b = Point(x2, y2);
    const std::uint64_t base = x0 == x1 && y0 == y1 ? a : Point(x0, y0);
    std::string direction = "DIRECTION(' ',(";
    AppendSxfLength(direction, AsWritten(x2) - AsWritten(x1));
    direction += ',';
    AppendSxfLength(direction, AsWritten(y2) - AsWritten(y1));
    direction += "))";
    const std::uint64_t vector = Emit("VECTOR(' '," + Ref(Emit(direction)) + ",1.000000)");
    const std::uint64_t line = Emit("LINE(' '," + Ref(base) + "," + Ref(vector) + ")");
    return Emit("TRIMMED_CURVE(' '," + Ref(line) + ",(" + Ref(a) + "),(" + Ref(b) + "),.T.,.CARTESIAN.)");
}

std::uint64_t Writer::PolylineOf(const CArray<double>& xs, const CArray<double>& ys)
{
    std::string points;
    for (int i = 0; i < xs.GetSize(); ++i)
        points += (i > 0 ? "," : "") + Ref(Point(xs[i], ys[i]));
    return Emit("POLYLINE(' ',(" + points + "))");
}

std::uint64_t Writer::CurveStyle(int lineType, int width, int colour)
{
    const std::uint64_t style =
        Emit("CURVE_STYLE(' '," + TableRef(4, lineType) + "," + TableRef(6, width) + "," + TableRef(2, colour) + ")");
    return Emit("PRESENTATION_STYLE_ASSIGNMENT((" + Ref(style) + "))");
}

std::uint64_t Writer::CurveItem(const SxfKind& kind, const void* record)
{
    const std::string_view name = kind.name;
    if (name == "LINE") {
        const auto& line = *static_cast<const SxfLineFeature*>(record);
        return LineSegment(line.x1, line.y1, line.x2, line.y2, line.x1, line.y1);
    }
    if (name == "POLYLINE") {
        const auto& polyline = *static_cast<const SxfPolylineFeature*>(record);
        return PolylineOf(polyline.x, polyline.y);
    }
    if (name == "SPLINE") {
        const auto& spline = *static_cast<const SxfSplineFeature*>(record);
        if (spline.open != 0 && spline.open != 1)
            SxfRefuse("a spline's open flag is 0 or 1 in the AP202 form");
        std::string points;
        for (int i = 0; i < spline.x.GetSize(); ++i)
            points += (i > 0 ? "," : "") + Ref(Point(spline.x[i], spline.y[i]));
        return Emit("BEZIER_CURVE(' ',3,(" + points + "),.UNSPECIFIED.," + (spline.open == 1 ? ".F." : ".T.") + ",.U.)");
    }
    if (name == "CIRCLE" || name == "ARC") {
        const auto& circle = *static_cast<const SxfCircleFeature*>(record);   // the arc begins alike
        std::string body = "CIRCLE(' '," + Ref(Placement(circle.x, circle.y, nullptr)) + ",";
        AppendSxfLength(body, circle.radius);
        const std::uint64_t item = Emit(body + ")");
        if (name == "CIRCLE")
            return item;
        const auto& a = *static_cast<const SxfArcFeature*>(record);
        return Trimmed(item, a.start, a.end, a.direction, "an arc");
    }
    if (name == "ELLIPSE" || name == "ELLIPSE_ARC") {
        const bool arc = name == "ELLIPSE_ARC";
        const auto& e = *static_cast<const SxfEllipseFeature*>(record);
        const double rotation = arc ? static_cast<const SxfEllipseArcFeature*>(record)->rotation : e.rotation;
        std::string body = "ELLIPSE(' '," + Ref(Placement(e.x, e.y, &rotation)) + ",";
        AppendSxfLength(body, e.radiusX);
        body += ',';
        AppendSxfLength(body, e.radiusY);
        const std::uint64_t item = Emit(body + ")");
        if (!arc)
            return item;
        const auto& a = *static_cast<const SxfEllipseArcFeature*>(record);
        return Trimmed(item, a.start, a.end, a.direction, "an elliptic arc");
    }
    return 0;
}

// ---- Reading

namespace {

// The instances parsed while one instance of the file is read are let go once it is read: the reader
// keeps what it needs of them in its own tables.
struct ReleaseAfter {
    const P21Instances& instances;
    ~ReleaseAfter() { instances.Release(); }
};

// The records the first walk over the whole file looks for in simple instances (it looks at every
// complex one): a record it finds must be named here.
constexpr std::string_view kWholeFileRecords[] = {"INVISIBILITY", "DRAUGHTING_CALLOUT",
                                                  "DIMENSION_CALLOUT_RELATIONSHIP", "STYLED_ITEM",
                                                  "FILL_AREA_STYLE_TILE_SYMBOL_WITH_STYLE", "COMPOSITE_CURVE",
                                                  "PRESENTATION_LAYER_ASSIGNMENT", "PRESENTATION_SIZE"};
constexpr std::string_view kCalloutRecords[] = {"DRAUGHTING_CALLOUT"};

// Whether an instance of keyword as the file writes it (P21Instances::Keyword) may be one of records:
// a complex one may, and a keyword written in lower case is looked at parsed.
template <std::size_t N>
bool MayHold(std::string_view keyword, const std::string_view (&records)[N])
{
    return keyword.empty() || std::find(std::begin(records), std::end(records), keyword) != std::end(records) ||
           std::any_of(keyword.begin(), keyword.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; });
}

// Whether a simple instance names a kind of annotation (an occurrence or a callout) by its keyword.
bool AnnotationKeyword(std::string_view keyword)
{
    const auto ends = [keyword](std::string_view end) {
        return keyword.size() >= end.size() && keyword.substr(keyword.size() - end.size()) == end;
    };
    return (keyword.rfind("ANNOTATION_", 0) == 0 && ends("_OCCURRENCE")) || ends("_CALLOUT") ||
           ends("_DIMENSION");
}

}  // namespace

Reader::Reader(const P21Data& data)
    : m_data(data), m_hidden(data.instances.size(), false), m_part(data.instances.size(), false),
      m_styledCallout(data.instances.size(), false)
{
}

void Reader::Read(std::vector<SxfInstance>& out)
{
    // What the later instances need of the whole file: what is hidden, what belongs to a callout, which
    // callouts a styled item names, which callout holds a dimension's value, the layers and the sheets'
    // sizes.
    std::unordered_map<std::size_t, std::pair<int, int>> sheetSize;
    std::vector<bool> placementLayer(m_data.instances.size(), false);
    std::vector<std::pair<std::size_t, std::size_t>> primaries;   // a dimension's callout, its value's
    std::vector<std::size_t> composites;
    int layers = 0;
    for (std::size_t i = 0; i < m_data.instances.size(); ++i) {
        if (!MayHold(m_data.instances.Keyword(i), kWholeFileRecords))
            continue;   // geometry and styles, most of a file: not parsed here
        const ReleaseAfter release{m_data.instances};
        const P21Instance& instance = m_data.instances[i];
        m_at = &instance;
        if (const P21Record* record = Find(instance, "INVISIBILITY"))
            for (const P21Value& item : List(Param(*record, 0)))
                m_hidden[Target(item)] = true;
        if (const P21Record* record = Find(instance, "DRAUGHTING_CALLOUT"))
            for (const P21Value& item : List(Param(*record, 0)))
                m_part[Target(item)] = true;
        if (const P21Record* record = Find(instance, "DIMENSION_CALLOUT_RELATIONSHIP"))
            if (Text(Param(*record, 0)) == "primary") {
                // The relating callout is the dimension, the related one its value; the callouts' kinds
                // tell them apart where a file gives them the other way round.
                const std::size_t relating = Target(Param(*record, 2)), related = Target(Param(*record, 3));
                const auto isDimension = [this](std::size_t callout) {
                    const char* kind = CalloutKind(m_data.instances[callout]);
                    return kind != nullptr && std::string_view(kind) != "LEADER_DIRECTED_CALLOUT";
                };
                const auto isValue = [this](std::size_t callout) {
                    const P21Instance& value = m_data.instances[callout];
                    return Find(value, "DRAUGHTING_CALLOUT") != nullptr && CalloutKind(value) == nullptr;
                };
                if (isDimension(relating) && isValue(related))
                    primaries.emplace_back(relating, related);
                else if (isDimension(related) && isValue(relating))
                    primaries.emplace_back(related, relating);
            }
        // A callout a STYLED_ITEM names is read where the styled item stands; the keyword of what it
        // names tells most items (styled geometry) apart without parsing it.
        if (!instance.complex && instance.records.front().keyword == "STYLED_ITEM") {
            const std::size_t styled = Target(Item(instance.records.front()));
            if (MayHold(m_data.instances.Keyword(styled), kCalloutRecords) &&
                Find(m_data.instances[styled], "DRAUGHTING_CALLOUT") != nullptr)
                m_styledCallout[styled] = true;
        }
        if (const P21Record* record = Find(instance, "FILL_AREA_STYLE_TILE_SYMBOL_WITH_STYLE"))
            m_part[Target(Param(*record, 1))] = true;
        if (const P21Record* record = Find(instance, "COMPOSITE_CURVE")) {
            composites.push_back(i);
            for (const P21Value& segment : List(Param(*record, 1)))
                m_pieceOf[Target(Param(Only(segment, "COMPOSITE_CURVE_SEGMENT"), 2))] = i;
        }
        if (instance.complex && Find(instance, "ANNOTATION_CURVE_OCCURRENCE") != nullptr) {
            const std::size_t item = Target(Item(Need(instance, "STYLED_ITEM")));
            if (Find(m_data.instances[item], "COMPOSITE_CURVE") != nullptr)
                m_occurrenceOf[item] = i;
        }
        if (const P21Record* record = Find(instance, "PRESENTATION_LAYER_ASSIGNMENT")) {
            const bool placements = Text(Param(*record, 0)) == kPlacementLayer;
            placementLayer[i] = placements;
            if (!placements)
                ++layers;
            for (const P21Value& item : List(Param(*record, 2)))
                m_layerOf[Target(item)] = placements ? 0 : layers;
        }
        if (const P21Record* record = Find(instance, "PRESENTATION_SIZE")) {
            const P21Record& box = Only(Param(*record, 1), "PLANAR_BOX");
            sheetSize[Target(Param(*record, 0))] = {Int(Param(box, 1)), Int(Param(box, 2))};
        }
    }

    // A dimension's value in a callout of its own is read with the dimension: one value a dimension and
    // a value of one dimension (the first relationship that names them); a value callout that no
    // dimension takes is passed over and counted where it stands.
    for (const auto& [dimension, value] : primaries)
        if (!m_part[value] && m_valueOf.find(dimension) == m_valueOf.end()) {
            m_valueOf[dimension] = value;
            m_part[value] = true;
        }

    // The features read wait for the assembly that follows them, so that a composite curve read on the
    // way (where its occurrence stands, or where a fill first names it) goes before them, never among them.
    m_out = &out;
    std::vector<SxfInstance> features;
    for (std::size_t i = 0; i < m_data.instances.size(); ++i) {
        const ReleaseAfter release{m_data.instances};
        const P21Instance& instance = m_data.instances[i];
        m_at = &instance;
        SxfInstance read;
        read.number = instance.number;
        const std::string_view keyword = instance.records.front().keyword;
        const P21Record& first = instance.records.front();
        try {
            if (Find(instance, "DRAUGHTING_CALLOUT") != nullptr) {
                // A callout that no STYLED_ITEM names, as other writers give them.
                if (m_part[i] || m_styledCallout[i] || !ReadCallout(i, read))
                    continue;
                static_cast<int*>(read.record.get())[0] = LayerOf(i);
            } else if (!instance.complex && AnnotationKeyword(keyword)) {
                if (!m_part[i])
                    PassOver(instance);
                continue;
            } else if (instance.complex) {
                if (m_part[i] || Find(instance, "ANNOTATION_OCCURRENCE") == nullptr)
                    continue;   // read with its callout, or no annotation
                if (Find(instance, "ANNOTATION_CURVE_OCCURRENCE") != nullptr) {
                    const P21Record& styled = Need(instance, "STYLED_ITEM");
                    if (Find(At(Item(styled)), "COMPOSITE_CURVE") != nullptr) {
                        ReadCompositeCurve(Target(Item(styled)));
                        continue;
                    } else {
                        ReadCurve(styled, read);
                        static_cast<int*>(read.record.get())[0] = LayerOf(i);
                    }
                } else if (Find(instance, "ANNOTATION_TEXT_OCCURRENCE") != nullptr) {
                    auto& text = Make<SxfTextFeature>(read, SxfFeatureKind("TEXT"));
                    if (!ReadText(instance, TextFields{text.colour, text.font, text.text, text.x, text.y, text.height,
                                                       text.width, text.spacing, text.angle, text.slant,
                                                       text.basePoint, text.direction})) {
                        PassOver(instance);
                        continue;
                    }
                    text.layer = LayerOf(i);
                } else if (Find(instance, "ANNOTATION_SUBFIGURE_OCCURRENCE") != nullptr) {
                    ReadPlacement(instance, read);
                    static_cast<SxfFigLocateFeature*>(read.record.get())->layer = LayerOf(i);
                } else if (Find(instance, "TERMINATOR_SYMBOL") != nullptr) {
                    PassOver(instance);   // a terminator of no callout
                    continue;
                } else if (Find(instance, "ANNOTATION_SYMBOL_OCCURRENCE") != nullptr) {
                    ReadSymbol(instance, read);
                    static_cast<int*>(read.record.get())[0] = LayerOf(i);
                } else if (Find(instance, "ANNOTATION_FILL_AREA_OCCURRENCE") != nullptr) {
                    ReadFill(instance, read);
                    static_cast<int*>(read.record.get())[0] = LayerOf(i);
                } else {
                    PassOver(instance);
                    continue;
                }
            } else if (keyword == "STYLED_ITEM") {
                const std::size_t item = Target(Item(first));
                if (m_styledCallout[item]) {
                    if (m_part[item] || !ReadCallout(item, read))
                        continue;
                } else {
                    ReadCurve(first, read);
                }
                static_cast<int*>(read.record.get())[0] = LayerOf(i);
                const auto piece = m_pieceOf.find(Target(Item(first)));
                if (piece != m_pieceOf.end() && read.kind->group == SxfGroup::Feature &&
                    m_curveNumber.find(piece->second) == m_curveNumber.end()) {
                    m_pieces[piece->second].push_back(std::move(read));   // read with its curve
                    continue;
                }
            } else if (keyword == "PRESENTATION_LAYER_ASSIGNMENT") {
                if (placementLayer[i])
                    continue;
                auto& layer = Make<SxfLayerTable>(read, SxfTableKind(1));
                SetName(layer.name, Text(Param(first, 0)));
                layer.flag = m_hidden[i] ? 0 : 1;
            } else if (keyword == "DRAUGHTING_PRE_DEFINED_COLOUR") {
                SetName(Make<SxfPreColourTable>(read, SxfTableKind(2)).name, Text(Param(first, 0)));
            } else if (keyword == "COLOUR_RGB") {
                const std::string& name = Text(Param(first, 0));
                if (name.rfind(kSxfPrefix, 0) == 0) {
                    SetName(Make<SxfPreColourTable>(read, SxfTableKind(2)).name, name.substr(kSxfPrefix.size()));
                } else {
                    auto& colour = Make<SxfUserColourTable>(read, SxfTableKind(3));
                    colour.red = Component(Param(first, 1));
                    colour.green = Component(Param(first, 2));
                    colour.blue = Component(Param(first, 3));
                }
            } else if (keyword == "DRAUGHTING_PRE_DEFINED_CURVE_FONT") {
                SetName(Make<SxfPreLineTypeTable>(read, SxfTableKind(4)).name, Text(Param(first, 0)));
            } else if (keyword == "CURVE_STYLE_FONT") {
                auto& type = Make<SxfUserLineTypeTable>(read, SxfTableKind(5));
                SetName(type.name, Text(Param(first, 0)));
                for (const P21Value& pattern : List(Param(first, 1))) {
                    const P21Record& pair = Only(pattern, "CURVE_STYLE_FONT_PATTERN");
                    if (type.segments + 2 > kSxfMaxPitches)
                        Refuse("a user line type of more than 8 pitches");
                    type.pitch[type.segments++] = Real(Param(pair, 0));
                    type.pitch[type.segments++] = Real(Param(pair, 1));
                }
            } else if (keyword == "LENGTH_MEASURE_WITH_UNIT") {
                Make<SxfWidthTable>(read, SxfTableKind(6)).width = Real(Param(first, 0));
            } else if (keyword == "EXTERNALLY_DEFINED_TEXT_FONT") {
                SetName(Make<SxfFontTable>(read, SxfTableKind(7)).name, Text(Param(first, 0)));
            } else if (keyword == "DRAWING_SHEET_REVISION") {
                auto& sheet = Make<SxfSheetAssembly>(read, SxfAssemblyKind(1));
                SetName(sheet.name, Text(Param(first, 0)));
                const auto size = sheetSize.find(i);
                if (size == sheetSize.end())
                    Refuse("a sheet without its presentation size");
                sheet.width = size->second.first;
                sheet.height = size->second.second;
                const std::string& kind = Text(Param(first, 3));
                const std::size_t split = kind.find("$$");
                if (split != std::string::npos) {
                    sheet.size = IntOf(kind.substr(0, split));
                    sheet.orientation = IntOf(kind.substr(split + 2));
                } else {
                    SheetOfBox(sheet);   // public files give the revision's name there
                }
            } else if (keyword == "DRAUGHTING_SUBFIGURE_REPRESENTATION") {
                ReadFigure(first, read);
            } else {
                continue;   // units, geometry, styles and what carries no record
            }
            if (read.kind->group == SxfGroup::Table) {
                bool isRow = true;
                const int code = m_book.TakeTable(*read.kind, read.record.get(), isRow);
                if (code != 0)
                    m_codes[i] = code;
            }
        } catch (const SxfRefusal& refusal) {
            if (refusal.message.rfind("#", 0) == 0)
                throw;
            Refuse(refusal.message);
        }
        if (read.kind->group == SxfGroup::Feature) {
            features.push_back(std::move(read));
            continue;
        }
        if (read.kind->group == SxfGroup::Assembly) {
            std::move(features.begin(), features.end(), std::back_inserter(out));
            features.clear();
        }
        out.push_back(std::move(read));
    }
    // Composite curves that nothing draws or names (public files give a hidden one no occurrence).
    for (const std::size_t i : composites) {
        const ReleaseAfter release{m_data.instances};
        m_at = &m_data.instances[i];
        ReadCompositeCurve(i);
    }
    std::move(features.begin(), features.end(), std::back_inserter(out));   // refused: no assembly follows
}

// A composite curve, once: its pieces (those read, or its segments' curves with the curve's codes when
// they carry no style of their own) and then its assembly, with the codes and visibility of its
// occurrence (none: hidden).
void Reader::ReadCompositeCurve(std::size_t composite)
{
    if (m_curveNumber.find(composite) != m_curveNumber.end())
        return;
    const P21Instance* at = m_at;
    SxfInstance read;
    read.number = m_data.instances[composite].number;
    auto& curve = Make<SxfCurveAssembly>(read, SxfAssemblyKind(3));
    const auto occurrence = m_occurrenceOf.find(composite);
    if (occurrence != m_occurrenceOf.end()) {
        m_at = &m_data.instances[occurrence->second];
        read.number = m_at->number;
        const P21Instance& style = OnlyStyle(Need(*m_at, "STYLED_ITEM"));
        if (style.complex)
            Refuse("a composite curve of a complex style");
        CurveCodes(style.records.front(), curve.colour, curve.lineType, curve.width);
        curve.flag = m_hidden[occurrence->second] ? 0 : 1;
    }
    const auto stashed = m_pieces.find(composite);
    if (stashed != m_pieces.end()) {
        std::move(stashed->second.begin(), stashed->second.end(), std::back_inserter(*m_out));
        m_pieces.erase(stashed);
    } else {
        m_at = &m_data.instances[composite];
        for (const P21Value& segment : List(Param(Need(*m_at, "COMPOSITE_CURVE"), 1))) {
            SxfInstance piece;
            piece.number = m_at->number;
            ReadCurveItem(At(Param(Only(segment, "COMPOSITE_CURVE_SEGMENT"), 2)), piece);
            int* head = static_cast<int*>(piece.record.get());
            head[1] = curve.colour;
            head[2] = curve.lineType;
            head[3] = curve.width;
            m_out->push_back(std::move(piece));
        }
    }
    m_curveNumber[composite] = ++m_curves;
    m_out->push_back(std::move(read));
    m_at = at;
}

// The size code (0-4 for A0-A4, 9 for any other) and orientation (1 across, 0 upright) of a sheet
// from its width and height.
void Reader::SheetOfBox(SxfSheetAssembly& sheet)
{
    constexpr int kSeries[5][2] = {{1189, 841}, {841, 594}, {594, 420}, {420, 297}, {297, 210}};
    constexpr int kFreeSize = 9;
    const int longer = std::max(sheet.width, sheet.height), shorter = std::min(sheet.width, sheet.height);
    sheet.size = kFreeSize;
    for (int a = 0; a < 5; ++a)
        if (longer == kSeries[a][0] && shorter == kSeries[a][1])
            sheet.size = a;
    sheet.orientation = sheet.width >= sheet.height ? 1 : 0;
}

void Reader::Refuse(const std::string& what) const { Refuse(*m_at, what); }

void Reader::Refuse(const P21Instance& instance, const std::string& what) const
{
    SxfRefuse("#" + std::to_string(instance.number) + " " + instance.records.front().keyword + ": " + what);
}

const P21Record* Reader::Find(const P21Instance& instance, std::string_view keyword)
{
    for (const P21Record& record : instance.records)
        if (record.keyword == keyword)
            return &record;
    return nullptr;
}

const P21Record& Reader::Need(const P21Instance& instance, std::string_view keyword) const
{
    const P21Record* record = Find(instance, keyword);
    if (record == nullptr)
        Refuse("#" + std::to_string(instance.number) + " has no " + std::string(keyword));
    return *record;
}

const P21Value& Reader::Param(const P21Record& record, std::size_t index) const
{
    if (index >= record.parameters.size())
        Refuse(record.keyword + " has too few parameters");
    return record.parameters[index];
}

namespace {

// A typed value's own value.
const P21Value& Untyped(const P21Value& value)
{
    const P21Value* at = &value;
    while (at->type == P21Value::Type::Typed && !at->items.empty())
        at = &at->items.front();
    return *at;
}

}  // namespace

const std::vector<P21Value>& Reader::List(const P21Value& value) const
{
    if (value.type != P21Value::Type::List)
        Refuse("a list expected");
    return value.items;
}

std::size_t Reader::Target(const P21Value& value) const
{
    if (value.type != P21Value::Type::Reference)
        Refuse("a reference expected");
    return value.target;
}

// The simple instance a reference names, which must be of keyword.
const P21Record& Reader::Only(const P21Value& value, std::string_view keyword) const
{
    const P21Instance& instance = At(value);
    if (instance.complex || instance.records.front().keyword != keyword)
        Refuse("#" + std::to_string(instance.number) + " is no " + std::string(keyword));
    return instance.records.front();
}

double Reader::Real(const P21Value& value) const
{
    const P21Value& plain = Untyped(value);
    if (plain.type != P21Value::Type::Real && plain.type != P21Value::Type::Integer)
        Refuse("a number expected");
    return plain.real;
}

int Reader::Int(const P21Value& value) const
{
    const double number = Real(value);
    if (!(number >= -2147483648.0 && number <= 2147483647.0) || number != std::floor(number))
        Refuse("a whole number expected");
    return (int)number;
}

int Reader::IntOf(const std::string& text) const
{
    P21Value value;
    char* end = nullptr;
    value.real = std::strtod(text.c_str(), &end);
    value.type = P21Value::Type::Real;
    if (text.empty() || end != text.c_str() + text.size())
        Refuse("'" + text + "' is no number");
    return Int(value);
}

int Reader::Component(const P21Value& value) const
{
    const double component = Real(value);
    if (!(component >= 0 && component <= 1))
        Refuse("a colour component outside 0-1");
    return (int)std::lround(component * 255);
}

const std::string& Reader::Text(const P21Value& value) const
{
    const P21Value& plain = Untyped(value);
    if (plain.type != P21Value::Type::String)
        Refuse("a string expected");
    return plain.text;
}

const std::string& Reader::Enumeration(const P21Value& value) const
{
    if (value.type != P21Value::Type::Enumeration)
        Refuse("an enumeration expected");
    return value.text;
}

void Reader::SetName(char* field, std::string_view text, const P21Instance* holder) const
{
    if (text.size() >= kSxfNameSize)
        Refuse(holder != nullptr ? *holder : *m_at, "a name longer than 256 bytes");
    SxfSetFieldText(field, text);
}

// The code of the table entry a style names; 0 for "$".
int Reader::Code(const P21Value& value) const
{
    if (value.type == P21Value::Type::Unset)
        return 0;
    const std::size_t target = Target(value);
    const auto code = m_codes.find(target);
    if (code == m_codes.end())
        Refuse("#" + std::to_string(m_data.instances[target].number) + " is no table entry read before");
    return code->second;
}

void Reader::XY(const P21Value& point, double& x, double& y) const
{
    const std::vector<P21Value>& xy = List(Param(Only(point, "CARTESIAN_POINT"), 1));
    if (xy.size() != 2)
        Refuse("a point of other than two coordinates");
    x = Real(xy[0]);
    y = Real(xy[1]);
}

// The centre and the rotation (degrees) of an AXIS2_PLACEMENT_2D.
void Reader::Placement(const P21Value& value, double& x, double& y, double* rotation) const
{
    const P21Record& placement = Only(value, "AXIS2_PLACEMENT_2D");
    XY(Param(placement, 1), x, y);
    if (rotation == nullptr)
        return;
    *rotation = 0;
    if (Param(placement, 2).type == P21Value::Type::Unset)
        return;
    const std::vector<P21Value>& d = List(Param(Only(Param(placement, 2), "DIRECTION"), 1));
    if (d.size() != 2)
        Refuse("a direction of other than two components");
    *rotation = DirectionAngle(Real(d[0]), Real(d[1]));
}

double Reader::Parameter(const P21Value& trim) const
{
    const std::vector<P21Value>& items = List(trim);
    if (items.size() != 1 || items[0].type != P21Value::Type::Typed || items[0].text != "PARAMETER_VALUE")
        Refuse("an arc is trimmed by other than one parameter value");
    return Degrees(Real(items[0]));
}

int Reader::Sense(const P21Value& value) const
{
    if (value.type != P21Value::Type::Enumeration || (value.text != "T" && value.text != "F"))
        Refuse("a sense of other than .T. or .F.");
    return value.text == "T" ? 0 : 1;
}

void Reader::Points(const P21Value& list, CArray<double>& xs, CArray<double>& ys, int& count) const
{
    const std::vector<P21Value>& points = List(list);
    xs.SetSize((int)points.size());
    ys.SetSize((int)points.size());
    for (std::size_t p = 0; p < points.size(); ++p)
        XY(points[p], xs[(int)p], ys[(int)p]);
    count = (int)points.size();
}

const std::vector<P21Value>& Reader::Styles(const P21Record& styled) const
{
    const std::vector<P21Value>& styles = List(Param(styled, styled.parameters.size() >= 3 ? 1 : 0));
    if (styles.size() != 1)
        Refuse("a styled item of other than one style assignment");
    return styles;
}

const P21Value& Reader::Item(const P21Record& styled) const
{
    return Param(styled, styled.parameters.size() >= 3 ? 2 : 1);
}

const P21Instance& Reader::OnlyStyle(const P21Record& styled) const
{
    const std::vector<P21Value>& assigned = List(Param(Only(Styles(styled).front(), "PRESENTATION_STYLE_ASSIGNMENT"), 0));
    if (assigned.size() != 1)
        Refuse("a style assignment of other than one style");
    return At(assigned.front());
}

void Reader::CurveCodes(const P21Record& style, int& colour, int& lineType, int& width) const
{
    if (style.keyword != "CURVE_STYLE")
        Refuse("a curve styled by other than a curve style");
    colour = Code(Param(style, 3));
    lineType = Code(Param(style, 1));
    width = Code(Param(style, 2));
}

void Reader::ReadCurve(const P21Record& styled, SxfInstance& read)
{
    const P21Instance& style = OnlyStyle(styled);
    if (style.complex)
        Refuse("a curve of a complex style");
    int head[4] = {};
    CurveCodes(style.records.front(), head[1], head[2], head[3]);
    ReadCurveItem(At(Item(styled)), read);
    int* fields = static_cast<int*>(read.record.get());
    for (int f = 1; f < 4; ++f)
        fields[f] = head[f];
}

void Reader::ReadCurveItem(const P21Instance& item, SxfInstance& read)
{
    if (item.complex)
        Refuse("a complex curve");
    const P21Record& curve = item.records.front();
    if (curve.keyword == "POLYLINE") {
        auto& polyline = Make<SxfPolylineFeature>(read, SxfFeatureKind("POLYLINE"));
        Points(Param(curve, 1), polyline.x, polyline.y, polyline.count);
    } else if (curve.keyword == "BEZIER_CURVE") {
        auto& spline = Make<SxfSplineFeature>(read, SxfFeatureKind("SPLINE"));
        Points(Param(curve, 2), spline.x, spline.y, spline.count);
        spline.open = Sense(Param(curve, 4)) == 1 ? 1 : 0;
    } else if (curve.keyword == "CIRCLE") {
        auto& circle = Make<SxfCircleFeature>(read, SxfFeatureKind("CIRCLE"));
        Placement(Param(curve, 1), circle.x, circle.y, nullptr);
        circle.radius = Real(Param(curve, 2));
    } else if (curve.keyword == "ELLIPSE") {
        auto& ellipse = Make<SxfEllipseFeature>(read, SxfFeatureKind("ELLIPSE"));
        Placement(Param(curve, 1), ellipse.x, ellipse.y, &ellipse.rotation);
        ellipse.radiusX = Real(Param(curve, 2));
        ellipse.radiusY = Real(Param(curve, 3));
    } else if (curve.keyword == "TRIMMED_CURVE") {
        const P21Instance& basisInstance = At(Param(curve, 1));
        const P21Record& basis = basisInstance.records.front();
        if (basisInstance.complex)
            Refuse("a trimmed complex curve");
        if (basis.keyword == "LINE") {
            auto& line = Make<SxfLineFeature>(read, SxfFeatureKind("LINE"));
            const std::vector<P21Value>& from = List(Param(curve, 2));
            const std::vector<P21Value>& to = List(Param(curve, 3));
            if (from.size() != 1 || to.size() != 1)
                Refuse("a line is trimmed by other than its two points");
            XY(from[0], line.x1, line.y1);
            XY(to[0], line.x2, line.y2);
        } else if (basis.keyword == "CIRCLE") {
            auto& arc = Make<SxfArcFeature>(read, SxfFeatureKind("ARC"));
            Placement(Param(basis, 1), arc.x, arc.y, nullptr);
            arc.radius = Real(Param(basis, 2));
            arc.start = Parameter(Param(curve, 2));
            arc.end = Parameter(Param(curve, 3));
            arc.direction = Sense(Param(curve, 4));
        } else if (basis.keyword == "ELLIPSE") {
            auto& arc = Make<SxfEllipseArcFeature>(read, SxfFeatureKind("ELLIPSE_ARC"));
            Placement(Param(basis, 1), arc.x, arc.y, &arc.rotation);
            arc.radiusX = Real(Param(basis, 2));
            arc.radiusY = Real(Param(basis, 3));
            arc.start = Parameter(Param(curve, 2));
            arc.end = Parameter(Param(curve, 3));
            arc.direction = Sense(Param(curve, 4));
        } else if (basis.keyword == "CLOTHOID") {
            Make<SxfEmptyFeature>(read, SxfFeatureKind("CLOTHOID"));   // given out by its name alone
        } else {
            Refuse("a trimmed " + basis.keyword + " is not read from AP202 files");
        }
    } else {
        Refuse("a curve of " + curve.keyword + " is not read from AP202 files");
    }
}

int Reader::LayerOf(std::size_t index) const
{
    const auto layer = m_layerOf.find(index);
    return layer == m_layerOf.end() ? 0 : layer->second;
}

}  // namespace ap202

namespace {

std::unique_ptr<SxfFormWriter> MakeAp202Writer(const SxfFileHeader& header, SxfSink sink)
{
    return std::make_unique<ap202::Writer>(header, std::move(sink));
}

void ParseAp202(std::string_view bytes, std::vector<SxfInstance>& instances, std::map<std::string, int>& passedOver)
{
    const SxfHeaderFacts header = ReadSxfStepHeader(bytes);
    if (header.mode == SxfFileMode::FeatureComment)
        SxfRefuse("a feature-comment file: the AP202 calls do not read it (its name must end in .sfc or .SFC)");
    const P21Data data = ScanP21Data(bytes, header.dataStart);
    ap202::Reader reader(data);
    reader.Read(instances);
    passedOver = reader.PassedOver();
}

}  // namespace

const SxfForm& Ap202Form()
{
    static const SxfForm form{SxfFileMode::Ap202, &MakeAp202Writer, &ParseAp202};
    return form;
}
