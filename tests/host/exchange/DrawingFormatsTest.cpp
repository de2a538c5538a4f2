// The registry of the host's drawing formats: the format a file's content shows (DXF, a document,
// neither), the formats by name, and a drawing written in each read back through the format found.
#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/hostlink/ArchiveVersion.h"
#include "host/exchange/DrawingFormats.h"
#include "tests/host/TempFolder.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

class DrawingFormatsTest : public HostFixture, protected TempFolder {
protected:
    DrawingFormatsTest() : TempFolder("drawing-formats") {}
};

// The first four bytes of a document file: its archive version, little-endian.
std::string VersionBytes(std::uint32_t version)
{
    return std::string{(char)(version & 0xFF), (char)((version >> 8) & 0xFF), (char)((version >> 16) & 0xFF),
                       (char)(version >> 24)};
}

TEST_F(DrawingFormatsTest, TellsTheFormatByTheContent)
{
    struct Case {
        const char* name;
        std::string bytes;
        const char* format;   // null: no format reads it
        const char* error;    // what error then says
    };
    const std::string neither = "neither a DXF file, a drawing document of version " +
                                std::to_string(kArchiveVersionOldest) + " .. " +
                                std::to_string(kArchiveVersionCurrent) + " nor an SXF file";
    const Case cases[] = {
        {"drawing.dxf", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n", "DXF", ""},
        {"padded.dxf", "  0\r\nSECTION\r\n", "DXF", ""},
        // Old Macintosh line ends are DXF too: its reader names them as what it cannot read.
        {"mac.dxf", "0\rSECTION\r", "DXF", ""},
        // Binary DXF is DXF too: its reader names it as what it does not read.
        {"binary.dxf", std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0SECTION\0", 32), "DXF", ""},
        {"binary head alone", "AutoCAD Binary DXF\r\n", "DXF", ""},
        {"the binary head's words as text", "AutoCAD Binary DXF\nis what this is not\n", nullptr, neither.c_str()},
        {"oldest.doc", VersionBytes(kArchiveVersionOldest) + std::string(8, '\0'), "document", ""},
        {"current.doc", VersionBytes(kArchiveVersionCurrent), "document", ""},
        {"too old.doc", VersionBytes(kArchiveVersionOldest - 1) + std::string(8, '\0'), nullptr, neither.c_str()},
        {"too new.doc", VersionBytes(kArchiveVersionCurrent + 1), nullptr, neither.c_str()},
        {"cut version", VersionBytes(kArchiveVersionCurrent).substr(0, 3), nullptr, neither.c_str()},
        {"letter.txt", "Dear reader,\nthis is no drawing.\n", nullptr, neither.c_str()},
        {"one line", "0", nullptr, neither.c_str()},
        {"text with a NUL", std::string("0\nSECTION\n\0", 11), nullptr, neither.c_str()},
        {"empty", "", nullptr, "the file is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const IDrawingFormat* format = DrawingFormatOfFile(Write(c.name, c.bytes).c_str(), error);
        if (c.format == nullptr) {
            EXPECT_EQ(format, nullptr);
            EXPECT_EQ(error, c.error);
            continue;
        }
        ASSERT_NE(format, nullptr) << error;
        EXPECT_STREQ(format->Name(), c.format);
    }

    std::string error;
    EXPECT_EQ(DrawingFormatOfFile(PathOf("missing.dxf").c_str(), error), nullptr);
    EXPECT_EQ(error, "no such file or folder");
    EXPECT_EQ(DrawingFormatOfFile(Folder().c_str(), error), nullptr);
    EXPECT_EQ(error, "is a folder");
}

TEST_F(DrawingFormatsTest, FindsTheFormatsByName)
{
    for (const char* name : {"DXF", "document", "SXF"}) {
        const IDrawingFormat* format = FindDrawingFormat(name);
        ASSERT_NE(format, nullptr) << name;
        EXPECT_STREQ(format->Name(), name);
    }
    for (const char* name : {"dxf", "sxf", ""})
        EXPECT_EQ(FindDrawingFormat(name), nullptr) << name;
}

// Each format reads back what it wrote, found by the file's content alone; only DXF names the kinds of
// the entities it read.
TEST_F(DrawingFormatsTest, EachFormatReadsWhatItWrote)
{
    const DrawingExchangeSettings settings{Document()->m_nScale, 1000.0};
    for (const IDrawingFormat* written : DrawingFormats()) {
        SCOPED_TRACE(written->Name());
        CMyObList* entities = Document()->m_manage.GetStrokeList();
        entities->DeleteAll();
        auto* polyline = new CLine(0, 0, Document()->m_nScale, 0);
        polyline->AddPt(1.0, 2.0);
        polyline->AddPt(30.0, 40.0);
        entities->AddTail(polyline);

        const std::string path = PathOf(std::string("drawing.") + written->Name());
        CString error;
        ASSERT_TRUE(written->Write(View(), path.c_str(), settings, error, {})) << error.GetString();
        std::string why;
        ASSERT_EQ(DrawingFormatOfFile(path.c_str(), why), written) << why;

        entities->DeleteAll();
        HostReadReport report;
        ASSERT_TRUE(written->Read(View(), path.c_str(), settings, report, error, {})) << error.GetString();
        ASSERT_EQ(entities->GetCount(), 1);
        auto* read = static_cast<CLine*>(entities->GetHead());
        ASSERT_EQ(read->GetSize(), 2);
        EXPECT_NEAR(read->GetPt(1)->x, 30.0, 1e-9);
        EXPECT_NEAR(read->GetPt(1)->y, 40.0, 1e-9);
        EXPECT_EQ(report.read.empty(), !written->CountsEntityKinds());
    }
}

}  // namespace
