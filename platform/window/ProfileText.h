// ProfileText: the text of a profile's INI file kept line by line, so that writing an entry changes that
// entry's line alone: comments, blank lines, lines outside any section, the entries of other sections
// and the end of every line (CR LF, LF or a lone CR, as each was written) stay byte for byte, as the
// platform's profile functions keep a file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class ProfileText {
public:
    // Takes text as the profile (a UTF-8 byte-order mark at its start is passed over and kept). A line
    // ends at CR LF, at LF or at a lone CR. Lines of ';' or '#' are comments; a "[name]" line starts a
    // section; any other line that is not blank is "entry=value". A line that does not read so (a '['
    // without its ']', a line without '=' or without a name before it) is read past, as the platform's
    // profile functions read past it, and kept as it stands; of an entry twice in one section, or a
    // section twice (names compared as written; a section without entries does not count), the first is
    // read and the later one read past. True then, with the lines read past named in why ("line N: what
    // is wrong there", the first three and how many more; empty when every line reads). False for a text
    // that is no INI file, with its first line that does not read in why, the profile then empty: one
    // with a zero byte, which no text holds, or one whose lines do not all read and none of which is a
    // section's head (a file of another program's, never to be replaced by a profile).
    bool Parse(std::string_view text, std::string& why);
    // The file's bytes.
    std::string Text() const;
    void Clear();

    // An entry's value, without the blanks around it and the quotes (double or single) it was written
    // in; false when it is absent. Names match ASCII case-insensitively; a section counts from its
    // first line that holds an entry.
    bool Find(const char* section, const char* entry, std::string& value) const;
    // The entry's line rewritten with the value (when it differs), else a new line after the section's
    // last entry, else a new section at the end. A value with blanks at its ends, or one that would read
    // as quoted, is written in double quotes. New lines end as the file's first line that has an end
    // (LF in a file without one). Each of these three is true when it changed the text.
    bool Set(const char* section, const char* entry, const std::string& value);
    // Removes the entry's lines (every spelling of its name) from the section that Find reads.
    bool EraseEntry(const char* section, const char* entry);
    // Removes every section of that name: its head and its lines down to its last entry (the blank
    // lines and comments after that stand before the next section and stay).
    bool EraseSection(const char* section);

    // Whether Set can write the name so that it reads back as itself.
    static bool IsWritableSectionName(const char* name);
    static bool IsWritableEntryName(const char* name);

private:
    enum class Kind { Other, Section, Entry };
    struct Line {
        std::string text;   // the line's bytes without its end
        std::string end;    // "\r\n", "\n" or "\r"; empty for a last line without one
        Kind kind = Kind::Other;
        std::string name;   // of a section or an entry, as written without the blanks around it
        std::string value;  // of an entry, as Find gives it
        size_t valueAt = 0; // of an entry: where its value starts in text
    };

    // The head line of the section that Find reads (its first one that holds an entry), or of the last
    // one of that name without entries when writes may take it; npos when there is none.
    size_t FindSection(const char* section, bool forWriting) const;
    // The line after the section's last line (its next head, or the end).
    size_t SectionEnd(size_t head) const;
    // The line after the section's last entry, or after its head when it holds none.
    size_t AfterLastEntry(size_t head) const;
    // How new lines end: as the first line that has an end, so that they take the form of the others.
    std::string LineEnd() const;
    // A section's head or an entry as a new line writes it.
    Line NewLine(Kind kind, const std::string& name, const std::string& value) const;
    void Insert(size_t at, Line line);
    void Erase(size_t at);

    std::string m_mark;                 // the byte-order mark the text began with
    std::vector<Line> m_lines;
};
