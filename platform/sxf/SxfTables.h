// The SXF tables' fixed parts: the predefined colour and line-type names with their codes, the
// predefined widths, where user entries start and how many entries each table holds at most.
#pragma once

// Predefined colours, codes 1-16 in this order.
constexpr int kSxfPreColours = 16;
inline constexpr const char* kSxfPreColourNames[kSxfPreColours] = {
    "black",    "red",   "green",  "blue",       "yellow",    "magenta",  "cyan",      "white",
    "deeppink", "brown", "orange", "lightgreen", "lightblue", "lavender", "lightgray", "darkgray"};

// Predefined line types, codes 1-15 in this order; user line types start at 17 (16 is never defined).
constexpr int kSxfPreLineTypes = 15;
inline constexpr const char* kSxfPreLineTypeNames[kSxfPreLineTypes] = {
    "continuous",
    "dashed",
    "dashed spaced",
    "long dashed dotted",
    "long dashed double-dotted",
    "long dashed triplicate-dotted",
    "dotted",
    "chain",
    "chain double dash",
    "dashed dotted",
    "double-dashed dotted",
    "dashed double-dotted",
    "double-dashed double-dotted",
    "dashed triplicate-dotted",
    "double-dashed triplicate-dotted"};

// Predefined widths (mm), codes 1-9; code 10 is the end marker -9.9 of the writer's width list, which
// is never a table row; user widths start at 11.
constexpr int kSxfPreWidths = 9;
inline constexpr double kSxfPreWidthValues[kSxfPreWidths] = {0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};
constexpr double kSxfWidthEndMarker = -9.9;
constexpr int kSxfWidthEndMarkerCode = 10;

constexpr int kSxfFirstUserColour = 17;
constexpr int kSxfFirstUserLineType = 17;
constexpr int kSxfFirstUserWidth = 11;

// The most entries a table holds (its highest code).
constexpr int kSxfMaxLayers = 256;
constexpr int kSxfMaxColours = 256;
constexpr int kSxfMaxLineTypes = 32;
constexpr int kSxfMaxWidths = 32;
// A user line type holds at most eight pitches.
constexpr int kSxfMaxPitches = 8;
