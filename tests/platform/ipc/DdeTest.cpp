// The DDE library: string and data handles, conversations with a server on another thread over the
// service's socket, advise data through the message pump, and the time-outs and refusals of a server
// that answers late, wrongly or not at all.
#include "platform/ipc/Dde.h"

#include "platform/window/Window.h"
#include "tests/platform/ipc/DdeServerThread.h"
#include "tests/support/RawDdeServer.h"
#include "tests/support/TestRuntimeFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the client's callback received.
struct ClientRecord {
    std::vector<std::string> advice;
    int disconnects = 0;
    // Set to 1 by each advice and never cleared by the callback. The tests hand its address to
    // DdeWaitForAdvise, so a test that waits a second time must put it back to 0 itself.
    int flag = 0;
};
// The callback gets no pointer to the fixture, so it finds the running test's record here. SetUp
// sets it before DdeInitialize and TearDown clears it after DdeUninitialize, so a callback made
// during either call still has a record.
ClientRecord* g_record = nullptr;

// Records advice and disconnects; every other type, and any call while no record is set, is
// answered with null.
HDDEDATA ClientCallback(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA data, ULONG_PTR, ULONG_PTR)
{
    if (type == XTYP_ADVDATA && g_record) {
        DWORD size = 0;
        const BYTE* bytes = DdeAccessData(data, &size);
        // Built from pointer and size, because advice may hold zeros inside and need not end with
        // one.
        g_record->advice.emplace_back((const char*)bytes, size);
        g_record->flag = 1;
        // For advice the return value is not a data handle but the acknowledgement flag, hence the
        // cast through an integer.
        return (HDDEDATA)(uintptr_t)DDE_FACK;
    }
    if (type == XTYP_DISCONNECT && g_record)
        ++g_record->disconnects;
    return nullptr;
}

// Each test gets a client instance and the three handles that name the test server's item. The
// conversation stays null until the test connects, and Transact works on whatever m_conversation
// holds then.
class DdeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_record = &m_record;
        ASSERT_EQ(DdeInitialize(&m_instance, ClientCallback, APPCMD_CLIENTONLY, 0), (UINT)DMLERR_NO_ERROR);
        m_service = DdeCreateStringHandle(m_instance, "TestService", CP_WINANSI);
        m_topic = DdeCreateStringHandle(m_instance, "TestTopic", CP_WINANSI);
        m_item = DdeCreateStringHandle(m_instance, "Item", CP_WINANSI);
    }
    void TearDown() override
    {
        DdeUninitialize(m_instance);
        // Neither limit belongs to an instance, so a short one set by a test would carry over into
        // the next test if it were not reset here.
        DdeSetConnectTimeout(0);
        DdeSetAdviseWaitLimit(0);
        g_record = nullptr;
    }

    // Sends exactly data.size() bytes, so a caller that wants the terminating zero sent counts it
    // in: std::string("GO", 3) is G, O and a zero. Executes pass a null item. Null comes back on
    // failure, with the reason left for DdeGetLastError; a handle returned for a request is the
    // caller's to free.
    HDDEDATA Transact(const std::string& data, HSZ item, UINT type, DWORD timeout = 5000)
    {
        DWORD result = 0;
        return DdeClientTransaction((BYTE*)data.data(), (DWORD)data.size(), m_conversation, item, CF_TEXT, type,
                                    timeout, &result);
    }

    TestRuntimeFolder m_folder;
    ClientRecord m_record;
    DWORD m_instance = 0;
    HSZ m_service = nullptr;
    HSZ m_topic = nullptr;
    HSZ m_item = nullptr;
    HCONV m_conversation = nullptr;
};

TEST_F(DdeTest, StringHandlesAreOnePerTextWhateverItsCase)
{
    // Differs from SetUp's text only in case, so it gives the same handle, which now counts two
    // creates.
    HSZ upper = DdeCreateStringHandle(m_instance, "TESTTOPIC", CP_WINANSI);
    EXPECT_EQ(upper, m_topic);
    char text[6];
    // Without a buffer the call only tells the length, 9 characters for "TestTopic", not counting
    // the zero.
    EXPECT_EQ(DdeQueryString(m_instance, m_topic, nullptr, 0, CP_WINANSI), 9u);
    // Six bytes hold five characters and the terminating zero, so the text is cut to "TestT" and
    // the result is 5.
    EXPECT_EQ(DdeQueryString(m_instance, m_topic, text, sizeof text, CP_WINANSI), 5u);
    EXPECT_STREQ(text, "TestT");

    // Each create counts: the handle lives until the last free.
    EXPECT_TRUE(DdeFreeStringHandle(m_instance, upper));
    EXPECT_EQ(DdeQueryString(m_instance, m_topic, nullptr, 0, CP_WINANSI), 9u);
    // The second free matches SetUp's create and ends the handle: the query then finds no text and
    // a third free is refused.
    EXPECT_TRUE(DdeFreeStringHandle(m_instance, m_topic));
    EXPECT_EQ(DdeQueryString(m_instance, m_topic, nullptr, 0, CP_WINANSI), 0u);
    EXPECT_FALSE(DdeFreeStringHandle(m_instance, m_topic));

    EXPECT_EQ(DdeCreateStringHandle(m_instance, "", CP_WINANSI), nullptr);
    // 255 characters is the longest text a handle can have; 256 is one over.
    EXPECT_EQ(DdeCreateStringHandle(m_instance, std::string(256, 'n').c_str(), CP_WINANSI), nullptr);
    EXPECT_EQ(DdeGetLastError(m_instance), (UINT)DMLERR_INVALIDPARAMETER);
    // Reading the error also clears it, so a second read reports none.
    EXPECT_EQ(DdeGetLastError(m_instance), (UINT)DMLERR_NO_ERROR);
}

TEST_F(DdeTest, DataHandlesCopyWithinTheirBytes)
{
    BYTE source[] = {'A', 'B', 'C'};
    // Three bytes placed at offset 2 make a block of 2 + 3 = 5 bytes, the first two zero.
    HDDEDATA data = DdeCreateDataHandle(m_instance, source, 3, 2, nullptr, CF_TEXT, 0);
    EXPECT_EQ(DdeGetData(data, nullptr, 0, 0), 5u);
    BYTE copy[8] = {};
    EXPECT_EQ(DdeGetData(data, copy, 4, 0), 4u);
    EXPECT_EQ(std::string((const char*)copy, 4), std::string("\0\0AB", 4));
    // The copy stops at the end of the data: from offset 4 only the C is left, however large the
    // buffer. Offset 6 lies past the five bytes and gives nothing.
    EXPECT_EQ(DdeGetData(data, copy, sizeof copy, 4), 1u);
    EXPECT_EQ(DdeGetData(data, copy, sizeof copy, 6), 0u);
    DWORD size = 0;
    EXPECT_NE(DdeAccessData(data, &size), nullptr);
    EXPECT_EQ(size, 5u);
    EXPECT_TRUE(DdeFreeDataHandle(data));
    // A freed handle is recognised as such: a second free and an access both fail.
    EXPECT_FALSE(DdeFreeDataHandle(data));
    EXPECT_EQ(DdeAccessData(data, &size), nullptr);
}

TEST_F(DdeTest, NoServerNoConversation)
{
    EXPECT_EQ(DdeConnect(m_instance, m_service, m_topic, nullptr), nullptr);
    EXPECT_EQ(DdeGetLastError(m_instance), (UINT)DMLERR_NO_CONV_ESTABLISHED);
}

TEST_F(DdeTest, TransactionsWithAServerOfAnotherThread)
{
    DdeServerThread server;
    ASSERT_TRUE(server.Registered());
    HSZ otherTopic = DdeCreateStringHandle(m_instance, "Other", CP_WINANSI);
    // The service runs, but a topic it does not serve is refused just as a missing server is.
    EXPECT_EQ(DdeConnect(m_instance, m_service, otherTopic, nullptr), nullptr);
    m_conversation = DdeConnect(m_instance, m_service, m_topic, nullptr);
    ASSERT_NE(m_conversation, nullptr);

    EXPECT_NE(Transact(std::string("GO", 3), nullptr, XTYP_EXECUTE), nullptr);
    EXPECT_EQ(Transact(std::string("REFUSE", 7), nullptr, XTYP_EXECUTE), nullptr);
    EXPECT_EQ(DdeGetLastError(m_instance), (UINT)DMLERR_NOTPROCESSED);
    EXPECT_NE(Transact(std::string("text\0", 5), m_item, XTYP_POKE), nullptr);

    // The server answers with the text it kept from the poke above, so the poke has to come first.
    HDDEDATA requested = Transact("", m_item, XTYP_REQUEST);
    ASSERT_NE(requested, nullptr);
    DWORD size = 0;
    const BYTE* bytes = DdeAccessData(requested, &size);
    EXPECT_EQ(std::string((const char*)bytes, size), std::string("text\0", 5));
    DdeFreeDataHandle(requested);
    EXPECT_EQ(Transact("", otherTopic, XTYP_REQUEST), nullptr);   // an item the server does not have

    server.Stop();
    // The log is read after Stop, when the server's thread can add nothing more. The refused
    // execute is in it too, while the requests and the refused connect leave no entry.
    const std::vector<std::string> expected{"EXECUTE " + std::string("GO", 3), "EXECUTE " + std::string("REFUSE", 7),
                                            "POKE " + std::string("text\0", 5)};
    EXPECT_EQ(server.Log(), expected);
}

TEST_F(DdeTest, AdviseDataArrivesThroughThePumpWithItsOwnLength)
{
    // Advice without a terminating zero reaches the callback as exactly its bytes.
    DdeServerThread server(std::string("  blank\0tail", 12));
    m_conversation = DdeConnect(m_instance, m_service, m_topic, nullptr);
    ASSERT_NE(m_conversation, nullptr);
    ASSERT_NE(Transact("", m_item, XTYP_ADVSTART), nullptr);
    ASSERT_NE(Transact(std::string("ADVISE", 7), nullptr, XTYP_EXECUTE), nullptr);
    EXPECT_TRUE(m_record.advice.empty());   // not before the client takes its messages
    EXPECT_TRUE(DdeWaitForAdvise(m_instance, &m_record.flag));
    // Twelve bytes: two blanks, "blank", a zero and "tail". A callback that stopped at the zero
    // would keep only seven.
    EXPECT_EQ(m_record.advice, std::vector<std::string>{std::string("  blank\0tail", 12)});

    EXPECT_NE(Transact("", m_item, XTYP_ADVSTOP), nullptr);
    EXPECT_EQ(Transact("", m_item, XTYP_ADVSTOP), nullptr);   // no loop left to stop
    // Still 1 from the first advice; the next wait could not tell old from new without this.
    m_record.flag = 0;
    ASSERT_NE(Transact(std::string("ADVISE", 7), nullptr, XTYP_EXECUTE), nullptr);
    // This wait has to run out, since the loop is stopped and no advice comes, so its limit is
    // short.
    DdeSetAdviseWaitLimit(100);
    EXPECT_FALSE(DdeWaitForAdvise(m_instance, &m_record.flag));
    EXPECT_EQ(m_record.advice.size(), 1u);
}

TEST_F(DdeTest, WaitForAdviseEndsWhenTheServerEndsOrQuitArrives)
{
    DdeServerThread server;
    m_conversation = DdeConnect(m_instance, m_service, m_topic, nullptr);
    ASSERT_NE(m_conversation, nullptr);
    DdeSetAdviseWaitLimit(30000);   // only a guard: neither wait below needs it
    PostQuitMessage(3);
    // The wait takes the quit message off the queue, gives up and posts it again, so that the
    // caller's own message loop still ends with exit code 3.
    EXPECT_FALSE(DdeWaitForAdvise(m_instance, &m_record.flag));
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));   // the quit is there again for the caller
    EXPECT_EQ(msg.message, (UINT)WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);

    server.Stop();
    EXPECT_FALSE(DdeWaitForAdvise(m_instance, &m_record.flag));   // no time-out needed: the server is gone
    EXPECT_EQ(m_record.disconnects, 1);
    // The handle outlives the server, but a transaction on it fails at once as having no
    // conversation.
    EXPECT_EQ(Transact(std::string("GO", 3), nullptr, XTYP_EXECUTE), nullptr);
    EXPECT_EQ(DdeGetLastError(m_instance), (UINT)DMLERR_NO_CONV_ESTABLISHED);
}

TEST_F(DdeTest, ServerThatNeverAnswersEndsInTheTimeOut)
{
    RawDdeServer silent("TestService", RawDdeServer::AcceptConnect);
    m_conversation = DdeConnect(m_instance, m_service, m_topic, nullptr);
    ASSERT_NE(m_conversation, nullptr);
    // Each transaction type reports its own time-out error. All five run on one conversation, so a
    // time-out must leave it usable: otherwise the later ones would report a lost conversation.
    const struct {
        UINT type;
        HSZ item;
        UINT error;
    } cases[] = {
        {XTYP_EXECUTE, nullptr, DMLERR_EXECACKTIMEOUT},  {XTYP_POKE, m_item, DMLERR_POKEACKTIMEOUT},
        {XTYP_REQUEST, m_item, DMLERR_DATAACKTIMEOUT},   {XTYP_ADVSTART, m_item, DMLERR_ADVACKTIMEOUT},
        {XTYP_ADVSTOP, m_item, DMLERR_UNADVACKTIMEOUT},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Transact(std::string("x", 2), c.item, c.type, 50), nullptr) << c.type;
        EXPECT_EQ(DdeGetLastError(m_instance), c.error) << c.type;
    }
}

TEST_F(DdeTest, ServerThatNeverAcceptsTheConnectEndsInTheConnectTimeOut)
{
    // The empty reply sends nothing back: the socket takes the connection, but the connect is
    // never answered. The client sees the same error as with no server at all.
    RawDdeServer silent("TestService", [](const DdeFrame&) { return std::string(); });
    DdeSetConnectTimeout(50);
    EXPECT_EQ(DdeConnect(m_instance, m_service, m_topic, nullptr), nullptr);
    EXPECT_EQ(DdeGetLastError(m_instance), (UINT)DMLERR_NO_CONV_ESTABLISHED);
}

TEST_F(DdeTest, ALateReplyIsNotTakenForTheNextOne)
{
    // The first request's refusal comes after its time-out, just before the second request's
    // acknowledgement: the second must see its own answer.
    RawDdeServer late("TestService", [](const DdeFrame& frame) {
        if (frame.kind == kDdeFrameConnect)
            return RawDdeServer::Reply(frame.serial, 1);
        // Serial 1 is the first request; leaving it unanswered makes the client time out.
        if (frame.serial == 1)
            return std::string();
        // Both replies go out together, the refusal of serial 1 ahead. A client that took the
        // first reply to arrive would see the second request refused; matching the serial skips
        // it.
        return RawDdeServer::Reply(1, 0) + RawDdeServer::Reply(frame.serial, 1, "second");
    });
    m_conversation = DdeConnect(m_instance, m_service, m_topic, nullptr);
    ASSERT_NE(m_conversation, nullptr);
    EXPECT_EQ(Transact("", m_item, XTYP_REQUEST, 50), nullptr);
    HDDEDATA second = Transact("", m_item, XTYP_REQUEST);
    ASSERT_NE(second, nullptr);
    DWORD size = 0;
    EXPECT_EQ(std::string((const char*)DdeAccessData(second, &size), 6), "second");
    DdeFreeDataHandle(second);
}

TEST_F(DdeTest, AFrameThatBreaksTheLayoutEndsTheConversation)
{
    RawDdeServer broken("TestService", [](const DdeFrame& frame) {
        if (frame.kind == kDdeFrameConnect)
            return RawDdeServer::Reply(frame.serial, 1);
        // The length is given because the bytes hold zeros, at which a plain literal would be cut.
        return std::string("\x03\x00\x00\x00garbage", 11);
    });
    m_conversation = DdeConnect(m_instance, m_service, m_topic, nullptr);
    ASSERT_NE(m_conversation, nullptr);
    // The long time-out is not meant to be reached: the bad frame itself ends the conversation,
    // and the error is a lost conversation instead of an execute time-out.
    EXPECT_EQ(Transact(std::string("x", 2), nullptr, XTYP_EXECUTE, 60000), nullptr);
    EXPECT_EQ(DdeGetLastError(m_instance), (UINT)DMLERR_NO_CONV_ESTABLISHED);
}

TEST_F(DdeTest, AServiceIsServedOnceAndALeftSocketIsReplaced)
{
    {
        DdeServerThread first;
        ASSERT_TRUE(first.Registered());
        // The first server is still alive here, so its socket may not be taken over.
        DdeServerThread second;
        EXPECT_FALSE(second.Registered());
    }
    // A socket file whose server ended without removing it.
    {
        RawDdeServer gone("TestService", [](const DdeFrame&) { return std::string(); });
    }
    // The socket file is still there but nobody listens on it, so registering replaces it.
    DdeServerThread again;
    EXPECT_TRUE(again.Registered());
}

} // namespace
