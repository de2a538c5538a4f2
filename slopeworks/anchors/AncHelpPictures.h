// The two pictures of the anchor help dialogs, drawn in code: bitmap 205, an anchor in section beside
// the length formulas, and bitmap 214, a layout plan with input and interpolated anchors.
#pragma once

#include "platform/window/Resources.h"

constexpr UINT IDB_ANC_SECTION = 205;
constexpr UINT IDB_ANC_HOKAN_PLAN = 214;

BitmapResource AncSectionPicture();
BitmapResource AncHokanPlanPicture();
