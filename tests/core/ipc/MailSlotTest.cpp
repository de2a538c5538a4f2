// The mail-slot sender: the message's bytes as a receiver in this test reads them, texts too long for the
// message buffer, no receiver, and the reading side with messages of every size.
#include "core/ipc/MailSlot.h"

#include "platform/ipc/MailSlot.h"
#include "tests/support/TestRuntimeFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kSlot[] = "\\\\.\\mailslot\\ZELVA5_TO_VELDOR_DATA192.168.0.5";

// The widened form of a text: each byte then a zero.
std::string Units(const std::string& text)
{
    std::string units;
    for (char byte : text) {
        units.push_back(byte);
        units.push_back('\0');
    }
    return units;
}

std::string LengthWord(int value)
{
    return std::string{(char)(value & 0xFF), (char)((value >> 8) & 0xFF), 0, 0};
}

class MailSlotTest : public ::testing::Test {
protected:
    void SetUp() override { m_receiver = CreateMailslotA(kSlot, 0, 0, nullptr); }
    void TearDown() override { CloseHandle(m_receiver); }

    // The next message the receiver holds; empty when none.
    std::string Received()
    {
        char buffer[2048];
        DWORD read = 0;
        return ReadFile(m_receiver, buffer, sizeof buffer, &read, nullptr) ? std::string(buffer, read) : std::string();
    }

    TestRuntimeFolder m_folder;
    HANDLE m_receiver = nullptr;
    CMailSlot m_sender;
};

TEST_F(MailSlotTest, SendsTheTwoTextsWidenedByteByByte)
{
    ASSERT_NE(m_receiver, INVALID_HANDLE_VALUE);
    const std::string path = "C:\\ZELVA\\tmpZL5.xml_";   // 20 bytes
    ASSERT_EQ(m_sender.SendData(kSlot, "ZELVA5_XML", path.c_str()), 1);
    const std::string message = Received();
    ASSERT_EQ(message.size(), 68u);
    EXPECT_EQ(message.substr(0, 4), LengthWord(20));
    EXPECT_EQ(message.substr(4, 20), Units("ZELVA5_XML"));
    EXPECT_EQ(message.substr(24, 4), LengthWord(40));
    EXPECT_EQ(message.substr(28, 40), Units(path));

    const struct {
        const char* text1;
        const char* text2;
        std::string expected;
    } cases[] = {
        // An empty second text: the message ends with its length word 0.
        {"ZELVA5_XML", "", LengthWord(20) + Units("ZELVA5_XML") + LengthWord(0)},
        // A double-byte character: two units, length word 4.
        {"あ", "x", LengthWord(4) + Units("あ") + LengthWord(2) + Units("x")},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(m_sender.SendData(kSlot, c.text1, c.text2), 1) << c.text1;
        EXPECT_EQ(Received(), c.expected) << c.text1;
    }
}

TEST_F(MailSlotTest, TextsTooLongForTheMessageAreRefused)
{
    // 186 bytes together fill the 380-byte message; one more is refused and nothing is sent.
    const std::string path176(176, 'p');
    ASSERT_EQ(m_sender.SendData(kSlot, "ZELVA5_XML", path176.c_str()), 1);
    EXPECT_EQ(Received().size(), 380u);
    EXPECT_EQ(m_sender.SendData(kSlot, "ZELVA5_XML", (path176 + "p").c_str()), 0);
    EXPECT_EQ(m_sender.SendData(kSlot, std::string(300, 'a').c_str(), ""), 0);
    EXPECT_EQ(Received(), "");

    char buffer[CMailSlot::nMessageBytes];
    EXPECT_EQ(m_sender.ConvertMoji("ZELVA5_XML", (path176 + "p").c_str(), buffer), 0);
    EXPECT_EQ(m_sender.ConvertMoji("ab", "c", buffer), 14);
}

TEST_F(MailSlotTest, NoReceiverNothingSent)
{
    CloseHandle(m_receiver);
    m_receiver = nullptr;
    EXPECT_EQ(m_sender.SendData(kSlot, "ZELVA5_XML", "path"), 0);
    EXPECT_EQ(m_sender.SendData("not a slot name", "ZELVA5_XML", "path"), 0);
}

TEST_F(MailSlotTest, ReadsMessagesAndRefusesThoseOverItsBuffer)
{
    CMailSlot reader;
    const char* own = "\\\\.\\mailslot\\OWN";
    int size = -5;
    EXPECT_EQ(reader.ReadData(size), -1);   // no slot yet
    ASSERT_EQ(reader.SlotOpen(own), 1);
    ASSERT_EQ(reader.SlotOpen(own), 1);     // the slot held so far is closed first
    EXPECT_EQ(reader.ReadData(size), -1);   // nothing waits
    EXPECT_EQ(size, -5);

    ASSERT_EQ(m_sender.SendData(own, "ZELVA5_XML", "a"), 1);
    HANDLE writer = CreateFileA(own, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    const std::string tooLong(1025, 'z');
    const std::string largest(1024, 'y');
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(writer, tooLong.data(), (DWORD)tooLong.size(), &written, nullptr));
    ASSERT_TRUE(WriteFile(writer, largest.data(), (DWORD)largest.size(), &written, nullptr));
    CloseHandle(writer);

    EXPECT_EQ(reader.ReadData(size), 2);
    EXPECT_EQ(size, 30);
    EXPECT_EQ(reader.ReadData(size), -1);   // 1025 bytes: refused and taken off
    EXPECT_EQ(reader.ReadData(size), 0);    // the message behind it is still read
    EXPECT_EQ(size, 1024);
    EXPECT_EQ(reader.ReadData(size), -1);
}

} // namespace
