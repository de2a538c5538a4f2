// The reference values the frame quantity dialog offers: the anchors of each frame type, the names of
// the mortar and drip-concrete specs, the correction coefficients of two sources, and the size
// of the explanation's figure. The reference grids are written from these tables.
#pragma once

#include "platform/base/String.h"

// One frame type's anchors: deformed-bar indexes and lengths in millimetres.
struct ANCHOR_REF {
    const char* frameType;
    int mainBar;
    int mainLength;
    int subBar;
    int subLength;
};
inline constexpr int kAnchorRefRows = 6;
extern const ANCHOR_REF kAnchorRefs[kAnchorRefRows];

inline constexpr int kKikakuRefRows = 4;
extern const char* const kKikakuFrameTypes[kKikakuRefRows];
extern const char* const kMortarNames[kKikakuRefRows];
extern const char* const kMizukiriNames[kKikakuRefRows];

// One source of the correction coefficients.
struct HOSEI_REF {
    const char* source;
    const char* document;
    double k;    // sprayed mortar
    double kt;   // formwork
    double km;   // main reinforcement
};
inline constexpr int kHoseiSources = 2;
extern const HOSEI_REF kHoseiRefs[kHoseiSources];
extern const char* const kHoseiMaterials[3];
extern const char* const kHoseiRemarks[3];
// A coefficient as its grid shows it: " ＋ 0.35".
CString HoseiCellText(double value);

// The figure of bitmap 166 in pixels.
inline constexpr int kKaisetuFigureWidth = 420;
inline constexpr int kKaisetuFigureHeight = 230;
