// CLTypeSearchIndex, a hashed look-up over a line-type table for the readers that search the table once
// per record they read (a LAYER entry, an entity with its own colour or pattern), so that reading stays
// linear in the file however many line types it brings.
#pragma once

#include "platform/base/String.h"

#include <memory>

class CLTypeArray;
class CLineType2;

class CLTypeSearchIndex {
public:
    // What a match compares besides the colours, the width in millimetres and the style: the used dash
    // pattern (CLTypeArray::SerchIndex2) or the name (CLTypeArray::SerchIndex(key, 0, 0, 1)).
    enum Match { kByPattern, kByName };

    CLTypeSearchIndex(CLTypeArray* table, Match match);
    ~CLTypeSearchIndex();
    CLTypeSearchIndex(const CLTypeSearchIndex&) = delete;
    CLTypeSearchIndex& operator=(const CLTypeSearchIndex&) = delete;

    CLTypeArray* Table() const { return m_table; }

    // The first index whose entry matches key, as the table's linear search answers; -1 when none.
    // The index follows a table that grows at its end and one emptied or shortened (it starts over);
    // an entry edited in place is noticed when it is the one answered.
    int Find(const CLineType2& key);
    // Whether an entry of the table carries that name.
    bool NameTaken(const CString& name);

private:
    struct State;
    void CatchUp();
    void Rebuild();

    CLTypeArray* m_table;
    Match m_match;
    std::unique_ptr<State> m_state;
};
