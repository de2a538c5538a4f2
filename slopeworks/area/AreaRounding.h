// The rounding settings in force for the slope area texts. Every builder copies the site's four rounding
// tables here before it runs, and the texts of the triangles are made with them; they are process-wide
// and stay as the last build left them. Kinds index the tables: 0 measured sides, 1 measured area,
// 2 design sides, 3 design area.
#pragma once

#include "platform/base/String.h"

constexpr int kAreaKindSide = 0;
constexpr int kAreaKindArea = 1;
constexpr int kAreaKindDesignSide = 2;
constexpr int kAreaKindDesignArea = 3;
constexpr int kAreaKindCount = 4;

struct AreaRounding {
    int keta1[kAreaKindCount];     // decimals shown
    int keta2[kAreaKindCount];     // decimals kept when rounding
    int marume[kAreaKindCount];    // 0 up, 1 half up, 2 down
    int fiveTan[kAreaKindCount];   // 1 = steps of five in the last kept decimal
    // The area table leaves out its s column: s is rounded one decimal finer than the sides before the
    // area is taken from it.
    int finerS;
};

// Whether the area table leaves its s column out: any fourth-column title outside the five it has.
bool TableLeavesOutS(int cellTytle);

// The settings in force: until the first build 2 decimals shown and kept, rounding up, no steps of five,
// s not rounded.
AreaRounding& AreaRoundingInForce();

// A value of a kind as text, with the settings in force.
CString AreaKindString(double value, int kind);
// A value of a kind rounded to the decimals kept, with the settings in force.
double AreaKindRound(double value, int kind);
// The spaces that keep the decimal point of a value of kind under one of kind wider: as many as the
// decimals kind wider shows beyond those of kind (none when it shows no more).
CString AreaPadding(int wider, int kind);
