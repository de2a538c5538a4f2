// Shared ground of the DXF reader tests: fixture files, a line-type table and layer list the readers
// fill, and DXF text written to temporary files and opened as the host opens them.
#pragma once

#include "core/linetypes/DxfLTypes.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "core/linetypes/LineType2.h"
#include "platform/File.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The bytes of a file of the DXF fixtures folder ("" when it cannot be read).
inline std::string ReadDxfFixture(const char* name)
{
    const char* root = std::getenv("ZELVA_FIXTURES");
    std::ifstream in(std::string(root ? root : ZELVA_FIXTURES) + "/dxf/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A line-type table that deletes its line types at the end of the test.
class LTypeTable : public CLTypeArray {
public:
    ~LTypeTable() override { InitLType(); }
    CLineType2* At(int index) { return static_cast<CLineType2*>(GetAt(index)); }
};

// Layers 0 "0", 1 "walls", 2 "other" (names that match no layer go to the last one), the line-type
// table, and the reading context that points at both. Temporary files are removed after each test.
class DxfReaderTest : public ::testing::Test {
protected:
    // filePrefix names the temporary files of one test program's fixture apart from the others'.
    explicit DxfReaderTest(const char* filePrefix) : m_prefix(filePrefix) {}

    void SetUp() override
    {
        layers.DeleteAll();
        layers.AddNewLayer("0", "0");
        layers.AddNewLayer("walls", "walls");
        layers.AddNewLayer("other", "other");
        context.pLTypes = &types;
        context.pLayers = &layers;
    }

    void TearDown() override
    {
        for (const std::string& path : m_files)
            std::remove(path.c_str());
    }

    // Writes text to a new temporary file and opens it for reading as text.
    bool OpenText(CStdioFile& file, const std::string& text)
    {
        const std::string path = ::testing::TempDir() + m_prefix + std::to_string(m_files.size()) + ".dxf";
        m_files.push_back(path);
        std::ofstream(path, std::ios::binary) << text;
        return file.Open(path.c_str(), CFile::modeRead | CFile::typeText) != FALSE;
    }

    LTypeTable types;
    CLayerActivation layers;
    dxfLTypes context;

private:
    std::string m_prefix;
    std::vector<std::string> m_files;
};
