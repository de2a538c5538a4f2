// Fuzz target: the decoder of the DDE frames that a peer process writes to the conversation's socket.
// The input is the byte stream as it arrives; frames are decoded one after the other as the reader does.
#include "fuzz/FuzzSupport.h"
#include "platform/ipc/DdeFrame.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t offset = 0;
    while (offset < size) {
        DdeFrame frame;
        frame.kind = 0xEE;
        size_t used = 0;
        const DdeDecodeResult result = DecodeDdeFrame(data + offset, size - offset, frame, used);
        if (result == DdeDecodeResult::Incomplete) {
            fuzz::Check(frame.kind == 0xEE && used == 0, "an incomplete frame hands out nothing");
            break;
        }
        if (result == DdeDecodeResult::Malformed) {
            // More bytes never mend a broken frame.
            std::string longer((const char*)data + offset, size - offset);
            longer.append(kDdeFrameMaxBody, '\0');
            DdeFrame again;
            size_t againUsed = 0;
            fuzz::Check(DecodeDdeFrame((const BYTE*)longer.data(), longer.size(), again, againUsed) ==
                            DdeDecodeResult::Malformed,
                        "a frame refused for its header is refused with more bytes behind it");
            break;
        }
        fuzz::Check(used >= kDdeFrameLengthField + kDdeFrameHeader && used <= size - offset,
                    "a frame takes at least its header and no more than the bytes there are");
        fuzz::Check(frame.name.size() <= kDdeMaxName && frame.data.size() <= kDdeMaxData,
                    "a frame's name and data stay within their limits");
        // What was decoded encodes to the very bytes it came from.
        std::string encoded;
        fuzz::Check(EncodeDdeFrame(frame, encoded), "a decoded frame encodes");
        fuzz::Check(encoded == std::string((const char*)data + offset, used), "a decoded frame encodes to its bytes");
        // One byte short, the same frame waits for more.
        DdeFrame shorter;
        size_t shorterUsed = 0;
        fuzz::Check(DecodeDdeFrame(data + offset, used - 1, shorter, shorterUsed) == DdeDecodeResult::Incomplete,
                    "a frame cut short waits for the rest");
        offset += used;
    }
    return 0;
}
