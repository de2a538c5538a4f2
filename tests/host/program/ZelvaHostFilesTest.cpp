// The files zelva-host is given by name, run as a person runs it: a pipe named for a file to read is
// refused at once, not waited on.
#include "tests/host/program/ZelvaHostRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const fs::path kExample = fs::path(ZELVA_EXAMPLES) / "slope-plan.dxf";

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

// A pipe named for a file that is read (a script's open-file, the stroke font) is refused as no file, as
// soon as the same run with a plain file ends; before, the run waited for a writer for ever.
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
        // The point file command reads nothing from a file that does not open, and ends.
        {"a script's open-file", {"run", Work("pipe.run")}, {"run", Work("plain.run")}, 0, ""},
        {"the stroke font", {"info", Work("plan.dxf"), "--stroke-font", Work("pipe.csv")},
         {"info", Work("plan.dxf"), "--stroke-font", Work("plain.csv")}, 1,
         "zelva-host: " + Work("pipe.csv") + ": stroke font file is no file but a device, a pipe or a socket\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult plain = Run(c.withFile);
        const RunResult piped = Run(c.withPipe, "", plain.seconds + 1);
        ASSERT_NE(piped.status, 137) << "still waiting after " << piped.seconds << " s";
        EXPECT_EQ(piped.status, c.status) << piped.err;
        EXPECT_EQ(piped.err, c.err);
        EXPECT_TRUE(fs::is_fifo(Work("pipe.csv")));
    }
}

}  // namespace
