// Fuzz target: the application profile read from its INI file (CWinApp's Get/WriteProfile*). Entries
// named in the file are read; a write either leaves the file as it was or keeps every other entry, and
// a new section leaves every byte of the file before it as it was.
#include "fuzz/FuzzSupport.h"
#include "fuzz/ScratchProfile.h"
#include "platform/window/Application.h"

#include <cctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Sections and entries the input seems to name ("[name]" lines, the text before "=" of other lines;
// a line ends at LF or CR, as the reader's do): the reader is asked for those, whatever it makes of
// them. Few, so that large inputs stay quick.
constexpr std::size_t kMostNames = 8;

std::string Trimmed(std::string text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    const std::size_t last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

void NamesOf(const std::string& text, std::vector<std::string>& sections, std::vector<std::string>& entries)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            if (sections.size() < kMostNames)
                sections.push_back(line.substr(1, line.size() - 2));
        } else if (const std::size_t equals = line.find('='); equals != std::string::npos && equals > 0) {
            if (entries.size() < kMostNames)
                entries.push_back(Trimmed(line.substr(0, equals)));
        }
    }
}

CWinApp& App()
{
    return fuzz::ScratchProfileApp("profile.ini", "fuzzprofile");
}

// What a section and entry read as: the string (or a marker for absent) and the binary value's check.
std::string ReadEntry(const char* section, const char* entry)
{
    CWinApp& app = App();
    static const char kAbsent[] = "\x01" "absent";
    const CString value = app.GetProfileString(section, entry, kAbsent);
    app.GetProfileInt(section, entry, -7);
    BYTE* bytes = nullptr;
    UINT count = 0;
    if (app.GetProfileBinary(section, entry, &bytes, &count)) {
        std::unique_ptr<BYTE[]> owned(bytes);
        if ((int)count * 2 != value.GetLength())
            fuzz::Fail("a binary profile entry reads as another number of bytes than its text holds");
    }
    return value.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string path = App().GetProfilePath().str();
    fuzz::WriteFileBytes(path, text);

    std::vector<std::string> sections, entries;
    NamesOf(text, sections, entries);
    std::vector<std::pair<std::pair<std::string, std::string>, std::string>> before;
    for (const std::string& section : sections) {
        for (const std::string& entry : entries)
            before.push_back({{section, entry}, ReadEntry(section.c_str(), entry.c_str())});
    }

    // A new entry: written into a file that parses, refused (the file untouched) for one that does not.
    static const char kSection[] = "fuzz written";
    static const char kEntry[] = "entry";
    static const char kValue[] = "value 1";
    if (!App().WriteProfileString(kSection, kEntry, kValue)) {
        if (fuzz::FileBytes(path) != text)
            fuzz::Fail("a refused profile write changed the file");
        return 0;
    }
    if (ReadEntry(kSection, kEntry) != kValue)
        fuzz::Fail("a profile entry written does not read back");
    std::string folded = text;
    for (char& c : folded)
        c = (char)std::tolower((unsigned char)c);
    if (folded.find(kSection) == std::string::npos && fuzz::FileBytes(path).compare(0, text.size(), text) != 0)
        fuzz::Fail("a new profile section changed the lines before it");
    for (const auto& [names, value] : before) {
        const CString section(names.first.c_str()), entry(names.second.c_str());
        if (section.CompareNoCase(kSection) == 0 && entry.CompareNoCase(kEntry) == 0)
            continue;
        if (ReadEntry(names.first.c_str(), names.second.c_str()) != value)
            fuzz::Fail("writing one profile entry changed another");
    }
    return 0;
}
