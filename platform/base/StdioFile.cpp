// CStdioFile: a buffered stdio stream read and written as text lines.
#include "platform/base/FileHelpers.h"

#include "platform/base/Exception.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <unistd.h>

using namespace file_detail;

// ---------------------------------------------------------------------------------------------
// CStdioFile

CStdioFile::CStdioFile() = default;

CStdioFile::CStdioFile(const char* path, UINT openFlags)
{
    OpenOrThrow(*this, path, openFlags);
}

CStdioFile::CStdioFile(FILE* openStream) : m_pStream(openStream) {}

CStdioFile::~CStdioFile()
{
    if (m_pStream != nullptr)
        std::fclose(m_pStream);
    std::free(m_lineBuffer);
}

BOOL CStdioFile::Open(const char* path, UINT openFlags, CFileException* error)
{
    int fd = OpenForUse(path, openFlags, error);
    if (fd < 0)
        return FALSE;
    const char* mode = (openFlags & 0x3) == modeRead ? "r" : (openFlags & 0x3) == modeWrite ? "w" : "r+";
    FILE* stream = ::fdopen(fd, mode);
    if (stream == nullptr) {
        int osError = errno;
        ::close(fd);
        if (error)
            *error = CFileException(CFileException::OsErrorToException(osError), osError, path);
        return FALSE;
    }
    m_pStream = stream;
    m_lastOperation = 0;
    SetPaths(path);
    return TRUE;
}

void CStdioFile::ThrowStreamError()
{
    int osError = errno;
    std::clearerr(m_pStream);
    ThrowOsError(osError);
}

void CStdioFile::CheckStream() const
{
    if (m_pStream == nullptr)
        throw CFileException(CFileException::invalidFile, EBADF, m_strFileName.c_str());
}

void CStdioFile::PrepareFor(bool writing)
{
    int operation = writing ? 2 : 1;
    if (m_lastOperation != 0 && m_lastOperation != operation)
        ::fseeko(m_pStream, 0, SEEK_CUR);
    m_lastOperation = operation;
}

UINT CStdioFile::Read(void* buffer, UINT count)
{
    CheckStream();
    if (!HasBytesToMove(buffer, count))
        return 0;
    PrepareFor(false);
    size_t got = std::fread(buffer, 1, count, m_pStream);
    if (got < count && std::ferror(m_pStream))
        ThrowStreamError();
    return (UINT)got;
}

void CStdioFile::Write(const void* buffer, UINT count)
{
    CheckStream();
    if (!HasBytesToMove(buffer, count))
        return;
    PrepareFor(true);
    if (std::fwrite(buffer, 1, count, m_pStream) != count)
        ThrowStreamError();
}

BOOL CStdioFile::ReadString(CString& line)
{
    CheckStream();
    PrepareFor(false);
    ssize_t length = ::getline(&m_lineBuffer, &m_lineCapacity, m_pStream);
    if (length < 0) {
        if (std::ferror(m_pStream))
            ThrowStreamError();
        line.Empty();
        return FALSE;
    }
    if (length > 0 && m_lineBuffer[length - 1] == '\n') {
        --length;
        if (length > 0 && m_lineBuffer[length - 1] == '\r')
            --length;
    }
    line = CString(m_lineBuffer, (int)length);
    return TRUE;
}

char* CStdioFile::ReadString(char* buffer, UINT maxBytes)
{
    CheckStream();
    if (buffer == nullptr || maxBytes == 0)
        AfxThrowInvalidArgException();
    PrepareFor(false);
    if (maxBytes > (UINT)INT_MAX)
        maxBytes = (UINT)INT_MAX;
    if (std::fgets(buffer, (int)maxBytes, m_pStream) == nullptr) {
        if (std::ferror(m_pStream))
            ThrowStreamError();
        return nullptr;
    }
    size_t length = std::strlen(buffer);
    if (length >= 2 && buffer[length - 1] == '\n' && buffer[length - 2] == '\r') {
        buffer[length - 2] = '\n';
        buffer[length - 1] = '\0';
    }
    return buffer;
}

void CStdioFile::WriteString(const char* text)
{
    if (text == nullptr)
        AfxThrowInvalidArgException();
    Write(text, (UINT)std::strlen(text));
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from)
{
    CheckStream();
    int whence = WhenceOf(from);
    if (::fseeko(m_pStream, (off_t)offset, whence) != 0) {
        int osError = errno;
        throw CFileException(osError == EINVAL ? CFileException::badSeek : CFileException::OsErrorToException(osError),
                             osError, m_strFileName.c_str());
    }
    m_lastOperation = 0;
    return GetPosition();
}

ULONGLONG CStdioFile::GetPosition() const
{
    CheckStream();
    off_t position = ::ftello(m_pStream);
    if (position < 0)
        ThrowOsError(errno);
    return (ULONGLONG)position;
}

ULONGLONG CStdioFile::GetLength() const
{
    CheckStream();
    if (std::fflush(m_pStream) != 0)
        ThrowOsError(errno);
    struct stat info;
    if (::fstat(::fileno(m_pStream), &info) != 0)
        ThrowOsError(errno);
    return (ULONGLONG)info.st_size;
}

void CStdioFile::SetLength(ULONGLONG newLength)
{
    CheckStream();
    if (newLength > (ULONGLONG)LLONG_MAX)
        throw CFileException(CFileException::badSeek, EINVAL, m_strFileName.c_str());
    if (std::fflush(m_pStream) != 0 || ::ftruncate(::fileno(m_pStream), (off_t)newLength) != 0)
        ThrowOsError(errno);
}

void CStdioFile::Flush()
{
    CheckStream();
    if (std::fflush(m_pStream) != 0)
        ThrowStreamError();
}

void CStdioFile::Close()
{
    if (m_pStream == nullptr)
        return;
    FILE* stream = m_pStream;
    m_pStream = nullptr;
    m_lastOperation = 0;
    // Buffered bytes that cannot be written show up here (a full disk, for instance).
    if (std::fclose(stream) != 0) {
        int osError = errno;
        CFileException error(CFileException::OsErrorToException(osError), osError, m_strFileName.c_str());
        ClearPaths();
        throw error;
    }
    ClearPaths();
}

void CStdioFile::Abort()
{
    if (m_pStream != nullptr)
        std::fclose(m_pStream);
    m_pStream = nullptr;
    m_lastOperation = 0;
    ClearPaths();
}
