// Tests of the SXF library's sessions: one open file per face, the calls out of turn, the end flags,
// the records given out and freed, and file names beyond the callers' 257-byte buffers.
#include "tests/platform/sxf/SxfTestSupport.h"

#include <vector>

namespace {

class SxfSessionTest : public SxfTest {
protected:
    // A small file of one composite figure with a line and the sheet with a line.
    void WriteSmall(const std::string& path)
    {
        ASSERT_EQ(OpenPlain(path, 2), 0) << Failure();
        WriteBasicTables();
        SxfFigureAssembly figure{};
        SetName(figure.name, "F");
        ASSERT_EQ(SXFwrite_assembly_name(2, &figure), 0);
        SxfLineFeature line = Line(1, 1, 1, 4);
        ASSERT_EQ(SXFwrite_next_feature("LINE", &line), 0);
        SxfSheetAssembly sheet{};
        ASSERT_EQ(SXFwrite_assembly_name(1, &sheet), 0);
        ASSERT_EQ(SXFwrite_next_feature("LINE", &line), 0);
        ASSERT_EQ(SXFclose_part21(), 0) << Failure();
    }
};

TEST_F(SxfSessionTest, CallsOutOfTurnAnswerMisuseAndSetTheEndFlag)
{
    SxfLayerTable layer{};
    void* record = &layer;
    char name[64] = "x";
    int end = 0;
    EXPECT_EQ(SXFclose_part21(), kSxfMisuse);
    EXPECT_EQ(SXFread_table(1, &layer, &end), kSxfMisuse);
    EXPECT_NE(end, 0);
    end = 0;
    EXPECT_EQ(SXFread_assembly_name(1, &record, &end), kSxfMisuse);
    EXPECT_NE(end, 0);
    EXPECT_EQ(record, nullptr);
    end = 0;
    EXPECT_EQ(SXFread_next_feature(name, &record, &end), kSxfMisuse);
    EXPECT_NE(end, 0);
    EXPECT_EQ(SXFwrite_table(1, &layer), kSxfMisuse);
    EXPECT_NE(Failure().find("no file is open for writing"), std::string::npos) << Failure();

    // Reading: the write calls are refused, the session goes on.
    WriteSmall(PathOf("small.sfc"));
    ASSERT_EQ(OpenPlain(PathOf("small.sfc"), 1), 0);
    EXPECT_EQ(SXFwrite_table(1, &layer), kSxfMisuse);
    EXPECT_EQ(SXFread_table(9, &layer, &end), kSxfMisuse);
    EXPECT_EQ(SXFread_table(1, nullptr, &end), kSxfMisuse);
    // Features before any assembly was read: none.
    EXPECT_EQ(SXFread_next_feature(name, &record, &end), 0);
    EXPECT_NE(end, 0);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(SXFread_table(1, &layer, &end), 1);
    EXPECT_EQ(SXFclose_part21(), 0);
}

TEST_F(SxfSessionTest, OpenRefusesWhatItCannotServe)
{
    const struct {
        const char* what;
        std::string path;
        int mode;
        int level;
        int expected;
        const char* failure;
    } cases[] = {
        {"mode 3", PathOf("a.sfc"), 3, 2, kSxfMisuse, "mode 3; 1 reads, 2 writes"},
        {"level 1", PathOf("a.sfc"), 2, 1, kSxfMisuse, "level 1; only level 2 files are served"},
        {"a folder that is not there", PathOf("none/a.sfc"), 2, 2, kSxfFileFailure, "open "},
        {"a file that is not there", PathOf("a.sfc"), 1, 2, kSxfFileFailure, "No such file"},
        {"no .sfc name", PathOf("a.dxf"), 2, 2, kSxfRefusedFile, "serve .sfc files only"},
        {"a line end in the name", PathOf("a\n.sfc"), 2, 2, kSxfRefusedFile, "the file name holds a control byte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const char* name = c.path.c_str();
        EXPECT_EQ(SXFopen_part21(name, c.mode, 1e-8, 1e-8, 1e-8, c.level, 1, name, name, name, name), c.expected);
        EXPECT_NE(Failure().find(c.failure), std::string::npos) << Failure();
        EXPECT_EQ(SXFclose_part21(), kSxfMisuse);   // nothing was opened
    }
    // A name that does not end within the longest path the system takes is read no further.
    std::vector<char> endless(PATH_MAX + 100, 'a');
    EXPECT_EQ(SXFopen_part21(endless.data(), 2, 0, 0, 0, 2, 1, nullptr, nullptr, nullptr, nullptr), kSxfMisuse);
    EXPECT_NE(Failure().find("longer than 4095 bytes"), std::string::npos) << Failure();
    // The AP202 face takes the same arguments.
    EXPECT_EQ(OpenAp202(PathOf("a.p21"), 3), kSxfMisuse);
    EXPECT_NE(SxfLastFailure(SxfFace::Ap202).find("mode 3; 1 reads, 2 writes"), std::string::npos);
}

TEST_F(SxfSessionTest, NamesLongerThanTheCallersBuffersAreServed)
{
    // A path of more than 257 bytes, as the callers' buffers hold.
    std::string folder = PathOf(std::string(120, 'd'));
    std::filesystem::create_directories(folder + "/" + std::string(120, 'e'));
    const std::string path = folder + "/" + std::string(120, 'e') + "/long.sfc";
    ASSERT_GT(path.size(), 257u);
    WriteSmall(path);
    ASSERT_EQ(OpenPlain(path, 1), 0) << Failure();
    EXPECT_EQ(SXFclose_part21(), 0);
    // The header names the file without its folder.
    EXPECT_NE(Bytes(path).find("FILE_NAME('long.sfc',"), std::string::npos);
}

TEST_F(SxfSessionTest, EachFaceHasItsOwnSession)
{
    WriteSmall(PathOf("small.sfc"));
    ASSERT_EQ(OpenPlain(PathOf("small.sfc"), 1), 0);
    // A second open of the face is refused and leaves the first session as it was.
    EXPECT_EQ(OpenPlain(PathOf("other.sfc"), 2), kSxfMisuse);
    EXPECT_NE(Failure().find("a file is open already"), std::string::npos) << Failure();
    // The other face opens on its own and its refusal stays its own.
    WriteBytes(PathOf("small.Sfc"), Bytes(PathOf("small.sfc")));
    EXPECT_EQ(OpenAp202(PathOf("small.Sfc"), 1), kSxfRefusedFile);
    EXPECT_NE(Failure().find("a file is open already"), std::string::npos) << Failure();
    int end = 0;
    SxfLayerTable layer{};
    EXPECT_EQ(SXFread_table_AP202(1, &layer, &end), kSxfMisuse);
    EXPECT_EQ(SXFread_table(1, &layer, &end), 1);
    EXPECT_STREQ(layer.name, "layer");
    EXPECT_EQ(SXFclose_part21(), 0);
}

TEST_F(SxfSessionTest, RecordsGivenOutAreFreedOnceByTheirOwnName)
{
    WriteSmall(PathOf("small.sfc"));
    ASSERT_EQ(OpenPlain(PathOf("small.sfc"), 1), 0);
    void* figure = nullptr;
    int end = 0;
    ASSERT_EQ(SXFread_assembly_name(2, &figure, &end), 1);
    char name[64];
    void* line = nullptr;
    ASSERT_EQ(SXFread_next_feature(name, &line, &end), 1);
    ASSERT_STREQ(name, "LINE");
    void* after = &end;
    EXPECT_EQ(SXFread_next_feature(name, &after, &end), 0);
    EXPECT_NE(end, 0);
    EXPECT_EQ(after, nullptr);

    int foreign = 0;
    EXPECT_EQ(SXFdelete_feature("LINE", &foreign), kSxfMisuse);
    EXPECT_NE(Failure().find("not given out by a read call"), std::string::npos) << Failure();
    EXPECT_EQ(SXFdelete_feature("ARC", line), kSxfMisuse);
    EXPECT_NE(Failure().find("the record is a LINE"), std::string::npos) << Failure();
    EXPECT_EQ(SXFdelete_assembly(2, line), kSxfMisuse);
    EXPECT_EQ(SXFdelete_assembly(1, figure), kSxfMisuse);
    EXPECT_NE(Failure().find("the record is a composite figure"), std::string::npos) << Failure();
    EXPECT_EQ(SXFdelete_feature("LINE", nullptr), 0);
    EXPECT_EQ(SXFclose_part21(), 0);

    // The records outlive their session; either face frees them, once.
    EXPECT_EQ(static_cast<SxfLineFeature*>(line)->x2, 10.0);
    EXPECT_EQ(SXFdelete_feature_AP202("LINE", line), 0);
    EXPECT_EQ(SXFdelete_feature("LINE", line), kSxfMisuse);
    EXPECT_EQ(SXFdelete_assembly(2, figure), 0);
    EXPECT_EQ(SxfDeliveredFeatures(SxfFace::FeatureComment), std::vector<std::string>{"LINE"});
}

}  // namespace
