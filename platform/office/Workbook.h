// The workbook engine: Office Open XML workbooks (.xlsx) opened, edited cell by cell and saved, for the
// spreadsheet automation (Excel.h). The engine lives in a module of its own, libplatform_office.so, that
// the layer opens the first time a workbook is opened, so that programs which never write a workbook do
// not load libzip and libxml2.
//
// What the engine keeps and what it edits: every part of the package it does not edit is saved byte for
// byte. It edits worksheets (numbers, shared and inline strings, style indexes, formulas, merged ranges,
// the selection), the anchors of a sheet's drawing and the chart objects in it; on saving it drops the
// calculation chain and asks for a full recalculation when the workbook is next opened, since the values
// cached beside formulas are no longer current.
#pragma once

#include "platform/base/Exception.h"

#include <cstddef>
#include <memory>
#include <string>

// What the engine takes from a package; a package beyond any of them is refused as a whole.
struct WorkbookCeilings {
    static constexpr size_t kMaxPackageBytes = 32u << 20;    // the file itself
    static constexpr size_t kMaxParts = 10000;              // entries of the package
    static constexpr size_t kMaxUnpackedBytes = 48u << 20;  // all parts unpacked
    static constexpr int kMaxRows = 1048576;                // row numbers 1..kMaxRows
    static constexpr int kMaxColumns = 16384;               // columns A..XFD
    // The elements of the XML parts the engine reads into documents (content types, relationships, the
    // workbook, its worksheets and their drawings), with the attributes, comments and instructions they
    // hold, all parts together: a document costs memory by its nodes rather than its bytes (about 130
    // bytes a node, about twice that for an attribute with its value), and a few bytes a node fit many
    // millions into kMaxUnpackedBytes.
    static constexpr size_t kMaxElements = 1000000;
    // The attributes of one element: the XML reader compares each with those before it.
    static constexpr size_t kMaxAttributes = 256;
    // The most elements and attributes that one cell costs the reader as the engine writes it: a text
    // with a style in a row of its own, <row r><c r s t><is><t xml:space>.
    static constexpr size_t kMostNodesOfAWrittenCell = 9;
    // The cells of all worksheets, read or written: a workbook filled to it, even with its heaviest
    // cells, keeps within nine tenths of kMaxElements and so opens again beside its template's other
    // parts (the check sheet's template holds about 16,000 elements).
    static constexpr size_t kMaxCells = 100000;
};
static_assert(WorkbookCeilings::kMaxCells * WorkbookCeilings::kMostNodesOfAWrittenCell <=
              WorkbookCeilings::kMaxElements / 10 * 9);

// A block of cells, columns and rows from 1, corners in any order.
struct CellRange {
    int col1 = 1;
    int row1 = 1;
    int col2 = 1;
    int row2 = 1;
};

// A refused package, or an edit or a save the engine cannot make; the reason in English.
class CWorkbookException : public CException {
public:
    explicit CWorkbookException(std::string reason);
    std::string Describe() const override;

    std::string m_reason;
};

// One open workbook. Sheets are counted from 1 in the workbook's order; texts are UTF-8.
class IWorkbook {
public:
    virtual ~IWorkbook() = default;

    virtual int SheetCount() const = 0;
    virtual std::string SheetName(int sheet) const = 0;

    // A number or a text into every cell of the range (a text as an inline string); a formula there is
    // replaced. The cell keeps its style. A write, or a paste, whose new cells would take the workbook
    // beyond kMaxCells cells is refused.
    virtual void SetNumber(int sheet, const CellRange& range, double value) = 0;
    virtual void SetText(int sheet, const CellRange& range, const std::string& text) = 0;
    // Takes the range's cells, with their values, styles and formulas and the merged ranges inside it,
    // for Paste.
    virtual void Copy(int sheet, const CellRange& range) = 0;
    // The copied block with its top-left cell at (col, row): the cells there replaced, relative
    // references of formulas moved by the distance, merged ranges moved along. Nothing copied: refused.
    virtual void Paste(int sheet, int col, int row) = 0;
    // Removes the cells and moves the cells below them in the same columns up: merged ranges and drawing
    // anchors go along, references into the removed cells become #REF!, references below them move up.
    virtual void DeleteShiftUp(int sheet, const CellRange& range) = 0;
    // The sheet's selection and active cell.
    virtual void Select(int sheet, const CellRange& range) = 0;
    // The chart object of that name in the sheet's drawing; deleting takes its chart part and the parts
    // and relationships only it used. An unknown name is refused.
    virtual bool HasChart(int sheet, const std::string& name) = 0;
    virtual void DeleteChart(int sheet, const std::string& name) = 0;
    // The package as edited, written through a temporary file renamed over path. A package the engine
    // would not open again (beyond a ceiling of WorkbookCeilings) is refused, and nothing is written.
    virtual void SaveAs(const std::string& path) = 0;
    // The package as edited, as bytes; refused as SaveAs.
    virtual std::string SaveToBytes() = 0;
};

// The module's entry point, exported as C under CWorkbookModule::kEntry: the workbook in the bytes (the
// caller owns it), or null with the reason in *reason.
using WorkbookOpener = IWorkbook* (*)(const void* bytes, size_t size, std::string* reason);

class CWorkbookModule {
public:
    static constexpr const char* kFileName = "libplatform_office.so";
    static constexpr const char* kEntry = "ZelvaOpenWorkbook";

    // The workbook in the bytes, the module loaded first; throws CWorkbookException for a package the
    // engine refuses or a module that cannot be loaded.
    static std::unique_ptr<IWorkbook> Open(const void* bytes, size_t size);
    // The workbook in the file (at most kMaxPackageBytes).
    static std::unique_ptr<IWorkbook> OpenFile(const std::string& path);
    // For tests: the module file to load from now on (empty: beside libplatform.so again).
    static void UseFile(const std::string& path);
};
