// The profile file of zelva-host runs, run as a person runs the program: runs at once each keep the
// entries they set, a profile of any line end is read and written in its own form, another program's
// file at the profile's name is never written over, nothing but a lock file of the program's is taken
// as the profile's lock, a profile written where it stands reads wherever its writer is killed, and one
// of two names is never written through.
#include "tests/host/program/ZelvaHostRun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A run that sets the slope area command's settings (section "Com100_Settei"), as the command keeps
// them whether its dialog was accepted or not.
constexpr char kAreaSettingsScript[] = "dialog 215 cancel\ncommand CCom100\n";

}  // namespace

// Fifty pairs of runs started at once, the two of a pair on one profile: one sets the anchor design
// program's path (copied from its variable), the other the slope area command's settings. Every profile
// ends holding both, with the path of its own pair.
TEST_F(ZelvaHostRunTest, RunsAtOnceOnOneProfileEachKeepTheirEntries)
{
    constexpr int kPairs = 50;
    const std::string area = Write("area.run", kAreaSettingsScript);
    const std::string nothing = Write("nothing.run", "# no step\n");
    const std::string program = std::string("'") + ZELVA_HOST_PROGRAM + "'";
    const std::string command =
        "cd '" + Folder().string() + "' && for i in $(seq " + std::to_string(kPairs) + "); do " +
        "(ZELVA_PROFILE=profile$i.ini ZELVA_VELDOR_PROGRAM=/opt/veldor$i " + program + " run '" + nothing +
        "' >/dev/null 2>err$i.a; echo $? >>err$i.a) & " +
        "(ZELVA_PROFILE=profile$i.ini " + program + " run '" + area + "' >/dev/null 2>err$i.b; echo $? >>err$i.b) & " +
        "done; wait";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int bothKept = 0;
    std::string lost;   // the first profile that misses an entry
    for (int i = 1; i <= kPairs; ++i) {
        SCOPED_TRACE(i);
        const std::string n = std::to_string(i);
        EXPECT_EQ(ReadAll(PathOf("err" + n + ".a")), "0\n") << "no note, status 0";
        EXPECT_EQ(ReadAll(PathOf("err" + n + ".b")), "0\n");
        const std::string profile = ReadAll(PathOf("profile" + n + ".ini"));
        const bool path = profile.find("[VELDOR]\nProgramPath=/opt/veldor" + n + "\n") != std::string::npos;
        const bool settings = profile.find("[Com100_Settei]\n") != std::string::npos &&
                              profile.find("\nAddDrawing=") != std::string::npos;
        bothKept += path && settings ? 1 : 0;
        if (!(path && settings) && lost.empty())
            lost = "profile" + n + ".ini:\n" + profile;
        EXPECT_TRUE(fs::is_regular_file(PathOf("profile" + n + ".ini.lock"))) << "the lock file stays for the next run";
    }
    EXPECT_EQ(bothKept, kPairs) << lost;
}

// A profile whose lines end in lone carriage returns: the run finds the entry it sets (the same value
// leaves the file alone, another one changes that line alone), and the lines it adds end as the file's.
TEST_F(ZelvaHostRunTest, AProfileOfLoneCarriageReturnsIsReadAndWrittenInItsForm)
{
    const std::string nothing = Write("nothing.run", "# no step\n");
    const std::string profile = PathOf("profile.ini");
    const std::string kept = "; mine\r[VELDOR]\rProgramPath=/opt/veldor\r\r[Anc_Settei]\rKind=2\r";
    Write("profile.ini", kept);
    const std::string environment = "ZELVA_PROFILE='" + profile + "' ";
    RunResult run = Run({"run", nothing}, environment + "ZELVA_VELDOR_PROGRAM=/opt/veldor ");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadAll(profile), kept) << "the entry was there already";

    run = Run({"run", nothing}, environment + "ZELVA_VELDOR_PROGRAM=/usr/veldor ");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadAll(profile), "; mine\r[VELDOR]\rProgramPath=/usr/veldor\r\r[Anc_Settei]\rKind=2\r");

    const std::string area = Write("area.run", kAreaSettingsScript);
    run = Run({"run", area}, environment);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string written = ReadAll(profile);
    EXPECT_EQ(written.rfind("; mine\r[VELDOR]\rProgramPath=/usr/veldor\r\r[Anc_Settei]\rKind=2\r[Com100_Settei]\r", 0), 0u)
        << written;
    EXPECT_EQ(written.find('\n'), std::string::npos) << written;
}

// A file a command of the script saves at the profile's name (the anchor file) is refused before the
// run reads anything, as any output that is the profile is: one line, status 1, the profile as it was,
// never replaced by the command's file.
TEST_F(ZelvaHostRunTest, ACommandsFileAtTheProfilesNameIsRefused)
{
    const std::string plan = (fs::path(ZELVA_EXAMPLES) / "slope-plan.dxf").string();
    const std::string script =
        Write("save-profile.run", "dialog 171 click 1221\ndialog 171 cancel\nsave-file profile.ini\ncommand CCom120\n");
    const std::string profile = PathOf("profile.ini");
    Write("profile.ini", "; mine\n[Hand]\nA=1\n");
    const RunResult run = Run({"run", script, plan}, "ZELVA_PROFILE='" + profile + "' ZELVA_VELDOR_PROGRAM=/opt/veldor ");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find("is the same file as the profile"), std::string::npos) << run.err;
    EXPECT_EQ(ReadAll(profile), "; mine\n[Hand]\nA=1\n");
}

// Whatever stands at the name of the profile's lock file and is no lock file of the program's (a file of
// the user's, a link, a pipe, a folder) is never taken as the lock nor removed: a run that changes the
// profile leaves it and the profile as they were, with one note that names the lock file and what it is.
TEST_F(ZelvaHostRunTest, WhatStandsAtTheLockFilesNameIsNeverTakenNorRemoved)
{
    const std::string plan = (fs::path(ZELVA_EXAMPLES) / "slope-plan.dxf").string();
    const std::string profile = PathOf("p.ini"), lock = PathOf("p.ini.lock");
    const struct {
        const char* what;
        std::function<void()> put;
        const char* found;
    } cases[] = {
        {"a file of the user's", [&] { Write("p.ini.lock", "mine\n"); }, "a file that is no lock file"},
        {"an empty file", [&] { Write("p.ini.lock", ""); }, "a file that is no lock file"},
        {"a link", [&] { fs::create_symlink(PathOf("elsewhere"), lock); }, "a symbolic link"},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); }, "a pipe"},
        {"a folder", [&] { fs::create_directory(lock); }, "a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write("p.ini", "[Hand]\nA=1\n");
        c.put();
        const fs::file_type type = fs::symlink_status(lock).type();
        const std::string held = fs::is_regular_file(fs::symlink_status(lock)) ? ReadAll(lock) : "";
        // The anchor design program's path changes the profile.
        const RunResult run = Run({"info", plan}, "ZELVA_PROFILE='" + profile + "' ZELVA_VELDOR_PROGRAM=/opt/veldor ");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "zelva-host: note: the profile " + profile + " could not be written: its lock file " + lock +
                               " is " + c.found + ", which is not taken as a lock; this run's settings are not kept\n");
        EXPECT_EQ(fs::symlink_status(lock).type(), type);
        if (type == fs::file_type::regular) {
            EXPECT_EQ(ReadAll(lock), held);
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(PathOf("elsewhere"))));
        EXPECT_EQ(ReadAll(profile), "[Hand]\nA=1\n");
        fs::remove(lock);
    }
    // With the lock file the program made, which a run leaves there, the next run writes the profile.
    const RunResult run = Run({"info", plan}, "ZELVA_PROFILE='" + profile + "' ZELVA_VELDOR_PROGRAM=/opt/veldor ");
    EXPECT_EQ(run.err, "");
    const RunResult again = Run({"info", plan}, "ZELVA_PROFILE='" + profile + "' ZELVA_VELDOR_PROGRAM=/opt/other ");
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(ReadAll(profile), "[Hand]\nA=1\n[VELDOR]\nProgramPath=/opt/other\n");
}

namespace {

// Another user (nobody) runs a copy of the program and its libraries, with the example drawing, in a
// folder of the test's own that anyone may enter, so that the checkout may lie in a folder of its
// owner's alone (a home folder of mode 0700).
struct OtherUser {
    std::string environment;   // what every run of the copy needs before the program
    std::string words;         // put before the program to run it as that user
    std::string program;
    std::string plan;
    std::string why;           // why the test cannot run the program as another user; empty when it can
};

OtherUser AsAnotherUser(const fs::path& folder)
{
    OtherUser user;
    if (geteuid() != 0 || std::system("command -v setpriv >/dev/null 2>&1") != 0) {
        user.why = "needs root and setpriv to run the program as another user";
        return user;
    }
    const fs::path built = ZELVA_HOST_PROGRAM;
    const fs::path copy = folder / "program";
    fs::create_directories(copy / "bin");
    fs::create_directory(copy / "lib");
    user.program = (copy / "bin" / built.filename()).string();
    fs::copy_file(built, user.program);
    for (const auto& library : fs::directory_iterator(built.parent_path().parent_path() / "lib")) {
        if (library.path().filename().string().find(".so") != std::string::npos)
            fs::copy(library.path(), copy / "lib" / library.path().filename(), fs::copy_options::copy_symlinks);
    }
    user.plan = (folder / "plan.dxf").string();
    fs::copy_file(fs::path(ZELVA_EXAMPLES) / "slope-plan.dxf", user.plan);
    fs::permissions(folder, fs::perms(0755));
    user.environment = "LD_LIBRARY_PATH='" + (copy / "lib").string() + "' ";
    user.words = user.environment + "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    if (std::system((user.words + "test -x '" + user.program + "' -a -r '" + user.plan + "'").c_str()) != 0)
        user.why = "user 65534 may not enter the temporary folder " + folder.string();
    return user;
}

}  // namespace

// A profile shared by users in a folder they may all write to: the first user's run leaves the lock
// file, with the profile's own permission bits; a second user's run takes that lock and keeps its
// settings, in a sticky folder too, where only the owner may replace the profile: a profile of the
// first user's is written where it stands, its owner and permissions as they were. A profile the second
// user may not write stays as it was, and the note says so.
TEST_F(ZelvaHostRunTest, ASecondUsersRunOnASharedProfileKeepsItsSettings)
{
    const OtherUser other = AsAnotherUser(Folder());
    if (!other.why.empty())
        GTEST_SKIP() << other.why;
    m_program = other.program;
    const struct {
        const char* what;
        fs::perms folder;
        uid_t owner;
        fs::perms mode;
        bool kept;
        uid_t ownerAfter;   // a profile replaced by the second user's run is that user's
    } cases[] = {
        {"a folder all may write to", fs::perms(0777), 0, fs::perms(0666), true, 65534},
        {"a sticky folder, the second user's profile", fs::perms(01777), 65534, fs::perms(0666), true, 65534},
        {"a sticky folder, the first user's profile", fs::perms(01777), 0, fs::perms(0666), true, 0},
        {"a sticky folder, a profile the second user may not write", fs::perms(01777), 0, fs::perms(0644), false, 0},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = PathOf("shared" + std::to_string(index++));
        fs::create_directory(folder);
        fs::permissions(folder, c.folder);
        const std::string profile = Write((fs::path(folder).filename() / "zelvahost.ini").string(), "[Hand]\nA=1\n");
        fs::permissions(profile, c.mode);
        ASSERT_EQ(chown(profile.c_str(), c.owner, c.owner), 0);
        // The first run's path is the longer: a profile written where it stands is cut to its new length.
        const std::string environment = other.environment + "ZELVA_PROFILE='" + profile + "' ZELVA_VELDOR_PROGRAM=";
        const RunResult first = Run({"info", other.plan}, environment + "/opt/the-first-users-program ");
        EXPECT_EQ(first.err, "");
        const std::string lock = profile + ".lock";
        EXPECT_EQ(fs::status(lock).permissions(), c.mode);
        const RunResult second = Run({"info", other.plan}, environment + "/opt/second " + other.words);
        EXPECT_EQ(second.status, 0);
        if (c.kept) {
            EXPECT_EQ(second.err, "");
            EXPECT_EQ(ReadAll(profile), "[Hand]\nA=1\n[VELDOR]\nProgramPath=/opt/second\n");
        } else {
            EXPECT_EQ(second.err, "zelva-host: note: the profile " + profile +
                                      " could not be written: permission denied; this run's settings are not kept\n");
            EXPECT_EQ(ReadAll(profile), "[Hand]\nA=1\n[VELDOR]\nProgramPath=/opt/the-first-users-program\n");
        }
        struct stat info {};
        ASSERT_EQ(stat(profile.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, c.ownerAfter);
        EXPECT_EQ(fs::status(profile).permissions(), c.mode);
    }
}

// The user's own lock file that the run may not open (mode 000) is named in the note, as what the run
// could not take, not told as a fault of the profile's. As root, which may open any file, the runs are
// another user's.
TEST_F(ZelvaHostRunTest, ALockFileThatCannotBeOpenedIsNamed)
{
    std::string user, plan = (fs::path(ZELVA_EXAMPLES) / "slope-plan.dxf").string();
    if (geteuid() == 0) {
        const OtherUser other = AsAnotherUser(Folder());
        if (!other.why.empty())
            GTEST_SKIP() << "as root, " << other.why;
        user = other.words;
        plan = other.plan;
        m_program = other.program;
    }
    fs::permissions(Folder(), fs::perms(0777));
    const std::string profile = PathOf("p.ini"), lock = PathOf("p.ini.lock");
    const std::string environment = "ZELVA_PROFILE='" + profile + "' ZELVA_VELDOR_PROGRAM=";
    const RunResult first = Run({"info", plan}, environment + "/opt/first " + user);
    ASSERT_EQ(first.err, "");
    fs::permissions(lock, fs::perms::none);
    const RunResult run = Run({"info", plan}, environment + "/opt/second " + user);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "zelva-host: note: the profile " + profile + " could not be written: its lock file " + lock +
                           ": permission denied; this run's settings are not kept\n");
    EXPECT_EQ(ReadAll(profile), "[VELDOR]\nProgramPath=/opt/first\n");
}

namespace {

// Text as a profile reads it when blanks at its end read as nothing.
std::string WithoutTrailingBlanks(std::string text)
{
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace

// A profile written where it stands, as where the folder refuses the rename (a sticky folder, the file
// another user's; here strace refuses it), by a run killed at each step of that write: before the
// write, at each flush, before the cut. What the killed run leaves reads as the old profile or the new
// one, and the next run reads it without a note and keeps its settings.
TEST_F(ZelvaHostRunTest, AProfileWrittenWhereItStandsReadsWhereverItsWriterIsKilled)
{
    if (std::system("strace -f -o /dev/null true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs strace to refuse the rename to the run and kill it at each step";
    const std::string plan = (fs::path(ZELVA_EXAMPLES) / "slope-plan.dxf").string();
    const std::string profile = PathOf("zelvahost.ini");
    const std::string pad = "[Pad]\nk1=v1\nk2=v2\nk3=v3\n";
    const std::string before = "[VELDOR]\nProgramPath=/opt/first-a-rather-long-program-path-of-sixty-characters-xxxxxx\n" + pad;
    const std::string written = "[VELDOR]\nProgramPath=/opt/b\n" + pad;
    const struct {
        const char* step;
        const char* killAt;   // the system call (and which of them) the run is killed at
        const std::string& left;
    } cases[] = {
        {"before the write", "pwrite64:when=1", before},
        // The first flush is the temporary file's, which the refused rename leaves unused.
        {"at the flush of the text written", "fsync:when=2", written},
        {"before the cut", "ftruncate:when=1", written},
        {"at the flush after the cut", "fsync:when=3", written},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        Write("zelvahost.ini", before);
        const std::string environment = "ZELVA_PROFILE='" + profile + "' ZELVA_VELDOR_PROGRAM=";
        const RunResult killed =
            Run({"info", plan}, environment + "/opt/b strace -f -o /dev/null -e inject=renameat2:error=EPERM -e inject=" +
                                    c.killAt + ":signal=KILL ");
        EXPECT_EQ(killed.status, 128 + SIGKILL) << killed.err;
        EXPECT_EQ(WithoutTrailingBlanks(ReadAll(profile)), c.left);
        const RunResult next = Run({"info", plan}, environment + "/opt/third ");
        EXPECT_EQ(next.status, 0);
        EXPECT_EQ(next.err, "");
        EXPECT_EQ(WithoutTrailingBlanks(ReadAll(profile)), "[VELDOR]\nProgramPath=/opt/third\n" + pad);
    }
}

// A profile that is a second name of another file (a hard link) in a sticky folder, the file the
// test's (root's): another user's run may not replace it, and does not write it where it stands, which
// would write the other file; both stay as they were, with one note. The owner's run replaces it and
// so leaves the other file as it was.
TEST_F(ZelvaHostRunTest, AProfileOfTwoNamesIsNeverWrittenThrough)
{
    const OtherUser other = AsAnotherUser(Folder());
    if (!other.why.empty())
        GTEST_SKIP() << other.why;
    m_program = other.program;
    fs::create_directory(PathOf("shared"));
    fs::permissions(PathOf("shared"), fs::perms(01777));
    fs::create_directory(PathOf("other"));
    const std::string text = "[Mine]\nkey=value of the other file\n";
    const std::string file = Write("other/q.ini", text);
    fs::permissions(file, fs::perms(0666));
    const std::string profile = PathOf("shared/zelvahost.ini");
    fs::create_hard_link(file, profile);
    const std::string environment = other.environment + "ZELVA_PROFILE='" + profile + "' ZELVA_VELDOR_PROGRAM=";
    const RunResult run = Run({"info", other.plan}, environment + "/opt/another " + other.words);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "zelva-host: note: the profile " + profile +
                           " could not be written: it is one of 2 names of one file (a hard link), which only the "
                           "file's owner may replace and which, written where it stands, would change under its "
                           "other names; this run's settings are not kept\n");
    EXPECT_EQ(ReadAll(file), text);
    EXPECT_EQ(fs::hard_link_count(profile), 2u);

    const RunResult owner = Run({"info", other.plan}, environment + "/opt/owner ");
    EXPECT_EQ(owner.err, "");
    EXPECT_EQ(ReadAll(profile), text + "[VELDOR]\nProgramPath=/opt/owner\n");
    EXPECT_EQ(ReadAll(file), text);
    EXPECT_EQ(fs::hard_link_count(file), 1u);
}
