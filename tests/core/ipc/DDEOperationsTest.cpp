// The DDE client with a program of its own on the other end (the stand-in for the anchor design
// program), and with hand-made servers that answer nothing, too much or data of odd shapes.
#include "core/ipc/DDEOperations.h"

#include "platform/window/Window.h"
#include "tests/support/RawDdeServer.h"
#include "tests/support/StaticGuard.h"
#include "tests/support/TestRuntimeFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char kService[] = "VeldorServer";
const char kTopic[] = "VeldorTopic";
const char kItem[] = "SET_TENDON";

// A client named as the anchor exchange names it, set as the callback's client.
class DdeClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_client.SetDDEName(CDDEOperations::nameApplication, "VeldorServerApp");
        m_client.SetDDEName(CDDEOperations::nameWindowClass, "VeldorServerClass");
        m_client.SetDDEName(CDDEOperations::nameService, kService);
        m_client.SetDDEName(CDDEOperations::nameTopic, kTopic);
        m_client.SetDDEName(CDDEOperations::nameRequestItem, "VeldorRequest");
        m_client.SetDDEName(0, kItem);
        m_client.SetDDEName(2, "APPLI_END");
        SetDDEdata(&m_client);
    }
    void TearDown() override
    {
        m_client.DDEterminate();
        SetDDEdata(nullptr);
        DdeSetAdviseWaitLimit(0);
    }

    // DDEinitiate until the server answers, a bounded number of times.
    bool Initiate()
    {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            if (m_client.DDEinitiate())
                return true;
            usleep(10000);
        }
        return false;
    }

    TestRuntimeFolder m_folder;
    CDDEOperations m_client;
};

TEST_F(DdeClientTest, ExchangeWithTheAnchorProgramInAProcessOfItsOwn)
{
    // Slots outside 0-19 and 100-104 change nothing: slot 20 is no item to send on.
    m_client.SetDDEName(20, "SET_TENDON");
    m_client.SetDDEName(99, "VeldorTopic2");
    m_client.DDEcreateProcess(ZELVA_ANCHOR_PEER, " /DDE#4660");
    ASSERT_TRUE(Initiate());

    EXPECT_EQ(m_client.callDDEexecute((char*)"SET_TENDON"), 1);
    char data[] = "アンカー 1 2";
    EXPECT_EQ(m_client.callDDEpoke(0, data), 1);
    EXPECT_EQ(m_client.callDDEpoke(20, data), 0);
    EXPECT_EQ(m_client.callDDEpoke(1, data), 0);   // an empty item: the program has no such item

    std::vector<char> buffer(CDDEOperations::nRequestBytes, 'x');
    EXPECT_EQ(m_client.callDDErequest(0, buffer.data(), -1), 1);
    EXPECT_STREQ(buffer.data(), data);

    ASSERT_EQ(m_client.callDDEstartadvice(0, nullptr), 1);
    DdeSetAdviseWaitLimit(60000);
    m_client.callDDEwaitadvice();
    ASSERT_EQ(m_client.GetAdviceFlag(), 1);
    CString advice("unchanged");
    m_client.callDDEgetadvice(advice);
    EXPECT_EQ(advice, CString("RESULT ") + data);   // blanks around it gone, blanks inside kept
    EXPECT_EQ(m_client.GetAdviceFlag(), 0);
    m_client.callDDEgetadvice(advice);
    EXPECT_EQ(advice, CString("RESULT ") + data);   // no new data: the text stays
    EXPECT_EQ(m_client.callDDEstopadvice(0), 1);

    EXPECT_EQ(m_client.callDDEexecute((char*)"APPLI_END"), 1);
    // The program ends: its service goes away.
    const std::string socket = m_folder.Folder() + "/dde.veldorserver";
    for (int wait = 0; wait < 1000 && std::filesystem::exists(socket); ++wait)
        usleep(10000);
    EXPECT_FALSE(std::filesystem::exists(socket));
    m_client.callDDEwaitadvice();   // returns: nothing stands to send advice any more
    EXPECT_EQ(m_client.GetAdviceFlag(), 0);
}

TEST_F(DdeClientTest, NoServerNoConversationAndNothingLeftBehind)
{
    EXPECT_EQ(m_client.DDEinitiate(), 0);
    EXPECT_EQ(m_client.callDDEexecute((char*)"SET_TENDON"), 0);
    char text[] = "x";
    EXPECT_EQ(m_client.callDDEpoke(0, text), 0);
    m_client.callDDEwaitadvice();   // no conversation: returns at once
    // A program that cannot be started is noticed by the next DDEinitiate only.
    m_client.DDEcreateProcess((m_folder.Folder() + "/missing").c_str(), " /DDE#1");
    EXPECT_EQ(m_client.DDEinitiate(), 0);
}

TEST_F(DdeClientTest, ServerThatNeverAnswersEndsInTheTimeOut)
{
    RawDdeServer silent(kService, RawDdeServer::AcceptConnect);
    ASSERT_TRUE(Initiate());
    char buffer[CDDEOperations::nRequestBytes] = "untouched";
    EXPECT_EQ(m_client.callDDErequest(0, buffer, 50), 0);
    EXPECT_STREQ(buffer, "untouched");
    DdeSetAdviseWaitLimit(50);
    m_client.callDDEwaitadvice();
    EXPECT_EQ(m_client.GetAdviceFlag(), 0);
}

TEST_F(DdeClientTest, EmptyItemSlotIsSentWithoutAnItem)
{
    std::vector<std::string> items;
    RawDdeServer server(kService, [&items](const DdeFrame& frame) {
        if (frame.kind != kDdeFrameConnect)
            items.push_back(frame.name);
        return RawDdeServer::Reply(frame.serial, 1);
    });
    ASSERT_TRUE(Initiate());
    char text[] = "data";
    EXPECT_EQ(m_client.callDDEpoke(5, text), 1);
    EXPECT_EQ(m_client.callDDEpoke(0, text), 1);
    EXPECT_EQ(m_client.callDDEexecute(text), 1);
    m_client.DDEterminate();
    EXPECT_EQ(items, (std::vector<std::string>{"", kItem, ""}));
}

TEST_F(DdeClientTest, RequestedDataIsCutAtTheBuffersSize)
{
    const std::string longText(3000, 'L');
    RawDdeServer server(kService, [&longText](const DdeFrame& frame) {
        if (frame.kind == kDdeFrameConnect)
            return RawDdeServer::Reply(frame.serial, 1);
        if (frame.name == kItem)
            return RawDdeServer::Reply(frame.serial, 1, longText);   // no terminating zero either
        return RawDdeServer::Reply(frame.serial, 1, "ab");
    });
    m_client.SetDDEName(1, "SHORT");
    ASSERT_TRUE(Initiate());
    std::vector<char> buffer(CDDEOperations::nRequestBytes, 'x');
    ASSERT_EQ(m_client.callDDErequest(0, buffer.data(), -1), 1);
    EXPECT_EQ(std::string(buffer.data()), longText.substr(0, CDDEOperations::nRequestBytes - 1));
    ASSERT_EQ(m_client.callDDErequest(1, buffer.data(), -1), 1);
    EXPECT_STREQ(buffer.data(), "ab");
}

TEST_F(DdeClientTest, AdviceTextEndsAtItsZeroOrItsLength)
{
    const struct {
        std::string sent;
        const char* received;
    } cases[] = {
        {"  RESULT a b \t", "RESULT a b"},
        {std::string(" one\0two ", 9), "one"},
        {"", ""},
    };
    size_t next = 0;
    RawDdeServer server(kService, [&](const DdeFrame& frame) {
        std::string answer = RawDdeServer::Reply(frame.serial, 1);
        if (frame.kind == kDdeFrameAdviseStart)
            answer += RawDdeServer::Frame(kDdeFrameAdviseData, 0, 0, kItem, cases[next++].sent);
        return answer;
    });
    ASSERT_TRUE(Initiate());
    DdeSetAdviseWaitLimit(60000);
    for (const auto& c : cases) {
        ASSERT_EQ(m_client.callDDEstartadvice(0, nullptr), 1);
        m_client.callDDEwaitadvice();
        ASSERT_EQ(m_client.GetAdviceFlag(), 1) << c.received;
        CString text("before");
        m_client.callDDEgetadvice(text);
        EXPECT_EQ(text, CString(c.received));
    }
}

TEST_F(DdeClientTest, CallbackAnswersFromTheClientsNames)
{
    RawDdeServer server(kService, RawDdeServer::AcceptConnect);
    ASSERT_TRUE(Initiate());
    DWORD instance = 0;
    ASSERT_EQ(DdeInitialize(&instance, DDECallback, APPCMD_CLIENTONLY, 0), (UINT)DMLERR_NO_ERROR);
    HSZ topic = DdeCreateStringHandle(instance, "veldortopic", CP_WINANSI);
    HSZ request = DdeCreateStringHandle(instance, "VeldorRequest", CP_WINANSI);
    HSZ other = DdeCreateStringHandle(instance, "Other", CP_WINANSI);
    const struct {
        UINT type;
        HSZ hsz1;
        HSZ hsz2;
        uintptr_t answer;
    } cases[] = {
        {XTYP_CONNECT, topic, nullptr, TRUE},      {XTYP_CONNECT, other, nullptr, FALSE},
        {XTYP_ADVSTART, topic, request, TRUE},     {XTYP_ADVSTART, topic, other, FALSE},
        {XTYP_ADVSTART, other, request, FALSE},    {XTYP_EXECUTE, topic, nullptr, DDE_FACK},
        {XTYP_EXECUTE, other, nullptr, 0},         {XTYP_POKE, topic, request, DDE_FACK},
        {XTYP_POKE, topic, other, 0},              {XTYP_ADVSTOP, other, other, 1},
        {XTYP_DISCONNECT, nullptr, nullptr, 1},    {XTYP_REQUEST, topic, request, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ((uintptr_t)DDECallback(c.type, CF_TEXT, nullptr, c.hsz1, c.hsz2, nullptr, 0, 0), c.answer) << c.type;
    // Without a client set, callbacks are ignored.
    SetDDEdata(nullptr);
    EXPECT_EQ(DDECallback(XTYP_CONNECT, 0, nullptr, topic, nullptr, nullptr, 0, 0), nullptr);
    DdeUninitialize(instance);
}

TEST_F(DdeClientTest, NamesAndTheCommandLineAreCutToTheirBuffers)
{
    // A topic past 299 bytes is cut there; the handle of a name past the library's 255 bytes cannot be
    // made and no conversation starts, but nothing overruns.
    m_client.SetDDEName(CDDEOperations::nameTopic, CString(std::string(400, 'T')));
    RawDdeServer server(kService, RawDdeServer::AcceptConnect);
    EXPECT_EQ(m_client.DDEinitiate(), 0);

    // The command line keeps its first 19 bytes: " " and an 18-byte file name.
    const std::string here = std::filesystem::current_path().string();
    ASSERT_EQ(chdir(m_folder.Folder().c_str()), 0);
    m_client.DDEcreateProcess("/usr/bin/touch", " 0123456789abcdefghijklmnop");
    const std::string cut = m_folder.Folder() + "/0123456789abcdefgh";
    for (int wait = 0; wait < 1000 && !std::filesystem::exists(cut); ++wait)
        usleep(10000);
    EXPECT_EQ(chdir(here.c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(cut));
    EXPECT_FALSE(std::filesystem::exists(m_folder.Folder() + "/0123456789abcdefghi"));
}

} // namespace
