// The codes of one SXF file as its tables and assemblies give them out, and the checks every record
// passes before it is written or after it is read: the writing and the reading side ask the same
// questions of the same records, so that whatever one of them takes the other takes too.
#pragma once

#include "platform/sxf/SxfSchema.h"

#include <string>
#include <unordered_set>

class SxfCodebook {
public:
    // A table entry: its code (a layer's number, a colour's code, ...). isRow is false for the end
    // marker of the width list, which takes code 10 and is not a table row. Refuses an entry that does
    // not fit its table.
    int TakeTable(const SxfKind& kind, const void* record, bool& isRow);

    // An assembly begins: checks its record and answers a composite curve's number, 1 otherwise. The
    // features after it belong to it; a composite figure can be placed from the next assembly on.
    int BeginAssembly(const SxfKind& kind, const void* record);
    bool InAssembly() const { return m_currentType != 0; }

    // Checks a feature of the current assembly: it may stand there, its codes name entries given
    // before (0 passes), its curves and figure were written before, its counts match its arrays, its
    // numbers are finite and its names fit the forms.
    void CheckFeature(const SxfKind& kind, const void* record) const;

    int Layers() const { return m_layers; }

private:
    void CheckFields(const SxfKind& kind, const void* record) const;
    void CheckCode(SxfValue value, int code, const char* what) const;
    bool Defined(SxfValue value, int code) const;

    int m_layers = 0;
    bool m_preColour[17] = {};
    int m_userColours = 0;
    bool m_preLineType[16] = {};
    int m_userLineTypes = 0;
    bool m_preWidth[10] = {};
    int m_userWidths = 0;
    int m_fonts = 0;
    int m_curves = 0;
    std::unordered_set<std::string> m_figures;   // the names of the figures that can be placed
    std::string m_currentFigure;                 // the figure being written, placeable after it
    int m_currentType = 0;
};
