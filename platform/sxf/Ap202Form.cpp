// The AP202 form (.p21): the tables, the sheets and composite figures and the plain curves as the
// instances of associative draughting, written and read back. The feature kinds this form does not
// carry yet are refused when written and when read, never passed over.
#include "platform/sxf/StepClearText.h"
#include "platform/sxf/SxfCodes.h"
#include "platform/sxf/SxfForm.h"
#include "platform/sxf/SxfRecords.h"
#include "platform/sxf/SxfStep.h"
#include "platform/sxf/SxfTables.h"
#include "platform/sxf/SxfValues.h"

#include "platform/base/String.h"

#include <cmath>
#include <numbers>
#include <string_view>
#include <unordered_map>

namespace {

constexpr char kHeaderIndent[] = "\t\t";
// The instances every file begins with: the units, the representation context, the source of
// externally defined items and the empty style of placements.
constexpr char kPrologue[] =
    "#10=(\r\nLENGTH_UNIT()\r\nNAMED_UNIT(*)\r\nSI_UNIT(.MILLI.,.METRE.)\r\n);\r\n"
    "#20=(\r\nNAMED_UNIT(*)\r\nPLANE_ANGLE_UNIT()\r\nSI_UNIT($,.RADIAN.)\r\n);\r\n"
    "#30=(\r\nGEOMETRIC_REPRESENTATION_CONTEXT(2)\r\nGLOBAL_UNIT_ASSIGNED_CONTEXT((#20,#10))\r\n"
    "REPRESENTATION_CONTEXT('ID1','2D')\r\n);\r\n"
    "#40=EXTERNAL_SOURCE(IDENTIFIER('scadec'));\r\n";
constexpr std::uint64_t kFirstFree = 50;
// The prefix of the names that carry SXF's own values.
constexpr std::string_view kSxfPrefix = "$$SXF_";
// The predefined colours 9-16, which associative draughting does not name, as RGB.
constexpr int kPreColourRgb[kSxfPreColours][3] = {
    {0, 0, 0},       {255, 0, 0},     {0, 255, 0},     {0, 0, 255},     {255, 255, 0},   {255, 0, 255},
    {0, 255, 255},   {255, 255, 255}, {192, 0, 128},   {192, 128, 64},  {255, 128, 0},   {128, 192, 128},
    {0, 128, 255},   {128, 64, 255},  {192, 192, 192}, {128, 128, 128}};
constexpr int kDraughtingColours = 8;   // black .. white have names of their own

constexpr char kCurveOccurrence[] =
    "(\r\nANNOTATION_CURVE_OCCURRENCE()\r\nANNOTATION_OCCURRENCE()\r\nDRAUGHTING_ANNOTATION_OCCURRENCE()\r\n"
    "GEOMETRIC_REPRESENTATION_ITEM()\r\nREPRESENTATION_ITEM(' ')\r\n";

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

std::string Ref(std::uint64_t number) { return "#" + std::to_string(number); }

// ---- Writing

class Ap202Writer final : public SxfFormWriter {
public:
    Ap202Writer(const SxfFileHeader& header, SxfSink sink) : m_sink(std::move(sink))
    {
        m_out = SxfStepHeader(SxfFileMode::Ap202, header, kHeaderIndent);
        m_out += kPrologue;
    }

    void Table(const SxfKind& kind, const void* record) override
    {
        bool isRow = true;
        const int code = m_codes.TakeTable(kind, record, isRow);
        std::string body;
        switch (kind.code) {
        case 1: {
            const auto& layer = *static_cast<const SxfLayerTable*>(record);
            if (layer.flag != 0 && layer.flag != 1)
                SxfRefuse("a layer's flag is 0 or 1 in the AP202 form");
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
        m_tables[{kind.code <= 3 ? 2 : kind.code <= 5 ? 4 : kind.code, code}] = Emit(body);
    }

    // The assembly's instance follows its features: it is written when the next one begins or the file ends.
    void Assembly(const SxfKind& kind, const void* record) override
    {
        if (kind.code == 3)
            SxfRefuse("composite curves are not carried by the AP202 form yet");
        m_codes.BeginAssembly(kind, record);
        EndAssembly();
        m_pendingKind = &kind;
        m_pending = SxfCopyRecord(kind, record);
    }

    void Feature(const SxfKind& kind, const void* record) override
    {
        const std::string_view name = kind.name;
        const auto* head = static_cast<const int*>(record);   // layer, colour, line type, width
        std::uint64_t item = 0;
        if (name == "LINE") {
            const auto& line = *static_cast<const SxfLineFeature*>(record);
            const std::uint64_t a = Point(line.x1, line.y1);
            const std::uint64_t b = Point(line.x2, line.y2);
            std::string direction = "DIRECTION(' ',(";
            AppendSxfLength(direction, line.x2 - line.x1);
            direction += ',';
            AppendSxfLength(direction, line.y2 - line.y1);
            direction += "))";
            const std::uint64_t vector = Emit("VECTOR(' '," + Ref(Emit(direction)) + ",1.000000)");
            const std::uint64_t basis = Emit("LINE(' '," + Ref(a) + "," + Ref(vector) + ")");
            item = Emit("TRIMMED_CURVE(' '," + Ref(basis) + ",(" + Ref(a) + "),(" + Ref(b) + "),.T.,.CARTESIAN.)");
        } else if (name == "POLYLINE" || name == "SPLINE") {
            const bool spline = name == "SPLINE";
            const auto& xs = spline ? static_cast<const SxfSplineFeature*>(record)->x
                                    : static_cast<const SxfPolylineFeature*>(record)->x;
            const auto& ys = spline ? static_cast<const SxfSplineFeature*>(record)->y
                                    : static_cast<const SxfPolylineFeature*>(record)->y;
            std::string points;
            for (int i = 0; i < xs.GetSize(); ++i)
                points += (i > 0 ? "," : "") + Ref(Point(xs[i], ys[i]));
            if (spline) {
                const int open = static_cast<const SxfSplineFeature*>(record)->open;
                if (open != 0 && open != 1)
                    SxfRefuse("a spline's open flag is 0 or 1 in the AP202 form");
                item = Emit("BEZIER_CURVE(' ',3,(" + points + "),.UNSPECIFIED.," + (open == 1 ? ".F." : ".T.") + ",.U.)");
            } else {
                item = Emit("POLYLINE(' ',(" + points + "))");
            }
        } else if (name == "CIRCLE" || name == "ARC") {
            const bool arc = name == "ARC";
            const auto& circle = *static_cast<const SxfCircleFeature*>(record);   // the arc begins alike
            std::string body = "CIRCLE(' '," + Ref(Placement(circle.x, circle.y, nullptr)) + ",";
            AppendSxfLength(body, circle.radius);
            item = Emit(body + ")");
            if (arc) {
                const auto& a = *static_cast<const SxfArcFeature*>(record);
                item = Trimmed(item, a.start, a.end, a.direction, "an arc");
            }
        } else if (name == "ELLIPSE" || name == "ELLIPSE_ARC") {
            const bool arc = name == "ELLIPSE_ARC";
            const auto& e = *static_cast<const SxfEllipseFeature*>(record);
            const double rotation = arc ? static_cast<const SxfEllipseArcFeature*>(record)->rotation : e.rotation;
            std::string body = "ELLIPSE(' '," + Ref(Placement(e.x, e.y, &rotation)) + ",";
            AppendSxfLength(body, e.radiusX);
            body += ',';
            AppendSxfLength(body, e.radiusY);
            item = Emit(body + ")");
            if (arc) {
                const auto& a = *static_cast<const SxfEllipseArcFeature*>(record);
                item = Trimmed(item, a.start, a.end, a.direction, "an elliptic arc");
            }
        } else {
            SxfRefuse(std::string(kind.name) + " features are not carried by the AP202 form yet");
        }
        const std::uint64_t style = Emit("CURVE_STYLE(' '," + TableRef(4, head[2]) + "," + TableRef(6, head[3]) + "," +
                                         TableRef(2, head[1]) + ")");
        const std::uint64_t assignment = Emit("PRESENTATION_STYLE_ASSIGNMENT((" + Ref(style) + "))");
        const std::uint64_t occurrence =
            Emit(kCurveOccurrence + std::string("STYLED_ITEM((") + Ref(assignment) + ")," + Ref(item) + ")\r\n)");
        m_items.push_back(occurrence);
        if (head[0] > 0)
            m_layers[(std::size_t)head[0] - 1].items.push_back(occurrence);
    }

    void Finish() override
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

private:
    struct Layer {
        std::string name;
        int flag;
        std::vector<std::uint64_t> items;
    };
    struct Key {
        int group, code;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const { return (std::size_t)key.group * 1000 + (std::size_t)key.code; }
    };

    void EndAssembly()
    {
        if (m_pendingKind == nullptr)
            return;
        const SxfKind& kind = *m_pendingKind;
        const void* record = m_pending.get();
        std::string items;
        for (std::uint64_t item : m_items)
            items += (items.empty() ? "" : ",") + Ref(item);
        m_items.clear();
        if (kind.code == 1) {
            const auto& sheet = *static_cast<const SxfSheetAssembly*>(record);
            std::string body = "DRAWING_SHEET_REVISION(";
            AppendP21String(body, sheet.name);
            body += ",(" + items + "),#30,'" + std::to_string(sheet.size) + "$$" + std::to_string(sheet.orientation) + "')";
            const std::uint64_t revision = Emit(body);
            const std::uint64_t origin = Emit("CARTESIAN_POINT(' ',(0.000000,0.000000))");
            const std::uint64_t placement = Emit("AXIS2_PLACEMENT_2D(' '," + Ref(origin) + ",$)");
            const std::uint64_t box = Emit("PLANAR_BOX(' '," + std::to_string(sheet.width) + "," +
                                           std::to_string(sheet.height) + "," + Ref(placement) + ")");
            Emit("PRESENTATION_SIZE(" + Ref(revision) + "," + Ref(box) + ")");
        } else if (kind.code == 2) {
            const auto& figure = *static_cast<const SxfFigureAssembly*>(record);
            std::string body = "DRAUGHTING_SUBFIGURE_REPRESENTATION(";
            AppendP21String(body, std::string(kSxfPrefix) + std::to_string(figure.flag) + "$$" + figure.name);
            body += ",(" + items + "),#30)";
            Emit(body);
        }
        m_pendingKind = nullptr;
        m_pending.reset();
    }

    std::uint64_t Emit(const std::string& body)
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

    static void AppendRgb(std::string& body, const int rgb[3])
    {
        for (int i = 0; i < 3; ++i) {
            body += ',';
            AppendSxfLength(body, rgb[i] / 255.0);
        }
        body += ')';
    }

    // A table entry of group (2 colours, 4 line types, 6 widths) by its code; "$" for code 0.
    std::string TableRef(int group, int code) const
    {
        if (code == 0)
            return "$";
        const auto found = m_tables.find(Key{group, code});
        return found == m_tables.end() ? "$" : Ref(found->second);
    }

    std::uint64_t Point(double x, double y)
    {
        std::string body = "CARTESIAN_POINT(' ',(";
        AppendSxfLength(body, x);
        body += ',';
        AppendSxfLength(body, y);
        return Emit(body + "))");
    }

    std::uint64_t Placement(double x, double y, const double* rotation)
    {
        const std::uint64_t origin = Point(x, y);
        std::string axis = "$";
        if (rotation != nullptr) {
            std::string direction = "DIRECTION(' ',(";
            AppendSxfFine(direction, std::cos(Radians(*rotation)));
            direction += ',';
            AppendSxfFine(direction, std::sin(Radians(*rotation)));
            axis = Ref(Emit(direction + "))"));
        }
        return Emit("AXIS2_PLACEMENT_2D(' '," + Ref(origin) + "," + axis + ")");
    }

    std::uint64_t Trimmed(std::uint64_t basis, double start, double end, int direction, const char* what)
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

    SxfSink m_sink;
    std::string m_out;
    std::uint64_t m_next = kFirstFree;
    SxfCodebook m_codes;
    std::unordered_map<Key, std::uint64_t, KeyHash> m_tables;
    std::vector<Layer> m_layers;
    std::vector<std::uint64_t> m_items;   // the occurrences of the assembly being written
    const SxfKind* m_pendingKind = nullptr;
    SxfRecordPtr m_pending;
};

std::unique_ptr<SxfFormWriter> MakeAp202Writer(const SxfFileHeader& header, SxfSink sink)
{
    return std::make_unique<Ap202Writer>(header, std::move(sink));
}

// ---- Reading

class Ap202Reader {
public:
    explicit Ap202Reader(const P21Data& data) : m_data(data), m_codes(data.instances.size(), 0) {}

    void Read(std::vector<SxfInstance>& out)
    {
        // The layers first: what each names, and which are hidden.
        std::vector<bool> hidden(m_data.instances.size(), false);
        for (const P21Instance& instance : m_data.instances) {
            m_at = &instance;
            if (const P21Record* record = Find(instance, "INVISIBILITY"))
                for (const P21Value& item : List(Param(*record, 0)))
                    hidden[Target(item)] = true;
        }
        int layers = 0;
        std::unordered_map<std::size_t, int> layerOf;
        std::unordered_map<std::size_t, std::pair<int, int>> sheetSize;
        for (std::size_t i = 0; i < m_data.instances.size(); ++i) {
            m_at = &m_data.instances[i];
            if (const P21Record* record = Find(m_data.instances[i], "PRESENTATION_LAYER_ASSIGNMENT")) {
                ++layers;
                for (const P21Value& item : List(Param(*record, 2)))
                    layerOf[Target(item)] = layers;
            }
            if (const P21Record* record = Find(m_data.instances[i], "PRESENTATION_SIZE")) {
                const P21Record& box = Only(Param(*record, 1), "PLANAR_BOX");
                sheetSize[Target(Param(*record, 0))] = {Int(Param(box, 1)), Int(Param(box, 2))};
            }
        }

        for (std::size_t i = 0; i < m_data.instances.size(); ++i) {
            const P21Instance& instance = m_data.instances[i];
            m_at = &instance;
            SxfInstance read;
            read.number = instance.number;
            const std::string& keyword = instance.records.front().keyword;
            const P21Record& first = instance.records.front();
            try {
            if (instance.complex) {
                if (Find(instance, "ANNOTATION_CURVE_OCCURRENCE") != nullptr) {
                    ReadCurve(instance, read);
                    const auto layer = layerOf.find(i);
                    static_cast<int*>(read.record.get())[0] = layer == layerOf.end() ? 0 : layer->second;
                } else if (Find(instance, "ANNOTATION_OCCURRENCE") != nullptr || Find(instance, "DRAUGHTING_CALLOUT") != nullptr) {
                    Refuse("annotations other than curves are not read from AP202 files yet");
                } else {
                    continue;
                }
            } else if (keyword == "PRESENTATION_LAYER_ASSIGNMENT") {
                auto& layer = Make<SxfLayerTable>(read, SxfTableKind(1));
                SetName(layer.name, Text(Param(first, 0)));
                layer.flag = hidden[i] ? 0 : 1;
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
                const std::string& kind = Text(Param(first, 3));
                const std::size_t split = kind.find("$$");
                if (split == std::string::npos)
                    Refuse("a sheet's revision does not give its size and orientation");
                sheet.size = IntOf(kind.substr(0, split));
                sheet.orientation = IntOf(kind.substr(split + 2));
                const auto size = sheetSize.find(i);
                if (size == sheetSize.end())
                    Refuse("a sheet without its presentation size");
                sheet.width = size->second.first;
                sheet.height = size->second.second;
            } else if (keyword == "DRAUGHTING_SUBFIGURE_REPRESENTATION") {
                auto& figure = Make<SxfFigureAssembly>(read, SxfAssemblyKind(2));
                const std::string& name = Text(Param(first, 0));
                const std::size_t split = name.find("$$", kSxfPrefix.size());
                if (name.rfind(kSxfPrefix, 0) != 0 || split == std::string::npos)
                    Refuse("a composite figure's name does not give its flag");
                figure.flag = IntOf(name.substr(kSxfPrefix.size(), split - kSxfPrefix.size()));
                SetName(figure.name, name.substr(split + 2));
            } else {
                continue;   // units, geometry, styles and what carries no record
            }
            if (read.kind->group == SxfGroup::Table) {
                bool isRow = true;
                m_codes[i] = m_book.TakeTable(*read.kind, read.record.get(), isRow);
            }
            } catch (const SxfRefusal& refusal) {
                if (refusal.message.rfind("#", 0) == 0)
                    throw;
                Refuse(refusal.message);
            }
            out.push_back(std::move(read));
        }
    }

private:
    [[noreturn]] void Refuse(const std::string& what) const
    {
        SxfRefuse("#" + std::to_string(m_at->number) + " " + m_at->records.front().keyword + ": " + what);
    }

    template <class T>
    T& Make(SxfInstance& read, const SxfKind* kind)
    {
        read.kind = kind;
        read.record = SxfMakeRecord(*kind);
        return *static_cast<T*>(read.record.get());
    }

    static const P21Record* Find(const P21Instance& instance, std::string_view keyword)
    {
        for (const P21Record& record : instance.records)
            if (record.keyword == keyword)
                return &record;
        return nullptr;
    }

    const P21Value& Param(const P21Record& record, std::size_t index) const
    {
        if (index >= record.parameters.size())
            Refuse(record.keyword + " has too few parameters");
        return record.parameters[index];
    }

    // A typed value's own value.
    static const P21Value& Untyped(const P21Value& value)
    {
        const P21Value* at = &value;
        while (at->type == P21Value::Type::Typed)
            at = &at->items.front();
        return *at;
    }

    const std::vector<P21Value>& List(const P21Value& value) const
    {
        if (value.type != P21Value::Type::List)
            Refuse("a list expected");
        return value.items;
    }

    std::size_t Target(const P21Value& value) const
    {
        if (value.type != P21Value::Type::Reference)
            Refuse("a reference expected");
        return value.target;
    }

    // The simple instance a reference names, which must be of keyword.
    const P21Record& Only(const P21Value& value, std::string_view keyword) const
    {
        const P21Instance& instance = m_data.instances[Target(value)];
        if (instance.complex || instance.records.front().keyword != keyword)
            Refuse("#" + std::to_string(instance.number) + " is no " + std::string(keyword));
        return instance.records.front();
    }

    double Real(const P21Value& value) const
    {
        const P21Value& plain = Untyped(value);
        if (plain.type != P21Value::Type::Real && plain.type != P21Value::Type::Integer)
            Refuse("a number expected");
        return plain.real;
    }

    int Int(const P21Value& value) const
    {
        const double number = Real(value);
        if (!(number >= -2147483648.0 && number <= 2147483647.0) || number != std::floor(number))
            Refuse("a whole number expected");
        return (int)number;
    }

    int IntOf(const std::string& text) const
    {
        P21Value value;
        char* end = nullptr;
        value.real = std::strtod(text.c_str(), &end);
        value.type = P21Value::Type::Real;
        if (text.empty() || end != text.c_str() + text.size())
            Refuse("'" + text + "' is no number");
        return Int(value);
    }

    int Component(const P21Value& value) const
    {
        const double component = Real(value);
        if (!(component >= 0 && component <= 1))
            Refuse("a colour component outside 0-1");
        return (int)std::lround(component * 255);
    }

    const std::string& Text(const P21Value& value) const
    {
        const P21Value& plain = Untyped(value);
        if (plain.type != P21Value::Type::String)
            Refuse("a string expected");
        return plain.text;
    }

    void SetName(char* field, std::string_view text) const
    {
        if (text.size() >= kSxfNameSize)
            Refuse("a name longer than 256 bytes");
        SxfSetFieldText(field, text);
    }

    // The code of the table entry a style names; 0 for "$".
    int Code(const P21Value& value, int group) const
    {
        if (value.type == P21Value::Type::Unset)
            return 0;
        const std::size_t target = Target(value);
        if (m_codes[target] == 0)
            Refuse("#" + std::to_string(m_data.instances[target].number) + " is no table entry read before");
        (void)group;
        return m_codes[target];
    }

    void XY(const P21Value& point, double& x, double& y) const
    {
        const std::vector<P21Value>& xy = List(Param(Only(point, "CARTESIAN_POINT"), 1));
        if (xy.size() != 2)
            Refuse("a point of other than two coordinates");
        x = Real(xy[0]);
        y = Real(xy[1]);
    }

    // The centre and the rotation (degrees) of an AXIS2_PLACEMENT_2D.
    void Placement(const P21Value& value, double& x, double& y, double* rotation) const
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
        *rotation = Degrees(std::atan2(Real(d[1]), Real(d[0])));
    }

    double Parameter(const P21Value& trim) const
    {
        const std::vector<P21Value>& items = List(trim);
        if (items.size() != 1 || items[0].type != P21Value::Type::Typed || items[0].text != "PARAMETER_VALUE")
            Refuse("an arc is trimmed by other than one parameter value");
        return Degrees(Real(items[0]));
    }

    int Sense(const P21Value& value) const
    {
        if (value.type != P21Value::Type::Enumeration || (value.text != "T" && value.text != "F"))
            Refuse("a sense of other than .T. or .F.");
        return value.text == "T" ? 0 : 1;
    }

    void Points(const P21Value& list, CArray<double>& xs, CArray<double>& ys, int& count) const
    {
        const std::vector<P21Value>& points = List(list);
        xs.SetSize((int)points.size());
        ys.SetSize((int)points.size());
        for (std::size_t p = 0; p < points.size(); ++p)
            XY(points[p], xs[(int)p], ys[(int)p]);
        count = (int)points.size();
    }

    void ReadCurve(const P21Instance& instance, SxfInstance& read)
    {
        const P21Record* styled = Find(instance, "STYLED_ITEM");
        if (styled == nullptr)
            Refuse("a curve occurrence without its style");
        const std::vector<P21Value>& styles = List(Param(*styled, 0));
        if (styles.size() != 1)
            Refuse("a curve occurrence of other than one style assignment");
        const std::vector<P21Value>& assigned = List(Param(Only(styles[0], "PRESENTATION_STYLE_ASSIGNMENT"), 0));
        if (assigned.size() != 1)
            Refuse("a curve's style assignment of other than one style");
        const P21Record& style = Only(assigned[0], "CURVE_STYLE");
        int head[4] = {0, Code(Param(style, 3), 2), Code(Param(style, 1), 4), Code(Param(style, 2), 6)};

        const P21Instance& item = m_data.instances[Target(Param(*styled, 1))];
        if (item.complex)
            Refuse("a curve occurrence of a complex curve");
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
            const P21Instance& basisInstance = m_data.instances[Target(Param(curve, 1))];
            const P21Record& basis = basisInstance.records.front();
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
            } else {
                Refuse("a trimmed " + basis.keyword + " is not read from AP202 files yet");
            }
        } else {
            Refuse("a curve occurrence of " + curve.keyword + " is not read from AP202 files yet");
        }
        int* fields = static_cast<int*>(read.record.get());
        for (int f = 1; f < 4; ++f)
            fields[f] = head[f];
    }

    const P21Data& m_data;
    std::vector<int> m_codes;   // a table instance's code, by instance index
    SxfCodebook m_book;
    const P21Instance* m_at = nullptr;
};

void ParseAp202(std::string_view bytes, std::vector<SxfInstance>& instances)
{
    const SxfHeaderFacts header = ReadSxfStepHeader(bytes);
    if (header.mode == SxfFileMode::FeatureComment)
        SxfRefuse("a feature-comment file: the AP202 calls do not read it (its name must end in .sfc or .SFC)");
    const P21Data data = ReadP21Data(bytes, header.dataStart);
    Ap202Reader(data).Read(instances);
}

}  // namespace

const SxfForm& Ap202Form()
{
    static const SxfForm form{SxfFileMode::Ap202, &MakeAp202Writer, &ParseAp202};
    return form;
}
