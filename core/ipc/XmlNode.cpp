// The XML node tree: building, walking and searching the tree, the escapes of element text, and the
// writer of the Shift_JIS files with their CR LF line ends.
#include "core/ipc/XmlNode.h"

#include "platform/base/ReplacementFile.h"

#include <memory>

namespace {

// Keeps an XML document as a tree whose nodes are either parents with children or, when m_isParent
// is 0, leaves with text. A parent owns its children, so deleting a node deletes everything below
// it. GetFirstChild and GetNextChild keep their position in the parent itself, and GetTagBrother
// moves that same position. WriteNode and FileSave build the complete text in memory through
// AppendNodeText before they write it.
constexpr const char* kXmlHeaderLine = "<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?>\r\n";
constexpr const char* kLineEnd = "\r\n";

// A tag such as "A/", read from an empty element: it can hold no text, so it is written on its own.
bool IsEmptyElementTag(const CString& tag)
{
    return !tag.IsEmpty() && tag[tag.GetLength() - 1] == '/';
}

}  // namespace

// Sets only the link upwards; AddChildNode is what puts a node into its parent's list.
CXmlNode::CXmlNode(CXmlNode* pParent) : m_pParent(pParent) {}

// The node is not taken out of its parent's list, so children are to be deleted through the
// parent's DeleteAllChild.
CXmlNode::~CXmlNode() { DeleteAllChild(); }

// ---- Building and changing -------------------------------------------------------------------------

CXmlNode* CXmlNode::AddChildNode(CString tag, int isParent, CString data)
{
    auto child = std::make_unique<CXmlNode>(this);
    child->m_tag = tag;
    child->m_isParent = isParent;
    if (isParent == 0)
        child->m_data = data;
    m_children.AddTail(child.get());
    // The list now holds the child, so ownership passes to the parent; until here an exception
    // would have freed it. The caller must not delete the returned node.
    return child.release();
}

CXmlNode* CXmlNode::AddNodeTag(CString tag) { return AddChildNode(tag, 1, CString()); }

CXmlNode* CXmlNode::AddNodeData(CString tag, CString data) { return AddChildNode(tag, 0, data); }

CXmlNode* CXmlNode::AddNodeData(CString tag, double value, CString format)
{
    CString data;
    // The format must suit a double: "%.2f" turns 1.5 into "1.50".
    data.Format(format, value);
    return AddChildNode(tag, 0, data);
}

CXmlNode* CXmlNode::AddNodeData(CString tag, int value, CString format)
{
    CString data;
    // The format must suit an int: "%03d" turns 7 into "007".
    data.Format(format, value);
    return AddChildNode(tag, 0, data);
}

void CXmlNode::SetTag(CString tag, int isParent)
{
    // A node turned into a leaf loses its whole subtree. One turned into a parent keeps its
    // m_data, but AppendNodeText does not write it.
    if (isParent == 0)
        DeleteAllChild();
    m_isParent = isParent;
    m_tag = tag;
}

void CXmlNode::DeleteAllChild()
{
    POSITION position = m_children.GetHeadPosition();
    while (position)
        delete static_cast<CXmlNode*>(m_children.GetNext(position));
    m_children.RemoveAll();
    // The position pointed into the list just emptied.
    m_childPos = nullptr;
}

// ---- Reading the tree ------------------------------------------------------------------------------

void CXmlNode::GetDataWord(CStringArray* items) const
{
    // Empty data adds no item at all, but empty fields between commas count: "a,,b" adds "a", ""
    // and "b", and "a," adds "a" and "".
    if (m_data.IsEmpty())
        return;
    int start = 0;
    for (;;) {
        int comma = m_data.Find(',', start);
        if (comma < 0) {
            items->Add(m_data.Mid(start));
            return;
        }
        items->Add(m_data.Mid(start, comma - start));
        start = comma + 1;
    }
}

int CXmlNode::GetClassLevel() const
{
    int level = 0;
    // The root has level 0 and its children 1; the writers indent by this number of spaces.
    for (const CXmlNode* ancestor = m_pParent; ancestor; ancestor = ancestor->m_pParent)
        ++level;
    return level;
}

CXmlNode* CXmlNode::GetFirstChild()
{
    m_childPos = m_children.GetHeadPosition();
    return GetNextChild();
}

CXmlNode* CXmlNode::GetNextChild()
{
    // The position names the child to return next, and is null once the last one has been
    // returned.
    if (!m_childPos)
        return nullptr;
    return static_cast<CXmlNode*>(m_children.GetNext(m_childPos));
}

CXmlNode* CXmlNode::FindTag(CString tag)
{
    if (m_tag == tag)
        return this;
    // Depth first: a match deep below the first child is found before the second child itself. The
    // local position leaves a caller's GetNextChild walk undisturbed.
    POSITION position = m_children.GetHeadPosition();
    while (position) {
        CXmlNode* child = static_cast<CXmlNode*>(m_children.GetNext(position));
        if (CXmlNode* found = child->FindTag(tag))
            return found;
    }
    return nullptr;
}

CXmlNode* CXmlNode::FindData(CString tag, CString* data)
{
    // A missing element and one without text both give empty data; only the returned pointer tells
    // them apart.
    CXmlNode* found = FindTag(tag);
    if (found)
        *data = found->m_data;
    else
        data->Empty();
    return found;
}

CXmlNode* CXmlNode::FindData(CString tag, CStringArray* items)
{
    CXmlNode* found = FindTag(tag);
    // The items are not cleared, neither on a miss nor before new ones are added.
    if (found)
        found->GetDataWord(items);
    return found;
}

CXmlNode* CXmlNode::GetTagBrother()
{
    if (!m_pParent)
        return nullptr;
    // This restarts the parent's own walk. After a match, the parent's GetNextChild goes on behind
    // the brother found; after a miss it returns null.
    CXmlNode* sibling = m_pParent->GetFirstChild();
    while (sibling && sibling != this)
        sibling = m_pParent->GetNextChild();
    // Reached by a node that was constructed with a parent but never put into its list.
    if (!sibling)
        return nullptr;
    while ((sibling = m_pParent->GetNextChild()) != nullptr) {
        if (sibling->m_tag == m_tag)
            return sibling;
    }
    return nullptr;
}

CXmlNode* CXmlNode::GetBrother(CString* data)
{
    data->Empty();
    CXmlNode* brother = GetTagBrother();
    if (brother)
        *data = brother->m_data;
    return brother;
}

// ---- Escapes ---------------------------------------------------------------------------------------
// Byte by byte: "&", "<" and ">" are never the second byte of a Shift-JIS character, and a byte-wise
// escape keeps every "<" of the data out of the file whatever bytes surround it.

CString CXmlNode::ChangeMoji(const CString& data)
{
    std::string escaped;
    escaped.reserve(data.GetLength());
    for (char byte : data.str()) {
        switch (byte) {
        // The data counts as plain text, so an "&lt;" already in it becomes "&amp;lt;" and reads
        // back unchanged.
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        default: escaped += byte; break;
        }
    }
    return CString(escaped);
}

CString CXmlNode::RestoreMoji(const CString& text)
{
    static const struct {
        std::string_view entity;
        char character;
    } kEntities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};
    const std::string& source = text.str();
    std::string restored;
    restored.reserve(source.size());
    size_t at = 0;
    while (at < source.size()) {
        bool replaced = false;
        if (source[at] == '&') {
            for (const auto& known : kEntities) {
                if (source.compare(at, known.entity.size(), known.entity) == 0) {
                    restored += known.character;
                    // Going on behind the entity keeps the result from being read again:
                    // "&amp;lt;" gives "&lt;", not "<".
                    at += known.entity.size();
                    replaced = true;
                    break;
                }
            }
        }
        // A lone "&" or an unknown entity is copied as it stands.
        if (!replaced)
            restored += source[at++];
    }
    return CString(restored);
}

// ---- Writing ---------------------------------------------------------------------------------------

void CXmlNode::AppendNodeText(std::string& out, int level) const
{
    const std::string indent(level, ' ');
    const std::string& tag = m_tag.str();
    if (m_isParent != 0) {
        out += indent + "<" + tag + ">" + kLineEnd;
        POSITION position = m_children.GetHeadPosition();
        while (position)
            static_cast<const CXmlNode*>(m_children.GetNext(position))->AppendNodeText(out, level + 1);
        out += indent + "</" + tag + ">" + kLineEnd;
    } else if (IsEmptyElementTag(m_tag) && m_data.IsEmpty()) {
        // An empty element read from a file is written back as one: "<A/></A/>" would read as two.
        out += indent + "<" + tag + ">" + kLineEnd;
    } else {
        out += indent + "<" + tag + ">" + ChangeMoji(m_data).str() + "</" + tag + ">" + kLineEnd;
    }
}

void CXmlNode::WriteXmlHeader(CFile& file) const
{
    file.Write(kXmlHeaderLine, (UINT)std::char_traits<char>::length(kXmlHeaderLine));
}

void CXmlNode::WriteNode(CFile& file) const
{
    std::string text;
    // Starting at the node's own level gives a grandchild of the root the two spaces it has in the
    // whole file.
    AppendNodeText(text, GetClassLevel());
    file.Write(text.data(), (UINT)text.size());
}

void CXmlNode::FileSave(CString path)
{
    std::string text = kXmlHeaderLine;
    // Called on a node below the root, this saves only that subtree, still indented by its level.
    AppendNodeText(text, GetClassLevel());
    ReplacementFile file(path);
    file.Write(text);
    file.Commit();
}

// The line end comes before each element here, not after it, and there is no indentation: a leaf A
// holding "x" adds a line end and then "<A>x</A>".
void CXmlNode::AddTagString(CString* text) const
{
    *text += kLineEnd;
    *text += "<" + m_tag + ">";
    if (m_isParent != 0) {
        POSITION position = m_children.GetHeadPosition();
        while (position)
            static_cast<const CXmlNode*>(m_children.GetNext(position))->AddTagString(text);
        *text += kLineEnd;
    } else {
        *text += m_data;
    }
    *text += "</" + m_tag + ">";
}
