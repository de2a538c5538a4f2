// CLTypeArray: lookups, searches, registration of imported line types and table mapping.
#include "core/linetypes/LTypeArray.h"

#include "core/hostlink/HostProtocol.h"
#include "core/linetypes/Layer.h"
#include "core/linetypes/LayerActivation.h"

#include <memory>

namespace {

// Most dash/space pairs an imported line type keeps.
constexpr int kMaxRegisteredPairs = 3;

// The segments of dash/space pairs match the used part of a line type's pattern.
bool SamePairs(const CLineType2& type, int pairs, const double* dashes, const double* spaces)
{
    // m_segCount counts dashes and spaces separately, so 2 pairs need a count of 4. With 0 pairs
    // the loop never runs, so null dashes and spaces are allowed then.
    if (type.m_segCount != 2 * pairs)
        return false;
    for (int i = 0; i < pairs; ++i) {
        if (type.m_segments[2 * i] != dashes[i] || type.m_segments[2 * i + 1] != spaces[i])
            return false;
    }
    return true;
}

}  // namespace

CLTypeArray::~CLTypeArray() = default;

CLineType2* CLTypeArray::GetAtType(int index) const
{
    if (index < 0 || index >= GetSize())
        return nullptr;
    return static_cast<CLineType2*>(GetAt(index));
}

CLineType2* CLTypeArray::GetLtype(int index)
{
    // The index is kept even when it lies outside the table: after GetLtype(-1), later calls
    // without an index also answer with the active layer's line type.
    m_current = index;
    return GetLtype();
}

CLineType2* CLTypeArray::GetLtype()
{
    // An index inside the table decides alone: an empty slot there gives null and does not fall
    // through to the layer.
    if (m_current >= 0 && m_current < GetSize())
        return GetAtType(m_current);
    // Outside the table: the dependent line type of the active layer. Without a view the window set
    // for embedding hosts keeps the tables.
    CWnd* view = GetViewPtr();
    if (view == nullptr)
        view = GetViewPtrForOcx();
    if (view == nullptr)
        return nullptr;
    auto* layers = reinterpret_cast<CLayerActivation*>(view->SendMessage(WM_CAD_GET_LAYERS, 0, 0));
    if (layers == nullptr)
        return nullptr;
    CLayer* active = layers->GetLayer(layers->GetActive());
    if (active == nullptr)
        return nullptr;
    // The layer's id is used as a position in this table, and one outside it gives null.
    return GetAtType(active->GetDependLinetypeId());
}

void CLTypeArray::InitLType()
{
    // The line types are deleted before their pointers are dropped, so pointers obtained earlier
    // from GetAtType are dangling afterwards.
    for (int i = 0; i < GetSize(); ++i)
        delete static_cast<CLineType2*>(GetAt(i));
    RemoveAll();
    m_current = -1;
}

// Returns the first match at or after start, so a caller can go on from the last result plus 1; a
// start equal to the size gives -1. Any non-zero compareSegments compares the patterns, but only
// the value 1 for compareName compares the names.
int CLTypeArray::SerchIndex(CLineType2* key, int start, int compareSegments, int compareName)
{
    if (key == nullptr || start < 0 || start >= GetSize())
        return -1;
    for (int i = start; i < GetSize(); ++i) {
        const CLineType2* type = GetAtType(i);
        if (type == nullptr)
            continue;
        if (type->m_stdColor != key->m_stdColor || type->m_revColor != key->m_revColor ||
            type->m_widthMm != key->m_widthMm || type->m_style != key->m_style)
            continue;
        if (compareName == 1 && type->m_name != key->m_name)
            continue;
        if (compareSegments != 0) {
            if (type->m_segCount != key->m_segCount)
                continue;
            bool same = true;
            for (int s = 0; s < key->UsedSegmentCount() && same; ++s)
                same = type->m_segments[s] == key->m_segments[s];
            if (!same)
                continue;
        }
        return i;
    }
    return -1;
}

int CLTypeArray::SerchIndex2(CLineType2* key)
{
    return SerchIndex(key, 0, 1, 0);
}

// Searches by stored m_id, not by position; with duplicate ids the lowest index wins. The second
// parameter is ignored.
int CLTypeArray::SerchIndex(int id, int)
{
    for (int i = 0; i < GetSize(); ++i) {
        const CLineType2* type = GetAtType(i);
        if (type != nullptr && type->m_id == id)
            return i;
    }
    return -1;
}

// Makes each id equal its index. Empty slots still use up a number: a table of type, null, type
// gets the ids 0 and 2.
void CLTypeArray::SetSequentialID()
{
    for (int i = 0; i < GetSize(); ++i) {
        if (CLineType2* type = GetAtType(i))
            type->m_id = i;
    }
}

int CLTypeArray::RegistLineType(CString name, COLORREF colour, double widthMm, int pairs, const double* dashes,
                                const double* spaces)
{
    // The pairs are cut before the search, so a pattern of 5 pairs is looked up by the same 3 that
    // were stored for it and is found again.
    if (pairs > kMaxRegisteredPairs)
        pairs = kMaxRegisteredPairs;
    if (pairs < 0 || dashes == nullptr || spaces == nullptr)
        pairs = 0;
    // The search ignores the name, so an equal line type under another name is reused and keeps
    // its own name.
    const int found = find_same_linetype(name, colour, widthMm, pairs, dashes, spaces);
    if (found >= 0)
        return found;

    auto type = std::make_unique<CLineType2>();
    type->m_widthMm = widthMm;
    const double doubled = 2.0 * widthMm;
    // Twice the width in mm, cut to a whole number and held within 1 to 5: 0.3 gives 1, 1.3 gives
    // 2 and 2.5 gives 5.
    type->m_width = doubled >= 5.0 ? 5 : (doubled >= 1.0 ? (int)doubled : 1);
    type->m_segCount = 2 * pairs;
    // White would vanish on the paper: the standard colour is then black, and a black reverse
    // colour turns white.
    type->m_stdColor = colour == RGB(255, 255, 255) ? RGB(0, 0, 0) : colour;
    type->m_revColor = colour == RGB(0, 0, 0) ? RGB(255, 255, 255) : colour;
    for (int i = 0; i < pairs; ++i) {
        type->m_segments[2 * i] = dashes[i];
        type->m_segments[2 * i + 1] = spaces[i];
    }
    // The style follows from the number of pairs; a single pair is dotted with a dash of 1.5 and
    // dashed from 2.0 on.
    if (pairs == 0)
        type->m_style = kStyleSolid;
    else if (pairs == 1)
        type->m_style = dashes[0] < 2.0 ? kStyleDotted : kStyleDashed;
    else
        type->m_style = pairs == 2 ? kStyleDashDot : kStyleDashDotDot;
    type->m_name = name;
    type->CreatePenDirect(0);
    return Add(type.release());
}

int CLTypeArray::find_same_linetype(CString name, COLORREF colour, double widthMm, int pairs, const double* dashes,
                                    const double* spaces)
{
    if (pairs > kMaxSegments / 2)
        pairs = kMaxSegments / 2;
    if (pairs < 0 || dashes == nullptr || spaces == nullptr)
        pairs = 0;
    // RegistLineType stores white as black, so white must be looked up as black; otherwise each
    // import of a white line type would add another entry.
    if (colour == RGB(255, 255, 255))
        colour = RGB(0, 0, 0);
    for (int i = 0; i < GetSize(); ++i) {
        const CLineType2* type = GetAtType(i);
        // The standard colour is the colour of the standard pen; a line type without colour has a
        // black null pen and must not be taken for a black one.
        if (type != nullptr && type->m_stdColor == colour && type->m_widthMm == widthMm &&
            SamePairs(*type, pairs, dashes, spaces))
            return i;
    }
    return -1;
}

CLTypeArray* CLTypeArray::Copy()
{
    auto copy = std::make_unique<CLTypeArray>();
    for (int i = 0; i < GetSize(); ++i) {
        const CLineType2* type = GetAtType(i);
        // Empty slots are copied as empty slots, so every index, m_current included, means the
        // same in the copy.
        copy->Add(type != nullptr ? new CLineType2(*type) : nullptr);
    }
    copy->m_current = m_current;
    return copy.release();
}

// Fills table[i] with the index in this array that matches entry i of other, or -1 for none; table
// needs room for other->GetSize() numbers.
void CLTypeArray::MakeConvertTable(CLTypeArray* other, int* table)
{
    if (other == nullptr || table == nullptr)
        return;
    for (int i = 0; i < other->GetSize(); ++i) {
        table[i] = -1;
        const CLineType2* wanted = other->GetAtType(i);
        if (wanted == nullptr)
            continue;
        for (int j = 0; j < GetSize(); ++j) {
            const CLineType2* type = GetAtType(j);
            // Names, ids and segment lengths take no part in the match, only the segment count,
            // and the first match wins.
            if (type != nullptr && type->m_stdColor == wanted->m_stdColor && type->m_revColor == wanted->m_revColor &&
                type->m_style == wanted->m_style && type->m_segCount == wanted->m_segCount &&
                type->m_widthMm == wanted->m_widthMm) {
                table[i] = j;
                break;
            }
        }
    }
}
