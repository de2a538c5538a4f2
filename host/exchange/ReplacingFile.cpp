// CReplacingFile: archive bytes into a file written whole, its first failure kept for Commit.
#include "host/exchange/ReplacingFile.h"

#include "platform/base/Exception.h"

#include <cerrno>
#include <string_view>

CReplacingFile::CReplacingFile(const char* path)
{
    try {
        m_file = std::make_unique<ReplacementFile>(path);
        m_out = m_file.get();
    } catch (const CFileException&) {
        Fail();
    }
}

CReplacingFile::CReplacingFile(FileWriter& out) : m_out(&out) {}

CReplacingFile::~CReplacingFile() = default;

void CReplacingFile::Fail()
{
    if (!m_failure)
        m_failure = std::current_exception();
    m_out = nullptr;
    m_file.reset();
}

void CReplacingFile::Write(const void* buffer, UINT count)
{
    m_length += count;
    if (m_out == nullptr || count == 0)
        return;
    try {
        m_out->Write(std::string_view(static_cast<const char*>(buffer), count));
    } catch (const CFileException&) {
        Fail();
    }
}

void CReplacingFile::Commit()
{
    if (m_failure)
        std::rethrow_exception(m_failure);
    if (m_out == nullptr)
        throw CFileException(CFileException::genericException, EBADF);
    m_out = nullptr;
    if (std::unique_ptr<ReplacementFile> file = std::move(m_file))
        file->Commit();
}

UINT CReplacingFile::Read(void*, UINT)
{
    throw CFileException(CFileException::accessDenied, EBADF);
}

ULONGLONG CReplacingFile::Seek(LONGLONG offset, UINT from)
{
    const bool toEnd = (from == current || from == end) && offset == 0;
    if (!toEnd && !(from == begin && offset >= 0 && (ULONGLONG)offset == m_length))
        throw CFileException(CFileException::badSeek, EINVAL);
    return m_length;
}

void CReplacingFile::SetLength(ULONGLONG)
{
    throw CFileException(CFileException::accessDenied, EBADF);
}

void CReplacingFile::Close()
{
    m_out = nullptr;
    m_file.reset();
}

void CReplacingFile::Abort()
{
    Close();
}
