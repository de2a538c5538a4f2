// Texts through the host's DXF exchange: TEXT and MTEXT entities of a file read into texts, counted by
// the summary, written as TEXT entities that pass the audit, read back as the same texts, and a file
// that reading and writing again keeps byte for byte.
#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/entities/Text.h"
#include "host/HostDrawingSummary.h"
#include "host/exchange/HostDxfReader.h"
#include "host/exchange/HostDxfWriter.h"
#include "tests/host/TempFolder.h"
#include "tests/support/DxfAudit.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A TEXT (Japanese, rotated, centred), an MTEXT in chunks, a left-baseline TEXT, a text with a circle
// symbol, a blank TEXT that is dropped, and a line; coordinates in metres.
const char kDrawing[] =
    "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n"
    "0\nLAYER\n2\n0\n62\n7\n6\nCONTINUOUS\n"
    "0\nLAYER\n2\nnotes\n62\n3\n6\nCONTINUOUS\n"
    "0\nENDTAB\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nTEXT\n8\nnotes\n10\n1\n20\n2\n40\n0.5\n1\n法面勾配 1:1.5\n50\n30\n41\n0.83\n72\n1\n11\n3\n21\n4\n73\n2\n"
    "0\nMTEXT\n8\nnotes\n10\n-1\n20\n2.5\n40\n0.25\n71\n5\n3\n小段\n1\nの幅\n"
    "0\nTEXT\n8\n0\n10\n5\n20\n6\n40\n0.3\n41\n0.65\n1\nBERM^ 1\n"
    "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n0.4\n1\n\\cNo.1\n72\n2\n11\n2\n21\n2\n73\n3\n"
    "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n0.4\n1\n  \n"
    "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"
    "0\nENDSEC\n0\nEOF\n";

struct TextFields {
    std::string string;
    CDPoint origin;
    double width = 0.0, height = 0.0, angle = 0.0;
    unsigned int position = 0;
    int layer = 0;
};

class HostDxfTextTest : public HostFixture, protected TempFolder {
protected:
    HostDxfTextTest() : TempFolder("host-dxf-text") {}

    // Reads path into a new drawing at 1:100 with metres as the drawing unit.
    void ReadDrawing(const std::string& path)
    {
        Host().CloseDrawings();
        m_view = Host().OpenDrawing("texts");
        ASSERT_NE(m_view, nullptr);
        HostReadReport report;
        CString error;
        ASSERT_TRUE(CHostDxfReader(100, 1000.0).Read(m_view, path.c_str(), report, error)) << error.GetString();
    }

    std::string WriteDrawing(const char* name)
    {
        const std::string path = PathOf(name);
        CString error;
        EXPECT_TRUE(WriteDrawingDxf(m_view, path.c_str(), 100, 1000.0, error)) << error.GetString();
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::vector<TextFields> Texts()
    {
        std::vector<TextFields> texts;
        CMyObList* list = m_view->GetManage()->GetStrokeList();
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            auto* text = dynamic_cast<CText*>(static_cast<CStroke*>(list->GetNext(pos)));
            if (text == nullptr)
                continue;
            texts.push_back({text->GetString().GetString(), text->GetOrg(), text->GetCharWidth(),
                             text->GetCharHeight(), text->GetAngle(), text->GetPosition(),
                             text->GetProperty(kPropLayer)});
        }
        return texts;
    }

    CHostView* m_view = nullptr;
};

}  // namespace

TEST_F(HostDxfTextTest, TextsReadWriteAndReadBack)
{
    const std::string input = PathOf("input.dxf");
    std::ofstream(input, std::ios::binary | std::ios::trunc) << kDrawing;
    ReadDrawing(input);

    const HostDrawingSummary summary = SummarizeDrawing(m_view);
    EXPECT_EQ(summary.entities, 5);
    EXPECT_EQ(summary.entitiesByKind.at("text"), 4);
    const std::vector<TextFields> read = Texts();
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0].string, "法面勾配 1:1.5");
    EXPECT_DOUBLE_EQ(read[0].origin.x, 30.0);
    EXPECT_DOUBLE_EQ(read[0].origin.y, 40.0);
    EXPECT_DOUBLE_EQ(read[0].width, 5.0);
    EXPECT_EQ(read[0].position, kTextCentre + kTextMiddle);
    EXPECT_EQ(read[1].string, "小段の幅");
    EXPECT_EQ(read[1].position, kTextCentre + kTextMiddle);
    EXPECT_EQ(read[2].string, "BERM^1");
    EXPECT_DOUBLE_EQ(read[2].width, 3.0);
    EXPECT_EQ(read[3].string, "\\cNo.1");

    WriteDrawing("first.dxf");
    const std::vector<std::string> listing = dxf_audit::Audit(PathOf("first.dxf"));
    EXPECT_TRUE(dxf_audit::Problems(listing).empty());
    const std::vector<std::string> texts = dxf_audit::LinesStartingWith(listing, {"TEXT "});
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_NE(texts[0].find(" layer=notes "), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find(" height=0.5 rotation=30 width=0.83 "), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find(" text=法面勾配 1:1.5"), std::string::npos) << texts[0];
    // The symbol goes out as a circle beside the text's characters.
    EXPECT_NE(texts[3].find(" text=No.1"), std::string::npos) << texts[3];
    EXPECT_EQ(dxf_audit::LinesStartingWith(listing, {"CIRCLE "}).size(), 1u);

    // Read back: the texts where they were, with their sizes, angles and layers.
    ReadDrawing(PathOf("first.dxf"));
    const std::vector<TextFields> back = Texts();
    ASSERT_EQ(back.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back[i].string, read[i].string);
        EXPECT_NEAR(back[i].origin.x, read[i].origin.x, 1e-9);
        EXPECT_NEAR(back[i].origin.y, read[i].origin.y, 1e-9);
        EXPECT_NEAR(back[i].width, read[i].width, 1e-9);
        EXPECT_NEAR(back[i].height, read[i].height, 1e-9);
        EXPECT_NEAR(back[i].angle, read[i].angle, 1e-9);
        EXPECT_EQ(back[i].layer, read[i].layer);
    }
    // The centred texts keep their alignment; a left-baseline text comes back left-bottom.
    EXPECT_EQ(back[0].position, read[0].position);
    EXPECT_EQ(back[1].position, read[1].position);
    EXPECT_EQ(back[2].position, kTextLeft + kTextBottom);
    EXPECT_EQ(back[3].string, "No.1");
    EXPECT_EQ(back[3].position, read[3].position);
}

// Once written and read, a drawing of texts writes the same file again and again.
TEST_F(HostDxfTextTest, WrittenFileReadAndWrittenAgainIsTheSameFile)
{
    // Besides the drawing, a text whose height and angle read and written plainly would take three
    // cycles to settle on their last digits (the angle is normalised on the way).
    std::string drawing = kDrawing;
    drawing.insert(drawing.find("0\nLINE\n"),
                   "0\nTEXT\n8\n0\n11\n-0.5\n21\n33.333333333333336\n40\n47.22631130198485\n"
                   "50\n-1.5507834195682357\n72\n1\n73\n2\n1\nAB\n");
    const std::string input = PathOf("input.dxf");
    std::ofstream(input, std::ios::binary | std::ios::trunc) << drawing;
    ReadDrawing(input);
    ASSERT_EQ(Texts().size(), 5u);
    WriteDrawing("first.dxf");
    ReadDrawing(PathOf("first.dxf"));
    const std::string second = WriteDrawing("second.dxf");
    ReadDrawing(PathOf("second.dxf"));
    const std::string third = WriteDrawing("third.dxf");
    EXPECT_EQ(second, third);
    EXPECT_NE(second.find("TEXT"), std::string::npos);
}
