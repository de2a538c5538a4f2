// What the tests of the SXF library share: a scratch folder, the clock and time zone of a written file's
// time stamp held still, both faces closed after each test, the fixtures' bytes, and records filled for
// writing.
#pragma once

#include "platform/base/Time.h"
#include "platform/sxf/SxfLibrary.h"
#include "platform/sxf/SxfRecords.h"
#include "platform/sxf/SxfSchema.h"
#include "platform/sxf/SxfSession.h"
#include "platform/sxf/SxfValues.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// 2023-11-14 22:13:20 UTC: the time stamp of the written fixtures.
constexpr std::int64_t kSxfFixtureSeconds = 1700000000;

class SxfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zelva-sxf-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        const char* zone = std::getenv("TZ");
        m_hadZone = zone != nullptr;
        if (m_hadZone)
            m_zone = zone;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        SetClock(&m_clock);
    }
    void TearDown() override
    {
        SXFclose_part21();
        SXFclose_AP202();
        SetClock(nullptr);
        if (m_hadZone)
            ::setenv("TZ", m_zone.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::string PathOf(const std::string& name) const { return m_folder + "/" + name; }

    static std::string Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static void WriteBytes(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Fixture(const char* name) { return Bytes(std::string(ZELVA_FIXTURES) + "/sxf/" + name); }

    static int OpenPlain(const std::string& path, int mode)
    {
        const char* name = path.c_str();
        return SXFopen_part21(name, mode, 1e-8, 1e-8, 1e-8, 2, 1, name, name, name, name);
    }
    static int OpenAp202(const std::string& path, int mode)
    {
        const char* name = path.c_str();
        return SXFopen_AP202(name, mode, 1e-8, 1e-8, 1e-8, 2, 2, name, name, name, name);
    }
    static std::string Failure() { return SxfLastFailure(SxfFace::FeatureComment); }

private:
    std::string m_folder;
    ManualClock m_clock{kSxfFixtureSeconds};
    bool m_hadZone = false;
    std::string m_zone;
};

inline void SetName(char* field, const char* text) { SxfSetFieldText(field, text); }

// The tables most writing tests start from: layer 1, colours "black" (1) and "red" (2), line type
// "continuous" (1), width 0.35 (4), one font (1).
inline void WriteBasicTables()
{
    SxfLayerTable layer{};
    SetName(layer.name, "layer");
    layer.flag = 1;
    ASSERT_EQ(SXFwrite_table(1, &layer), 1);
    for (const char* name : {"black", "red"}) {
        SxfPreColourTable colour{};
        SetName(colour.name, name);
        ASSERT_GT(SXFwrite_table(2, &colour), 0);
    }
    SxfPreLineTypeTable lineType{};
    SetName(lineType.name, "continuous");
    ASSERT_EQ(SXFwrite_table(4, &lineType), 1);
    SxfWidthTable width{0.35};
    ASSERT_EQ(SXFwrite_table(6, &width), 4);
    SxfFontTable font{};
    SetName(font.name, "font");
    ASSERT_EQ(SXFwrite_table(7, &font), 1);
}

inline SxfLineFeature Line(int layer, int colour, int lineType, int width)
{
    SxfLineFeature line{};
    line.layer = layer;
    line.colour = colour;
    line.lineType = lineType;
    line.width = width;
    line.x2 = 10.0;
    return line;
}
