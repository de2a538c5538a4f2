// The program zelva-host run as a person runs it: help and usage errors, the example slope plan and the
// example documents converted to pictures, DXF and a drawing document, the round trip through the
// document file, and one-line errors for missing, damaged and unwritable files with nothing left under
// the target name.
#include "core/document/ObjManage.h"
#include "core/entities/Text.h"
#include "core/operations/Hatch.h"
#include "host/exchange/DocumentFile.h"
#include "host/exchange/DrawingFormats.h"
#include "tests/core/draw/StrokeFontFile.h"
#include "tests/host/TempFolder.h"
#include "tests/support/DxfAudit.h"
#include "tests/support/TestHost.h"
#include "tests/support/example_parts/SlopeDimensionsDocument.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kExample = fs::path(ZELVA_EXAMPLES) / "slope-plan.dxf";
// The entities the example's summary counts (its labels and note, six TEXT and one MTEXT, among them,
// the leader pointing at an anchor, and the 28 entities its four INSERTs of the anchor head place: a
// circle, a cross of two lines and a label each, seven times), and the DXF kinds it skips: none.
const std::string kExampleEntities = "entities: 77";
const std::string kExampleSkipped = "skipped: none";
// The example drawing document with two hatches and a site photo.
const fs::path kHatchedExample = fs::path(ZELVA_EXAMPLES) / "slope-face.zdoc";
// The example drawing document with dimensions of the slope, the berm, the drain and its basin.
const fs::path kDimensionedExample = fs::path(ZELVA_EXAMPLES) / "slope-dimensions.zdoc";
// The example drawing document with the anchors' labels as a rebar-mark leader and balloon leaders.
const fs::path kLeadersExample = fs::path(ZELVA_EXAMPLES) / "slope-leaders.zdoc";

struct ProgramRun {
    int status = -1;   // exit status; 128 + signal when the program was killed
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

void WriteAll(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The summary part of the program's output: everything before the lines of what reading a DXF file
// found (skipped, dropped, blocks, inserts) and the written lines.
std::string SummaryPart(const std::string& out)
{
    std::string summary;
    for (const std::string& line : Lines(out)) {
        if (line.rfind("skipped:", 0) == 0 || line.rfind("dropped:", 0) == 0 || line.rfind("written:", 0) == 0 ||
            line.rfind("blocks:", 0) == 0 || line.rfind("inserts:", 0) == 0)
            continue;
        summary += line + "\n";
    }
    return summary;
}

// The extent line "extent (paper mm): x A .. B, y C .. D" of a summary.
bool ExtentOf(const std::string& out, double& minX, double& maxX, double& minY, double& maxY)
{
    for (const std::string& line : Lines(out)) {
        if (std::sscanf(line.c_str(), "extent (paper mm): x %lf .. %lf, y %lf .. %lf", &minX, &maxX, &minY,
                        &maxY) == 4)
            return true;
    }
    return false;
}

// How many entity lines of each DXF type an audit listing holds.
std::map<std::string, int> EntityCounts(const std::vector<std::string>& listing)
{
    std::map<std::string, int> counts;
    for (const std::string& line : dxf_audit::LinesStartingWith(listing, {"LWPOLYLINE ", "ARC ", "CIRCLE ",
                                                                          "LINE ", "POLYLINE ", "ELLIPSE ",
                                                                          "SPLINE ", "TEXT "}))
        ++counts[line.substr(0, line.find(' '))];
    return counts;
}

std::vector<std::string> EntityLines(const std::vector<std::string>& listing)
{
    return dxf_audit::LinesStartingWith(listing, {"LWPOLYLINE ", "ARC ", "CIRCLE ", "LINE ", "POLYLINE ",
                                                  "ELLIPSE ", "SPLINE ", "TEXT "});
}

// How a run is started beyond its arguments.
struct ProgramStart {
    std::string temporaryFolder;           // the child's TMPDIR; "" to keep the test's
    // The child's ZELVA_STROKE_FONT; unset when not given, whatever the test's own environment holds.
    std::optional<std::string> strokeFont;
    std::string standardOutput;            // the file the child's standard output goes to; "" for the test's
    rlim_t fileSizeLimit = RLIM_INFINITY;  // the largest file the child may write (ulimit -f), in bytes
};

// The names of hidden files among names: the program's temporary files.
std::set<std::string> Hidden(const std::set<std::string>& names)
{
    std::set<std::string> hidden;
    for (const std::string& name : names) {
        if (name[0] == '.')
            hidden.insert(name);
    }
    return hidden;
}

// The program's own files (its output streams) lie in the test's folder, the files it works on in the
// work folder inside it.
class ZelvaHostProgramTest : public ::testing::Test, protected TempFolder {
protected:
    ZelvaHostProgramTest() : TempFolder("zelva-host-test") {}

    void SetUp() override { ASSERT_TRUE(fs::create_directory(m_dir)); }

    // Starts the program with args, its standard output and error kept outside the work folder; the
    // child's process id, or -1. Signals the test's own starter may have set aside reach it as usual.
    pid_t Launch(const std::vector<std::string>& args, const ProgramStart& start = ProgramStart())
    {
        std::vector<std::string> all{ZELVA_HOST_PROGRAM};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& arg : all)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string variable = *entry;
            if ((start.temporaryFolder.empty() || variable.rfind("TMPDIR=", 0) != 0) &&
                variable.rfind("ZELVA_STROKE_FONT=", 0) != 0)
                environment.push_back(variable);
        }
        if (!start.temporaryFolder.empty())
            environment.push_back("TMPDIR=" + start.temporaryFolder);
        if (start.strokeFont)
            environment.push_back("ZELVA_STROKE_FONT=" + *start.strokeFont);
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        const std::string outPath = start.standardOutput.empty() ? (Folder() / "stdout").string() : start.standardOutput;
        const std::string errPath = (Folder() / "stderr").string();
        const rlimit fileSize{start.fileSizeLimit, start.fileSizeLimit};

        const pid_t pid = fork();
        if (pid == 0) {
            // Only what is safe between fork and exec.
            const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0)
                _exit(127);
            struct sigaction standard {};
            standard.sa_handler = SIG_DFL;
            for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ})
                sigaction(signal, &standard, nullptr);
            if (fileSize.rlim_cur != RLIM_INFINITY && setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
                _exit(127);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            execve(ZELVA_HOST_PROGRAM, argv.data(), envp.data());
            _exit(127);
        }
        if (pid < 0)
            ADD_FAILURE() << "cannot start " << ZELVA_HOST_PROGRAM;
        return pid;
    }

    // Waits for a launched run to end.
    ProgramRun Finish(pid_t pid)
    {
        ProgramRun run;
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid)
            return run;
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.out = ReadAll(Folder() / "stdout");
        run.err = ReadAll(Folder() / "stderr");
        return run;
    }

    // Runs the program with args to its end.
    ProgramRun Run(const std::vector<std::string>& args, const ProgramStart& start = ProgramStart())
    {
        return Finish(Launch(args, start));
    }

    std::string Work(const std::string& name) const { return (m_dir / name).string(); }

    // The names in the work folder, hidden ones included.
    std::set<std::string> WorkFiles() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.insert(entry.path().filename().string());
        return names;
    }

    // The example converted to every output; the run.
    ProgramRun ConvertExample()
    {
        return Run({"convert", kExample.string(), "--png", Work("plan.png"), "--svg", Work("plan.svg"), "--pdf",
                    Work("plan.pdf"), "--dxf", Work("plan.dxf"), "--save", Work("plan.zdoc"), "--size", "800x566"});
    }

    // An example document converted to every output, named stem.png, stem.svg, ... in the work folder, the
    // pictures 800 x 400; the run, which is expected to succeed without a word on standard error.
    ProgramRun ConvertDocument(const fs::path& document, const std::string& stem)
    {
        const ProgramRun run = Run({"convert", document.string(), "--png", Work(stem + ".png"), "--svg",
                                    Work(stem + ".svg"), "--pdf", Work(stem + ".pdf"), "--dxf", Work(stem + ".dxf"),
                                    "--save", Work(stem + ".zdoc"), "--size", "800x400"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        return run;
    }

    const fs::path m_dir = Folder() / "work";
};

// Every line expected is a line of out.
void ExpectLines(const std::string& out, const std::vector<std::string>& expected)
{
    const std::vector<std::string> lines = Lines(out);
    for (const std::string& line : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << out;
}

TEST_F(ZelvaHostProgramTest, HelpAndCommandLineErrors)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string outStart;    // for help
        std::string errPart;     // for a usage error: part of its one line
    };
    const Case cases[] = {
        {{"--help"}, 0, "Usage: zelva-host COMMAND", ""},
        {{"-h"}, 0, "Usage: zelva-host COMMAND", ""},
        {{"convert", "--help"}, 0, "Usage: zelva-host convert INPUT", ""},
        {{"convert", "in.dxf", "--png", "a.png", "-h"}, 0, "Usage: zelva-host convert INPUT", ""},
        {{"info", "--help"}, 0, "Usage: zelva-host info FILE", ""},
        {{}, 2, "", "no command given (see zelva-host --help)"},
        {{"draw"}, 2, "", "unknown command 'draw' (see zelva-host --help)"},
        {{"convert"}, 2, "", "no input file given (see zelva-host convert --help)"},
        {{"convert", "in.dxf", "--colour", "red"}, 2, "", "unknown option '--colour'"},
        {{"convert", "in.dxf", "--png"}, 2, "", "option --png needs a value"},
        {{"convert", "in.dxf", "--png="}, 2, "", "option --png needs a value"},
        {{"convert", "in.dxf", "--scale", "0"}, 2, "", "--scale wants a whole number above 0"},
        {{"convert", "in.dxf", "--scale=12x"}, 2, "", "--scale wants a whole number above 0"},
        {{"convert", "in.dxf", "--scale", "99999999999"}, 2, "", "--scale wants a whole number above 0"},
        {{"convert", "in.dxf", "--unit-factor", "-1"}, 2, "", "--unit-factor wants a number above 0"},
        {{"convert", "in.dxf", "--unit-factor", "nan"}, 2, "", "--unit-factor wants a number above 0"},
        {{"convert", "in.dxf", "--size", "0x100"}, 2, "", "--size wants WIDTHxHEIGHT"},
        {{"convert", "in.dxf", "--size", "20000x100"}, 2, "", "--size wants WIDTHxHEIGHT"},
        {{"convert", "in.dxf", "--size", "800"}, 2, "", "--size wants WIDTHxHEIGHT"},
        {{"convert", "in.dxf", "--png", "a.png", "--size", "16384x16384"}, 2, "",
         "--size 16384x16384 has more pixels than a PNG picture can hold (134217728)"},
        {{"convert", "a.dxf", "b.dxf"}, 2, "", "one input file only"},
        {{"info", "a.dxf", "--png", "a.png"}, 2, "", "info takes no option '--png'"},
        {{"info", "a.dxf", "--stroke-font"}, 2, "", "option --stroke-font needs a value"},
        {{"convert", "a.dxf", "--stroke-font="}, 2, "", "option --stroke-font needs a value"},
        {{"convert", "a.dxf", "--png", "out", "--dxf=out"}, 2, "", "--png and --dxf name the same file 'out'"},
        {{"convert", "a.dxf", "--save", "a.zdoc", "--version", "99"}, 2, "", "--version wants a document version from 100 to 500, not '99'"},
        {{"convert", "a.dxf", "--save", "a.zdoc", "--version=501"}, 2, "", "--version wants a document version"},
        {{"convert", "a.dxf", "--save", "a.zdoc", "--version", "3OO"}, 2, "", "--version wants a document version"},
        {{"convert", "a.dxf", "--png", "a.png", "--version", "300"}, 2, "", "--version applies to the document that --save writes"},
        {{"info", "a.zdoc", "--version", "300"}, 2, "", "info takes no option '--version'"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& arg : c.args)
            joined += " " + arg;
        SCOPED_TRACE("zelva-host" + joined);
        const ProgramRun run = Run(c.args);
        EXPECT_EQ(run.status, c.status);
        if (c.status == 0) {
            EXPECT_EQ(run.out.rfind(c.outStart, 0), 0u) << run.out;
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_EQ(run.out, "");
            ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
            EXPECT_EQ(run.err.rfind("zelva-host: ", 0), 0u) << run.err;
            EXPECT_NE(run.err.find(c.errPart), std::string::npos) << run.err;
        }
    }
    EXPECT_TRUE(WorkFiles().empty());
}

TEST_F(ZelvaHostProgramTest, ConvertsTheExample)
{
    const ProgramRun run = ConvertExample();
    ASSERT_EQ(run.status, 0) << run.err;
    // Standard error is no terminal here: no progress bar, nothing at all.
    EXPECT_EQ(run.err, "");

    // The summary: every entity of the example read, on the layers that carry entities.
    const std::vector<std::string> lines = Lines(run.out);
    for (const std::string& expected : {kExampleEntities, std::string("  polyline: 31"), std::string("  arc: 3"),
                                        std::string("  circle: 19"), std::string("  ellipse: 2"),
                                        std::string("  spline: 2"), std::string("  closed spline: 1"),
                                        std::string("  text: 14"), std::string("  dimension (linear): 2"),
                                        std::string("  dimension (radius): 1"), std::string("  dimension (angle): 1"),
                                        std::string("  leader: 1"),
                                        std::string("layers used: 8"), kExampleSkipped,
                                        std::string("blocks: 1 read, 0 refused"),
                                        std::string("inserts: 4 placing 28 entities")})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected << "\n" << run.out;
    for (const char* layer : {"SLOPE", "BERM", "FRAME", "ANCHOR", "ROAD", "CENTER", "DRAIN", "CONTOUR"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("  ") + layer), lines.end()) << layer;
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "dropped:"), lines.end());
    // Metres at 1:100, drawn about the middle of the sheet: the road starts at x -20 m and the
    // half-round outlet reaches 0.1 m further left; the outer road edge ends at x 20.392 m, right of the
    // note's widest line; the road lies at y -13.5 m and the contours top out near 13.1 m. The A3 sheet
    // (420 x 297 mm about the origin) holds it.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    ASSERT_TRUE(ExtentOf(run.out, minX, maxX, minY, maxY)) << run.out;
    EXPECT_NEAR(minX, -201.0, 0.05);
    EXPECT_NEAR(maxX, 203.923, 0.05);
    EXPECT_NEAR(minY, -135.0, 0.05);
    EXPECT_GT(maxY, 131.0);
    EXPECT_LT(maxX, 210.0);
    EXPECT_GT(minX, -210.0);
    EXPECT_LT(maxY, 148.5);
    EXPECT_GT(minY, -148.5);

    for (const char* name : {"plan.png", "plan.svg", "plan.pdf", "plan.dxf", "plan.zdoc"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), "written: " + Work(name)), lines.end()) << name;
    // Only the outputs are left, with the permissions of any new file.
    EXPECT_EQ(WorkFiles(), (std::set<std::string>{"plan.png", "plan.svg", "plan.pdf", "plan.dxf", "plan.zdoc"}));
    const mode_t mask = umask(0);
    umask(mask);
    struct stat status {};
    ASSERT_EQ(stat(Work("plan.png").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);

    // The PNG: of the asked size and not blank.
    cairo_surface_t* png = cairo_image_surface_create_from_png(Work("plan.png").c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 800);
    EXPECT_EQ(cairo_image_surface_get_height(png), 566);
    cairo_surface_flush(png);
    const unsigned char* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    const auto pixel = [&](int x, int y) { return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4); };
    const uint32_t background = pixel(0, 0);
    int drawn = 0;
    for (int y = 0; y < cairo_image_surface_get_height(png); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(png); ++x)
            drawn += pixel(x, y) != background;
    cairo_surface_destroy(png);
    EXPECT_GT(drawn, 2000);

    // The PDF is the A3 sheet, true to scale (420 x 297 mm in points).
    const std::string pdf = ReadAll(Work("plan.pdf"));
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 1190.55"), std::string::npos);
    EXPECT_NE(pdf.find(" 841.88"), std::string::npos);
    EXPECT_NE(ReadAll(Work("plan.svg")).find("<svg"), std::string::npos);

    // The DXF passes ezdxf's audit and holds every entity: lines, polylines, ellipses and splines as
    // polylines, arcs and circles as themselves, texts as TEXT (the note's three lines too) and the
    // circle frame of the symbol text as one more circle; the dimensions as the polylines of their
    // dimension and extension lines and marks, and their value texts; the leader as its polyline and its
    // tip arrow (its text is empty).
    const std::vector<std::string> listing = dxf_audit::Audit(Work("plan.dxf"));
    EXPECT_EQ(dxf_audit::Problems(listing), std::vector<std::string>{});
    EXPECT_EQ(EntityCounts(listing), (std::map<std::string, int>{{"LWPOLYLINE", 52 + 2}, {"ARC", 3}, {"CIRCLE", 20}, {"TEXT", 20}}));
    // Most entities follow their layer: the layers keep the colours and line types the plan gave them,
    // and the dashed ones their patterns.
    for (const char* look : {"LAYER-LOOK SLOPE colour=3 linetype=Continuous", "LAYER-LOOK BERM colour=4 linetype=HIDDEN",
                             "LAYER-LOOK ROAD colour=8 linetype=Continuous", "LAYER-LOOK CENTER colour=1 linetype=DASHDOT",
                             "LAYER-LOOK CONTOUR colour=30 linetype=DOT"})
        EXPECT_NE(std::find(listing.begin(), listing.end(), look), listing.end()) << look;
    for (const std::string& linetype : dxf_audit::LinesStartingWith(listing, {"LTYPE HIDDEN", "LTYPE DASHDOT", "LTYPE DOT"}))
        EXPECT_EQ(linetype.find("[]"), std::string::npos) << linetype;
    EXPECT_EQ(dxf_audit::LinesStartingWith(listing, {"LTYPE HIDDEN", "LTYPE DASHDOT", "LTYPE DOT"}).size(), 3u);

    // The document loads back with the same summary, whatever its name says.
    fs::copy_file(Work("plan.zdoc"), Folder() / "document.dxf");
    for (const fs::path& document : {fs::path(Work("plan.zdoc")), Folder() / "document.dxf"}) {
        SCOPED_TRACE(document.string());
        const ProgramRun info = Run({"info", document.string()});
        ASSERT_EQ(info.status, 0) << info.err;
        EXPECT_EQ(info.err, "");
        EXPECT_EQ(info.out, SummaryPart(run.out));
    }
}

// The example document with its hatches and photo: counted by the summary, drawn into every picture
// (the photo embedded in the SVG and PDF pages), its hatches' lines written to DXF and the photo left
// out of it, and saved again at its own version 500, byte for byte the file it was read from.
TEST_F(ZelvaHostProgramTest, ConvertsTheHatchedExampleWithItsPhoto)
{
    const ProgramRun run = ConvertDocument(kHatchedExample, "face");
    ASSERT_EQ(run.status, 0);
    ExpectLines(run.out, {"entities: 7", "  polyline: 4", "  hatch: 2", "  image: 1", "layers used: 4"});

    cairo_surface_t* png = cairo_image_surface_create_from_png(Work("face.png").c_str());
    EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(png);
    EXPECT_NE(ReadAll(Work("face.svg")).find("<image"), std::string::npos);
    EXPECT_NE(ReadAll(Work("face.pdf")).find("/Subtype /Image"), std::string::npos);

    // Every generated line of both hatches is one LWPOLYLINE on the hatches' layer beside the four
    // polylines; no HATCH, no IMAGE.
    int generated = 0;
    {
        TestHost host;
        ASSERT_TRUE(host.Open());
        CString error;
        ASSERT_TRUE(LoadDocumentFile(*host.Document(), kHatchedExample.string().c_str(), &error)) << error.GetString();
        CMyObList* list = host.View()->GetManage()->GetStrokeList();
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            if (auto* hatch = dynamic_cast<CHatch*>(list->GetNext(pos)))
                generated += hatch->m_pHatchList->GetCount();
        }
    }
    ASSERT_GT(generated, 0);
    const std::vector<std::string> listing = dxf_audit::Audit(Work("face.dxf"));
    EXPECT_EQ(dxf_audit::Problems(listing), std::vector<std::string>{});
    EXPECT_EQ(EntityCounts(listing), (std::map<std::string, int>{{"LWPOLYLINE", 4 + generated}}));
    EXPECT_EQ(dxf_audit::LinesStartingWith(listing, {"HATCH ", "IMAGE "}), std::vector<std::string>{});
    const std::vector<std::string> hatchLines = EntityLines(listing);
    EXPECT_EQ(std::count_if(hatchLines.begin(), hatchLines.end(),
                            [](const std::string& line) { return line.find(" layer=HATCH ") != std::string::npos; }),
              generated);

    const std::string saved = ReadAll(Work("face.zdoc"));
    ASSERT_GE(saved.size(), 4u);
    EXPECT_EQ(saved.substr(0, 4), std::string("\xF4\x01\x00\x00", 4));
    EXPECT_EQ(saved, ReadAll(kHatchedExample));
}

// The example document with dimensions: counted by kind in the summary, their value texts in the
// Japanese font in the SVG and PDF pages, written to DXF as the lines and texts they are drawn with, and
// saved again after drawing them, byte for byte the file they were read from.
TEST_F(ZelvaHostProgramTest, ConvertsTheDimensionedExample)
{
    const ProgramRun run = ConvertDocument(kDimensionedExample, "dims");
    ASSERT_EQ(run.status, 0);
    ExpectLines(run.out, {"entities: 10", "  polyline: 5", "  circle: 1", "  dimension (radius): 1",
                          "  dimension (linear): 2", "  dimension (polyline length): 1", "layers used: 4",
                          "  DIMENSION"});

    cairo_surface_t* png = cairo_image_surface_create_from_png(Work("dims.png").c_str());
    EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(png);
    // The first character of each header, as text of the page.
    const std::string svg = ReadAll(Work("dims.svg"));
    for (const char8_t* character : {u8">法</text>", u8">小</text>", u8">延</text>", u8">R</text>"})
        EXPECT_NE(svg.find(reinterpret_cast<const char*>(character)), std::string::npos)
            << reinterpret_cast<const char*>(character);
    EXPECT_NE(ReadAll(Work("dims.pdf")).find("/Font"), std::string::npos);

    // Each linear dimension and the polyline length: its line, two extension lines and two arrow heads;
    // the radius: its line, the centre mark and one arrow head. All on the dimensions' layer, with their
    // value texts, beside the five polylines and the circle of the plan.
    const std::vector<std::string> listing = dxf_audit::Audit(Work("dims.dxf"));
    EXPECT_EQ(dxf_audit::Problems(listing), std::vector<std::string>{});
    EXPECT_EQ(EntityCounts(listing), (std::map<std::string, int>{{"LWPOLYLINE", 5 + 18}, {"CIRCLE", 1}, {"TEXT", 4}}));
    const std::vector<std::string> entityLines = EntityLines(listing);
    const auto onDimensionLayer = [&](const std::string& kind) {
        return std::count_if(entityLines.begin(), entityLines.end(), [&](const std::string& line) {
            return line.rfind(kind, 0) == 0 && line.find(" layer=DIMENSION ") != std::string::npos;
        });
    };
    EXPECT_EQ(onDimensionLayer("LWPOLYLINE "), 18);
    EXPECT_EQ(onDimensionLayer("TEXT "), 4);
    using namespace example_parts;
    for (const char* value : {kSlopeLengthText, kBermWidthText, kBasinRadiusText, kDrainLengthText}) {
        const std::string field = std::string(" text=") + value;
        const auto endsWithValue = [&](const std::string& line) {
            return line.size() >= field.size() && line.compare(line.size() - field.size(), field.size(), field) == 0;
        };
        EXPECT_EQ(std::count_if(entityLines.begin(), entityLines.end(), endsWithValue), 1) << value;
    }

    // Drawing placed nothing anew: the document saved afterwards is the one read, and reads as it.
    EXPECT_EQ(ReadAll(Work("dims.zdoc")), ReadAll(kDimensionedExample));
    const ProgramRun info = Run({"info", Work("dims.zdoc")});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.out, SummaryPart(run.out));
}

// The entity lines of a DXF listing without handle, colour and line weight, sorted: the drawing's
// geometry, texts and layers whatever order and line type the entities were written in.
std::vector<std::string> Geometry(const std::vector<std::string>& listing)
{
    std::vector<std::string> lines;
    for (std::string line : EntityLines(listing)) {
        for (const char* field : {"handle=", "color=", "lineweight="}) {
            const std::size_t at = line.find(field);
            if (at != std::string::npos)
                line.erase(at, line.find(' ', at) + 1 - at);
        }
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST_F(ZelvaHostProgramTest, ConvertsTheLeadersExampleAndSavesItForOlderVersions)
{
    const ProgramRun run = Run({"convert", kLeadersExample.string(), "--png", Work("leaders.png"), "--svg",
                                Work("leaders.svg"), "--save", Work("leaders.zdoc")});
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectLines(run.out, {"entities: 10", "  polyline: 2", "  circle: 4", "  leader (rebar mark): 1",
                          "  leader (balloon): 3", "layers used: 3", "  LABEL"});
    // Drawing placed nothing anew: saved at its own version, the document is the one read.
    EXPECT_EQ(ReadAll(Work("leaders.zdoc")), ReadAll(kLeadersExample));
    for (const char8_t* text : {u8">受</text>", u8">ア</text>", u8">A</text>"})
        EXPECT_NE(ReadAll(Work("leaders.svg")).find(reinterpret_cast<const char*>(text)), std::string::npos)
            << reinterpret_cast<const char*>(text);

    // At 300 each balloon leader becomes its blanked line, tip mark, outline, label and main text; the
    // numbered balloon without a leg only its circle and label. The rebar-mark leader stays.
    ASSERT_EQ(Run({"convert", kLeadersExample.string(), "--save", Work("old.zdoc"), "--version", "300"}).status, 0);
    const ProgramRun old = Run({"info", Work("old.zdoc")});
    ASSERT_EQ(old.status, 0) << old.err;
    ExpectLines(old.out, {"entities: 19", "  polyline: 8", "  circle: 5", "  text: 5", "  leader (rebar mark): 1"});
    EXPECT_EQ(old.out.find("leader (balloon)"), std::string::npos) << old.out;
    const std::string bytes = ReadAll(Work("old.zdoc"));
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x2c\x01\x00\x00", 4));   // version 300
    // The same lines and texts in DXF, whichever version it was saved at (a leader writes all its parts
    // in its own line type, the plain entities keep theirs: the second line type of marks, outlines and
    // texts, the own one of a numbered balloon's label).
    ASSERT_EQ(Run({"convert", Work("old.zdoc"), "--dxf", Work("old.dxf")}).status, 0);
    ASSERT_EQ(Run({"convert", kLeadersExample.string(), "--dxf", Work("leaders.dxf")}).status, 0);
    EXPECT_EQ(Geometry(dxf_audit::Audit(Work("old.dxf"))), Geometry(dxf_audit::Audit(Work("leaders.dxf"))));

    // At 400 and at the current version the balloons are written as themselves.
    for (const char* version : {"400", "500"}) {
        ASSERT_EQ(Run({"convert", kLeadersExample.string(), "--save", Work("kept.zdoc"), "--version", version}).status, 0);
        ExpectLines(Run({"info", Work("kept.zdoc")}).out, {"  leader (balloon): 3"});
    }
}

TEST_F(ZelvaHostProgramTest, RoundTripThroughTheDocumentKeepsEveryEntity)
{
    // DXF in, document out; document in, DXF out: the same entities as DXF in, DXF out.
    ASSERT_EQ(Run({"convert", kExample.string(), "--dxf", Work("direct.dxf"), "--save", Work("plan.zdoc")}).status, 0);
    const ProgramRun again = Run({"convert", Work("plan.zdoc"), "--dxf", Work("again.dxf"), "--save", Work("again.zdoc")});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out.find("skipped:"), std::string::npos);   // no DXF was read

    const std::vector<std::string> direct = dxf_audit::Audit(Work("direct.dxf"));
    const std::vector<std::string> roundTrip = dxf_audit::Audit(Work("again.dxf"));
    EXPECT_EQ(dxf_audit::Problems(roundTrip), std::vector<std::string>{});
    EXPECT_EQ(EntityLines(direct).size(), 97u);
    EXPECT_EQ(EntityLines(roundTrip), EntityLines(direct));
    EXPECT_EQ(dxf_audit::LinesStartingWith(roundTrip, {"LAYER ", "LAYER-LOOK ", "LTYPE "}),
              dxf_audit::LinesStartingWith(direct, {"LAYER ", "LAYER-LOOK ", "LTYPE "}));
    // The document saved again is the document loaded, byte for byte.
    EXPECT_EQ(ReadAll(Work("again.zdoc")), ReadAll(Work("plan.zdoc")));
}

TEST_F(ZelvaHostProgramTest, ScaleAndUnitFactorReachTheDrawing)
{
    struct Case {
        std::vector<std::string> options;
        double maxX;   // paper mm
    };
    const Case cases[] = {
        {{}, 203.923},
        {{"--scale", "200"}, 101.962},
        {{"--unit-factor=500"}, 101.962},
        {{"--scale", "50", "--unit-factor", "100"}, 40.785},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"convert", kExample.string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        SCOPED_TRACE(c.maxX);
        const ProgramRun run = Run(args);
        ASSERT_EQ(run.status, 0) << run.err;
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        ASSERT_TRUE(ExtentOf(run.out, minX, maxX, minY, maxY)) << run.out;
        EXPECT_NEAR(maxX, c.maxX, 0.05);
    }
}

// Entities of tilted planes are read as seen from above, and the summary says how many of each kind.
TEST_F(ZelvaHostProgramTest, InfoCountsTheEntitiesOfTiltedPlanesAsProjected)
{
    const fs::path tilted = fs::path(ZELVA_FIXTURES) / "dxf" / "tilted" / "tilted.dxf";
    const ProgramRun info = Run({"info", tilted.string()});
    ASSERT_EQ(info.status, 0) << info.err;
    ExpectLines(info.out, {"entities: 9", "skipped: none",
                           "projected: ARC 2, CIRCLE 2, ELLIPSE 1, LWPOLYLINE 1, POLYLINE 1, TEXT 1"});
}

// A file of release 2000 or later holds the blocks of its model space and layouts: no block of its own,
// none refused, no "blocks:" line. Entities of a layout other than the active one, which stand in its
// block, are not read, and the summary says so. A DXF written here is such a file too, and so is one
// that ends without its EOF group after its last ENDSEC.
TEST_F(ZelvaHostProgramTest, InfoNamesNoLayoutBlockAsRefused)
{
    const fs::path otherPrograms = fs::path(ZELVA_FIXTURES) / "dxf" / "other_programs";
    const ProgramRun plain = Run({"info", (otherPrograms / "layer_colours.dxf").string()});
    ASSERT_EQ(plain.status, 0) << plain.err;
    ExpectLines(plain.out, {"entities: 18", "skipped: none"});
    EXPECT_EQ(plain.out.find("blocks:"), std::string::npos) << plain.out;
    EXPECT_EQ(plain.out.find("other layouts"), std::string::npos) << plain.out;

    const ProgramRun layouts = Run({"info", (otherPrograms / "layouts.dxf").string()});
    ASSERT_EQ(layouts.status, 0) << layouts.err;
    ExpectLines(layouts.out, {"entities: 2", "other layouts: 2 entities not read"});
    EXPECT_EQ(layouts.out.find("blocks:"), std::string::npos) << layouts.out;

    ASSERT_EQ(Run({"convert", kExample.string(), "--dxf", Work("plan.dxf")}).status, 0);
    const ProgramRun written = Run({"info", Work("plan.dxf")});
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out.find("blocks:"), std::string::npos) << written.out;
    std::string withoutEof = ReadAll(Work("plan.dxf"));
    withoutEof.erase(withoutEof.rfind("EOF") - 5);    // "  0", its line end and what follows
    ASSERT_EQ(withoutEof.substr(withoutEof.size() - 8), "ENDSEC\r\n");
    WriteAll(Work("plan-without-eof.dxf"), withoutEof);
    const ProgramRun again = Run({"info", Work("plan-without-eof.dxf")});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, written.out);
}

// Layers a DXF file's entities use that its LAYER table lacks, or that a file without one uses, are made
// and named in the summary, which says how many; the DXF written keeps them by name and needs none made.
// Before, they all lay on the last layer, without a word.
TEST_F(ZelvaHostProgramTest, LayersTheFileLacksAreMadeAndKeptThroughAConvert)
{
    auto line = [](const std::string& layer) { return "0\nLINE\n8\n" + layer + "\n10\n0\n20\n0\n11\n1\n21\n1\n"; };
    auto entities = [](const std::string& body) { return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n"; };
    const std::string table = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\n0\n70\n0\n"
                              "0\nLAYER\n2\nWALLS\n70\n0\n0\nENDTAB\n0\nENDSEC\n";
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"undeclared.dxf", table + entities(line("WALLS") + line("DOORS") + line("WINDOWS")),
         {"layers used: 3", "  WALLS", "  DOORS", "  WINDOWS", "layers not in the LAYER table: 2 made, 0 on the last layer"}},
        {"no-tables.dxf", entities(line("0") + line("WALLS")),
         {"layers used: 2", "  0", "  WALLS", "layers not in the LAYER table: 2 made, 0 on the last layer"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(Work(c.name), c.text);
        const ProgramRun info = Run({"info", Work(c.name)});
        ASSERT_EQ(info.status, 0) << info.err;
        ExpectLines(info.out, c.lines);
        ASSERT_EQ(Run({"convert", Work(c.name), "--dxf", Work("written.dxf")}).status, 0);
        const ProgramRun written = Run({"info", Work("written.dxf")});
        ASSERT_EQ(written.status, 0) << written.err;
        ExpectLines(written.out, std::vector<std::string>(c.lines.begin(), c.lines.end() - 1));
        EXPECT_EQ(written.out.find("layers not in"), std::string::npos) << written.out;
    }
}

// A SECTION without its name is passed over and counted, and the section after it is read. Before, it
// took the ENTITIES section after it with it: no entities, and nothing said skipped.
TEST_F(ZelvaHostProgramTest, ASectionWithoutItsNameIsCountedAndTheNextSectionRead)
{
    WriteAll(Work("nameless.dxf"), "0\nSECTION\n0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n"
                                   "11\n100\n21\n50\n31\n0\n0\nENDSEC\n0\nEOF\n");
    const ProgramRun info = Run({"info", Work("nameless.dxf")});
    ASSERT_EQ(info.status, 0) << info.err;
    ExpectLines(info.out, {"entities: 1", "skipped: SECTION 1"});
}

TEST_F(ZelvaHostProgramTest, DamagedOrMissingInputGivesOneLineAndNoOutput)
{
    // A document of the example to damage.
    ASSERT_EQ(Run({"convert", kExample.string(), "--save", Work("whole.zdoc")}).status, 0);
    const std::string document = ReadAll(Work("whole.zdoc"));
    fs::remove(Work("whole.zdoc"));
    const std::string dxf = ReadAll(kExample);
    // The example cut after the centre group of its fifth circle: inside the entity.
    std::size_t cut = 0;
    for (int circle = 0; circle < 5; ++circle)
        cut = dxf.find("\nCIRCLE\n", cut + 1);
    cut = dxf.find("\n 10\n", cut) + 5;

    struct Case {
        const char* name;
        std::string bytes;    // written to the input unless the input is missing
        bool exists;
        std::string errPart;  // part of the one line after "zelva-host: INPUT: "
    };
    const Case cases[] = {
        {"missing.dxf", "", false, "no such file or folder"},
        {"empty.dxf", "", true, "the file is empty"},
        {"garbage.bin", std::string("\x7f\x01\x00\xff garbage\n", 13), true, "neither a DXF file, a drawing document"},
        {"letter.txt", "Dear reader,\nthis is no drawing.\n", true, "neither a DXF file, a drawing document"},
        {"half.zdoc", document.substr(0, document.size() / 2), true, ""},
        {"version-only.zdoc", document.substr(0, 6), true, ""},
        {"cut-version.zdoc", document.substr(0, 2), true, "neither a DXF file, a drawing document"},
        {"binary.dxf", std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0SECTION\0\x02\0HEADER\0", 41), true,
         "binary DXF is not read"},
        {"code-only.dxf", "  0", true, "neither a DXF file, a drawing document"},
        {"version-501.zdoc", std::string("\xf5\x01\x00\x00", 4) + document.substr(4), true,
         "neither a DXF file, a drawing document of version 100 .. 500 nor an SXF file"},
        {"cut.dxf", dxf.substr(0, cut), true, "line "},
        {"no-eof.dxf", dxf.substr(0, dxf.rfind("  0\nENDSEC")), true, "line "},
        {"bad-code.dxf", dxf.substr(0, cut) + "0.5\nxx\n" + dxf.substr(cut), true, "line "},
        {"mac.dxf", [&] {
             std::string mac = dxf;
             std::replace(mac.begin(), mac.end(), '\n', '\r');
             return mac;
         }(), true, "line 1: lines end with a CR alone"},
        {"cut-in-code.dxf", dxf.substr(0, dxf.find("  0\n", cut) + 2), true, "unexpected end of file in the CIRCLE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string input = Work(c.name);
        if (c.exists)
            WriteAll(input, c.bytes);
        const ProgramRun run = Run({"convert", input, "--png", Work("out.png"), "--dxf", Work("out.dxf"), "--save",
                                    Work("out.zdoc")});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_EQ(run.err.rfind("zelva-host: " + input + ": ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.errPart), std::string::npos) << run.err;
        std::set<std::string> expected;
        if (c.exists)
            expected.insert(c.name);
        EXPECT_EQ(WorkFiles(), expected);
        if (c.exists)
            fs::remove(input);
    }
    // A folder is no input either.
    fs::create_directory(Work("folder.dxf"));
    const ProgramRun run = Run({"info", Work("folder.dxf")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zelva-host: " + Work("folder.dxf") + ": is a folder\n");

    // Nor a pipe (here one holding the whole example, as a shell's <(cat plan.dxf) gives it): its first
    // bytes, taken to tell the kind, would be missing from the drawing read.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    ASSERT_EQ(write(pipeEnds[1], dxf.data(), dxf.size()), (ssize_t)dxf.size());
    close(pipeEnds[1]);
    const std::string piped = "/dev/fd/" + std::to_string(pipeEnds[0]);
    const ProgramRun fromPipe = Run({"info", piped});
    close(pipeEnds[0]);
    EXPECT_EQ(fromPipe.status, 1);
    EXPECT_EQ(fromPipe.out, "");
    EXPECT_EQ(fromPipe.err, "zelva-host: " + piped + ": is no file but a device, a pipe or a socket: a drawing is "
                            "read from a file\n");
}

TEST_F(ZelvaHostProgramTest, UnwritableOutputGivesOneLineAndLeavesNothingBehind)
{
    fs::create_directory(Work("taken"));
    struct Case {
        const char* option;
        std::string target;
        std::string errPart;
    };
    const Case cases[] = {
        {"--png", Work("missing/plan.png"), "no such file or folder"},
        {"--svg", Work("missing/plan.svg"), "no such file or folder"},
        {"--pdf", Work("taken"), "is a folder"},
        {"--dxf", Work("taken"), "is a folder"},
        {"--save", Work("missing/plan.zdoc"), "no such file or folder"},
        {"--save", Work("taken/"), "is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.target);
        const ProgramRun run = Run({"convert", kExample.string(), c.option, c.target});
        EXPECT_EQ(run.status, 1);
        // The summary was printed before the output failed.
        EXPECT_NE(run.out.find(kExampleEntities), std::string::npos);
        ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
        // The program's own causes read as the library's do.
        EXPECT_EQ(run.err, "zelva-host: " + c.target + ": " + c.errPart + "\n");
        EXPECT_EQ(WorkFiles(), std::set<std::string>{"taken"});
        EXPECT_TRUE(fs::is_directory(Work("taken")));
        EXPECT_TRUE(fs::is_empty(Work("taken")));
    }
}

// A device, a pipe or a socket named as an output is not replaced by a file (root's --png /dev/null
// would otherwise leave /dev/null a file): the run fails before any output is written.
TEST_F(ZelvaHostProgramTest, AnOutputNamingAPipeLeavesThePipe)
{
    ASSERT_EQ(mkfifo(Work("pipe").c_str(), 0600), 0);
    const ProgramRun run = Run({"convert", kExample.string(), "--svg", Work("plan.svg"), "--dxf", Work("pipe")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zelva-host: " + Work("pipe") + ": is no file but a device, a pipe or a socket, which is not "
                       "replaced\n");
    EXPECT_TRUE(fs::is_fifo(Work("pipe")));
    EXPECT_EQ(WorkFiles(), std::set<std::string>{"pipe"});
}

// What info prints is all it gives: lost on a full disk, the run has failed, and says so.
TEST_F(ZelvaHostProgramTest, AFullStandardOutputEndsWithStatus1)
{
    struct stat full {};
    if (stat("/dev/full", &full) != 0 || !S_ISCHR(full.st_mode))
        GTEST_SKIP() << "no /dev/full";
    ProgramStart start;
    start.standardOutput = "/dev/full";
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"info", kExample.string()}, {"--help"}}) {
        SCOPED_TRACE(args[0]);
        const ProgramRun run = Run(args, start);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "zelva-host: standard output: cannot be written\n");
    }
}

TEST_F(ZelvaHostProgramTest, AFailedOutputKeepsTheFileAlreadyThere)
{
    // An earlier picture stays whole when the conversion that would replace it fails on its input.
    WriteAll(Work("plan.png"), "the earlier picture");
    WriteAll(Work("cut.dxf"), ReadAll(kExample).substr(0, 4000));
    const ProgramRun run = Run({"convert", Work("cut.dxf"), "--png", Work("plan.png")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(ReadAll(Work("plan.png")), "the earlier picture");
    // Nor is the input written over by what was made of it (ZelvaHostFilesTest): the document stays.
    ASSERT_EQ(Run({"convert", kExample.string(), "--save", Work("plan.zdoc")}).status, 0);
    const std::string saved = ReadAll(Work("plan.zdoc"));
    const ProgramRun over = Run({"convert", Work("plan.zdoc"), "--save", Work("plan.zdoc")});
    EXPECT_EQ(over.status, 1);
    EXPECT_EQ(ReadAll(Work("plan.zdoc")), saved);
}

// A convert is all or nothing: when one output fails, after others were written, none of them gets
// its name, files already under those names stay as they were, and no temporary file is left.
TEST_F(ZelvaHostProgramTest, AFailedConvertChangesNoTarget)
{
    fs::create_directory(Work("taken"));
    struct Case {
        const char* what;
        std::vector<std::string> options;   // after the input and the earlier outputs
        std::string failing;                // the target named in the message
        std::string errPart;
    };
    const Case cases[] = {
        // At 1:1 the example is some 40 m wide on paper: no PDF page holds it.
        {"the last output fails while it is written", {"--scale", "1", "--pdf", Work("plan.pdf")}, Work("plan.pdf"),
         "is larger than a PDF page can be"},
        // Every file is written before the folder in the document's way is found.
        {"the last output cannot take its name",
         {"--pdf", Work("plan.pdf"), "--dxf", Work("plan.dxf"), "--save", Work("taken")},
         Work("taken"), "is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(Work("plan.png"), "the earlier picture");
        WriteAll(Work("plan.svg"), "the earlier drawing");
        std::vector<std::string> args{"convert", kExample.string(), "--png", Work("plan.png"), "--svg",
                                      Work("plan.svg"), "--size", "400x300"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ProgramRun run = Run(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out.find("written:"), std::string::npos) << run.out;
        ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_EQ(run.err.rfind("zelva-host: " + c.failing + ": ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.errPart), std::string::npos) << run.err;
        EXPECT_EQ(ReadAll(Work("plan.png")), "the earlier picture");
        EXPECT_EQ(ReadAll(Work("plan.svg")), "the earlier drawing");
        EXPECT_EQ(WorkFiles(), (std::set<std::string>{"plan.png", "plan.svg", "taken"}));
        EXPECT_TRUE(fs::is_empty(Work("taken")));
    }
}

// A convert ended by a signal while it writes leaves no temporary file, and ends as that signal ends
// a program. The signal is sent once the first temporary file is there; the outputs (a large PNG and
// the rest) take far longer to write than that takes to see.
TEST_F(ZelvaHostProgramTest, ASignalDuringAConvertLeavesNoTemporaryFile)
{
    fs::create_directory(Work("spool"));
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        ProgramStart start;
        start.temporaryFolder = Work("spool");   // where SVG and PDF pages are gathered
        const pid_t pid = Launch({"convert", kExample.string(), "--png", Work("plan.png"), "--size", "16384x8192",
                                  "--svg", Work("plan.svg"), "--pdf", Work("plan.pdf"), "--dxf", Work("plan.dxf"),
                                  "--save", Work("plan.zdoc")},
                                 start);
        ASSERT_GT(pid, 0);
        // Polls until a temporary file appears or the run ends on its own.
        bool seen = false;
        while (!seen) {
            seen = !Hidden(WorkFiles()).empty();
            int status = 0;
            if (!seen && waitpid(pid, &status, WNOHANG) == pid) {
                ADD_FAILURE() << "the convert ended before any temporary file was seen";
                return;
            }
            if (!seen)
                usleep(1000);
        }
        ASSERT_EQ(kill(pid, signal), 0);
        const ProgramRun run = Finish(pid);
        EXPECT_EQ(run.status, 128 + signal) << run.err;
        EXPECT_EQ(WorkFiles(), std::set<std::string>{"spool"});
        EXPECT_TRUE(fs::is_empty(Work("spool")));
    }
}

// Another program that may write to the outputs' folder takes their temporary files over while the
// convert draws (the convert is held still meanwhile): it puts symbolic links to files of its choice in
// their place, renames the folder away and makes a new one under its name, or removes the folder. The
// links' files keep their bytes and permissions and no output's name becomes a link: the convert fails
// with one line. A renamed folder takes the complete outputs with it, and nothing goes into the new one.
// A removed folder is told as that. No temporary file is left.
TEST_F(ZelvaHostProgramTest, TemporaryFilesTakenOverWhileTheConvertDrawsAreNeverWrittenThrough)
{
    const auto names = [](const fs::path& folder) {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder))
            found.insert(entry.path().filename().string());
        return found;
    };
    const fs::path out = m_dir / "out", moved = m_dir / "moved";
    const std::vector<std::string> args{"convert", kExample.string(), "--png", (out / "plan.png").string(), "--size",
                                        "4000x3000", "--dxf", (out / "plan.dxf").string(), "--save",
                                        (out / "plan.zdoc").string()};
    enum class Deed { Links, RenameFolder, RemoveFolder };
    const struct {
        Deed deed;
        const char* what;
        const char* failure;   // the line's cause; null: the convert succeeds
    } cases[] = {
        {Deed::Links, "links in place of the temporary files",
         "its temporary file was replaced by another while it was written"},
        {Deed::RenameFolder, "the folder renamed", nullptr},
        {Deed::RemoveFolder, "the folder removed", "its folder was removed while it was written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directory(out);
        const pid_t pid = Launch(args);
        ASSERT_GT(pid, 0);
        // Held still once the three temporary files are there: the picture is drawn next.
        int status = 0;
        while (Hidden(names(out)).size() < 3) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                ADD_FAILURE() << "the convert ended before its temporary files were seen";
                return;
            }
            usleep(500);
        }
        ASSERT_EQ(kill(pid, SIGSTOP), 0);
        ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid);
        std::map<std::string, std::string> victims;
        if (c.deed == Deed::RenameFolder) {
            fs::rename(out, moved);
            fs::create_directory(out);
        } else if (c.deed == Deed::RemoveFolder) {
            fs::remove_all(out);
        } else {
            for (const std::string& temporary : Hidden(names(out))) {
                const std::string victim = Work("victim-" + std::to_string(victims.size()));
                WriteAll(victim, "what victim " + std::to_string(victims.size()) + " holds");
                fs::permissions(victim, fs::perms(0600));
                victims[victim] = ReadAll(victim);
                fs::remove(out / temporary);
                fs::create_symlink(victim, out / temporary);
            }
        }
        ASSERT_EQ(kill(pid, SIGCONT), 0);
        const ProgramRun run = Finish(pid);
        for (const auto& [victim, bytes] : victims) {
            EXPECT_EQ(ReadAll(victim), bytes) << victim;
            EXPECT_EQ(fs::status(victim).permissions(), fs::perms(0600)) << victim;
        }
        if (c.failure == nullptr) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(names(moved), (std::set<std::string>{"plan.dxf", "plan.png", "plan.zdoc"}));
            EXPECT_EQ(ReadAll(moved / "plan.dxf").rfind("  0\r\nSECTION\r\n", 0), 0u);
            EXPECT_EQ(ReadAll(moved / "plan.png").substr(1, 3), "PNG");
            EXPECT_TRUE(fs::is_empty(out));
        } else {
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out.find("written:"), std::string::npos) << run.out;
            // The output that notices first is named: the picture when it is put in place, or a file
            // still being written when its writer fails.
            const bool namesAnOutput = run.err == "zelva-host: " + args[3] + ": " + c.failure + "\n" ||
                                       run.err == "zelva-host: " + args[7] + ": " + c.failure + "\n" ||
                                       run.err == "zelva-host: " + args[9] + ": " + c.failure + "\n";
            EXPECT_TRUE(namesAnOutput) << run.err;
            EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out));
        }
        fs::remove_all(out);
        fs::remove_all(moved);
        for (const auto& victim : victims)
            fs::remove(victim.first);
    }
}

// Under a limit on the size of files (ulimit -f), an output that outgrows it fails as one on a full disk
// does: one line, status 1, nothing left; before, the limit's signal ended the convert without a word
// and left its temporary files, one of them a DXF file cut off at the limit. A picture too large for the
// limit says so in that one line too, with no word of the picture encoder's own, and so does an SXF
// file, with no word of the entity whose record met the limit.
TEST_F(ZelvaHostProgramTest, AnOutputBeyondTheFileSizeLimitFailsWithOneLine)
{
    const struct {
        const char* size;     // of the PNG picture
        const char* drawing;  // the drawing's output besides: its option and file
        const char* file;
        const char* large;    // the output that outgrows the limit
    } cases[] = {{"200x150", "--dxf", "o.dxf", "o.dxf"},
                 {"200x150", "--sxf", "o.p21", "o.p21"},
                 {"4000x3000", "--dxf", "o.dxf", "plan.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.large);
        ProgramStart start;
        start.fileSizeLimit = 16 * 1024;
        const ProgramRun run = Run({"convert", kExample.string(), "--png", Work("plan.png"), "--size", c.size,
                                    c.drawing, Work(c.file), "--save", Work("plan.zdoc")},
                                   start);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "zelva-host: " + Work(c.large) + ": file too large\n");
        EXPECT_EQ(WorkFiles(), std::set<std::string>{});
    }
}

// Unit factors and scales: those whose paper lengths a double holds are taken; a unit factor outside
// 1e-7 .. 1e20 (or beyond a double) is refused with one line before the input is read.
TEST_F(ZelvaHostProgramTest, UnitFactorsOutOfRangeAreRefused)
{
    struct Case {
        std::vector<std::string> options;
        int status;
        std::string err;   // the whole line for a refusal
    };
    const std::string range = "--unit-factor wants paper mm per DXF unit from 1e-07 to 1e+20, not ";
    const std::string help = " (see zelva-host convert --help)\n";
    const Case cases[] = {
        {{"--unit-factor", "1e308"}, 2, "zelva-host: " + range + "'1e308'" + help},
        {{"--unit-factor=1e21"}, 2, "zelva-host: " + range + "'1e21'" + help},
        {{"--unit-factor", "1e-8"}, 2, "zelva-host: " + range + "'1e-8'" + help},
        {{"--unit-factor", "1e-308"}, 2, "zelva-host: " + range + "'1e-308'" + help},
        {{"--unit-factor", "1e400"}, 2, "zelva-host: " + range + "'1e400'" + help},
        {{"--unit-factor", "1e-400"}, 2, "zelva-host: " + range + "'1e-400'" + help},
        {{"--unit-factor", "inf"}, 2, "zelva-host: --unit-factor wants a number above 0, not 'inf'" + help},
        {{"--unit-factor", "-1e400"}, 2, "zelva-host: --unit-factor wants a number above 0, not '-1e400'" + help},
        // The ends of the range, with the smallest and the largest scale: the drawing is read and
        // written back.
        {{"--unit-factor", "1e20", "--scale", "1"}, 0, ""},
        {{"--unit-factor", "1e-7", "--scale", "2147483647"}, 0, ""},
        {{"--unit-factor", "1e-7", "--scale", "1"}, 0, ""},
        {{"--unit-factor", "1e20", "--scale", "2147483647"}, 0, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"convert", kExample.string(), "--dxf", Work("plan.dxf")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        SCOPED_TRACE(c.options[0] + " " + (c.options.size() > 1 ? c.options[1] : ""));
        const ProgramRun run = Run(args);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.err, c.err);
        if (c.status == 0) {
            // At 1e-7 mm a unit the radius and the two linear dimensions shrink below anything a DXF
            // file is given of them: they are dropped at reading, and the summary says so.
            const bool shrunk = c.options[1] == "1e-7";
            EXPECT_NE(run.out.find(shrunk ? "entities: 74" : kExampleEntities), std::string::npos) << run.out;
            EXPECT_EQ(run.out.find("dropped: DIMENSION 3") != std::string::npos, shrunk) << run.out;
            EXPECT_EQ(WorkFiles(), std::set<std::string>{"plan.dxf"});
            fs::remove(Work("plan.dxf"));
        } else {
            EXPECT_EQ(run.out, "");
            EXPECT_TRUE(WorkFiles().empty());
        }
    }
}

}  // namespace

namespace {

// A document of one stroke-font text and one Japanese text in a system font, written by a host of the
// test's own.
void WriteTextDocument(const std::string& path)
{
    TestHost host;
    ASSERT_TRUE(host.Open());
    auto* stroke = new CText("AB", CDPoint(0.0, 0.0), 20.0, 20.0, 2.0, 0.0, kTextLeft + kTextBottom);
    stroke->SetCharset(kStrokeFontCharset);
    host.View()->GetManage()->AddTail(stroke, 0);
    host.View()->GetManage()->AddTail(
        new CText("法面", CDPoint(0.0, 40.0), 20.0, 20.0, 2.0, 0.0, kTextLeft + kTextBottom), 0);
    const IDrawingFormat* format = FindDrawingFormat("document");
    ASSERT_NE(format, nullptr);
    CString error;
    ASSERT_TRUE(format->Write(host.View(), path.c_str(), {host.Document()->m_nScale, 1000.0}, error,
                              [](std::uint64_t, std::uint64_t) {}))
        << error.GetString();
}

// Dark pixels of a PNG.
int InkOf(const std::string& path)
{
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    int ink = -1;
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(png);
        ink = 0;
        const unsigned char* data = cairo_image_surface_get_data(png);
        const int stride = cairo_image_surface_get_stride(png);
        for (int y = 0; y < cairo_image_surface_get_height(png); ++y)
            for (int x = 0; x < cairo_image_surface_get_width(png); ++x)
                ink += (*reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0xFF) < 128;
    }
    cairo_surface_destroy(png);
    return ink;
}

} // namespace

// The stroke font file comes from --stroke-font or, without it, from ZELVA_STROKE_FONT. A file the option
// names must open; one the variable names that does not open gives a note and the run goes on. Without
// a font the summary counts the texts the pictures leave out.
TEST_F(ZelvaHostProgramTest, StrokeFontFromTheOptionOrTheEnvironment)
{
    const std::string document = Work("texts.zdoc");
    WriteTextDocument(document);
    StrokeFontFile font;
    std::vector<uint16_t> box{StrokeFontFile::Word(StrokeFontFile::Point, 8, 8),
                              StrokeFontFile::Word(StrokeFontFile::Point, 120, 8),
                              StrokeFontFile::Word(StrokeFontFile::Point, 120, 120),
                              StrokeFontFile::Word(StrokeFontFile::CharEnd, 8, 120)};
    const uint32_t glyph = font.AddGlyph(box);
    for (uint32_t at = 0; at < StrokeFontFile::kIndexBytes; at += 4)
        font.SetEntryAt(at, glyph);
    const std::string good = Work("good.fnt");
    WriteAll(good, std::string(font.Bytes().begin(), font.Bytes().end()));
    const std::string shortFile = Work("short.fnt");
    WriteAll(shortFile, std::string(font.Bytes().begin(), font.Bytes().begin() + 100));
    const std::string missing = Work("missing.fnt");
    const std::string undrawn = "stroke-font texts not drawn (no stroke font file): 1";

    struct Case {
        const char* what;
        std::vector<std::string> options;
        std::optional<std::string> variable;
        int status;
        bool undrawnLine;
        std::string errStart;    // "" for no message
    };
    const Case cases[] = {
        {"no font anywhere", {}, std::nullopt, 0, true, ""},
        {"the option", {"--stroke-font", good}, std::nullopt, 0, false, ""},
        {"the variable", {}, good, 0, false, ""},
        {"an empty variable names none", {}, "", 0, true, ""},
        {"the option wins over a bad variable", {"--stroke-font=" + good}, missing, 0, false, ""},
        {"the option wins over a good variable", {"--stroke-font", missing}, good, 1, false,
         "zelva-host: " + missing + ": stroke font file cannot be read: no such file or folder"},
        {"a short file named by the option", {"--stroke-font", shortFile}, std::nullopt, 1, false,
         "zelva-host: " + shortFile + ": stroke font file is no usable stroke font file"},
        {"a folder named by the option", {"--stroke-font", m_dir.string()}, std::nullopt, 1, false,
         "zelva-host: " + m_dir.string() + ": stroke font file is a folder"},
        {"a missing file named by the variable", {}, missing, 0, true,
         "zelva-host: note: ZELVA_STROKE_FONT names " + missing + ", which cannot be read"},
        {"a short file named by the variable", {}, shortFile, 0, true,
         "zelva-host: note: ZELVA_STROKE_FONT names " + shortFile + ", which is no usable stroke font file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args{"info", document};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ProgramStart start;
        start.strokeFont = c.variable;
        const ProgramRun run = Run(args, start);
        EXPECT_EQ(run.status, c.status) << run.err;
        if (c.errStart.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
            EXPECT_EQ(run.err.rfind(c.errStart, 0), 0u) << run.err;
        }
        if (c.status != 0) {
            EXPECT_EQ(run.out, "");
            continue;
        }
        const std::vector<std::string> lines = Lines(run.out);
        EXPECT_NE(std::find(lines.begin(), lines.end(), "  text: 2"), lines.end()) << run.out;
        EXPECT_EQ(std::find(lines.begin(), lines.end(), undrawn) != lines.end(), c.undrawnLine) << run.out;
    }

    // A convert with the font draws the stroke-font text: more ink than without it, in the same frame.
    ASSERT_EQ(Run({"convert", document, "--png", Work("without.png"), "--size", "400x400"}).status, 0);
    const ProgramRun with =
        Run({"convert", document, "--png", Work("with.png"), "--size", "400x400", "--stroke-font", good});
    ASSERT_EQ(with.status, 0) << with.err;
    EXPECT_EQ(SummaryPart(with.out).find("stroke-font texts"), std::string::npos) << with.out;
    const int without = InkOf(Work("without.png")), withFont = InkOf(Work("with.png"));
    ASSERT_GT(without, 0);
    EXPECT_GT(withFont, without + 100) << withFont << " against " << without;

    // A convert whose font file does not open writes nothing.
    const ProgramRun refused =
        Run({"convert", document, "--png", Work("refused.png"), "--stroke-font", shortFile});
    EXPECT_EQ(refused.status, 1);
    EXPECT_FALSE(fs::exists(Work("refused.png")));
}

TEST_F(ZelvaHostProgramTest, TakesSxfFilesOfBothFormsAsInput)
{
    const fs::path sample = fs::path(ZELVA_FIXTURES) / "sxf" / "public" / "shapes.sfc";
    const ProgramRun info = Run({"info", sample.string()});
    ASSERT_EQ(info.status, 0) << info.err;
    ExpectLines(info.out, {"entities: 99", "  leader (balloon): 1", "skipped: CLOTHOID 1, DRAWING_ATTRIBUTE 1"});
    const ProgramRun convert = Run({"convert", sample.string(), "--png", Work("shapes.png"), "--dxf", Work("shapes.dxf")});
    ASSERT_EQ(convert.status, 0) << convert.err;
    EXPECT_TRUE(fs::exists(Work("shapes.png")));
    EXPECT_TRUE(fs::exists(Work("shapes.dxf")));

    WriteAll(Work("layout.p21"), ReadAll(fs::path(ZELVA_FIXTURES) / "sxf" / "public-layout.p21"));
    EXPECT_EQ(Run({"info", Work("layout.p21")}).status, 0);

    // A file cut short is refused with the library's reason, nothing written.
    const std::string whole = ReadAll(sample);
    WriteAll(Work("cut.sfc"), whole.substr(0, whole.size() / 3));
    const ProgramRun cut = Run({"convert", Work("cut.sfc"), "--png", Work("cut.png")});
    EXPECT_NE(cut.status, 0);
    EXPECT_NE(cut.err.find("cannot be read ("), std::string::npos) << cut.err;
    EXPECT_FALSE(fs::exists(Work("cut.png")));
}
