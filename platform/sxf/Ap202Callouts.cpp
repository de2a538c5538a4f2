// The AP202 form's dimensions, labels and balloons: DRAUGHTING_CALLOUTs of annotation occurrences, each
// in a STYLED_ITEM that the layer and the assembly list.
//
// A dimension's callout (LINEAR_DIMENSION, ANGULAR_DIMENSION, RADIUS_DIMENSION, DIAMETER_DIMENSION with
// DIMENSION_CURVE_DIRECTED_CALLOUT) holds its dimension curve (a trimmed line, or the trimmed circle of
// an angle), its projection curves "$$SXF_prj_1" and "$$SXF_prj_2" (a trimmed line whose unbounded line
// passes through the measured point; "$$<flag>" follows the name when the line is not drawn), its
// terminators at the origin and the target (PRE_DEFINED_TERMINATOR_SYMBOL by the arrow code, placed at
// the arrow point with the arrow's scale; "$$SXF_direction_<n>" names one whose direction code is not
// 1; an arrow of code 0, which has no mark, has no terminator) and its text "dimension value" (when the
// text flag is not 1, "$$SXF_text_<flag>$$<font>$$<base point>$$<direction>", which may name no font of
// the tables and no base point the form names; no text when the flag is 0 and the text fields are
// empty). A label's and a balloon's callout (LEADER_DIRECTED_CALLOUT)
// holds the leader curve (a polyline), its terminator, the text and, for a balloon, the circle.
// Every curve of a callout has the record's curve style.
#include "platform/sxf/Ap202Form.h"

#include "platform/sxf/SxfValues.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace ap202 {

namespace {

constexpr const char* kTerminators[9] = {"blanked arrow", "blanked box", "blanked dot", "dimension origin", "filled box",
                                         "filled arrow",  "filled dot",  "slash",       "open arrow"};
constexpr std::string_view kProjection = "$$SXF_prj_";
constexpr std::string_view kDirection = "$$SXF_direction_";
constexpr std::string_view kTextFlag = "$$SXF_text_";
constexpr char kDimensionValue[] = "dimension value";

// The text fields of a dimension, label or balloon; the colour is the record's own.
template <class T>
TextFields TextOf(T& record)
{
    return TextFields{record.colour,    record.textFont,  record.text,      record.textX,
                      record.textY,     record.textHeight, record.textWidth, record.textSpacing,
                      record.textAngle, record.textSlant, record.textBasePoint, record.textDirection};
}

bool EmptyText(const TextFields& text)
{
    return text.font == 0 && text.text[0] == 0 && text.x == 0 && text.y == 0 && text.height == 0 && text.width == 0 &&
           text.spacing == 0 && text.angle == 0 && text.slant == 0 && text.basePoint == 0 && text.direction == 0;
}

// The angle of the way from one point to another, from the points as written.
double AngleOf(double fromX, double fromY, double toX, double toY)
{
    const double dx = AsWritten(toX) - AsWritten(fromX), dy = AsWritten(toY) - AsWritten(fromY);
    return dx == 0 && dy == 0 ? 0.0 : Degrees(std::atan2(dy, dx));
}

}  // namespace

// ---- Writing

bool Writer::Callout(const SxfKind& kind, const void* record)
{
    const std::string_view name = kind.name;
    void* writable = const_cast<void*>(record);
    const auto* head = static_cast<const int*>(record);   // layer, colour, line type, width
    std::string calloutKind;
    if (name == "LINEAR_DIMENSION" || name == "ANGULAR_DIMENSION" || name == "RADIUS_DIMENSION" ||
        name == "DIAMETER_DIMENSION")
        calloutKind = std::string(name);
    else if (name == "LABEL" || name == "BALLOON")
        calloutKind = "LEADER_DIRECTED_CALLOUT";
    else
        return false;

    const std::uint64_t style = CurveStyle(head[2], head[3], head[1]);
    std::vector<std::uint64_t> items;
    std::uint64_t curve = 0;   // the dimension or leader curve the terminators end
    const auto dimensionCurve = [&](std::uint64_t item) {
        curve = Occurrence({"ANNOTATION_CURVE_OCCURRENCE", "DIMENSION_CURVE"}, " ", style, item);
        items.push_back(curve);
    };
    const auto projection = [&](const SxfProjectionLine& line, int side) {
        std::string label = std::string(kProjection) + std::to_string(side);
        if (line.flag != 1)
            label += "$$" + std::to_string(line.flag);
        items.push_back(Occurrence({"ANNOTATION_CURVE_OCCURRENCE", "PROJECTION_CURVE"}, label, style,
                                   LineSegment(line.x1, line.y1, line.x2, line.y2, line.x0, line.y0)));
    };
    // An arrow of code 0 has no mark: it is written as no terminator.
    const auto terminator = [&](int code, const int* direction, double x, double y, double scale, double angle,
                                const char* role) {
        if (code == 0)
            return;
        if (code < 1 || code > 9)
            SxfRefuse("an arrow's code is 0-9 in the AP202 form");
        std::string symbol = "PRE_DEFINED_TERMINATOR_SYMBOL(";
        AppendP21String(symbol, kTerminators[code - 1]);
        const std::string label = direction == nullptr || *direction == 1
                                      ? std::string(" ")
                                      : std::string(kDirection) + std::to_string(*direction);
        items.push_back(SymbolOccurrence(Emit(symbol + ")"), x, y, angle, scale, head[1], label,
                                         {role, "TERMINATOR_SYMBOL(" + Ref(curve) + ")"}));
    };
    const auto arrows = [&](const SxfArrow& a, const SxfArrow* b) {
        const double bx = b != nullptr ? b->x : a.x, by = b != nullptr ? b->y : a.y;
        terminator(a.code, &a.direction, a.x, a.y, a.scale, AngleOf(bx, by, a.x, a.y),
                   "DIMENSION_CURVE_TERMINATOR(.ORIGIN.)");
        if (b != nullptr)
            terminator(b->code, &b->direction, b->x, b->y, b->scale, AngleOf(a.x, a.y, b->x, b->y),
                       "DIMENSION_CURVE_TERMINATOR(.TARGET.)");
    };
    const auto text = [&](int flag, const TextFields& fields) {
        if (flag == 0 && EmptyText(fields))
            return;
        if (flag == 1) {
            items.push_back(TextOccurrence(fields, kDimensionValue));
            return;
        }
        // A text that is not shown may name a font that no table holds and a base point and direction the
        // form has no name for: its name keeps them, the literal stands at the bottom left, horizontal.
        const std::string name = std::string(kTextFlag) + std::to_string(flag) + "$$" + std::to_string(fields.font) +
                                 "$$" + std::to_string(fields.basePoint) + "$$" + std::to_string(fields.direction);
        int basePoint = 1, direction = 1;
        items.push_back(TextOccurrence(TextFields{fields.colour, fields.font, fields.text, fields.x, fields.y,
                                                  fields.height, fields.width, fields.spacing, fields.angle,
                                                  fields.slant, basePoint, direction},
                                       name));
    };
    const auto leader = [&](const CArray<double>& xs, const CArray<double>& ys, int code, double scale) {
        curve = Occurrence({"ANNOTATION_CURVE_OCCURRENCE", "LEADER_CURVE"}, " ", style, PolylineOf(xs, ys));
        items.push_back(curve);
        const double x = xs.GetSize() > 0 ? xs[0] : 0, y = ys.GetSize() > 0 ? ys[0] : 0;
        const double angle = xs.GetSize() > 1 ? AngleOf(x, y, xs[1], ys[1]) : 0;
        terminator(code, nullptr, x, y, scale, angle, "LEADER_TERMINATOR()");
    };

    if (name == "LINEAR_DIMENSION") {
        auto& d = *static_cast<SxfLinearDimFeature*>(writable);
        dimensionCurve(LineSegment(d.x1, d.y1, d.x2, d.y2, d.x1, d.y1));
        projection(d.projection1, 1);
        projection(d.projection2, 2);
        arrows(d.arrow1, &d.arrow2);
        text(d.textFlag, TextOf(d));
    } else if (name == "ANGULAR_DIMENSION") {
        auto& d = *static_cast<SxfAngularDimFeature*>(writable);
        std::string circle = "CIRCLE(' '," + Ref(Placement(d.x, d.y, nullptr)) + ",";
        AppendSxfLength(circle, d.radius);
        dimensionCurve(Trimmed(Emit(circle + ")"), d.start, d.end, 0, "an angular dimension"));
        projection(d.projection1, 1);
        projection(d.projection2, 2);
        arrows(d.arrow1, &d.arrow2);
        text(d.textFlag, TextOf(d));
    } else if (name == "RADIUS_DIMENSION") {
        auto& d = *static_cast<SxfRadiusDimFeature*>(writable);
        dimensionCurve(LineSegment(d.x1, d.y1, d.x2, d.y2, d.x1, d.y1));
        terminator(d.arrow.code, &d.arrow.direction, d.arrow.x, d.arrow.y, d.arrow.scale,
                   AngleOf(d.x1, d.y1, d.x2, d.y2), "DIMENSION_CURVE_TERMINATOR(.ORIGIN.)");
        text(d.textFlag, TextOf(d));
    } else if (name == "DIAMETER_DIMENSION") {
        auto& d = *static_cast<SxfDiameterDimFeature*>(writable);
        dimensionCurve(LineSegment(d.x1, d.y1, d.x2, d.y2, d.x1, d.y1));
        arrows(d.arrow1, &d.arrow2);
        text(d.textFlag, TextOf(d));
    } else if (name == "LABEL") {
        auto& label = *static_cast<SxfLabelFeature*>(writable);
        leader(label.x, label.y, label.arrowCode, label.arrowScale);
        text(label.textFlag, TextOf(label));
    } else {
        auto& balloon = *static_cast<SxfBalloonFeature*>(writable);
        leader(balloon.x, balloon.y, balloon.arrowCode, balloon.arrowScale);
        std::string circle = "CIRCLE(' '," + Ref(Placement(balloon.centreX, balloon.centreY, nullptr)) + ",";
        AppendSxfLength(circle, balloon.radius);
        items.push_back(Occurrence({"ANNOTATION_CURVE_OCCURRENCE"}, " ", style, Emit(circle + ")")));
        text(balloon.textFlag, TextOf(balloon));
    }
    std::string list;
    for (std::uint64_t item : items)
        list += (list.empty() ? "" : ",") + Ref(item);
    std::vector<std::string> records = {"DRAUGHTING_CALLOUT((" + list + "))", "DRAUGHTING_ELEMENTS()",
                                        "GEOMETRIC_REPRESENTATION_ITEM()", calloutKind + "()",
                                        "REPRESENTATION_ITEM(' ')"};
    if (calloutKind != "LEADER_DIRECTED_CALLOUT")
        records.emplace_back("DIMENSION_CURVE_DIRECTED_CALLOUT()");
    const std::uint64_t callout = EmitComplex(std::move(records));
    Place(Emit("STYLED_ITEM(' ',(" + Ref(kNullStyle) + ")," + Ref(callout) + ")"), head[0]);
    return true;
}

// ---- Reading

// The kind of an annotation instance that is not read, as the summary counts it: its first partial
// record (in the order the file gives them) that says more than that it is an annotation, a callout or
// an occurrence of a curve, symbol or text; else the first that says more than an annotation.
std::string Reader::KindOf(const P21Instance& instance)
{
    static constexpr std::string_view kBase[] = {
        "ANNOTATION_OCCURRENCE", "DRAUGHTING_ANNOTATION_OCCURRENCE", "DRAUGHTING_CALLOUT", "DRAUGHTING_ELEMENTS",
        "GEOMETRIC_REPRESENTATION_ITEM", "REPRESENTATION_ITEM", "STYLED_ITEM"};
    static constexpr std::string_view kGeneral[] = {
        "ANNOTATION_CURVE_OCCURRENCE", "ANNOTATION_SYMBOL_OCCURRENCE", "ANNOTATION_TEXT_OCCURRENCE",
        "DIMENSION_CURVE_DIRECTED_CALLOUT", "LEADER_DIRECTED_CALLOUT", "PROJECTION_DIRECTED_CALLOUT"};
    const auto in = [](const auto& list, const std::string& keyword) {
        return std::find(std::begin(list), std::end(list), keyword) != std::end(list);
    };
    for (const P21Record& record : instance.records)
        if (!in(kBase, record.keyword) && !in(kGeneral, record.keyword))
            return record.keyword;
    for (const P21Record& record : instance.records)
        if (!in(kBase, record.keyword))
            return record.keyword;
    return instance.records.front().keyword;
}

void Reader::PassOver(const P21Instance& instance) { ++m_passedOver[KindOf(instance)]; }

const char* Reader::CalloutKind(const P21Instance& callout)
{
    if (Find(callout, "DRAUGHTING_CALLOUT") == nullptr)
        return nullptr;
    for (const char* kind : {"LINEAR_DIMENSION", "ANGULAR_DIMENSION", "RADIUS_DIMENSION", "DIAMETER_DIMENSION",
                             "LEADER_DIRECTED_CALLOUT"})
        if (Find(callout, kind) != nullptr)
            return kind;
    return nullptr;
}

bool Reader::ReadCallout(std::size_t index, SxfInstance& read)
{
    const P21Instance& callout = m_data.instances[index];
    const char* kind = CalloutKind(callout);
    if (kind == nullptr) {
        PassOver(callout);
        return false;
    }
    // The callout's items by their part; a dimension's value may stand in a callout of its own that a
    // DIMENSION_CALLOUT_RELATIONSHIP names its primary one. Items that have no part, or whose part is
    // taken already, are passed over.
    std::vector<const P21Value*> values;
    for (const P21Value& value : List(Param(Need(callout, "DRAUGHTING_CALLOUT"), 0)))
        values.push_back(&value);
    const auto primary = m_valueOf.find(index);
    if (primary != m_valueOf.end())
        for (const P21Value& value : List(Param(Need(m_data.instances[primary->second], "DRAUGHTING_CALLOUT"), 0)))
            values.push_back(&value);
    const P21Instance* curve = nullptr;
    const P21Instance* circle = nullptr;
    const P21Instance* text = nullptr;
    const P21Instance* projections[2] = {};
    const P21Instance* terminators[2] = {};
    int projectionFlags[2] = {0, 0};
    std::vector<const P21Instance*> unnamedProjections, left;
    const auto take = [&left](const P21Instance*& part, const P21Instance& item) {
        if (part == nullptr)
            part = &item;
        else
            left.push_back(&item);
    };
    for (const P21Value* value : values) {
        const P21Instance& item = At(*value);
        const std::string& label =
            Find(item, "REPRESENTATION_ITEM") != nullptr ? Text(Param(*Find(item, "REPRESENTATION_ITEM"), 0)) : "";
        if (Find(item, "DIMENSION_CURVE") != nullptr || Find(item, "LEADER_CURVE") != nullptr) {
            take(curve, item);
        } else if (Find(item, "PROJECTION_CURVE") != nullptr) {
            if (label.rfind(kProjection, 0) != 0) {
                unnamedProjections.push_back(&item);   // its side from where it stands
                continue;
            }
            if (label.size() < kProjection.size() + 1)
                Refuse("a projection curve whose name does not give its side");
            const std::string rest = label.substr(kProjection.size());
            const int side = rest[0] == '1' ? 0 : rest[0] == '2' ? 1 : -1;
            if (side < 0)
                Refuse("a projection curve of no side 1 or 2");
            if (rest.size() > 1 && rest.rfind("$$", 1) != 1)
                Refuse("a projection curve whose name does not give its flag");
            if (projections[side] == nullptr)
                projectionFlags[side] = rest.size() == 1 ? 1 : IntOf(rest.substr(3));
            take(projections[side], item);
        } else if (const P21Record* role = Find(item, "DIMENSION_CURVE_TERMINATOR")) {
            take(terminators[Enumeration(Param(*role, 0)) == "TARGET" ? 1 : 0], item);
        } else if (Find(item, "LEADER_TERMINATOR") != nullptr) {
            take(terminators[0], item);
        } else if (Find(item, "ANNOTATION_TEXT_OCCURRENCE") != nullptr) {
            take(text, item);
        } else if (Find(item, "ANNOTATION_CURVE_OCCURRENCE") != nullptr && std::string_view(kind) == "LEADER_DIRECTED_CALLOUT") {
            take(circle, item);   // a balloon's
        } else {
            left.push_back(&item);
        }
    }
    if (curve == nullptr)
        Refuse("a callout without its dimension or leader curve");
    const P21Record& styled = Need(*curve, "STYLED_ITEM");
    const P21Instance& style = OnlyStyle(styled);
    if (style.complex)
        Refuse("a callout's curve of a complex style");
    int colour = 0, lineType = 0, width = 0;
    CurveCodes(style.records.front(), colour, lineType, width);

    // A curve item read as a feature of its own, which must be of the kind expected.
    const auto curveOf = [&](const P21Instance& occurrence, const char* expected) {
        SxfInstance piece;
        ReadCurveItem(At(Item(Need(occurrence, "STYLED_ITEM"))), piece);
        if (std::string_view(piece.kind->name) != expected)
            Refuse(std::string("a callout's curve of other than a ") + expected);
        return piece;
    };
    // A straight curve: a trimmed line, or a polyline of two points as other writers give one.
    const auto line = [&](const P21Instance& occurrence, double& x1, double& y1, double& x2, double& y2) {
        SxfInstance piece;
        ReadCurveItem(At(Item(Need(occurrence, "STYLED_ITEM"))), piece);
        if (std::string_view(piece.kind->name) == "POLYLINE") {
            const auto& p = *static_cast<const SxfPolylineFeature*>(piece.record.get());
            if (p.count != 2)
                Refuse("a callout's line of other than two points");
            x1 = p.x[0], y1 = p.y[0], x2 = p.x[1], y2 = p.y[1];
            return;
        }
        if (std::string_view(piece.kind->name) != "LINE")
            Refuse("a callout's curve of other than a LINE");
        const auto& l = *static_cast<const SxfLineFeature*>(piece.record.get());
        x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2;
    };
    // A projection line; its measured point lies where its unbounded line passes, or at its start.
    const auto projectionOf = [&](const P21Instance& occurrence, SxfProjectionLine& p) {
        line(occurrence, p.x1, p.y1, p.x2, p.y2);
        const P21Record& item = At(Item(Need(occurrence, "STYLED_ITEM"))).records.front();
        if (item.keyword == "TRIMMED_CURVE") {
            XY(Param(Only(Param(item, 1), "LINE"), 1), p.x0, p.y0);
        } else {
            p.x0 = p.x1;
            p.y0 = p.y1;
        }
    };
    // A dimension's projection lines: those named by their side, then those not named at the side whose
    // end of the dimension line lies nearer their line (the other side when that one is taken); a side
    // without one takes the other side's line moved by the dimension line, not drawn.
    const auto placeProjections = [&](double x1, double y1, double x2, double y2, SxfProjectionLine& p1,
                                  SxfProjectionLine& p2) {
        SxfProjectionLine* sides[2] = {&p1, &p2};
        for (int side = 0; side < 2; ++side)
            if (projections[side] != nullptr) {
                projectionOf(*projections[side], *sides[side]);
                sides[side]->flag = projectionFlags[side];
            }
        for (const P21Instance* unnamed : unnamedProjections) {
            SxfProjectionLine p{};
            projectionOf(*unnamed, p);
            const auto distance = [&p](double x, double y) {
                const double dx = p.x2 - p.x1, dy = p.y2 - p.y1, length = std::hypot(dx, dy);
                return length == 0 ? std::hypot(x - p.x1, y - p.y1) : std::fabs((x - p.x1) * dy - (y - p.y1) * dx) / length;
            };
            int side = distance(x1, y1) <= distance(x2, y2) ? 0 : 1;
            if (projections[side] != nullptr)
                side = 1 - side;
            if (projections[side] != nullptr) {
                left.push_back(unnamed);
                continue;
            }
            projections[side] = unnamed;
            p.flag = 1;
            *sides[side] = p;
        }
        if ((projections[0] == nullptr) == (projections[1] == nullptr))
            return;
        const int missing = projections[0] == nullptr ? 0 : 1;
        const double dx = missing == 0 ? x1 - x2 : x2 - x1, dy = missing == 0 ? y1 - y2 : y2 - y1;
        const SxfProjectionLine& from = *sides[1 - missing];
        *sides[missing] = SxfProjectionLine{0, from.x0 + dx, from.y0 + dy, from.x1 + dx, from.y1 + dy, from.x2 + dx, from.y2 + dy};
    };
    // An arrow from its terminator; a callout without one has no mark there: code 0, at the end of its
    // curve (endX, endY), as an arrow inside (direction 1) of scale 1.
    const auto arrow = [&](int side, int& code, int* direction, double* x, double* y, double& scale, double endX,
                           double endY) {
        if (terminators[side] == nullptr) {
            code = 0;
            if (direction != nullptr)
                *direction = 1;
            if (x != nullptr) {
                *x = endX;
                *y = endY;
            }
            scale = 1.0;
            return;
        }
        const P21Record& terminatorStyled = Need(*terminators[side], "STYLED_ITEM");
        const P21Record& defined = Only(Item(terminatorStyled), "DEFINED_SYMBOL");
        const std::string& name = Text(Param(Only(Param(defined, 1), "PRE_DEFINED_TERMINATOR_SYMBOL"), 0));
        code = 0;
        for (int c = 1; c <= 9; ++c)
            if (name == kTerminators[c - 1])
                code = c;
        if (code == 0)
            Refuse("a terminator '" + name + "' of no SXF arrow code");
        const P21Record& target = Only(Param(defined, 2), "SYMBOL_TARGET");
        double px = 0, py = 0;
        Placement(Param(target, 1), px, py, nullptr);
        if (x != nullptr) {
            *x = px;
            *y = py;
        }
        scale = Real(Param(target, 2));
        if (direction != nullptr) {
            const std::string& label = Text(Param(Need(*terminators[side], "REPRESENTATION_ITEM"), 0));
            *direction = label.rfind(kDirection, 0) == 0 ? IntOf(label.substr(kDirection.size())) : 1;
        }
    };
    // A dimension's arrows, the second when it has one.
    const auto ends = [&](SxfArrow& a1, SxfArrow* a2, double x1, double y1, double x2, double y2) {
        arrow(0, a1.code, &a1.direction, &a1.x, &a1.y, a1.scale, x1, y1);
        if (a2 != nullptr)
            arrow(1, a2->code, &a2->direction, &a2->x, &a2->y, a2->scale, x2, y2);
    };
    // The callout's text; one that holds a zero character or a control byte is passed over, the callout
    // read without it.
    const auto textOf = [&](int& flag, const TextFields& fields) {
        if (text == nullptr)
            return;
        const std::string& label = Text(Param(Need(*text, "REPRESENTATION_ITEM"), 0));
        if (label.rfind(kTextFlag, 0) != 0) {
            if (ReadText(*text, fields))
                flag = 1;
            else
                PassOver(*text);
            return;
        }
        int kept[4] = {};   // flag, font, base point, direction
        std::size_t at = kTextFlag.size();
        for (int i = 0; i < 4; ++i) {
            const std::size_t end = i < 3 ? label.find("$$", at) : label.size();
            if (end == std::string::npos)
                Refuse("a text whose name does not give its flag, font, base point and direction");
            kept[i] = IntOf(label.substr(at, end - at));
            at = end + 2;
        }
        if (kept[0] == 1)
            Refuse("a text shown whose name keeps its values");
        if (!ReadText(*text, fields)) {
            PassOver(*text);
            return;
        }
        flag = kept[0];
        fields.font = kept[1];
        fields.basePoint = kept[2];
        fields.direction = kept[3];
    };
    const auto leader = [&](CArray<double>& xs, CArray<double>& ys, int& count, int& code, double& scale) {
        const SxfInstance piece = curveOf(*curve, "POLYLINE");
        const auto& polyline = *static_cast<const SxfPolylineFeature*>(piece.record.get());
        xs.Copy(polyline.x);
        ys.Copy(polyline.y);
        count = polyline.count;
        arrow(0, code, nullptr, nullptr, nullptr, scale, 0.0, 0.0);
    };

    const std::string_view name = kind;
    if (name == "LINEAR_DIMENSION") {
        auto& d = Make<SxfLinearDimFeature>(read, SxfFeatureKind("LINEAR_DIMENSION"));
        line(*curve, d.x1, d.y1, d.x2, d.y2);
        placeProjections(d.x1, d.y1, d.x2, d.y2, d.projection1, d.projection2);
        ends(d.arrow1, &d.arrow2, d.x1, d.y1, d.x2, d.y2);
        textOf(d.textFlag, TextOf(d));
    } else if (name == "ANGULAR_DIMENSION") {
        auto& d = Make<SxfAngularDimFeature>(read, SxfFeatureKind("ANGULAR_DIMENSION"));
        const SxfInstance piece = curveOf(*curve, "ARC");
        const auto& arc = *static_cast<const SxfArcFeature*>(piece.record.get());
        d.x = arc.x, d.y = arc.y, d.radius = arc.radius, d.start = arc.start, d.end = arc.end;
        const double x1 = d.x + d.radius * std::cos(Radians(d.start)), y1 = d.y + d.radius * std::sin(Radians(d.start));
        const double x2 = d.x + d.radius * std::cos(Radians(d.end)), y2 = d.y + d.radius * std::sin(Radians(d.end));
        placeProjections(x1, y1, x2, y2, d.projection1, d.projection2);
        ends(d.arrow1, &d.arrow2, x1, y1, x2, y2);
        textOf(d.textFlag, TextOf(d));
    } else if (name == "RADIUS_DIMENSION") {
        auto& d = Make<SxfRadiusDimFeature>(read, SxfFeatureKind("RADIUS_DIMENSION"));
        line(*curve, d.x1, d.y1, d.x2, d.y2);
        ends(d.arrow, nullptr, d.x2, d.y2, 0.0, 0.0);   // its arrow at the line's end
        textOf(d.textFlag, TextOf(d));
    } else if (name == "DIAMETER_DIMENSION") {
        auto& d = Make<SxfDiameterDimFeature>(read, SxfFeatureKind("DIAMETER_DIMENSION"));
        line(*curve, d.x1, d.y1, d.x2, d.y2);
        ends(d.arrow1, &d.arrow2, d.x1, d.y1, d.x2, d.y2);
        textOf(d.textFlag, TextOf(d));
    } else if (circle == nullptr) {
        auto& label = Make<SxfLabelFeature>(read, SxfFeatureKind("LABEL"));
        leader(label.x, label.y, label.count, label.arrowCode, label.arrowScale);
        textOf(label.textFlag, TextOf(label));
    } else {
        auto& balloon = Make<SxfBalloonFeature>(read, SxfFeatureKind("BALLOON"));
        leader(balloon.x, balloon.y, balloon.count, balloon.arrowCode, balloon.arrowScale);
        const SxfInstance piece = curveOf(*circle, "CIRCLE");
        const auto& c = *static_cast<const SxfCircleFeature*>(piece.record.get());
        balloon.centreX = c.x, balloon.centreY = c.y, balloon.radius = c.radius;
        textOf(balloon.textFlag, TextOf(balloon));
    }
    // Items of a part the feature has no place for (a projection line or second arrow of a radius, ...).
    for (int side = 0; side < 2; ++side) {
        const bool hasProjections = name == "LINEAR_DIMENSION" || name == "ANGULAR_DIMENSION";
        if (!hasProjections && projections[side] != nullptr)
            left.push_back(projections[side]);
        const bool hasArrow = side == 0 || name == "LINEAR_DIMENSION" || name == "ANGULAR_DIMENSION" || name == "DIAMETER_DIMENSION";
        if (!hasArrow && terminators[side] != nullptr)
            left.push_back(terminators[side]);
    }
    if (!(name == "LINEAR_DIMENSION" || name == "ANGULAR_DIMENSION"))
        left.insert(left.end(), unnamedProjections.begin(), unnamedProjections.end());
    for (const P21Instance* item : left)
        PassOver(*item);
    int* fields = static_cast<int*>(read.record.get());
    fields[1] = colour;
    fields[2] = lineType;
    fields[3] = width;
    return true;
}

}  // namespace ap202
