// The out-of-line members of the class library's exceptions: descriptions for logs and tests, and
// the file exception cause of an errno value.
#include "platform/base/Exception.h"

#include <cerrno>

namespace {

const char* ArchiveCauseName(int cause)
{
    switch (cause) {
    case CArchiveException::none: return "none";
    case CArchiveException::genericException: return "generic";
    case CArchiveException::readOnly: return "read only";
    case CArchiveException::endOfFile: return "end of file";
    case CArchiveException::writeOnly: return "write only";
    case CArchiveException::badIndex: return "bad index";
    case CArchiveException::badClass: return "bad class";
    case CArchiveException::badSchema: return "bad schema";
    case CArchiveException::bufferFull: return "buffer full";
    default: return "unknown cause";
    }
}

const char* FileCauseName(int cause)
{
    switch (cause) {
    case CFileException::none: return "none";
    case CFileException::genericException: return "generic";
    case CFileException::fileNotFound: return "file not found";
    case CFileException::badPath: return "bad path";
    case CFileException::tooManyOpenFiles: return "too many open files";
    case CFileException::accessDenied: return "access denied";
    case CFileException::invalidFile: return "invalid file";
    case CFileException::removeCurrentDir: return "remove current folder";
    case CFileException::directoryFull: return "folder full";
    case CFileException::badSeek: return "bad seek";
    case CFileException::hardIO: return "hardware I/O error";
    case CFileException::sharingViolation: return "sharing violation";
    case CFileException::lockViolation: return "lock violation";
    case CFileException::diskFull: return "disk full";
    case CFileException::endOfFile: return "end of file";
    default: return "unknown cause";
    }
}

std::string WithFileName(std::string text, const std::string& fileName)
{
    if (!fileName.empty())
        text += " (" + fileName + ")";
    return text;
}

}  // namespace

std::string CArchiveException::Describe() const
{
    return WithFileName(std::string("archive exception: ") + ArchiveCauseName(m_cause), m_strFileName);
}

std::string CFileException::Describe() const
{
    std::string text = std::string("file exception: ") + FileCauseName(m_cause);
    if (m_lOsError > 0)
        text += ", errno " + std::to_string(m_lOsError);
    return WithFileName(text, m_strFileName);
}

int CFileException::OsErrorToException(LONG osError)
{
    switch (osError) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EXDEV:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case ESPIPE:
    case EOVERFLOW:
        return badSeek;
    case EIO:
        return hardIO;
    case EBUSY:
    case ETXTBSY:
        return sharingViolation;
    case EDEADLK:
    case ENOLCK:
        return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    default:
        return genericException;
    }
}
