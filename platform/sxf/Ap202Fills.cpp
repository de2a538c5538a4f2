// The AP202 form's fills: an ANNOTATION_FILL_AREA of the outer and inner composite curves in an annotation
// fill area occurrence, whose FILL_AREA_STYLE holds an EXTERNALLY_DEFINED_HATCH_STYLE (a predefined
// hatching by name), a FILL_AREA_STYLE_COLOUR, one FILL_AREA_STYLE_HATCHING per set of hatch lines (its
// curve style, a repeat factor whose vector is the spacing across the lines, the start point and the
// angle) or FILL_AREA_STYLE_TILES (two repeat vectors, and the tile: a composite figure placed by a
// mapped item, coloured by its symbol style).
#include "platform/sxf/Ap202Form.h"

#include "platform/sxf/SxfValues.h"

#include <cmath>
#include <optional>

namespace ap202 {

namespace {

// The parts every fill record ends in.
struct Boundary {
    int& outer;
    int& innerCount;
    CArray<int>& inner;
};

template <class T>
Boundary BoundaryOf(T& fill)
{
    return Boundary{fill.outer, fill.innerCount, fill.inner};
}

}  // namespace

// ---- Writing

bool Writer::Fill(const SxfKind& kind, const void* record)
{
    const std::string_view name = kind.name;
    auto* writable = const_cast<void*>(record);
    std::string styles;
    int layer = 0;
    Boundary* boundary = nullptr;
    std::optional<Boundary> held;
    if (name == "EXTERNALLY_DEFINED_HATCH") {
        auto& hatch = *static_cast<SxfPreHatchFeature*>(writable);
        std::string style = "EXTERNALLY_DEFINED_HATCH_STYLE(IDENTIFIER(";
        AppendP21String(style, hatch.name);
        styles = Ref(Emit(style + "),#40,' ')"));
        layer = hatch.layer;
        held.emplace(BoundaryOf(hatch));
    } else if (name == "FILL_AREA_STYLE_COLOUR") {
        auto& fill = *static_cast<SxfFillColourFeature*>(writable);
        styles = Ref(Emit("FILL_AREA_STYLE_COLOUR(' '," + TableRef(2, fill.colour) + ")"));
        layer = fill.layer;
        held.emplace(BoundaryOf(fill));
    } else if (name == "FILL_AREA_STYLE_HATCHING") {
        auto& hatch = *static_cast<SxfUserHatchFeature*>(writable);
        for (int i = 0; i < hatch.sets; ++i) {
            const std::uint64_t style = Emit("CURVE_STYLE(' '," + TableRef(4, hatch.lineType[i]) + "," +
                                             TableRef(6, hatch.width[i]) + "," + TableRef(2, hatch.colour[i]) + ")");
            std::string vector = "VECTOR(' '," + Ref(Direction(AngleAsWritten(hatch.angle[i]) + 90.0)) + ",";
            AppendSxfLength(vector, hatch.spacing[i]);
            const std::uint64_t repeat = Emit("ONE_DIRECTION_REPEAT_FACTOR(' '," + Ref(Emit(vector + ")")) + ")");
            const std::uint64_t start = Point(hatch.startX[i], hatch.startY[i]);
            std::string hatching = "FILL_AREA_STYLE_HATCHING(' '," + Ref(style) + "," + Ref(repeat) + "," + Ref(start) +
                                   "," + Ref(start) + ",";
            AppendSxfFine(hatching, Radians(hatch.angle[i]));
            styles += (i > 0 ? "," : "") + Ref(Emit(hatching + ")"));
        }
        layer = hatch.layer;
        held.emplace(BoundaryOf(hatch));
    } else if (name == "FILL_AREA_STYLE_TILES") {
        auto& tiles = *static_cast<SxfTilesFeature*>(writable);
        std::string vectors;
        for (int v = 0; v < 2; ++v) {
            std::string vector = "VECTOR(' '," + Ref(Direction(tiles.value[2 * v + 1])) + ",";
            AppendSxfLength(vector, tiles.value[2 * v]);
            vectors += "," + Ref(Emit(vector + ")"));
        }
        const std::uint64_t pattern = Emit("TWO_DIRECTION_REPEAT_FACTOR(' '" + vectors + ")");
        const std::uint64_t mapped =
            MappedFigure(tiles.name, tiles.x, tiles.y, tiles.value[6], tiles.value[4], tiles.value[5]);
        const std::uint64_t colour = Emit("SYMBOL_COLOUR(" + TableRef(2, tiles.colour) + ")");
        const std::uint64_t symbolStyle = Emit("SYMBOL_STYLE(' '," + Ref(colour) + ")");
        const std::uint64_t tile = Occurrence({"ANNOTATION_SUBFIGURE_OCCURRENCE", "ANNOTATION_SYMBOL_OCCURRENCE"},
                                              m_figures[tiles.name].itemName,
                                              Emit("PRESENTATION_STYLE_ASSIGNMENT((" + Ref(symbolStyle) + "))"), mapped);
        const std::uint64_t shape = Emit("FILL_AREA_STYLE_TILE_SYMBOL_WITH_STYLE(' '," + Ref(tile) + ")");
        styles = Ref(Emit("FILL_AREA_STYLE_TILES(' '," + Ref(pattern) + ",(" + Ref(shape) + "),1.000000)"));
        layer = tiles.layer;
        held.emplace(BoundaryOf(tiles));
    } else {
        return false;
    }
    boundary = &*held;
    std::string curves = Ref(m_curves[(std::size_t)boundary->outer - 1]);
    for (int i = 0; i < boundary->innerCount; ++i)
        curves += "," + Ref(m_curves[(std::size_t)boundary->inner[i] - 1]);
    const std::uint64_t area = Emit("ANNOTATION_FILL_AREA(' ',(" + curves + "))");
    const std::uint64_t style = Emit("FILL_AREA_STYLE(' ',(" + styles + "))");
    const std::uint64_t assignment = Emit("PRESENTATION_STYLE_ASSIGNMENT((" + Ref(style) + "))");
    const std::uint64_t origin = Point(0, 0);
    Place(Occurrence({"ANNOTATION_FILL_AREA_OCCURRENCE(" + Ref(origin) + ")"}, " ", assignment, area), layer);
    return true;
}

// ---- Reading

int Reader::CurveNumber(const P21Value& curve)
{
    // A curve the fill names before its occurrence (as public files have it) is read here.
    if (Find(At(curve), "COMPOSITE_CURVE") != nullptr)
        ReadCompositeCurve(Target(curve));
    const auto number = m_curveNumber.find(Target(curve));
    if (number == m_curveNumber.end())
        Refuse("a fill's boundary is no composite curve");
    return number->second;
}

void Reader::ReadFill(const P21Instance& occurrence, SxfInstance& read)
{
    const P21Record& styled = Need(occurrence, "STYLED_ITEM");
    const std::vector<P21Value>& curves = List(Param(Only(Item(styled), "ANNOTATION_FILL_AREA"), 1));
    if (curves.empty())
        Refuse("a fill without its outer curve");
    const P21Instance& styleInstance = OnlyStyle(styled);
    if (styleInstance.complex || styleInstance.records.front().keyword != "FILL_AREA_STYLE")
        Refuse("a fill styled by other than a fill area style");
    const std::vector<P21Value>& styles = List(Param(styleInstance.records.front(), 1));
    if (styles.empty())
        Refuse("a fill area style without a style");
    const P21Instance& first = At(styles.front());
    if (first.complex)
        Refuse("a complex fill style");
    const P21Record& style = first.records.front();
    std::optional<Boundary> boundary;
    if (style.keyword == "EXTERNALLY_DEFINED_HATCH_STYLE") {
        auto& hatch = Make<SxfPreHatchFeature>(read, SxfFeatureKind("EXTERNALLY_DEFINED_HATCH"));
        SetName(hatch.name, Text(Param(style, 0)), &first);
        boundary.emplace(BoundaryOf(hatch));
    } else if (style.keyword == "FILL_AREA_STYLE_COLOUR") {
        auto& fill = Make<SxfFillColourFeature>(read, SxfFeatureKind("FILL_AREA_STYLE_COLOUR"));
        fill.colour = Code(Param(style, 1));
        boundary.emplace(BoundaryOf(fill));
    } else if (style.keyword == "FILL_AREA_STYLE_HATCHING") {
        auto& hatch = Make<SxfUserHatchFeature>(read, SxfFeatureKind("FILL_AREA_STYLE_HATCHING"));
        if (styles.size() > kSxfHatchSets)
            Refuse("a hatching of more than 4 sets");
        hatch.sets = (int)styles.size();
        for (std::size_t i = 0; i < styles.size(); ++i) {
            const P21Record& set = Only(styles[i], "FILL_AREA_STYLE_HATCHING");
            CurveCodes(Only(Param(set, 1), "CURVE_STYLE"), hatch.colour[i], hatch.lineType[i], hatch.width[i]);
            const P21Record& repeat = Only(Param(set, 2), "ONE_DIRECTION_REPEAT_FACTOR");
            hatch.spacing[i] = Real(Param(Only(Param(repeat, 1), "VECTOR"), 2));
            XY(Param(set, 3), hatch.startX[i], hatch.startY[i]);
            hatch.angle[i] = Degrees(Real(Param(set, 5)));
        }
        boundary.emplace(BoundaryOf(hatch));
    } else if (style.keyword == "FILL_AREA_STYLE_TILES") {
        auto& tiles = Make<SxfTilesFeature>(read, SxfFeatureKind("FILL_AREA_STYLE_TILES"));
        const P21Record& pattern = Only(Param(style, 1), "TWO_DIRECTION_REPEAT_FACTOR");
        for (int v = 0; v < 2; ++v) {
            const P21Record& vector = Only(Param(pattern, 1 + (std::size_t)v), "VECTOR");
            const std::vector<P21Value>& d = List(Param(Only(Param(vector, 1), "DIRECTION"), 1));
            if (d.size() != 2)
                Refuse("a direction of other than two components");
            tiles.value[2 * v] = Real(Param(vector, 2));
            tiles.value[2 * v + 1] = DirectionAngle(Real(d[0]), Real(d[1]));
        }
        const std::vector<P21Value>& shapes = List(Param(style, 2));
        if (shapes.size() != 1)
            Refuse("tiles of other than one tile");
        const P21Instance& tile = At(Param(Only(shapes.front(), "FILL_AREA_STYLE_TILE_SYMBOL_WITH_STYLE"), 1));
        const P21Record& tileStyled = Need(tile, "STYLED_ITEM");
        tiles.colour =
            Code(Param(Only(Param(Need(OnlyStyle(tileStyled), "SYMBOL_STYLE"), 1), "SYMBOL_COLOUR"), 0));
        SxfFigLocateFeature placed{};
        ReadMapped(At(Item(tileStyled)), placed);
        SxfSetFieldText(tiles.name, placed.name);
        tiles.x = placed.x;
        tiles.y = placed.y;
        tiles.value[4] = placed.ratioX;
        tiles.value[5] = placed.ratioY;
        tiles.value[6] = placed.angle;
        boundary.emplace(BoundaryOf(tiles));
    } else {
        Refuse("a fill of " + style.keyword + " is not read from AP202 files");
    }
    if (style.keyword != "FILL_AREA_STYLE_HATCHING" && styles.size() != 1)
        Refuse("a fill of more than one style");
    boundary->outer = CurveNumber(curves.front());
    boundary->innerCount = (int)curves.size() - 1;
    boundary->inner.SetSize(boundary->innerCount);
    for (std::size_t i = 1; i < curves.size(); ++i)
        boundary->inner[(int)i - 1] = CurveNumber(curves[i]);
}

}  // namespace ap202
