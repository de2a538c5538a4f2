// The mail-slot sender: the message of two widened texts, its sending, and the reading side.
#include "core/ipc/MailSlot.h"

#include "platform/ipc/MailSlot.h"

#include <cstring>
#include <vector>

namespace {

// The length word and the widened bytes of one text at out; the bytes written.
int WidenText(const CString& text, BYTE* out)
{
    const int length = text.GetLength();
    const uint32_t lengthWord = (uint32_t)(2 * length);
    // Written lowest byte first whatever the machine's own order: 150 text bytes give 300, stored
    // as 2C 01 00 00.
    for (int shift = 0; shift < 4; ++shift)
        out[shift] = (BYTE)((lengthWord >> (8 * shift)) & 0xFF);
    for (int i = 0; i < length; ++i) {
        out[4 + 2 * i] = (BYTE)text[i];
        out[4 + 2 * i + 1] = 0;
    }
    return 4 + 2 * length;
}

} // namespace

CMailSlot::CMailSlot() : m_slot(nullptr) {}

CMailSlot::~CMailSlot()
{
    if (m_slot)
        CloseHandle(m_slot);
}

int CMailSlot::ConvertMoji(CString text1, CString text2, char* buffer)
{
    // Tested before anything is written: 186 text bytes give 4 + 4 + 2 x 186 = 380, exactly
    // nMessageBytes.
    if (!buffer || text1.GetLength() + text2.GetLength() > nTextBytes)
        return 0;
    BYTE* out = (BYTE*)buffer;
    const int first = WidenText(text1, out);
    return first + WidenText(text2, out + first);
}

int CMailSlot::SendData(CString slotName, CString text1, CString text2)
{
    char message[nMessageBytes];
    memset(message, 0, sizeof message);
    const int length = ConvertMoji(text1, text2, message);
    // Two empty texts still give 8 bytes, so 0 can only mean a refusal.
    if (length == 0)
        return 0;
    HANDLE slot = CreateFileA(slotName, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (slot == INVALID_HANDLE_VALUE)
        return 0;
    DWORD written = 0;
    const BOOL wrote = WriteFile(slot, message, (DWORD)length, &written, nullptr);
    const BOOL closed = CloseHandle(slot);
    return wrote && closed ? 1 : 0;
}

int CMailSlot::SlotOpen(CString slotName)
{
    // The held slot goes first, because CreateMailslotA fails for a name that still exists. If the
    // creation then fails, no slot is held.
    if (m_slot) {
        if (!CloseHandle(m_slot))
            return 0;
        m_slot = nullptr;
    }
    // The zeros allow messages of any size and let a read return at once instead of waiting.
    HANDLE slot = CreateMailslotA(slotName, 0, 0, nullptr);
    if (slot == INVALID_HANDLE_VALUE)
        return 0;
    m_slot = slot;
    return 1;
}

int CMailSlot::ReadData(int& size)
{
    DWORD nextSize = 0;
    DWORD count = 0;
    if (!m_slot || !GetMailslotInfo(m_slot, nullptr, &nextSize, &count, nullptr) || nextSize == MAILSLOT_NO_MESSAGE ||
        count == 0)
        return -1;
    if (nextSize > (DWORD)nReadBytes) {
        // Too long for the buffer: taken off whole so that the messages behind it can still be read.
        std::vector<char> discard(nextSize);
        DWORD read = 0;
        ReadFile(m_slot, discard.data(), nextSize, &read, nullptr);
        return -1;
    }
    char buffer[nReadBytes];
    DWORD read = 0;
    if (!ReadFile(m_slot, buffer, nextSize, &read, nullptr) || read != nextSize)
        return -1;
    size = (int)read;
    // The count was taken before the read and includes this message: 3 waiting gives 2, and 0
    // means that the last one was taken.
    return (int)count - 1;
}
