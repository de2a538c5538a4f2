// Fuzz target: the fields of part file names and entity names (CCom130Setting::SeparatePartsName,
// GetPartsTypeFromName). A field is a piece of the name between separators; the kind is -1 or one of the
// nine, and names that share their first field share their kind.
//
// Input: a name (Shift-JIS bytes).
#include "fuzz/FuzzSupport.h"
#include "slopeworks/nets/Com130Setting.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CString name(reinterpret_cast<const char*>(data), (int)size);
    const int kind = CCom130Setting::GetPartsTypeFromName(name);
    fuzz::Check(kind >= -1 && kind < kPartKinds, "a kind is -1 or one of the nine");
    const CString first = CCom130Setting::SeparatePartsName(name, 0);
    fuzz::Check(CCom130Setting::GetPartsTypeFromName(first + "#x.ccp") == kind, "the first field alone gives the kind");
    for (int index = 0; index < 8; ++index) {
        const CString field = CCom130Setting::SeparatePartsName(name, index);
        fuzz::Check(field.GetLength() <= name.GetLength(), "a field is no longer than its name");
        fuzz::Check(field.Find('#') < 0, "a field holds no separator");
        if (!field.IsEmpty())
            fuzz::Check(name.Find(field) >= 0, "a field is a piece of its name");
    }
    return 0;
}
