// The AP202 form's writer and reader, shared by the files that map each group of records to the
// instances of associative draughting and back: tables and plain curves (Ap202Form.cpp), texts, point
// markers and symbols (Ap202Annotations.cpp), composite figures, placements and composite curves
// (Ap202Figures.cpp), fills (Ap202Fills.cpp), dimensions, labels and balloons (Ap202Callouts.cpp).
#pragma once

#include "platform/sxf/StepClearText.h"
#include "platform/sxf/SxfForm.h"
#include "platform/sxf/SxfRecords.h"

#include "platform/sxf/SxfCodes.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ap202 {

// The prefix of the names that carry SXF's own values.
inline constexpr std::string_view kSxfPrefix = "$$SXF_";
// The instances every file begins with (written by the writer, referred to by number).
inline constexpr std::uint64_t kLengthUnit = 10;
inline constexpr std::uint64_t kContext = 30;
inline constexpr std::uint64_t kSource = 40;
inline constexpr std::uint64_t kNullStyle = 50;
// The name of the layer public files give the placements of layer 0; it is no layer of the file.
inline constexpr std::string_view kPlacementLayer = "$$SXF_dummy_layer_for_subfigure";

double Radians(double degrees);
double Degrees(double radians);
std::string Ref(std::uint64_t number);
// A length as the file holds it once written with six decimals: what is computed from lengths that are
// read back (a line's direction, a terminator's) is computed from these, so that it is written the same
// again.
double AsWritten(double length);
// An angle (degrees) as the file holds it once written in radians with fifteen digits.
double AngleAsWritten(double degrees);
// The angle (degrees) of a direction's components: the one whose components, written as this form
// writes them, are the ones given, where an angle near atan2's is such; else atan2's.
double DirectionAngle(double x, double y);

// The text fields of a TEXT record or of a dimension's, label's or balloon's text, by reference.
struct TextFields {
    int& colour;
    int& font;
    char* text;
    double &x, &y, &height, &width, &spacing, &angle, &slant;
    int& basePoint;
    int& direction;
};

class Writer final : public SxfFormWriter {
public:
    Writer(const SxfFileHeader& header, SxfSink sink);
    void Table(const SxfKind& kind, const void* record) override;
    void Assembly(const SxfKind& kind, const void* record) override;
    void Feature(const SxfKind& kind, const void* record) override;
    void Finish() override;

private:
    struct Layer {
        std::string name;
        int flag;
        std::vector<std::uint64_t> items;
    };
    struct Figure {
        std::uint64_t map;         // its SYMBOL_REPRESENTATION_MAP
        std::string itemName;      // the name its placements carry
    };

    void EndAssembly();
    std::uint64_t Emit(const std::string& body);
    // A complex instance of the given partial records, written in alphabetical order.
    std::uint64_t EmitComplex(std::vector<std::string> records);
    // An annotation occurrence: the partial records besides those every occurrence has, its name, style
    // assignment and item.
    std::uint64_t Occurrence(std::vector<std::string> kinds, std::string_view name, std::uint64_t style,
                             std::uint64_t item);
    // Places an occurrence in the assembly being written and in its layer (0: none).
    void Place(std::uint64_t occurrence, int layer);

    std::string TableRef(int group, int code) const;
    std::uint64_t Point(double x, double y);
    std::uint64_t Direction(double degrees);
    std::uint64_t Placement(double x, double y, const double* rotation);
    // A SYMBOL_TARGET: a placement at the point and angle, and the two scales.
    std::uint64_t SymbolTarget(double x, double y, double angle, double scaleX, double scaleY);
    std::uint64_t Trimmed(std::uint64_t basis, double start, double end, int direction, const char* what);
    std::uint64_t LineSegment(double x1, double y1, double x2, double y2, double x0, double y0);
    std::uint64_t PolylineOf(const CArray<double>& xs, const CArray<double>& ys);
    // A CURVE_STYLE in its PRESENTATION_STYLE_ASSIGNMENT.
    std::uint64_t CurveStyle(int lineType, int width, int colour);
    // The geometry of a curve feature (LINE ... SPLINE); 0 when the kind is no curve.
    std::uint64_t CurveItem(const SxfKind& kind, const void* record);

    // Ap202Annotations.cpp
    std::uint64_t TextOccurrence(const TextFields& text, std::string_view name);
    std::uint64_t SymbolOccurrence(std::uint64_t symbol, double x, double y, double angle, double scale, int colour,
                                   std::string_view name, std::vector<std::string> kinds = {});
    bool Annotation(const SxfKind& kind, const void* record);
    // Ap202Figures.cpp
    void EndFigure(const SxfFigureAssembly& figure, const std::string& items);
    void EndCompositeCurve(const SxfCurveAssembly& curve);
    std::uint64_t MappedFigure(const char* name, double x, double y, double angle, double ratioX, double ratioY);
    bool Locate(const SxfKind& kind, const void* record);
    // The name a figure of flag takes in the file; empty for a flag the form does not carry.
    static std::string FigureItemName(int flag, std::string_view name);
    // Ap202Fills.cpp
    bool Fill(const SxfKind& kind, const void* record);
    // Ap202Callouts.cpp
    bool Callout(const SxfKind& kind, const void* record);

    SxfSink m_sink;
    std::string m_out;
    std::uint64_t m_next;
    SxfCodebook m_codes;
    std::unordered_map<int, std::uint64_t> m_tables;   // group * 1000 + code -> instance
    std::vector<Layer> m_layers;
    std::vector<std::uint64_t> m_items;       // the occurrences of the assembly being written
    std::vector<std::uint64_t> m_members;     // the curves of the composite curve being written
    std::vector<std::uint64_t> m_heldCurves;  // composite curves' occurrences, listed by the next sheet or figure
    std::vector<std::uint64_t> m_curves;      // COMPOSITE_CURVE by number - 1
    std::unordered_map<std::string, Figure> m_figures;
    const SxfKind* m_pendingKind = nullptr;
    SxfRecordPtr m_pending;
};

class Reader {
public:
    explicit Reader(const P21Data& data);
    void Read(std::vector<SxfInstance>& out);
    // The annotations read into no record (kinds this library does not read, parts a record has no place
    // for), by kind, with how many of each.
    const std::map<std::string, int>& PassedOver() const { return m_passedOver; }

private:
    // Refuses the file, naming the instance being read, or the one given.
    [[noreturn]] void Refuse(const std::string& what) const;
    [[noreturn]] void Refuse(const P21Instance& instance, const std::string& what) const;
    template <class T>
    T& Make(SxfInstance& read, const SxfKind* kind)
    {
        read.kind = kind;
        read.record = SxfMakeRecord(*kind);
        return *static_cast<T*>(read.record.get());
    }
    static const P21Record* Find(const P21Instance& instance, std::string_view keyword);
    const P21Record& Need(const P21Instance& instance, std::string_view keyword) const;
    const P21Value& Param(const P21Record& record, std::size_t index) const;
    const std::vector<P21Value>& List(const P21Value& value) const;
    std::size_t Target(const P21Value& value) const;
    const P21Instance& At(const P21Value& value) const { return m_data.instances[Target(value)]; }
    const P21Record& Only(const P21Value& value, std::string_view keyword) const;
    double Real(const P21Value& value) const;
    int Int(const P21Value& value) const;
    int IntOf(const std::string& text) const;
    int Component(const P21Value& value) const;
    const std::string& Text(const P21Value& value) const;
    const std::string& Enumeration(const P21Value& value) const;
    // A name into its 257-byte field; one longer refuses the file, naming the instance that holds it (the
    // one being read when not given).
    void SetName(char* field, std::string_view text, const P21Instance* holder = nullptr) const;
    int Code(const P21Value& value) const;
    void XY(const P21Value& point, double& x, double& y) const;
    void Placement(const P21Value& value, double& x, double& y, double* rotation) const;
    double Parameter(const P21Value& trim) const;
    int Sense(const P21Value& value) const;
    void Points(const P21Value& list, CArray<double>& xs, CArray<double>& ys, int& count) const;
    // The styles and the item of a STYLED_ITEM, simple (with its name) or a partial record.
    const std::vector<P21Value>& Styles(const P21Record& styled) const;
    const P21Value& Item(const P21Record& styled) const;
    // The one style of a styled item's one style assignment, which must be of keyword.
    const P21Instance& OnlyStyle(const P21Record& styled) const;
    // The colour, line type and width codes of a CURVE_STYLE.
    void CurveCodes(const P21Record& style, int& colour, int& lineType, int& width) const;
    // A curve's geometry into a new feature record; its head left for the caller.
    void ReadCurveItem(const P21Instance& item, SxfInstance& read);
    // A styled curve: its geometry and its style's codes.
    void ReadCurve(const P21Record& styled, SxfInstance& read);
    int LayerOf(std::size_t index) const;
    void ReadCompositeCurve(std::size_t composite);
    static void SheetOfBox(SxfSheetAssembly& sheet);

    // Ap202Annotations.cpp
    // False, with nothing read, for a text that no record can hold: one longer than 256 bytes, or holding
    // a zero character or a control byte (a line break).
    bool ReadText(const P21Instance& occurrence, const TextFields& text) const;
    void ReadSymbol(const P21Instance& occurrence, SxfInstance& read);
    // Ap202Figures.cpp
    void ReadFigure(const P21Record& representation, SxfInstance& read);
    void ReadPlacement(const P21Instance& occurrence, SxfInstance& read);
    std::string FigureOf(const P21Value& map) const;
    // The figure's name and the ratios, point and angle of a mapped figure.
    void ReadMapped(const P21Instance& mapped, SxfFigLocateFeature& locate) const;
    // Ap202Fills.cpp
    void ReadFill(const P21Instance& occurrence, SxfInstance& read);
    int CurveNumber(const P21Value& curve);
    // Ap202Callouts.cpp
    // The callout of the instance at index into a feature; false, with the callout passed over, for a
    // kind that is no feature's.
    bool ReadCallout(std::size_t index, SxfInstance& read);
    // The feature kind a callout reads as: a dimension's, or LEADER_DIRECTED_CALLOUT for a label or a
    // balloon; null for a callout of no kind read (a value of its own, an ordinate dimension, ...).
    static const char* CalloutKind(const P21Instance& callout);
    static std::string KindOf(const P21Instance& instance);
    void PassOver(const P21Instance& instance);

    const P21Data& m_data;
    std::unordered_map<std::size_t, int> m_codes;   // a table instance's code, by instance index
    std::vector<bool> m_hidden;          // named by an INVISIBILITY
    std::vector<bool> m_part;            // read with the record it is part of (a callout, a tiles fill)
    std::vector<bool> m_styledCallout;   // a callout read where its STYLED_ITEM stands
    std::unordered_map<std::size_t, std::size_t> m_valueOf;   // a dimension's callout -> its value's callout
    std::map<std::string, int> m_passedOver;
    std::unordered_map<std::size_t, int> m_layerOf;
    std::unordered_map<std::size_t, int> m_curveNumber;   // COMPOSITE_CURVE -> its number
    std::unordered_map<std::size_t, std::size_t> m_pieceOf;        // a segment's curve -> its COMPOSITE_CURVE
    std::unordered_map<std::size_t, std::size_t> m_occurrenceOf;   // COMPOSITE_CURVE -> its occurrence
    std::unordered_map<std::size_t, std::vector<SxfInstance>> m_pieces;   // read, waiting for their curve
    std::vector<SxfInstance>* m_out = nullptr;
    int m_curves = 0;
    SxfCodebook m_book;
    const P21Instance* m_at = nullptr;
};

}  // namespace ap202
