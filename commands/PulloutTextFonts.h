// What the three leader text dialogs share: the font table their font combo lists, and the steps of
// their size spins.
#pragma once

#include "platform/base/String.h"

#include <vector>

class CComboBox;

// One face of the font table: its name and charset (-1 for the stroke font of entry 0).
struct PulloutFontEntry {
    CString name;
    int charset = -1;
};

// At most this many faces stand in the table.
constexpr int kPulloutFontTableMax = 300;
// The face of entry 0.
constexpr const char* kPulloutStrokeFontName = "ＭＳ ゴシック";

// The table as a dialog builds it when it opens: entry 0 is the stroke font, then one face per TrueType
// family the platform enumerates (the first of each name), in the platform's order.
std::vector<PulloutFontEntry> BuildPulloutFontTable();
// The combo filled with the table's names in table order (combo index = table index).
void FillPulloutFontCombo(CComboBox& combo, const std::vector<PulloutFontEntry>& table);
// The table index of a text's face: the entry with the name and charset, else the first with the name,
// else 0.
int FindPulloutFont(const std::vector<PulloutFontEntry>& table, const CString& name, int charset);

// Sizes the dialogs accept.
constexpr double kPulloutSizeMin = 0.1;
constexpr double kPulloutSizeMax = 9999.0;
constexpr double kPulloutSpaceMin = 0.0;
constexpr double kPulloutSpaceMax = 9999.0;
// The spins' integer ranges.
constexpr int kPulloutSizeSpinMin = 1;
constexpr int kPulloutSpaceSpinMin = 0;
constexpr int kPulloutSpinMax = 9999;

// A spin step of a character height or width: up by 0.5, down by 0.5 but never under 0.5; never above
// the accepted maximum.
double StepPulloutSize(double value, int up);
// A spin step of the character spacing: up by 0.1, down by 0.1 but never under 0; never above the
// accepted maximum.
double StepPulloutSpace(double value, int up);
// The integer part of a value as a spin position, within [low, high].
int PulloutSpinPosition(double value, int low, int high);
