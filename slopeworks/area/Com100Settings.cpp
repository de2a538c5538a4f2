// The settings of the slope area command that live for the process, and the line-type settings turned
// into profile strings and back.
#include "slopeworks/area/Com100.h"

#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LineType2.h"

int CCom100::defKeta1[4] = {3, 2, 2, 2};
int CCom100::defKeta2[4] = {2, 2, 2, 2};
int CCom100::defMarume[4] = {0, 0, 0, 0};
int CCom100::def5Tan[4] = {0, 0, 0, 0};
double CCom100::defBangouSize = 3.5;
int CCom100::defKakkoOn1 = 1;
int CCom100::defKakkoDisp1 = 1;
double CCom100::defZuTextW = 2.5;
double CCom100::defZuTextH = 2.5;
int CCom100::defKakkoPos = 0;
double CCom100::defCellH = 6.0;
double CCom100::defCellW = 20.0;
double CCom100::defStrH = 2.5;
double CCom100::defStrW = 2.5;
int CCom100::defKakkoOn2 = 1;
int CCom100::defKakkoDisp2 = 1;
int CCom100::defKakkoDisp3 = 0;
int CCom100::defCellTytle = 0;
int CCom100::defHyouTytleOn = 1;
CString CCom100::defFont = "ＭＳ ゴシック";
int CCom100::defCharSet = 1;
int CCom100::defLType1 = 11;
int CCom100::defLType2 = 2;
int CCom100::defLType3 = 11;
int CCom100::defLType4 = 2;
int CCom100::defLType5 = 4;
int CCom100::defLType6 = 2;
int CCom100::defLayerNum1 = 2;
int CCom100::defLayerNum2 = 3;
int CCom100::defLayerNum3 = 4;
int CCom100::defLayerNum4 = 5;
int CCom100::defLayerNum5 = 6;
int CCom100::defLayerNum6 = 7;
int CCom100::defLayerNum7 = 8;
int CCom100::defMaxRow = 20;
int CCom100::defCopyCtoA = 1;
CString CCom100::defLTypeStr1;
CString CCom100::defLTypeStr2;
CString CCom100::defLTypeStr3;
CString CCom100::defLTypeStr4;
CString CCom100::defLTypeStr5;
CString CCom100::defLTypeStr6;
CBlockArray CCom100::trBlockArray;

namespace {

struct LineTypeSetting {
    int* index;
    CString* profile;
};

const LineTypeSetting kLineTypeSettings[] = {
    {&CCom100::defLType1, &CCom100::defLTypeStr1}, {&CCom100::defLType2, &CCom100::defLTypeStr2},
    {&CCom100::defLType3, &CCom100::defLTypeStr3}, {&CCom100::defLType4, &CCom100::defLTypeStr4},
    {&CCom100::defLType5, &CCom100::defLTypeStr5}, {&CCom100::defLType6, &CCom100::defLTypeStr6},
};

} // namespace

void CCom100::SetCom100LinetypeProfileStr(CLTypeArray* types)
{
    for (const LineTypeSetting& setting : kLineTypeSettings) {
        const int index = *setting.index;
        if (index == -1) {
            *setting.profile = kLayerLineTypeProfile;
            continue;
        }
        // An index past the table (a drawing of fewer line types) names no line type of it: the string
        // keeps the line type it named.
        if (types == nullptr || index < 0 || index >= types->GetSize())
            continue;
        CLineType2* lineType = types->GetLtype(index);
        if (lineType != nullptr)
            *setting.profile = lineType->MakeProfileString();
    }
}

void CCom100::SetCom100Linetypes(CLTypeArray* types)
{
    SetLinetypesFromStrings(types, false);
}

void CCom100::RestoreCom100Linetypes(CLTypeArray* types)
{
    SetLinetypesFromStrings(types, true);
}

void CCom100::SetLinetypesFromStrings(CLTypeArray* types, bool keepUnnamed)
{
    if (types == nullptr)
        return;
    for (const LineTypeSetting& setting : kLineTypeSettings) {
        if (*setting.profile == kLayerLineTypeProfile) {
            *setting.index = -1;
            continue;
        }
        if (keepUnnamed && setting.profile->IsEmpty())
            continue;
        // A string of any text reads as some line type; the one searched for is what that line type's
        // own string reads as, so that the string rebuilt below finds it again.
        CLineType2 read(*setting.profile);
        auto* lineType = new CLineType2(read.MakeProfileString());
        const int found = types->SerchIndex(lineType, 0, 1, 1);
        if (found >= 0) {
            *setting.index = found;
            delete lineType;
        } else {
            *setting.index = static_cast<int>(types->Add(lineType));
        }
    }
    SetCom100LinetypeProfileStr(types);
}
