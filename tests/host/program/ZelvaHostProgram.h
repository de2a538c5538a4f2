// The fixture of the tests that run the built zelva-host as a person runs it from a shell, started as a
// child process of the test's own (its environment, temporary folder, standard output and file size limit
// chosen), with the work folder the files it works on lie in.
#pragma once

#include "tests/host/TempFolder.h"
#include "tests/host/program/ZelvaHostRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

inline const fs::path kExample = fs::path(ZELVA_EXAMPLES) / "slope-plan.dxf";
// The entities the example's summary counts (its labels and note, six TEXT and one MTEXT, among them,
// the leader pointing at an anchor, and the 28 entities its four INSERTs of the anchor head place: a
// circle, a cross of two lines and a label each, seven times).
inline const std::string kExampleEntities = "entities: 77";

struct ProgramRun {
    int status = -1;   // exit status; 128 + signal when the program was killed
    std::string out;
    std::string err;
};

inline void WriteAll(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// How a run is started beyond its arguments.
struct ProgramStart {
    std::string temporaryFolder;           // the child's TMPDIR; "" to keep the test's
    // The child's ZELVA_STROKE_FONT; unset when not given, whatever the test's own environment holds.
    std::optional<std::string> strokeFont;
    std::string standardOutput;            // the file the child's standard output goes to; "" for the test's
    rlim_t fileSizeLimit = RLIM_INFINITY;  // the largest file the child may write (ulimit -f), in bytes
};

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
inline void ExpectLines(const std::string& out, const std::vector<std::string>& expected)
{
    const std::vector<std::string> lines = Lines(out);
    for (const std::string& line : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << out;
}
