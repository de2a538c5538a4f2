// CMemFile: a file in a malloc'ed buffer that grows in steps.
#include "platform/base/FileHelpers.h"

#include "platform/base/Exception.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace file_detail;

namespace {

// Positions and lengths of a memory file stay within what a UINT counts.
constexpr size_t kMaxMemFileSize = 0xFFFFFFFFu;

}  // namespace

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
    m_ownsBuffer = true;
}

void CMemFile::Attach(BYTE* buffer, UINT size, UINT growBytes)
{
    Release();
    if (buffer == nullptr)
        size = 0;
    m_buffer = buffer;
    m_bufferSize = size;
    m_fileSize = growBytes == 0 ? size : 0;
    m_growBytes = growBytes;
    m_ownsBuffer = buffer == nullptr;
}

BYTE* CMemFile::Detach()
{
    BYTE* buffer = m_buffer;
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

void CMemFile::Reserve(size_t needed)
{
    if (needed <= m_bufferSize)
        return;
    if (m_growBytes == 0 || needed > kMaxMemFileSize)
        AfxThrowMemoryException();
    // Whole steps of growBytes, and at least half as much again, so that a long series of small
    // writes does not copy the content once per step.
    size_t steps = (needed + m_growBytes - 1) / m_growBytes;
    size_t capacity = steps * m_growBytes;
    capacity = std::max(capacity, std::min(m_bufferSize + m_bufferSize / 2, kMaxMemFileSize));
    BYTE* grown;
    if (m_ownsBuffer) {
        grown = static_cast<BYTE*>(std::realloc(m_buffer, capacity));
    } else {
        // The caller's buffer is not ours to reallocate: move the content to a buffer of our own.
        grown = static_cast<BYTE*>(std::malloc(capacity));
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
    Reserve(newEnd);
    // A gap left by seeking beyond the end reads as zeros.
    if (m_position > m_fileSize)
        std::memset(m_buffer + m_fileSize, 0, m_position - m_fileSize);
    std::memcpy(m_buffer + m_position, buffer, count);
    m_position = newEnd;
    m_fileSize = std::max(m_fileSize, newEnd);
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from)
{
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
        std::memset(m_buffer + m_fileSize, 0, length - m_fileSize);
    }
    m_fileSize = length;
    if (m_position > m_fileSize)
        m_position = m_fileSize;
}

void CMemFile::Flush() {}

void CMemFile::Close()
{
    Release();
}

void CMemFile::Abort()
{
    Release();
}
