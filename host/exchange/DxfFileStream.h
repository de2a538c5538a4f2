// CDxfFileStream: a DXF file as the section readers of the host walk it a group at a time, with the
// message for a file that ends too soon (naming the line) and the progress reports.
#pragma once

#include "host/exchange/DrawingFormat.h"
#include "platform/base/File.h"
#include "platform/base/String.h"

#include <cstdint>

// The group code of the names of sections, tables and table entries.
constexpr int kDxfCodeName = 2;

class CDxfFileStream {
public:
    // bytes: the file's size as the first pass counted it, the total of the progress reports.
    CDxfFileStream(const char* path, const HostProgress& progress, std::uint64_t bytes);

    // Opens the file as text; false with the error set when it cannot be opened.
    bool Open();

    // Reads the next group; false at the end of the file.
    bool Next();
    bool AtEnd() const { return m_file.GetPosition() >= m_length; }
    int Code() const { return m_code; }
    // The value line of the group; the entity and table readers read on from the file through it.
    CString& Value() { return m_value; }
    bool IsGroup0(const char* name) const;
    // After a library's reader: it stopped at the next group 0 and left that group's value in Value().
    void StandAtGroup0();
    CStdioFile* File() { return &m_file; }

    // Each gives false, with the error: "<path>: line N: unexpected end of file in <what>" (the file
    // ended, or reached its EOF group, inside what), "... in the <name> section", "... in the <name>
    // entity", "<path>: line N: unexpected end of file: no EOF group".
    bool EndedIn(const CString& what);
    bool EndedInSection(const CString& name);
    bool EndedInEntity(const CString& name);
    bool EndedWithoutEof();
    // False with the error "<path>: " followed by cause.
    bool Fail(const char* cause);
    const CString& Error() const { return m_error; }

    // Reports progress every kProgressEveryEntities calls, or now when always.
    void Progress(bool always = false);

private:
    const char* m_path;
    const HostProgress& m_progress;
    std::uint64_t m_bytes;
    int m_sinceProgress = 0;

    CStdioFile m_file;
    ULONGLONG m_length = 0;
    int m_code = 0;
    CString m_value;
    CString m_error;
};
