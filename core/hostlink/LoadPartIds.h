// The parts library dialog's template, which the host keeps among its resources, and the ids of its
// controls, which the dialog of the command library reads.
#pragma once

#include "platform/base/Types.h"

constexpr UINT IDD_CAD_LOADPART = 166;

constexpr int IDC_LOADPART_SCROLL = 1062;         // the top row shown
constexpr int IDC_LOADPART_PREVIEW0 = 1067;       // upper row, left
constexpr int IDC_LOADPART_PREVIEW1 = 1057;       // upper row, right
constexpr int IDC_LOADPART_PREVIEW2 = 1058;       // lower row, left
constexpr int IDC_LOADPART_PREVIEW3 = 1059;       // lower row, right
constexpr int IDC_LOADPART_NAME0 = 1063;          // names under the cells, 1063 to 1066 in cell order
constexpr int IDC_LOADPART_ZOOM = 1087;           // the zoom, "100%"
constexpr int IDC_LOADPART_DELETE = 1072;         // "削除"
constexpr int IDC_LOADPART_BROWSE = 1078;         // "参照..."
constexpr int IDC_LOADPART_FOLDER = 1079;         // "ﾌｫﾙﾀﾞ : " and the folder listed
