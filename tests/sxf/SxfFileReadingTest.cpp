// Reading SXF files through the library: the tables into the host's layer table and the reader tables,
// and an assembly's features into entities, the features no converter takes released without one.
#include "core/entities/Block.h"
#include "core/entities/Line.h"
#include "core/linetypes/LayerActivation.h"
#include "platform/sxf/SxfLibrary.h"
#include "platform/sxf/SxfTransfer.h"
#include "platform/sxf/SxfValues.h"
#include "sxf/SxfFile.h"
#include "tests/host/TempFolder.h"
#include "tests/support/SxfBasicTables.h"
#include "tests/sxf/SxfReaderFixture.h"

#include <fstream>
#include <functional>
#include <string>

namespace {

// Writes small feature-comment files through the library's call table, opens them again for
// reading and checks what the reader makes of them. Write() builds every file: fixed tables, the
// extra ones a test asks for, then one sheet. Each test then opens the file and calls
// ReadSxfTables; the tests that go on to the sheet first fetch its record and then convert its
// features with Transe_SFigTable. The open file and the reader tables are global state, so the
// destructor closes both, even when an ASSERT has left a test early.
class SxfFileReadingTest : public SxfReaderTest {
protected:
    ~SxfFileReadingTest() override
    {
        CloseSxfTables();
        STEP_FileClose();
    }

    // Writes a feature-comment file: a layer "L1", black, continuous, widths 0.13 and a font, then
    // what more adds, then the sheet with what features writes.
    std::string Write(const char* name, const std::function<void(const SxfFaceCalls&)>& more,
                      const std::function<void(const SxfFaceCalls&)>& features)
    {
        const std::string path = m_folder.PathOf(name);
        const SxfFaceCalls& calls = SxfCallsOf(SxfFace::FeatureComment);
        const char* n = path.c_str();
        // Mode 2 opens for writing; the tests read with mode 1. The path also fills the four text
        // arguments at the end.
        EXPECT_EQ(calls.open(n, 2, 1e-8, 1e-8, 1e-8, 2, 1, n, n, n, n), 0);
        WriteBasicSxfTables(calls);
        // A test may pass nullptr here or for features. That makes an empty std::function, which
        // tests false and would throw if it were called.
        if (more)
            more(calls);
        SxfSheetAssembly sheet{};
        SxfSetFieldText(sheet.name, "S");
        sheet.size = 3;
        sheet.orientation = 1;
        EXPECT_EQ(calls.writeAssembly(1, &sheet), 0);
        if (features)
            features(calls);
        EXPECT_EQ(calls.close(), 0) << SxfLastFailure(SxfFace::FeatureComment);
        return path;
    }

    // Members are destroyed after the destructor's body has run, so the file in this folder is
    // closed before the folder object goes.
    TempFolder m_folder{"zelva-sxf-reading"};
};

void WriteLine(const SxfFaceCalls& calls)
{
    SxfLineFeature line{1, 1, 1, 1, 0.0, 0.0, 10.0, 0.0};
    EXPECT_EQ(calls.writeFeature("LINE", &line), 0);
}

}  // namespace

TEST_F(SxfFileReadingTest, TablesFillTheLayersAndTheReaderTables)
{
    const std::string path = Write(
        "tables.sfc",
        [](const SxfFaceCalls& calls) {
            for (const char* name : {"L2", "L3", "隠し"}) {
                SxfLayerTable layer{};
                SxfSetFieldText(layer.name, name);
                // The Japanese name does not begin with the byte 'L', so it alone gets flag 0 and
                // is expected below as neither visible nor enabled.
                layer.flag = name[0] == 'L' ? 1 : 0;
                calls.writeTable(1, &layer);
            }
            SxfUserColourTable teal{0, 160, 160};
            calls.writeTable(3, &teal);
            SxfUserLineTypeTable dotted{};
            SxfSetFieldText(dotted.name, "点線");
            dotted.segments = 4;
            const double pitches[] = {3.0, 1.0, 0.5, 1.0};
            // Only four pitches are set and the rest stay zero from the initialiser, which is why
            // pitch[4] is checked as 0.0 below.
            std::copy(pitches, pitches + 4, dotted.pitch);
            calls.writeTable(5, &dotted);
            // Predefined widths (also 0.7000005, which the file holds as 0.700001) are not taken again; others
            // from code 11.
            for (double width : {0.35, 0.7000005, 0.3, 0.45}) {
                SxfWidthTable w{width};
                calls.writeTable(6, &w);
            }
            for (const char* name : {"ＭＳ ゴシック", "Mincho"}) {
                SxfFontTable font{};
                SxfSetFieldText(font.name, name);
                calls.writeTable(7, &font);
            }
        },
        WriteLine);

    // A host table of two layers grows to the file's four.
    CLayerActivation layers;
    layers.DeleteAll();
    layers.AddNewLayer("a", "A");
    layers.AddNewLayer("b", "B");
    ASSERT_EQ(STEP_FileOpen(path.c_str(), 1, "", ""), 0) << SxfLastFailure(SxfFace::FeatureComment);
    // A value left over from an earlier file: ReadSxfTables has to set the counter back to 1.
    sxfGroupCounter = 7;
    EXPECT_EQ(ReadSxfTables(&m_types, &layers), 0);
    EXPECT_EQ(sxfGroupCounter, 1);
    // L1 comes from Write() and the other three from the lambda, in file order. The count is
    // asserted first because the loop indexes four layers.
    ASSERT_EQ(layers.GetCount(), 4);
    const char* names[] = {"L1", "L2", "L3", "隠し"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(layers.GetLayer(i)->m_name, CString(names[i]));
        EXPECT_EQ(layers.GetLayer(i)->GetExportName(), CString(names[i]));
        EXPECT_EQ(layers.GetLayer(i)->m_visible, i < 3 ? 1 : 0);
        EXPECT_EQ(layers.GetLayer(i)->m_enable, i < 3 ? 1 : 0);
    }
    // User colours and user line types both follow the predefined ones, so the first of each is
    // found at index 16.
    EXPECT_EQ(sxfColorTable[16].rgb, RGB(0, 160, 160));
    EXPECT_STREQ(sxfLTypeTable[16].name, "点線");
    EXPECT_EQ(sxfLTypeTable[16].count, 4);
    EXPECT_DOUBLE_EQ(sxfLTypeTable[16].pitch[2], 0.5);
    EXPECT_DOUBLE_EQ(sxfLTypeTable[16].pitch[4], 0.0);
    double widths[kSxfReadWidths];
    GetSxfLineWidthTable(widths);
    // The index is the code less one: 0.3 has code 11 and sits at index 10, 0.45 has code 12 and
    // sits at index 11. Had 0.35 or 0.7000005 been added again, both would have moved up.
    EXPECT_DOUBLE_EQ(widths[5], 0.7);
    EXPECT_DOUBLE_EQ(widths[10], 0.3);
    EXPECT_DOUBLE_EQ(widths[11], 0.45);
    ASSERT_NE(sxfFontList, nullptr);
    ASSERT_EQ(sxfFontList->GetSize(), 2);
    EXPECT_STREQ(static_cast<const char*>(sxfFontList->GetAt(0)), "ＭＳ ゴシック");
    CloseSxfTables();
    EXPECT_EQ(sxfFontList, nullptr);
}

TEST_F(SxfFileReadingTest, FeaturesWithoutConverterMakeNothing)
{
    const std::string path = Write("features.sfc", nullptr, [](const SxfFaceCalls& calls) {
        WriteLine(calls);
        SxfSymbolFeature symbol{};
        symbol.layer = 1;
        symbol.colourFlag = 1;
        symbol.colour = 1;
        SxfSetFieldText(symbol.name, "sxf_hatch_style_7_symbol");
        symbol.scale = 1.0;
        EXPECT_EQ(calls.writeFeature("EXTERNALLY_DEFINED_SYMBOL", &symbol), 0)
            << SxfLastFailure(SxfFace::FeatureComment);
        WriteLine(calls);
    });
    ASSERT_EQ(STEP_FileOpen(path.c_str(), 1, "", ""), 0);
    ReadSxfTables(&m_types, View()->GetLayers());
    int end = 0;
    void* sheet = nullptr;
    ASSERT_GT(STEP_ReadSssemblyName(1, sheet, &end), 0);
    // Made() is passed as the third argument too, and the entities land there directly. The next
    // test passes null instead and gets a block in the first list.
    EXPECT_EQ(Transe_SFigTable(&Made(), "S", &Made()), 0);
    // The sheet record is released only after its features have been read, with the same kind 1 it
    // was fetched with.
    STEP_DeleteAssembly(1, sheet);
    EXPECT_EQ(Made().GetCount(), 2);
    // All three features were delivered but only two entities exist, so the symbol was read and
    // passed over without ending the sheet: the second LINE comes after it.
    EXPECT_EQ(SxfDeliveredFeatures(SxfFace::FeatureComment),
              (std::vector<std::string>{"LINE", "EXTERNALLY_DEFINED_SYMBOL", "LINE"}));
}

TEST_F(SxfFileReadingTest, FiguresAndCurvesBecomeBlocksUnderTheirNames)
{
    const std::string path = Write("figure.sfc", nullptr, nullptr);
    ASSERT_EQ(STEP_FileOpen(path.c_str(), 1, "", ""), 0);
    ReadSxfTables(&m_types, View()->GetLayers());
    CObList blocks;
    // No features left to read: an empty block named as asked is appended.
    int end = 0;
    void* sheet = nullptr;
    ASSERT_GT(STEP_ReadSssemblyName(1, sheet, &end), 0);
    // The block takes the name given in this call, not "S", the name of the sheet in the file.
    Transe_SFigTable(&blocks, "CCURVE_ORG3", nullptr);
    STEP_DeleteAssembly(1, sheet);
    ASSERT_EQ(blocks.GetCount(), 1);
    auto* block = static_cast<CBlock*>(blocks.GetHead());
    EXPECT_EQ(block->m_strName, CString("CCURVE_ORG3"));
    EXPECT_EQ(FindBlockByName(&blocks, "CCURVE_ORG3"), block);
    EXPECT_EQ(FindBlockByName(&blocks, "CCURVE_ORG4"), nullptr);
    // The CObList holds plain pointers and does not delete its elements, so the test frees the
    // block itself.
    delete block;
}
