// The fields of every SXF record, in the order the calls lay them out and the feature-comment form
// writes them, and the comparisons that walk them.
#include "platform/sxf/SxfSchema.h"

#include "platform/sxf/SxfRecords.h"
#include "platform/sxf/SxfTables.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

// offsetof of records that hold growable arrays (see SxfRecords.h).
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace {

constexpr SxfField Field(SxfValue value, std::size_t offset, const char* name, std::size_t aux = 0)
{
    return SxfField{value, (std::uint16_t)offset, (std::uint16_t)aux, name};
}

#define SXF_AT(T, member) offsetof(T, member)
// The four codes that open most records.
#define SXF_HEAD(T)                                                                                        \
    Field(SxfValue::Layer, SXF_AT(T, layer), "layer"), Field(SxfValue::Colour, SXF_AT(T, colour), "colour"), \
        Field(SxfValue::LineType, SXF_AT(T, lineType), "line type"),                                       \
        Field(SxfValue::Width, SXF_AT(T, width), "width")
#define SXF_PROJECTION(T, p)                                                                               \
    Field(SxfValue::Int, SXF_AT(T, p.flag), #p " flag"), Field(SxfValue::Length, SXF_AT(T, p.x0), #p " x0"), \
        Field(SxfValue::Length, SXF_AT(T, p.y0), #p " y0"), Field(SxfValue::Length, SXF_AT(T, p.x1), #p " x1"), \
        Field(SxfValue::Length, SXF_AT(T, p.y1), #p " y1"), Field(SxfValue::Length, SXF_AT(T, p.x2), #p " x2"), \
        Field(SxfValue::Length, SXF_AT(T, p.y2), #p " y2")
#define SXF_ARROW(T, a)                                                                                    \
    Field(SxfValue::Int, SXF_AT(T, a.code), #a " code"),                                                   \
        Field(SxfValue::Int, SXF_AT(T, a.direction), #a " direction"),                                     \
        Field(SxfValue::Length, SXF_AT(T, a.x), #a " x"), Field(SxfValue::Length, SXF_AT(T, a.y), #a " y"),  \
        Field(SxfValue::Fine, SXF_AT(T, a.scale), #a " scale")
// The text flag and the text block of dimensions, labels and balloons.
#define SXF_TEXT_BLOCK(T)                                                                                  \
    Field(SxfValue::Int, SXF_AT(T, textFlag), "text flag"),                                                \
        Field(SxfValue::TextFont, SXF_AT(T, textFont), "font", SXF_AT(T, textFlag)),                       \
        Field(SxfValue::Name, SXF_AT(T, text), "text"), Field(SxfValue::Length, SXF_AT(T, textX), "text x"), \
        Field(SxfValue::Length, SXF_AT(T, textY), "text y"),                                               \
        Field(SxfValue::Length, SXF_AT(T, textHeight), "text height"),                                     \
        Field(SxfValue::Length, SXF_AT(T, textWidth), "text width"),                                       \
        Field(SxfValue::Length, SXF_AT(T, textSpacing), "text spacing"),                                   \
        Field(SxfValue::Fine, SXF_AT(T, textAngle), "text angle"),                                         \
        Field(SxfValue::Fine, SXF_AT(T, textSlant), "text slant"),                                         \
        Field(SxfValue::Int, SXF_AT(T, textBasePoint), "text base point"),                                 \
        Field(SxfValue::Int, SXF_AT(T, textDirection), "text direction")
// A count and the x and y arrays it counts.
#define SXF_POINTS(T)                                                                                      \
    Field(SxfValue::Count, SXF_AT(T, count), "point count"),                                               \
        Field(SxfValue::Lengths, SXF_AT(T, x), "x", SXF_AT(T, count)),                                     \
        Field(SxfValue::Lengths, SXF_AT(T, y), "y", SXF_AT(T, count))
// The outer curve and the inner curves of a fill.
#define SXF_CURVES(T)                                                                                      \
    Field(SxfValue::Curve, SXF_AT(T, outer), "outer curve"),                                               \
        Field(SxfValue::Count, SXF_AT(T, innerCount), "inner curve count"),                                \
        Field(SxfValue::Curves, SXF_AT(T, inner), "inner curve", SXF_AT(T, innerCount))

// ---- Tables

constexpr SxfField kLayerTable[] = {Field(SxfValue::Name, SXF_AT(SxfLayerTable, name), "name"),
                                    Field(SxfValue::Int, SXF_AT(SxfLayerTable, flag), "flag")};
constexpr SxfField kPreColourTable[] = {Field(SxfValue::Name, SXF_AT(SxfPreColourTable, name), "name")};
constexpr SxfField kUserColourTable[] = {Field(SxfValue::Rgb, SXF_AT(SxfUserColourTable, red), "red"),
                                         Field(SxfValue::Rgb, SXF_AT(SxfUserColourTable, green), "green"),
                                         Field(SxfValue::Rgb, SXF_AT(SxfUserColourTable, blue), "blue")};
constexpr SxfField kPreLineTypeTable[] = {Field(SxfValue::Name, SXF_AT(SxfPreLineTypeTable, name), "name")};
constexpr SxfField kUserLineTypeTable[] = {
    Field(SxfValue::Name, SXF_AT(SxfUserLineTypeTable, name), "name"),
    Field(SxfValue::Count, SXF_AT(SxfUserLineTypeTable, segments), "segment count"),
    Field(SxfValue::Pitches, SXF_AT(SxfUserLineTypeTable, pitch), "pitch", SXF_AT(SxfUserLineTypeTable, segments))};
constexpr SxfField kWidthTable[] = {Field(SxfValue::Length, SXF_AT(SxfWidthTable, width), "width")};
constexpr SxfField kFontTable[] = {Field(SxfValue::Name, SXF_AT(SxfFontTable, name), "name")};

// ---- Assemblies

constexpr SxfField kSheetAssembly[] = {Field(SxfValue::Name, SXF_AT(SxfSheetAssembly, name), "name"),
                                       Field(SxfValue::Int, SXF_AT(SxfSheetAssembly, size), "size"),
                                       Field(SxfValue::Int, SXF_AT(SxfSheetAssembly, orientation), "orientation"),
                                       Field(SxfValue::Int, SXF_AT(SxfSheetAssembly, width), "width"),
                                       Field(SxfValue::Int, SXF_AT(SxfSheetAssembly, height), "height")};
constexpr SxfField kFigureAssembly[] = {Field(SxfValue::Name, SXF_AT(SxfFigureAssembly, name), "name"),
                                        Field(SxfValue::Int, SXF_AT(SxfFigureAssembly, flag), "flag")};
constexpr SxfField kCurveAssembly[] = {Field(SxfValue::Colour, SXF_AT(SxfCurveAssembly, colour), "colour"),
                                       Field(SxfValue::LineType, SXF_AT(SxfCurveAssembly, lineType), "line type"),
                                       Field(SxfValue::Width, SXF_AT(SxfCurveAssembly, width), "width"),
                                       Field(SxfValue::Int, SXF_AT(SxfCurveAssembly, flag), "flag")};

// ---- Features

constexpr SxfField kPointMarker[] = {Field(SxfValue::Layer, SXF_AT(SxfPointMarkerFeature, layer), "layer"),
                                     Field(SxfValue::Colour, SXF_AT(SxfPointMarkerFeature, colour), "colour"),
                                     Field(SxfValue::Length, SXF_AT(SxfPointMarkerFeature, x), "x"),
                                     Field(SxfValue::Length, SXF_AT(SxfPointMarkerFeature, y), "y"),
                                     Field(SxfValue::Int, SXF_AT(SxfPointMarkerFeature, code), "marker code"),
                                     Field(SxfValue::Fine, SXF_AT(SxfPointMarkerFeature, angle), "angle"),
                                     Field(SxfValue::Fine, SXF_AT(SxfPointMarkerFeature, scale), "scale")};
constexpr SxfField kLine[] = {SXF_HEAD(SxfLineFeature), Field(SxfValue::Length, SXF_AT(SxfLineFeature, x1), "x1"),
                              Field(SxfValue::Length, SXF_AT(SxfLineFeature, y1), "y1"),
                              Field(SxfValue::Length, SXF_AT(SxfLineFeature, x2), "x2"),
                              Field(SxfValue::Length, SXF_AT(SxfLineFeature, y2), "y2")};
constexpr SxfField kPolyline[] = {SXF_HEAD(SxfPolylineFeature), SXF_POINTS(SxfPolylineFeature)};
constexpr SxfField kCircle[] = {SXF_HEAD(SxfCircleFeature), Field(SxfValue::Length, SXF_AT(SxfCircleFeature, x), "x"),
                                Field(SxfValue::Length, SXF_AT(SxfCircleFeature, y), "y"),
                                Field(SxfValue::Length, SXF_AT(SxfCircleFeature, radius), "radius")};
constexpr SxfField kArc[] = {SXF_HEAD(SxfArcFeature), Field(SxfValue::Length, SXF_AT(SxfArcFeature, x), "x"),
                             Field(SxfValue::Length, SXF_AT(SxfArcFeature, y), "y"),
                             Field(SxfValue::Length, SXF_AT(SxfArcFeature, radius), "radius"),
                             Field(SxfValue::Int, SXF_AT(SxfArcFeature, direction), "direction"),
                             Field(SxfValue::Fine, SXF_AT(SxfArcFeature, start), "start angle"),
                             Field(SxfValue::Fine, SXF_AT(SxfArcFeature, end), "end angle")};
constexpr SxfField kEllipse[] = {SXF_HEAD(SxfEllipseFeature),
                                 Field(SxfValue::Length, SXF_AT(SxfEllipseFeature, x), "x"),
                                 Field(SxfValue::Length, SXF_AT(SxfEllipseFeature, y), "y"),
                                 Field(SxfValue::Length, SXF_AT(SxfEllipseFeature, radiusX), "radius x"),
                                 Field(SxfValue::Length, SXF_AT(SxfEllipseFeature, radiusY), "radius y"),
                                 Field(SxfValue::Fine, SXF_AT(SxfEllipseFeature, rotation), "rotation")};
constexpr SxfField kEllipseArc[] = {SXF_HEAD(SxfEllipseArcFeature),
                                    Field(SxfValue::Length, SXF_AT(SxfEllipseArcFeature, x), "x"),
                                    Field(SxfValue::Length, SXF_AT(SxfEllipseArcFeature, y), "y"),
                                    Field(SxfValue::Length, SXF_AT(SxfEllipseArcFeature, radiusX), "radius x"),
                                    Field(SxfValue::Length, SXF_AT(SxfEllipseArcFeature, radiusY), "radius y"),
                                    Field(SxfValue::Int, SXF_AT(SxfEllipseArcFeature, direction), "direction"),
                                    Field(SxfValue::Fine, SXF_AT(SxfEllipseArcFeature, rotation), "rotation"),
                                    Field(SxfValue::Fine, SXF_AT(SxfEllipseArcFeature, start), "start angle"),
                                    Field(SxfValue::Fine, SXF_AT(SxfEllipseArcFeature, end), "end angle")};
constexpr SxfField kText[] = {Field(SxfValue::Layer, SXF_AT(SxfTextFeature, layer), "layer"),
                              Field(SxfValue::Colour, SXF_AT(SxfTextFeature, colour), "colour"),
                              Field(SxfValue::Font, SXF_AT(SxfTextFeature, font), "font"),
                              Field(SxfValue::Name, SXF_AT(SxfTextFeature, text), "text"),
                              Field(SxfValue::Length, SXF_AT(SxfTextFeature, x), "x"),
                              Field(SxfValue::Length, SXF_AT(SxfTextFeature, y), "y"),
                              Field(SxfValue::Length, SXF_AT(SxfTextFeature, height), "height"),
                              Field(SxfValue::Length, SXF_AT(SxfTextFeature, width), "width"),
                              Field(SxfValue::Length, SXF_AT(SxfTextFeature, spacing), "spacing"),
                              Field(SxfValue::Fine, SXF_AT(SxfTextFeature, angle), "angle"),
                              Field(SxfValue::Fine, SXF_AT(SxfTextFeature, slant), "slant"),
                              Field(SxfValue::Int, SXF_AT(SxfTextFeature, basePoint), "base point"),
                              Field(SxfValue::Int, SXF_AT(SxfTextFeature, direction), "direction")};
constexpr SxfField kSpline[] = {SXF_HEAD(SxfSplineFeature),
                                Field(SxfValue::Int, SXF_AT(SxfSplineFeature, open), "open flag"),
                                SXF_POINTS(SxfSplineFeature)};
constexpr SxfField kFigLocate[] = {Field(SxfValue::Layer, SXF_AT(SxfFigLocateFeature, layer), "layer"),
                                   Field(SxfValue::FigureName, SXF_AT(SxfFigLocateFeature, name), "figure name"),
                                   Field(SxfValue::Length, SXF_AT(SxfFigLocateFeature, x), "x"),
                                   Field(SxfValue::Length, SXF_AT(SxfFigLocateFeature, y), "y"),
                                   Field(SxfValue::Fine, SXF_AT(SxfFigLocateFeature, angle), "angle"),
                                   Field(SxfValue::Fine, SXF_AT(SxfFigLocateFeature, ratioX), "ratio x"),
                                   Field(SxfValue::Fine, SXF_AT(SxfFigLocateFeature, ratioY), "ratio y")};
constexpr SxfField kSymbol[] = {Field(SxfValue::Layer, SXF_AT(SxfSymbolFeature, layer), "layer"),
                                Field(SxfValue::Int, SXF_AT(SxfSymbolFeature, colourFlag), "colour flag"),
                                Field(SxfValue::Colour, SXF_AT(SxfSymbolFeature, colour), "colour"),
                                Field(SxfValue::Name, SXF_AT(SxfSymbolFeature, name), "name"),
                                Field(SxfValue::Length, SXF_AT(SxfSymbolFeature, x), "x"),
                                Field(SxfValue::Length, SXF_AT(SxfSymbolFeature, y), "y"),
                                Field(SxfValue::Fine, SXF_AT(SxfSymbolFeature, angle), "angle"),
                                Field(SxfValue::Fine, SXF_AT(SxfSymbolFeature, scale), "scale")};
constexpr SxfField kLinearDim[] = {SXF_HEAD(SxfLinearDimFeature),
                                   Field(SxfValue::Length, SXF_AT(SxfLinearDimFeature, x1), "x1"),
                                   Field(SxfValue::Length, SXF_AT(SxfLinearDimFeature, y1), "y1"),
                                   Field(SxfValue::Length, SXF_AT(SxfLinearDimFeature, x2), "x2"),
                                   Field(SxfValue::Length, SXF_AT(SxfLinearDimFeature, y2), "y2"),
                                   SXF_PROJECTION(SxfLinearDimFeature, projection1),
                                   SXF_PROJECTION(SxfLinearDimFeature, projection2),
                                   SXF_ARROW(SxfLinearDimFeature, arrow1),
                                   SXF_ARROW(SxfLinearDimFeature, arrow2),
                                   SXF_TEXT_BLOCK(SxfLinearDimFeature)};
constexpr SxfField kAngularDim[] = {SXF_HEAD(SxfAngularDimFeature),
                                    Field(SxfValue::Length, SXF_AT(SxfAngularDimFeature, x), "x"),
                                    Field(SxfValue::Length, SXF_AT(SxfAngularDimFeature, y), "y"),
                                    Field(SxfValue::Length, SXF_AT(SxfAngularDimFeature, radius), "radius"),
                                    Field(SxfValue::Fine, SXF_AT(SxfAngularDimFeature, start), "start angle"),
                                    Field(SxfValue::Fine, SXF_AT(SxfAngularDimFeature, end), "end angle"),
                                    SXF_PROJECTION(SxfAngularDimFeature, projection1),
                                    SXF_PROJECTION(SxfAngularDimFeature, projection2),
                                    SXF_ARROW(SxfAngularDimFeature, arrow1),
                                    SXF_ARROW(SxfAngularDimFeature, arrow2),
                                    SXF_TEXT_BLOCK(SxfAngularDimFeature)};
constexpr SxfField kRadiusDim[] = {SXF_HEAD(SxfRadiusDimFeature),
                                   Field(SxfValue::Length, SXF_AT(SxfRadiusDimFeature, x1), "x1"),
                                   Field(SxfValue::Length, SXF_AT(SxfRadiusDimFeature, y1), "y1"),
                                   Field(SxfValue::Length, SXF_AT(SxfRadiusDimFeature, x2), "x2"),
                                   Field(SxfValue::Length, SXF_AT(SxfRadiusDimFeature, y2), "y2"),
                                   SXF_ARROW(SxfRadiusDimFeature, arrow),
                                   SXF_TEXT_BLOCK(SxfRadiusDimFeature)};
constexpr SxfField kDiameterDim[] = {SXF_HEAD(SxfDiameterDimFeature),
                                     Field(SxfValue::Length, SXF_AT(SxfDiameterDimFeature, x1), "x1"),
                                     Field(SxfValue::Length, SXF_AT(SxfDiameterDimFeature, y1), "y1"),
                                     Field(SxfValue::Length, SXF_AT(SxfDiameterDimFeature, x2), "x2"),
                                     Field(SxfValue::Length, SXF_AT(SxfDiameterDimFeature, y2), "y2"),
                                     SXF_ARROW(SxfDiameterDimFeature, arrow1),
                                     SXF_ARROW(SxfDiameterDimFeature, arrow2),
                                     SXF_TEXT_BLOCK(SxfDiameterDimFeature)};
constexpr SxfField kLabel[] = {SXF_HEAD(SxfLabelFeature), SXF_POINTS(SxfLabelFeature),
                               Field(SxfValue::Int, SXF_AT(SxfLabelFeature, arrowCode), "arrow code"),
                               Field(SxfValue::Fine, SXF_AT(SxfLabelFeature, arrowScale), "arrow scale"),
                               SXF_TEXT_BLOCK(SxfLabelFeature)};
constexpr SxfField kBalloon[] = {SXF_HEAD(SxfBalloonFeature), SXF_POINTS(SxfBalloonFeature),
                                 Field(SxfValue::Length, SXF_AT(SxfBalloonFeature, centreX), "centre x"),
                                 Field(SxfValue::Length, SXF_AT(SxfBalloonFeature, centreY), "centre y"),
                                 Field(SxfValue::Length, SXF_AT(SxfBalloonFeature, radius), "radius"),
                                 Field(SxfValue::Int, SXF_AT(SxfBalloonFeature, arrowCode), "arrow code"),
                                 Field(SxfValue::Fine, SXF_AT(SxfBalloonFeature, arrowScale), "arrow scale"),
                                 SXF_TEXT_BLOCK(SxfBalloonFeature)};
constexpr SxfField kPreHatch[] = {Field(SxfValue::Layer, SXF_AT(SxfPreHatchFeature, layer), "layer"),
                                  Field(SxfValue::Name, SXF_AT(SxfPreHatchFeature, name), "hatch name"),
                                  SXF_CURVES(SxfPreHatchFeature)};
constexpr SxfField kFillColour[] = {Field(SxfValue::Layer, SXF_AT(SxfFillColourFeature, layer), "layer"),
                                    Field(SxfValue::Colour, SXF_AT(SxfFillColourFeature, colour), "colour"),
                                    SXF_CURVES(SxfFillColourFeature)};
constexpr SxfField kUserHatch[] = {Field(SxfValue::Layer, SXF_AT(SxfUserHatchFeature, layer), "layer"),
                                   Field(SxfValue::HatchSets, SXF_AT(SxfUserHatchFeature, sets), "hatch set count"),
                                   SXF_CURVES(SxfUserHatchFeature)};
constexpr SxfField kTiles[] = {Field(SxfValue::Layer, SXF_AT(SxfTilesFeature, layer), "layer"),
                               Field(SxfValue::FigureName, SXF_AT(SxfTilesFeature, name), "figure name"),
                               Field(SxfValue::Colour, SXF_AT(SxfTilesFeature, colour), "colour"),
                               Field(SxfValue::Length, SXF_AT(SxfTilesFeature, x), "x"),
                               Field(SxfValue::Length, SXF_AT(SxfTilesFeature, y), "y"),
                               Field(SxfValue::Length, SXF_AT(SxfTilesFeature, value[0]), "vector 1"),
                               Field(SxfValue::Fine, SXF_AT(SxfTilesFeature, value[1]), "vector 1 angle"),
                               Field(SxfValue::Length, SXF_AT(SxfTilesFeature, value[2]), "vector 2"),
                               Field(SxfValue::Fine, SXF_AT(SxfTilesFeature, value[3]), "vector 2 angle"),
                               Field(SxfValue::Fine, SXF_AT(SxfTilesFeature, value[4]), "scale x"),
                               Field(SxfValue::Fine, SXF_AT(SxfTilesFeature, value[5]), "scale y"),
                               Field(SxfValue::Fine, SXF_AT(SxfTilesFeature, value[6]), "angle"),
                               SXF_CURVES(SxfTilesFeature)};

// Public features no record holds: their arguments are read into these, checked and dropped.
struct ClothoidArguments {
    int layer, colour, lineType, width;
    double x, y, radius;
    int direction;
    double parameter, angle, length;
};
constexpr SxfField kClothoid[] = {SXF_HEAD(ClothoidArguments),
                                  Field(SxfValue::Length, SXF_AT(ClothoidArguments, x), "x"),
                                  Field(SxfValue::Length, SXF_AT(ClothoidArguments, y), "y"),
                                  Field(SxfValue::Length, SXF_AT(ClothoidArguments, radius), "radius"),
                                  Field(SxfValue::Int, SXF_AT(ClothoidArguments, direction), "direction"),
                                  Field(SxfValue::Length, SXF_AT(ClothoidArguments, parameter), "parameter"),
                                  Field(SxfValue::Fine, SXF_AT(ClothoidArguments, angle), "angle"),
                                  Field(SxfValue::Length, SXF_AT(ClothoidArguments, length), "length")};
struct DrawingAttributeArguments {
    char text[7][kSxfNameSize];
    int number[3];
    char more[2][kSxfNameSize];
};
#define SXF_ATTRIBUTE_TEXT(i) Field(SxfValue::Name, SXF_AT(DrawingAttributeArguments, text[i]), "attribute")
constexpr SxfField kDrawingAttribute[] = {
    SXF_ATTRIBUTE_TEXT(0), SXF_ATTRIBUTE_TEXT(1), SXF_ATTRIBUTE_TEXT(2), SXF_ATTRIBUTE_TEXT(3),
    SXF_ATTRIBUTE_TEXT(4), SXF_ATTRIBUTE_TEXT(5), SXF_ATTRIBUTE_TEXT(6),
    Field(SxfValue::Int, SXF_AT(DrawingAttributeArguments, number[0]), "attribute number"),
    Field(SxfValue::Int, SXF_AT(DrawingAttributeArguments, number[1]), "attribute number"),
    Field(SxfValue::Int, SXF_AT(DrawingAttributeArguments, number[2]), "attribute number"),
    Field(SxfValue::Name, SXF_AT(DrawingAttributeArguments, more[0]), "attribute"),
    Field(SxfValue::Name, SXF_AT(DrawingAttributeArguments, more[1]), "attribute")};

template <class T>
void* MakeRecord()
{
    return new T();   // value-initialised: every plain field zero
}
template <class T>
void DestroyRecord(void* record)
{
    delete static_cast<T*>(record);
}

template <class T>
constexpr SxfKind Table(int code, const char* name, const char* keyword, std::span<const SxfField> fields)
{
    return SxfKind{SxfGroup::Table, code, name, keyword, fields, &MakeRecord<T>, &DestroyRecord<T>, 0, false};
}
template <class T>
constexpr SxfKind Assembly(int type, const char* name, const char* keyword, std::span<const SxfField> fields)
{
    return SxfKind{SxfGroup::Assembly, type, name, keyword, fields, &MakeRecord<T>, &DestroyRecord<T>, 0, false};
}
constexpr unsigned kDrawn = kSxfInSheet | kSxfInFigure;
template <class T>
constexpr SxfKind Feature(const char* name, const char* keyword, std::span<const SxfField> fields,
                          unsigned places = kDrawn, bool emptyRecord = false)
{
    return SxfKind{SxfGroup::Feature, 0, name, keyword, fields, &MakeRecord<T>, &DestroyRecord<T>, places, emptyRecord};
}

const SxfKind kTables[] = {
    Table<SxfLayerTable>(1, "layer", "layer_feature", kLayerTable),
    Table<SxfPreColourTable>(2, "predefined colour", "pre_defined_colour_feature", kPreColourTable),
    Table<SxfUserColourTable>(3, "user colour", "user_defined_colour_feature", kUserColourTable),
    Table<SxfPreLineTypeTable>(4, "predefined line type", "pre_defined_font_feature", kPreLineTypeTable),
    Table<SxfUserLineTypeTable>(5, "user line type", "user_defined_font_feature", kUserLineTypeTable),
    Table<SxfWidthTable>(6, "width", "width_feature", kWidthTable),
    Table<SxfFontTable>(7, "font", "text_font_feature", kFontTable),
};

const SxfKind kAssemblies[] = {
    Assembly<SxfSheetAssembly>(1, "sheet", "drawing_sheet_feature", kSheetAssembly),
    Assembly<SxfFigureAssembly>(2, "composite figure", "sfig_org_feature", kFigureAssembly),
    Assembly<SxfCurveAssembly>(3, "composite curve", "composite_curve_org_feature", kCurveAssembly),
};

constexpr unsigned kCurvePiece = kDrawn | kSxfInCurve;
const SxfKind kFeatures[] = {
    Feature<SxfPointMarkerFeature>("POINT_MARKER", "point_marker_feature", kPointMarker),
    Feature<SxfLineFeature>("LINE", "line_feature", kLine),
    Feature<SxfPolylineFeature>("POLYLINE", "polyline_feature", kPolyline, kCurvePiece),
    Feature<SxfCircleFeature>("CIRCLE", "circle_feature", kCircle),
    Feature<SxfArcFeature>("ARC", "arc_feature", kArc, kCurvePiece),
    Feature<SxfEllipseFeature>("ELLIPSE", "ellipse_feature", kEllipse),
    Feature<SxfEllipseArcFeature>("ELLIPSE_ARC", "ellipse_arc_feature", kEllipseArc, kCurvePiece),
    Feature<SxfTextFeature>("TEXT", "text_string_feature", kText),
    Feature<SxfSplineFeature>("SPLINE", "spline_feature", kSpline, kCurvePiece),
    Feature<SxfFigLocateFeature>("SFIG_LOCATE", "sfig_locate_feature", kFigLocate),
    Feature<SxfSymbolFeature>("EXTERNALLY_DEFINED_SYMBOL", "externally_defined_symbol_feature", kSymbol),
    Feature<SxfLinearDimFeature>("LINEAR_DIMENSION", "linear_dim_feature", kLinearDim),
    Feature<SxfAngularDimFeature>("ANGULAR_DIMENSION", "angular_dim_feature", kAngularDim),
    Feature<SxfRadiusDimFeature>("RADIUS_DIMENSION", "radius_dim_feature", kRadiusDim),
    Feature<SxfDiameterDimFeature>("DIAMETER_DIMENSION", "diameter_dim_feature", kDiameterDim),
    Feature<SxfLabelFeature>("LABEL", "label_feature", kLabel),
    Feature<SxfBalloonFeature>("BALLOON", "balloon_feature", kBalloon),
    Feature<SxfPreHatchFeature>("EXTERNALLY_DEFINED_HATCH", "externally_defined_hatch_feature", kPreHatch),
    Feature<SxfFillColourFeature>("FILL_AREA_STYLE_COLOUR", "fill_area_style_colour_feature", kFillColour),
    Feature<SxfUserHatchFeature>("FILL_AREA_STYLE_HATCHING", "fill_area_style_hatching_feature", kUserHatch),
    Feature<SxfTilesFeature>("FILL_AREA_STYLE_TILES", "fill_area_style_tiles_feature", kTiles),
    // Read only.
    Feature<ClothoidArguments>("CLOTHOID", "clothoid_feature", kClothoid, kDrawn, true),
    Feature<DrawingAttributeArguments>("DRAWING_ATTRIBUTE", "drawing_attribute_feature", kDrawingAttribute,
                                       kDrawn, true),
};

// ---- Comparison

bool Near(double a, double b, double places)
{
    if (a == b)
        return true;
    return std::fabs(a - b) <= places * std::max(1.0, std::fabs(a));
}

bool DoublesEqual(SxfValue value, double a, double b, bool withinForm)
{
    if (!withinForm)
        return a == b;
    return Near(a, b, value == SxfValue::Fine ? 1e-12 : 1e-6);
}

template <class T>
bool ArraysEqual(const CArray<T>& a, const CArray<T>& b, SxfValue value, bool withinForm)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (int i = 0; i < a.GetSize(); ++i) {
        if constexpr (std::is_same_v<T, double>) {
            if (!DoublesEqual(value, a[i], b[i], withinForm))
                return false;
        } else if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

const SxfKind* SxfTableKind(int code) { return code >= 1 && code <= 7 ? &kTables[code - 1] : nullptr; }

const SxfKind* SxfAssemblyKind(int type) { return type >= 1 && type <= 3 ? &kAssemblies[type - 1] : nullptr; }

const SxfKind* SxfFeatureKind(std::string_view name)
{
    for (const SxfKind& kind : kFeatures)
        if (name == kind.name)
            return &kind;
    return nullptr;
}

const SxfKind* SxfKindByKeyword(std::string_view keyword)
{
    for (std::span<const SxfKind> group : {std::span<const SxfKind>(kTables), std::span<const SxfKind>(kAssemblies),
                                           std::span<const SxfKind>(kFeatures)})
        for (const SxfKind& kind : group)
            if (keyword == kind.keyword)
                return &kind;
    return nullptr;
}

std::span<const SxfKind> SxfFeatureKinds() { return kFeatures; }

SxfRecordPtr SxfMakeRecord(const SxfKind& kind) { return SxfRecordPtr(kind.make(), SxfRecordDeleter{kind.destroy}); }

SxfRecordPtr SxfCopyRecord(const SxfKind& kind, const void* record)
{
    SxfRecordPtr copy = SxfMakeRecord(kind);
    SxfAssignRecord(kind, copy.get(), record);
    return copy;
}

void SxfAssignRecord(const SxfKind& kind, void* to, const void* from)
{
    for (const SxfField& field : kind.fields) {
        switch (field.value) {
        case SxfValue::Length:
        case SxfValue::Fine:
            SxfFieldAt<double>(to, field.offset) = SxfFieldAt<double>(from, field.offset);
            break;
        case SxfValue::Name:
        case SxfValue::FigureName:
            std::memcpy(&SxfFieldAt<char>(to, field.offset), &SxfFieldAt<char>(from, field.offset), kSxfNameSize);
            break;
        case SxfValue::Lengths:
            SxfFieldAt<CArray<double>>(to, field.offset).RemoveAll();
            SxfFieldAt<CArray<double>>(to, field.offset).Append(SxfFieldAt<CArray<double>>(from, field.offset));
            break;
        case SxfValue::Curves:
            SxfFieldAt<CArray<int>>(to, field.offset).RemoveAll();
            SxfFieldAt<CArray<int>>(to, field.offset).Append(SxfFieldAt<CArray<int>>(from, field.offset));
            break;
        case SxfValue::Pitches:
            std::memcpy(&SxfFieldAt<double>(to, field.offset), &SxfFieldAt<double>(from, field.offset),
                        sizeof(double) * kSxfMaxPitches);
            break;
        case SxfValue::HatchSets: {
            auto& target = *static_cast<SxfUserHatchFeature*>(to);
            const auto& source = *static_cast<const SxfUserHatchFeature*>(from);
            target.sets = source.sets;
            for (int i = 0; i < kSxfHatchSets; ++i) {
                target.colour[i] = source.colour[i];
                target.lineType[i] = source.lineType[i];
                target.width[i] = source.width[i];
                target.startX[i] = source.startX[i];
                target.startY[i] = source.startY[i];
                target.spacing[i] = source.spacing[i];
                target.angle[i] = source.angle[i];
            }
            break;
        }
        default:   // every int field
            SxfFieldAt<int>(to, field.offset) = SxfFieldAt<int>(from, field.offset);
            break;
        }
    }
}

bool SxfRecordsEqual(const SxfKind& kind, const void* a, const void* b, bool withinForm)
{
    for (const SxfField& field : kind.fields) {
        bool same = true;
        switch (field.value) {
        case SxfValue::Length:
        case SxfValue::Fine:
            same = DoublesEqual(field.value, SxfFieldAt<double>(a, field.offset), SxfFieldAt<double>(b, field.offset),
                                withinForm);
            break;
        case SxfValue::Name:
        case SxfValue::FigureName:
            same = std::strncmp(&SxfFieldAt<char>(a, field.offset), &SxfFieldAt<char>(b, field.offset),
                                kSxfNameSize) == 0;
            break;
        case SxfValue::Lengths:
            same = ArraysEqual(SxfFieldAt<CArray<double>>(a, field.offset), SxfFieldAt<CArray<double>>(b, field.offset),
                               SxfValue::Length, withinForm);
            break;
        case SxfValue::Curves:
            same = ArraysEqual(SxfFieldAt<CArray<int>>(a, field.offset), SxfFieldAt<CArray<int>>(b, field.offset),
                               SxfValue::Int, withinForm);
            break;
        case SxfValue::Pitches: {
            const int count = std::clamp(SxfFieldAt<int>(a, field.aux), 0, kSxfMaxPitches);
            for (int i = 0; i < count && same; ++i)
                same = DoublesEqual(SxfValue::Length, (&SxfFieldAt<double>(a, field.offset))[i],
                                    (&SxfFieldAt<double>(b, field.offset))[i], withinForm);
            break;
        }
        case SxfValue::HatchSets: {
            const auto& left = *static_cast<const SxfUserHatchFeature*>(a);
            const auto& right = *static_cast<const SxfUserHatchFeature*>(b);
            same = left.sets == right.sets;
            for (int i = 0; i < std::clamp(left.sets, 0, kSxfHatchSets) && same; ++i)
                same = left.colour[i] == right.colour[i] && left.lineType[i] == right.lineType[i] &&
                       left.width[i] == right.width[i] &&
                       DoublesEqual(SxfValue::Length, left.startX[i], right.startX[i], withinForm) &&
                       DoublesEqual(SxfValue::Length, left.startY[i], right.startY[i], withinForm) &&
                       DoublesEqual(SxfValue::Length, left.spacing[i], right.spacing[i], withinForm) &&
                       DoublesEqual(SxfValue::Fine, left.angle[i], right.angle[i], withinForm);
            break;
        }
        default:
            same = SxfFieldAt<int>(a, field.offset) == SxfFieldAt<int>(b, field.offset);
            break;
        }
        if (!same)
            return false;
    }
    return true;
}
