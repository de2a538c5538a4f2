// Fuzz target: the reading side of the mail slot (CMailSlot::ReadData) on messages of any size and
// content that another process writes. The input is a list of messages, each a 16-bit little-endian
// length and that many bytes (cut at 4096 bytes and at the end of the input); at most 8 are sent, as
// many as a datagram socket queues by default, then read back one by one.
#include "core/ipc/MailSlot.h"
#include "fuzz/FuzzSupport.h"
#include "platform/ipc/MailSlot.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const char kSlot[] = "\\\\.\\mailslot\\FUZZ";
const size_t kMessagesAtMost = 8;
const size_t kMessageBytesAtMost = 4096;

struct Slot {
    CMailSlot reader;
    HANDLE writer = nullptr;

    Slot()
    {
        // The slot lives in the run's scratch folder, removed at exit.
        const std::string folder = fuzz::ScratchPath("ipc");
        if (mkdir(folder.c_str(), 0700) != 0)
            fuzz::Fail("no runtime folder");
        setenv("ZELVA_RUNTIME_DIR", folder.c_str(), 1);
        if (!reader.SlotOpen(kSlot))
            fuzz::Fail("the slot cannot be made");
        writer = CreateFileA(kSlot, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (writer == INVALID_HANDLE_VALUE)
            fuzz::Fail("the slot does not open for writing");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Slot slot;
    std::vector<std::string> messages;
    size_t offset = 0;
    while (offset + 2 <= size && messages.size() < kMessagesAtMost) {
        size_t length = data[offset] | (data[offset + 1] << 8);
        offset += 2;
        length = std::min(length, size - offset);
        messages.emplace_back((const char*)data + offset, std::min(length, kMessageBytesAtMost));
        offset += length;
    }
    for (const std::string& message : messages) {
        DWORD written = 0;
        fuzz::Check(WriteFile(slot.writer, message.data(), (DWORD)message.size(), &written, nullptr) != 0,
                    "a message is written whole");
    }
    for (size_t i = 0; i < messages.size(); ++i) {
        int got = -7;
        const int waiting = slot.reader.ReadData(got);
        if (messages[i].size() > (size_t)CMailSlot::nReadBytes) {
            fuzz::Check(waiting == -1 && got == -7, "a message over the buffer is refused and sets no size");
        } else {
            fuzz::Check(waiting == (int)(messages.size() - i - 1), "the count of messages behind the one read");
            fuzz::Check(got == (int)messages[i].size(), "the size of the message read");
        }
    }
    int none = -7;
    fuzz::Check(slot.reader.ReadData(none) == -1 && none == -7, "nothing is left in the slot");
    return 0;
}
