// Reading the DXF LAYER table: layers with the line types they bring, the number of layers kept and
// filled up, and files that are cut short or are not DXF at all.
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "platform/base/File.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string Bytes(const CString& text)
{
    return std::string(text.GetString(), (size_t)text.GetLength());
}

std::string FixturePath(const char* name)
{
    const char* root = std::getenv("ZELVA_FIXTURES");
    return std::string(root ? root : ZELVA_FIXTURES) + "/layers/" + name;
}

std::string ReadFixture(const char* name)
{
    std::ifstream in(FixturePath(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A line-type table that deletes its line types at the end of the test.
class LTypeTable : public CLTypeArray {
public:
    ~LTypeTable() override { InitLType(); }
    CLineType2* At(int index) { return static_cast<CLineType2*>(GetAt(index)); }
};

class LayerDxfTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (const std::string& path : m_files)
            std::remove(path.c_str());
    }

    // Writes the text to a file of its own and opens it for reading.
    void Open(CStdioFile& file, const std::string& text)
    {
        const std::string path = ::testing::TempDir() + "layer_dxf_" + std::to_string(m_files.size()) + ".dxf";
        m_files.push_back(path);
        std::ofstream(path, std::ios::binary) << text;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeText));
    }

    // Reads a LAYER table text into layers and types; returns the value line where reading stopped.
    std::string ReadTable(const std::string& text, int maxLayers)
    {
        CStdioFile file;
        Open(file, text);
        CString value = "before";
        layers.SetFromDxf(&file, &types, value, maxLayers);
        return Bytes(value);
    }

    CLayerActivation layers;
    LTypeTable types;
    std::vector<std::string> m_files;
};

// Group lines of a small LAYER table.
std::string Groups(const std::vector<std::pair<int, std::string>>& groups)
{
    std::string text;
    for (const auto& [code, value] : groups)
        text += std::to_string(code) + "\n" + value + "\n";
    return text;
}

TEST_F(LayerDxfTest, LayersAndTheirLineTypes)
{
    types.Add(new CLineType2("old", 1, 1, 0, 0xFFFFFF, 0));
    EXPECT_EQ(ReadTable(ReadFixture("three_layers.dxf"), 256), "ENDTAB");
    ASSERT_EQ(layers.GetCount(), 256);
    const struct {
        int index;
        const char* name;
        int style;
        COLORREF colour;
        COLORREF reverse;
    } cases[] = {
        {0, "0", 0, 0x000000, 0xFFFFFF},
        {1, "外形線", 1, 0x0000FF, 0x0000FF},
        {2, "Walls and doors", 1, 0xFF0000, 0xFF0000},
    };
    // The old line types are gone; each layer brought one of its own name.
    ASSERT_EQ(types.GetSize(), 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CLayer* layer = layers.GetLayer(c.index);
        EXPECT_EQ(Bytes(layer->m_name), Bytes(c.name));
        EXPECT_EQ(Bytes(layer->GetExportName()), Bytes(c.name));
        EXPECT_EQ(layer->m_id, c.index);
        EXPECT_EQ(layer->GetDependLinetypeId(), c.index);
        EXPECT_EQ(layer->m_dxfLTypeIndex, c.index);
        const CLineType2* type = types.At(c.index);
        EXPECT_EQ(Bytes(type->m_name), Bytes(c.name));
        EXPECT_EQ(type->m_style, c.style);
        EXPECT_EQ(type->m_width, 1);
        EXPECT_EQ(type->m_stdColor, c.colour);
        EXPECT_EQ(type->m_revColor, c.reverse);
    }
    // Filled up with numbered layers that bring no line type.
    EXPECT_EQ(Bytes(layers.GetLayer(3)->m_name), "LAYER4");
    EXPECT_EQ(Bytes(layers.GetLayer(255)->GetExportName()), "LAYER256");
    EXPECT_EQ(layers.GetLayer(255)->m_id, 255);
    EXPECT_EQ(layers.GetLayer(3)->GetDependLinetypeId(), 0);
}

TEST_F(LayerDxfTest, NumberOfLayersKept)
{
    const std::string fixture = ReadFixture("three_layers.dxf");
    const struct {
        int maxLayers;
        int layerCount;
        int typeCount;
        const char* last;
    } cases[] = {
        {256, 256, 3, "LAYER256"},
        {5, 5, 3, "LAYER5"},
        {3, 3, 3, "Walls and doors"},
        {2, 2, 2, "外形線"},
        {1, 1, 1, "0"},
        {0, 3, 3, "Walls and doors"},
        {-1, 3, 3, "Walls and doors"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxLayers);
        EXPECT_EQ(ReadTable(fixture, c.maxLayers), "ENDTAB");
        ASSERT_EQ(layers.GetCount(), c.layerCount);
        EXPECT_EQ(types.GetSize(), c.typeCount);
        EXPECT_EQ(Bytes(layers.GetLayer(c.layerCount - 1)->m_name), Bytes(c.last));
    }
}

TEST_F(LayerDxfTest, EmptyTable)
{
    const std::string empty = Groups({{2, "LAYER"}, {70, "0"}, {0, "ENDTAB"}});
    types.Add(new CLineType2("kept", 1, 1, 0, 0xFFFFFF, 0));
    EXPECT_EQ(ReadTable(empty, 0), "ENDTAB");
    ASSERT_EQ(layers.GetCount(), 1);
    EXPECT_EQ(Bytes(layers.GetLayer(0)->m_name), "LAYER");
    EXPECT_EQ(Bytes(layers.GetLayer(0)->GetExportName()), "LAYER");
    // No layer brought a line type: the table's own stay.
    EXPECT_EQ(types.GetSize(), 1);

    ReadTable(empty, 256);
    ASSERT_EQ(layers.GetCount(), 256);
    EXPECT_EQ(Bytes(layers.GetLayer(0)->m_name), "LAYER1");
}

TEST_F(LayerDxfTest, EqualLayersShareOneLineType)
{
    const std::string text = Groups({
        {0, "LAYER"}, {2, "same"}, {6, "DOT"}, {62, "3"},
        {0, "LAYER"}, {2, "same"}, {62, "3"}, {6, "DOT2"},
        {0, "LAYER"}, {2, "other"}, {6, "DOT"}, {62, "3"},
        {0, "LAYER"}, {2, "no line type"}, {70, "0"},
        {0, "LAYER"}, {6, "DIVIDE"},
        {0, "ENDTAB"},
    });
    ReadTable(text, 0);
    ASSERT_EQ(layers.GetCount(), 5);
    ASSERT_EQ(types.GetSize(), 3);
    EXPECT_EQ(layers.GetLayer(0)->GetDependLinetypeId(), 0);
    EXPECT_EQ(layers.GetLayer(1)->GetDependLinetypeId(), 0);
    EXPECT_EQ(layers.GetLayer(2)->GetDependLinetypeId(), 1);
    EXPECT_EQ(layers.GetLayer(3)->GetDependLinetypeId(), 0);   // default: brought none
    EXPECT_EQ(layers.GetLayer(3)->m_dxfLTypeIndex, 2);
    // A layer without a name keeps "LAYER", and so does its line type.
    EXPECT_EQ(Bytes(layers.GetLayer(4)->m_name), "LAYER");
    EXPECT_EQ(layers.GetLayer(4)->GetDependLinetypeId(), 2);
    EXPECT_EQ(Bytes(types.At(2)->m_name), "LAYER");
    EXPECT_EQ(types.At(2)->m_style, 4);
    EXPECT_EQ(types.At(2)->m_stdColor, 0u);
}

TEST_F(LayerDxfTest, SingleEntryReader)
{
    CStdioFile file;
    Open(file, Groups({{2, "L"}, {62, "250"}, {0, "LAYER"}, {2, "M"}}));
    CLayer layer;
    CString value;
    bool endOfFile = true;
    CLineType2* type = layer.SetFromDxf(&file, value, &endOfFile);
    ASSERT_NE(type, nullptr);
    EXPECT_FALSE(endOfFile);
    EXPECT_EQ(Bytes(value), "LAYER");
    EXPECT_EQ(Bytes(type->m_name), "L");
    EXPECT_EQ(type->m_stdColor, 0u);          // colour 250 is black: black on white
    EXPECT_EQ(type->m_revColor, 0xFFFFFFu);
    delete type;

    CLayer next;
    EXPECT_EQ(next.SetFromDxf(&file, value, &endOfFile), nullptr);
    EXPECT_TRUE(endOfFile);
    EXPECT_EQ(Bytes(next.m_name), "M");
    EXPECT_EQ(next.SetFromDxf(nullptr, value), nullptr);
}

TEST_F(LayerDxfTest, TableCutShortKeepsWhatWasRead)
{
    const std::string fixture = ReadFixture("three_layers.dxf");
    ASSERT_FALSE(fixture.empty());
    const size_t endOfTable = fixture.find("ENDTAB");
    ASSERT_NE(endOfTable, std::string::npos);
    for (size_t length = 0; length < endOfTable; ++length) {
        SCOPED_TRACE(length);
        ReadTable(fixture.substr(0, length), 256);
        // The file ends inside the table: no filling, ids in order. (A cut inside the value "LAYER"
        // leaves a group 0 of another value, which ends the table as it stands.)
        const int count = layers.GetCount();
        EXPECT_TRUE(count <= 3 || count == 256) << count;
        for (int i = 0; i < layers.GetCount(); ++i)
            EXPECT_EQ(layers.GetLayer(i)->m_id, i);
        for (int i = 0; i < types.GetSize(); ++i)
            EXPECT_NE(types.GetAt(i), nullptr);
    }
    ReadTable(fixture.substr(0, endOfTable - 4), 256);
    EXPECT_EQ(layers.GetCount(), 3);
    EXPECT_EQ(Bytes(layers.GetLayer(2)->m_name), "Walls and doors");
}

TEST_F(LayerDxfTest, GarbageIsReadWithoutHarm)
{
    std::string noise;
    unsigned state = 12345;
    for (int i = 0; i < 4000; ++i) {
        state = state * 1103515245u + 12345u;
        noise += (char)(state >> 16);
    }
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"random bytes", noise},
        {"random bytes after an entry", Groups({{0, "LAYER"}}) + noise},
        {"no line ends", std::string(5000, 'x')},
        {"NUL bytes", std::string("0\n\0LAYER\n2\n\0\0\n", 14)},
        {"huge numbers", Groups({{0, "LAYER"}, {62, "99999999999999999999"}, {6, "DOT"}, {0, "ENDTAB"}})},
        {"codes that are no numbers", "abc\nLAYER\n\n\n-0\nLAYER\n+62\n-1\n 0 \nENDTAB\n"},
        {"only a code line", "0\n"},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReadTable(c.text, 256);
        EXPECT_LE(layers.GetCount(), 256);
        ReadTable(c.text, 0);
    }
}

}  // namespace
