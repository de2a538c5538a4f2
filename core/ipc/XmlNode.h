// The XML node tree of the anchor exchange files: elements with either child elements or text, written
// as Shift_JIS text with CR LF line ends and read back by a small reader of the same subset.
#pragma once

#include "platform/base/Collections.h"
#include "platform/base/File.h"
#include "platform/base/String.h"

#include <string>

// The deepest level whose indentation the files of this tree were made for (level 0 is a root). The
// reader refuses an element nested deeper; the writer writes any depth.
inline constexpr int kXmlMaxLevel = 255;
// The longest tag and the longest leaf text, in bytes as they stand in the file, that the reader takes.
inline constexpr int kXmlMaxTagBytes = 255;
inline constexpr int kXmlMaxTextBytes = 255;

class CXmlNode {
public:
    // A node with an empty tag and data and no children. The parent is remembered but this node is not
    // added to its children (AddChildNode does that); a root is made with null.
    explicit CXmlNode(CXmlNode* pParent);
    virtual ~CXmlNode();
    CXmlNode(const CXmlNode&) = delete;
    CXmlNode& operator=(const CXmlNode&) = delete;

    // ---- Building and changing ----
    // A new child appended to this node's children, which own it; data is kept only for a leaf
    // (isParent 0).
    CXmlNode* AddChildNode(CString tag, int isParent, CString data);
    CXmlNode* AddNodeTag(CString tag);
    CXmlNode* AddNodeData(CString tag, CString data);
    // The value formatted with a printf format such as "%.2lf" or "%d".
    CXmlNode* AddNodeData(CString tag, double value, CString format);
    CXmlNode* AddNodeData(CString tag, int value, CString format);
    // Makes this node a leaf (isParent 0: its children are deleted first) or a parent; the data stays.
    void SetTag(CString tag, int isParent);
    void DeleteAllChild();

    // ---- Reading the tree ----
    int IsParent() const { return m_isParent; }
    CString GetTag() const { return m_tag; }
    CString GetDataWord() const { return m_data; }
    // The data split at every ",", appended to items; empty data adds nothing.
    void GetDataWord(CStringArray* items) const;
    // The number of ancestors: 0 for a root.
    int GetClassLevel() const;
    // This node's one iteration over its children: GetFirstChild restarts it.
    CXmlNode* GetFirstChild();
    CXmlNode* GetNextChild();
    // Depth first, this node first: the first node whose tag equals tag (case-sensitive), or null.
    CXmlNode* FindTag(CString tag);
    // FindTag; *data gets the node's data, or is emptied when there is none.
    CXmlNode* FindData(CString tag, CString* data);
    // FindTag; the found node's data is split into items as GetDataWord does (items untouched when none).
    CXmlNode* FindData(CString tag, CStringArray* items);
    // The next sibling with this node's tag, or null. Walks the parent's child iteration.
    CXmlNode* GetTagBrother();
    // GetTagBrother; *data gets that sibling's data (emptied first).
    CXmlNode* GetBrother(CString* data);

    // ---- Files ----
    // Writes the header line and the tree from this node down, replacing the file whole; a file that
    // cannot be written throws CFileException and the file keeps what it held.
    void FileSave(CString path);
    void WriteXmlHeader(CFile& file) const;
    // This node and its subtree, one blank of indentation per level; the tree is not changed.
    void WriteNode(CFile& file) const;
    // Reads the file into this node (tag, data, parent flag; the children read are appended): 1 when
    // read. 0 when the file ends early or breaks the reader's limits (kXmlMaxTagBytes, kXmlMaxTextBytes,
    // kXmlMaxLevel); the node is then as it was. A file that cannot be opened throws CFileException.
    int OpenXml(CString path);
    // The subtree as one text: each element after a CR LF, leaf data as stored, no indentation.
    void AddTagString(CString* text) const;

    // The escapes of the data: "&", "<", ">" written as "&amp;", "&lt;", "&gt;" (in that order), and
    // read back so that each entity gives its character once.
    static CString ChangeMoji(const CString& data);
    static CString RestoreMoji(const CString& text);

private:
    struct ReadCursor;

    // WriteNode's text of this subtree, this node at the given level.
    void AppendNodeText(std::string& out, int level) const;

    // The reading steps, on the whole file held in memory. Each returns false when the file ends early
    // or breaks a limit.
    bool ReadXmlHeader(ReadCursor& cursor);
    bool ReadNode(ReadCursor& cursor, int level);
    bool ReadNodeOneChild(ReadCursor& cursor, int level, CString& text);
    bool IsNextTagTerminate(ReadCursor& cursor, bool& terminates) const;
    static bool ReadNextTag(ReadCursor& cursor, bool peek, CString& tag);

    int m_isParent = 0;
    POSITION m_childPos = nullptr;
    CString m_tag;
    CString m_data;
    CPtrList m_children{10};
    CXmlNode* m_pParent = nullptr;
};
