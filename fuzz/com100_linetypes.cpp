// Fuzz target: the slope area command's line-type settings from their six profile strings
// (CCom100::SetCom100Linetypes), as the host restores them from its profile. Whatever the strings hold,
// every setting becomes -1 or an index inside the drawing's line-type table (a line type the table lacks
// is appended to it), and the strings rebuilt from the settings give the same indices again.
//
// Input: the six strings, one a line (a missing line leaves its string empty).
#include "core/linetypes/LTypeArray.h"
#include "fuzz/FuzzSupport.h"
#include "slopeworks/area/Com100.h"

#include <string_view>

namespace {

int* const kIndices[6] = {&CCom100::defLType1, &CCom100::defLType2, &CCom100::defLType3,
                          &CCom100::defLType4, &CCom100::defLType5, &CCom100::defLType6};
CString* const kStrings[6] = {&CCom100::defLTypeStr1, &CCom100::defLTypeStr2, &CCom100::defLTypeStr3,
                              &CCom100::defLTypeStr4, &CCom100::defLTypeStr5, &CCom100::defLTypeStr6};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    for (CString* text : kStrings) {
        const size_t end = input.find('\n');
        *text = CString(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    CLTypeArray table;
    for (int id = 0; id < 4; ++id)
        table.Add(new CLineType2(CString("type"), id, 1, RGB(id * 40, 0, 0), RGB(id * 40, 0, 0), id));
    CCom100::SetCom100Linetypes(&table);
    int first[6];
    for (int i = 0; i < 6; ++i) {
        first[i] = *kIndices[i];
        fuzz::Check(first[i] == -1 || (first[i] >= 0 && first[i] < table.GetSize()),
                    "every setting is -1 or an index of the table");
    }
    CCom100::SetCom100Linetypes(&table);
    for (int i = 0; i < 6; ++i)
        fuzz::Check(*kIndices[i] == first[i], "the rebuilt strings give the same indices");
    table.InitLType();
    return 0;
}
