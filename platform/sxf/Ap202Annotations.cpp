// The AP202 form's texts, point markers and externally defined symbols.
//
// A text is a TEXT_LITERAL_WITH_EXTENT: its name "$$SXF_<line> <side>" gives the base point, its
// placement stands on the baseline (the record's point moved along the text's up direction: half the
// height up from a bottom point, half down from a middle one, the whole height down from a top one, as
// public files place it), its extent is the width and height, its path .RIGHT. or .DOWN. the direction.
// Its style gives the colour (TEXT_STYLE_FOR_DEFINED_FONT), the slant and the spacing. Point markers and
// symbols are DEFINED_SYMBOLs placed by a SYMBOL_TARGET (point, angle, scale) and coloured by a
// SYMBOL_COLOUR.
#include "platform/sxf/Ap202Form.h"

#include "platform/sxf/SxfValues.h"

#include <cmath>

namespace ap202 {

namespace {

// The position in these two tables is part of the base point code: line * 3 + side + 1. Writer and
// reader both index them, so reordering would change the meaning of codes 1 to 9.
constexpr const char* kLines[3] = {"baseline", "middleline", "topline"};
constexpr const char* kSides[3] = {"left", "centre", "right"};
// A marker's code is its position plus 1, so "dot" is 3. The spelling is what goes into the file
// and what the reader compares.
constexpr const char* kMarkers[7] = {"asterisk", "circle", "dot", "plus", "square", "triangle", "x"};
// Starts an occurrence's name when the symbol's colour flag is other than 1. The reader takes the
// digits after it as the flag.
constexpr std::string_view kColourFlag = "$$SXF_colour_";

// How far along the text's up direction the baseline lies from the record's point.
double BaselineShift(int line, double height) { return line == 0 ? height / 2 : line == 1 ? -height / 2 : -height; }

// The characters of a Shift_JIS text, each double-byte character counted once.
int Characters(std::string_view text)
{
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i, ++count) {
        const auto byte = (unsigned char)text[i];
        // These are the Shift_JIS lead bytes; the range between them holds single-byte katakana. A
        // lead byte skips its second byte, so one Latin letter and one kanji, three bytes, count
        // as 2.
        if ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC))
            ++i;
    }
    return count;
}

}  // namespace

// ---- Writing

std::uint64_t Writer::TextOccurrence(const TextFields& text, std::string_view name)
{
    // Emits the parts before what refers to them, because each reference needs the number that
    // Emit returned: extent and placement, then the literal, then colour and style, and last the
    // occurrence that joins literal and style.
    if (text.basePoint < 1 || text.basePoint > 9)
        SxfRefuse("a text's base point is 1-9 in the AP202 form");
    if (text.direction != 1 && text.direction != 2)
        SxfRefuse("a text's direction is 1 or 2 in the AP202 form");
    const int line = (text.basePoint - 1) / 3;
    const int side = (text.basePoint - 1) % 3;
    const double shift = BaselineShift(line, text.height);
    const double angle = Radians(text.angle);
    std::string extent = "PLANAR_EXTENT(' ',";
    AppendSxfLength(extent, text.width);
    extent += ',';
    AppendSxfLength(extent, text.height);
    const std::uint64_t box = Emit(extent + ")");
    const std::uint64_t axis =
        Placement(text.x - shift * std::sin(angle), text.y + shift * std::cos(angle), &text.angle);
    std::string literal = "TEXT_LITERAL_WITH_EXTENT(";
    AppendP21String(literal, std::string(kSxfPrefix) + kLines[line] + " " + kSides[side]);
    literal += ',';
    AppendP21String(literal, text.text);
    // The alignment says baseline for every base point, since the placement has already been moved
    // there. The original line survives only in the literal's name.
    literal += "," + Ref(axis) + ",'baseline " + kSides[side] + "'," + (text.direction == 1 ? ".RIGHT." : ".DOWN.") +
               "," + TableRef(7, text.font) + "," + Ref(box) + ")";
    const std::uint64_t item = Emit(literal);
    const std::uint64_t font = Emit("TEXT_STYLE_FOR_DEFINED_FONT(" + TableRef(2, text.colour) + ")");
    std::string box_ = "TEXT_STYLE_WITH_BOX_CHARACTERISTICS((BOX_HEIGHT(";
    AppendSxfLength(box_, text.height);
    box_ += "),BOX_WIDTH(";
    // The box width is that of one character: a width of 30 over three kanji gives 10. The floor
    // of 1 keeps an empty text from dividing by zero.
    AppendSxfLength(box_, text.width / std::max(1, Characters(text.text)));
    box_ += "),BOX_SLANT_ANGLE(";
    AppendSxfFine(box_, Radians(text.slant));
    box_ += "),BOX_ROTATE_ANGLE(0.00000000000000)))";
    std::string spacing = "TEXT_STYLE_WITH_SPACING(LENGTH_MEASURE(";
    AppendSxfLength(spacing, text.spacing);
    // One instance carrying three records, which ReadText looks up by their keywords.
    const std::uint64_t style = EmitComplex({"TEXT_STYLE(' '," + Ref(font) + ")", box_, spacing + "))"});
    const std::uint64_t assignment = Emit("PRESENTATION_STYLE_ASSIGNMENT((" + Ref(style) + "))");
    return Occurrence({"ANNOTATION_TEXT_OCCURRENCE"}, name, assignment, item);
}

// Shared by point markers and external symbols, which differ in the symbol they refer to and in
// the occurrence's name. The one scale is used for both axes.
std::uint64_t Writer::SymbolOccurrence(std::uint64_t symbol, double x, double y, double angle, double scale, int colour,
                                       std::string_view name, std::vector<std::string> kinds)
{
    const std::uint64_t placed = SymbolTarget(x, y, angle, scale, scale);
    const std::uint64_t defined = Emit("DEFINED_SYMBOL(' '," + Ref(symbol) + "," + Ref(placed) + ")");
    const std::uint64_t symbolColour = Emit("SYMBOL_COLOUR(" + TableRef(2, colour) + ")");
    const std::uint64_t style = Emit("SYMBOL_STYLE(' '," + Ref(symbolColour) + ")");
    const std::uint64_t assignment = Emit("PRESENTATION_STYLE_ASSIGNMENT((" + Ref(style) + "))");
    kinds.emplace_back("ANNOTATION_SYMBOL_OCCURRENCE");   // in any place: the records are sorted
    return Occurrence(std::move(kinds), name, assignment, defined);
}

// The record has to be the struct that belongs to kind.name, as the casts cannot check it. False
// means the kind is not one of these three and nothing was emitted.
bool Writer::Annotation(const SxfKind& kind, const void* record)
{
    const std::string_view name = kind.name;
    if (name == "TEXT") {
        // TextFields refers to the feature's members so that ReadText can fill them through it,
        // which needs a record that is not const. Writing only reads them.
        auto& text = *static_cast<SxfTextFeature*>(const_cast<void*>(record));
        Place(TextOccurrence(TextFields{text.colour, text.font, text.text, text.x, text.y, text.height, text.width,
                                        text.spacing, text.angle, text.slant, text.basePoint, text.direction},
                             " "),
              text.layer);
        return true;
    }
    if (name == "POINT_MARKER") {
        const auto& marker = *static_cast<const SxfPointMarkerFeature*>(record);
        // Checked before code - 1 indexes the seven marker names.
        if (marker.code < 1 || marker.code > 7)
            SxfRefuse("a point marker's code is 1-7 in the AP202 form");
        std::string symbol = "PRE_DEFINED_POINT_MARKER_SYMBOL(";
        AppendP21String(symbol, kMarkers[marker.code - 1]);
        Place(SymbolOccurrence(Emit(symbol + ")"), marker.x, marker.y, marker.angle, marker.scale, marker.colour, " "),
              marker.layer);
        return true;
    }
    if (name == "EXTERNALLY_DEFINED_SYMBOL") {
        const auto& symbol = *static_cast<const SxfSymbolFeature*>(record);
        std::string body = "EXTERNALLY_DEFINED_SYMBOL(IDENTIFIER(";
        AppendP21String(body, symbol.name);
        const std::uint64_t defined = Emit(body + "),#40)");
        // Flag 1 is written as a blank name and any other value as the prefix and its number, so
        // flag 0 gives "$$SXF_colour_0". ReadSymbol turns a name without the prefix back into 1.
        const std::string occurrenceName =
            symbol.colourFlag == 1 ? std::string(" ") : std::string(kColourFlag) + std::to_string(symbol.colourFlag);
        Place(SymbolOccurrence(defined, symbol.x, symbol.y, symbol.angle, symbol.scale, symbol.colour, occurrenceName),
              symbol.layer);
        return true;
    }
    return false;
}

// ---- Reading

bool Reader::ReadText(const P21Instance& occurrence, const TextFields& text) const
{
    const P21Record& styled = Need(occurrence, "STYLED_ITEM");
    const P21Record& literal = Only(Item(styled), "TEXT_LITERAL_WITH_EXTENT");
    const std::string& literalText = Text(Param(literal, 1));
    // A text field holds 256 bytes, ends at its first zero and holds no control byte (a line break in
    // another writer's text): a text longer, or holding those, would be cut or refuse the whole file, so
    // it is passed over and counted.
    if (literalText.size() >= kSxfNameSize || literalText.find('\0') != std::string::npos ||
        !SxfTextProblem(literalText).empty())
        return false;
    const P21Instance& style = OnlyStyle(styled);
    const P21Record& textStyle = Need(style, "TEXT_STYLE");
    text.colour = Code(Param(Only(Param(textStyle, 1), "TEXT_STYLE_FOR_DEFINED_FONT"), 0));
    // The box and spacing records are optional in the style, so slant and spacing start at 0 and
    // keep it when the file gives none.
    text.slant = 0;
    if (const P21Record* box = Find(style, "TEXT_STYLE_WITH_BOX_CHARACTERISTICS"))
        for (const P21Value& value : List(Param(*box, 0)))
            if (value.type == P21Value::Type::Typed && value.text == "BOX_SLANT_ANGLE")
                text.slant = Degrees(Real(value));
    text.spacing = 0;
    if (const P21Record* spacing = Find(style, "TEXT_STYLE_WITH_SPACING"))
        text.spacing = Real(Param(*spacing, 0));

    const std::string& alignment = Text(Param(literal, 0));
    int line = -1, side = -1;
    for (int l = 0; l < 3; ++l)
        for (int s = 0; s < 3; ++s)
            if (alignment == std::string(kSxfPrefix) + kLines[l] + " " + kSides[s]) {
                line = l;
                side = s;
            }
    if (line < 0)
        Refuse("a text whose name does not give its base point");
    text.basePoint = line * 3 + side + 1;
    SetName(text.text, literalText);
    double x = 0, y = 0;
    Placement(Param(literal, 2), x, y, &text.angle);
    const std::string& path = Enumeration(Param(literal, 4));
    if (path != "RIGHT" && path != "DOWN")
        Refuse("a text path of other than .RIGHT. or .DOWN.");
    text.direction = path == "RIGHT" ? 1 : 2;
    text.font = Code(Param(literal, 5));
    const P21Record& extent = Only(Param(literal, 6), "PLANAR_EXTENT");
    text.width = Real(Param(extent, 1));
    text.height = Real(Param(extent, 2));
    // Needs the height from the extent and the angle from the placement, so both have to be read
    // before this.
    const double shift = BaselineShift(line, text.height);
    const double angle = Radians(text.angle);
    // Takes back the writer's shift with the signs reversed. At angle 0 and height 10, a bottom
    // point written with its baseline at y + 5 returns to y.
    text.x = x + shift * std::sin(angle);
    text.y = y - shift * std::cos(angle);
    return true;
}

// Colour, position, angle and scale are read the same way for both kinds of symbol. The keyword of
// the symbol referred to then decides which feature is made.
void Reader::ReadSymbol(const P21Instance& occurrence, SxfInstance& read)
{
    const P21Record& styled = Need(occurrence, "STYLED_ITEM");
    const P21Record& defined = Only(Item(styled), "DEFINED_SYMBOL");
    const P21Instance& symbol = At(Param(defined, 1));
    const P21Record& target = Only(Param(defined, 2), "SYMBOL_TARGET");
    const P21Record& symbolStyle = Need(OnlyStyle(styled), "SYMBOL_STYLE");
    const int colour = Code(Param(Only(Param(symbolStyle, 1), "SYMBOL_COLOUR"), 0));
    double x = 0, y = 0, angle = 0;
    Placement(Param(target, 1), x, y, &angle);
    const double scale = Real(Param(target, 2));
    const std::string& keyword = symbol.records.front().keyword;
    if (!symbol.complex && keyword == "PRE_DEFINED_POINT_MARKER_SYMBOL") {
        auto& marker = Make<SxfPointMarkerFeature>(read, SxfFeatureKind("POINT_MARKER"));
        const std::string& name = Text(Param(symbol.records.front(), 0));
        // A name that matches none of the seven leaves the code at 0, which is no valid code, and
        // the test below then refuses it.
        for (int code = 1; code <= 7; ++code)
            if (name == kMarkers[code - 1])
                marker.code = code;
        if (marker.code == 0)
            Refuse("a point marker '" + name + "' of no SXF code");
        marker.colour = colour;
        marker.x = x;
        marker.y = y;
        marker.angle = angle;
        marker.scale = scale;
    } else if (!symbol.complex && keyword == "EXTERNALLY_DEFINED_SYMBOL") {
        auto& external = Make<SxfSymbolFeature>(read, SxfFeatureKind("EXTERNALLY_DEFINED_SYMBOL"));
        SetName(external.name, Text(Param(symbol.records.front(), 0)), &symbol);
        const std::string& name = Text(Param(Need(occurrence, "REPRESENTATION_ITEM"), 0));
        // The prefix counts only at the very start of the name: "$$SXF_colour_0" gives 0, and a
        // blank or foreign name gives 1.
        external.colourFlag = name.rfind(kColourFlag, 0) == 0 ? IntOf(name.substr(kColourFlag.size())) : 1;
        external.colour = colour;
        external.x = x;
        external.y = y;
        external.angle = angle;
        external.scale = scale;
    } else {
        Refuse("a symbol of " + keyword + " is not read from AP202 files");
    }
}

}  // namespace ap202
