// The class library's exceptions, thrown and caught by value; every one derives from CException.
#pragma once

#include "platform/base/Types.h"

#include <string>

class CException {
public:
    virtual ~CException() = default;
    // A short English description for logs and tests (the user sees the system's own messages).
    virtual std::string Describe() const { return "class library exception"; }
};

class CMemoryException : public CException {
public:
    std::string Describe() const override { return "out of memory"; }
};

class CInvalidArgException : public CException {
public:
    std::string Describe() const override { return "invalid argument"; }
};

class CNotSupportedException : public CException {
public:
    std::string Describe() const override { return "not supported"; }
};

class CArchiveException : public CException {
public:
    enum {
        none,
        genericException,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema,
        bufferFull,
    };
    explicit CArchiveException(int cause = none, const char* fileName = nullptr)
        : m_cause(cause), m_strFileName(fileName ? fileName : "") {}
    std::string Describe() const override;

    int m_cause;
    std::string m_strFileName;
};

class CFileException : public CException {
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };
    explicit CFileException(int cause = none, LONG osError = -1, const char* fileName = nullptr)
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName ? fileName : "") {}
    std::string Describe() const override;
    // The cause that an errno value stands for.
    static int OsErrorToException(LONG osError);

    int m_cause;
    LONG m_lOsError;
    std::string m_strFileName;
};

inline void AfxThrowMemoryException() { throw CMemoryException(); }
inline void AfxThrowInvalidArgException() { throw CInvalidArgException(); }
inline void AfxThrowNotSupportedException() { throw CNotSupportedException(); }
inline void AfxThrowArchiveException(int cause, const char* fileName = nullptr) { throw CArchiveException(cause, fileName); }
inline void AfxThrowFileException(int cause, LONG osError = -1, const char* fileName = nullptr)
{
    throw CFileException(cause, osError, fileName);
}
