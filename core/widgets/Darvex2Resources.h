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

// ---- Colour palette popup --------------------------------------------------------------------------
constexpr UINT IDD_COLOR_PALETTE = 5100;
constexpr UINT IDC_PALETTE_FIRST_CELL = 5101;     // cells 0..19 are 5101..5120, row by row
constexpr UINT IDC_PALETTE_CUSTOM = 5121;         // "Color...": the system colour chooser
constexpr UINT IDC_PALETTE_NO_COLOR = 5122;

// ---- Layer icons (16 x 16) -------------------------------------------------------------------------
constexpr UINT IDB_LAYER_UNLOCKED = 137;          // open padlock: the layer is enabled
constexpr UINT IDB_LAYER_VISIBLE = 138;           // open eye
constexpr UINT IDB_LAYER_HIDDEN = 139;            // closed eye
constexpr UINT IDB_LAYER_LOCKED = 140;            // closed padlock: the layer is disabled
