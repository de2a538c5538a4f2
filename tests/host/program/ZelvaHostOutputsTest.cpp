// The outputs of zelva-host convert, all of them or none: one line for an output that cannot be
// written, a pipe or a full standard output, the files already there kept when a convert fails, and no
// temporary file left by a failure, a signal, another program taking the temporary files over or the
// limit on the size of files.
#include "tests/host/program/ZelvaHostProgram.h"

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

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

// How many files a process writes in folder that have no name yet (made without one, to be named when
// whole): its descriptors that lead to "FOLDER/#INODE (deleted)".
size_t UnnamedFilesOf(pid_t pid, const fs::path& folder)
{
    const std::string prefix = fs::weakly_canonical(folder).string() + "/#";
    size_t count = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        char target[4096];
        const ssize_t length = readlink(entry.path().c_str(), target, sizeof(target) - 1);
        if (length <= 0)
            continue;
        const std::string leads(target, (size_t)length);
        if (leads.rfind(prefix, 0) == 0 && leads.size() > 10 && leads.substr(leads.size() - 10) == " (deleted)")
            ++count;
    }
    return count;
}

// The files a process is writing in folder: under temporary names, or still without a name.
size_t FilesBeingWritten(pid_t pid, const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.insert(entry.path().filename().string());
    return Hidden(names).size() + UnnamedFilesOf(pid, folder);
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
// a program. The signal is sent once the first output is being written (under a temporary name, or
// still without a name); the outputs (a large PNG and the rest) take far longer to write than that
// takes to see.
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
        // Polls until an output is being written or the run ends on its own.
        bool seen = false;
        while (!seen) {
            seen = FilesBeingWritten(pid, m_dir) > 0;
            int status = 0;
            if (!seen && waitpid(pid, &status, WNOHANG) == pid) {
                ADD_FAILURE() << "the convert ended before any output was seen being written";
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

// Another program that may write to the outputs' folder meddles while the convert draws (the convert is
// held still meanwhile): it puts symbolic links to files of its choice in place of the temporary files,
// renames the folder away and makes a new one under its name, or removes the folder. Where the files
// being written have no name yet there is nothing to put a link in place of, and the convert writes its
// outputs; where they have temporary names, the links' files keep their bytes and permissions and no
// output's name becomes a link: the convert fails with one line. A renamed folder takes the complete
// outputs with it, and nothing goes into the new one. A removed folder is told as that. No temporary
// file is left.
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
        // Held still once the three files are being written: the picture is drawn next.
        int status = 0;
        while (FilesBeingWritten(pid, out) < 3) {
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
        const bool linksPut = !victims.empty();
        for (const auto& [victim, bytes] : victims) {
            EXPECT_EQ(ReadAll(victim), bytes) << victim;
            EXPECT_EQ(fs::status(victim).permissions(), fs::perms(0600)) << victim;
        }
        if (c.deed == Deed::Links && !linksPut) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(names(out), (std::set<std::string>{"plan.dxf", "plan.png", "plan.zdoc"}));
        } else if (c.failure == nullptr) {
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
// does: one line, status 1, nothing left; the limit's signal does not end the convert without a word,
// leaving its temporary files (a DXF file cut off at the limit among them). A picture too large for the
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

}  // namespace
