// The ISO 10303-21 header and end of the SXF files.
#include "platform/sxf/SxfStep.h"

#include "platform/base/String.h"
#include "platform/base/Time.h"
#include "platform/sxf/StepClearText.h"
#include "platform/sxf/SxfValues.h"

#include <algorithm>

namespace {

// This library's name in the header's preprocessor field, before the SXF version.
constexpr char kLibraryName[] = "ZELVA_SXF";
constexpr char kSxfVersion[] = "$$3.1";

// A header string: quotes and backslashes doubled.
std::string StepString(std::string_view text)
{
    std::string quoted = "'";
    for (char ch : text) {
        if (ch == '\'' || ch == '\\')
            quoted += ch;
        quoted += ch;
    }
    return quoted + "'";
}

bool IsKeywordChar(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-'; }

[[noreturn]] void RefuseAt(std::string_view bytes, std::size_t position, const char* what)
{
    SxfRefuse(SxfLineOf(bytes, position) + ": " + what);
}

// Takes word at the position after spaces and comments.
bool Take(std::string_view bytes, std::size_t& position, std::string_view word)
{
    const std::size_t at = SkipSxfStepSpace(bytes, position);
    if (bytes.substr(at, word.size()) != word)
        return false;
    position = at + word.size();
    return true;
}

// The parameters of a header entity from its opening parenthesis to the closing one; the first string
// among them goes to firstString.
std::size_t SkipParameters(std::string_view bytes, std::size_t position, std::string& firstString)
{
    bool haveString = false;
    int depth = 0;
    while (position < bytes.size()) {
        const char ch = bytes[position];
        if (ch == '\'') {
            std::string text;
            ++position;
            for (;;) {
                if (position >= bytes.size())
                    RefuseAt(bytes, position, "the file ends within its header");
                if (bytes[position] == '\'') {
                    if (position + 1 < bytes.size() && bytes[position + 1] == '\'') {
                        text += '\'';
                        position += 2;
                        continue;
                    }
                    ++position;
                    break;
                }
                text += bytes[position++];
            }
            if (!haveString)
                firstString = text;
            haveString = true;
            continue;
        }
        ++position;
        if (ch == '(') {
            ++depth;
        } else if (ch == ')') {
            if (--depth == 0)
                return position;
        }
    }
    RefuseAt(bytes, position, "the file ends within its header");
}

}  // namespace

std::string SxfStepHeader(SxfFileMode mode, const SxfFileHeader& header, std::string_view indent)
{
    const CTime stamp(header.unixSeconds);
    const std::string in(indent);
    std::string text = "ISO-10303-21;\r\nHEADER;\r\n";
    text += FormatString("FILE_DESCRIPTION(('SCADEC level2 %s'),\r\n%s'2;1');\r\n",
                         mode == SxfFileMode::FeatureComment ? "feature_mode" : "AP202_mode", in.c_str());
    // The AP202 form holds nothing but ASCII: its strings escape every other character.
    std::string fileName;
    if (mode == SxfFileMode::Ap202)
        AppendP21String(fileName, header.fileName);
    else
        fileName = StepString(header.fileName);
    text += "FILE_NAME(" + fileName + ",\r\n";
    text += in + FormatString("'%d-%d-%dT%02d:%02d:%02d',\r\n", stamp.GetYear(), stamp.GetMonth(), stamp.GetDay(),
                              stamp.GetHour(), stamp.GetMinute(), stamp.GetSecond());
    text += in + "(''),\r\n" + in + "(''),\r\n";
    text += in + StepString(std::string(kLibraryName) + kSxfVersion) + ",\r\n";
    text += in + "'',\r\n" + in + "'');\r\n";
    text += "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n";
    return text;
}

std::size_t SkipSxfStepSpace(std::string_view bytes, std::size_t position)
{
    while (position < bytes.size()) {
        const char ch = bytes[position];
        if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
            ++position;
        } else if (bytes.substr(position, 2) == "/*") {
            const std::size_t end = bytes.find("*/", position + 2);
            if (end == std::string_view::npos)
                RefuseAt(bytes, position, "a comment is never closed");
            position = end + 2;
        } else {
            break;
        }
    }
    return position;
}

SxfHeaderFacts ReadSxfStepHeader(std::string_view bytes)
{
    std::size_t position = 0;
    if (!Take(bytes, position, "ISO-10303-21;"))
        SxfRefuse("not an ISO 10303-21 file: it does not begin with \"ISO-10303-21;\"");
    if (!Take(bytes, position, "HEADER;"))
        RefuseAt(bytes, position, "no HEADER section");
    std::string description;
    bool described = false;
    while (!Take(bytes, position, "ENDSEC;")) {
        position = SkipSxfStepSpace(bytes, position);
        const std::size_t start = position;
        while (position < bytes.size() && IsKeywordChar(bytes[position]))
            ++position;
        if (position >= bytes.size())
            RefuseAt(bytes, position, "the file ends within its header");
        if (position == start || bytes[position] != '(')
            RefuseAt(bytes, position, "the header holds something other than its entries");
        const std::string_view keyword = bytes.substr(start, position - start);
        std::string firstString;
        position = SkipParameters(bytes, position, firstString);
        if (!Take(bytes, position, ";"))
            RefuseAt(bytes, position, "a header entry does not end in \";\"");
        if (keyword == "FILE_DESCRIPTION") {
            description = firstString;
            described = true;
        }
    }
    if (!described)
        SxfRefuse("the header has no FILE_DESCRIPTION");
    if (!Take(bytes, position, "DATA;"))
        RefuseAt(bytes, position, "no DATA section after the header");

    SxfFileMode mode;
    if (description.find("feature_mode") != std::string::npos)
        mode = SxfFileMode::FeatureComment;
    else if (description.find("AP202_mode") != std::string::npos)
        mode = SxfFileMode::Ap202;
    else
        SxfRefuse("the header describes no SXF file: '" + description + "'");
    if (description.rfind("SCADEC level2 ", 0) != 0)
        SxfRefuse("only SXF files of level 2 are read; the header says '" + description + "'");
    return SxfHeaderFacts{mode, position};
}

std::string SxfLineOf(std::string_view bytes, std::size_t position)
{
    position = std::min(position, bytes.size());
    const auto line = std::count(bytes.begin(), bytes.begin() + (std::ptrdiff_t)position, '\n') + 1;
    return FormatString("line %d", (int)line);
}
