// Helpers of the archive and collection tests.
#include "ArchiveTestSupport.h"

#include "platform/File.h"

namespace archive_test {

// Only the low 16 bits survive the casts, low byte first: 0x1234 gives 0x34, 0x12.
Bytes Le16(unsigned value)
{
    return {(BYTE)value, (BYTE)(value >> 8)};
}

Bytes Le32(unsigned long value)
{
    return {(BYTE)value, (BYTE)(value >> 8), (BYTE)(value >> 16), (BYTE)(value >> 24)};
}

Bytes Chars(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// The left operand is taken by value, so the copy grows and is returned, and a chain of + leaves
// its named parts unchanged.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Repeat(const Bytes& piece, size_t times)
{
    Bytes out;
    for (size_t i = 0; i < times; i++)
        out.insert(out.end(), piece.begin(), piece.end());
    return out;
}

Bytes Stored(const std::function<void(CArchive&)>& write, int bufferSize)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store, bufferSize);
        write(ar);
        // The archive buffers what it is given, so it must be closed before the file's length and
        // bytes are taken.
        ar.Close();
    }
    Bytes bytes((size_t)file.GetLength());
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

void Load(const Bytes& bytes, const std::function<void(CArchive&)>& read, int bufferSize)
{
    // The file works directly on this copy. It is declared first so that it outlives both the file
    // and the archive.
    Bytes copy = bytes;
    CMemFile file(copy.data(), (UINT)copy.size());
    CArchive ar(&file, CArchive::load, bufferSize);
    read(ar);
    ar.Close();
}

// Other exception types pass through to the caller.
int LoadFailure(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    try {
        Load(bytes, read);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

std::set<CObject*>& LiveObjects()
{
    static std::set<CObject*> live;
    return live;
}

void DeleteLiveObjects()
{
    // Each delete runs the CArcTestBase destructor, which erases the object from the set. That
    // ends the loop and invalidates the iterator, so begin() is asked for anew. Instances in the
    // set must be on the heap by now.
    while (!LiveObjects().empty())
        delete *LiveObjects().begin();
}

ZV_IMPLEMENT_DYNAMIC(CArcTestBase, CObject)
ZV_IMPLEMENT_SERIAL(CArcTestItem, CArcTestBase, 1)
ZV_IMPLEMENT_SERIAL(CArcTestDerived, CArcTestItem, 1)
ZV_IMPLEMENT_SERIAL(CArcTestOther, CArcTestBase, 3)
ZV_IMPLEMENT_SERIAL(CArcTestEmpty, CArcTestBase, 1)
ZV_IMPLEMENT_SERIAL(CArcTestNode, CArcTestBase, 1)

void CArcTestItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_value << m_name;
    else
        ar >> m_value >> m_name;
}

void CArcTestDerived::Serialize(CArchive& ar)
{
    // The base record comes first in both directions.
    CArcTestItem::Serialize(ar);
    if (ar.IsStoring())
        ar << m_extra;
    else
        ar >> m_extra;
}

void CArcTestOther::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_word;
    else
        ar >> m_word;
}

void CArcTestNode::Serialize(CArchive& ar)
{
    // The child precedes the list, so nested children put their records before the outer node's
    // list count.
    if (ar.IsStoring())
        ar << m_child;
    else
        ar >> m_child;
    m_list.Serialize(ar);
}

} // namespace archive_test
