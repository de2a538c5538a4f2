// Resource ids of the frame length labels and the frame quantity setting: their dialog templates, the
// controls and the host's guide strings they load.
#pragma once

#include "platform/base/Types.h"

// ---- "枠長の表示" (CCom103_Dlg) --------------------------------------------------------------------
constexpr UINT IDD_COM103 = 223;
constexpr int IDC_COM103_HEIGHT = 1001;       // edit "文字高さ"
constexpr int IDC_COM103_ONEPOINT = 1002;     // check: one label for all lines
constexpr int IDC_COM103_FONT = 1057;         // drop-down list of fonts
constexpr int IDC_COM103_WIDTH = 1095;        // edit "文字 幅"
constexpr int IDC_COM103_HANARE = 1097;       // edit "端点からの離れ"
constexpr int IDC_COM103_GRID = 1131;         // the numbering style grid
constexpr int IDC_COM103_RESET = 1132;        // button "リセット"
constexpr int IDC_COM103_BALLOON = 1140;      // drop-down list of balloon shapes
constexpr int IDC_COM103_MARUME = 1142;       // button "丸めの設定"
constexpr int IDC_COM103_KAKKO = 1143;        // check: the bracketed second line

// ---- "丸めの設定" (CCom103_Dlg2) -------------------------------------------------------------------
constexpr UINT IDD_COM103_MARUME = 157;
constexpr int IDC_MARUME_KETA = 1026;         // edit "表示ケタ数"
constexpr int IDC_MARUME_UP = 1028;           // radio "切り上げ" (the group's first)
constexpr int IDC_MARUME_HALF = 1029;         // radio "四捨五入"
constexpr int IDC_MARUME_DOWN = 1030;         // radio "切り捨て"
constexpr int IDC_MARUME_TAB = 1116;          // tab control: the length, the bracketed length

// ---- "ﾌﾚｰﾑの数量集計" (CCom105_Dlg2) ---------------------------------------------------------------
constexpr UINT IDD_COM105 = 155;
constexpr int IDC_COM105_SUMMARY = 1084;      // static: what was counted
constexpr int IDC_COM105_MODE_H = 1133;       // radio "横枠長の合計として登録" (the group's first)
constexpr int IDC_COM105_MODE_V = 1134;       // radio "縦枠長の合計として登録"
constexpr int IDC_COM105_MODE_NONE = 1135;    // radio "登録しない"
constexpr int IDC_COM105_FRAMES = 1136;       // grid of the frame rows
constexpr int IDC_COM105_COUNTS = 1137;       // grid of the counts
constexpr int IDC_COM105_TOTAL = 1138;        // static: the total line
constexpr int IDC_COM105_COPY = 1141;         // button "(長さ)　へコピー"
constexpr int IDC_COM105_MARUME = 1142;       // button "設定"
constexpr int IDC_COM105_KAKKO = 1144;        // check "(長さ) あり"
constexpr int IDC_COM105_ADD_TABLE = 1145;    // check: add the table to the drawing

// The host's guide strings.
constexpr UINT IDS_COM103_GUIDE_SETTINGS = 33128;
constexpr UINT IDS_COM103_GUIDE_SELECT = 33129;
constexpr UINT IDS_COM103_GUIDE_PLACE = 33130;
constexpr UINT IDS_COM105_GUIDE_DIALOG = 33133;
constexpr UINT IDS_COM105_GUIDE_PLACE = 33152;
