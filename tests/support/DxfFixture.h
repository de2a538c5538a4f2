// Shared ground of the DXF reader tests: fixture files, a line-type table and layer list the readers
// fill, DXF text written to temporary files and opened as the host opens them, one entity read from
// such a text into a new entity of a given scale, and the garbage the readers are fed.
#pragma once

#include "core/entities/StrokeTypes.h"
#include "core/dxf/DxfLTypes.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "core/linetypes/LineType2.h"
#include "platform/base/File.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

// The bytes of a file of the DXF fixtures folder ("" when it cannot be read).
inline std::string ReadDxfFixture(const char* name)
{
    const char* root = std::getenv("ZELVA_FIXTURES");
    std::ifstream in(std::string(root ? root : ZELVA_FIXTURES) + "/dxf/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Up to 299 bytes drawn from random, mostly digits, signs and line ends, so that many lines parse as
// groups: the body of an entity that a reader takes for real groups with nonsense values.
inline std::string GroupLikeNoise(std::mt19937& random)
{
    static const char alphabet[] = "0123456789-+.eE\n\n\n \x01\xff";
    std::string noise;
    const int length = (int)(random() % 300);
    for (int i = 0; i < length; ++i)
        noise += alphabet[random() % (sizeof alphabet - 1)];
    return noise;
}

// Twenty texts of bytes of every value from a fixed generator started at seed, the n-th 64 + 50 n long.
inline std::vector<std::string> NoiseTexts(uint32_t seed)
{
    std::vector<std::string> texts;
    uint32_t state = seed;
    for (int n = 0; n < 20; ++n) {
        std::string noise;
        for (int i = 0; i < 64 + n * 50; ++i) {
            state = state * 1103515245u + 12345u;
            noise.push_back((char)(state >> 16));
        }
        texts.push_back(noise);
    }
    return texts;
}

// What reading one entity left: whether its reader was called, the kind number it returned and the
// value line where it stopped. A test's own result adds the entity read, under a name of its choice.
struct DxfReadState {
    bool entered = false;
    int kind = 0;
    std::string value;
};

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

    // Scans text for the first group 0 that names one of names and reads that entity as the host does
    // (ReadEntityBody). Without such a group nothing is read and the result is not entered.
    template <class Result, class Entity>
    Result ReadFirstEntity(const std::string& text, std::initializer_list<const char*> names, int scale,
                           std::unique_ptr<Entity> Result::*slot)
    {
        Result result;
        CStdioFile file;
        if (!OpenText(file, text)) {
            ADD_FAILURE() << "cannot open the DXF text";
            return result;
        }
        CString code, value;
        while (file.ReadString(code) && file.ReadString(value)) {
            if (std::atoi(code.GetString()) != 0)
                continue;
            for (const char* name : names) {
                if (value == name)
                    return ReadEntityFrom(file, value, scale, slot);
            }
        }
        return result;
    }

    // Reads body as the groups of an entity called name, the file standing after the entity's group 0.
    template <class Result, class Entity>
    Result ReadEntityBody(const char* name, const std::string& body, int scale,
                          std::unique_ptr<Entity> Result::*slot)
    {
        CStdioFile file;
        if (!OpenText(file, body)) {
            ADD_FAILURE() << "cannot open the DXF text";
            return Result();
        }
        return ReadEntityFrom(file, CString(name), scale, slot);
    }

    LTypeTable types;
    CLayerActivation layers;
    dxfLTypes context;

private:
    // A new entity on line type 0 and layer 0 at the scale 1:scale reads on from the file with name as
    // its entity name; the result keeps it in slot, with the reader's kind and final value line.
    template <class Result, class Entity>
    Result ReadEntityFrom(CStdioFile& file, CString name, int scale, std::unique_ptr<Entity> Result::*slot)
    {
        Result result;
        result.entered = true;
        auto entity = std::make_unique<Entity>();
        entity->SetProperty(kPropLineType, 0);
        entity->SetProperty(kPropLayer, 0);
        entity->SetProperty(kPropScale, scale);
        result.kind = entity->SetFromDxf(&file, &context, name);
        result.value = std::string(name.GetString(), (size_t)name.GetLength());
        result.*slot = std::move(entity);
        return result;
    }

    std::string m_prefix;
    std::vector<std::string> m_files;
};
