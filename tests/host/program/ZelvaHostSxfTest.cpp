// zelva-host writing SXF files: the example slope plan in both forms, the raster image's file beside
// the SXF file, the help text, and a write into a missing folder that leaves every target as it was;
// reading the annotations of other writers' AP202 files; AP202 files of texts in every string escape and
// of a scale beyond fifteen digits converted and read back; DXF texts of control characters written.
#include "tests/host/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

class ZelvaHostSxfTest : public ::testing::Test {
protected:
    std::string Work(const std::string& name) const { return m_folder.PathOf(name); }

    Result Run(const std::vector<std::string>& args, const std::string& cwd = std::string()) const
    {
        std::string command = (cwd.empty() ? std::string() : "cd " + Quoted(cwd) + " && ") + Quoted(ZELVA_HOST_PROGRAM);
        for (const std::string& arg : args)
            command += " " + Quoted(arg);
        command += " >" + Quoted(Work(".out")) + " 2>" + Quoted(Work(".err"));
        Result result;
        const int status = std::system(command.c_str());
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = ReadAll(Work(".out"));
        result.err = ReadAll(Work(".err"));
        fs::remove(Work(".out"));
        fs::remove(Work(".err"));
        return result;
    }

    TempFolder m_folder{"zelva-host-sxf"};
};

TEST_F(ZelvaHostSxfTest, ConvertsTheSlopePlanInBothForms)
{
    fs::create_directory(Work("out"));
    const std::string plan = std::string(ZELVA_EXAMPLES) + "/slope-plan.dxf";
    const Result run = Run({"convert", plan, "--sxf", Work("out/slope-plan.sfc")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("written: " + Work("out/slope-plan.sfc")), std::string::npos) << run.out;
    const std::string sfc = ReadAll(Work("out/slope-plan.sfc"));
    EXPECT_EQ(sfc.rfind("ISO-10303-21;", 0), 0u);
    EXPECT_NE(sfc.find("'SCADEC level2 feature_mode'"), std::string::npos);
    EXPECT_NE(sfc.find("FILE_NAME('slope-plan.sfc'"), std::string::npos) << "the file carries its own name";
    EXPECT_NE(sfc.find("drawing_sheet_feature(\\'slope-plan\\','3','1','420','297')"), std::string::npos)
        << "the sheet is named after the file, A3 lying";

    const Result ap202 = Run({"run", std::string(ZELVA_EXAMPLES) + "/drawing-commands.run", plan, "--sxf",
                              Work("out/plan.p21")});
    ASSERT_EQ(ap202.status, 0) << ap202.err;
    EXPECT_NE(ReadAll(Work("out/plan.p21")).find("'SCADEC level2 AP202_mode'"), std::string::npos);
    EXPECT_EQ(fs::directory_iterator(Work("out")) != fs::directory_iterator(), true);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(Work("out")))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2) << "no temporary file or folder is left";
}

TEST_F(ZelvaHostSxfTest, TheRasterImageFileGoesBesideTheSxfFile)
{
    fs::create_directory(Work("out"));
    const std::string face = std::string(ZELVA_EXAMPLES) + "/slope-face.zdoc";
    // The document names its photo relative to the examples folder.
    const Result run = Run({"convert", face, "--sxf", Work("out/face.p21")}, ZELVA_EXAMPLES);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadAll(Work("out/site-photo.png")), ReadAll(std::string(ZELVA_EXAMPLES) + "/site-photo.png"));
    EXPECT_NE(run.out.find("written: " + Work("out/site-photo.png")), std::string::npos);

    // Elsewhere the photo is not found: one note names it, and the SXF file is written all the same.
    const Result elsewhere = Run({"convert", face, "--sxf", Work("face.sfc")}, m_folder.Folder().string());
    ASSERT_EQ(elsewhere.status, 0) << elsewhere.err;
    EXPECT_NE(elsewhere.err.find("note: raster image files not found"), std::string::npos) << elsewhere.err;
    EXPECT_NE(elsewhere.err.find("site-photo.png"), std::string::npos);
    EXPECT_TRUE(fs::exists(Work("face.sfc")));
    EXPECT_FALSE(fs::exists(Work("site-photo.png")));

    // A picture asked for under the copy's name would be lost under it although reported written: the
    // convert fails before it writes anything, and the file there stays, whatever way the name leads there.
    std::ofstream(Work("out/site-photo.png")) << "the earlier file";
    fs::create_directory_symlink(Work("out"), Work("linked"));
    for (const std::string& picture : {Work("out/./site-photo.png"), Work("linked/site-photo.png")}) {
        SCOPED_TRACE(picture);
        const Result clash = Run({"convert", face, "--png", picture, "--sxf", Work("out/face.sfc")}, ZELVA_EXAMPLES);
        EXPECT_EQ(clash.status, 1);
        EXPECT_EQ(clash.err, "zelva-host: " + Work("out/site-photo.png") +
                                 ": named for two outputs, drawing the PNG picture and copying a raster image\n");
        EXPECT_EQ(ReadAll(Work("out/site-photo.png")), "the earlier file");
        EXPECT_FALSE(fs::exists(Work("out/face.sfc")));
    }
}

TEST_F(ZelvaHostSxfTest, AWriteIntoAMissingFolderLeavesEveryTargetAsItWas)
{
    std::ofstream(Work("plan.dxf")) << "the earlier file";
    const std::string plan = std::string(ZELVA_EXAMPLES) + "/slope-plan.dxf";
    const Result run = Run({"convert", plan, "--dxf", Work("plan.dxf"), "--sxf", Work("missing/plan.sfc")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.find("written:"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(Work("missing/plan.sfc")), std::string::npos) << run.err;
    EXPECT_EQ(ReadAll(Work("plan.dxf")), "the earlier file");
    EXPECT_FALSE(fs::exists(Work("missing")));
}

TEST_F(ZelvaHostSxfTest, HelpSaysWhichFormEachExtensionGives)
{
    const Result help = Run({"convert", "--help"});
    ASSERT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--sxf FILE"), std::string::npos);
    EXPECT_NE(help.out.find(".sfc or .SFC gives a feature-comment file"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("(.p21) an AP202 file"), std::string::npos) << help.out;
    const Result same = Run({"convert", "a.dxf", "--dxf", "out", "--sxf", "out"});
    EXPECT_EQ(same.status, 2);
    EXPECT_NE(same.err.find("--dxf and --sxf name the same file 'out'"), std::string::npos) << same.err;
}

// AP202 files of other writers (tests/fixtures/sxf/), each laying annotations out its own way: every
// annotation is read (a value related the other way round or besides by relationships that name one
// callout twice, a dimension and a label without terminators, texts only a feature-comment file cannot
// carry) or counted as skipped under its own kind (texts holding a zero character or a line break), and
// the rest of the file is read. The drawing's kinds, its extent (that of what is drawn: a value read with
// its dimension reaches above the dimension line) and the summary's line of what was skipped.
TEST_F(ZelvaHostSxfTest, AnnotationsOfOtherWritersAreReadOrCountedUnderTheirKind)
{
    const struct {
        const char* file;
        std::vector<std::string> lines;
    } cases[] = {
        {"value-roles-swapped.p21",
         {"entities: 1", "  dimension (linear): 1", "extent (paper mm): x 40.000 .. 100.000, y -103.500 .. -84.000",
          "skipped: none"}},
        {"value-relationship-of-one-callout.p21",
         {"entities: 1", "  dimension (linear): 1", "extent (paper mm): x 40.000 .. 100.000, y -103.500 .. -84.000",
          "skipped: none"}},
        {"dimension-without-terminators.p21",
         {"entities: 3", "  text: 1", "  dimension (linear): 1", "  leader: 1",
          "extent (paper mm): x -10.000 .. 100.000, y -130.250 .. -82.500", "skipped: none"}},
        {"comment-marks-in-texts.p21",
         {"entities: 2", "  text: 2", "extent (paper mm): x -10.000 .. 28.500, y -130.250 .. -106.750",
          "skipped: none"}},
        {"zero-character-text.p21",
         {"entities: 1", "  text: 1", "extent (paper mm): x -10.000 .. 11.000, y -90.250 .. -86.750",
          "skipped: ANNOTATION_TEXT_OCCURRENCE 2"}},
        {"line-break-text.p21",
         {"entities: 1", "  text: 1", "extent (paper mm): x -10.000 .. 11.000, y -90.250 .. -86.750",
          "skipped: ANNOTATION_TEXT_OCCURRENCE 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Result info = Run({"info", std::string(ZELVA_FIXTURES) + "/sxf/" + c.file});
        EXPECT_EQ(info.status, 0) << info.err;
        std::vector<std::string> lines;
        std::istringstream out(info.out);
        for (std::string line; std::getline(out, line);)
            if (line.rfind("entities:", 0) == 0 || line.rfind("  ", 0) == 0 || line.rfind("extent", 0) == 0 ||
                line.rfind("skipped:", 0) == 0)
                lines.push_back(line);
        // The layer's name under "layers used" is no kind.
        std::erase(lines, "  annotations");
        EXPECT_EQ(lines, c.lines) << info.out;
    }
}

// A label of an AP202 file whose terminator is 1E19 times its size (tests/fixtures/sxf/
// huge-terminator-scale.p21) converts to AP202 with that scale as a real, and the file written reads back.
TEST_F(ZelvaHostSxfTest, AScaleBeyondFifteenDigitsIsWrittenAsARealThatReadsBack)
{
    const Result convert = Run(
        {"convert", std::string(ZELVA_FIXTURES) + "/sxf/huge-terminator-scale.p21", "--sxf", Work("label.p21")});
    ASSERT_EQ(convert.status, 0) << convert.err;
    EXPECT_NE(ReadAll(Work("label.p21")).find(",1.E+19,1.E+19);"), std::string::npos);
    const Result info = Run({"info", Work("label.p21")});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("  leader: 1\n"), std::string::npos) << info.out;
}

// An AP202 file whose texts hold every string escape of the standard, characters Shift_JIS does not hold
// among them (tests/fixtures/sxf/escaped-texts.p21), converts to AP202: every text is read (the one of
// 300 bytes, which no SXF text holds, skipped and counted), each such character written back as the same
// escape, and the file written reads back whole.
TEST_F(ZelvaHostSxfTest, TextsOfEveryStringEscapeConvertAndReadBack)
{
    const Result convert =
        Run({"convert", std::string(ZELVA_FIXTURES) + "/sxf/escaped-texts.p21", "--sxf", Work("texts.p21")});
    ASSERT_EQ(convert.status, 0) << convert.err;
    EXPECT_NE(convert.out.find("  text: 8\n"), std::string::npos) << convert.out;
    EXPECT_NE(convert.out.find("skipped: ANNOTATION_TEXT_OCCURRENCE 1\n"), std::string::npos) << convert.out;
    const std::string written = ReadAll(Work("texts.p21"));
    for (const char* escaped : {"'\\X2\\00A5\\X0\\1000'", "'caf\\X2\\00E9\\X0\\'", "'\\X2\\00E9\\X0\\t\\X2\\00E9\\X0\\'",
                                "'\\X2\\00E9\\X0\\'", "'\\X2\\03B103B2\\X0\\'", "'\\X4\\0001F600\\X0\\'", "'ab'",
                                "'\\X2\\6CD59762\\X0\\ ''1:1.5'' \\\\'"})
        EXPECT_NE(written.find(escaped), std::string::npos) << escaped;
    const Result info = Run({"info", Work("texts.p21")});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("  text: 8\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("skipped: none\n"), std::string::npos) << info.out;
}

// A DXF text holding a tab or another control character, which no SXF text holds, is written with a blank
// in its place, in both forms: the drawing is written, not refused for one character.
TEST_F(ZelvaHostSxfTest, ControlCharactersOfADxfTextAreWrittenAsBlanks)
{
    std::ofstream(Work("tab.dxf"), std::ios::binary)
        << "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  8\n0\n 10\n1.0\n 20\n2.0\n 40\n2.5\n  1\nQ\ty\x01z\n"
           "  0\nENDSEC\n  0\nEOF\n";
    const Result convert =
        Run({"convert", Work("tab.dxf"), "--sxf", Work("tab.sfc"), "--dxf", Work("tab-out.dxf")});
    ASSERT_EQ(convert.status, 0) << convert.err;
    EXPECT_NE(ReadAll(Work("tab.sfc")).find("\\'Q y z\\'"), std::string::npos);
    const Result ap202 = Run({"convert", Work("tab.dxf"), "--sxf", Work("tab.p21")});
    ASSERT_EQ(ap202.status, 0) << ap202.err;
    EXPECT_NE(ReadAll(Work("tab.p21")).find("'Q y z'"), std::string::npos);
}

}  // namespace
