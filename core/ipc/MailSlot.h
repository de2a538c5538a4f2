// The mail-slot sender of the anchor exchange: one message of two texts sent to a mail slot, and a mail
// slot of its own from which messages can be taken.
//
// The message, little-endian, A and B being the byte lengths of the two texts:
//   offset      size   content
//   0           4      int32: 2 x A
//   4           2 x A  the first text, each byte widened to a 16-bit unit (low byte the text byte, high 0)
//   4 + 2 x A   4      int32: 2 x B
//   8 + 2 x A   2 x B  the second text, widened in the same way
// The widening is per byte, not a code-page conversion: a double-byte Shift-JIS character gives two
// units. Messages are built in a buffer of nMessageBytes, so the texts hold at most 186 bytes together.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

class CMailSlot {
public:
    static const int nMessageBytes = 380;
    static const int nTextBytes = (nMessageBytes - 8) / 2;   // both texts together
    static const int nReadBytes = 1024;                      // the longest message ReadData takes

    CMailSlot();
    virtual ~CMailSlot();
    CMailSlot(const CMailSlot&) = delete;
    CMailSlot& operator=(const CMailSlot&) = delete;

    // Sends the message to the existing slot; 1 when it was written and the slot closed, 0 when no
    // receiver has made the slot, the texts are too long together, or the write or close failed.
    int SendData(CString slotName, CString text1, CString text2);
    // Writes the message into buffer (nMessageBytes long) and returns its length; 0 and nothing written
    // when the texts hold more than nTextBytes together.
    int ConvertMoji(CString text1, CString text2, char* buffer);
    // Makes the slot of this name (closing the one held so far); 1 when made.
    int SlotOpen(CString slotName);
    // Takes the next message: its size into size and the number of messages still waiting; -1 when none
    // waits or it cannot be read. A message longer than nReadBytes is taken off the slot and refused (-1).
    int ReadData(int& size);

private:
    HANDLE m_slot;
};
