// The reference tables of the frame quantity dialog.
#include "slopeworks/frames/Com106RefData.h"

// Bar indexes of the deformed-bar table.
namespace {
constexpr int D10 = 0, D13 = 1, D16 = 2, D19 = 3;
}

// F200's main anchors are 750 mm long, as the grid shows and accepting takes them.
const ANCHOR_REF kAnchorRefs[kAnchorRefRows] = {
    {"F150", D16, 500, D10, 300},  {"F200", D16, 750, D10, 400},  {"F300", D19, 800, D13, 500},
    {"F400", D19, 800, D13, 700},  {"F500", D19, 1000, D16, 800}, {"F600", D19, 1000, D16, 800},
};

const char* const kKikakuFrameTypes[kKikakuRefRows] = {"F150", "F200", "F300", "F400"};
const char* const kMortarNames[kKikakuRefRows] = {"f'ck＝18N/mm2", "f'ck＝21N/mm2", "σck＝18N/mm2",
                                                  "σck＝21N/mm2"};
const char* const kMizukiriNames[kKikakuRefRows] = {"18-8-25", "18-8-40", "21-8-25", "21-8-40"};

const HOSEI_REF kHoseiRefs[kHoseiSources] = {
    {"フリーフレーム協会", "見積参考資料 平成10年度 P6", 0.35, 0.195, 0.25},
    {"(社) 全国特定法面保護協会", "吹付枠工 標準積算資料 平成9年5月 P10", 0.33, 0.18, 0.21},
};
const char* const kHoseiMaterials[3] = {"吹付モルタル", "型枠", "主鉄筋"};
const char* const kHoseiRemarks[3] = {"はね返り、凹凸部、混合損失等を含む。", "凹凸部、変形部、端部等を含む。",
                                      "重ね継手、凹凸部、端部切損等を含む。"};

CString HoseiCellText(double value)
{
    CString text;
    text.Format(" ＋ %g", value);
    return text;
}
