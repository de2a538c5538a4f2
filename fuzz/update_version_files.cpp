// Fuzz target: the update checker's local version file (ReadLocalVersion for product tag ZL5) and the
// version texts it compares: an entry that reads has a version and an address, and "newer" is an order.
#include "fuzz/FuzzSupport.h"
#include "updatecheck/UpdateInfo.h"
#include "updatecheck/VersionFiles.h"

#include <string>
#include <vector>

namespace {

// IsNewerVersion orders versions strictly: never both ways, never a version over itself, and
// transitively.
void CheckOrder(const std::vector<CStringW>& versions)
{
    for (const CStringW& a : versions) {
        if (IsNewerVersion(a, a))
            fuzz::Fail("a version is newer than itself");
        for (const CStringW& b : versions) {
            if (IsNewerVersion(a, b) && IsNewerVersion(b, a))
                fuzz::Fail("two versions are each newer than the other");
            for (const CStringW& c : versions) {
                if (IsNewerVersion(a, b) && IsNewerVersion(b, c) && !IsNewerVersion(a, c))
                    fuzz::Fail("newer than a newer version is not newer");
            }
        }
    }
}

// A version text that parses prints as "major.minor" and parses back to the same numbers.
void CheckParse(const CStringW& text)
{
    int major = 0, minor = 0;
    if (!ParseVersion(text, major, minor))
        return;
    int majorAgain = 0, minorAgain = 0;
    const CStringW printed = CStringW::FromUtf8(std::to_string(major) + "." + std::to_string(minor));
    if (!ParseVersion(printed, majorAgain, minorAgain) || majorAgain != major || minorAgain != minor)
        fuzz::Fail("a parsed version, printed, parses to other numbers");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const fuzz::MemoryFile input(text);
    UpdateInfo local;
    const bool read = ReadLocalVersion(local, u"ZL5", CStringW::FromUtf8(input.Path()));
    int major = 0, minor = 0;
    if (read && (local.ver.IsEmpty() || local.url.IsEmpty() || !ParseVersion(local.ver, major, minor)))
        fuzz::Fail("a local version entry reads without a version or an address");

    // The texts of the entry and the first lines of the file, as versions.
    std::vector<CStringW> versions = {local.ver, local.softname, local.url};
    for (std::size_t start = 0; start < text.size() && versions.size() < 6;) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        versions.push_back(CStringW::FromUtf8(text.substr(start, end - start)));
        start = end + 1;
    }
    for (const CStringW& version : versions)
        CheckParse(version);
    CheckOrder(versions);
    return 0;
}
