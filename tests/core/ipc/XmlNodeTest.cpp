// The XML node tree: the bytes of a written file, reading it back, escapes, searches and sibling walks,
// the deepest tree, and files the reader refuses (truncated, or over the limits of a tag, a leaf text or
// the nesting) without changing the node.
#include "core/ipc/XmlNode.h"

#include "tests/host/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Builds node trees, saves them, reads files back and compares bytes, tags and levels. The
// fixture's Saved and Open carry most round trips through a temporary folder, and expected files
// are put together from this header and literal lines with CR LF ends. A root is a node
// constructed with a null parent; the nodes below it are made through its Add methods, and the
// tests use the pointers these return. Walks over children share one position kept in the parent,
// so the order of calls matters there.
const std::string kHeader = "<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?>\r\n";

std::string FixturePath(const std::string& name)
{
    // The environment variable wins over the folder fixed at compile time, so a built test can be
    // pointed at fixtures elsewhere.
    const char* root = std::getenv("ZELVA_FIXTURES");
    return std::string(root ? root : ZELVA_FIXTURES) + "/xml/" + name;
}

std::string ReadBytes(const std::string& path)
{
    // Binary mode keeps each CR LF as it is. A file that cannot be opened gives an empty string,
    // not an error, so a caller comparing with a fixture should first check that it is not empty.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<CString> Words(const CStringArray& items)
{
    std::vector<CString> words;
    for (int i = 0; i < items.GetSize(); ++i)
        words.push_back(items[i]);
    return words;
}

// The tree of tests/fixtures/xml/anchor-exchange.xml, built as the anchor exchange builds its files.
void BuildSample(CXmlNode& root)
{
    // The second argument of SetTag makes the node a parent with 1 and a leaf with 0.
    root.SetTag("ZelvaData", 1);
    root.AddNodeData("Version", "1.04");
    CXmlNode* anchor = root.AddNodeTag("Anchor");
    // Numbers are stored as formatted text: 1 with %d becomes "1", and 12.5 with %.2lf becomes
    // "12.50".
    anchor->AddNodeData("No", 1, "%d");
    anchor->AddNodeData("Length", 12.5, "%.2lf");
    anchor->AddNodeData("Name", "アンカー<A&B>");
    root.AddNodeTag("Empty");
    root.AddNodeData("Blank", "");
}

class XmlNodeTest : public ::testing::Test {
protected:
    TempFolder m_folder{"xml-node-test"};

    // The tree written by FileSave, as bytes.
    std::string Saved(CXmlNode& root, const std::string& name = "saved.xml")
    {
        const std::string path = m_folder.PathOf(name);
        // Tests that read the result again rely on the default name saved.xml; a second call with
        // the same name replaces the file.
        root.FileSave(path.c_str());
        return ReadBytes(path);
    }
    // OpenXml on a file of these bytes.
    int Open(CXmlNode& node, const std::string& bytes)
    {
        return node.OpenXml(m_folder.Write("read.xml", bytes).c_str());
    }
};

TEST_F(XmlNodeTest, WritesTheSampleFileByteForByteAndTheSameAgain)
{
    CXmlNode root(nullptr);
    BuildSample(root);
    const std::string expected = ReadBytes(FixturePath("anchor-exchange.xml"));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Saved(root, "first.xml"), expected);
    // A second save must match the first, which shows that writing neither escapes the stored data
    // in place nor changes the tree in another way.
    EXPECT_EQ(Saved(root, "second.xml"), expected);
    // Saving over an existing file replaces it whole.
    EXPECT_EQ(Saved(root, "first.xml"), expected);
}

TEST_F(XmlNodeTest, ReadsTheSampleBackAsTheReaderDefinesIt)
{
    CXmlNode root(nullptr);
    ASSERT_EQ(root.OpenXml(FixturePath("anchor-exchange.xml").c_str()), 1);
    EXPECT_EQ(root.GetTag(), "ZelvaData");
    EXPECT_EQ(root.IsParent(), 1);

    CString data;
    EXPECT_NE(root.FindData("Version", &data), nullptr);
    EXPECT_EQ(data, "1.04");
    root.FindData("Name", &data);
    EXPECT_EQ(data, "アンカー<A&B>");
    // The root has level 0, Anchor level 1 and Length level 2.
    EXPECT_EQ(root.FindTag("Length")->GetClassLevel(), 2);

    // A leaf written with empty data reads back as a parent without children.
    CXmlNode* blank = root.FindTag("Blank");
    EXPECT_EQ(blank->IsParent(), 1);
    EXPECT_EQ(blank->GetFirstChild(), nullptr);
    // A parent without children keeps the line break and indentation before its end tag as its text.
    CXmlNode* empty = root.FindTag("Empty");
    EXPECT_EQ(empty->IsParent(), 0);
    // The single space is the indentation of the end tag at level 1. Kept as leaf text, it is
    // written back between the tags, so the bytes of Empty do not change.
    EXPECT_EQ(empty->GetDataWord(), "\r\n ");

    // Written again, the tree gives the same file but for the empty leaf, now a parent; from then on
    // reading and writing keep the bytes.
    std::string expected = ReadBytes(FixturePath("anchor-exchange.xml"));
    const std::string leafLine = " <Blank></Blank>\r\n";
    ASSERT_NE(expected.find(leafLine), std::string::npos);
    // Blank came back as a parent, and a parent without children is written on two lines. At the
    // next reading the break between them becomes leaf text, as with Empty, which is why the bytes
    // then stay the same.
    expected.replace(expected.find(leafLine), leafLine.size(), " <Blank>\r\n </Blank>\r\n");
    const std::string rewritten = Saved(root);
    EXPECT_EQ(rewritten, expected);
    CXmlNode again(nullptr);
    ASSERT_EQ(Open(again, rewritten), 1);
    EXPECT_EQ(Saved(again), rewritten);
}

TEST_F(XmlNodeTest, EscapesDataOnceAndReadsEachEntityOnce)
{
    struct Case {
        const char* data;
        const char* written;
    };
    // The second and fourth rows catch double decoding. The data a&lt;b is written as a&amp;lt;b;
    // a reader that scanned its own output again would turn it into a<b instead of the text that
    // was stored.
    const Case cases[] = {
        {"&", "&amp;"},
        {"a&lt;b", "a&amp;lt;b"},
        {"x<y>z", "x&lt;y&gt;z"},
        {"&amp;", "&amp;amp;"},
        {"法面<1>", "法面&lt;1&gt;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        CXmlNode root(nullptr);
        root.SetTag("R", 1);
        root.AddNodeData("D", c.data);
        EXPECT_EQ(Saved(root), kHeader + "<R>\r\n <D>" + c.written + "</D>\r\n</R>\r\n");

        CXmlNode back(nullptr);
        ASSERT_EQ(back.OpenXml(m_folder.PathOf("saved.xml").c_str()), 1);
        EXPECT_EQ(back.FindTag("D")->GetDataWord(), c.data);
    }
    // Tags are written as they are.
    CXmlNode odd(nullptr);
    odd.SetTag("A&B", 0);
    EXPECT_EQ(Saved(odd), kHeader + "<A&B></A&B>\r\n");
}

TEST_F(XmlNodeTest, SplitsDataAtEveryComma)
{
    struct Case {
        const char* data;
        std::vector<CString> words;
    };
    // Commas separate and do not terminate: four of them in ",x,,y," give five words, the empty
    // ones included. Empty data is the exception and gives no word at all, not one empty word.
    const Case cases[] = {
        {",x,,y,", {"", "x", "", "y", ""}},
        {"", {}},
        {"12.5", {"12.5"}},
        {"アンカー,法面", {"アンカー", "法面"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        CXmlNode root(nullptr);
        root.AddNodeData("W", c.data);
        CStringArray items;
        ASSERT_NE(root.FindData("W", &items), nullptr);
        EXPECT_EQ(Words(items), c.words);
    }
}

TEST_F(XmlNodeTest, FindTagSearchesDepthFirstFromTheNodeItself)
{
    // The tag C stands at two depths and A is both the root and one of its children, so a search
    // by level or one that skipped the starting node would give other results.
    CXmlNode root(nullptr);
    root.SetTag("A", 1);
    CXmlNode* first = root.AddNodeTag("B");
    CXmlNode* deep = first->AddNodeData("C", "deep");
    CXmlNode* second = root.AddNodeData("C", "shallow");
    root.AddNodeData("A", "child with the root's tag");

    EXPECT_EQ(root.FindTag("A"), &root);
    EXPECT_EQ(root.FindTag("C"), deep);      // the first child's subtree before the second child
    EXPECT_EQ(second->FindTag("C"), second);
    EXPECT_EQ(root.FindTag("c"), nullptr);   // case-sensitive

    // The two forms of FindData treat a miss differently: the text is emptied, while the array
    // keeps what it held. A caller that reuses an array must therefore look at the returned
    // pointer.
    CString data = "left over";
    EXPECT_EQ(root.FindData("missing", &data), nullptr);
    EXPECT_EQ(data, "");
    CStringArray items;
    items.Add("kept");
    EXPECT_EQ(root.FindData("missing", &items), nullptr);
    EXPECT_EQ(Words(items), std::vector<CString>{"kept"});
}

TEST_F(XmlNodeTest, SetTagAsLeafDeletesTheChildrenAndWritesTheData)
{
    CXmlNode root(nullptr);
    root.SetTag("R", 1);
    CXmlNode* group = root.AddNodeTag("G");
    group->AddNodeData("X", "1");
    group->SetTag("G", 1);   // a parent keeps its children
    EXPECT_NE(group->GetFirstChild(), nullptr);
    EXPECT_EQ(Saved(root), kHeader + "<R>\r\n <G>\r\n  <X>1</X>\r\n </G>\r\n</R>\r\n");

    // Turning the node into a leaf deletes its children, so pointers to them must not be used
    // after this call.
    group->SetTag("L", 0);
    EXPECT_EQ(group->GetFirstChild(), nullptr);
    EXPECT_EQ(Saved(root), kHeader + "<R>\r\n <L></L>\r\n</R>\r\n");

    // AddNodeTag keeps no data; a parent without children is written as two lines.
    CXmlNode* tagOnly = root.AddChildNode("T", 1, "ignored");
    EXPECT_EQ(tagOnly->GetDataWord(), "");
    EXPECT_EQ(Saved(root), kHeader + "<R>\r\n <L></L>\r\n <T>\r\n </T>\r\n</R>\r\n");
}

TEST_F(XmlNodeTest, SiblingsWithTheSameTagAreFoundThroughTheParentsIteration)
{
    CXmlNode root(nullptr);
    root.SetTag("R", 1);
    CXmlNode* first = root.AddNodeData("Anc", "1");
    CXmlNode* other = root.AddNodeData("Other", "x");
    CXmlNode* second = root.AddNodeData("Anc", "2");

    // GetFirstChild sets the position kept in the parent and GetNextChild moves it on.
    // GetTagBrother and GetBrother walk with the same position, so calling them on a child inside
    // a loop over its parent's children disturbs that loop.
    EXPECT_EQ(root.GetFirstChild(), first);
    EXPECT_EQ(root.GetNextChild(), other);
    EXPECT_EQ(first->GetTagBrother(), second);
    // The walk used the parent's iteration: it now stands after the brother.
    EXPECT_EQ(root.GetNextChild(), nullptr);

    CString data = "old";
    EXPECT_EQ(first->GetBrother(&data), second);
    EXPECT_EQ(data, "2");
    // With no brother left the text is emptied, so an old value cannot be taken for a find.
    EXPECT_EQ(second->GetBrother(&data), nullptr);
    EXPECT_EQ(data, "");
    EXPECT_EQ(other->GetTagBrother(), nullptr);
    EXPECT_EQ(root.GetTagBrother(), nullptr);   // a root has no brother
}

TEST_F(XmlNodeTest, SubtreeTextHasNoIndentationAndUnescapedData)
{
    CXmlNode root(nullptr);
    root.SetTag("R", 1);
    root.AddNodeData("D", "a<b");
    root.AddNodeTag("G")->AddNodeData("E", "1");
    CString text = "start";
    root.AddTagString(&text);
    // The subtree is appended to what the text already holds. A line break goes before each line
    // and none follows the last, so the result can be joined to more text.
    EXPECT_EQ(text, "start\r\n<R>\r\n<D>a<b</D>\r\n<G>\r\n<E>1</E>\r\n</G>\r\n</R>");
}

TEST_F(XmlNodeTest, TheDeepestTreeWritesAndReadsAndOneLevelMoreIsRefused)
{
    CXmlNode root(nullptr);
    root.SetTag("L", 1);
    CXmlNode* node = &root;
    // Starts at 1 because the root already takes level 0. With a limit of 3 the loop runs twice,
    // node ends at level 2, and the leaf added next stands at level 3, exactly on the limit.
    for (int level = 1; level < kXmlMaxLevel; ++level)
        node = node->AddNodeTag("L");
    CXmlNode* deepest = node->AddNodeData("D", "x");
    ASSERT_EQ(deepest->GetClassLevel(), kXmlMaxLevel);

    const std::string file = Saved(root);
    const std::string deepestLine = std::string(kXmlMaxLevel, ' ') + "<D>x</D>\r\n";
    // The line feed in front makes the match exact; without it, a line indented more deeply would
    // contain the same spaces and pass as well.
    EXPECT_NE(file.find("\n" + deepestLine), std::string::npos);

    CXmlNode back(nullptr);
    ASSERT_EQ(Open(back, file), 1);
    EXPECT_EQ(back.FindTag("D")->GetClassLevel(), kXmlMaxLevel);

    // One level more: written in full, refused by the reader.
    deepest->SetTag("L", 1);
    // The former leaf at the limit is now a parent, which puts this leaf one level beyond it. The
    // limit belongs to the reader: building and saving the tree still work.
    deepest->AddNodeData("D", "y");
    const std::string deeper = Saved(root);
    EXPECT_NE(deeper.find(std::string(kXmlMaxLevel + 1, ' ') + "<D>y</D>"), std::string::npos);
    CXmlNode refused(nullptr);
    EXPECT_EQ(Open(refused, deeper), 0);
}

TEST_F(XmlNodeTest, EmptyElementsReadAsTheirTagAndWriteBackAsOne)
{
    CXmlNode root(nullptr);
    ASSERT_EQ(Open(root, kHeader + "<R><A/><B>1</B></R>"), 1);
    CXmlNode* empty = root.GetFirstChild();
    ASSERT_NE(empty, nullptr);
    // The reader does not split off the slash; it stays in the tag. The writer then gives such a
    // node no end tag, which is what makes the round trip below keep its bytes.
    EXPECT_EQ(empty->GetTag(), "A/");
    EXPECT_EQ(empty->IsParent(), 0);
    // Continues from the position that GetFirstChild set above.
    EXPECT_EQ(root.GetNextChild()->GetDataWord(), "1");

    const std::string written = Saved(root);
    EXPECT_EQ(written, kHeader + "<R>\r\n <A/>\r\n <B>1</B>\r\n</R>\r\n");
    CXmlNode again(nullptr);
    ASSERT_EQ(Open(again, written), 1);
    EXPECT_EQ(Saved(again), written);
}

TEST_F(XmlNodeTest, TextBeforeAndBetweenChildrenIsSkipped)
{
    CXmlNode root(nullptr);
    // The header here has neither version nor encoding and ends in a bare line feed, and the file
    // is still accepted. Blanks inside a leaf's text are kept.
    ASSERT_EQ(Open(root, "<?xml?>\n<R>lost<A>1</A>also lost<B> 2 </B></R>"), 1);
    EXPECT_EQ(root.IsParent(), 1);
    EXPECT_EQ(root.GetDataWord(), "");
    EXPECT_EQ(root.FindTag("B")->GetDataWord(), " 2 ");
}

TEST_F(XmlNodeTest, RefusesTruncatedAndOversizedFilesAndKeepsTheNode)
{
    // An element's name can be one byte shorter than the longest tag: its end tag adds the "/".
    const std::string name254(kXmlMaxTagBytes - 1, 'T');
    const std::string text255(kXmlMaxTextBytes, 'x');
    struct Case {
        std::string name;
        std::string bytes;
        int result;
    };
    // With a limit of 255 bytes, a name of 254 gives an end tag of 255 with its slash and passes,
    // while a name of 255 gives 256 and is refused. An empty element meets the same limit through
    // its trailing slash. The text limit applies to leaves: twice 255 bytes between children are
    // skipped without harm.
    const std::vector<Case> cases = {
        {"empty file", "", 0},
        {"header only", kHeader, 0},
        {"ends inside the header", "<?xml version", 0},
        {"ends inside a tag", kHeader + "<R><A", 0},
        {"ends in a leaf text", kHeader + "<R><A>text", 0},
        {"no end tag of the root", kHeader + "<R><A>1</A>", 0},
        {"end tag with other case", kHeader + "<R><A>1</a></R>", 0},
        {"longest element name", kHeader + "<" + name254 + ">1</" + name254 + ">", 1},
        {"end tag over the longest tag", kHeader + "<" + name254 + "T>1</" + name254 + "T>", 0},
        {"longest empty element", kHeader + "<R><" + name254 + "/></R>", 1},
        {"empty element over the longest tag", kHeader + "<R><" + name254 + "T/></R>", 0},
        {"longest leaf text", kHeader + "<R>" + text255 + "</R>", 1},
        {"leaf text one byte longer", kHeader + "<R>" + text255 + "x</R>", 0},
        {"long text between children is skipped", kHeader + "<R><A>1</A>" + text255 + text255 + "</R>", 1},
        {"stray end tag", kHeader + "<R></Q></R>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The node starts with a tag and a child of its own, so a refused file that had already
        // replaced part of it would show.
        CXmlNode node(nullptr);
        node.SetTag("Before", 1);
        CXmlNode* kept = node.AddNodeData("Kept", "1");
        node.GetFirstChild();
        ASSERT_EQ(Open(node, c.bytes), c.result);
        // The old child is looked at only after a refusal, since a successful read puts the file's
        // tree in its place.
        if (c.result == 0) {
            EXPECT_EQ(node.GetTag(), "Before");
            EXPECT_EQ(node.IsParent(), 1);
            EXPECT_EQ(node.GetFirstChild(), kept);
            EXPECT_EQ(node.GetNextChild(), nullptr);
        }
    }
    // A tag of exactly the limit reads whole.
    CXmlNode longest(nullptr);
    ASSERT_EQ(Open(longest, kHeader + "<R><" + name254 + "/></R>"), 1);
    EXPECT_EQ(longest.GetFirstChild()->GetTag().GetLength(), kXmlMaxTagBytes);
}

TEST_F(XmlNodeTest, FilesThatCannotBeOpenedOrWrittenThrow)
{
    CXmlNode root(nullptr);
    root.SetTag("R", 0);
    // A file that cannot be opened or created raises an exception, whereas unusable content makes
    // OpenXml return 0, so callers have to handle both. The missing folder in the last path is not
    // created by FileSave.
    EXPECT_THROW(root.OpenXml(m_folder.PathOf("missing.xml").c_str()), CFileException);
    EXPECT_THROW(root.OpenXml(m_folder.Folder().string().c_str()), CFileException);
    EXPECT_THROW(root.FileSave(m_folder.PathOf("no-folder/out.xml").c_str()), CFileException);
    // The failed calls leave the node as it was.
    EXPECT_EQ(root.GetTag(), "R");
}

}  // namespace
