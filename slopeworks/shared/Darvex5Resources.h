// Resource ids of the darvex5 library's shared pieces (dialog templates and their controls); the library
// registers its resources in the resource chain, under one module name, when it is loaded. Each floor of
// slopeworks/ registers its own templates under that name.
#pragma once

#include "platform/base/Types.h"

// The name of the library's module in the resource chain.
inline constexpr const char* kDarvex5ResourceModule = "darvex5";

// ---- Calculation progress dialog ("集計中") -------------------------------------------------------
constexpr UINT IDD_CALC_PROGRESS = 210;
constexpr int IDC_CALC_PROGRESS_BAR = 1338;
constexpr int IDC_CALC_STATUS = 1339;          // the remaining time, or the notice that the range grew
constexpr int IDC_CALC_PERCENT = 1340;
