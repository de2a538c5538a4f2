// The file written whole and renamed into place, by the name it is given: a symbolic link is written
// through to its file; a device, a pipe, a folder, a link to nothing or round in a circle, and a file
// that may not be written are refused with nothing changed; the new file keeps the permissions and
// owner of the file it replaces; a temporary file whose name is taken over, or whose folder is renamed
// or removed, while it is written, or in the moment before its rename, is never written through a name
// nor put in place.
#include "platform/base/Exception.h"
#include "platform/base/ReplacementFile.h"
#include "tests/host/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The moment between the writer's last look at its temporary file and the rename, which no other
// program can be timed into from outside: the test program's own renameat and renameat2 (below) come
// before the C library's for the platform library's calls. While one is set up, the first rename runs
// its step first; with noSwap, swapping two names fails as on a file system that cannot.
struct BeforeRename {
    std::function<void(const char* temporary)> step;
    bool noSwap = false;
    // The step waits for the first rename that is no swap of two names.
    bool plainOnly = false;
    int renames = 0;
};
BeforeRename* g_beforeRename = nullptr;

// Runs the step of the rename set up, once; false when the rename is to fail as a swap would.
bool OnRename(const char* from, unsigned flags)
{
    if (g_beforeRename == nullptr)
        return true;
    if (g_beforeRename->plainOnly && (flags & RENAME_EXCHANGE) != 0)
        return true;
    if (g_beforeRename->renames++ == 0 && g_beforeRename->step)
        g_beforeRename->step(from);
    if (g_beforeRename->noSwap && (flags & RENAME_EXCHANGE) != 0) {
        errno = EINVAL;
        return false;
    }
    return true;
}

}  // namespace

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) noexcept
{
    using Call = int(int, const char*, int, const char*, unsigned);
    static Call* const library = reinterpret_cast<Call*>(dlsym(RTLD_NEXT, "renameat2"));
    return OnRename(from, flags) ? library(fromFolder, from, toFolder, to, flags) : -1;
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept
{
    using Call = int(int, const char*, int, const char*);
    static Call* const library = reinterpret_cast<Call*>(dlsym(RTLD_NEXT, "renameat"));
    return OnRename(from, 0) ? library(fromFolder, from, toFolder, to) : -1;
}

namespace {

// While set, files without a name cannot be made, as on a file system that has none: the writer makes
// its file under a temporary name from the start.
bool g_noUnnamedFiles = false;

// Files made under a temporary name from the start while it lives.
struct NamedFilesOnly {
    explicit NamedFilesOnly(bool on = true) { g_noUnnamedFiles = on; }
    ~NamedFilesOnly() { g_noUnnamedFiles = false; }
};

}  // namespace

extern "C" int openat(int folder, const char* path, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = (mode_t)va_arg(arguments, int);
        va_end(arguments);
    }
    if (g_noUnnamedFiles && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    using Call = int(int, const char*, int, ...);
    static Call* const library = reinterpret_cast<Call*>(dlsym(RTLD_NEXT, "openat"));
    return library(folder, path, flags, mode);
}

namespace {

class ReplacementFileTest : public ::testing::Test, protected TempFolder {
protected:
    ReplacementFileTest() : TempFolder("replacement-file") {}

    void WriteFile(const std::string& name, const std::string& bytes) const { Write(name, bytes); }
    std::string ReadFile(const std::string& name) const
    {
        std::ifstream in(PathOf(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Everything in the folder, one line each: the name and what it is (a link with its text, a file
    // with its contents and permissions, a pipe, a folder).
    std::map<std::string, std::string> Entries() const
    {
        std::map<std::string, std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(Folder())) {
            const std::string name = entry.path().lexically_relative(Folder()).string();
            const fs::file_status status = fs::symlink_status(entry.path());
            std::string& what = entries[name];
            if (fs::is_symlink(status))
                what = "link to " + fs::read_symlink(entry.path()).string();
            else if (fs::is_regular_file(status))
                what = "file " + std::to_string((int)status.permissions()) + " " + ReadFile(name);
            else
                what = "kind " + std::to_string((int)status.type());
        }
        return entries;
    }

    // Writes bytes as the file under name; the system error number of the refusal, 0 when written.
    static int Replace(const std::string& path, const std::string& bytes)
    {
        try {
            ReplacementFile file(path.c_str());
            file.Write(bytes);
            file.Commit();
        } catch (const CFileException& e) {
            return (int)e.m_lOsError;
        }
        return 0;
    }
};

TEST_F(ReplacementFileTest, ALinkIsWrittenThroughAndWhatTakesNoFileIsRefused)
{
    fs::create_directory(PathOf("real"));
    WriteFile("real/plan.txn", "before");
    ASSERT_EQ(mkfifo(PathOf("real/pipe").c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::function<void()> make;   // makes "out" (and what it leads to)
        int refusal;                  // 0: written through to real/plan.txn
    };
    const Case cases[] = {
        {"a link to a file", [&] { fs::create_symlink("real/plan.txn", PathOf("out")); }, 0},
        {"a link to a link to a file", [&] {
             fs::create_symlink("plan.txn", PathOf("real/again"));
             fs::create_symlink(PathOf("real/again"), PathOf("out"));
         }, 0},
        {"a link through a linked folder", [&] {
             fs::create_directory_symlink("real", PathOf("linked"));
             fs::create_symlink("linked/plan.txn", PathOf("out"));
         }, 0},
        {"a link to /dev/null", [&] { fs::create_symlink("/dev/null", PathOf("out")); }, EPERM},
        {"a link to a pipe", [&] { fs::create_symlink("real/pipe", PathOf("out")); }, EPERM},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(PathOf("out").c_str(), 0600), 0); }, EPERM},
        {"a link to a folder", [&] { fs::create_directory_symlink("real", PathOf("out")); }, EISDIR},
        {"a folder", [&] { fs::create_directory(PathOf("out")); }, EISDIR},
        {"a link to nothing", [&] { fs::create_symlink("real/gone.txn", PathOf("out")); }, ENOENT},
        {"a link into a missing folder", [&] { fs::create_symlink("missing/plan.txn", PathOf("out")); }, ENOENT},
        {"links round in a circle", [&] {
             fs::create_symlink("round", PathOf("out"));
             fs::create_symlink("out", PathOf("round"));
         }, ELOOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const std::map<std::string, std::string> before = Entries();
        ASSERT_EQ(Replace(PathOf("out"), "after"), c.refusal);
        std::map<std::string, std::string> expected = before;
        if (c.refusal == 0) {
            // The link stays as it was and leads to the new contents, which replaced its file.
            EXPECT_EQ(ReadFile("real/plan.txn"), "after");
            EXPECT_EQ(ReadFile("out"), "after");
            expected["real/plan.txn"] = Entries()["real/plan.txn"];
        }
        EXPECT_EQ(Entries(), expected);
        // Back to the folder of the first case.
        for (const char* made : {"out", "round", "linked", "real/again"})
            fs::remove(PathOf(made));
        WriteFile("real/plan.txn", "before");
    }
}

TEST_F(ReplacementFileTest, TheNewFileKeepsThePermissionsAndOwnerOfTheFileItReplaces)
{
    for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0755)}) {
        SCOPED_TRACE((int)mode);
        WriteFile("plan.txn", "before");
        fs::permissions(PathOf("plan.txn"), mode);
        ASSERT_EQ(Replace(PathOf("plan.txn"), "after"), 0);
        EXPECT_EQ(ReadFile("plan.txn"), "after");
        EXPECT_EQ(fs::status(PathOf("plan.txn")).permissions(), mode);
    }
    // Through a link too: the file it leads to keeps its permissions.
    fs::create_symlink("plan.txn", PathOf("link"));
    fs::permissions(PathOf("plan.txn"), fs::perms(0600));
    ASSERT_EQ(Replace(PathOf("link"), "through"), 0);
    EXPECT_EQ(fs::symlink_status(PathOf("plan.txn")).permissions(), fs::perms(0600));
    // The owner and group, where the process may give them (root may).
    if (geteuid() == 0) {
        ASSERT_EQ(chown(PathOf("plan.txn").c_str(), 65534, 65534), 0);
        ASSERT_EQ(Replace(PathOf("plan.txn"), "owned"), 0);
        struct stat info {};
        ASSERT_EQ(stat(PathOf("plan.txn").c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, 65534u);
        EXPECT_EQ(info.st_gid, 65534u);
    }
}

// The temporary file beside the target (in folder, relative to the test's folder), empty when none.
std::string TemporaryIn(const fs::path& folder)
{
    std::string found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind(".~", 0) == 0)
            found = entry.path().string();
    }
    return found;
}

// While the file is written it has no name where the file system allows, so nothing beside the target
// can be taken over. Where it has one, another program replaces it by a symbolic link to a file of its
// choice: the link's file keeps its bytes and permissions and the target does not become the link
// (Commit fails with ESTALE). Either way, a folder renamed away while the file is written, a new one
// made under its name, takes the file with it and nothing goes into the new one, and a folder removed
// whole is told as that. No temporary file is left.
TEST_F(ReplacementFileTest, ATemporaryFileTakenOverWhileWrittenIsNeverWrittenThroughItsName)
{
    fs::create_directory(PathOf("work"));
    {
        ReplacementFile file(PathOf("work/plan.txn").c_str());
        file.Write("after");
        EXPECT_EQ(TemporaryIn(PathOf("work")), "");
        EXPECT_TRUE(fs::is_empty(PathOf("work")));
        file.Commit();
    }
    EXPECT_EQ(ReadFile("work/plan.txn"), "after");
    fs::remove_all(PathOf("work"));

    struct Case {
        const char* what;
        bool targetThere;   // a file stands under the target's name before
    };
    for (const Case& c : {Case{"a link in place of a new file's temporary file", false},
                          Case{"a link in place of a replacing file's temporary file", true}}) {
        SCOPED_TRACE(c.what);
        const NamedFilesOnly named;
        fs::create_directory(PathOf("work"));
        WriteFile("victim.txn", "precious");
        fs::permissions(PathOf("victim.txn"), fs::perms(0600));
        if (c.targetThere) {
            WriteFile("work/plan.txn", "before");
            fs::permissions(PathOf("work/plan.txn"), fs::perms(0666));
        }
        const std::map<std::string, std::string> before = Entries();
        int refusal = 0;
        try {
            ReplacementFile file(PathOf("work/plan.txn").c_str());
            file.Write("after, as the program wrote it");
            const std::string temporary = TemporaryIn(PathOf("work"));
            ASSERT_FALSE(temporary.empty());
            fs::remove(temporary);
            fs::create_symlink(PathOf("victim.txn"), temporary);
            file.Write(" and more");
            file.Commit();
        } catch (const CFileException& e) {
            refusal = (int)e.m_lOsError;
        }
        EXPECT_EQ(refusal, ESTALE);
        EXPECT_EQ(Entries(), before);
        fs::remove_all(PathOf("work"));
    }
    fs::remove(PathOf("victim.txn"));

    for (const bool namedFromTheStart : {false, true}) {
        SCOPED_TRACE(namedFromTheStart ? "named from the start" : "named when whole");
        const NamedFilesOnly named(namedFromTheStart);
        // The folder renamed while the file is written, a new one of the old name made.
        fs::create_directory(PathOf("work"));
        WriteFile("work/plan.txn", "before");
        {
            ReplacementFile file(PathOf("work/plan.txn").c_str());
            file.Write("after");
            fs::rename(PathOf("work"), PathOf("moved"));
            fs::create_directory(PathOf("work"));
            file.Commit();
        }
        std::set<std::string> names;
        for (const auto& entry : Entries())
            names.insert(entry.first);
        EXPECT_EQ(names, (std::set<std::string>{"moved", "moved/plan.txn", "work"}));
        EXPECT_EQ(ReadFile("moved/plan.txn"), "after");

        // The folder removed whole while the file is written: told as that (ENOENT), not as a temporary
        // file taken over.
        fs::remove_all(PathOf("moved"));
        fs::remove_all(PathOf("work"));
        fs::create_directory(PathOf("work"));
        WriteFile("work/plan.txn", "before");
        int refusal = 0;
        try {
            ReplacementFile file(PathOf("work/plan.txn").c_str());
            file.Write("after");
            fs::remove_all(PathOf("work"));
            file.Commit();
        } catch (const CFileException& e) {
            refusal = (int)e.m_lOsError;
        }
        EXPECT_EQ(refusal, ENOENT);
        EXPECT_TRUE(Entries().empty());
    }
}

// Another program puts something under the temporary name after the writer's last look at it, just
// before the rename. It is never left in the target's place: the commit fails with ESTALE, what it
// leads to keeps its bytes, and a file that stood under the target's name stays there as it was, on a
// file system that cannot swap two names too. A folder stays under the temporary name, and nothing
// takes the target's.
TEST_F(ReplacementFileTest, ANamePutInJustBeforeTheRenameIsNeverPutInPlace)
{
    struct Kind {
        const char* what;
        std::function<void(const std::string& name)> put;
    };
    const Kind kinds[] = {
        {"a symbolic link", [&](const std::string& name) { fs::create_symlink(PathOf("victim.txn"), name); }},
        {"a hard link", [&](const std::string& name) { fs::create_hard_link(PathOf("victim.txn"), name); }},
        {"a pipe", [&](const std::string& name) { ASSERT_EQ(mkfifo(name.c_str(), 0600), 0); }},
        {"another file", [&](const std::string& name) { std::ofstream(name) << "planted"; }},
        {"a folder", [&](const std::string& name) { fs::create_directory(name); }},
    };
    for (const Kind& kind : kinds) {
        const bool folder = std::string(kind.what) == "a folder";
        for (const bool targetThere : {false, true}) {
            for (const bool noSwap : {false, true}) {
                for (const bool namedFromTheStart : {false, true}) {
                    SCOPED_TRACE(std::string(kind.what) + (targetThere ? ", replacing a file" : ", a new file") +
                                 (noSwap ? ", no swap of names" : "") +
                                 (namedFromTheStart ? ", named from the start" : ""));
                    const NamedFilesOnly named(namedFromTheStart);
                    fs::create_directory(PathOf("work"));
                    WriteFile("victim.txn", "precious");
                    fs::permissions(PathOf("victim.txn"), fs::perms(0600));
                    if (targetThere)
                        WriteFile("work/plan.txn", "before");
                    std::map<std::string, std::string> expected = Entries();
                    BeforeRename swapIn;
                    swapIn.noSwap = noSwap;
                    int refusal = 0;
                    try {
                        ReplacementFile file(PathOf("work/plan.txn").c_str());
                        file.Write("after, as the program wrote it");
                        swapIn.step = [&](const char* temporary) {
                            const std::string name = PathOf("work/") + temporary;
                            fs::remove(name);
                            kind.put(name);
                            if (folder)
                                expected["work/" + std::string(temporary)] =
                                    "kind " + std::to_string((int)fs::file_type::directory);
                        };
                        g_beforeRename = &swapIn;
                        file.Commit();
                    } catch (const CFileException& e) {
                        refusal = (int)e.m_lOsError;
                    }
                    g_beforeRename = nullptr;
                    EXPECT_GT(swapIn.renames, 0) << "the rename was not met where the test waits for it";
                    EXPECT_EQ(refusal, ESTALE);
                    EXPECT_EQ(Entries(), expected);
                    fs::remove_all(PathOf("work"));
                }
            }
        }
    }
}

// A new file is linked into its place by its descriptor, not renamed there by its temporary name: a
// folder another program puts under that name once the swap of names has found no target is never put
// in the target's place, and the file written is.
TEST_F(ReplacementFileTest, ANewFileIsLinkedIntoPlaceWhateverItsTemporaryNameHoldsThen)
{
    for (const bool namedFromTheStart : {false, true}) {
        SCOPED_TRACE(namedFromTheStart ? "named from the start" : "made without a name");
        const NamedFilesOnly named(namedFromTheStart);
        fs::create_directory(PathOf("work"));
        BeforeRename later;
        later.plainOnly = true;
        int refusal = 0;
        try {
            ReplacementFile file(PathOf("work/plan.txn").c_str());
            file.Write("after");
            later.step = [&](const char* temporary) {
                const std::string name = PathOf("work/") + temporary;
                fs::remove(name);
                fs::create_directory(name);
            };
            g_beforeRename = &later;
            file.Commit();
        } catch (const CFileException& e) {
            refusal = (int)e.m_lOsError;
        }
        g_beforeRename = nullptr;
        EXPECT_EQ(refusal, 0);
        EXPECT_EQ(ReadFile("work/plan.txn"), "after");
        fs::remove_all(PathOf("work"));
    }
}

// A writer killed (SIGKILL: no handler runs) while its file is written, replacing a file or making a
// new one. Where the file system has files without a name it leaves nothing behind. Where it has not,
// its temporary file stays, and the next writer in that folder removes it once it has lain untouched
// for kAbandonedAge; what it must not remove stays: a file of a live process, one touched lately, one
// with a second name, a symbolic link, a folder, another user's file (as root) and names of another
// form.
TEST_F(ReplacementFileTest, AKilledWriterLeavesNoTemporaryFileForGood)
{
    // Runs a writer of plan.txn in a child and kills it while its file is half written; the names in the
    // folder then.
    const auto killWriter = [this](bool namedFromTheStart) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(ready[0]);
            g_noUnnamedFiles = namedFromTheStart;
            ReplacementFile file(PathOf("plan.txn").c_str());
            file.Write("half of it");
            EXPECT_EQ(write(ready[1], "w", 1), 1);
            for (;;)
                pause();
        }
        close(ready[1]);
        char written = 0;
        EXPECT_EQ(read(ready[0], &written, 1), 1);
        close(ready[0]);
        kill(child, SIGKILL);
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));
    };
    const auto names = [this] {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(Folder()))
            found.insert(entry.path().filename().string());
        return found;
    };
    const auto age = [this](const std::string& name, long seconds) {
        const timespec times[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, PathOf(name).c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << name;
    };

    for (const bool targetThere : {false, true}) {
        SCOPED_TRACE(targetThere ? "replacing a file" : "a new file");
        if (targetThere)
            WriteFile("plan.txn", "before");
        const std::set<std::string> before = names();
        killWriter(false);
        EXPECT_EQ(names(), before);
        fs::remove(PathOf("plan.txn"));
    }

    WriteFile("plan.txn", "before");
    killWriter(true);
    const std::string left = fs::path(TemporaryIn(Folder())).filename().string();
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(ReadFile(left), "half of it");
    age(left, kAbandonedAge + 60);
    // Names of the temporary files' form, or near it, that stay.
    const std::string live = ".~" + std::to_string((long)getppid()) + "-7-0.tmp";
    WriteFile(live, "a live process's");
    const std::string recent = ".~" + left.substr(2, left.find('-') - 2) + "-8-0.tmp";
    WriteFile(recent, "touched lately");
    const std::string twoNames = ".~9999999-9-0.tmp", link = ".~9999999-10-0.tmp", folder = ".~9999999-11-0.tmp";
    WriteFile("keep.txn", "kept");
    fs::create_hard_link(PathOf("keep.txn"), PathOf(twoNames));
    fs::create_symlink(PathOf("keep.txn"), PathOf(link));
    fs::create_directory(PathOf(folder));
    const std::string otherForm = ".~9999999-12.tmp", othersFile = ".~9999999-13-0.tmp";
    WriteFile(otherForm, "another program's");
    WriteFile(othersFile, "another user's");
    if (geteuid() == 0) {
        ASSERT_EQ(chown(PathOf(othersFile).c_str(), 65534, 65534), 0);
    }
    for (const std::string& name : {live, twoNames, link, folder, otherForm, othersFile})
        age(name, kAbandonedAge + 60);
    std::set<std::string> expected = names();
    expected.erase(left);
    if (geteuid() != 0)
        expected.erase(othersFile);   // no other user's file can be made; this one is the user's own

    const NamedFilesOnly named;
    ASSERT_EQ(Replace(PathOf("plan.txn"), "after"), 0);
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(ReadFile("plan.txn"), "after");
    EXPECT_EQ(ReadFile("keep.txn"), "kept");
}

// A file the process may not write to is not replaced, even where its folder would let it be; as root,
// which may write to any file, the check runs as another user.
TEST_F(ReplacementFileTest, AFileThatMayNotBeWrittenIsNotReplaced)
{
    WriteFile("plan.txn", "before");
    fs::permissions(PathOf("plan.txn"), fs::perms(0444));
    fs::permissions(Folder(), fs::perms::all);
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && setuid(65534) != 0)
            _exit(100);
        _exit(Replace(PathOf("plan.txn"), "after"));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), EACCES);
    EXPECT_EQ(ReadFile("plan.txn"), "before");
    EXPECT_EQ(fs::status(PathOf("plan.txn")).permissions(), fs::perms(0444));
    EXPECT_EQ(Entries().size(), 1u);
}

}  // namespace
