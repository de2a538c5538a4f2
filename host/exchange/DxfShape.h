// The host's check of the group structure of a DXF file, made line by line while the readers read the
// file (one pass), and the test of a single group-code line.
#pragma once

#include "host/exchange/DxfTextEncoding.h"
#include "platform/base/File.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// What the check of a file's group structure found.
struct DxfShape {
    std::uint64_t lines = 0;       // lines read through the check (none: the file is empty)
    int badCodeLine = 0;           // the first code line that is no number (1-based), 0 when none
    std::string badCodeText;       // its text, cut short (control characters shown as '?')
    bool loneCrLineEnds = false;   // that line holds a CR that ends no line: old Macintosh line ends
    bool readFailed = false;       // the file could not be read on (before any bad code line)
};

// A line of length bytes (without its line end) that holds a group code as the host reads one: blanks,
// an optional sign, at most six digits (codes run up to 1071), blanks.
bool IsDxfCodeLine(const char* text, std::size_t length);

// Whether length bytes at text (a file's first bytes, or its first line without its line end) start a
// binary DXF file, which the host does not read: the line "AutoCAD Binary DXF", then a CR LF, the byte
// 26 and a NUL byte, as far as text goes.
bool IsBinaryDxfHead(const char* text, std::size_t length);

// A DXF file read as text lines whose group structure is checked as the lines go by: every code line
// (lines 1, 3, 5, ...) up to the group 0 EOF must be a number. The readers of the libraries take such a
// line as code 0; it would end an entity in the middle and make its remaining groups look like
// entities. So at the first bad code line, or at a read that fails, the file reads as ended there and
// Shape() tells why: the host then refuses the file, whatever its readers made of the end. Lines after
// the EOF group are read unchecked. Only ReadString(CString&) is checked: it is how DXF groups are read
// (ReadDxfGroup). One file per object.
class CDxfCheckedFile : public CStdioFile {
public:
    using CStdioFile::ReadString;
    BOOL ReadString(CString& line) override;

    // Reads on as far as the check reaches (the EOF group, a bad code line, the end of the file), for a
    // reader that stopped early: a bad code line further on still decides, as if the whole file had
    // been checked before reading.
    void CheckRest();
    const DxfShape& Shape() const { return m_shape; }
    // Whether the file reads as ended at a bad code line or a failed read.
    bool EndedEarly() const { return m_ended; }
    // Whether a read found no line any more: at the end of the file, or where it reads as ended early.
    // A reader that stopped at a group 0 standing last in the file has not run out.
    bool RanOut() const { return m_ranOut; }
    // From now on every line read is turned from the file's encoding into the system's code page
    // (null: read as it stands).
    void SetEncoding(std::unique_ptr<CDxfTextEncoding> encoding) { m_encoding = std::move(encoding); }

private:
    // ReadString without noting that the file ran out.
    bool ReadCheckedLine(CString& line);
    // Checks the line just read (length bytes at text); false when it is a bad code line.
    bool CheckLine(const char* text, std::size_t length);
    // Notes the bad code line of length bytes at text.
    void Refuse(const char* text, std::size_t length);

    DxfShape m_shape;
    int m_lineNumber = 0;
    bool m_checking = true;          // before the EOF group
    bool m_lastCodeWasZero = false;
    bool m_ended = false;            // at a bad code line or a failed read: no lines any more
    bool m_ranOut = false;
    std::unique_ptr<CDxfTextEncoding> m_encoding;
};
