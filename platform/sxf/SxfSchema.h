// What the SXF library knows of every record: the kind's name in the calls, its keyword in the
// feature-comment form, its fields in order with what each holds, and how a record is made and freed.
// The checks, both forms and the record comparisons all walk these fields.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

enum class SxfGroup : std::uint8_t { Table, Assembly, Feature };

// What a field holds, which says how it is checked and written.
enum class SxfValue : std::uint8_t {
    Int,         // an int of no further meaning to the library (flags, types, directions)
    Layer,       // codes: 0, or an entry of their table written before
    Colour,
    LineType,
    Width,
    Font,
    TextFont,    // the font of a dimension's, label's or balloon's text: a code only when its text flag is set
    Rgb,         // a colour component, 0-255
    Length,      // a double written with six decimals
    Fine,        // a double written with fifteen digits: angles, scales, ratios
    Name,        // a 257-byte name or text
    FigureName,  // a name that must be a composite figure's, written before
    Curve,       // the number of a composite curve written before
    Count,       // the count of the arrays that follow it
    Lengths,     // a growable array of doubles, as many as the count at aux
    Curves,      // a growable array of curve numbers, as many as the count at aux
    Pitches,     // double[8] of which the count at aux are used
    HatchSets,   // the hatching record's set count and its sets (SxfUserHatchFeature)
};

struct SxfField {
    SxfValue value;
    std::uint16_t offset;  // in the record
    std::uint16_t aux;     // the offset of the count of an array, or of a text block's text flag
    const char* name;      // for messages
};

// Where a feature may stand, by assembly type.
enum SxfPlaces : unsigned {
    kSxfInSheet = 1u << 1,
    kSxfInFigure = 1u << 2,
    kSxfInCurve = 1u << 3,
};

struct SxfKind {
    SxfGroup group;
    int code;                       // the table code or assembly type; 0 for a feature
    const char* name;               // the feature's name in the calls ("LINE"); the table's or assembly's for messages
    const char* keyword;            // in the feature-comment form ("line_feature")
    std::span<const SxfField> fields;
    void* (*make)();                // a new record, zero-filled
    void (*destroy)(void*);
    unsigned places;                // features: where they may stand
    bool emptyRecord;               // read only: delivered with an SxfEmptyFeature, never written
};

const SxfKind* SxfTableKind(int code);         // null outside 1-7
const SxfKind* SxfAssemblyKind(int type);      // null outside 1-3
const SxfKind* SxfFeatureKind(std::string_view name);   // by the calls' name; null when unknown
const SxfKind* SxfKindByKeyword(std::string_view keyword);
std::span<const SxfKind> SxfFeatureKinds();    // every feature, those read only last

// A record owned with the kind that frees it.
struct SxfRecordDeleter {
    void (*destroy)(void*) = nullptr;
    void operator()(void* record) const
    {
        if (record != nullptr)
            destroy(record);
    }
};
using SxfRecordPtr = std::unique_ptr<void, SxfRecordDeleter>;
SxfRecordPtr SxfMakeRecord(const SxfKind& kind);

// Field access by offset.
template <class T>
T& SxfFieldAt(void* record, std::uint16_t offset)
{
    return *reinterpret_cast<T*>(static_cast<unsigned char*>(record) + offset);
}
template <class T>
const T& SxfFieldAt(const void* record, std::uint16_t offset)
{
    return *reinterpret_cast<const T*>(static_cast<const unsigned char*>(record) + offset);
}

// Copies a record field by field over another of its kind, or into a new one.
void SxfAssignRecord(const SxfKind& kind, void* to, const void* from);
SxfRecordPtr SxfCopyRecord(const SxfKind& kind, const void* record);

// True when two records of a kind hold the same values. withinForm: doubles count as equal when they
// differ by less than the files can show (lengths 1e-6; fine values 1e-12, since an AP202 file gives
// angles in radians and as directions of fifteen digits; both relative
// beyond 1), so that a record compares equal to itself written and read back.
bool SxfRecordsEqual(const SxfKind& kind, const void* a, const void* b, bool withinForm);
