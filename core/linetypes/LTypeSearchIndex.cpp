// CLTypeSearchIndex: line types keyed by what the table's searches compare.
#include "core/linetypes/LTypeSearchIndex.h"

#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LineType2.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// The compared values of one line type. Doubles compare with ==, as the linear search does; a NaN
// equals nothing there, so a line type holding one is never keyed and never found.
struct Key {
    COLORREF stdColor = 0;
    COLORREF revColor = 0;
    double widthMm = 0.0;
    int style = 0;
    int segCount = 0;
    std::vector<double> segments;   // kByPattern: the used part of the pattern
    std::string name;               // kByName

    bool operator==(const Key& other) const
    {
        return stdColor == other.stdColor && revColor == other.revColor && widthMm == other.widthMm &&
               style == other.style && segCount == other.segCount && segments == other.segments &&
               name == other.name;
    }
};

size_t HashDouble(double value)
{
    if (value == 0.0)
        value = 0.0;    // -0.0 == 0.0 must hash alike
    return std::hash<double>()(value);
}

struct KeyHash {
    size_t operator()(const Key& key) const
    {
        size_t hash = std::hash<unsigned long>()(key.stdColor);
        auto mix = [&hash](size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
        mix(std::hash<unsigned long>()(key.revColor));
        mix(HashDouble(key.widthMm));
        mix(std::hash<int>()(key.style));
        mix(std::hash<int>()(key.segCount));
        for (double segment : key.segments)
            mix(HashDouble(segment));
        mix(std::hash<std::string>()(key.name));
        return hash;
    }
};

std::string NameOf(const CString& name)
{
    return std::string(name.GetString(), (size_t)name.GetLength());
}

// False when a compared value is NaN: such a line type matches nothing.
bool MakeKey(const CLineType2& type, CLTypeSearchIndex::Match match, Key& key)
{
    key.stdColor = type.m_stdColor;
    key.revColor = type.m_revColor;
    key.widthMm = type.m_widthMm;
    key.style = type.m_style;
    if (std::isnan(key.widthMm))
        return false;
    if (match == CLTypeSearchIndex::kByPattern) {
        key.segCount = type.m_segCount;
        key.segments.assign(type.m_segments, type.m_segments + type.UsedSegmentCount());
        for (double segment : key.segments) {
            if (std::isnan(segment))
                return false;
        }
    } else {
        key.name = NameOf(type.m_name);
    }
    return true;
}

}  // namespace

struct CLTypeSearchIndex::State {
    std::unordered_map<Key, int, KeyHash> first;   // key -> first index holding it
    std::unordered_set<std::string> names;
    int synced = 0;                                // entries below this are keyed
};

CLTypeSearchIndex::CLTypeSearchIndex(CLTypeArray* table, Match match)
    : m_table(table), m_match(match), m_state(std::make_unique<State>())
{
}

CLTypeSearchIndex::~CLTypeSearchIndex() = default;

void CLTypeSearchIndex::Rebuild()
{
    m_state = std::make_unique<State>();
    CatchUp();
}

void CLTypeSearchIndex::CatchUp()
{
    if (m_table == nullptr)
        return;
    const int size = m_table->GetSize();
    if (size < m_state->synced) {
        Rebuild();
        return;
    }
    for (int i = m_state->synced; i < size; ++i) {
        const auto* type = static_cast<const CLineType2*>(m_table->GetAt(i));
        if (type == nullptr)
            continue;
        m_state->names.insert(NameOf(type->m_name));
        Key key;
        if (MakeKey(*type, m_match, key))
            m_state->first.emplace(std::move(key), i);   // an earlier index stays
    }
    m_state->synced = size;
}

int CLTypeSearchIndex::Find(const CLineType2& key)
{
    Key wanted;
    if (m_table == nullptr || !MakeKey(key, m_match, wanted))
        return -1;
    for (int attempt = 0; attempt < 2; ++attempt) {
        CatchUp();
        auto found = m_state->first.find(wanted);
        if (found == m_state->first.end())
            return -1;
        const int index = found->second;
        const auto* type = index < m_table->GetSize() ? static_cast<const CLineType2*>(m_table->GetAt(index)) : nullptr;
        Key now;
        if (type != nullptr && MakeKey(*type, m_match, now) && now == wanted)
            return index;
        Rebuild();   // the entry changed since it was keyed
    }
    return -1;
}

bool CLTypeSearchIndex::NameTaken(const CString& name)
{
    CatchUp();
    return m_state->names.count(NameOf(name)) != 0;
}
