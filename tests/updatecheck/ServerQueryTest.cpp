// The version query against a test server on 127.0.0.1: the request it sends, the answers it reads,
// and transfers that fail or never finish.
#include "updatecheck/ReviskoConfig.h"
#include "updatecheck/ServerQuery.h"

#include "ProgramFolder.h"
#include "ShortTimeouts.h"
#include "TestHttpServer.h"

#include <gtest/gtest.h>

#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the version query against a local server and checks both ends: the request as the server
// recorded it, and the UpdateInfo fields and answer file tmp.txt on the client side. Each test
// that queries first creates a ProgramFolder, because the answer file is read and written there.
// Several tests plant an old tmp.txt or a partial body with a version in it, so a query that
// wrongly read it would show that version.
std::string ExpectedAuthorization()
{
    return "Basic " + Base64((CStringW(Revisko::kQueryUser) + u":" + Revisko::kQueryPassword).ToUtf8());
}

// The tests expect true even when the transfer fails, so a failed query shows only in the empty
// fields of the answer.
bool Query(UpdateInfo& server, const std::string& url, const CStringW& userId)
{
    return QueryServer(server, CStringW::FromUtf8(url), Revisko::kQueryUser, Revisko::kQueryPassword, userId);
}

// Runs without ShortTimeouts and sees the process's current values, 10 and 30 seconds, so it also
// depends on other tests having put theirs back.
TEST(ServerQueryTest, DefaultTimeouts)
{
    EXPECT_EQ(GetTransferTimeouts().connectMs, 10000);
    EXPECT_EQ(GetTransferTimeouts().totalMs, 30000);
}

struct RequestCase {
    const char16_t* userId;
    const char* target;
};

// The id is escaped byte by byte after conversion to Shift-JIS. In "a b&c=d/e" the & becomes %26,
// so it cannot start a new parameter, while the unreserved characters -._~ pass unchanged. U+30BE
// is the bytes 83 5D; the second is "]" in ASCII and is escaped too.
const RequestCase kRequestCases[] = {
    {u"user01", "/check?prod=ZL5&sky=user01"},
    {u"a b&c=d/e", "/check?prod=ZL5&sky=a%20b%26c%3Dd%2Fe"},
    {u"-._~", "/check?prod=ZL5&sky=-._~"},
    {u"\u30be", "/check?prod=ZL5&sky=%83%5D"}, // the id's Shift-JIS bytes
    {u"", "/check?prod=ZL5&sky="},
};

TEST(ServerQueryTest, RequestPathAndCredentials)
{
    ProgramFolder folder;
    TestHttpServer server;
    server.SetAnswer(200, R"({"ver":"1.0"})");
    for (const RequestCase& c : kRequestCases) {
        SCOPED_TRACE(c.target);
        UpdateInfo answer;
        // The server keeps its requests over the whole loop, so each case is judged by the growth
        // of the list.
        size_t before = server.Requests().size();
        EXPECT_TRUE(Query(answer, server.Url("/check?prod=ZL5"), c.userId));
        std::vector<TestHttpServer::Request> requests = server.Requests();
        // Must stop the test on failure: back() on an empty list would be undefined.
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(requests.back().method, "GET");
        EXPECT_EQ(requests.back().target, c.target);
        EXPECT_EQ(requests.back().headers["authorization"], ExpectedAuthorization());
        EXPECT_EQ(answer.ver.ToUtf8(), "1.0");
    }
}

// The four texts are the expected fields; an empty one means the body gives no usable string for
// that key.
struct AnswerCase {
    const char* name;
    int status;
    std::string body;
    const char16_t* msg;
    const char16_t* ver;
    const char16_t* url;
    const char16_t* updateType;
};

// The reader keeps what it has finished before an error. In the truncated body ver is complete and
// stays "4.0", while the unclosed msg is left empty. In the garbage case the @ ends the reading,
// so the url behind it is never taken.
const AnswerCase kAnswerCases[] = {
    {"all four keys", 200,
     R"({"msg":"line 1\nline 2","ver":"5.13","url":"http://h/dl","update_type":"necessary"})",
     u"line 1\nline 2", u"5.13", u"http://h/dl", u"necessary"},
    {"Japanese message", 200, "{\"msg\":\"\xE6\x96\xB0\xE7\x89\x88\",\"ver\":\"2.0\"}", u"\u65b0\u7248", u"2.0", u"", u""},
    {"keys at any depth, other keys passed over", 200, R"({"a":[1,{"x":"y"}],"d":{"ver":"3.1"},"z":true})",
     u"", u"3.1", u"", u""},
    {"the last one read wins", 200, R"({"ver":"1.0","ver":"2.0"})", u"", u"2.0", u"", u""},
    {"values that are no strings give empty texts", 200, R"({"ver":1.5,"msg":null,"url":["u"]})", u"", u"", u"", u""},
    {"an error page of plain text", 404, "<html><body>Not Found</body></html>", u"", u"", u"", u""},
    {"an empty answer", 200, "", u"", u"", u"", u""},
    {"a truncated answer keeps what came before", 200, R"({"ver":"4.0","msg":"abc)", u"", u"4.0", u"", u""},
    {"garbage after the keys stops the reading", 200, R"({"ver":"4.0",@,"url":"x"})", u"", u"4.0", u"", u""},
};

TEST(ServerQueryTest, AnswerFields)
{
    ProgramFolder folder;
    TestHttpServer server;
    for (const AnswerCase& c : kAnswerCases) {
        SCOPED_TRACE(c.name);
        server.SetAnswer(c.status, c.body);
        // Fresh for each case, so a field filled by the case before cannot pass for this one's.
        UpdateInfo answer;
        EXPECT_TRUE(Query(answer, server.Url("/q?p=1"), u"u"));
        EXPECT_EQ(answer.msg.str(), std::u16string(c.msg));
        EXPECT_EQ(answer.ver.str(), std::u16string(c.ver));
        EXPECT_EQ(answer.url.str(), std::u16string(c.url));
        EXPECT_EQ(answer.updateType.str(), std::u16string(c.updateType));
        // No body in the table carries a softname, so the query must leave it alone.
        EXPECT_TRUE(answer.softname.IsEmpty());
        // The answer file holds the body as received.
        EXPECT_EQ(folder.Read(u"tmp.txt"), c.body);
    }
}

TEST(ServerQueryTest, UnreachableServerIgnoresAnEarlierAnswerFile)
{
    ProgramFolder folder;
    // Fills all four fields, so each check below would fail if the old file were read.
    folder.Write(u"tmp.txt", R"({"msg":"old","ver":"9.9","url":"http://old","update_type":"necessary"})");
    UpdateInfo answer;
    EXPECT_TRUE(Query(answer, "http://127.0.0.1:" + std::to_string(TestHttpServer::ClosedPort()) + "/q?p=1", u"u"));
    EXPECT_TRUE(answer.ver.IsEmpty());
    EXPECT_TRUE(answer.msg.IsEmpty());
    EXPECT_TRUE(answer.url.IsEmpty());
    EXPECT_TRUE(answer.updateType.IsEmpty());
}

TEST(ServerQueryTest, SilentServerEndsAtTheTimeout)
{
    ProgramFolder folder;
    ShortTimeouts timeouts(2000, 300);
    TestHttpServer server(TestHttpServer::Mode::Silent);
    folder.Write(u"tmp.txt", R"({"ver":"9.9"})");
    UpdateInfo answer;
    const double start = MonotonicSeconds();
    EXPECT_TRUE(Query(answer, server.Url("/q?p=1"), u"u"));
    // The bound is well under the default total of 30 seconds, so passing shows that the shortened
    // limit ended the wait.
    EXPECT_LT(MonotonicSeconds() - start, 10.0);
    // The request did arrive, so the time was spent waiting for the answer and not on connecting.
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(answer.ver.IsEmpty());
}

TEST(ServerQueryTest, AnswerCutByTheTimeoutIsNotRead)
{
    // The part that arrived names a version, but an unfinished transfer counts as no answer.
    ProgramFolder folder;
    ShortTimeouts timeouts(2000, 300);
    TestHttpServer server(TestHttpServer::Mode::Partial);
    // ver is complete in this body. Had the transfer finished, it would be read as in the
    // truncated case of AnswerFields; here the timeout must discard it.
    server.SetAnswer(200, R"({"ver":"9.9","url":"http://partial","msg":"cut here)");
    UpdateInfo answer;
    EXPECT_TRUE(Query(answer, server.Url("/q?p=1"), u"u"));
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(answer.ver.IsEmpty());
    EXPECT_TRUE(answer.url.IsEmpty());
}

TEST(ServerQueryTest, AnswerFileThatCannotBeWritten)
{
    ProgramFolder folder;
    TestHttpServer server;
    server.SetAnswer(200, R"({"ver":"2.0"})");
    // A directory under the file's name cannot be opened for writing even by root, whom permission
    // bits would not stop.
    ASSERT_EQ(mkdir((folder.Path().ToUtf8() + "/tmp.txt").c_str(), 0700), 0);
    UpdateInfo answer;
    EXPECT_TRUE(Query(answer, server.Url("/q?p=1"), u"u"));
    EXPECT_TRUE(answer.ver.IsEmpty());
    // The folder's destructor removes files only, so without this the directory would keep the
    // whole folder in /tmp.
    rmdir((folder.Path().ToUtf8() + "/tmp.txt").c_str());
}

// A link standing under the answer file's name, symbolic or hard, is replaced by the answer file, never
// written through: what it leads to stays as it was, and the answer is read.
TEST(ServerQueryTest, LinkUnderTheAnswerFilesNameIsNotFollowed)
{
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "a hard link" : "a symbolic link");
        // A new folder for each kind of link, since link and symlink fail when the name is already
        // taken.
        ProgramFolder folder;
        TestHttpServer server;
        server.SetAnswer(200, R"({"ver":"2.0"})");
        const std::string elsewhere = folder.Write(u"elsewhere.txt", "kept as it was").ToUtf8();
        const std::string answerFile = folder.Path().ToUtf8() + "/tmp.txt";
        ASSERT_EQ((hard ? link : symlink)(elsewhere.c_str(), answerFile.c_str()), 0);
        UpdateInfo answer;
        EXPECT_TRUE(Query(answer, server.Url("/q?p=1"), u"u"));
        EXPECT_EQ(answer.ver.ToUtf8(), "2.0");
        EXPECT_EQ(folder.Read(u"elsewhere.txt"), "kept as it was");
        struct stat info;
        // lstat looks at the name itself; stat would follow a remaining symbolic link to
        // elsewhere.txt and report a regular file.
        ASSERT_EQ(lstat(answerFile.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        // A hard link still in place would count 2, as tmp.txt and elsewhere.txt would be the same
        // file.
        EXPECT_EQ(info.st_nlink, 1u);
        EXPECT_EQ(folder.Read(u"tmp.txt"), R"({"ver":"2.0"})");
    }
}

TEST(ServerQueryTest, MalformedAddressCountsAsNoAnswer)
{
    ProgramFolder folder;
    // The address is unusable, so a version of "9.9" could come only from this earlier file.
    folder.Write(u"tmp.txt", R"({"ver":"9.9"})");
    UpdateInfo answer;
    EXPECT_TRUE(Query(answer, "not a url at all", u"u"));
    EXPECT_TRUE(answer.ver.IsEmpty());
}

} // namespace
