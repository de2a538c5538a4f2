// Mail slots as datagram sockets: messages whole and in order, a buffer too small for the next message,
// slots nobody made, names that differ only in case or hold path characters, and sockets left behind.
#include "platform/ipc/MailSlot.h"

#include "platform/ipc/RuntimeFolder.h"
#include "tests/support/TestRuntimeFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const char kSlot[] = "\\\\.\\mailslot\\TEST_SLOT";

// True only when the slot opened, the whole message was written and the handle closed.
bool Send(const char* slotName, const std::string& message)
{
    HANDLE writer = CreateFileA(slotName, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (writer == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL wrote = WriteFile(writer, message.data(), (DWORD)message.size(), &written, nullptr);
    // CloseHandle stands first so that the handle is closed even when the write failed.
    return CloseHandle(writer) && wrote && written == message.size();
}

TEST(MailSlot, MessagesArriveWholeAndInOrder)
{
    // Declared before any slot, since the slots' sockets are made in this folder.
    TestRuntimeFolder folder;
    HANDLE slot = CreateMailslotA(kSlot, 0, 0, nullptr);
    ASSERT_NE(slot, INVALID_HANDLE_VALUE);
    DWORD nextSize = 0;
    DWORD count = 0;
    ASSERT_TRUE(GetMailslotInfo(slot, nullptr, &nextSize, &count, nullptr));
    // An empty slot has its own value here, because 0 is the size of a waiting empty message.
    EXPECT_EQ(nextSize, MAILSLOT_NO_MESSAGE);
    EXPECT_EQ(count, 0u);

    // The slot's name is taken without regard to case.
    ASSERT_TRUE(Send("\\\\.\\MAILSLOT\\test_slot", "first"));
    ASSERT_TRUE(Send(kSlot, ""));
    ASSERT_TRUE(Send(kSlot, std::string(3000, 'z')));
    ASSERT_TRUE(GetMailslotInfo(slot, nullptr, &nextSize, &count, nullptr));
    // The size is that of the next message alone, the 5 bytes of "first", while the count covers
    // all three, the empty one included.
    EXPECT_EQ(nextSize, 5u);
    EXPECT_EQ(count, 3u);

    char buffer[4096];
    DWORD read = 0;
    EXPECT_FALSE(ReadFile(slot, buffer, 4, &read, nullptr));   // too small: the message stays
    ASSERT_TRUE(ReadFile(slot, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(std::string(buffer, read), "first");
    ASSERT_TRUE(ReadFile(slot, buffer, sizeof buffer, &read, nullptr));
    // A read that succeeds with 0 bytes is the empty message; a slot with nothing waiting makes
    // the read fail instead.
    EXPECT_EQ(read, 0u);
    ASSERT_TRUE(ReadFile(slot, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(std::string(buffer, read), std::string(3000, 'z'));
    EXPECT_FALSE(ReadFile(slot, buffer, sizeof buffer, &read, nullptr));   // read time-out 0: none waits

    EXPECT_TRUE(CloseHandle(slot));
    EXPECT_FALSE(CloseHandle(slot));
    EXPECT_FALSE(Send(kSlot, "after"));   // nobody reads any more
}

TEST(MailSlot, OnlyExistingMailSlotsOpenForWriting)
{
    TestRuntimeFolder folder;
    // In turn: a slot not made yet, a pipe, a name without the prefix, the prefix without a name,
    // and an empty name.
    const char* names[] = {kSlot, "\\\\.\\pipe\\TEST_SLOT", "TEST_SLOT", "\\\\.\\mailslot\\", ""};
    for (const char* name : names)
        EXPECT_EQ(CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
                  INVALID_HANDLE_VALUE)
            << name;
    EXPECT_EQ(CreateFileA(nullptr, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
}

TEST(MailSlot, NamesStayInsideTheRuntimeFolder)
{
    TestRuntimeFolder folder;
    // Without the escapes this is \\.\mailslot\..\..\a/b c, which as a plain path would climb out
    // of the folder.
    const char* name = "\\\\.\\mailslot\\..\\..\\a/b c";
    HANDLE slot = CreateMailslotA(name, 0, 0, nullptr);
    ASSERT_NE(slot, INVALID_HANDLE_VALUE);
    // Backslash, slash and blank become %5C, %2F and %20. The dots stay, harmless without a
    // separator, and follow the dot of the "mailslot." prefix.
    EXPECT_TRUE(std::filesystem::exists(folder.Folder() + "/mailslot...%5C..%5Ca%2Fb%20c"));
    EXPECT_TRUE(Send(name, "in"));
    CloseHandle(slot);
    // Closing the slot removes its socket file.
    EXPECT_FALSE(std::filesystem::exists(folder.Folder() + "/mailslot...%5C..%5Ca%2Fb%20c"));
    // A name too long for a socket address makes no slot.
    EXPECT_EQ(CreateMailslotA(("\\\\.\\mailslot\\" + std::string(200, 'n')).c_str(), 0, 0, nullptr),
              INVALID_HANDLE_VALUE);
}

TEST(MailSlot, ALiveSlotIsKeptAndALeftSocketReplaced)
{
    TestRuntimeFolder folder;
    HANDLE slot = CreateMailslotA(kSlot, 0, 0, nullptr);
    ASSERT_NE(slot, INVALID_HANDLE_VALUE);
    // The first slot still has a reader, so a second one of the same name is refused.
    EXPECT_EQ(CreateMailslotA(kSlot, 0, 0, nullptr), INVALID_HANDLE_VALUE);
    CloseHandle(slot);

    // A socket file whose reader ended without removing it.
    sockaddr_un address;
    // Must give the same path that CreateMailslotA uses for kSlot, or the leftover would not stand
    // in the slot's way.
    ASSERT_TRUE(IpcSocketAddress(IpcSocketPath("mailslot.", "TEST_SLOT"), address));
    const int left = socket(AF_UNIX, SOCK_DGRAM, 0);
    ASSERT_EQ(bind(left, (const sockaddr*)&address, sizeof address), 0);
    // Closing a bound Unix socket leaves its file behind, as a reader that was killed would.
    close(left);
    // The file alone is not enough to open the slot for writing: there must be a reader behind it.
    EXPECT_FALSE(Send(kSlot, "nobody"));
    slot = CreateMailslotA(kSlot, 0, 0, nullptr);
    ASSERT_NE(slot, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(Send(kSlot, "again"));
    CloseHandle(slot);
}

TEST(MailSlot, MessagesOverTheSlotsLimitAreDropped)
{
    TestRuntimeFolder folder;
    HANDLE slot = CreateMailslotA(kSlot, 8, 0, nullptr);
    // One byte over the limit of 8: the writer is told of success all the same, and the message
    // never shows up in the slot.
    ASSERT_TRUE(Send(kSlot, "123456789"));
    ASSERT_TRUE(Send(kSlot, "12345678"));
    DWORD nextSize = 0;
    DWORD count = 0;
    ASSERT_TRUE(GetMailslotInfo(slot, nullptr, &nextSize, &count, nullptr));
    // Only the message of exactly 8 bytes is left, so the limit itself is still allowed.
    EXPECT_EQ(nextSize, 8u);
    EXPECT_EQ(count, 1u);
    CloseHandle(slot);
}

} // namespace
