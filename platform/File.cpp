// Files of the class library on POSIX descriptors and stdio streams, the memory file and the
// folder search.
#include "platform/File.h"

#include "platform/Exception.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Positions and lengths of a memory file stay within what a UINT counts.
constexpr size_t kMaxMemFileSize = 0xFFFFFFFFu;

// The lseek/fseeko origin of a CFile seek origin.
int WhenceOf(UINT from)
{
    // An unknown origin throws here, so lseek and fseeko are called only with one of the three
    // mapped constants.
    switch (from) {
    case CFile::begin: return SEEK_SET;
    case CFile::current: return SEEK_CUR;
    case CFile::end: return SEEK_END;
    default: throw CInvalidArgException();
    }
}

// Whether a read or write of count bytes has anything to move; a missing buffer for bytes that are to
// move is the caller's fault.
bool HasBytesToMove(const void* buffer, UINT count)
{
    // The count is tested first, so a null buffer together with a count of zero is accepted.
    if (count == 0)
        return false;
    if (buffer == nullptr)
        AfxThrowInvalidArgException();
    return true;
}

// Returns a pointer into path's own storage, valid only while that string lives unchanged.
// "/tmp/a.txt" gives "a.txt", a path without a slash comes back whole, and one ending in a slash
// gives an empty name.
const char* BaseName(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return path.c_str() + (slash == std::string::npos ? 0 : slash + 1);
}

// The name without its last extension; a leading dot does not start an extension.
std::string TitleOf(const char* name)
{
    std::string title(name);
    size_t dot = title.find_last_of('.');
    // "a.tar.gz" becomes "a.tar", while ".profile" stays whole because its only dot is at position
    // 0.
    if (dot != std::string::npos && dot > 0)
        title.erase(dot);
    return title;
}

// The path made absolute against the current folder (no other normalisation).
std::string AbsolutePath(const char* path)
{
    std::string result(path);
    if (!result.empty() && result[0] == '/')
        return result;
    char cwd[PATH_MAX];
    // Without a known current folder the relative path is handed back as it came, so the result is
    // not absolute in that case.
    if (::getcwd(cwd, sizeof cwd) == nullptr)
        return result;
    std::string folder(cwd);
    if (result.empty())
        return folder;
    if (folder.back() != '/')
        folder += '/';
    // Repeated leading "./" parts go, so "././a" in "/home" gives "/home/a"; "../a" keeps its
    // dots.
    while (result.compare(0, 2, "./") == 0)
        result.erase(0, 2);
    return folder + result;
}

// Read-only means that no write bit is set for owner, group or others. It says nothing about
// whether the current user may write.
BYTE AttributeOf(const struct stat& info)
{
    BYTE attribute = CFile::normal;
    if (S_ISDIR(info.st_mode))
        attribute |= CFile::directory;
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        attribute |= CFile::readOnly;
    return attribute;
}

// A lead byte directly before the terminator counts as a single byte, so a caller stepping by this
// length cannot jump over the terminator.
int CharLength(const char* text)
{
    return (IsDBCSLeadByte((BYTE)text[0]) && text[1] != '\0') ? 2 : 1;
}

// Folds ASCII letters only and does not depend on the locale; all other bytes pass unchanged.
char FoldCase(char ch)
{
    return (ch >= 'a' && ch <= 'z') ? (char)(ch - 'a' + 'A') : ch;
}

// One character of the name against one literal character of the pattern.
bool SameChar(const char* name, int nameLength, const char* pattern, int patternLength)
{
    if (nameLength != patternLength)
        return false;
    if (nameLength == 1)
        return FoldCase(name[0]) == FoldCase(pattern[0]);
    // Double-byte characters are compared exactly. A trail byte can have the value of an ASCII
    // letter, and folding it would make two different characters equal.
    return name[0] == pattern[0] && name[1] == pattern[1];
}

// '*' matches any run of characters and '?' exactly one; a double-byte character counts as one.
// Backtracks only to the last '*', so the time stays proportional to name x pattern.
bool MatchWildcards(const char* name, const char* pattern)
{
    // The retry point: the pattern just after the last '*', and the place in the name up to which
    // that '*' has swallowed. For "abcbd" against "*bd", the tries at 'a', the first 'b' and 'c'
    // fail, and the one at the second 'b' reaches the end of both strings.
    const char* starPattern = nullptr;
    const char* starName = nullptr;
    while (*name != '\0') {
        if (*pattern == '*') {
            while (*pattern == '*')
                ++pattern;
            starPattern = pattern;
            starName = name;
            continue;
        }
        int nameLength = CharLength(name);
        if (*pattern != '\0') {
            int patternLength = CharLength(pattern);
            if ((*pattern == '?' && patternLength == 1) || SameChar(name, nameLength, pattern, patternLength)) {
                name += nameLength;
                pattern += patternLength;
                continue;
            }
        }
        if (starPattern == nullptr)
            return false;
        // Let the last '*' swallow one more character and retry from there.
        starName += CharLength(starName);
        name = starName;
        pattern = starPattern;
    }
    // The name is used up, and what is left of the pattern may only be stars, which match nothing.
    // So "a" matches "a*" but not "a?".
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}

// A pattern ending in ".*" also matches names without any extension, as "*.*" matches every name.
bool MatchFileName(const char* name, const std::string& pattern)
{
    if (MatchWildcards(name, pattern.c_str()))
        return true;
    // For "readme" and "read*.*" the first try fails for want of a dot, and the second uses
    // "read*". The length test comes first because length - 2 would wrap for shorter patterns.
    size_t length = pattern.size();
    if (length >= 2 && pattern.compare(length - 2, 2, ".*") == 0 && std::strchr(name, '.') == nullptr)
        return MatchWildcards(name, pattern.substr(0, length - 2).c_str());
    return false;
}

// Name order of the folder listing: ASCII letters compared without case, then bytes.
bool NameBefore(const std::string& a, const std::string& b)
{
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // The cast to BYTE puts bytes above 127 after ASCII even where char is signed. Folding
        // goes to upper case, so '_' sorts after the letters.
        BYTE ca = (BYTE)FoldCase(a[i]);
        BYTE cb = (BYTE)FoldCase(b[i]);
        if (ca != cb)
            return ca < cb;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    // Names that differ only in case are ordered by their bytes, "A" before "a", so different
    // names do not tie and the listing order is fixed.
    return a < b;
}

// A constructor's open (the object's own Open): the file exception when it fails.
void OpenOrThrow(CFile& file, const char* path, UINT openFlags)
{
    CFileException error;
    if (!file.Open(path, openFlags, &error))
        throw error;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CFile

CFile::CFile() = default;

CFile::CFile(const char* path, UINT openFlags)
{
    OpenOrThrow(*this, path, openFlags);
}

// A destructor must not throw, so a close error is dropped here. Call Close first where the error
// matters.
CFile::~CFile()
{
    CloseDescriptor(false);
}

// Returns a descriptor the caller owns, or -1 with the reason in errno, which must be read before
// another call can change it.
int CFile::OpenDescriptor(const char* path, UINT openFlags)
{
    // Keeps the descriptor from being inherited by programs started through exec.
    int flags = O_CLOEXEC;
    // The low two bits hold the access mode. The one combination without a meaning is refused with
    // EINVAL.
    switch (openFlags & 0x3) {
    case modeRead: flags |= O_RDONLY; break;
    case modeWrite: flags |= O_WRONLY; break;
    case modeReadWrite: flags |= O_RDWR; break;
    default: errno = EINVAL; return -1;
    }
    if (openFlags & modeCreate) {
        flags |= O_CREAT;
        // modeCreate alone empties an existing file; together with modeNoTruncate it keeps the
        // content and creates the file only if it is absent.
        if (!(openFlags & modeNoTruncate))
            flags |= O_TRUNC;
    }
    int fd;
    do {
        // The permissions 0666 are reduced by the process umask. A call interrupted by a signal is
        // repeated.
        fd = ::open(path, flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    // A folder is no file: refuse it as the original platform does.
    struct stat info;
    // POSIX lets a folder be opened for reading, so open alone does not filter it out.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        // Set after close, which could itself change errno.
        errno = EISDIR;
        return -1;
    }
    return fd;
}

// The absolute path is fixed at the time of opening, so a later change of the current folder does
// not alter what GetFilePath returns. The path as given is kept for the file name in exceptions.
void CFile::SetPaths(const char* givenPath)
{
    m_strFileName = givenPath;
    m_strFilePath = AbsolutePath(givenPath);
}

void CFile::ClearPaths()
{
    m_strFileName.clear();
    m_strFilePath.clear();
}

void CFile::ThrowOsError(int osError) const
{
    throw CFileException(CFileException::OsErrorToException(osError), osError, m_strFileName.c_str());
}

// The common first half of CFile::Open and CStdioFile::Open. Abort runs before the new path is
// even checked, so a failed open does not bring the former file back. The returned descriptor
// belongs to the caller, and error may be null.
int CFile::OpenForUse(const char* path, UINT openFlags, CFileException* error)
{
    Abort();
    if (path == nullptr || *path == '\0') {
        if (error)
            *error = CFileException(CFileException::badPath, ENOENT, path);
        return -1;
    }
    int fd = OpenDescriptor(path, openFlags);
    if (fd < 0 && error) {
        // Saved at once, before building the exception can change errno.
        int osError = errno;
        *error = CFileException(CFileException::OsErrorToException(osError), osError, path);
    }
    return fd;
}

BOOL CFile::Open(const char* path, UINT openFlags, CFileException* error)
{
    int fd = OpenForUse(path, openFlags, error);
    if (fd < 0)
        return FALSE;
    m_fd = fd;
    m_openFlags = openFlags;
    SetPaths(path);
    return TRUE;
}

BOOL CFile::IsOpen() const
{
    return m_fd >= 0;
}

void CFile::CheckOpen() const
{
    if (m_fd < 0)
        throw CFileException(CFileException::invalidFile, EBADF, m_strFileName.c_str());
}

// Returns fewer bytes than asked only at the end of the file. If an error follows a partial read,
// the exception replaces the count although the file position has already moved.
UINT CFile::Read(void* buffer, UINT count)
{
    // Checked before the count, so even a request for zero bytes throws on a closed file.
    CheckOpen();
    if (!HasBytesToMove(buffer, count))
        return 0;
    // Tested against the open flags, so that reading a write-only file reports accessDenied with
    // the file's name without asking the system.
    if ((m_openFlags & 0x3) == modeWrite)
        throw CFileException(CFileException::accessDenied, EBADF, m_strFileName.c_str());
    size_t done = 0;
    // One read may deliver less than requested, from a pipe for instance, so the loop goes on
    // behind the bytes already stored.
    while (done < count) {
        ssize_t got = ::read(m_fd, static_cast<char*>(buffer) + done, count - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ThrowOsError(errno);
        }
        if (got == 0)
            break;
        done += (size_t)got;
    }
    return (UINT)done;
}

void CFile::Write(const void* buffer, UINT count)
{
    CheckOpen();
    if (!HasBytesToMove(buffer, count))
        return;
    if ((m_openFlags & 0x3) == modeRead)
        throw CFileException(CFileException::accessDenied, EBADF, m_strFileName.c_str());
    size_t done = 0;
    while (done < count) {
        // A write may take only part of the bytes; the next round continues at done.
        ssize_t put = ::write(m_fd, static_cast<const char*>(buffer) + done, count - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            ThrowOsError(errno);
        }
        // No progress without an error is reported as a full disk; otherwise the loop would not
        // end.
        if (put == 0)
            ThrowOsError(ENOSPC);
        done += (size_t)put;
    }
}

// Positions beyond the end are accepted by lseek and do not lengthen the file until something is
// written there.
ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    CheckOpen();
    int whence = WhenceOf(from);
    off_t position = ::lseek(m_fd, (off_t)offset, whence);
    if (position < 0) {
        int osError = errno;
        // lseek says EINVAL for a position before the start.
        throw CFileException(osError == EINVAL ? CFileException::badSeek : CFileException::OsErrorToException(osError),
                             osError, m_strFileName.c_str());
    }
    return (ULONGLONG)position;
}

ULONGLONG CFile::GetPosition() const
{
    CheckOpen();
    // A move by zero from the current place only asks for the position.
    off_t position = ::lseek(m_fd, 0, SEEK_CUR);
    if (position < 0)
        ThrowOsError(errno);
    return (ULONGLONG)position;
}

ULONGLONG CFile::GetLength() const
{
    CheckOpen();
    struct stat info;
    if (::fstat(m_fd, &info) != 0)
        ThrowOsError(errno);
    return (ULONGLONG)info.st_size;
}

void CFile::SetLength(ULONGLONG newLength)
{
    CheckOpen();
    // A larger value would turn negative in the cast to off_t.
    if (newLength > (ULONGLONG)LLONG_MAX)
        throw CFileException(CFileException::badSeek, EINVAL, m_strFileName.c_str());
    int result;
    do {
        // Lengthening fills with zeros. The file position stays where it was, even if it now lies
        // beyond the end.
        result = ::ftruncate(m_fd, (off_t)newLength);
    } while (result != 0 && errno == EINTR);
    if (result != 0)
        ThrowOsError(errno);
}

void CFile::Flush()
{
    // Writes go straight to the system; there is no buffer of ours to hand over.
    CheckOpen();
}

// The common path of Close, Abort and the destructor; on a closed file it does nothing. Whatever
// close returns, the object ends up closed.
void CFile::CloseDescriptor(bool reportErrors)
{
    if (m_fd < 0)
        return;
    int fd = m_fd;
    // Forgotten before the close, so no later call can close the number again after the system has
    // given it to another file.
    m_fd = -1;
    m_openFlags = 0;
    int result = ::close(fd);
    int osError = errno;
    // EINTR is neither reported nor retried: on Linux the descriptor is already released then, and
    // a second close could hit a file opened in the meantime.
    if (result != 0 && osError != EINTR && reportErrors) {
        // Built before ClearPaths, because it takes the name from m_strFileName.
        CFileException error(CFileException::OsErrorToException(osError), osError, m_strFileName.c_str());
        ClearPaths();
        throw error;
    }
    ClearPaths();
}

void CFile::Close()
{
    CloseDescriptor(true);
}

void CFile::Abort()
{
    CloseDescriptor(false);
}

CString CFile::GetFilePath() const
{
    return CString(m_strFilePath.c_str());
}

CString CFile::GetFileName() const
{
    return CString(BaseName(m_strFilePath));
}

CString CFile::GetFileTitle() const
{
    return CString(TitleOf(BaseName(m_strFilePath)).c_str());
}

// Asks by path, not by descriptor, so it describes whatever lies at that path now. After closing,
// the path is empty and the result is FALSE.
BOOL CFile::GetStatus(CFileStatus& status) const
{
    if (m_strFilePath.empty())
        return FALSE;
    return GetStatus(m_strFilePath.c_str(), status);
}

BOOL CFile::GetStatus(const char* path, CFileStatus& status)
{
    if (path == nullptr || *path == '\0')
        return FALSE;
    struct stat info;
    // stat follows symbolic links, so size and attributes are those of the target.
    if (::stat(path, &info) != 0)
        return FALSE;
    status.m_size = S_ISDIR(info.st_mode) ? 0 : (ULONGLONG)info.st_size;
    status.m_attribute = AttributeOf(info);
    status.m_szFullName = AbsolutePath(path);
    return TRUE;
}

void CFile::Remove(const char* path)
{
    if (path == nullptr || *path == '\0')
        throw CFileException(CFileException::badPath, ENOENT, path);
    if (::unlink(path) != 0) {
        int osError = errno;
        throw CFileException(CFileException::OsErrorToException(osError), osError, path);
    }
}

void CFile::Rename(const char* oldPath, const char* newPath)
{
    if (oldPath == nullptr || *oldPath == '\0' || newPath == nullptr || *newPath == '\0')
        throw CFileException(CFileException::badPath, ENOENT, oldPath);
    struct stat info;
    // POSIX rename would replace an existing target without notice, so an existing target is
    // refused. The old path is looked up as well so that a missing source reaches rename and
    // reports its own error instead of EEXIST. lstat also finds links whose target is gone.
    if (::lstat(newPath, &info) == 0 && ::lstat(oldPath, &info) == 0)
        throw CFileException(CFileException::accessDenied, EEXIST, oldPath);
    if (::rename(oldPath, newPath) != 0) {
        int osError = errno;
        throw CFileException(CFileException::OsErrorToException(osError), osError, oldPath);
    }
}

// ---------------------------------------------------------------------------------------------
// CMemFile

CMemFile::CMemFile(UINT growBytes) : m_growBytes(growBytes) {}

CMemFile::CMemFile(BYTE* buffer, UINT size, UINT growBytes)
{
    Attach(buffer, size, growBytes);
}

CMemFile::~CMemFile()
{
    Release();
}

void CMemFile::Release()
{
    if (m_ownsBuffer)
        std::free(m_buffer);
    m_buffer = nullptr;
    m_bufferSize = 0;
    m_fileSize = 0;
    m_position = 0;
    // An empty file counts as owning its null buffer, so Reserve can take the realloc path, where
    // a null pointer acts like malloc. m_growBytes is kept, so the file can be written again after
    // Close.
    m_ownsBuffer = true;
}

void CMemFile::Attach(BYTE* buffer, UINT size, UINT growBytes)
{
    Release();
    if (buffer == nullptr)
        size = 0;
    m_buffer = buffer;
    m_bufferSize = size;
    // With growBytes 0 the buffer is finished content of fixed capacity: 100 bytes give a length
    // of 100. Otherwise it is only space to write into, and the file starts with length 0.
    m_fileSize = growBytes == 0 ? size : 0;
    m_growBytes = growBytes;
    m_ownsBuffer = buffer == nullptr;
}

// Hands over the buffer and leaves an empty file, so ask for the length beforehand. A buffer the
// file allocated itself must be released with std::free. After growth the result is no longer the
// buffer that was attached, and it may be null if nothing was stored.
BYTE* CMemFile::Detach()
{
    BYTE* buffer = m_buffer;
    // Cleared before Release, which would otherwise free an owned buffer that is being returned.
    m_buffer = nullptr;
    m_ownsBuffer = true;
    Release();
    return buffer;
}

BOOL CMemFile::Open(const char*, UINT, CFileException* error)
{
    // A memory file has no name to open.
    if (error)
        *error = CFileException(CFileException::genericException, EINVAL, nullptr);
    return FALSE;
}

// Afterwards the buffer holds at least needed bytes, or an exception has left the object
// unchanged. Length and position are the caller's business.
void CMemFile::Reserve(size_t needed)
{
    if (needed <= m_bufferSize)
        return;
    // A step of zero marks a buffer that cannot grow; this test also keeps the division below from
    // dividing by zero.
    if (m_growBytes == 0 || needed > kMaxMemFileSize)
        AfxThrowMemoryException();
    // Whole steps of growBytes, and at least half as much again, so that a long series of small
    // writes does not copy the content once per step.
    size_t steps = (needed + m_growBytes - 1) / m_growBytes;
    size_t capacity = steps * m_growBytes;
    // With steps of 1024 and a full buffer of 10240, a need of 10241 rounds up to 11264, but half
    // as much again gives 15360, which wins.
    capacity = std::max(capacity, std::min(m_bufferSize + m_bufferSize / 2, kMaxMemFileSize));
    BYTE* grown;
    if (m_ownsBuffer) {
        // The result goes to a local first: if realloc fails, m_buffer is still valid and still
        // owned.
        grown = static_cast<BYTE*>(std::realloc(m_buffer, capacity));
    } else {
        // The caller's buffer is not ours to reallocate: move the content to a buffer of our own.
        grown = static_cast<BYTE*>(std::malloc(capacity));
        // Only the bytes up to the file length are content. The caller's buffer is not freed, and
        // later writes no longer reach it.
        if (grown != nullptr && m_fileSize > 0)
            std::memcpy(grown, m_buffer, m_fileSize);
    }
    if (grown == nullptr)
        AfxThrowMemoryException();
    m_buffer = grown;
    m_bufferSize = capacity;
    m_ownsBuffer = true;
}

UINT CMemFile::Read(void* buffer, UINT count)
{
    // The position may lie beyond the end after a Seek; without this test the subtraction below
    // would wrap.
    if (count == 0 || m_position >= m_fileSize)
        return 0;
    if (buffer == nullptr)
        AfxThrowInvalidArgException();
    size_t available = std::min<size_t>(count, m_fileSize - m_position);
    std::memcpy(buffer, m_buffer + m_position, available);
    m_position += available;
    return (UINT)available;
}

void CMemFile::Write(const void* buffer, UINT count)
{
    if (!HasBytesToMove(buffer, count))
        return;
    size_t newEnd = m_position + count;
    // Comes before any change, so a failed growth leaves content, length and position as they
    // were.
    Reserve(newEnd);
    // A gap left by seeking beyond the end reads as zeros.
    if (m_position > m_fileSize)
        std::memset(m_buffer + m_fileSize, 0, m_position - m_fileSize);
    std::memcpy(m_buffer + m_position, buffer, count);
    m_position = newEnd;
    // Overwriting in the middle keeps the length; only writing past the end extends it.
    m_fileSize = std::max(m_fileSize, newEnd);
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from)
{
    // Signed, as offsets may be negative. With base 5, offset -5 gives 4 >= 5, which is false, and
    // leads to position 0, while -6 gives 5 >= 5 and is refused. Adding one before negating keeps
    // the smallest LONGLONG from overflowing.
    LONGLONG base;
    switch (from) {
    case begin: base = 0; break;
    case current: base = (LONGLONG)m_position; break;
    case end: base = (LONGLONG)m_fileSize; break;
    default: throw CInvalidArgException();
    }
    // Both operands are within +-2^63 and base is small, so this cannot overflow past the check.
    if ((offset < 0 && -(offset + 1) >= base) || (offset > 0 && offset > (LONGLONG)kMaxMemFileSize - base))
        throw CFileException(CFileException::badSeek, EINVAL, nullptr);
    // May lie beyond the end; the buffer does not grow until a Write.
    m_position = (size_t)(base + offset);
    return m_position;
}

ULONGLONG CMemFile::GetPosition() const
{
    return m_position;
}

ULONGLONG CMemFile::GetLength() const
{
    return m_fileSize;
}

void CMemFile::SetLength(ULONGLONG newLength)
{
    if (newLength > kMaxMemFileSize)
        AfxThrowMemoryException();
    size_t length = (size_t)newLength;
    if (length > m_fileSize) {
        Reserve(length);
        // The new bytes must be cleared, as the memory may be uninitialised or hold content from
        // before an earlier shortening.
        std::memset(m_buffer + m_fileSize, 0, length - m_fileSize);
    }
    // Shortening keeps the buffer and its capacity.
    m_fileSize = length;
    // Unlike CFile::SetLength, a position beyond the new end is pulled back to it.
    if (m_position > m_fileSize)
        m_position = m_fileSize;
}

void CMemFile::Flush() {}

// Discards the content. Call Detach first to keep a buffer the file owns.
void CMemFile::Close()
{
    Release();
}

void CMemFile::Abort()
{
    Release();
}

// ---------------------------------------------------------------------------------------------
// CStdioFile

CStdioFile::CStdioFile() = default;

CStdioFile::CStdioFile(const char* path, UINT openFlags)
{
    OpenOrThrow(*this, path, openFlags);
}

// Takes over the stream: Close, Abort and the destructor will fclose it. No path is set, so the
// file name stays empty.
CStdioFile::CStdioFile(FILE* openStream) : m_pStream(openStream) {}

CStdioFile::~CStdioFile()
{
    if (m_pStream != nullptr)
        std::fclose(m_pStream);
    // getline allocated this buffer with malloc, so it must go back through free.
    std::free(m_lineBuffer);
}

BOOL CStdioFile::Open(const char* path, UINT openFlags, CFileException* error)
{
    int fd = OpenForUse(path, openFlags, error);
    if (fd < 0)
        return FALSE;
    // With fdopen, "w" does not truncate; whether the file is created or emptied was already
    // decided by the open flags.
    const char* mode = (openFlags & 0x3) == modeRead ? "r" : (openFlags & 0x3) == modeWrite ? "w" : "r+";
    FILE* stream = ::fdopen(fd, mode);
    if (stream == nullptr) {
        int osError = errno;
        ::close(fd);
        if (error)
            *error = CFileException(CFileException::OsErrorToException(osError), osError, path);
        return FALSE;
    }
    // From here the stream owns the descriptor. m_fd is not set, so the base class does not close
    // it a second time.
    m_pStream = stream;
    m_lastOperation = 0;
    SetPaths(path);
    return TRUE;
}

void CStdioFile::ThrowStreamError()
{
    // Saved before clearerr. Clearing the flag keeps a later ferror test from reporting this
    // failure again.
    int osError = errno;
    std::clearerr(m_pStream);
    ThrowOsError(osError);
}

void CStdioFile::CheckStream() const
{
    if (m_pStream == nullptr)
        throw CFileException(CFileException::invalidFile, EBADF, m_strFileName.c_str());
}

// On a stream open for both directions, C requires a positioning call between writing and reading.
// The state is 0 after opening or seeking, 1 after reading and 2 after writing; a Read after a
// Write finds 2 instead of 1 and seeks by zero, which also writes out the buffer.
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
    // A short count alone may just be the end of the file; only the error flag makes it a failure.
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
    // Success may only mean that the bytes reached the stream's buffer; a disk error can still
    // surface in Flush or Close.
    if (std::fwrite(buffer, 1, count, m_pStream) != count)
        ThrowStreamError();
}

// FALSE means the end of the file, not an empty line, which gives TRUE and an empty string. A last
// line without a line end is still delivered.
BOOL CStdioFile::ReadString(CString& line)
{
    CheckStream();
    PrepareFor(false);
    // getline enlarges the buffer as needed, and it is reused from call to call.
    ssize_t length = ::getline(&m_lineBuffer, &m_lineCapacity, m_pStream);
    if (length < 0) {
        if (std::ferror(m_pStream))
            ThrowStreamError();
        line.Empty();
        return FALSE;
    }
    // "abc\r\n" has length 5 and is cut to 4, then 3. A '\r' without a following '\n' stays.
    if (length > 0 && m_lineBuffer[length - 1] == '\n') {
        --length;
        if (length > 0 && m_lineBuffer[length - 1] == '\r')
            --length;
    }
    line = CString(m_lineBuffer, (int)length);
    return TRUE;
}

// Unlike the CString form this keeps the '\n'. maxBytes includes the terminator, so a longer line
// arrives in pieces over several calls. Null means the end of the file.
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
    // "ab\r\n" becomes "ab\n".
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
    // Neither the terminator nor a line end is added.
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
    // The seek already satisfies the rule behind PrepareFor, so reading or writing may follow
    // directly.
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
    // Bytes still in the stream's buffer are unknown to fstat, so they are written out first.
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
    // Flushed first, so that buffered bytes do not land in the file after it has been cut.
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
    // Forgotten before fclose, since the stream may not be used again even when fclose fails.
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

// Buffered bytes are still written by fclose; only a failure to do so goes unreported.
void CStdioFile::Abort()
{
    if (m_pStream != nullptr)
        std::fclose(m_pStream);
    m_pStream = nullptr;
    m_lastOperation = 0;
    ClearPaths();
}

// ---------------------------------------------------------------------------------------------
// CFileFind

CFileFind::CFileFind() = default;

CFileFind::~CFileFind() = default;

void CFileFind::Close()
{
    m_root.clear();
    m_entries.clear();
    m_next = 0;
    m_current = -1;
}

// Reads the whole folder at once, so the search walks a snapshot and misses files created later.
// Close runs first, so a failed search leaves an empty result. The second argument is ignored.
BOOL CFileFind::FindFile(const char* pattern, DWORD)
{
    Close();
    std::string full = (pattern == nullptr || *pattern == '\0') ? std::string("*.*") : std::string(pattern);
    size_t slash = full.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string(".") : full.substr(0, slash == 0 ? 1 : slash);
    std::string namePattern = slash == std::string::npos ? full : full.substr(slash + 1);
    if (namePattern.empty())
        return FALSE;

    // The smart pointer closes the folder on every way out.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
    if (!dir)
        return FALSE;
    // The root is absolute, as every path the layer returns.
    std::string root = AbsolutePath(folder.c_str());
    // A pattern without a folder searches ".", which becomes "/home/." in "/home"; the ending is
    // cut to give "/home".
    if (root.size() > 2 && root.compare(root.size() - 2, 2, "/.") == 0)
        root.erase(root.size() - 2);
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();

    std::vector<Entry> entries;
    // readdir also delivers "." and "..", which stay in the result when the pattern matches them;
    // IsDots tells them apart.
    while (struct dirent* item = ::readdir(dir.get())) {
        if (!MatchFileName(item->d_name, namePattern))
            continue;
        Entry entry;
        entry.name = item->d_name;
        std::string path = folder + "/" + entry.name;
        struct stat info;
        // stat describes the target of a link; lstat steps in for a link whose target is gone. If
        // both fail, the name is listed all the same.
        if (::stat(path.c_str(), &info) == 0 || ::lstat(path.c_str(), &info) == 0) {
            entry.attribute = AttributeOf(info);
            entry.size = S_ISDIR(info.st_mode) ? 0 : (ULONGLONG)info.st_size;
        }
        entries.push_back(std::move(entry));
    }
    if (entries.empty())
        return FALSE;
    // readdir promises no order.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return NameBefore(a.name, b.name); });
    m_root = root;
    m_entries = std::move(entries);
    return TRUE;
}

// Must be called once after FindFile before the first entry can be read. The result tells whether
// more entries follow, not whether this one is valid: with two entries the first call gives TRUE
// and the second FALSE, yet the second entry is current and must still be handled.
BOOL CFileFind::FindNextFile()
{
    if (m_next >= (int)m_entries.size())
        return FALSE;
    m_current = m_next++;
    return m_next < (int)m_entries.size();
}

// Null until the first FindNextFile, which makes the getters return empty values. The pointer
// refers into m_entries and lasts until the next Close or FindFile.
const CFileFind::Entry* CFileFind::Current() const
{
    if (m_current < 0 || m_current >= (int)m_entries.size())
        return nullptr;
    return &m_entries[m_current];
}

CString CFileFind::GetFileName() const
{
    const Entry* entry = Current();
    return entry ? CString(entry->name.c_str()) : CString();
}

CString CFileFind::GetFilePath() const
{
    const Entry* entry = Current();
    if (entry == nullptr)
        return CString();
    // The root "/" already ends in a slash, so it must not get another.
    std::string path = m_root == "/" ? "/" + entry->name : m_root + "/" + entry->name;
    return CString(path.c_str());
}

CString CFileFind::GetFileTitle() const
{
    const Entry* entry = Current();
    return entry ? CString(TitleOf(entry->name.c_str()).c_str()) : CString();
}

CString CFileFind::GetRoot() const
{
    return CString(m_root.c_str());
}

ULONGLONG CFileFind::GetLength() const
{
    const Entry* entry = Current();
    return entry ? entry->size : 0;
}

BOOL CFileFind::IsDirectory() const
{
    const Entry* entry = Current();
    return entry && (entry->attribute & CFile::directory) ? TRUE : FALSE;
}

BOOL CFileFind::IsDots() const
{
    const Entry* entry = Current();
    return entry && (entry->name == "." || entry->name == "..") ? TRUE : FALSE;
}

BOOL CFileFind::IsReadOnly() const
{
    const Entry* entry = Current();
    return entry && (entry->attribute & CFile::readOnly) ? TRUE : FALSE;
}
