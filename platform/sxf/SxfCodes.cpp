// The codes of an SXF file and the checks of its records.
#include "platform/sxf/SxfCodes.h"

#include "platform/base/String.h"
#include "platform/sxf/SxfRecords.h"
#include "platform/sxf/SxfTables.h"
#include "platform/sxf/SxfValues.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The code of a predefined name (1-based), marked as defined; a name that is none of them is refused.
template <size_t N>
int TakePredefined(const char* const (&names)[N], bool* defined, const char* name, const char* what)
{
    for (size_t i = 0; i < N; ++i) {
        if (std::strcmp(name, names[i]) == 0) {
            defined[i + 1] = true;
            return (int)i + 1;
        }
    }
    SxfRefuse(FormatString("\"%s\" is not a predefined %s", name, what));
}

const char* CodeName(SxfValue value)
{
    switch (value) {
    case SxfValue::Layer:
        return "layer";
    case SxfValue::Colour:
        return "colour";
    case SxfValue::LineType:
        return "line type";
    case SxfValue::Width:
        return "width";
    default:
        return "font";
    }
}

void CheckFinite(double value, const char* what)
{
    if (!std::isfinite(value))
        SxfRefuse(FormatString("%s is not a finite number", what));
}

// The name of the count field at offset.
const char* CountName(const SxfKind& kind, std::uint16_t offset)
{
    for (const SxfField& field : kind.fields)
        if (field.value == SxfValue::Count && field.offset == offset)
            return field.name;
    return "count";
}

// The count of an array: not negative, and at most limit where the record holds no more.
int CountOf(const SxfKind& kind, const void* record, const SxfField& array, int limit)
{
    const int count = SxfFieldAt<int>(record, array.aux);
    if (count < 0 || count > limit)
        SxfRefuse(FormatString("%s %d is outside 0-%d", CountName(kind, array.aux), count, limit));
    return count;
}

template <class T>
const CArray<T>& CountedArray(const SxfKind& kind, const void* record, const SxfField& field)
{
    const auto& array = SxfFieldAt<CArray<T>>(record, field.offset);
    const int count = CountOf(kind, record, field, INT32_MAX);
    if (array.GetSize() != count)
        SxfRefuse(FormatString("%s %d differs from the %d values of %s", CountName(kind, field.aux), count,
                               array.GetSize(), field.name));
    return array;
}

}  // namespace

bool SxfCodebook::Defined(SxfValue value, int code) const
{
    switch (value) {
    case SxfValue::Layer:
        return code >= 1 && code <= m_layers;
    case SxfValue::Colour:
        return (code >= 1 && code <= kSxfPreColours && m_preColour[code]) ||
               (code >= kSxfFirstUserColour && code < kSxfFirstUserColour + m_userColours);
    case SxfValue::LineType:
        return (code >= 1 && code <= kSxfPreLineTypes && m_preLineType[code]) ||
               (code >= kSxfFirstUserLineType && code < kSxfFirstUserLineType + m_userLineTypes);
    case SxfValue::Width:
        return (code >= 1 && code <= kSxfPreWidths && m_preWidth[code]) ||
               (code >= kSxfFirstUserWidth && code < kSxfFirstUserWidth + m_userWidths);
    default:
        return code >= 1 && code <= m_fonts;
    }
}

void SxfCodebook::CheckCode(SxfValue value, int code, const char* what) const
{
    if (code != 0 && !Defined(value, code))
        SxfRefuse(FormatString("%s: %s code %d is not defined", what, CodeName(value), code));
}

void SxfCodebook::CheckFields(const SxfKind& kind, const void* record) const
{
    for (const SxfField& field : kind.fields) {
        switch (field.value) {
        case SxfValue::Int:
        case SxfValue::Count:   // checked with its array
            break;
        case SxfValue::Layer:
        case SxfValue::Colour:
        case SxfValue::LineType:
        case SxfValue::Width:
        case SxfValue::Font:
            CheckCode(field.value, SxfFieldAt<int>(record, field.offset), field.name);
            break;
        case SxfValue::TextFont:
            if (SxfFieldAt<int>(record, field.aux) != 0)
                CheckCode(SxfValue::Font, SxfFieldAt<int>(record, field.offset), field.name);
            break;
        case SxfValue::Rgb: {
            const int component = SxfFieldAt<int>(record, field.offset);
            if (component < 0 || component > 255)
                SxfRefuse(FormatString("%s %d is outside 0-255", field.name, component));
            break;
        }
        case SxfValue::Length:
        case SxfValue::Fine:
            CheckFinite(SxfFieldAt<double>(record, field.offset), field.name);
            break;
        case SxfValue::Name:
            SxfFieldText(&SxfFieldAt<char>(record, field.offset), field.name);
            break;
        case SxfValue::FigureName: {
            const std::string name(SxfFieldText(&SxfFieldAt<char>(record, field.offset), field.name));
            if (m_figures.count(name) == 0)
                SxfRefuse(FormatString("%s \"%s\" names no composite figure written before", field.name, name.c_str()));
            break;
        }
        case SxfValue::Curve: {
            const int curve = SxfFieldAt<int>(record, field.offset);
            if (curve < 1 || curve > m_curves)
                SxfRefuse(FormatString("%s %d names no composite curve written before", field.name, curve));
            break;
        }
        case SxfValue::Lengths: {
            const CArray<double>& values = CountedArray<double>(kind, record, field);
            for (int i = 0; i < values.GetSize(); ++i)
                CheckFinite(values[i], field.name);
            break;
        }
        case SxfValue::Curves: {
            const CArray<int>& curves = CountedArray<int>(kind, record, field);
            for (int i = 0; i < curves.GetSize(); ++i)
                if (curves[i] < 1 || curves[i] > m_curves)
                    SxfRefuse(FormatString("%s %d names no composite curve written before", field.name, curves[i]));
            break;
        }
        case SxfValue::Pitches: {
            const int count = CountOf(kind, record, field, kSxfMaxPitches);
            for (int i = 0; i < count; ++i)
                CheckFinite((&SxfFieldAt<double>(record, field.offset))[i], field.name);
            break;
        }
        case SxfValue::HatchSets: {
            const auto& hatch = *static_cast<const SxfUserHatchFeature*>(record);
            if (hatch.sets < 1 || hatch.sets > kSxfHatchSets)
                SxfRefuse(FormatString("hatch set count %d is outside 1-%d", hatch.sets, kSxfHatchSets));
            for (int i = 0; i < hatch.sets; ++i) {
                CheckCode(SxfValue::Colour, hatch.colour[i], "hatch set");
                CheckCode(SxfValue::LineType, hatch.lineType[i], "hatch set");
                CheckCode(SxfValue::Width, hatch.width[i], "hatch set");
                for (double value : {hatch.startX[i], hatch.startY[i], hatch.spacing[i], hatch.angle[i]})
                    CheckFinite(value, "hatch set");
            }
            break;
        }
        }
    }
}

int SxfCodebook::TakeTable(const SxfKind& kind, const void* record, bool& isRow)
{
    isRow = true;
    CheckFields(kind, record);
    switch (kind.code) {
    case 1:
        if (m_layers == kSxfMaxLayers)
            SxfRefuse(FormatString("more than %d layers", kSxfMaxLayers));
        return ++m_layers;
    case 2:
        return TakePredefined(kSxfPreColourNames, m_preColour, static_cast<const SxfPreColourTable*>(record)->name,
                              "colour");
    case 3:
        if (kSxfFirstUserColour + m_userColours > kSxfMaxColours)
            SxfRefuse(FormatString("more than %d colours", kSxfMaxColours));
        return kSxfFirstUserColour + m_userColours++;
    case 4:
        return TakePredefined(kSxfPreLineTypeNames, m_preLineType,
                              static_cast<const SxfPreLineTypeTable*>(record)->name, "line type");
    case 5:
        if (kSxfFirstUserLineType + m_userLineTypes > kSxfMaxLineTypes)
            SxfRefuse(FormatString("more than %d line types", kSxfMaxLineTypes));
        return kSxfFirstUserLineType + m_userLineTypes++;
    case 6: {
        // A width is a predefined one (or the end marker) when the files show them alike.
        const std::string width = FormatString("%.6f", static_cast<const SxfWidthTable*>(record)->width);
        if (width == FormatString("%.6f", kSxfWidthEndMarker)) {
            isRow = false;
            return kSxfWidthEndMarkerCode;
        }
        for (int i = 0; i < kSxfPreWidths; ++i) {
            if (width == FormatString("%.6f", kSxfPreWidthValues[i])) {
                m_preWidth[i + 1] = true;
                return i + 1;
            }
        }
        if (kSxfFirstUserWidth + m_userWidths > kSxfMaxWidths)
            SxfRefuse(FormatString("more than %d widths", kSxfMaxWidths));
        return kSxfFirstUserWidth + m_userWidths++;
    }
    default:
        return ++m_fonts;
    }
}

int SxfCodebook::BeginAssembly(const SxfKind& kind, const void* record)
{
    CheckFields(kind, record);
    if (m_currentType == 2)
        m_figures.insert(m_currentFigure);
    m_currentType = kind.code;
    if (kind.code == 2)
        m_currentFigure = static_cast<const SxfFigureAssembly*>(record)->name;
    return kind.code == 3 ? ++m_curves : 1;
}

void SxfCodebook::CheckFeature(const SxfKind& kind, const void* record) const
{
    if (m_currentType == 0)
        SxfRefuse("no assembly was written before the feature");
    if ((kind.places & (1u << m_currentType)) == 0)
        SxfRefuse(FormatString("%s cannot stand in a %s", kind.name, SxfAssemblyKind(m_currentType)->name));
    CheckFields(kind, record);
}
