// Numbers printed in fixed-point notation with a count of decimals, as every table, label and grid cell
// of the slope-works dialogs shows them. The count comes from settings a user may type unbounded, so
// every text darvex5 builds from a count of decimals takes it through here: below 0 counts as 0, above
// kMaxFormatDecimals as kMaxFormatDecimals.
#pragma once

#include "platform/base/String.h"

// The most decimals a number is printed with: beyond the digits a double holds, and small enough that
// a text stays a line of a table.
inline constexpr int kMaxFormatDecimals = 20;

// The count of decimals held within 0 .. kMaxFormatDecimals.
int FormatDecimals(int decimals);
// value with exactly FormatDecimals(decimals) decimals ("%.Nlf"; 0 decimals prints no decimal point).
CString FixedText(double value, int decimals);
