// CStdioFile: a stdio stream read through a read buffer of its own and written as text lines.
#include "platform/base/FileHelpers.h"

#include "platform/base/Exception.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <unistd.h>

using namespace file_detail;

namespace {

// Bytes the read buffer takes from the stream at a time.
constexpr size_t kReadBufferBytes = 64 * 1024;

// Whether reading may wait for more than one line: not on a pipe, a terminal or a socket (a stream taken
// over, such as standard input: one opened by name is always a file), whose next line may be all there
// is for now. Text in memory (no descriptor) and files are read a buffer at a time.
bool ReadsOneLineAtATime(FILE* stream)
{
    const int fd = ::fileno(stream);
    struct stat info;
    if (fd < 0 || ::fstat(fd, &info) != 0)
        return false;
    return S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode) || S_ISSOCK(info.st_mode);
}

// line := length bytes at text, in the string's own storage.
void SetLine(CString& line, const char* text, size_t length)
{
    line.Empty();
    line.Append(text, (int)length);
}

[[noreturn]] void ThrowNotOpen(const std::string& name)
{
    throw CFileException(CFileException::invalidFile, EBADF, name.c_str());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CStdioFile

CStdioFile::CStdioFile() = default;

CStdioFile::CStdioFile(const char* path, UINT openFlags)
{
    OpenOrThrow(*this, path, openFlags);
}

CStdioFile::CStdioFile(FILE* openStream) : m_pStream(openStream)
{
    if (m_pStream != nullptr)
        ResetReading(false);
}

CStdioFile::~CStdioFile()
{
    if (m_pStream != nullptr)
        std::fclose(m_pStream);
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
    ResetReading(true);
    SetPaths(path);
    return TRUE;
}

void CStdioFile::ResetReading(bool atStart)
{
    m_readPos = m_readEnd = 0;
    m_lineBuffer.clear();
    m_lineAtATime = m_pStream != nullptr && ReadsOneLineAtATime(m_pStream);
    m_position = 0;
    m_positionKnown = atStart;
    m_lastOperation = 0;
}

void CStdioFile::ThrowStreamError()
{
    int osError = errno;
    std::clearerr(m_pStream);
    ThrowOsError(osError);
}

inline void CStdioFile::CheckStream() const
{
    if (m_pStream == nullptr)
        ThrowNotOpen(m_strFileName);
}

inline void CStdioFile::PrepareFor(bool writing)
{
    int operation = writing ? 2 : 1;
    if (m_lastOperation == operation)
        return;
    if (m_lastOperation != 0)
        ::fseeko(m_pStream, 0, SEEK_CUR);
    m_lastOperation = operation;
}

// ---- The read buffer ---------------------------------------------------------------------------

bool CStdioFile::FillReadBuffer()
{
    if (!m_readBuffer)
        m_readBuffer = std::make_unique_for_overwrite<char[]>(kReadBufferBytes);
    m_readPos = m_readEnd = 0;
    char* buffer = m_readBuffer.get();
    size_t got = 0;
    if (m_lineAtATime) {
        for (int ch = 0; got < kReadBufferBytes && (ch = getc_unlocked(m_pStream)) != EOF;) {
            buffer[got++] = (char)ch;
            if (ch == '\n')
                break;
        }
    } else {
        got = std::fread(buffer, 1, kReadBufferBytes, m_pStream);
    }
    // Bytes delivered before a failure are read first; the failure shows at the next refill.
    if (got == 0 && std::ferror(m_pStream))
        ThrowStreamError();
    m_readEnd = got;
    return got > 0;
}

bool CStdioFile::GiveBackReadAhead()
{
    const size_t ahead = Buffered();
    if (ahead > 0) {
        if (::fseeko(m_pStream, -(off_t)ahead, SEEK_CUR) != 0)
            return false;
        m_lastOperation = 0;
    }
    m_readPos = m_readEnd = 0;
    return true;
}

void CStdioFile::GiveBackReadAheadOrThrow()
{
    if (!GiveBackReadAhead())
        ThrowOsError(errno);
}

// ---- Reading and writing -----------------------------------------------------------------------

UINT CStdioFile::Read(void* buffer, UINT count)
{
    CheckStream();
    if (!HasBytesToMove(buffer, count))
        return 0;
    PrepareFor(false);
    char* out = static_cast<char*>(buffer);
    const size_t fromBuffer = std::min<size_t>(Buffered(), count);
    if (fromBuffer > 0)
        std::memcpy(out, m_readBuffer.get() + m_readPos, fromBuffer);
    Consume(fromBuffer);
    size_t done = fromBuffer;
    if (done < count) {
        // The rest straight from the stream: a large read does not pass through the buffer.
        const size_t got = std::fread(out + done, 1, count - done, m_pStream);
        m_position += got;
        done += got;
        if (done < count && std::ferror(m_pStream))
            ThrowStreamError();
    }
    return (UINT)done;
}

void CStdioFile::Write(const void* buffer, UINT count)
{
    CheckStream();
    if (!HasBytesToMove(buffer, count))
        return;
    GiveBackReadAheadOrThrow();
    PrepareFor(true);
    if (std::fwrite(buffer, 1, count, m_pStream) != count) {
        m_positionKnown = false;
        ThrowStreamError();
    }
    m_position += count;
}

BOOL CStdioFile::ReadString(CString& line)
{
    CheckStream();
    PrepareFor(false);
    // The common case: the whole line stands in the read buffer.
    if (Buffered() == 0)
        return ReadLineAcrossRefills(line);
    const char* start = m_readBuffer.get() + m_readPos;
    const void* lineFeed = std::memchr(start, '\n', Buffered());
    if (lineFeed == nullptr)
        return ReadLineAcrossRefills(line);
    const size_t length = (size_t)(static_cast<const char*>(lineFeed) - start);
    SetLine(line, start, length > 0 && start[length - 1] == '\r' ? length - 1 : length);
    Consume(length + 1);
    m_lastLineEnded = true;
    return TRUE;
}

BOOL CStdioFile::ReadLineAcrossRefills(CString& line)
{
    // The line is gathered piece by piece; the CR of a CR LF pair may end one piece and its LF start
    // the next. A last line without a line end is a line too.
    m_lineBuffer.clear();
    bool lineEnded = false;
    for (;;) {
        const char* start = m_readBuffer ? m_readBuffer.get() + m_readPos : nullptr;
        const void* lineFeed = Buffered() > 0 ? std::memchr(start, '\n', Buffered()) : nullptr;
        const size_t piece = lineFeed ? (size_t)(static_cast<const char*>(lineFeed) - start) : Buffered();
        m_lineBuffer.insert(m_lineBuffer.end(), start, start + piece);
        if (lineFeed) {
            Consume(piece + 1);
            lineEnded = true;
            break;
        }
        Consume(piece);
        if (!FillReadBuffer())
            break;
    }
    m_lastLineEnded = lineEnded;
    if (!lineEnded && m_lineBuffer.empty()) {
        line.Empty();
        return FALSE;
    }
    size_t length = m_lineBuffer.size();
    if (lineEnded && length > 0 && m_lineBuffer[length - 1] == '\r')
        --length;
    SetLine(line, m_lineBuffer.data(), length);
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
    // As fgets: up to maxBytes - 1 bytes, stopping after a LF.
    const size_t room = maxBytes - 1;
    size_t length = 0;
    while (length < room) {
        if (Buffered() == 0 && !FillReadBuffer())
            break;
        const char* start = m_readBuffer.get() + m_readPos;
        size_t take = std::min(Buffered(), room - length);
        const void* lineFeed = std::memchr(start, '\n', take);
        if (lineFeed)
            take = (size_t)(static_cast<const char*>(lineFeed) - start) + 1;
        std::memcpy(buffer + length, start, take);
        length += take;
        Consume(take);
        if (lineFeed)
            break;
    }
    if (length == 0 && room > 0)
        return nullptr;
    buffer[length] = '\0';
    // The text ends at its first NUL, as fgets leaves it for the caller.
    length = std::strlen(buffer);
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

// ---- Position and length -----------------------------------------------------------------------

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from)
{
    CheckStream();
    int whence = WhenceOf(from);
    GiveBackReadAheadOrThrow();
    if (::fseeko(m_pStream, (off_t)offset, whence) != 0) {
        int osError = errno;
        throw CFileException(osError == EINVAL ? CFileException::badSeek : CFileException::OsErrorToException(osError),
                             osError, m_strFileName.c_str());
    }
    m_lastOperation = 0;
    m_positionKnown = false;
    return GetPosition();
}

ULONGLONG CStdioFile::GetPosition() const
{
    CheckStream();
    if (!m_positionKnown) {
        // Only after a seek or for a stream taken over: the stream stands past the bytes read ahead.
        off_t position = ::ftello(m_pStream);
        if (position < 0)
            ThrowOsError(errno);
        m_position = (ULONGLONG)position - Buffered();
        m_positionKnown = true;
    }
    return m_position;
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
    // Bytes read ahead may lie past the new end: they are read again from the file.
    GiveBackReadAheadOrThrow();
    if (std::fflush(m_pStream) != 0 || ::ftruncate(::fileno(m_pStream), (off_t)newLength) != 0)
        ThrowOsError(errno);
}

void CStdioFile::Flush()
{
    CheckStream();
    // As fflush of an input stream, the bytes read ahead are dropped where the stream can move back.
    GiveBackReadAhead();
    if (std::fflush(m_pStream) != 0)
        ThrowStreamError();
}

void CStdioFile::Close()
{
    if (m_pStream == nullptr)
        return;
    FILE* stream = m_pStream;
    m_pStream = nullptr;
    ResetReading(false);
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
    ResetReading(false);
    ClearPaths();
}
