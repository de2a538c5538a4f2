// CLTypeArray, a drawing's table of line types (CLineType2*), indexed by line-type id, with its
// searches, the registration of imported line types and the mapping between two tables.
#pragma once

#include "core/linetypes/LineType2.h"
#include "platform/base/Collections.h"

class CLTypeArray : public CObArray {
public:
    CLTypeArray() = default;
    // Frees the array only: whoever deletes a table empties it first (InitLType).
    ~CLTypeArray() override;

    void SetCurrent(int index) { m_current = index; }
    int GetCurrent() const { return m_current; }
    // Makes index the current index and returns GetLtype().
    CLineType2* GetLtype(int index);
    // The entry at the current index (null for an empty slot); outside the table the dependent line
    // type of the active layer of the view's layer table, or null.
    CLineType2* GetLtype();
    // Deletes every line type, empties the table and sets the current index to -1.
    void InitLType();

    // First index from start on whose entry has the key's colours, width and style, with
    // compareSegments also its used dash pattern, with compareName 1 also its name; -1 when none.
    int SerchIndex(CLineType2* key, int start, int compareSegments, int compareName);
    // As SerchIndex(key, 0, 1, 0).
    int SerchIndex2(CLineType2* key);
    // Index of the first line type with that id, -1 when none.
    int SerchIndex(int id, int unused);
    // Gives every line type its index as id.
    void SetSequentialID();

    // The index of a line type of that colour, width and dash/space pairs (at most three pairs),
    // added when the table has none.
    int RegistLineType(CString name, COLORREF colour, double widthMm, int pairs, const double* dashes,
                       const double* spaces);
    // The search RegistLineType makes; the name is not compared. -1 when none.
    int find_same_linetype(CString name, COLORREF colour, double widthMm, int pairs, const double* dashes,
                           const double* spaces);

    // A new table with a copy of every line type and the same current index; the caller owns it (and
    // empties it with InitLType before deleting it).
    CLTypeArray* Copy();
    // For every entry i of other, table[i] = the index of the first line type here with the same
    // colours, style, segment count and width, or -1. table holds other->GetSize() ints.
    void MakeConvertTable(CLTypeArray* other, int* table);

private:
    // The line type at index, null outside the table or for an empty slot.
    CLineType2* GetAtType(int index) const;

    int m_current = 0;
};
