// A1 cell references of the workbook engine: names of cells and columns, and the references inside a
// formula found and rewritten.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// "B12" or "$B$12" into a column and a row from 1 (within the engine's ceilings); false for anything else.
bool ParseCellName(std::string_view text, int& col, int& row, bool* colAbsolute = nullptr,
                   bool* rowAbsolute = nullptr);
// "B12:Z13" or one cell; false for anything else.
bool ParseRangeName(std::string_view text, int& col1, int& row1, int& col2, int& row2);
std::string ColumnName(int col);
std::string CellName(int col, int row);

// One reference of a formula: the sheet it names (empty when it names none), its cell and which parts are
// absolute. The edit moves the cell and returns true, or returns false to make it #REF!.
using ReferenceEdit = std::function<bool(const std::string& sheet, int& col, int& row, bool colAbsolute,
                                         bool rowAbsolute)>;
// The formula with each A1 reference passed through the edit; texts in quotes, quoted sheet names and
// names of functions are left alone.
std::string EditReferences(std::string_view formula, const ReferenceEdit& edit);
// The relative parts of every reference moved by the distance (as a copied formula moves); a reference
// that leaves the sheet becomes #REF!.
std::string MoveReferences(std::string_view formula, int rows, int cols);
