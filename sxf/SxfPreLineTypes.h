// The pitches of the predefined SXF line types, codes 1-15 in order, as files are written with them.
#pragma once

struct SxfPreLineTypePattern {
    int count;
    double pitch[8];
};

inline constexpr SxfPreLineTypePattern kSxfPreLineTypePatterns[15] = {
    {0, {}},
    {2, {6.0, 1.5}},
    {2, {6.0, 6.0}},
    {4, {12.0, 1.5, 0.25, 1.5}},
    {6, {12.0, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {8, {12.0, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {2, {0.25, 1.5}},
    {4, {12.0, 1.5, 3.5, 1.5}},
    {6, {12.0, 1.5, 3.5, 1.5, 3.5, 1.5}},
    {4, {6.0, 1.5, 0.25, 1.5}},
    {6, {6.0, 1.5, 6.0, 1.5, 0.25, 1.5}},
    {6, {6.0, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {8, {6.0, 1.5, 6.0, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {8, {6.0, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {10, {}},   // stored without pitches
};
