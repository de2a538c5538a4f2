// Walking a DXF file a group at a time for the host's section readers.
#include "host/exchange/DxfFileStream.h"

#include "core/dxf/DxfGroup.h"
#include "host/HostFileErrors.h"
#include "host/exchange/DxfLineNumbers.h"
#include "platform/base/Exception.h"

#include <algorithm>
#include <string>

CDxfFileStream::CDxfFileStream(const char* path, const HostProgress& progress) : m_path(path), m_progress(progress) {}

bool CDxfFileStream::Open()
{
    CFileException cause;
    if (!m_file.Open(m_path, CFile::modeRead | CFile::typeText, &cause)) {
        m_error.Format("%s: cannot open: %s", m_path, DescribeFileFailure(cause));
        return false;
    }
    m_length = m_file.GetLength();
    // Until a header names them, the strings are those of a file of an older release in the system's
    // code page, escapes and all.
    SetEncoding(std::string(), std::string());
    return true;
}

bool CDxfFileStream::Next()
{
    return ReadDxfGroup(&m_file, m_code, m_value) != FALSE;
}

bool CDxfFileStream::IsGroup0(const char* name) const
{
    return m_code == kDxfCodeEntity && m_value.str() == name;
}

void CDxfFileStream::StandAtGroup0()
{
    m_code = kDxfCodeEntity;
}

bool CDxfFileStream::EndedIn(const CString& what)
{
    return FailAtLine(("unexpected end of file in " + std::string(what.GetString())).c_str());
}

bool CDxfFileStream::EndedInSection(const CString& name)
{
    CString what;
    what.Format("the %s section", name.IsEmpty() ? "unnamed" : name.GetString());
    return EndedIn(what);
}

bool CDxfFileStream::EndedInEntity(const CString& name)
{
    CString what;
    what.Format("the %s entity", name.GetString());
    return EndedIn(what);
}

bool CDxfFileStream::EndedWithoutEof()
{
    m_error.Format("%s: line %d: unexpected end of file: no EOF group", m_path, DxfLineNumberAt(m_path, m_length));
    return false;
}

bool CDxfFileStream::Fail(const char* cause)
{
    m_error.Format("%s: %s", m_path, cause);
    return false;
}

bool CDxfFileStream::FailAtLine(const char* cause)
{
    m_error.Format("%s: line %d: %s", m_path, DxfLineNumberAt(m_path, m_file.GetPosition()), cause);
    return false;
}

void CDxfFileStream::Progress()
{
    if (!m_progress || ++m_sinceProgress < kProgressEveryEntities)
        return;
    m_sinceProgress = 0;
    m_progress(std::min<std::uint64_t>(m_file.GetPosition(), m_length), m_length);
}

void CDxfFileStream::ProgressDone()
{
    if (m_progress)
        m_progress(m_length, m_length);
}
