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

// ---- Line-type dialogs -----------------------------------------------------------------------------
constexpr UINT IDD_LTYPE_LIST = 236;              // "線種の設定"
constexpr int IDC_LTYPE_LIST = 1200;
constexpr int IDC_LTYPE_CHANGE = 1015;            // "変更"
constexpr int IDC_LTYPE_ADD = 1001;               // "<< 追加"
constexpr int IDC_LTYPE_DELETE = 1002;            // ">> 削除"
constexpr int IDC_LTYPE_ADOPT = 1003;             // "この設定を 新規図面で採用する。"

constexpr UINT IDD_LTYPE_DETAIL = 133;            // "線種の詳細設定"
constexpr int IDC_LTYPE_NAME = 1006;
constexpr int IDC_LTYPE_WIDTH = 1004;
constexpr int IDC_LTYPE_STYLE = 1005;
constexpr int IDC_LTYPE_STYLE_DETAIL = 1018;      // "スタイルの詳細"
constexpr int IDC_LTYPE_STD_COLOR = 1027;
constexpr int IDC_LTYPE_REV_COLOR = 1028;

constexpr UINT IDD_LTYPE_STYLE = 135;             // "スタイルの詳細"
constexpr int IDC_LTYPE_L1 = 1019;
constexpr int IDC_LTYPE_S1 = 1020;
constexpr int IDC_LTYPE_L2 = 1021;
constexpr int IDC_LTYPE_S2 = 1022;
constexpr int IDC_LTYPE_L3 = 1023;
constexpr int IDC_LTYPE_S3 = 1024;
constexpr int IDC_LTYPE_PREVIEW = 1025;
