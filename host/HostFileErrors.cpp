// The one-line causes the host gives for files it cannot open, read or write.
#include "host/HostFileErrors.h"

#include <cerrno>

namespace {

// Causes the file exception's cause codes lump together but a person wants told apart; null for the
// others.
const char* DescribeDistinctOsError(long osError)
{
    switch (osError) {
    case EISDIR: return "is a folder";
    case ENOTDIR: return "a part of the path is not a folder";
    case ENAMETOOLONG: return "the name is too long";
    case EROFS: return "read-only file system";
    case ELOOP: return "too many levels of symbolic links";
    // A limit on the size of files (ulimit -f), not a full disk.
    case EFBIG: return "file too large";
    // What a file written whole finds when its temporary file's name no longer holds the file it wrote
    // (ReplacementFile.h): something else was put there meanwhile, and is not put in the target's place.
    case ESTALE: return "its temporary file was replaced by another while it was written";
    default: return nullptr;
    }
}

}  // namespace

const char kNoFileButDevice[] = "is no file but a device, a pipe or a socket";
const char kFolderRemoved[] = "its folder was removed while it was written";

const char* DescribeFileFailure(const CFileException& e)
{
    if (const char* distinct = DescribeDistinctOsError(e.m_lOsError))
        return distinct;
    switch (e.m_cause) {
    case CFileException::fileNotFound: return "no such file or folder";
    case CFileException::badPath: return "bad path";
    case CFileException::accessDenied: return "permission denied";
    case CFileException::tooManyOpenFiles: return "too many open files";
    case CFileException::diskFull: return "disk full";
    case CFileException::hardIO: return "input/output error";
    case CFileException::endOfFile: return "truncated";
    default: return "cannot be accessed";
    }
}

const char* DescribeOpenFailure(const CFileException& e)
{
    // The platform's file opens only a file; EPERM is its refusal of anything else.
    return e.m_lOsError == EPERM ? kNoFileButDevice : DescribeFileFailure(e);
}

const char* DescribeSystemError(int osError)
{
    return DescribeFileFailure(CFileException(CFileException::OsErrorToException(osError), osError));
}

const char* DescribeArchiveFailure(const CArchiveException& e)
{
    switch (e.m_cause) {
    case CArchiveException::endOfFile: return "truncated";
    case CArchiveException::badClass: return "bad class";
    case CArchiveException::badSchema: return "bad schema";
    case CArchiveException::badIndex: return "bad object index";
    default: return "damaged";
    }
}

std::string DescribeFileException(const std::exception_ptr& failure, const std::string& file)
{
    if (!failure)
        return "";
    const auto named = [&file](const std::string& own, const char* cause) {
        const std::string& name = own.empty() ? file : own;
        return name.empty() ? std::string(cause) : name + ": " + cause;
    };
    try {
        std::rethrow_exception(failure);
    } catch (const CFileException& e) {
        return named(e.m_strFileName, DescribeFileFailure(e));
    } catch (const CArchiveException& e) {
        return named(e.m_strFileName, DescribeArchiveFailure(e));
    } catch (...) {
    }
    return "";
}

std::string DescribeMemoryShortage(const std::string& doing)
{
    return "memory ran out while " + doing;
}
