// CFile on a POSIX descriptor, with the helpers the other file classes share (seek origins, buffer
// checks, file names and attributes, the throwing open of a constructor).
#include "platform/base/FileHelpers.h"

#include "platform/base/Exception.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace file_detail {

// The lseek/fseeko origin of a CFile seek origin.
int WhenceOf(UINT from)
{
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
    if (count == 0)
        return false;
    if (buffer == nullptr)
        AfxThrowInvalidArgException();
    return true;
}

// The name without its last extension; a leading dot does not start an extension.
std::string TitleOf(const char* name)
{
    std::string title(name);
    size_t dot = title.find_last_of('.');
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
    if (::getcwd(cwd, sizeof cwd) == nullptr)
        return result;
    std::string folder(cwd);
    if (result.empty())
        return folder;
    if (folder.back() != '/')
        folder += '/';
    while (result.compare(0, 2, "./") == 0)
        result.erase(0, 2);
    return folder + result;
}

BYTE AttributeOf(const struct stat& info)
{
    BYTE attribute = CFile::normal;
    if (S_ISDIR(info.st_mode))
        attribute |= CFile::directory;
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        attribute |= CFile::readOnly;
    return attribute;
}

// A constructor's open (the object's own Open): the file exception when it fails.
void OpenOrThrow(CFile& file, const char* path, UINT openFlags)
{
    CFileException error;
    if (!file.Open(path, openFlags, &error))
        throw error;
}

}  // namespace file_detail

using namespace file_detail;

namespace {

const char* BaseName(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return path.c_str() + (slash == std::string::npos ? 0 : slash + 1);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CFile

CFile::CFile() = default;

CFile::CFile(const char* path, UINT openFlags)
{
    OpenOrThrow(*this, path, openFlags);
}

CFile::~CFile()
{
    CloseDescriptor(false);
}

int CFile::OpenDescriptor(const char* path, UINT openFlags)
{
    int flags = O_CLOEXEC;
    switch (openFlags & 0x3) {
    case modeRead: flags |= O_RDONLY; break;
    case modeWrite: flags |= O_WRONLY; break;
    case modeReadWrite: flags |= O_RDWR; break;
    default: errno = EINVAL; return -1;
    }
    if (openFlags & modeCreate) {
        flags |= O_CREAT;
        if (!(openFlags & modeNoTruncate))
            flags |= O_TRUNC;
    }
    // Opened without waiting: a pipe without a writer (or, to write, without a reader) would otherwise
    // hold the open for ever, before the kind of file could be looked at.
    int fd;
    do {
        fd = ::open(path, flags | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A pipe without a reader, a socket, a device with nothing behind it: no file either.
        if (errno == ENXIO)
            errno = EPERM;
        return -1;
    }
    // A folder is no file: refuse it as the original platform does. Nor is a device, a pipe or a socket
    // (EPERM, as a file written whole refuses to replace one): reading one may wait for ever or never
    // end, and a file's length and positions mean nothing there.
    struct stat info;
    int refusal = 0;
    if (::fstat(fd, &info) != 0)
        refusal = errno;
    else if (S_ISDIR(info.st_mode))
        refusal = EISDIR;
    else if (!S_ISREG(info.st_mode))
        refusal = EPERM;
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        refusal = errno;
    if (refusal != 0) {
        ::close(fd);
        errno = refusal;
        return -1;
    }
    return fd;
}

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

UINT CFile::Read(void* buffer, UINT count)
{
    CheckOpen();
    if (!HasBytesToMove(buffer, count))
        return 0;
    if ((m_openFlags & 0x3) == modeWrite)
        throw CFileException(CFileException::accessDenied, EBADF, m_strFileName.c_str());
    size_t done = 0;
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
        ssize_t put = ::write(m_fd, static_cast<const char*>(buffer) + done, count - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            ThrowOsError(errno);
        }
        if (put == 0)
            ThrowOsError(ENOSPC);
        done += (size_t)put;
    }
}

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
    if (newLength > (ULONGLONG)LLONG_MAX)
        throw CFileException(CFileException::badSeek, EINVAL, m_strFileName.c_str());
    int result;
    do {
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

void CFile::CloseDescriptor(bool reportErrors)
{
    if (m_fd < 0)
        return;
    int fd = m_fd;
    m_fd = -1;
    m_openFlags = 0;
    int result = ::close(fd);
    int osError = errno;
    if (result != 0 && osError != EINTR && reportErrors) {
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
    if (::lstat(newPath, &info) == 0 && ::lstat(oldPath, &info) == 0)
        throw CFileException(CFileException::accessDenied, EEXIST, oldPath);
    if (::rename(oldPath, newPath) != 0) {
        int osError = errno;
        throw CFileException(CFileException::OsErrorToException(osError), osError, oldPath);
    }
}

bool ReadFileToEnd(CFile& file, std::string& bytes, ULONGLONG maxBytes)
{
    constexpr size_t kPiece = 1 << 20;
    bytes.clear();
    for (;;) {
        const size_t have = bytes.size();
        const ULONGLONG room = maxBytes - have;
        // One byte more than the room: a file of exactly maxBytes ends within it.
        const size_t piece = room < kPiece ? (size_t)room + 1 : kPiece;
        bytes.resize(have + piece);
        const UINT got = file.Read(bytes.data() + have, (UINT)piece);
        bytes.resize(have + got);
        if (bytes.size() > maxBytes)
            return false;
        if (got < piece)
            return true;
    }
}
