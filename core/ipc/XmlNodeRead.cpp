// The reader of the XML node tree: the whole file is taken into memory and read tag by tag, within the
// limits of a tag, a leaf text and the nesting; a file that ends early or breaks a limit is refused.
#include "core/ipc/XmlNode.h"

#include <climits>
#include <cstring>
#include <memory>

struct CXmlNode::ReadCursor {
    const std::string& bytes;
    size_t position = 0;

    // The offset of the first byte equal to wanted in [from, from + maxDistance], or npos.
    size_t FindWithin(size_t from, char wanted, size_t maxDistance) const
    {
        if (from >= bytes.size())
            return std::string::npos;
        size_t span = std::min(bytes.size() - from, maxDistance + 1);
        const void* hit = std::memchr(bytes.data() + from, wanted, span);
        return hit ? (size_t)(static_cast<const char*>(hit) - bytes.data()) : std::string::npos;
    }
};

int CXmlNode::OpenXml(CString path)
{
    CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
    std::string bytes;
    ReadFileToEnd(file, bytes, ULLONG_MAX);
    file.Close();

    // A refused file leaves the node as it was: what the partial read appended goes again.
    const CString savedTag = m_tag;
    const CString savedData = m_data;
    const int savedIsParent = m_isParent;
    const int savedChildren = m_children.GetCount();

    ReadCursor cursor{bytes};
    if (ReadXmlHeader(cursor) && ReadNode(cursor, GetClassLevel()))
        return 1;

    while (m_children.GetCount() > savedChildren) {
        if (m_childPos == m_children.GetTailPosition())
            m_childPos = nullptr;
        delete static_cast<CXmlNode*>(m_children.RemoveTail());
    }
    m_tag = savedTag;
    m_data = savedData;
    m_isParent = savedIsParent;
    return 0;
}

bool CXmlNode::ReadXmlHeader(ReadCursor& cursor)
{
    CString declaration;
    return ReadNextTag(cursor, false, declaration);
}

bool CXmlNode::ReadNextTag(ReadCursor& cursor, bool peek, CString& tag)
{
    size_t open = cursor.bytes.find('<', cursor.position);
    if (open == std::string::npos)
        return false;
    size_t close = cursor.FindWithin(open + 1, '>', kXmlMaxTagBytes);
    if (close == std::string::npos)
        return false;   // the file ends inside the tag, or the tag is longer than the limit
    tag = CString(cursor.bytes.data() + open + 1, (int)(close - open - 1));
    if (!peek)
        cursor.position = close + 1;
    return true;
}

bool CXmlNode::IsNextTagTerminate(ReadCursor& cursor, bool& terminates) const
{
    CString next;
    if (!ReadNextTag(cursor, true, next))
        return false;
    terminates = next == "/" + m_tag;
    return true;
}

bool CXmlNode::ReadNode(ReadCursor& cursor, int level)
{
    CString tag;
    if (!ReadNextTag(cursor, false, tag))
        return false;
    m_tag = tag;
    if (!tag.IsEmpty() && tag[tag.GetLength() - 1] == '/')
        return true;   // an empty element: the tag keeps its "/"

    for (;;) {
        CString text;
        if (!ReadNodeOneChild(cursor, level, text))
            return false;
        m_data = text;
        bool terminates = false;
        if (!IsNextTagTerminate(cursor, terminates))
            return false;
        if (terminates) {
            CString terminator;
            ReadNextTag(cursor, false, terminator);
            break;
        }
    }
    if (m_data.IsEmpty())
        m_isParent = 1;
    else
        m_data = RestoreMoji(m_data);
    return true;
}

bool CXmlNode::ReadNodeOneChild(ReadCursor& cursor, int level, CString& text)
{
    bool terminates = false;
    if (!IsNextTagTerminate(cursor, terminates))
        return false;
    if (terminates) {
        // The leaf's text as it stands, blanks and line breaks included, up to its terminator.
        size_t end = cursor.FindWithin(cursor.position, '<', kXmlMaxTextBytes);
        if (end == std::string::npos)
            return false;   // longer than the limit
        text = CString(cursor.bytes.data() + cursor.position, (int)(end - cursor.position));
        cursor.position = end;
        return true;
    }
    if (level + 1 > kXmlMaxLevel)
        return false;
    auto child = std::make_unique<CXmlNode>(this);
    if (!child->ReadNode(cursor, level + 1))
        return false;
    m_children.AddTail(child.release());
    text.Empty();
    return true;
}
