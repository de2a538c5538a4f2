// CReplacingFile: a write-only CFile whose bytes go straight into a file being written whole: the
// temporary file of a ReplacementFile of its own, or a file of the caller's. An archive is thus stored
// into the file that replaces a document without holding it all in memory.
#pragma once

#include "platform/base/File.h"
#include "platform/base/FileWriter.h"
#include "platform/base/ReplacementFile.h"

#include <exception>
#include <memory>

// The first file failure (making the temporary file, or writing it) is kept, and later bytes are dropped,
// until Commit throws it: the one who writes, an archive, finishes first and its own failure counts
// before the file's, as when the whole archive was made in memory before the file was written. Like a
// memory file, the file has no name, so that the archive's exceptions carry none.
class CReplacingFile : public CFile {
public:
    // Into a new file that replaces path at Commit.
    explicit CReplacingFile(const char* path);
    // Into out, which outlives this file and is left open; Commit only tells how the writes went.
    explicit CReplacingFile(FileWriter& out);
    ~CReplacingFile() override;

    // Puts the complete file in place of path (writing into out: nothing more to do), or throws the
    // CFileException of the first failure.
    void Commit();

    void Write(const void* buffer, UINT count) override;
    // Reading and seeking away from the end are refused (accessDenied, badSeek); the position is the end.
    UINT Read(void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override { return m_length; }
    ULONGLONG GetLength() const override { return m_length; }
    void SetLength(ULONGLONG newLength) override;
    void Flush() override {}
    // Without Commit the temporary file is removed and nothing under path changes.
    void Close() override;
    void Abort() override;
    BOOL IsOpen() const override { return m_out != nullptr; }

private:
    void Fail();   // keeps the exception being handled and lets the temporary file go

    std::unique_ptr<ReplacementFile> m_file;   // the file of its own, if any
    FileWriter* m_out = nullptr;               // where the bytes go; null once failed or closed
    std::exception_ptr m_failure;
    ULONGLONG m_length = 0;
};
