// CDxfFileStream: a DXF file as the section readers of the host walk it a group at a time, its group
// structure checked as it goes (DxfShape.h), with the message for a file that ends too soon (naming the
// line) and the progress reports.
#pragma once

#include "host/exchange/DrawingFormat.h"
#include "host/exchange/DxfShape.h"
#include "platform/base/File.h"
#include "platform/base/String.h"

#include <cstdint>

// The group code of the names of sections, tables and table entries.
constexpr int kDxfCodeName = 2;

class CDxfFileStream {
public:
    CDxfFileStream(const char* path, const HostProgress& progress);

    // Opens the file as text; false with the error set when it cannot be opened. The file's length is
    // the total of the progress reports.
    bool Open();

    // Reads the next group; false at the end of the file.
    bool Next();
    // Whether a reader ran out of the file: a read found its end, or where its check ended it early. A
    // library's reader that stopped at a group 0 standing last in the file (an ENDSEC without the EOF
    // group after it) has not: that group is looked at as any other.
    bool AtEnd() const { return m_file.RanOut(); }
    int Code() const { return m_code; }
    // The value line of the group; the entity and table readers read on from the file through it.
    CString& Value() { return m_value; }
    bool IsGroup0(const char* name) const;
    // After a library's reader: it stopped at the next group 0 and left that group's value in Value().
    void StandAtGroup0();
    CStdioFile* File() { return &m_file; }
    // The check of the group structure of what was read; CheckRest() reads on as far as it reaches.
    const DxfShape& Shape() const { return m_file.Shape(); }
    // The strings of what follows are read in the encoding of the file's release and code page
    // (CDxfTextEncoding).
    void SetEncoding(const std::string& release, const std::string& codePage)
    {
        m_file.SetEncoding(CDxfTextEncoding::ForFile(release, codePage));
    }
    void CheckRest() { m_file.CheckRest(); }

    // Each gives false, with the error: "<path>: line N: unexpected end of file in <what>" (the file
    // ended, or reached its EOF group, inside what), "... in the <name> section", "... in the <name>
    // entity", "<path>: line N: unexpected end of file: no EOF group".
    bool EndedIn(const CString& what);
    bool EndedInSection(const CString& name);
    bool EndedInEntity(const CString& name);
    bool EndedWithoutEof();
    // False with the error "<path>: " followed by cause.
    bool Fail(const char* cause);
    // False with the error "<path>: line N: " followed by cause, N the line read last.
    bool FailAtLine(const char* cause);
    const CString& Error() const { return m_error; }

    // Reports progress every kProgressEveryEntities calls.
    void Progress();
    // Reports the whole file done.
    void ProgressDone();

private:
    const char* m_path;
    const HostProgress& m_progress;
    int m_sinceProgress = 0;

    CDxfCheckedFile m_file;
    ULONGLONG m_length = 0;
    int m_code = 0;
    CString m_value;
    CString m_error;
};
