// The leader dialogs' font table and size spin steps.
#include "commands/PulloutTextFonts.h"

#include "platform/controls/ComboBox.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/window/Application.h"

#include <algorithm>
#include <cmath>

namespace {

// Supplies the leader dialogs with a font table, the lookup of a face in it, and clamped steps for
// sizes and spacing. The combo is filled in table order, so its index serves directly as a table
// index. The stroke font is always entry 0, which makes 0 a valid fallback when a face is not
// found.
constexpr double kSizeStep = 0.5;
constexpr double kSizeFloor = 0.5;
constexpr double kSpaceStep = 0.1;

} // namespace

std::vector<PulloutFontEntry> BuildPulloutFontTable()
{
    std::vector<PulloutFontEntry> table;
    table.push_back({kPulloutStrokeFontName, -1});
    std::vector<CString> seen;
    for (const FontFamilyInfo& family : GetFontFamilies()) {
        // Entry 0 counts towards the limit, so at most 299 TrueType families follow it.
        if ((int)table.size() >= kPulloutFontTableMax)
            break;
        if ((family.fontType & TRUETYPE_FONTTYPE) == 0)
            continue;
        if (std::find(seen.begin(), seen.end(), family.faceName) != seen.end())
            continue;
        seen.push_back(family.faceName);
        table.push_back({family.faceName, (int)family.charSet});
    }
    return table;
}

void FillPulloutFontCombo(CComboBox& combo, const std::vector<PulloutFontEntry>& table)
{
    if (combo.m_hWnd == nullptr)
        return;
    combo.ResetContent();
    for (const PulloutFontEntry& entry : table)
        combo.AddString(entry.name);
}

int FindPulloutFont(const std::vector<PulloutFontEntry>& table, const CString& name, int charset)
{
    int byName = -1;
    for (int i = 0; i < (int)table.size(); ++i) {
        if (table[i].name != name)
            continue;
        if (table[i].charset == charset)
            return i;
        // Remembers the first match by name while the scan goes on for one whose charset fits too.
        if (byName < 0)
            byName = i;
    }
    return byName >= 0 ? byName : 0;
}

double StepPulloutSize(double value, int up)
{
    if (up)
        return std::min(value + kSizeStep, kPulloutSizeMax);
    // From 1.2 a step down gives 0.7; from 0.8 it would give 0.3, so the floor of 0.5 is returned.
    return value - kSizeStep > kSizeFloor ? std::min(value - kSizeStep, kPulloutSizeMax) : kSizeFloor;
}

double StepPulloutSpace(double value, int up)
{
    if (up)
        return std::min(std::max(value, kPulloutSpaceMin) + kSpaceStep, kPulloutSpaceMax);
    return value - kSpaceStep > 0.0 ? std::min(value - kSpaceStep, kPulloutSpaceMax) : 0.0;
}

int PulloutSpinPosition(double value, int low, int high)
{
    // The range is checked before the cast, because converting NaN or an out-of-range double to
    // int is undefined. A value of 2.7 gives 2.
    if (!std::isfinite(value))
        return low;
    const double whole = std::floor(value);
    if (whole < low)
        return low;
    if (whole > high)
        return high;
    return (int)whole;
}
