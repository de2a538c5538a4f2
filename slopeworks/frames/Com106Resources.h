// Resource ids of the frame quantity table: the input dialog, its four reference dialogs and the figure
// of the explanation, with their controls. The frames floor registers the templates in darvex5's module.
#pragma once

#include "platform/base/Types.h"

// ---- The input dialog "フレームの数量表" ------------------------------------------------------------
constexpr UINT IDD_COM106_DLG3 = 158;
constexpr int IDC_WAKU_LA = 1155;
constexpr int IDC_WAKU_LB = 1156;
constexpr int IDC_WAKU_N = 1157;
constexpr int IDC_WAKU_WIDTH = 1158;
constexpr int IDC_WAKU_HEIGHT = 1163;
constexpr int IDC_WAKU_FUKITSUKE = 1169;     // check: sprayed material
constexpr int IDC_WAKU_MORTAR = 1202;
constexpr int IDC_WAKU_MORTAR_REF = 1185;
constexpr int IDC_WAKU_REBAR = 1160;         // combo: main bar
constexpr int IDC_WAKU_WM = 1192;
constexpr int IDC_WAKU_NM = 1193;
constexpr int IDC_WAKU_HOSEI = 1165;         // check: corrections
constexpr int IDC_WAKU_HOSEI_REF = 1178;
constexpr int IDC_WAKU_K = 1203;
constexpr int IDC_WAKU_KT = 1191;
constexpr int IDC_WAKU_KM = 1194;
constexpr int IDC_WAKU_ANCHOR = 1175;        // check: anchors
constexpr int IDC_WAKU_ANCHOR_REF = 1161;
constexpr int IDC_WAKU_MAIN_BAR = 1172;      // combo
constexpr int IDC_WAKU_MAIN_LEN = 1195;
constexpr int IDC_WAKU_NA = 1196;
constexpr int IDC_WAKU_SUB_BAR = 1177;       // combo
constexpr int IDC_WAKU_SUB_LEN = 1197;
constexpr int IDC_WAKU_NB = 1198;
constexpr int IDC_WAKU_WAKUNAI = 1180;       // check: area inside the frames
constexpr int IDC_WAKU_AO = 1199;
constexpr int IDC_WAKU_MIZUKIRI = 1181;      // check: drip concrete
constexpr int IDC_WAKU_GRADIENT = 1200;
constexpr int IDC_WAKU_ANGLE = 1201;
constexpr int IDC_WAKU_LF = 1168;
constexpr int IDC_WAKU_MIZUKIRI_SPEC = 1204;
constexpr int IDC_WAKU_MIZUKIRI_REF = 1186;
constexpr int IDC_WAKU_KAISETU = 1187;       // the coloured button of the explanation

// ---- "主・補助アンカーの参考値" ------------------------------------------------------------------------
constexpr UINT IDD_COM106_DLG3_2 = 162;
constexpr int IDC_ANCHOR_REF_GRID = 1166;

// ---- "規格名の参考値" -------------------------------------------------------------------------------
constexpr UINT IDD_COM106_SANKIKAKU = 164;
constexpr int IDC_KIKAKU_MORTAR_GRID = 1184;
constexpr int IDC_KIKAKU_MIZUKIRI_GRID = 1186;

// ---- "控除延長の解説" and its figure ---------------------------------------------------------------
constexpr UINT IDB_COM106_KAISETU = 166;
constexpr UINT IDD_COM106_KAISETU = 167;
constexpr int IDC_KAISETU_FIGURE = 1205;     // owner-drawn: the figure of bitmap 166

// ---- "補正係数の参考値" -----------------------------------------------------------------------------
constexpr UINT IDD_COM106_SANHOSEI = 169;
constexpr int IDC_HOSEI_SOURCE = 1190;       // combo
constexpr int IDC_HOSEI_DOCUMENT = 1191;     // the document of the source
constexpr int IDC_HOSEI_GRID0 = 1188;
constexpr int IDC_HOSEI_GRID1 = 1189;
