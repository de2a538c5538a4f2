// The whole check from the command line to the notice, against a test server on 127.0.0.1: which runs
// show the notice and how, what the server is asked, and what the settings file holds afterwards.
#include "updatecheck/ReviskoApp.h"
#include "updatecheck/ReviskoDlg.h"

#include "platform/dialogs/DialogDriver.h"
#include "platform/window/MessageBox.h"

#include "NoticeProbe.h"
#include "ProgramFolder.h"
#include "ShortTimeouts.h"
#include "TestHttpServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeindex>

namespace {

// How the notice looked when it came up.
struct Notice {
    bool shown = false;
    bool okVisible = false;
    bool checkVisible = false;
    // -1 is no button state, so a notice that never came up cannot be taken for an unchecked one.
    int check = -1;
    std::vector<std::u16string> texts;
};

// Gives each test its own program folder, shell and server. The message queue, the message box
// script and its log are reached through free functions and outlive the fixture, so the destructor
// resets them for the next test.
class UpdateFlowTest : public ::testing::Test {
protected:
    UpdateFlowTest() { SetMessageBoxScript({}); }
    ~UpdateFlowTest() override
    {
        AfxResetMessageQueue();
        RemoveMessageBoxScript();
        ClearMessageBoxLog();
    }

    // Writes the local version file for the tag ZL5, with a byte-order mark in front. ver and url
    // go in without JSON escaping, so they must hold no quotes or backslashes.
    void WriteLocalVersion(const std::string& ver, const std::string& url)
    {
        folder.Write(u"current_version.txt", "\xEF\xBB\xBF{\"softdata\":{\"tag\":\"ZL5\",\"softname\":\"Zelva\",\"ver\":\"" +
                                                 ver + "\",\"url\":\"" + url + "\"}}");
    }

    // The doubled backslash puts the two characters \n into the JSON, so the message has two lines
    // once it is parsed. A non-empty updateType such as "necessary" makes the update mandatory.
    void Answer(const std::string& ver, const std::string& updateType = "")
    {
        server.SetAnswer(200, "{\"msg\":\"Fixes.\\nFaster.\",\"ver\":\"" + ver +
                                  "\",\"url\":\"http://h/dl\",\"update_type\":\"" + updateType + "\"}");
    }

    // Runs the check with the command line; the user closes the notice with action.
    int Run(const char16_t* commandLine, const std::function<void(CDialogUser&)>& action)
    {
        // Starts from a blank notice, so shown stays false when the run ends without a dialog and
        // nothing from the previous run is compared.
        notice = Notice();
        GetSharedRecordingSurface().Clear();
        // The notice is the main window: its end leaves a quit request behind, as in the program.
        AfxResetMessageQueue();
        // The driver must exist before RunUpdateCheck and last until it returns, because the
        // callback runs from inside that call, while the dialog is up. It is tied to the dialog's
        // type.
        CDialogDriverScope driver(std::type_index(typeid(CReviskoDlg)), [&](CDialogUser& user) {
            notice.shown = true;
            // The controls are read before action runs, since action closes the dialog.
            notice.okVisible = user.GetControl(IDOK)->IsWindowVisible();
            notice.checkVisible = user.GetControl(1001)->IsWindowVisible();
            notice.check = user.GetCheck(1001);
            // One fresh paint: the notice's 100 ms timer may already have repainted on a slow machine.
            GetSharedRecordingSurface().Clear();
            user.GetDialog()->Invalidate();
            user.GetDialog()->UpdateWindow();
            for (const PaintedText& text : PaintedTexts(GetSharedRecordingSurface()))
                notice.texts.push_back(text.text);
            action(user);
        });
        // A new application object for each run, so a table of cases carries no program state from
        // one row to the next.
        CReviskoApp app;
        app.m_cmdLine = commandLine;
        return app.RunUpdateCheck();
    }

    // Returns IDCANCEL when the notice came up and 0 when the run ended without it, so the result
    // also tells the two apart.
    int RunAndCancel(const char16_t* commandLine)
    {
        return Run(commandLine, [](CDialogUser& user) { user.Click(IDCANCEL); });
    }

    ProgramFolder folder;
    QuietShell shell;
    TestHttpServer server;
    Notice notice;
};

// One run: the files and the answer before it, then what must follow. okVisible, check and
// checkVisible are compared only when shown is true; the rows without a notice fill them with
// placeholders.
struct FlowCase {
    const char* name;
    const char16_t* commandLine;
    const char* localVer;
    const char* serverVer;
    const char* updateType;
    const char* iniBefore;   // null: no settings file
    bool marker;             // the marker file lies beside the program
    bool shown;
    bool okVisible;          // the notice offers the update
    int check;
    bool checkVisible;
    const char* sky;         // what the query ends with; null: no query
};

// The rows cover what decides about the notice. A newer version shows it unless that very version
// is ignored; a third argument, whatever its text, or a mandatory update overrides the ignoring. A
// forced run without a newer version shows the notice without the update button. The product ABC
// does not match the file's tag ZL5, so the server is not even asked.
const FlowCase kFlowCases[] = {
    {"newer", u"ZL5 user01", "5.1", "5.2", "", nullptr, false, true, true, BST_UNCHECKED, true, "&sky=user01"},
    {"newer minor as a number", u"ZL5 user01", "5.9", "5.10", "", nullptr, false, true, true, BST_UNCHECKED, true,
     "&sky=user01"},
    {"equal", u"ZL5 user01", "5.2", "5.2", "", nullptr, false, false, false, 0, false, "&sky=user01"},
    {"older", u"ZL5 user01", "5.2", "5.1", "", nullptr, false, false, false, 0, false, "&sky=user01"},
    {"forced equal", u"ZL5 user01 force", "5.2", "5.2", "", nullptr, false, true, false, BST_UNCHECKED, false,
     "&sky=user01"},
    {"ignored", u"ZL5 user01", "5.1", "5.2", "", "[property]\nnotify_ignore_version=5.2\n", false, false, false, 0,
     false, "&sky=user01"},
    {"ignored but forced", u"ZL5 user01 x", "5.1", "5.2", "", "[property]\nnotify_ignore_version=5.2\n", false, true,
     true, BST_CHECKED, true, "&sky=user01"},
    {"ignored but mandatory", u"ZL5 user01", "5.1", "5.2", "necessary", "[property]\nnotify_ignore_version=5.2\n",
     false, true, true, BST_UNCHECKED, false, "&sky=user01"},
    {"another version ignored", u"ZL5 user01", "5.1", "5.2", "", "[property]\nnotify_ignore_version=5.1\n", false,
     true, true, BST_UNCHECKED, true, "&sky=user01"},
    {"mandatory", u"ZL5 user01", "5.1", "5.2", "necessary", nullptr, false, true, true, BST_UNCHECKED, false,
     "&sky=user01"},
    {"one argument", u"ZL5", "5.1", "5.2", "", nullptr, false, false, false, 0, false, nullptr},
    {"no argument", u"", "5.1", "5.2", "", nullptr, false, false, false, 0, false, nullptr},
    {"two trailing blanks force", u"ZL5 user01  ", "5.2", "5.2", "", nullptr, false, true, false, BST_UNCHECKED,
     false, "&sky=user01"},
    {"one trailing blank does not", u"ZL5 user01 ", "5.2", "5.2", "", nullptr, false, false, false, 0, false,
     "&sky=user01"},
    {"runs of blanks separate like one", u"ZL5    user01", "5.1", "5.2", "", nullptr, false, true, true,
     BST_UNCHECKED, true, "&sky=user01"},
    {"marker file", u"ZL5 user01", "5.1", "5.2", "", nullptr, true, true, true, BST_UNCHECKED, true,
     "&sky=TOVEN_USER"},
    {"another product", u"ABC user01", "5.1", "5.2", "", nullptr, false, false, false, 0, false, nullptr},
    {"local version unreadable", u"ZL5 user01", "v5", "5.2", "", nullptr, false, false, false, 0, false, nullptr},
    {"user id encoded", u"ZL5 a&b=c", "5.1", "5.2", "", nullptr, false, true, true, BST_UNCHECKED, true,
     "&sky=a%26b%3Dc"},
};

TEST_F(UpdateFlowTest, WhenTheNoticeIsShown)
{
    const std::string expectedAuthorization = "Basic " + Base64("toven:tvupd7");
    for (const FlowCase& c : kFlowCases) {
        SCOPED_TRACE(c.name);
        // The rows share one folder and one server, so each row writes the version file and the
        // answer anew and removes the settings and marker files that an earlier row may have left.
        WriteLocalVersion(c.localVer, server.Url("/check?prod=ZL5"));
        Answer(c.serverVer, c.updateType);
        folder.Remove(u"Revisko.ini");
        if (c.iniBefore)
            folder.Write(u"Revisko.ini", c.iniBefore);
        folder.Remove(u"TOVEN_USER");
        if (c.marker)
            folder.Write(u"TOVEN_USER", "");
        // The server keeps the requests of all rows, so only the growth since this point belongs
        // to the run.
        const size_t requestsBefore = server.Requests().size();

        const int result = RunAndCancel(c.commandLine);

        EXPECT_EQ(notice.shown, c.shown);
        EXPECT_EQ(result, c.shown ? IDCANCEL : 0);
        if (c.shown) {
            EXPECT_EQ(notice.okVisible, c.okVisible);
            EXPECT_EQ(notice.check, c.check);
            EXPECT_EQ(notice.checkVisible, c.checkVisible);
            ASSERT_FALSE(notice.texts.empty());
            // The heading is the first text painted. It says that an update for Zelva is
            // available, or, in a forced run without one, that Zelva is up to date.
            EXPECT_EQ(notice.texts[0], c.okVisible ? u"Zelva のアップデートを利用できます。" : u"Zelva は最新の状態です。");
        }
        const std::vector<TestHttpServer::Request> requests = server.Requests();
        // Must be an ASSERT: back() below needs at least one request. A row whose sky is null
        // expects no growth at all.
        ASSERT_EQ(requests.size(), requestsBefore + (c.sky ? 1 : 0));
        if (c.sky) {
            // The user id is added to an address that already has a query, so it has to be
            // encoded: "a&b=c" arrives as "a%26b%3Dc" and cannot start a parameter of its own.
            EXPECT_EQ(requests.back().target, std::string("/check?prod=ZL5") + c.sky);
            EXPECT_EQ(requests.back().headers.at("authorization"), expectedAuthorization);
        }
        // The notice stores its choice when it closes; otherwise the file is left as it was.
        const std::string ignoredNow = c.check == BST_CHECKED ? c.serverVer : "";
        // "ignored but mandatory" starts with 5.2 in the file and comes up unchecked, so closing
        // it leaves an empty value. "ignored" shows nothing and must keep its text unchanged. A
        // row without a file expects empty text.
        EXPECT_EQ(folder.Read(u"Revisko.ini"),
                  c.shown ? "[property]\nnotify_ignore_version=" + ignoredNow + "\n" : std::string(c.iniBefore ? c.iniBefore : ""));
        EXPECT_TRUE(shell.Opened().empty());
    }
}

// The address opened is the one from the server's answer, not the one in the local file. The check
// box counts on OK as well: 5.2 is stored as ignored although the user accepted it.
TEST_F(UpdateFlowTest, AcceptingOpensTheServersPage)
{
    WriteLocalVersion("5.1", server.Url("/check?prod=ZL5"));
    Answer("5.2");
    const int result = Run(u"ZL5 user01", [](CDialogUser& user) {
        // Set before the click, because the click ends the dialog.
        user.SetCheck(1001, BST_CHECKED);
        user.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shell.Opened(), std::vector<std::u16string>{u"http://h/dl"});
    EXPECT_EQ(folder.Read(u"Revisko.ini"), "[property]\nnotify_ignore_version=5.2\n");
}

TEST_F(UpdateFlowTest, UnreachableServer)
{
    // Nothing listens on the port: the run ends silently, and a forced run says the product is up to
    // date, whatever an earlier answer file said.
    WriteLocalVersion("5.1", "http://127.0.0.1:" + std::to_string(TestHttpServer::ClosedPort()) + "/check?p=1");
    // A well-formed answer with a version above 5.1: if it were read, the first run would show a
    // notice and the second would offer the update.
    folder.Write(u"tmp.txt", R"({"ver":"9.9","url":"http://stale","msg":"stale"})");
    EXPECT_EQ(RunAndCancel(u"ZL5 user01"), 0);
    EXPECT_FALSE(notice.shown);
    EXPECT_EQ(RunAndCancel(u"ZL5 user01 force"), IDCANCEL);
    EXPECT_TRUE(notice.shown);
    EXPECT_FALSE(notice.okVisible);
    ASSERT_FALSE(notice.texts.empty());
    EXPECT_EQ(notice.texts[0], u"Zelva は最新の状態です。");
}

TEST_F(UpdateFlowTest, SilentServerEndsAtTheTimeout)
{
    // The server accepts the connection, so the total limit of 300 ms ends the run, not the 2000
    // ms allowed for connecting. The old limits come back when quick goes out of scope.
    ShortTimeouts quick(2000, 300);
    TestHttpServer silent(TestHttpServer::Mode::Silent);
    WriteLocalVersion("5.1", silent.Url("/check?p=1"));
    EXPECT_EQ(RunAndCancel(u"ZL5 user01"), 0);
    EXPECT_FALSE(notice.shown);
    // One request shows that the query did go out and was not repeated after the time-out.
    EXPECT_EQ(silent.Requests().size(), 1u);
}

TEST_F(UpdateFlowTest, MalformedSettingsFileIsReportedAndIgnored)
{
    WriteLocalVersion("5.1", server.Url("/check?p=1"));
    Answer("5.2");
    // The second line alone would suppress the notice for 5.2. The broken third line makes the
    // whole file count for nothing, the valid key included.
    folder.Write(u"Revisko.ini", "[property]\nnotify_ignore_version=5.2\nthis line is no key\n");
    EXPECT_EQ(RunAndCancel(u"ZL5 user01"), IDCANCEL);
    ASSERT_EQ(GetMessageBoxLog().size(), 1u);
    EXPECT_EQ(Utf16(GetMessageBoxLog()[0].text), folder.Path().str() + u"/Revisko.ini file format is incorrect.");
    EXPECT_EQ(GetMessageBoxLog()[0].type, (UINT)MB_OK);
    // The version counts as not ignored.
    EXPECT_TRUE(notice.shown);
    EXPECT_EQ(notice.check, BST_UNCHECKED);
}

TEST_F(UpdateFlowTest, MessyAnswersNeverShowANewerVersion)
{
    WriteLocalVersion("5.1", server.Url("/check?p=1"));
    // Two of the bodies name a version above 5.1 in a form that does not count: 5.2 as a number
    // instead of a string, and "6" without a minor number.
    const std::string answers[] = {
        "", "<html>Service Unavailable</html>", "{\"ver\":", "{\"ver\":5.2}", "{\"ver\":\"6\"}", "\xFF\xFE\x00garbage",
    };
    for (const std::string& body : answers) {
        SCOPED_TRACE(body);
        // The status stays 200, so it is the body alone that has to be turned down.
        server.SetAnswer(200, body);
        EXPECT_EQ(RunAndCancel(u"ZL5 user01"), 0);
        EXPECT_FALSE(notice.shown);
    }
}

} // namespace
