// The one-line causes the host gives for files it cannot open, read or write.
#include "host/HostFileErrors.h"

const char* DescribeFileFailure(const CFileException& e)
{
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
