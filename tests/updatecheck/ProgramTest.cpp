// The program revisko itself, run as the host runs it, from a folder of its own beside its files:
// without a terminal the notice takes its default button; on a terminal the user answers there.
#include "ProgramFolder.h"
#include "TestHttpServer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Long enough for a loaded sanitizer build; the program's own time-outs are far shorter.
constexpr double kRunLimitSeconds = 60.0;

// The program built beside this test program; empty when it is not there.
std::string BuiltProgram()
{
    char self[4096];
    ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (length <= 0)
        return std::string();
    std::string path(self, (size_t)length);
    path = path.substr(0, path.rfind('/')) + "/revisko";
    return access(path.c_str(), X_OK) == 0 ? path : std::string();
}

// The environment of the program: ours, with a PATH that holds no program to open addresses.
std::vector<std::string> ProgramEnvironment(const std::string& path)
{
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        if (strncmp(*variable, "PATH=", 5) != 0)
            variables.push_back(*variable);
    }
    variables.push_back("PATH=" + path);
    return variables;
}

std::vector<char*> Pointers(std::vector<std::string>& words)
{
    std::vector<char*> pointers;
    for (std::string& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Waits for the child; its exit code, or -1 when it had to be stopped.
int WaitFor(pid_t child)
{
    const double deadline = MonotonicSeconds() + kRunLimitSeconds;
    for (;;) {
        int status = 0;
        pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (MonotonicSeconds() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        timespec pause{0, 10 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string built = BuiltProgram();
        if (built.empty())
            GTEST_SKIP() << "revisko is not built beside the tests";
        // The program's folder is the folder of its own file: it runs from a copy in the test folder.
        std::ifstream source(built, std::ios::binary);
        std::ostringstream bytes;
        bytes << source.rdbuf();
        program = folder.Write(u"revisko", bytes.str()).ToUtf8();
        chmod(program.c_str(), 0755);
        folder.Write(u"current_version.txt", "{\"softdata\":{\"tag\":\"ZL5\",\"softname\":\"Zelva\",\"ver\":\"5.1\",\"url\":\"" +
                                                 server.Url("/check?prod=ZL5") + "\"}}");
    }

    void Answer(const std::string& ver)
    {
        server.SetAnswer(200, "{\"msg\":\"Fixes.\",\"ver\":\"" + ver + "\",\"url\":\"http://h/dl\",\"update_type\":\"\"}");
    }

    // Runs the program with the arguments, standard input and output not terminals.
    int RunDetached(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> argv{program};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<std::string> environment = ProgramEnvironment(folder.Path().ToUtf8());
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        const std::string output = folder.Path().ToUtf8() + "/output.txt";
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t child = 0;
        int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, Pointers(argv).data(),
                                  Pointers(environment).data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            return -2;
        return WaitFor(child);
    }

    ProgramFolder folder;
    TestHttpServer server;
    std::string program;
};

struct DetachedCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* serverVer;
    int exitCode;
    size_t requests;
    const char* ini; // null: no settings file written
};

const DetachedCase kDetachedCases[] = {
    // Nobody answers: the notice takes its default button, which opens the page (exit code 1).
    {"newer", {"ZL5", "user01"}, "5.2", 1, 1, "[property]\nnotify_ignore_version=\n"},
    {"equal", {"ZL5", "user01"}, "5.1", 0, 1, nullptr},
    // The up-to-date notice's default button is "閉じる".
    {"forced equal", {"ZL5", "user01", "force"}, "5.1", 0, 1, "[property]\nnotify_ignore_version=\n"},
    {"one argument", {"ZL5"}, "5.2", 0, 0, nullptr},
    {"no argument", {}, "5.2", 0, 0, nullptr},
};

TEST_F(ProgramTest, RunWithoutATerminal)
{
    for (const DetachedCase& c : kDetachedCases) {
        SCOPED_TRACE(c.name);
        folder.Remove(u"Revisko.ini");
        Answer(c.serverVer);
        const size_t before = server.Requests().size();
        EXPECT_EQ(RunDetached(c.arguments), c.exitCode) << folder.Read(u"output.txt");
        const std::vector<TestHttpServer::Request> requests = server.Requests();
        ASSERT_EQ(requests.size(), before + c.requests);
        if (c.requests) {
            EXPECT_EQ(requests.back().target, "/check?prod=ZL5&sky=" + c.arguments[1]);
        }
        EXPECT_EQ(folder.Exists(u"Revisko.ini"), c.ini != nullptr);
        if (c.ini) {
            EXPECT_EQ(folder.Read(u"Revisko.ini"), c.ini);
        }
    }
}

// Runs the program on a terminal; answer picks the choice of the first listed line that contains it.
// Returns the exit code and keeps what the terminal showed.
int RunOnTerminal(const std::string& program, const std::vector<std::string>& arguments, const std::string& answer,
                  const std::string& folder, std::string& shown)
{
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = ProgramEnvironment(folder);
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> environmentPointers = Pointers(environment);
    int terminal = -1;
    pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child < 0)
        return -2;
    if (child == 0) {
        execve(program.c_str(), argvPointers.data(), environmentPointers.data());
        _exit(127);
    }

    // Until the program has its end of the terminal open, and after it has ended, reading fails; the
    // program's state tells the two apart.
    bool answered = false;
    int exitCode = -1;
    bool ended = false;
    const double deadline = MonotonicSeconds() + kRunLimitSeconds;
    while (!ended && MonotonicSeconds() < deadline) {
        pollfd waiting{terminal, POLLIN, 0};
        char buffer[4096];
        ssize_t got = poll(&waiting, 1, 100) > 0 ? read(terminal, buffer, sizeof(buffer)) : 0;
        if (got > 0) {
            shown.append(buffer, (size_t)got);
        } else {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                ended = true;
                exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            } else if (got < 0) {
                timespec pause{0, 10 * 1000 * 1000};
                nanosleep(&pause, nullptr);
            }
            continue;
        }
        // The choices are listed as "[n] label" lines, then the prompt "> " waits for the number.
        const size_t label = shown.find(answer);
        if (!answered && label != std::string::npos && shown.find("> ", label) != std::string::npos) {
            size_t open = shown.rfind('[', label);
            while (open != std::string::npos && !isdigit((unsigned char)shown[open + 1]))
                open = open ? shown.rfind('[', open - 1) : std::string::npos;
            if (open == std::string::npos)
                break;
            std::string choice = shown.substr(open + 1, shown.find(']', open) - open - 1) + "\n";
            if (write(terminal, choice.data(), choice.size()) != (ssize_t)choice.size())
                break;
            answered = true;
        }
    }
    close(terminal);
    return ended ? exitCode : WaitFor(child);
}

struct TerminalCase {
    const char* name;
    const char* answer; // the label of the button chosen (UTF-8)
    int exitCode;
    const char* ini;
};

const TerminalCase kTerminalCases[] = {
    {"cancel", "<\xE3\x82\xAD\xE3\x83\xA3\xE3\x83\xB3\xE3\x82\xBB\xE3\x83\xAB>", 0, "[property]\nnotify_ignore_version=\n"},
    {"accept", "<OK>", 1, "[property]\nnotify_ignore_version=\n"},
};

TEST_F(ProgramTest, UserAnswersOnTheTerminal)
{
    Answer("5.2");
    for (const TerminalCase& c : kTerminalCases) {
        SCOPED_TRACE(c.name);
        folder.Remove(u"Revisko.ini");
        std::string shown;
        EXPECT_EQ(RunOnTerminal(program, {"ZL5", "user01"}, c.answer, folder.Path().ToUtf8(), shown), c.exitCode)
            << shown;
        // The notice's title and its buttons were shown.
        EXPECT_NE(shown.find("TOVEN\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88"), std::string::npos) << shown; // TOVENソフト
        EXPECT_NE(shown.find("<OK>"), std::string::npos) << shown;
        EXPECT_EQ(folder.Read(u"Revisko.ini"), c.ini);
    }
}

} // namespace
