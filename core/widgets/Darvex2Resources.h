// Resource ids of the darvex2 library (string table, dialog templates and their controls); the library
// registers these resources in the resource chain when it is loaded.
#pragma once

#include "platform/base/Types.h"

// The name of the library's module in the resource chain.
inline constexpr const char* kDarvex2ResourceModule = "darvex2";

// ---- String table ----------------------------------------------------------------------------------
// The product name, the caption of the progress dialog when its caller names none.
constexpr UINT IDS_PRODUCT_NAME = 1;

// ---- Progress dialog -------------------------------------------------------------------------------
constexpr UINT IDD_PROGRESS = 234;
constexpr int IDC_PROGRESS_BAR = 1003;
constexpr int IDC_PROGRESS_PERCENT = 1004;
constexpr int IDC_PROGRESS_STATUS = 1005;
