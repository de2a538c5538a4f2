// Fuzz target: the slope area command's settings read from the profile (CCom100::ReadProfile on any
// "Com100_Settei" section) by a program started afresh, with a drawing of four line types. Whatever the section holds, every number
// setting is finite, the row count at least 1, a line type -1 or above and the add checks 0 or 1;
// reading again changes nothing, and what WriteProfile writes reads back as the same settings.
#include "core/linetypes/LTypeArray.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ScratchProfile.h"
#include "slopeworks/area/Com100.h"
#include "platform/window/Application.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

CWinApp& App()
{
    return fuzz::ScratchProfileApp("com100.ini", "fuzzcom100");
}

int* const kInts[] = {
    &CCom100::defKeta1[0],    &CCom100::defKeta1[1],    &CCom100::defKeta1[2],    &CCom100::defKeta1[3],
    &CCom100::defKeta2[0],    &CCom100::defKeta2[1],    &CCom100::defKeta2[2],    &CCom100::defKeta2[3],
    &CCom100::defMarume[0],   &CCom100::defMarume[1],   &CCom100::defMarume[2],   &CCom100::defMarume[3],
    &CCom100::def5Tan[0],     &CCom100::def5Tan[1],     &CCom100::def5Tan[2],     &CCom100::def5Tan[3],
    &CCom100::defKakkoOn1,    &CCom100::defKakkoDisp1,  &CCom100::defKakkoPos,    &CCom100::defKakkoOn2,
    &CCom100::defKakkoDisp2,  &CCom100::defKakkoDisp3,  &CCom100::defCellTytle,   &CCom100::defHyouTytleOn,
    &CCom100::defCharSet,     &CCom100::defLayerNum1,   &CCom100::defLayerNum2,   &CCom100::defLayerNum3,
    &CCom100::defLayerNum4,   &CCom100::defLayerNum5,   &CCom100::defLayerNum6,   &CCom100::defLayerNum7,
    &CCom100::defMaxRow,      &CCom100::defCopyCtoA,
};
int* const kLineTypes[] = {&CCom100::defLType1, &CCom100::defLType2, &CCom100::defLType3,
                           &CCom100::defLType4, &CCom100::defLType5, &CCom100::defLType6};
double* const kDoubles[] = {&CCom100::defBangouSize, &CCom100::defZuTextW, &CCom100::defZuTextH,
                            &CCom100::defCellH,      &CCom100::defCellW,   &CCom100::defStrH,
                            &CCom100::defStrW};
CString* const kStrings[] = {&CCom100::defFont,      &CCom100::defLTypeStr1, &CCom100::defLTypeStr2,
                             &CCom100::defLTypeStr3, &CCom100::defLTypeStr4, &CCom100::defLTypeStr5,
                             &CCom100::defLTypeStr6};

struct Settings {
    std::vector<int> ints;
    std::vector<double> doubles;
    std::vector<std::string> strings;
    Com100AddChecks checks;

    bool operator==(const Settings& other) const
    {
        return ints == other.ints && doubles == other.doubles && strings == other.strings &&
               checks.drawing == other.checks.drawing && checks.table == other.checks.table;
    }
};

// The statics back at what they held when the program started, as in a program started afresh.
void Restore(const Settings& start)
{
    std::size_t i = 0;
    for (int* value : kInts)
        *value = start.ints[i++];
    for (int* value : kLineTypes)
        *value = start.ints[i++];
    i = 0;
    for (double* value : kDoubles)
        *value = start.doubles[i++];
    i = 0;
    for (CString* value : kStrings)
        *value = start.strings[i++].c_str();
}

Settings Current(const Com100AddChecks& checks)
{
    Settings now;
    for (int* value : kInts)
        now.ints.push_back(*value);
    for (int* value : kLineTypes)
        now.ints.push_back(*value);
    for (double* value : kDoubles)
        now.doubles.push_back(*value);
    for (CString* value : kStrings)
        now.strings.push_back(value->GetString());
    now.checks = checks;
    return now;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string path = App().GetProfilePath().str();
    fuzz::WriteFileBytes(path, text);

    static const Settings atStart = Current(Com100AddChecks());
    Restore(atStart);
    CLTypeArray table;
    for (int id = 0; id < 4; ++id)
        table.Add(new CLineType2(CString("type"), id, 1, RGB(id * 40, 0, 0), RGB(id * 40, 0, 0), id));
    Com100AddChecks checks;
    CCom100::ReadProfile(&table, &checks);
    const Settings read = Current(checks);
    for (double value : read.doubles)
        fuzz::Check(std::isfinite(value), "a number setting is not finite");
    fuzz::Check(CCom100::defMaxRow >= 1, "a table of fewer than one row a column");
    for (int* value : kLineTypes)
        fuzz::Check(*value >= -1, "a line type below -1");
    fuzz::Check((checks.drawing == 0 || checks.drawing == 1) && (checks.table == 0 || checks.table == 1),
                "an add check other than 0 or 1");

    CCom100::ReadProfile(&table, &checks);
    fuzz::Check(Current(checks) == read, "the settings read twice differ");

    // Written into a file that parses (a refused write leaves the file as it was), they read back.
    CCom100::WriteProfile(checks);
    CCom100::ReadProfile(&table, &checks);
    fuzz::Check(Current(checks) == read, "the settings written do not read back");
    table.InitLType();
    return 0;
}
