// Files of the class library: CFile on a real file, CMemFile in memory, CStdioFile for text lines,
// and CFileFind for the files of one folder. Failures throw CFileException with the errno cause.
#pragma once

#include "platform/base/Exception.h"
#include "platform/base/String.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// What GetStatus tells of a file.
struct CFileStatus {
    ULONGLONG m_size = 0;
    BYTE m_attribute = 0;      // CFile::readOnly, CFile::directory
    std::string m_szFullName;  // absolute path
};

class CFile {
public:
    // Open flags. Access in the low bits; sharing is accepted and not enforced (Linux has no
    // mandatory sharing); text and binary make no difference: files are byte streams.
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum Attribute : BYTE {
        normal = 0x00,
        readOnly = 0x01,
        directory = 0x10,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile();
    // Opens the file or throws CFileException.
    CFile(const char* path, UINT openFlags);
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // FALSE on failure, with the cause in *error when given. Only a regular file opens (OpenDescriptor).
    virtual BOOL Open(const char* path, UINT openFlags, CFileException* error = nullptr);

    // Reads up to count bytes; fewer only at the end of the file.
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    // Moves the position (beyond the end is allowed, before the start is badSeek); returns it.
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG newLength);
    virtual void Flush();
    // Close reports a failure by exception; Abort closes and swallows it. Both may be repeated.
    virtual void Close();
    virtual void Abort();

    virtual BOOL IsOpen() const;
    // The absolute path, its last component, and that component without its extension.
    virtual CString GetFilePath() const;
    virtual CString GetFileName() const;
    virtual CString GetFileTitle() const;
    BOOL GetStatus(CFileStatus& status) const;

    static void Remove(const char* path);
    // Never replaces a file: fails with accessDenied when the new name already exists.
    static void Rename(const char* oldPath, const char* newPath);
    static BOOL GetStatus(const char* path, CFileStatus& status);

protected:
    // Opens a descriptor as the flags ask, without ever waiting on the file; -1 with errno set on failure.
    // Only a regular file is opened: a folder is EISDIR, a device, a pipe or a socket EPERM
    // (accessDenied), whatever the mode.
    static int OpenDescriptor(const char* path, UINT openFlags);
    // Open's common first steps: closes what is open, then opens a descriptor for the path; -1 with the
    // exception's cause in error (when given) on failure, an empty path included.
    int OpenForUse(const char* path, UINT openFlags, CFileException* error);
    // Throws the file exception of an errno value for this file.
    [[noreturn]] void ThrowOsError(int osError) const;
    void SetPaths(const char* givenPath);
    void ClearPaths();

    std::string m_strFileName;   // as given to Open: the name that exceptions carry
    std::string m_strFilePath;   // absolute

private:
    void CloseDescriptor(bool reportErrors);
    void CheckOpen() const;

    int m_fd = -1;
    UINT m_openFlags = 0;
};

// The rest of an open file, from its position to its end, read in pieces so that its length is never
// trusted ahead of its bytes: false when it holds more than maxBytes (bytes then hold the part read).
// A failed read throws CFileException.
bool ReadFileToEnd(CFile& file, std::string& bytes, ULONGLONG maxBytes);

// A file in memory that grows in steps of growBytes. Its buffer comes from malloc; after Detach the
// caller owns it and frees it with free().
class CMemFile : public CFile {
public:
    explicit CMemFile(UINT growBytes = 1024);
    // Works on the caller's buffer. With growBytes 0 the buffer is the file's content and the file
    // cannot grow; otherwise the file starts empty and moves to a buffer of its own when it outgrows
    // the caller's (which is never freed or reallocated here).
    CMemFile(BYTE* buffer, UINT size, UINT growBytes = 0);
    ~CMemFile() override;

    void Attach(BYTE* buffer, UINT size, UINT growBytes = 0);
    // Hands over the buffer (null when there is none) and leaves the file empty.
    BYTE* Detach();

    BOOL Open(const char* path, UINT openFlags, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG newLength) override;
    void Flush() override;
    void Close() override;
    void Abort() override;
    BOOL IsOpen() const override { return TRUE; }   // a memory file is always usable

private:
    void Release();
    void Reserve(size_t needed);

    BYTE* m_buffer = nullptr;
    size_t m_bufferSize = 0;
    size_t m_fileSize = 0;
    size_t m_position = 0;
    UINT m_growBytes = 1024;
    bool m_ownsBuffer = true;
};

// A buffered file read and written as text lines. No conversion takes place: a line ends at LF and
// a CR just before that LF is dropped when reading; WriteString writes exactly the bytes it is given.
// Reading goes through a read buffer of the file's own, so that a line costs no system call and the
// position is known without asking the system; writing and positioning give back what was read ahead.
class CStdioFile : public CFile {
public:
    CStdioFile();
    CStdioFile(const char* path, UINT openFlags);
    // Takes over a stream opened elsewhere (for instance text in memory through fmemopen); the file
    // closes it. A null stream gives a file that is not open.
    explicit CStdioFile(FILE* openStream);
    ~CStdioFile() override;

    BOOL Open(const char* path, UINT openFlags, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG newLength) override;
    void Flush() override;
    void Close() override;
    void Abort() override;
    BOOL IsOpen() const override { return m_pStream != nullptr; }

    // The next line without its line end; FALSE at the end of the file (line then empty). A last line
    // without a line end is still a line. Virtual, as in the class library: a reader may watch the lines.
    virtual BOOL ReadString(CString& line);
    // Up to maxBytes - 1 bytes, ending after the first LF (kept, a CR before it dropped); null at the
    // end of the file.
    virtual char* ReadString(char* buffer, UINT maxBytes);
    virtual void WriteString(const char* text);

protected:
    // Whether the last line ReadString(CString&) gave ended with a LF (false for a last line without
    // one), for a reader that watches the lines.
    bool LastLineEnded() const { return m_lastLineEnded; }

private:
    void CheckStream() const;
    // Throws the file exception of the stream's failed call (errno), clearing the stream's error.
    [[noreturn]] void ThrowStreamError();
    // Reads and writes of one stream must be separated by a positioning call.
    void PrepareFor(bool writing);
    // Starts a stream: nothing read ahead, the position known (at 0) or not (a stream taken over).
    void ResetReading(bool atStart);

    // ---- The read buffer ----
    // Refills the read buffer once it is used up: false at the end of the file (a failed read throws).
    bool FillReadBuffer();
    // ReadString(CString&) for a line that does not stand whole in the read buffer.
    BOOL ReadLineAcrossRefills(CString& line);
    // Takes count bytes of the read buffer as read.
    void Consume(size_t count)
    {
        m_readPos += count;
        m_position += count;
    }
    size_t Buffered() const { return m_readEnd - m_readPos; }
    // Moves the stream back to the position read up to and empties the read buffer; false (buffer kept)
    // when the stream cannot be moved back.
    bool GiveBackReadAhead();
    // GiveBackReadAhead, throwing the cause when the stream cannot be moved back.
    void GiveBackReadAheadOrThrow();

    FILE* m_pStream = nullptr;
    std::unique_ptr<char[]> m_readBuffer;   // bytes the stream delivered ahead of the reader
    size_t m_readPos = 0;                   // the next byte to read
    size_t m_readEnd = 0;                   // the end of the bytes held
    // A pipe, terminal or socket: refilled one line at a time, so that a read never waits for more.
    bool m_lineAtATime = false;
    std::vector<char> m_lineBuffer;         // a line that runs across refills
    bool m_lastLineEnded = false;
    mutable ULONGLONG m_position = 0;       // the position read or written up to, when known
    mutable bool m_positionKnown = false;
    int m_lastOperation = 0;   // 0 none or positioned, 1 read, 2 write
};

// Finds the entries of one folder whose names match a pattern with '*' and '?' (case-insensitive,
// a trailing ".*" also matching names without an extension). Entries come in name order.
class CFileFind {
public:
    CFileFind();
    virtual ~CFileFind();

    // "folder/pattern"; null means every entry of the current folder. FALSE when nothing matches.
    BOOL FindFile(const char* pattern = nullptr, DWORD flags = 0);
    // Steps to the next entry; FALSE when the entry it steps to is the last one.
    BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    CString GetFilePath() const;
    CString GetFileTitle() const;
    CString GetRoot() const;
    ULONGLONG GetLength() const;
    BOOL IsDirectory() const;
    BOOL IsDots() const;
    BOOL IsReadOnly() const;

private:
    struct Entry {
        std::string name;
        ULONGLONG size = 0;
        BYTE attribute = 0;
    };
    const Entry* Current() const;

    std::string m_root;
    std::vector<Entry> m_entries;
    int m_next = 0;      // index of the entry FindNextFile steps to
    int m_current = -1;  // index of the entry the getters describe
};
