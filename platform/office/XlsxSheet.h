// One worksheet of the workbook engine: its XML part with the cells taken out into rows of cells and its
// merged ranges into a list, edited there and put back when the part is written.
#pragma once

#include "platform/office/Workbook.h"
#include "platform/office/XlsxPackage.h"
#include "platform/office/XlsxReferences.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

struct XlsxCell {
    std::string style;          // the style index ("s"), empty for none
    std::string type;           // "t": empty (number), "s", "str", "inlineStr", "b", "e"
    std::string value;          // the text of <v>
    std::string inlineText;     // the text of <is> for "inlineStr"
    bool hasFormula = false;
    std::string formula;        // without "="; shared formulas expanded
    std::string formulaType;    // "array" or empty
    std::string formulaRef;     // the range of an array formula
};

struct XlsxRow {
    std::vector<std::pair<std::string, std::string>> attributes;   // "r" and "spans" left out
    std::map<int, XlsxCell> cells;
};

// The cells of a copied block, relative to its top-left cell, with the merged ranges inside it.
struct XlsxBlock {
    int col = 0;     // where it was copied from
    int row = 0;
    int cols = 0;
    int rows = 0;
    std::map<std::pair<int, int>, XlsxCell> cells;   // (row, col) from 0
    std::vector<CellRange> merges;                   // from 0
};

class XlsxSheet {
public:
    // Takes the cells and merged ranges out of the document; cellRoom is what all sheets may still hold,
    // used up by the cells read and by the cells each edit adds (and given back by those it removes):
    // it outlives the sheet. Throws CWorkbookException for cells beyond the ceilings.
    XlsxSheet(std::string name, std::string part, XmlDoc doc, size_t& cellRoom);

    const std::string& Name() const { return m_name; }
    const std::string& Part() const { return m_part; }

    void SetNumber(const CellRange& range, double value);
    void SetText(const CellRange& range, const std::string& text);
    XlsxBlock Copy(const CellRange& range) const;
    void Paste(const XlsxBlock& block, int col, int row);
    // The cells removed and those below moved up; merged ranges go along (one that lies partly inside
    // is refused, as the spreadsheet application refuses it).
    void DeleteShiftUp(const CellRange& range);
    // Every formula of the sheet through the edit (this sheet's name for references that name none).
    void EditFormulas(const ReferenceEdit& edit);
    void Select(const CellRange& range);

    // The part's XML with the cells and merged ranges put back.
    std::string Write();

private:
    XlsxCell& CellAt(int col, int row);
    void Load();
    // The cells of the sheet in the range.
    size_t CellsIn(const CellRange& range) const;
    // An edit that leaves after cells where before stood: refused when the cells it adds are more than
    // the workbook may still take, else they are taken (or the ones it removes given back).
    void TakeCells(size_t before, size_t after);
    // A range written cell by cell, its cells taken.
    CellRange WrittenRange(const CellRange& range);

    std::string m_name;
    std::string m_part;
    XmlDoc m_doc;
    size_t& m_cellRoom;
    xmlNode* m_sheetData = nullptr;   // emptied; its rows are written from m_rows
    std::string m_prefix;             // the namespace prefix of the worksheet's elements, with its ':'
    std::map<int, XlsxRow> m_rows;
    std::vector<CellRange> m_merges;
};

// The range with col1 <= col2 and row1 <= row2, checked against the ceilings.
CellRange NormalRange(const CellRange& range);
