// What a zelva-host run tells besides its summary: every message box a step shows, one line each, and
// the status 1 of a run in which a command reported a failure; the profile kept between runs in its INI
// file; the line types a new drawing starts with.
#include "core/linetypes/LTypeArray.h"
#include "host/exchange/DocumentFile.h"
#include "host/program/RunMessages.h"
#include "platform/base/Exception.h"
#include "platform/base/String.h"
#include "platform/window/Application.h"
#include "tests/host/program/ZelvaHostRun.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <exception>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

MessageBoxRecord Box(const char* text, UINT type, int answer = IDOK, std::exception_ptr exception = nullptr)
{
    return MessageBoxRecord{CString(text), CString("zelvahost"), type, nullptr, answer, exception};
}

// The box the class library shows for an exception a handler let out: its description, the exception
// kept with the box.
template <class Exception>
MessageBoxRecord ExceptionBox(const Exception& e, const std::string& before = "")
{
    return Box((before + e.Describe()).c_str(), MB_OK | MB_ICONEXCLAMATION, IDOK, std::make_exception_ptr(e));
}

}  // namespace

// A failure is a box of the OK button alone with the stop or exclamation icon, or a report of the
// libraries that a file could not be saved or the check sheet could not be made; questions, notes and
// the refusals of typed values are none. A file or archive exception a box reports is told as convert
// tells a file's failure.
TEST(RunMessageBoxes, FailureReportsAreToldFromOtherBoxes)
{
    const struct {
        MessageBoxRecord box;
        bool failure;
        const char* line;   // as printed, in Shift-JIS
    } cases[] = {
        {Box("エラーのためコマンドを終了しました。\nfile exception: hard I/O", MB_OK | MB_ICONSTOP), true,
         "エラーのためコマンドを終了しました。 / file exception: hard I/O [ok]"},
        {Box("bad pitch", MB_OK | MB_ICONEXCLAMATION), true, "bad pitch [ok]"},
        {Box("/out/a.txn の保存に失敗しました", MB_OK), true, "/out/a.txn の保存に失敗しました [ok]"},
        {Box("失敗しました、もう一度試してみてください。\n/out/sheet.xlsx: disk full", MB_OK), true,
         "失敗しました、もう一度試してみてください。 / /out/sheet.xlsx: disk full [ok]"},
        {Box("Excelファイルを開けませんでした。", MB_OK), true, "Excelファイルを開けませんでした。 [ok]"},
        {Box("値が正しくないか、入力されていません。", MB_OK | MB_ICONEXCLAMATION), false, "値が正しくないか、入力されていません。 [ok]"},
        {Box("0 から 99999 までの数値を入力してください。", MB_ICONEXCLAMATION), false,
         "0 から 99999 までの数値を入力してください。 [ok]"},
        {Box("整数を入力してください。", MB_ICONEXCLAMATION), false, "整数を入力してください。 [ok]"},
        {Box("削除しますか？", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, IDNO), false, "削除しますか？ [no]"},
        {Box("出力完了\r\n", MB_OK), false, "出力完了 [ok]"},
        {ExceptionBox(CFileException(CFileException::fileNotFound, ENOENT, "../nodir/slope-anchors.cak")), true,
         "../nodir/slope-anchors.cak: no such file or folder [ok]"},
        // A report that names no cause has the one of the exception it was shown for after it.
        {Box("/out/a.txn の保存に失敗しました", MB_OK, IDOK,
             std::make_exception_ptr(CFileException(CFileException::accessDenied, EACCES, "/out/a.txn"))),
         true, "/out/a.txn の保存に失敗しました / /out/a.txn: permission denied [ok]"},
        {ExceptionBox(CArchiveException(CArchiveException::endOfFile, "parts/a.ccp"), "エラーのためコマンドを終了しました。\n"),
         true, "エラーのためコマンドを終了しました。 / parts/a.ccp: truncated [ok]"},
        {Box("上書きしますか？", MB_OKCANCEL | MB_ICONINFORMATION, IDCANCEL), false, "上書きしますか？ [cancel]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8FromCp932(c.box.text.GetString()));
        EXPECT_EQ(ReportsFailure(c.box), c.failure);
        EXPECT_EQ(DescribeMessageBox(c.box), Utf8FromCp932(c.line));
    }
}

// The slope area example saving its file into a folder that is not there: the failed save is shown at
// the step that saved, with its cause, the run goes on, writes its outputs, prints its summary and ends
// with status 1.
// With the folder there the same run is quiet and ends with 0.
TEST_F(ZelvaHostRunTest, AFailedSaveIsShownAndEndsTheRunWithStatus1)
{
    fs::create_directories(Folder() / "examples");
    const fs::path script = Folder() / "examples" / "slope-area.run";
    fs::copy_file(fs::path(ZELVA_EXAMPLES) / "slope-area.run", script);
    fs::copy_file(fs::path(ZELVA_EXAMPLES) / "slope-area.txn", Folder() / "examples" / "slope-area.txn");
    const std::string png = PathOf("area.png");
    RunResult run = Run({"run", script.string(), (fs::path(ZELVA_EXAMPLES) / "slope-plan.dxf").string(), "--png", png});
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_EQ(lines.size(), 2u) << run.err;
    const std::string saved = (Folder() / "examples" / "../out/slope-area.txn").string();
    EXPECT_EQ(lines[0].rfind("zelva-host: " + script.string() + ":", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(": failure: " + saved + Utf8FromCp932(" の保存に失敗しました / ") + saved +
                            ": no such file or folder [ok]"),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(lines[1], "zelva-host: " + script.string() + ": the commands reported 1 failure");
    EXPECT_EQ(run.out.rfind("entities: ", 0), 0u) << run.out;
    EXPECT_TRUE(fs::is_regular_file(png));

    fs::create_directories(Folder() / "out");
    run = Run({"run", script.string(), (fs::path(ZELVA_EXAMPLES) / "slope-plan.dxf").string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
}

// The anchor file saved into a folder that is not there: the failure the dialog shows is told in the
// words convert gives the same cause, with the file's name; the run goes on and ends with status 1.
TEST_F(ZelvaHostRunTest, AFailedAnchorFileSaveIsToldInTheHostsWording)
{
    const std::string script = Write("anchors.run", "dialog 171 click 1221\ndialog 171 cancel\n"
                                                    "save-file ../nodir/slope-anchors.cak\ncommand CCom120\n");
    const std::string png = PathOf("anchors.png");
    const RunResult run = Run({"run", script, (fs::path(ZELVA_EXAMPLES) / "slope-plan.dxf").string(), "--png", png});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zelva-host: " + script + ":4: failure: " + PathOf("../nodir/slope-anchors.cak") +
                           ": no such file or folder [ok]\nzelva-host: " + script + ": the commands reported 1 failure\n");
    EXPECT_TRUE(fs::is_regular_file(png));
}

// The slope area file saved where it cannot be: the dialog's report is told with the cause, in the words
// convert gives it.
TEST_F(ZelvaHostRunTest, AFailedSlopeAreaSaveIsToldWithItsCause)
{
    fs::copy_file(fs::path(ZELVA_EXAMPLES) / "slope-area.txn", PathOf("my.txn"));
    fs::create_directory(PathOf("taken.txn"));
    const struct {
        const char* target;
        const char* cause;
    } cases[] = {
        {"nofolder/my.txn", "no such file or folder"},
        {"taken.txn", "is a folder"},
        {"my.txn/my.txn", "a part of the path is not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const std::string script = Write("save.run", std::string("dialog 215 click 1018\ndialog 215 click 1007\n"
                                                                 "dialog 215 cancel\nopen-file my.txn\nsave-file ") +
                                                         c.target + "\ncommand CCom100\n");
        const RunResult run = Run({"run", script});
        EXPECT_EQ(run.status, 1);
        const std::string saved = PathOf(c.target);
        EXPECT_EQ(run.err, "zelva-host: " + script + ":6: failure: " + saved +
                               Utf8FromCp932(" の保存に失敗しました / ") + saved + ": " + c.cause +
                               " [ok]\nzelva-host: " + script + ": the commands reported 1 failure\n");
    }
}

// The frame quantity input's OK with values left out: the warning is shown and the dialog stays open
// for another entry, which is no failure; the values typed then place the table and the run ends with 0.
TEST_F(ZelvaHostRunTest, TheFrameQuantityInputRefusingMissingValuesIsNoFailure)
{
    const std::string script = Write("frame-table.run", "dialog 158 ok\n"
                                                        "dialog 158 type 1155 63.7\n"
                                                        "dialog 158 type 1156 21.3\n"
                                                        "dialog 158 type 1157 42\n"
                                                        "dialog 158 type 1158 300\n"
                                                        "dialog 158 type 1163 300\n"
                                                        "dialog 158 ok\n"
                                                        "command CCom106\n"
                                                        "click 220 0\n");
    const RunResult run = Run({"run", script});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "zelva-host: " + script + ":8: message: " +
                           Utf8FromCp932("値が正しくないか、入力されていません。 [ok]") + "\n");
    EXPECT_EQ(run.out.rfind("entities: ", 0), 0u) << run.out;
    EXPECT_NE(run.out.rfind("entities: 0\n", 0), 0u) << "the table is placed: " << run.out;
}

// The profile: read from its file when the run starts, written back when it ends if an entry changed
// (here the anchor design program's path, which the run copies from its variable), left alone when
// nothing changed or when it does not read.
TEST_F(ZelvaHostRunTest, TheProfileIsKeptInItsFileBetweenRuns)
{
    const std::string plan = (fs::path(ZELVA_EXAMPLES) / "slope-plan.dxf").string();
    const std::string profile = PathOf("profile.ini");
    const std::string kept = "[Anc_Settei]\nKind = 2\n";
    Write("profile.ini", kept);
    RunResult run = Run({"info", plan}, "ZELVA_PROFILE='" + profile + "' ");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadAll(profile), kept) << "nothing changed: the file is not written";

    run = Run({"info", plan}, "ZELVA_PROFILE='" + profile + "' ZELVA_VELDOR_PROGRAM=/opt/veldor/VELDOR ");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(ReadAll(profile), "[Anc_Settei]\nKind = 2\n[VELDOR]\nProgramPath=/opt/veldor/VELDOR\n");

    // A damaged file: a note, an empty profile, the file as it was, the run goes on.
    const std::string damaged = "[Anc_Settei\nKind=2\n";
    Write("profile.ini", damaged);
    run = Run({"info", plan}, "ZELVA_PROFILE='" + profile + "' ZELVA_VELDOR_PROGRAM=/opt/veldor/VELDOR ");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "zelva-host: note: the profile " + profile +
                           ": line 1: unmatched '['; the settings start empty and this run's are not kept\n");
    EXPECT_EQ(ReadAll(profile), damaged);

    // A pipe (or a device): a note at once, without waiting for a writer, and the pipe left a pipe.
    const std::string pipe = PathOf("profile.pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    run = Run({"info", plan}, "ZELVA_PROFILE='" + pipe + "' ZELVA_VELDOR_PROGRAM=/opt/veldor/VELDOR ");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "zelva-host: note: the profile " + pipe +
                           ": no file but a device, a pipe or a socket; the settings start empty and this run's are "
                           "not kept\n");
    EXPECT_TRUE(fs::is_fifo(pipe));

    // Without ZELVA_PROFILE: the user's configuration folder, made when it is not there; with none,
    // no file at all.
    const fs::path config = Folder() / "config";
    const std::string defaults = "ZELVA_PROFILE= XDG_CONFIG_HOME='" + config.string() + "' ZELVA_VELDOR_PROGRAM=/v ";
    run = Run({"info", plan}, defaults);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadAll(config / "zelva-host" / "zelvahost.ini"), "[VELDOR]\nProgramPath=/v\n");
    run = Run({"info", plan}, "ZELVA_PROFILE= XDG_CONFIG_HOME= HOME='" + Folder().string() + "/home' ZELVA_VELDOR_PROGRAM=/w ");
    EXPECT_EQ(ReadAll(Folder() / "home" / ".config" / "zelva-host" / "zelvahost.ini"), "[VELDOR]\nProgramPath=/w\n");
    fs::remove_all(config);
    run = Run({"info", plan}, "ZELVA_PROFILE=none XDG_CONFIG_HOME='" + config.string() + "' ZELVA_VELDOR_PROGRAM=/v ");
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(fs::exists(config));
}

// A run that sets one entry of the profile leaves the rest of its file as it was written: a byte-order
// mark, comments and a quoted value of another section stay. A profile that would grow longer than its
// reader takes is not written: the file keeps what it held and one note says so.
TEST_F(ZelvaHostRunTest, AProfileKeepsWhatTheRunDidNotSetAndNeverOutgrowsItsReader)
{
    const std::string script = Write("nothing.run", "# no step\n");
    const std::string profile = PathOf("profile.ini");
    const std::string kept = "\xEF\xBB\xBF; zelva-host\r\n# by hand\r\n[Other]\r\nk=\"a\"b\r\n";
    Write("profile.ini", kept);
    RunResult run = Run({"run", script}, "ZELVA_PROFILE='" + profile + "' ZELVA_VELDOR_PROGRAM=/opt/veldor/VELDOR ");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadAll(profile), kept + "[VELDOR]\r\nProgramPath=/opt/veldor/VELDOR\r\n");

    const std::string full = "; " + std::string(kMaxProfileFileBytes - 100, 'x') + "\n";
    Write("profile.ini", full);
    run = Run({"run", script}, "ZELVA_PROFILE='" + profile + "' ZELVA_VELDOR_PROGRAM=/opt/" + std::string(100, 'v') + " ");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "zelva-host: note: the profile " + profile +
                           " could not be written: it would be longer than 4194304 bytes, too long for a profile; "
                           "this run's settings are not kept\n");
    EXPECT_TRUE(ReadAll(profile) == full);
}

// The anchor management example run twice with its settings kept in a profile file: the second run
// reads the settings the first wrote (the type names' suffix " タイプ" with its leading blank among them)
// and saves the same anchor file, the example's. No anchor design program is named, so the hand-over
// writes its exchange file into the current folder: the run starts in the test's own folder (started in
// the test program's, it left the file in the checkout). Whether the file is written at all depends on
// how many programs of the design program's name run on the machine (the peers of other tests among
// them), so only that the file in the test program's folder, if any, is left alone is checked.
TEST_F(ZelvaHostRunTest, TheAnchorExampleRunTwiceWithItsProfileKeptSavesTheSameFile)
{
    fs::create_directories(Folder() / "examples");
    fs::create_directories(Folder() / "out");
    const fs::path script = Folder() / "examples" / "anchor-management.run";
    fs::copy_file(fs::path(ZELVA_EXAMPLES) / "anchor-management.run", script);
    const std::string plan = (fs::path(ZELVA_EXAMPLES) / "slope-plan.dxf").string();
    const std::string profile = PathOf("profile.ini");
    const std::string example = ReadAll(fs::path(ZELVA_EXAMPLES) / "slope-anchors.cak");
    ASSERT_FALSE(example.empty());
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        fs::remove(Folder() / "out" / "slope-anchors.cak");
        const fs::path ours = fs::current_path() / "tmpZL5.xml";   // one an older build may have left
        std::error_code none;
        const auto before = fs::last_write_time(ours, none);
        const RunResult run = Run({"run", script.string(), plan},
                                  "ZELVA_PROFILE='" + profile + "' ZELVA_VELDOR_PROGRAM='' ", 0, "", Folder().string());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(fs::last_write_time(ours, none), before) << "the run wrote into the test program's folder";
        const std::string saved = ReadAll(Folder() / "out" / "slope-anchors.cak");
        EXPECT_TRUE(saved == example) << saved.size() << " bytes saved, the example's " << example.size();
    }
    EXPECT_NE(ReadAll(profile).find("yobina=\" タイプ\"\n"), std::string::npos) << ReadAll(profile);
}

// A run without an input starts a new drawing with the host's standard line types; a drawing read
// keeps the table it was read with.
TEST_F(ZelvaHostRunTest, ANewDrawingStartsWithTheStandardLineTypes)
{
    const std::string script = Write("nothing.run", "# no step\n");
    const auto lineTypesSaved = [this](const std::vector<std::string>& args) {
        const std::string saved = PathOf("saved.zdoc");
        std::vector<std::string> all = args;
        all.insert(all.end(), {"--save", saved});
        const RunResult run = Run(all);
        EXPECT_EQ(run.status, 0) << run.err;
        TestHost host;
        EXPECT_TRUE(host.Open());
        EXPECT_TRUE(LoadDocumentFile(*host.Document(), saved.c_str()));
        return host.Document()->m_pLTypes->GetSize();
    };
    EXPECT_GE(lineTypesSaved({"run", script}), 12);
    const std::string plan = (fs::path(ZELVA_EXAMPLES) / "slope-plan.dxf").string();
    EXPECT_EQ(lineTypesSaved({"run", script, plan}), lineTypesSaved({"convert", plan}));
}
