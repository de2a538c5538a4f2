// The files zelva-host is given by name, run as a person runs it: an output named by a symbolic link is
// written through to the link's file, or refused when that is no file or nothing; a read-only file is
// not written; a replaced file keeps its permissions; an output that is the input or the script is
// refused before anything is read, and so is one that is the profile; every other output (raster image
// copies, dialog pictures, the files a script's commands save) is checked against the files read too;
// two outputs are told apart as the system resolves their names, a folder mounted twice as one; a pipe
// named for a file to read is refused at once, not waited on.
#include "tests/host/program/ZelvaHostRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const fs::path kExample = fs::path(ZELVA_EXAMPLES) / "slope-plan.dxf";

// How long a run that must not wait on a pipe or a terminal may take, beside the same run on a file:
// a run that waits does so for ever, so the bound is ten times the plain run and half a minute more,
// which a machine busy with three test programs a processor keeps (twice and five seconds did not).
double NeverWaitedBound(const RunResult& plain)
{
    return 10 * plain.seconds + 30;
}

// The files the program works on lie in the work folder, its output streams beside it.
class ZelvaHostFilesTest : public ZelvaHostRunTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::create_directory(m_dir));
        fs::copy_file(kExample, Work("plan.dxf"));
    }

    std::string Work(const std::string& name) const { return (m_dir / name).string(); }

    // Everything in the work folder, by name: a link with where it leads, a file with its permissions
    // and bytes, anything else by its kind.
    std::map<std::string, std::string> WorkFolder() const
    {
        std::map<std::string, std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(m_dir)) {
            const fs::file_status status = fs::symlink_status(entry.path());
            std::string& what = entries[entry.path().lexically_relative(m_dir).string()];
            if (fs::is_symlink(status))
                what = "link to " + fs::read_symlink(entry.path()).string();
            else if (fs::is_regular_file(status))
                what = "file " + std::to_string((int)status.permissions()) + " " + ReadAll(entry.path());
            else
                what = "kind " + std::to_string((int)status.type());
        }
        return entries;
    }

    const fs::path m_dir = Folder() / "work";
};

// Each output name, as convert and run are given it: written through to the file it names or leads to,
// with that file's permissions kept, or refused with one line before anything is written (an input
// before anything is read) and nothing on disk changed (the link, what it leads to, the input byte for
// byte).
TEST_F(ZelvaHostFilesTest, OutputNamesAreWrittenThroughOrRefusedWithOneLine)
{
    const std::string plan = Work("plan.dxf");
    const std::string script = Work("draw.run");
    std::ofstream(script) << "repaint\n";
    fs::create_directory(Work("real"));
    ASSERT_EQ(mkfifo(Work("real/pipe").c_str(), 0600), 0);
    // The input as the program's folder sees it, relative and with "./".
    const std::string relativePlan = "./" + fs::relative(plan, fs::current_path()).string();
    const bool root = geteuid() == 0;
    const std::string device = "is no file but a device, a pipe or a socket, which is not replaced";
    const std::string sameAsInput = "is the same file as the input ";
    struct Case {
        const char* what;
        std::function<void()> make;      // makes what the output's name names
        std::vector<std::string> args;   // the output's name last
        std::string written;             // the file that takes the new contents, or "" for a refusal
        int mode;                        // its permissions afterwards
        std::string refusal;             // the line after "zelva-host: OUTPUT: "
    };
    const auto link = [this](const std::string& to) { return [this, to] { fs::create_symlink(to, Work("out.dxf")); }; };
    const auto file = [this](int mode) {
        return [this, mode] {
            std::ofstream(Work("out.dxf")) << "the file before";
            fs::permissions(Work("out.dxf"), fs::perms(mode));
        };
    };
    const std::vector<std::string> convert{"convert", plan, "--dxf", Work("out.dxf")};
    const Case cases[] = {
        {"a link to a file", [&] {
             std::ofstream(Work("real/target.dxf")) << "the file before";
             fs::permissions(Work("real/target.dxf"), fs::perms(0640));
             link("real/target.dxf")();
         }, convert, Work("real/target.dxf"), 0640, ""},
        {"a link to /dev/null", link("/dev/null"), convert, "", 0, device},
        {"a link to a pipe", link("real/pipe"), convert, "", 0, device},
        {"a link to nothing", link("real/gone.dxf"), convert, "", 0,
         "is a symbolic link that leads to no file, which is not replaced"},
        {"a file of mode 600", file(0600), convert, Work("out.dxf"), 0600, ""},
        // Root may write any file: the file is written and stays read-only.
        {"a read-only file", file(0444), convert, root ? Work("out.dxf") : "", 0444,
         root ? "" : "permission denied"},
        {"the input", [] {}, {"convert", plan, "--dxf", plan}, "", 0, sameAsInput + plan + ", which is not replaced"},
        {"the input through a link", link("plan.dxf"), convert, "", 0,
         sameAsInput + plan + ", which is not replaced"},
        {"the input spelled with ./", [] {}, {"convert", plan, "--save", relativePlan}, "", 0,
         sameAsInput + plan + ", which is not replaced"},
        {"the input spelled absolute", [] {}, {"convert", relativePlan, "--png", plan}, "", 0,
         sameAsInput + relativePlan + ", which is not replaced"},
        {"run: its input", [] {}, {"run", script, plan, "--svg", plan}, "", 0,
         sameAsInput + plan + ", which is not replaced"},
        {"run: its script", [] {}, {"run", script, "--save", script}, "", 0,
         "is the same file as the script " + script + ", which is not replaced"},
        // deep/.. is real, where deep leads to real/sub: deep/../.. is the work folder.
        {"the input spelled through a linked folder and ..", [this] {
             fs::create_directories(Work("real/sub"));
             fs::create_directory_symlink("real/sub", Work("deep"));
         }, {"convert", plan, "--dxf", Work("deep/../../plan.dxf")}, "", 0,
         sameAsInput + plan + ", which is not replaced"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const std::map<std::string, std::string> before = WorkFolder();
        const RunResult run = Run(c.args);
        std::map<std::string, std::string> expected = before;
        if (c.written.empty()) {
            EXPECT_EQ(run.status, 1);
            // An output that is an input is refused before the input is read.
            if (c.refusal.rfind("is the same file as", 0) == 0) {
                EXPECT_EQ(run.out, "");
            }
            EXPECT_EQ(run.err, "zelva-host: " + c.args.back() + ": " + c.refusal + "\n");
        } else {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(ReadAll(c.written).rfind("  0\r\nSECTION\r\n", 0), 0u);
            EXPECT_EQ(fs::status(c.written).permissions(), fs::perms(c.mode));
            const std::string written = fs::path(c.written).lexically_relative(m_dir).string();
            expected[written] = WorkFolder()[written];
        }
        EXPECT_EQ(WorkFolder(), expected);
        EXPECT_TRUE(fs::is_character_file("/dev/null"));
        fs::remove(Work("out.dxf"));
        fs::remove(Work("real/target.dxf"));
    }
}

// Two outputs are one file when the system finds them so: lnk/../x.out, where lnk leads to real/sub, is
// real/x.out, not x.out. One file named twice is refused with one line and nothing is written, so that no
// output reported written is lost under another; two files that merely read alike are both written.
TEST_F(ZelvaHostFilesTest, OutputsAreOneFileAsTheSystemFindsThem)
{
    fs::create_directories(Work("real/sub"));
    fs::create_directory_symlink("real/sub", Work("lnk"));
    const std::string plan = Work("plan.dxf");
    struct Case {
        std::string png, svg;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {Work("lnk/../x.out"), Work("real/x.out"), 1,
         "zelva-host: " + Work("real/x.out") +
             ": named for two outputs, drawing the PNG picture and drawing the SVG picture\n"},
        {Work("lnk/../y.out"), Work("y.out"), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.png + " " + c.svg);
        const std::map<std::string, std::string> before = WorkFolder();
        const RunResult run = Run({"convert", plan, "--png", c.png, "--svg", c.svg, "--size", "200x150"});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        if (c.status != 0) {
            EXPECT_EQ(WorkFolder(), before);
            continue;
        }
        EXPECT_EQ(ReadAll(Work("real/y.out")).substr(1, 3), "PNG");
        EXPECT_NE(ReadAll(Work("y.out")).find("<svg"), std::string::npos);
        EXPECT_EQ(WorkFolder().size(), before.size() + 2);
    }
}

// One folder mounted under a second path is one folder: a new name in it, spelled through each path, is
// one file, for two outputs as for an output and the profile; refused with one line and nothing written,
// however differently the two paths spell the folder.
TEST_F(ZelvaHostFilesTest, AFolderMountedUnderTwoPathsIsOneFolder)
{
    if (geteuid() != 0 || std::system("unshare -m true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "a second mount of a folder needs root and a mount namespace of the test's own "
                        "(unshare -m), neither of which is to be had here";
    fs::create_directories(Work("src"));
    fs::create_directories(Work("tgt"));
    // The program runs in a mount namespace of its own where tgt is src mounted again, gone with it.
    const std::string twice =
        "unshare -m sh -c 'mount --bind " + Work("src") + " " + Work("tgt") + " && exec \"$0\" \"$@\"' ";
    const std::string plan = Work("plan.dxf");
    struct Case {
        const char* what;
        std::string environment;
        std::vector<std::string> args;
        std::string refusal;   // after "zelva-host: "
    };
    const Case cases[] = {
        {"two pictures", twice,
         {"convert", plan, "--png", Work("src/b.out"), "--svg", Work("tgt/b.out"), "--size", "200x150"},
         Work("tgt/b.out") + ": named for two outputs, drawing the PNG picture and drawing the SVG picture"},
        {"a picture and the profile", "ZELVA_PROFILE=" + Work("src/p.ini") + " " + twice,
         {"convert", plan, "--png", Work("tgt/p.ini")},
         Work("tgt/p.ini") + ": is the same file as the profile " + Work("src/p.ini") + ", which is not replaced"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult run = Run(c.args, c.environment);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "zelva-host: " + c.refusal + "\n");
        EXPECT_TRUE(fs::is_empty(Work("src")));
    }
}

// The profile file is written when the run ends: an output that is that file, there already or not,
// however it is spelled, is refused with one line before anything is read, as the input is, and the
// file stays as it was: no output is reported written that the profile's write-back would replace.
TEST_F(ZelvaHostFilesTest, AnOutputThatIsTheProfileIsRefused)
{
    fs::create_directories(Work("real/sub"));
    fs::create_directory_symlink("real/sub", Work("lnk"));
    std::ofstream(Work("real/p.ini")) << "[VELDOR]\nProgramPath=/opt/old\n";
    const std::string plan = Work("plan.dxf");
    const std::string script = Work("draw.run");
    std::ofstream(script) << "repaint\n";
    struct Case {
        const char* what;
        std::string profile;             // as ZELVA_PROFILE names it
        std::vector<std::string> args;   // the output's name last
    };
    const Case cases[] = {
        {"convert: a new profile file", Work("x.zdoc"), {"convert", plan, "--save", Work("x.zdoc")}},
        {"run: a new profile file", Work("x.zdoc"), {"run", script, plan, "--save", Work("x.zdoc")}},
        {"run: the profile through a linked folder", Work("real/p.ini"),
         {"run", script, plan, "--dxf", Work("lnk/../p.ini")}},
        {"convert: a new profile file named through a linked folder", Work("lnk/../q.ini"),
         {"convert", plan, "--png", Work("real/q.ini")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::map<std::string, std::string> before = WorkFolder();
        // The anchor design program's path changes the profile, which is then written back.
        const RunResult run = Run(c.args, "ZELVA_PROFILE='" + c.profile + "' ZELVA_VELDOR_PROGRAM=/opt/veldor ");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "zelva-host: " + c.args.back() + ": is the same file as the profile " + c.profile +
                               ", which is not replaced\n");
        EXPECT_EQ(WorkFolder(), before);
    }
}

// Every file a run writes, whatever names it (the command line, the SXF file's copies of its raster
// images, the dialogs' pictures, the script's save-file steps), is checked against every file the run
// reads (the input, the script, the stroke font, the files the script reads, the profile and its lock
// file) and every other output (the files the script saves among them): one that is such a file is
// refused with one line, status 1, and nothing is written. A save-file step may replace what the
// script's own steps read or save, as the next case shows.
TEST_F(ZelvaHostFilesTest, EveryOutputSparesTheFilesTheRunReads)
{
    const fs::path examples = ZELVA_EXAMPLES;
    fs::copy_file(examples / "site-photo.png", Work("site-photo.png"));
    fs::create_directories(Work("parts"));
    fs::copy_file(examples / "parts" / "anchor-head.ccp", Work("parts/anchor-head.ccp"));
    // A part placed through the parts dialog, whose picture is dd/166-1.png.
    std::ofstream(Work("g.run")) << "part-file parts/anchor-head.ccp\ndialog 166 ok\ncommand PlacePart\n"
                                    "move 10 10\nclick 10 10\n";
    std::ofstream(Work("s.run")) << "open-file pts.csv\ncommand CCom61\n";
    std::ofstream(Work("pts.csv")) << "";
    const auto drawing = [this](const char* example, const char* name) {
        return [this, example, name] {
            fs::create_directories(fs::path(Work(name)).parent_path());
            fs::copy_file(fs::path(ZELVA_EXAMPLES) / example, Work(name));
        };
    };
    const auto text = [this](const char* name, const char* bytes) {
        return [this, name, bytes] {
            fs::create_directories(fs::path(Work(name)).parent_path());
            std::ofstream(Work(name)) << bytes;
        };
    };
    const std::string changing = "ZELVA_VELDOR_PROGRAM=/opt/veldor ";
    // The anchor dialog's file saved by the script under name.
    const auto saving = [](const std::string& name) {
        return "dialog 171 click 1221\ndialog 171 cancel\nsave-file " + name + "\ncommand CCom120\n";
    };
    const std::string savesPicture = saving("dd/171-1.png"), savesOutput = saving("a.cak"),
                      savesFont = saving("f.fnt");
    struct Case {
        const char* what;
        std::function<void()> make;      // makes the file read
        std::vector<std::string> args;   // run in the work folder
        std::string environment;
        std::string refusal;             // after "zelva-host: "
        // The file a command of the script saved before the refusal: the anchors it saves, not the output
        // refused; nullptr when nothing is written.
        const char* saved = nullptr;
    };
    const Case cases[] = {
        {"a raster image's copy on the input", drawing("slope-face.zdoc", "d/site-photo.png"),
         {"convert", "d/site-photo.png", "--sxf", "d/x.p21"}, "",
         "d/site-photo.png: is the same file as the input d/site-photo.png, which is not replaced"},
        {"a raster image's copy on the script", text("d/site-photo.png", "repaint\n"),
         {"run", "d/site-photo.png", (examples / "slope-face.zdoc").string(), "--sxf", "d/x.p21"}, "",
         "d/site-photo.png: is the same file as the script d/site-photo.png, which is not replaced"},
        {"a dialog's picture on the input", drawing("slope-plan.dxf", "dd/166-1.png"),
         {"run", "g.run", "dd/166-1.png", "--dialogs", "dd"}, "",
         "dd/166-1.png: is the same file as the input dd/166-1.png, which is not replaced"},
        {"a dialog's picture on the profile", text("dd/166-1.png", "[Hand]\nA=1\n"),
         {"run", "g.run", "--dialogs", "dd"}, "ZELVA_PROFILE=dd/166-1.png ",
         "dd/166-1.png: is the same file as the profile dd/166-1.png, which is not replaced"},
        {"an output on the profile's lock file", text("p.ini.lock", "mine\n"),
         {"convert", "plan.dxf", "--dxf", "p.ini.lock"}, "ZELVA_PROFILE=p.ini " + changing,
         "p.ini.lock: is the same file as the profile's lock file p.ini.lock, which is not replaced"},
        {"an output on a file the script reads", [] {}, {"run", "s.run", "--png", "pts.csv"}, "",
         "pts.csv: is the same file as a file the script reads ./pts.csv, which is not replaced"},
        {"a file a command saves on the input", text("save.run", "dialog 171 click 1221\ndialog 171 cancel\n"
                                                                 "save-file plan.dxf\ncommand CCom120\n"),
         {"run", "save.run", "plan.dxf"}, "",
         "./plan.dxf: is the same file as the input plan.dxf, which is not replaced"},
        {"an output on the stroke font", text("f.fnt", "the font"),
         {"convert", "plan.dxf", "--stroke-font", "f.fnt", "--png", "f.fnt"}, "",
         "f.fnt: is the same file as the stroke font f.fnt, which is not replaced"},
        {"an output on the stroke font the environment names", text("f.fnt", "the font"),
         {"convert", "plan.dxf", "--svg", "./f.fnt"}, "ZELVA_STROKE_FONT=f.fnt ",
         "./f.fnt: is the same file as the stroke font f.fnt, which is not replaced"},
        {"a file a command saves on the stroke font", text("b.run", savesFont.c_str()),
         {"run", "b.run", "--stroke-font", "f.fnt"}, "",
         "./f.fnt: is the same file as the stroke font f.fnt, which is not replaced"},
        {"an output on a file the script saves", text("a.run", savesOutput.c_str()), {"run", "a.run", "--png", "a.cak"},
         "", "a.cak: is the same file as a file the script saves ./a.cak, which is not replaced"},
        {"a dialog's picture on a file the script saves", text("a.run", savesPicture.c_str()),
         {"run", "a.run", "--dialogs", "dd", "--png", "a.png"}, "",
         "dd/171-1.png: is the same file as a file the script saves ./dd/171-1.png, which is not replaced",
         "dd/171-1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        fs::create_directories(Work("dd"));
        const std::map<std::string, std::string> before = WorkFolder();
        const RunResult run = Run(c.args, c.environment, 0, "", m_dir.string());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "zelva-host: " + c.refusal + "\n");
        EXPECT_EQ(run.out.find("written:"), std::string::npos) << run.out;
        std::map<std::string, std::string> after = WorkFolder();
        if (c.saved != nullptr) {
            const std::string saved = ReadAll(Work(c.saved));
            EXPECT_FALSE(saved.empty());
            EXPECT_EQ(saved.rfind("\x89PNG", 0), std::string::npos) << "the picture replaced it";
            after.erase(c.saved);
        }
        EXPECT_EQ(after, before);
        fs::remove_all(Work("d"));
        fs::remove_all(Work("dd"));
    }
}

// A script's steps run in the order written: a save-file step replaces the file an earlier step opened
// (the slope-area dialog's own Save, in place), and a later step reads back the file one saved. The block
// added after the opening is in the file saved, and the file read back is saved again as it was read.
TEST_F(ZelvaHostFilesTest, ASaveFileStepReplacesWhatTheScriptReadAndIsReadBack)
{
    // The slope-area dialog opens its file (1018), adds a block (1016) named in dialog 140 and saves
    // (1007); a second opening and saving take the next file answers.
    const std::string addBlock = "dialog 215 click 1018\ndialog 215 click 1016\ndialog 215 click 1007\n";
    const std::string named = "dialog 140 type 1009 north slope 2\ndialog 140 ok\n";
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> saved;   // each holds the block added
    };
    const Case cases[] = {
        {"saved in place",
         addBlock + "dialog 215 cancel\n" + named + "open-file slope-area.txn\nsave-file slope-area.txn\ncommand CCom100\n",
         {"slope-area.txn"}},
        {"saved, read back and saved again",
         addBlock + "dialog 215 click 1018\ndialog 215 click 1007\ndialog 215 cancel\n" + named +
             "open-file slope-area.txn\nsave-file out1.txn\nopen-file out1.txn\nsave-file out2.txn\ncommand CCom100\n",
         {"out1.txn", "out2.txn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::copy_file(fs::path(ZELVA_EXAMPLES) / "slope-area.txn", Work("slope-area.txn"),
                      fs::copy_options::overwrite_existing);
        std::ofstream(Work("round.run")) << c.script;
        const RunResult run = Run({"run", "round.run", "--png", "round.png"}, "", 0, "", m_dir.string());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_NE(run.out.find("written: round.png"), std::string::npos) << run.out;
        for (const std::string& saved : c.saved)
            EXPECT_NE(ReadAll(Work(saved)).find("north slope 2"), std::string::npos) << saved;
    }
    EXPECT_EQ(ReadAll(Work("out2.txn")), ReadAll(Work("out1.txn")));
}

// A pipe named for a file that is read (a script's open-file, the stroke font) is refused as no file, as
// soon as the same run with a plain file ends, never waited on for a writer.
TEST_F(ZelvaHostFilesTest, APipeNamedForAFileToReadIsRefusedAtOnce)
{
    ASSERT_EQ(mkfifo(Work("pipe.csv").c_str(), 0600), 0);
    std::ofstream(Work("plain.csv")) << "";
    std::ofstream(Work("pipe.run")) << "open-file pipe.csv\ncommand CCom61\n";
    std::ofstream(Work("plain.run")) << "open-file plain.csv\ncommand CCom61\n";
    struct Case {
        const char* what;
        std::vector<std::string> withPipe;
        std::vector<std::string> withFile;   // the same run with an empty plain file
        int status;
        std::string err;
    };
    const Case cases[] = {
        // The run tells the file the point file command could not read.
        {"a script's open-file", {"run", Work("pipe.run")}, {"run", Work("plain.run")}, 1,
         "zelva-host: " + Work("pipe.run") + ":1: " + Work("pipe.csv") + ": is no file but a device, a pipe or a socket\n"},
        {"the stroke font", {"info", Work("plan.dxf"), "--stroke-font", Work("pipe.csv")},
         {"info", Work("plan.dxf"), "--stroke-font", Work("plain.csv")}, 1,
         "zelva-host: " + Work("pipe.csv") + ": stroke font file is no file but a device, a pipe or a socket\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult plain = Run(c.withFile);
        const RunResult piped = Run(c.withPipe, "", NeverWaitedBound(plain));
        ASSERT_NE(piped.status, 137) << "still waiting after " << piped.seconds << " s";
        EXPECT_EQ(piped.status, c.status) << piped.err;
        EXPECT_EQ(piped.err, c.err);
        EXPECT_TRUE(fs::is_fifo(Work("pipe.csv")));
    }
}

// A script is read from a file, or from a pipe that a writer holds however late it writes; a pipe that
// no writer holds is refused at once as giving nothing, a terminal or another device in one line before
// anything is read from it, and a pipe that never ends at the script's size limit: the run never waits
// for a writer or for a terminal's end.
TEST_F(ZelvaHostFilesTest, AScriptIsReadFromAFileOrAPipeAndNeverWaitedOn)
{
    const std::string script = "command CCom04\nclick 0 0\nclick 10 0\nclick 10 10\nfinish\n";
    std::ofstream(Work("plain.run")) << script;
    const RunResult plain = Run({"run", Work("plain.run"), "--svg", Work("plain.svg")});
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(mkfifo(Work("fifo.run").c_str(), 0600), 0);
    // A terminal, where the system has them.
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    std::string terminalName;
    if (terminal >= 0 && fcntl(terminal, F_SETFD, FD_CLOEXEC) == 0 && grantpt(terminal) == 0 &&
        unlockpt(terminal) == 0 && ptsname(terminal) != nullptr)
        terminalName = ptsname(terminal);
    // What the test writes into the pipe whose reading end is the script, while the run lasts.
    using Writer = std::function<void(int end, const std::atomic<bool>& running)>;
    const Writer late = [&script](int end, const std::atomic<bool>&) {
        usleep(300000);
        EXPECT_EQ(write(end, script.data(), script.size()), (ssize_t)script.size());
    };
    const Writer endless = [](int end, const std::atomic<bool>& running) {
        fcntl(end, F_SETFL, O_NONBLOCK);
        const std::string comment(4095, '#');
        while (running) {
            if (write(end, (comment + "\n").data(), comment.size() + 1) < 0)
                usleep(1000);
        }
    };
    const std::string device = "a script is read from a file or a pipe";
    struct Case {
        const char* what;
        std::string script;   // "" for the pipe the writer writes into
        Writer writer;
        int status;
        std::string err;      // after "zelva-host: SCRIPT: "; for status 0 the run does as the plain file does
    };
    const Case cases[] = {
        {"a named pipe no writer holds", Work("fifo.run"), nullptr, 1,
         "is a pipe that gave nothing: no script was written to it"},
        {"/dev/null", "/dev/null", nullptr, 1, "is a device: " + device},
        {"/dev/zero", "/dev/zero", nullptr, 1, "is a device: " + device},
        {"a terminal", terminalName, nullptr, 1, "is a terminal: " + device},
        {"a pipe that never ends", "", endless, 1, "is longer than 1048576 bytes, too long for a script"},
        {"a pipe whose writer writes late", "", late, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.script.empty() && !c.writer) {
            std::printf("no terminal to name here: %s not run\n", c.what);
            continue;
        }
        // The test holds both ends of the pipe: the reading end goes to the program, which opens it
        // again by its name; the writing end stays here and is closed when the writer is done.
        int ends[2] = {-1, -1};
        std::string scriptName = c.script;
        if (c.writer) {
            ASSERT_EQ(pipe(ends), 0);
            ASSERT_EQ(fcntl(ends[1], F_SETFD, FD_CLOEXEC), 0);
            scriptName = "/dev/fd/" + std::to_string(ends[0]);
        }
        std::atomic<bool> running = true;
        std::thread writer;
        if (c.writer) {
            writer = std::thread([&c, &ends, &running] {
                c.writer(ends[1], running);
                close(ends[1]);
            });
        }
        const RunResult run = Run({"run", scriptName, "--svg", Work("out.svg")}, "", NeverWaitedBound(plain));
        running = false;
        if (writer.joinable())
            writer.join();
        if (ends[0] >= 0)
            close(ends[0]);
        ASSERT_NE(run.status, 137) << "still waiting after " << run.seconds << " s";
        EXPECT_EQ(run.status, c.status) << run.err;
        if (c.status == 0) {
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(ReadAll(Work("out.svg")), ReadAll(Work("plain.svg")));
        } else {
            EXPECT_EQ(run.err, "zelva-host: " + scriptName + ": " + c.err + "\n");
            EXPECT_EQ(run.out, "");
            EXPECT_FALSE(fs::exists(Work("out.svg")));
        }
        fs::remove(Work("out.svg"));
    }
    EXPECT_TRUE(fs::is_fifo(Work("fifo.run")));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    if (terminal >= 0)
        close(terminal);
}

// A file a script names is found beside the script however the script is named: bare from its own
// folder, with "./", through its folder or absolute; each run ends alike, a failure told at the same
// line with the same cause, the file named as the script's folder is. A part file the parts library
// does not take is the run's failure at its part-file line. The part file of a script named bare is
// handed over with its folder, not looked for in the library's own program's folder, and a damaged part
// file is told by the failure of its reading, not by its preview's report ("read error 1").
TEST_F(ZelvaHostFilesTest, FilesAreFoundBesideTheScriptHoweverTheScriptIsNamed)
{
    const std::string part = ReadAll(fs::path(ZELVA_EXAMPLES) / "parts/anchor-head.ccp");
    ASSERT_GT(part.size(), 200u);
    const std::string place = "part-file anchor-head.ccp\ncommand PlacePart\nclick 10 10\n";
    struct Case {
        const char* what;
        std::string name;     // the file beside the script
        std::string bytes;
        std::string script;
        std::string err;      // after "zelva-host: SCRIPT:", FOLDER standing for the script's folder as
                              // named ("." for none); "" for a run that ends well with entities drawn
    };
    const Case cases[] = {
        {"a part placed", "anchor-head.ccp", part, place, ""},
        {"an empty part file", "anchor-head.ccp", "", place, "1: FOLDER/anchor-head.ccp: truncated"},
        {"a part file cut short", "anchor-head.ccp", part.substr(0, part.size() / 2), place,
         "1: FOLDER/anchor-head.ccp: bad object index"},
        {"a part file cut short, no click", "anchor-head.ccp", part.substr(0, part.size() / 2),
         "part-file anchor-head.ccp\ncommand PlacePart\n", "1: FOLDER/anchor-head.ccp: bad object index"},
        {"a part file the library does not list", "anchor-head.part", part,
         "part-file anchor-head.part\ncommand PlacePart\nclick 10 10\n",
         "1: FOLDER/anchor-head.part: the parts library did not list it among the part files (*.ccp) of FOLDER"},
        {"a point file read", "drain.csv", ReadAll(fs::path(ZELVA_EXAMPLES) / "drain-points.csv"),
         "open-file drain.csv\ncommand CCom61\n", ""},
    };
    // The script's name, the folder the run starts in, and the script's folder as named.
    struct Spelling {
        std::string script;
        std::string from;
        std::string folder;
    };
    const Spelling spellings[] = {
        {"v.run", m_dir.string(), "."},
        {"./v.run", m_dir.string(), "."},
        {"work/v.run", Folder().string(), "work"},
        {Work("v.run"), "", m_dir.string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(Work(c.name), std::ios::binary) << c.bytes;
        std::ofstream(Work("v.run"), std::ios::binary) << c.script;
        for (const Spelling& spelling : spellings) {
            SCOPED_TRACE(spelling.script);
            const RunResult run = Run({"run", spelling.script}, "", 0, "", spelling.from);
            if (c.err.empty()) {
                EXPECT_EQ(run.status, 0) << run.err;
                EXPECT_EQ(run.err, "");
                EXPECT_EQ(run.out.rfind("entities: ", 0), 0u) << run.out;
                EXPECT_NE(run.out.rfind("entities: 0\n", 0), 0u) << run.out;
                continue;
            }
            std::string expected = "zelva-host: " + spelling.script + ":" + c.err + "\n";
            for (std::size_t at = expected.find("FOLDER"); at != std::string::npos;
                 at = expected.find("FOLDER", at + spelling.folder.size()))
                expected.replace(at, 6, spelling.folder);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, expected);
            EXPECT_EQ(run.out, "");
        }
        fs::remove(Work(c.name));
    }
}

}  // namespace
