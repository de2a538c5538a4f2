// The profile's INI text line by line: reading it, finding entries, and writing one entry in place.
#include "platform/window/ProfileText.h"

#include "platform/base/String.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The blanks a line's names and values lose at their ends (those of the C locale).
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string Trimmed(std::string_view text)
{
    size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return std::string(text.substr(first, last - first));
}

bool SameName(const std::string& name, const char* other)
{
    return CString(name.c_str()).CompareNoCase(other) == 0;
}

// An INI line loses the blanks around its value. A value with blanks at either end, or one that would
// read as quoted, is written in double quotes, and a value read in a pair of quotes (double or single)
// is taken without them, as the platform's own profile functions do.
bool IsQuoted(const std::string& value)
{
    return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
}

std::string Unquoted(const std::string& value)
{
    return IsQuoted(value) ? value.substr(1, value.size() - 2) : value;
}

std::string Quoted(const std::string& value)
{
    const bool quotes = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || IsQuoted(value));
    return quotes ? '"' + value + '"' : value;
}

// A name that reads back as itself: not empty, on one line, without blanks at its ends.
bool IsPlainName(const char* name)
{
    if (!name || !*name || std::strpbrk(name, "\r\n"))
        return false;
    return !IsBlank(name[0]) && !IsBlank(name[std::strlen(name) - 1]);
}

// The lines read past, named for a note: the first few, and how many more.
std::string ReadPastText(const std::vector<std::string>& lines)
{
    constexpr size_t kNamed = 3;
    std::string text;
    for (size_t i = 0; i < lines.size() && i < kNamed; ++i)
        text += (i > 0 ? ", " : "") + lines[i];
    if (lines.size() > kNamed)
        text += " and " + std::to_string(lines.size() - kNamed) + " more";
    return text;
}

}  // namespace

bool ProfileText::Parse(std::string_view text, std::string& why)
{
    Clear();
    why.clear();
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        m_mark = kByteOrderMark;
        text.remove_prefix(kByteOrderMark.size());
    }
    std::set<std::string> sections;   // those that hold entries, and the one read last
    std::set<std::string> entries;    // of the section read last (or of the lines before any section)
    auto section = sections.end();    // the section read last
    bool sectionHasEntries = false;
    bool anySection = false;
    bool anyEntry = false;
    bool zeroByte = false;
    size_t lineNumber = 0;
    std::vector<std::string> readPast;   // "line N: what is wrong there", in the order of the lines
    const auto passOver = [&](const char* what) {
        readPast.push_back("line " + std::to_string(lineNumber) + ": " + what);
    };
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        size_t next = end;
        if (next < text.size())
            next += text.compare(next, 2, "\r\n") == 0 ? 2 : 1;
        ++lineNumber;
        Line line;
        line.text = std::string(text.substr(start, end - start));
        line.end = std::string(text.substr(end, next - end));
        start = next;
        const std::string content = Trimmed(line.text);
        if (line.text.find('\0') != std::string::npos) {
            passOver("zero byte in line");
            zeroByte = true;
        } else if (content.empty() || content[0] == ';' || content[0] == '#') {
            // a blank line or a comment
        } else if (content[0] == '[') {
            const size_t close = content.find(']');
            if (close == std::string::npos) {
                // Not a section's head: the entries after it stay in the section before it.
                passOver("unmatched '['");
            } else {
                // A section without entries is as if it were not there.
                if (section != sections.end() && !sectionHasEntries)
                    sections.erase(section);
                line.kind = Kind::Section;
                line.name = Trimmed(std::string_view(content).substr(1, close - 1));
                const auto inserted = sections.insert(line.name);
                // A section twice: the first one is read (FindSection), the later one read past; the
                // name stays the first one's.
                if (!inserted.second)
                    passOver("duplicate section name");
                section = inserted.second ? inserted.first : sections.end();
                entries.clear();
                sectionHasEntries = false;
                anySection = true;
            }
        } else {
            const size_t equals = content.find('=');
            if (equals == std::string::npos) {
                passOver("'=' character not found in line");
            } else if (equals == 0) {
                passOver("key expected");
            } else {
                line.kind = Kind::Entry;
                line.name = Trimmed(std::string_view(content).substr(0, equals));
                line.value = Unquoted(Trimmed(std::string_view(content).substr(equals + 1)));
                // An entry twice: the first one is read (Find), the later one read past.
                if (!entries.insert(line.name).second)
                    passOver("duplicate key name");
                line.valueAt = line.text.find('=') + 1;
                while (line.valueAt < line.text.size() &&
                       (line.text[line.valueAt] == ' ' || line.text[line.valueAt] == '\t'))
                    ++line.valueAt;
                sectionHasEntries = true;
                anyEntry = true;
            }
        }
        m_lines.push_back(std::move(line));
    }
    // Text of another kind than a profile: a zero byte, or lines that do not read without both a section
    // and an entry among them (a log's "[INFO] started" reads as a section, but a profile writes no section
    // without entries).
    if (zeroByte || (!readPast.empty() && !(anySection && anyEntry))) {
        why = readPast.front();
        Clear();
        return false;
    }
    why = ReadPastText(readPast);
    return true;
}

std::string ProfileText::Text() const
{
    std::string text = m_mark;
    for (const Line& line : m_lines) {
        text += line.text;
        text += line.end;
    }
    return text;
}

void ProfileText::Clear()
{
    m_mark.clear();
    m_lines.clear();
}

size_t ProfileText::SectionEnd(size_t head) const
{
    size_t end = head + 1;
    while (end < m_lines.size() && m_lines[end].kind != Kind::Section)
        ++end;
    return end;
}

size_t ProfileText::AfterLastEntry(size_t head) const
{
    size_t after = head + 1;
    for (size_t i = head + 1, end = SectionEnd(head); i < end; ++i) {
        if (m_lines[i].kind == Kind::Entry)
            after = i + 1;
    }
    return after;
}

size_t ProfileText::FindSection(const char* section, bool forWriting) const
{
    size_t withoutEntries = std::string::npos;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind != Kind::Section || !SameName(m_lines[i].name, section))
            continue;
        if (AfterLastEntry(i) > i + 1)
            return i;
        // The last of them: those before it are passed over as the file is read, so an entry there
        // makes no section that stands twice.
        withoutEntries = i;
    }
    return forWriting ? withoutEntries : std::string::npos;
}

bool ProfileText::Find(const char* section, const char* entry, std::string& value) const
{
    const size_t head = FindSection(section, false);
    if (head == std::string::npos)
        return false;
    for (size_t i = head + 1, end = SectionEnd(head); i < end; ++i) {
        if (m_lines[i].kind == Kind::Entry && SameName(m_lines[i].name, entry)) {
            value = m_lines[i].value;
            return true;
        }
    }
    return false;
}

ProfileText::Line ProfileText::NewLine(Kind kind, const std::string& name, const std::string& value) const
{
    Line line;
    line.kind = kind;
    line.name = name;
    line.end = LineEnd();
    if (kind == Kind::Section) {
        line.text = "[" + name + "]";
    } else {
        line.value = value;
        line.valueAt = name.size() + 1;
        line.text = name + "=" + Quoted(value);
    }
    return line;
}

std::string ProfileText::LineEnd() const
{
    for (const Line& line : m_lines) {
        if (!line.end.empty())
            return line.end;
    }
    return "\n";
}

void ProfileText::Insert(size_t at, Line line)
{
    // A last line without its end gets the file's when a line follows it.
    if (at == m_lines.size() && !m_lines.empty() && m_lines.back().end.empty())
        m_lines.back().end = LineEnd();
    m_lines.insert(m_lines.begin() + (std::ptrdiff_t)at, std::move(line));
}

void ProfileText::Erase(size_t at)
{
    m_lines.erase(m_lines.begin() + (std::ptrdiff_t)at);
}

bool ProfileText::Set(const char* section, const char* entry, const std::string& value)
{
    const size_t head = FindSection(section, true);
    if (head == std::string::npos) {
        Insert(m_lines.size(), NewLine(Kind::Section, section, std::string()));
        Insert(m_lines.size(), NewLine(Kind::Entry, entry, value));
        return true;
    }
    for (size_t i = head + 1, end = SectionEnd(head); i < end; ++i) {
        Line& line = m_lines[i];
        if (line.kind != Kind::Entry || !SameName(line.name, entry))
            continue;
        if (line.value == value)
            return false;
        line.text = line.text.substr(0, line.valueAt) + Quoted(value);
        line.value = value;
        return true;
    }
    Insert(AfterLastEntry(head), NewLine(Kind::Entry, entry, value));
    return true;
}

bool ProfileText::EraseEntry(const char* section, const char* entry)
{
    const size_t head = FindSection(section, false);
    if (head == std::string::npos)
        return false;
    bool erased = false;
    for (size_t i = SectionEnd(head); i-- > head + 1;) {
        if (m_lines[i].kind == Kind::Entry && SameName(m_lines[i].name, entry)) {
            Erase(i);
            erased = true;
        }
    }
    return erased;
}

bool ProfileText::EraseSection(const char* section)
{
    bool erased = false;
    for (size_t i = m_lines.size(); i-- > 0;) {
        if (m_lines[i].kind != Kind::Section || !SameName(m_lines[i].name, section))
            continue;
        for (size_t last = AfterLastEntry(i); last-- > i;)
            Erase(last);
        erased = true;
    }
    return erased;
}

bool ProfileText::IsWritableSectionName(const char* name)
{
    return IsPlainName(name) && !std::strchr(name, ']');
}

bool ProfileText::IsWritableEntryName(const char* name)
{
    return IsPlainName(name) && !std::strchr(name, '=') && !std::strchr("[;#", name[0]);
}
