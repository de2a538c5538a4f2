// Fuzz target: the profile strings of the net type tables (CCom130Setting::ParseProfString). Whatever the
// strings hold, the tables read from them write strings that read back into the same tables, and writing
// those again gives the same strings.
//
// Input: the five strings, one a line (a missing line leaves its string empty).
#include "fuzz/FuzzSupport.h"
#include "slopeworks/nets/Com130Setting.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using S = CCom130Setting;

CString* const kStrings[5] = {&S::profstr_linetype, &S::profstr_rp_id, &S::profstr_np_id, &S::profstr_buhinOnOff,
                              &S::profstr_buhinSize};

std::vector<int> Tables()
{
    std::vector<int> all;
    for (int table = 0; table < S::kProfTables; ++table)
        for (int row = 0; row < kNetTypes; ++row)
            for (int col = 0; col < S::ProfTableWidth(table); ++col)
                all.push_back(S::GetProfValue(table, row, col));
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    S::ResetNetTables();
    for (CString* text : kStrings) {
        const size_t end = input.find('\n');
        *text = CString(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    S::ParseProfString();
    const std::vector<int> read = Tables();
    S::MakeProfString();
    std::vector<CString> written;
    for (CString* text : kStrings)
        written.push_back(*text);
    S::ResetNetTables();
    S::ParseProfString();
    fuzz::Check(Tables() == read, "written strings read back into the same tables");
    S::MakeProfString();
    for (int i = 0; i < 5; ++i)
        fuzz::Check(*kStrings[i] == written[i], "the tables write the same strings again");
    S::ResetNetTables();
    return 0;
}
