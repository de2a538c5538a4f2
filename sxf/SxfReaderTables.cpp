/*
 * Turns the records read from an SXF file into host entities. The predefined colours, line types
 * and widths are laid down during static initialisation; ReadSxfTables then adds the file's own
 * rows and fonts. It has to run before the converters, because it sets the line-type table
 * SetPropSxf registers into and the font list Transe_Text looks in. A converter casts its untyped
 * record, builds an entity, lets SetPropSxf translate the codes and appends the entity to the
 * target list. CloseSxfTables ends a reading by freeing the fonts.
 */
#include "sxf/SxfReaderTables.h"

#include "core/entities/Arc.h"
#include "core/entities/ClosedSpline.h"
#include "core/entities/Ellipse.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/PointMark.h"
#include "core/entities/Spline.h"
#include "core/entities/Text.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "platform/sxf/SxfRecords.h"
#include "platform/sxf/SxfTables.h"
#include "sxf/SxfAssemblyReader.h"
#include "sxf/SxfCodeTables.h"
#include "sxf/SxfLibraryCalls.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

// Static storage starts as zeros, so a user row no file has filled yet reads as black, or as a
// line type without pitches.
SxfReadColour sxfColorTable[kSxfReadColours];
SxfReadLineType sxfLTypeTable[kSxfReadLineTypes];
double sxfWidthTable[kSxfReadWidths];
CPtrArray* sxfFontList = nullptr;
CLTypeArray* sxfTargetLTypes = nullptr;
int sxfGroupCounter = 0;

namespace {

// The predefined colours as the reader gives them: yellow is 255, 252, 0 (the writer maps it back).
constexpr COLORREF kPreColours[kSxfPreColours] = {
    RGB(0, 0, 0),       RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(0, 0, 255),
    RGB(255, 252, 0),   RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255),
    RGB(192, 0, 128),   RGB(192, 128, 64),  RGB(255, 128, 0),   RGB(128, 192, 128),
    RGB(0, 128, 255),   RGB(128, 64, 255),  RGB(192, 192, 192), RGB(128, 128, 128)};

// The last predefined line type, which the writer's table stores without pitches: the reader keeps
// a pattern of its own for it.
constexpr int kLastPreLineTypeCount = 6;
// Three dash and gap pairs: 6 and 3, 0.5 and 3, 0.5 and 3. The two slots left over are zero and
// lie beyond the count of 6.
constexpr double kLastPreLineType[kSxfReadPitches] = {6, 3, 0.5, 3, 0.5, 3};

void CopyName(char (&to)[256], const char* from)
{
    // At most 255 bytes are copied into the cleared field, so its last byte stays zero and ends
    // the name; a longer name is cut.
    std::memset(to, 0, sizeof to);
    std::memcpy(to, from, strnlen(from, sizeof to - 1));
}

// The predefined rows, filled when the library is loaded.
struct LoadedTables {
    LoadedTables()
    {
        for (int i = 0; i < kSxfPreColours; ++i) {
            CopyName(sxfColorTable[i].name, kSxfPreColourNames[i]);
            sxfColorTable[i].rgb = kPreColours[i];
        }
        // Code N reads as the pattern files are written with as code N: the writer's predefined rows.
        CPtrArray written;
        // The rows come back as bare pointers that the array does not free; the loop further down
        // deletes them through their real type.
        CreatePreLTypesSTEP(&written);
        for (int i = 0; i < kSxfPreLineTypes; ++i) {
            const auto* row = static_cast<const SxfLTypeRecord*>(written.GetAt(i));
            const bool last = i + 1 == kSxfPreLineTypes;
            CopyName(sxfLTypeTable[i].name, kSxfPreLineTypeNames[i]);
            sxfLTypeTable[i].count = last ? kLastPreLineTypeCount : row->segments;
            std::copy_n(last ? kLastPreLineType : row->pitch, kSxfReadPitches, sxfLTypeTable[i].pitch);
        }
        for (int i = 0; i < written.GetSize(); ++i)
            delete static_cast<SxfLTypeRecord*>(written.GetAt(i));
        for (int i = 0; i < kSxfPreWidths; ++i)
            sxfWidthTable[i] = kSxfPreWidthValues[i];
        // Codes after the predefined widths, up to 18, start at 0.1; higher ones keep the 0 of
        // static storage.
        for (int i = kSxfPreWidths; i < 18; ++i)
            sxfWidthTable[i] = 0.1;
    }
};
// Constructing this object is what fills the tables; its name is not used again.
const LoadedTables loadedTables;

void TakeLayer(CLayerActivation* layers, int number, const SxfLayerTable& record)
{
    // The upper limit also keeps a wild number from growing the host's table without bound.
    if (!layers || number < 1 || number > kSxfMaxLayers)
        return;
    // A layer number past the host's table: the table grows up to it.
    while (layers->GetCount() < number) {
        // With 3 layers and number 5, LAYER4 and LAYER5 are added. The fifth gets its real name
        // below, while the fourth keeps the made-up one unless a record of its own arrives.
        CString name;
        name.Format("LAYER%d", layers->GetCount() + 1);
        layers->AddNewLayer(name, name);
    }
    CLayer* layer = layers->GetLayer(number - 1);
    if (!layer)
        return;
    CString name(record.name);
    layers->SetLayerCaption(number - 1, name);
    layer->SetExportName(name);
    // The file has one flag per layer, which sets both being shown and being enabled.
    layer->m_visible = record.flag;
    layer->m_enable = record.flag;
}

// Reads table code to its end, giving take each positive result as the entry's number. The record
// is zeroed anew on each pass, so nothing carries over from the entry before. An entry delivered
// by the same call that sets end is still taken.
template <typename Record, typename Take>
void ReadTable(int code, Take take)
{
    int end = 0;
    while (!end) {
        Record record{};
        const int result = SxfReadTable(code, &record, &end);
        if (result > 0)
            take(result, record);
        else if (!end)
            break;   // a read that neither delivers nor ends: nothing more comes
    }
}

// A width within 1e-6 of a predefined one is that one. Files hold six decimals, so 0.7000005 comes back
// as 0.700001, whose difference from 0.7 is a hair above 1e-6 in binary: the hair is allowed.
constexpr double kSameWidth = 1e-6 + 1e-12;

// Predefined and user widths arrive through the same table code 6, so only the value tells them
// apart.
bool IsWidthPredefined(double width)
{
    for (int i = 0; i < kSxfPreWidths; ++i)
        if (std::fabs(width - sxfWidthTable[i]) <= kSameWidth)
            return true;
    return false;
}

// The cast is unchecked: the caller must pair a record with the converter of its own feature, or
// the fields are read through the wrong layout.
template <typename Record>
const Record& RecordOf(void* record)
{
    return *static_cast<const Record*>(record);
}

CDPoint PointOf(double x, double y) { return CDPoint(x, y, 0); }

// The n points of a record's two growable arrays (never more than either holds).
void AddPoints(CLine* line, int n, const CArray<double>& x, const CArray<double>& y)
{
    n = std::min({n, x.GetSize(), y.GetSize()});
    for (int i = 0; i < n; ++i)
        line->AddPt(x[i], y[i]);
}

// The converters create entities with new and keep no pointer, so from here on the entity is in
// the target list's hands.
void Append(CObList* target, CStroke* entity) { target->AddTail(entity); }

// The characters of a Shift_JIS text (a lead byte and its trail byte count as one).
int CharacterCount(const char* text)
{
    // Two double-byte characters and an "A" are 5 bytes and count as 3. The test of p[1] keeps a
    // lead byte at the very end from carrying p past the closing zero.
    int n = 0;
    for (const char* p = text; *p; ++p, ++n)
        if (IsDBCSLeadByte((BYTE)*p) && p[1])
            ++p;
    return n;
}

CString FontOf(int code)
{
    // With three fonts, codes 0 and 4 both give the first one; without a list, or with an empty
    // one, the host's current font is used.
    const int count = sxfFontList ? sxfFontList->GetSize() : 0;
    if (count == 0)
        return CText::GetCurFontname();
    if (code <= 0 || code > count)
        code = 1;
    return CString(static_cast<const char*>(sxfFontList->GetAt(code - 1)));
}

// The alignment flags of a base point 1-9.
constexpr UINT kBaseFlags[9] = {8, 0x0e, 0x0a, 0x10, 0x16, 0x12, 0, 6, 2};

}  // namespace

double SxfRadians(double degrees) { return degrees / 180.0 * kPi; }

int ReadSxfTables(CLTypeArray* lineTypes, CLayerActivation* layers)
{
    sxfGroupCounter = 1;
    ResetSxfReading();
    sxfTargetLTypes = lineTypes;
    if (lineTypes)
        lineTypes->InitLType();
    // Frees the font list of an earlier reading that was never closed, which the next line would
    // otherwise leak.
    CloseSxfTables();
    sxfFontList = new CPtrArray;

    // Tables 2 and 4, the predefined names, are not read because their rows are already in place.
    ReadTable<SxfLayerTable>(1, [&](int number, const SxfLayerTable& r) { TakeLayer(layers, number, r); });
    // User colours take slots in order of arrival, starting at the first user code less one; the
    // number the library returns is ignored. Those that no longer fit are dropped.
    int colour = kSxfFirstUserColour - 1;
    ReadTable<SxfUserColourTable>(3, [&](int, const SxfUserColourTable& r) {
        if (colour < kSxfReadColours)
            sxfColorTable[colour++].rgb = RGB(r.red, r.green, r.blue);
    });
    int lineType = kSxfFirstUserLineType - 1;
    ReadTable<SxfUserLineTypeTable>(5, [&](int, const SxfUserLineTypeTable& r) {
        if (lineType >= kSxfReadLineTypes)
            return;
        SxfReadLineType& entry = sxfLTypeTable[lineType++];
        CopyName(entry.name, r.name);
        entry.count = std::clamp(r.segments, 0, kSxfReadPitches);
        // All eight pitches are cleared first, since the row may still hold a longer pattern from
        // the previous file.
        std::fill(entry.pitch, entry.pitch + kSxfReadPitches, 0.0);
        std::copy(r.pitch, r.pitch + entry.count, entry.pitch);
    });
    int width = kSxfFirstUserWidth - 1;
    ReadTable<SxfWidthTable>(6, [&](int, const SxfWidthTable& r) {
        // A predefined width takes no slot, so the user widths stay consecutive.
        if (!IsWidthPredefined(r.width) && width < kSxfReadWidths)
            sxfWidthTable[width++] = r.width;
    });
    ReadTable<SxfFontTable>(7, [&](int, const SxfFontTable& r) {
        // One byte less than the zeroed block is copied, so the name always ends. The block
        // belongs to sxfFontList and is released by CloseSxfTables.
        char* name = new char[kSxfNameSize]();
        std::memcpy(name, r.name, kSxfNameSize - 1);
        sxfFontList->Add(name);
    });
    return 0;
}

void CloseSxfTables()
{
    // Makes a second call harmless; the pointer is set to null below for the same reason, and
    // FontOf then falls back to the current font.
    if (!sxfFontList)
        return;
    for (int i = 0; i < sxfFontList->GetSize(); ++i)
        delete[] static_cast<char*>(sxfFontList->GetAt(i));
    delete sxfFontList;
    sxfFontList = nullptr;
}

void GetSxfLineWidthTable(double* out) { std::copy(sxfWidthTable, sxfWidthTable + kSxfReadWidths, out); }

void SetPropSxf(CStroke* entity, int layer, int colour, int lineType, int width)
{
    const bool known = colour >= 1 && colour <= kSxfReadColours && lineType >= 1 &&
                       lineType <= kSxfReadLineTypes && width >= 1 && width <= kSxfReadWidths;
    // Without a host table there is nothing to register in, so even valid codes end up with the
    // layer's line type.
    if (!known || !sxfTargetLTypes) {
        entity->SetLineType(-1);
        entity->SetProperty(1, layer - 1);
        return;
    }
    const SxfReadLineType& type = sxfLTypeTable[lineType - 1];
    // Pitches are split into pairs: 12, 1.5, 0.25, 1.5 gives dashes 12 and 0.25 with gaps 1.5 and
    // 1.5. An odd last pitch is left out, so a count of 5 gives 2 pairs.
    const int pairs = std::min(std::clamp(type.count, 0, kSxfReadPitches) / 2, 4);
    double dashes[4] = {};
    double gaps[4] = {};
    for (int k = 0; k < pairs; ++k) {
        dashes[k] = type.pitch[2 * k];
        gaps[k] = type.pitch[2 * k + 1];
    }
    const int index = sxfTargetLTypes->RegistLineType(CString(type.name), sxfColorTable[colour - 1].rgb,
                                                      sxfWidthTable[width - 1], pairs, dashes, gaps);
    // Property 1 takes the zero-based layer, property 0 the index of the registered line type.
    entity->SetProperty(1, layer - 1);
    entity->SetProperty(0, index);
}

void SetPropListSxf(CMyObList* list, int layer, int colour, int lineType, int width)
{
    // GetNext also moves pos on, to null after the last entry. The list must hold only CStroke
    // objects, as the cast is unchecked.
    for (POSITION pos = list->GetHeadPosition(); pos;)
        SetPropSxf(static_cast<CStroke*>(list->GetNext(pos)), layer, colour, lineType, width);
}

int Transe_Line(CObList* target, void* record)
{
    const auto& r = RecordOf<SxfLineFeature>(record);
    auto* line = new CLine;
    line->AddPt(r.x1, r.y1);
    line->AddPt(r.x2, r.y2);
    SetPropSxf(line, r.layer, r.colour, r.lineType, r.width);
    Append(target, line);
    return 0;
}

int Transe_PolyLine(CObList* target, void* record)
{
    const auto& r = RecordOf<SxfPolylineFeature>(record);
    auto* line = new CLine;
    AddPoints(line, r.count, r.x, r.y);
    SetPropSxf(line, r.layer, r.colour, r.lineType, r.width);
    Append(target, line);
    return 0;
}

int Transe_Circle(CObList* target, void* record)
{
    const auto& r = RecordOf<SxfCircleFeature>(record);
    CDPoint centre = PointOf(r.x, r.y);
    auto* arc = new CArc(&centre, r.radius, 0, 0.0, kTwoPi);
    SetPropSxf(arc, r.layer, r.colour, r.lineType, r.width);
    Append(target, arc);
    return 0;
}

int Transe_Arc(CObList* target, void* record)
{
    const auto& r = RecordOf<SxfArcFeature>(record);
    // Decided in degrees, before the ends are swapped and normalised, so direction does not
    // matter: a start of exactly 0 and an end within 0.00001 of 360 make a full circle, passed to
    // CArc as 0 instead of 1.
    const bool full = r.start == 0.0 && std::fabs(r.end - 360.0) < 0.00001;
    double start = r.start;
    double end = r.end;
    // CArc is given no direction, so direction 1 is expressed by exchanging the ends: 90 to 30 is
    // stored as 30 to 90.
    if (r.direction == 1)
        std::swap(start, end);
    CDPoint centre = PointOf(r.x, r.y);
    auto* arc = new CArc(&centre, r.radius, full ? 0 : 1, NormalizeAngle(SxfRadians(start)),
                         NormalizeAngle(SxfRadians(end)));
    SetPropSxf(arc, r.layer, r.colour, r.lineType, r.width);
    Append(target, arc);
    return 0;
}

int Transe_Ellipse(CObList* target, void* record)
{
    const auto& r = RecordOf<SxfEllipseFeature>(record);
    CDPoint centre = PointOf(r.x, r.y);
    auto* ellipse = new CEllipse(&centre, SxfRadians(r.rotation), 0, 0.0, kTwoPi, r.radiusX, r.radiusY);
    SetPropSxf(ellipse, r.layer, r.colour, r.lineType, r.width);
    Append(target, ellipse);
    return 0;
}

int Transe_EllipseArc(CObList* target, void* record)
{
    const auto& r = RecordOf<SxfEllipseArcFeature>(record);
    double start = r.start;
    double end = r.end;
    // The ends are exchanged as in Transe_Arc, but the angles go on without normalising and there
    // is no test for a full turn.
    if (r.direction == 1)
        std::swap(start, end);
    CDPoint centre = PointOf(r.x, r.y);
    auto* ellipse = new CEllipse(&centre, SxfRadians(r.rotation), 1, SxfRadians(start), SxfRadians(end),
                                 r.radiusX, r.radiusY);
    SetPropSxf(ellipse, r.layer, r.colour, r.lineType, r.width);
    Append(target, ellipse);
    return 0;
}

int Transe_Spline(CObList* target, void* record)
{
    const auto& r = RecordOf<SxfSplineFeature>(record);
    // Only 1 means open; any other value makes a closed spline.
    CSpline* spline = r.open == 1 ? new CSpline : new CClosedSpline;
    AddPoints(spline, r.count, r.x, r.y);
    CDPoint origin = PointOf(0.0, 0.0);
    spline->SetLocusArray(&origin, 1);
    SetPropSxf(spline, r.layer, r.colour, r.lineType, r.width);
    Append(target, spline);
    return 0;
}

int Transe_Text(CObList* target, void* record)
{
    const auto& r = RecordOf<SxfTextFeature>(record);
    const CString font = FontOf(r.font);
    const int bytes = (int)strnlen(r.text, kSxfNameSize);
    // A length equal to the whole field means there is no closing zero; such a text must be turned
    // away before CharacterCount, which runs until it meets one.
    if (bytes == 0 || bytes == kSxfNameSize)
        return 0;
    const int n = CharacterCount(r.text);
    const auto* list = dynamic_cast<const CMyObList*>(target);
    const double scale = list ? list->m_dListScale : 1.0;
    const double height = scale * r.height;
    const double spacing = scale * r.spacing;
    // The record's width spans the whole text, so the gaps between characters come off first. Four
    // double-byte characters (8 bytes) of width 23 and spacing 1 give 2 * (23 - 3) / 8 = 5, the
    // width of a double-byte character.
    const double charWidth = 2.0 * (r.width - (n - 1) * r.spacing) / bytes;
    // Written as !(charWidth > 0.0) so that a NaN is caught too. The base point has to be checked
    // before it indexes kBaseFlags, and nothing has been allocated yet when this returns.
    if (height == 0.0 || !(charWidth > 0.0) || !std::isfinite(charWidth) || r.basePoint < 1 || r.basePoint > 9)
        return 0;
    auto* text = new CText(CString(r.text), PointOf(r.x, r.y), charWidth, height, spacing, SxfRadians(r.angle),
                           kBaseFlags[r.basePoint - 1]);
    text->SetFontName(font);
    text->SetCharset(1);
    // A text record has no line type or width, so code 1 stands in for both. Code 0 would send
    // SetPropSxf to the layer's line type and lose the text's colour.
    SetPropSxf(text, r.layer, r.colour, 1, 1);
    Append(target, text);
    return 0;
}

int Transe_PointMarker(CObList* target, void* record)
{
    const auto& r = RecordOf<SxfPointMarkerFeature>(record);
    auto* mark = new CPointMark;
    mark->SetMarkType(r.code);
    mark->SetPosition(PointOf(r.x, r.y));
    // The size in tenths of a millimetre, kept within what it can hold.
    const double size10 = std::isfinite(r.scale) ? std::clamp(r.scale * 10.0, 0.0, (double)INT_MAX) : 0.0;
    // A scale of 1.25 gives 12.5 and is stored as 12. The clamp has to come before the cast,
    // because converting a double beyond the range of int is undefined.
    mark->SetMarkSize10((unsigned int)(int)size10);
    SetPropSxf(mark, r.layer, r.colour, 1, 1);
    Append(target, mark);
    return 0;
}
