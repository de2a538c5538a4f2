// Resource ids of the slope frames from centre lines: its two dialog templates, their controls and the
// host's guide strings it loads.
#pragma once

#include "platform/base/Types.h"

// ---- "フレームの設定" (CCom101_Dlg) --------------------------------------------------------------
constexpr UINT IDD_COM101_FRAME = 229;
constexpr int IDC_COM101_ANCHOR = 1002;        // check "アンカー点"
constexpr int IDC_COM101_HANTI = 1004;         // check "ハンチフレーム"
constexpr int IDC_COM101_WIDTH = 1005;         // editable combo of the frame width
constexpr int IDC_COM101_MIZUKIRI = 1006;      // check "水切りコンクリート線"
constexpr int IDC_COM101_GRID_MARK = 1082;     // check "格子点マークを作成"
constexpr int IDC_COM101_OPTIONS = 1092;       // push button "ｵﾌﾟｼｮﾝの詳細"

// ---- "ﾌﾚｰﾑのｵﾌﾟｼｮﾝ" (CCom101_Dlg2) ---------------------------------------------------------------
constexpr UINT IDD_COM101_OPTIONS = 232;
constexpr int IDC_COM101_ANC_DIAMETER = 1001;
constexpr int IDC_COM101_MIZUKIRI_HEIGHT = 1002;
constexpr int IDC_COM101_HANTI_SIZE = 1003;
constexpr int IDC_COM101_GRID_LAYER = 1088;
constexpr int IDC_COM101_ANC_LTYPE = 1091;
constexpr int IDC_COM101_GRID_LTYPE = 1092;
constexpr int IDC_COM101_MIZUKIRI_LTYPE = 1093;
constexpr int IDC_COM101_SUB_ANC = 1122;       // check "補助アンカーあり"

// The host's guide strings: while picking, and once the selection is taken.
constexpr UINT IDS_COM101_GUIDE_PICK = 33121;
constexpr UINT IDS_COM101_GUIDE_SETTINGS = 33122;
