// The markers that stand for a missing value in the slope-works data, their grids and their fields. A
// marker is compared exactly.
#pragma once

#include "platform/base/Types.h"

// A double that holds no value: written into a grid as the empty text; what an empty number field reads.
inline constexpr double kNoValueDouble = -9e32;
// An int of a grid cell that holds no value: written as the empty text; what an empty cell reads as
// where the caller names no default of its own.
inline constexpr int kNoValueCellInt = -32768;
// An int that holds no value in the data and what an empty integer field reads.
inline constexpr LONG kNoValueInt = -2147483647 - 1;
// What an empty spreadsheet cell's value reads as a number (CSpreadSheet6::GetCellDouble): the
// single-precision image of -9e20 the control gives, neither -9e20 nor kNoValueDouble.
inline constexpr double kEmptyCellDouble = -8.999999828524175e20;
