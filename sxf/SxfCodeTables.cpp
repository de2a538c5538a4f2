/*
 * Fills the colour, line-type and width arrays in code order and finds the code of a host value in
 * them by its position + 1. The predefined records have to be appended first, because their codes
 * are simply their places and every later addition goes behind them. A colour or line type that is
 * not found is appended and written as a table row in one step, so array and written table grow
 * together; widths are only appended. The layer map is filled separately, from the entity counts
 * of a list.
 */
#include "sxf/SxfCodeTables.h"

#include "core/entities/MyObList.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LineType2.h"
#include "platform/sxf/SxfTables.h"
#include "sxf/OrstenState.h"
#include "sxf/SxfRecordExports.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// The order is the code: black, at index 0, is code 1 and (255,255,0), at index 4, is code 5.
// Moving an entry would change the colour of whatever is written with that code.
constexpr SxfColorRecord kPreColors[16] = {
    {0, 0, 0},     {255, 0, 0},     {0, 255, 0},     {0, 0, 255},    {255, 255, 0},   {255, 0, 255},
    {0, 255, 255}, {255, 255, 255}, {192, 0, 128},   {192, 128, 64}, {255, 128, 0},   {128, 192, 128},
    {0, 128, 255}, {128, 64, 255},  {192, 192, 192}, {128, 128, 128}};

// The pitches of the predefined line types, in code order. The fifteenth holds ten pitches in the
// table of public line types; its record keeps the count and none of them, so no host line type (eight
// at most) ever matches it. The sixteenth, without name, ends the list.
struct PrePitches {
    int segments;
    double pitch[8];
};
const PrePitches kPrePitches[16] = {
    {0, {}},
    {2, {6.0, 1.5}},
    {2, {6.0, 6.0}},
    {4, {12.0, 1.5, 0.25, 1.5}},
    {6, {12.0, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {8, {12.0, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {2, {0.25, 1.5}},
    {4, {12.0, 1.5, 3.5, 1.5}},
    {6, {12.0, 1.5, 3.5, 1.5, 3.5, 1.5}},
    {4, {6.0, 1.5, 0.25, 1.5}},
    {6, {6.0, 1.5, 6.0, 1.5, 0.25, 1.5}},
    {6, {6.0, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {8, {6.0, 1.5, 6.0, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {8, {6.0, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {10, {}},
    {0, {}},
};

// The yellow that drawings read from SXF files carry; it stands for the predefined yellow.
constexpr SxfColorRecord kReadYellow = {255, 252, 0};
// Equal to the fifth entry of kPreColors, so that a search for it ends on code 5.
constexpr SxfColorRecord kPreYellow = {255, 255, 0};

// User line types are looked up by name from this position (0-based) on.
constexpr int kFirstUserLType = kSxfFirstUserLineType - 1;

bool SameColor(const SxfColorRecord& a, const SxfColorRecord& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// A name into a line-type record: at most 256 bytes, not ending on the lead byte of a character.
void SetLTypeName(SxfLTypeRecord& record, const char* name)
{
    std::size_t length = std::min<std::size_t>(std::strlen(name), sizeof(record.name) - 1);
    std::size_t whole = 0;
    for (std::size_t i = 0; i < length;) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // The two ranges are the lead bytes of Shift-JIS, whose characters take two bytes. With
        // 255 single-byte characters followed by a two-byte one, i is 255 and 255 + 2 passes 256,
        // so the copy stops at 255 bytes instead of splitting the character.
        const std::size_t size = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;
        if (i + size > length)
            break;
        i += size;
        whole = i;
    }
    std::memcpy(record.name, name, whole);
    record.name[whole] = '\0';
}

// Only user records count as taken names: a user line type may carry the name of a predefined one
// without being numbered.
bool UserLTypeNamed(CPtrArray* ltypes, const char* name)
{
    for (int i = kFirstUserLType; i < ltypes->GetSize(); ++i) {
        if (std::strcmp(static_cast<SxfLTypeRecord*>((*ltypes)[i])->name, name) == 0)
            return true;
    }
    return false;
}

// The codes are places in kPrePitches, 1-based: 2 is the 6.0/1.5 dash, 7 the 0.25/1.5 dots, 4 and
// 5 the long dash with one and two dots. Any other style becomes 1, the record without pitches.
int PredefinedCodeOfStyle(int style)
{
    switch (style) {
    case kStyleDashed:
        return 2;
    case kStyleDotted:
        return 7;
    case kStyleDashDot:
        return 4;
    case kStyleDashDotDot:
        return 5;
    default:
        return 1;
    }
}

}  // namespace

void CreatePreColorsSTEP(CPtrArray* colors)
{
    for (const SxfColorRecord& color : kPreColors)
        colors->Add(new SxfColorRecord(color));
}

void CreatePreLTypesSTEP(CPtrArray* ltypes)
{
    for (int i = 0; i < 16; ++i) {
        auto* record = new SxfLTypeRecord{};
        SetLTypeName(*record, i < kSxfPreLineTypes ? kSxfPreLineTypeNames[i] : "");
        record->segments = kPrePitches[i].segments;
        std::copy(kPrePitches[i].pitch, kPrePitches[i].pitch + 8, record->pitch);
        ltypes->Add(record);
    }
}

void CreatePreWidthsSTEP(CPtrArray* widths)
{
    for (double width : kSxfPreWidthValues)
        widths->Add(new double(width));
    // The marker occupies a place like any width, so widths appended later get codes behind it.
    widths->Add(new double(kSxfWidthEndMarker));
}

void CreateUserLineWidth(CPtrArray* widths, CLTypeArray* ltypes)
{
    for (int i = 0; ltypes != nullptr && i < ltypes->GetSize(); ++i) {
        const auto* ltype = static_cast<const CLineType2*>(ltypes->GetAt(i));
        // The search also covers the widths added by this loop, so two line types of the same
        // width add one record. A missing table or an empty slot in it adds nothing.
        if (ltype != nullptr && SetWidthsSTEP(ltype->m_widthMm, widths) == 0)
            widths->Add(new double(ltype->m_widthMm));
    }
}

int SetColorsSTEP(COLORREF color, CPtrArray* colors, int)
{
    // A COLORREF keeps red in its lowest byte: 0x00FF8000 gives red 0, green 128, blue 255, which
    // is code 13.
    SxfColorRecord wanted{(int)(color & 0xFF), (int)((color >> 8) & 0xFF), (int)((color >> 16) & 0xFF)};
    // Replaced before the search, so that (255,252,0) ends on the predefined yellow and does not
    // use up a place as a user colour.
    if (SameColor(wanted, kReadYellow))
        wanted = kPreYellow;
    for (int i = 0; i < colors->GetSize(); ++i) {
        if (SameColor(*static_cast<SxfColorRecord*>((*colors)[i]), wanted))
            return i + 1;
    }
    if (colors->GetSize() >= kSxfMaxColors) {
        // The table is full: the nearest colour it holds.
        int nearest = 0;
        long best = std::numeric_limits<long>::max();
        for (int i = 0; i < colors->GetSize(); ++i) {
            const auto* record = static_cast<SxfColorRecord*>((*colors)[i]);
            const long dr = record->red - wanted.red, dg = record->green - wanted.green,
                       db = record->blue - wanted.blue;
            const long distance = dr * dr + dg * dg + db * db;
            // The strict comparison keeps the lowest code when two colours are equally near. The
            // largest possible distance, 3 * 255 * 255 = 195075, fits a long.
            if (distance < best) {
                best = distance;
                nearest = i;
            }
        }
        return nearest + 1;
    }
    // The code returned now comes from the row writer, while a later search returns the record's
    // position + 1. Each record added therefore needs its row written in the same order.
    colors->Add(new SxfColorRecord(wanted));
    return STEP_WriteTableUserColor(wanted.red, wanted.green, wanted.blue);
}

int SetLTypesSTEP(CLineType2* ltype, CPtrArray* ltypes)
{
    const int count = std::clamp(ltype->m_segCount, 0, kMaxSegments);
    for (int i = 0; i < ltypes->GetSize(); ++i) {
        // The test sits inside the loop, so a solid line type gets code 1 only when there is a
        // record to refer to.
        if (count == 0)
            return 1;
        const auto* record = static_cast<SxfLTypeRecord*>((*ltypes)[i]);
        // The count has to agree before the pitches are compared, and these must be exactly equal:
        // 6.0, 1.5 finds the second record and returns 2, while 6.0, 1.51 finds none.
        if (record->segments == count && std::equal(ltype->m_segments, ltype->m_segments + count, record->pitch))
            return i + 1;
    }
    if (ltypes->GetSize() >= kSxfMaxLTypes)
        return PredefinedCodeOfStyle(ltype->m_style);

    auto* record = new SxfLTypeRecord{};
    SetLTypeName(*record, ltype->m_name.GetString());
    // The comparison uses the name as shortened into the record, since that is the form the other
    // records hold. If "A" is taken, "A(1)" is tried, then "A(2)" and so on.
    if (UserLTypeNamed(ltypes, record->name)) {
        const CString plain = record->name;
        for (int n = 1; n <= 16; ++n) {
            CString numbered;
            numbered.Format("%s(%d)", plain.GetString(), n);
            if (!UserLTypeNamed(ltypes, numbered.GetString())) {
                SetLTypeName(*record, numbered.GetString());
                break;
            }
        }
    }
    record->segments = count;
    std::copy(ltype->m_segments, ltype->m_segments + count, record->pitch);
    ltypes->Add(record);
    return STEP_WriteTableUserLineType(record->name, count, record->pitch);
}

// Codes start at 1, which leaves 0 free to mean not found; CreateUserLineWidth relies on that.
// Equality is exact, without tolerance.
int SetWidthsSTEP(double width, CPtrArray* widths)
{
    for (int i = 0; i < widths->GetSize(); ++i) {
        if (*static_cast<double*>((*widths)[i]) == width)
            return i + 1;
    }
    return 0;
}

// Every entry of the map is rewritten, so nothing of an earlier list stays. With entities on
// layers 0 and 3 only, layer 0 maps to 0, layer 3 to 1 and the others to -1.
void MakeOptimizedLayerTable(CMyObList* list)
{
    int counts[kSxfHostLayers] = {};
    list->CountStrokeEachLayer(counts);
    int next = 0;
    for (int layer = 0; layer < kSxfHostLayers; ++layer)
        sxfLayerMap[layer] = counts[layer] > 0 ? next++ : -1;
}
