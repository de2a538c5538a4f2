// The DDE frame codec: the byte layout of a frame, decoding in pieces, and the frames it refuses.
#include "platform/ipc/DdeFrame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Encoded(const DdeFrame& frame)
{
    // A fatal assertion needs a function that returns void, so a refusal is only recorded here and
    // whatever the string holds is returned.
    std::string bytes;
    EXPECT_TRUE(EncodeDdeFrame(frame, bytes));
    return bytes;
}

DdeDecodeResult Decode(const std::string& bytes, DdeFrame& frame, size_t& used)
{
    return DecodeDdeFrame((const BYTE*)bytes.data(), bytes.size(), frame, used);
}

TEST(DdeFrame, PokeHasTheDocumentedLayout)
{
    DdeFrame poke;
    poke.kind = kDdeFramePoke;
    poke.format = 1;
    poke.serial = 0x01020304;
    poke.name = "IT";
    // The length is given because construction from a plain literal would stop at the zero byte.
    poke.data = std::string("ab\0", 3);
    // Numbers are little-endian. The leading length leaves out its own four bytes: 4 + 15 = 19 in
    // all.
    const std::string expected("\x0F\x00\x00\x00"       // body length 10 + 2 + 3
                               "\x03\x00\x01\x00"       // kind, status, format
                               "\x04\x03\x02\x01"       // serial
                               "\x02\x00IT"             // name
                               "ab\x00",
                               19);
    EXPECT_EQ(Encoded(poke), expected);
}

TEST(DdeFrame, DecodesFramesThatArriveInPieces)
{
    DdeFrame reply;
    reply.kind = kDdeFrameReply;
    reply.status = 1;
    reply.format = 1;
    reply.serial = 7;
    reply.data = "TEXT";
    DdeFrame advice;
    advice.kind = kDdeFrameAdviseData;
    advice.name = "SET_TENDON";
    // The body is 10 + 10 + 300 = 320 bytes, more than the lowest byte of the length can hold.
    advice.data = std::string(300, 'x');
    const std::string stream = Encoded(reply) + Encoded(advice);

    // Every cut before the end of the first frame waits for more.
    DdeFrame frame;
    size_t used = 0;
    const size_t firstSize = Encoded(reply).size();
    // The first frame is 4 + 10 + 0 + 4 = 18 bytes, so the cuts run from 0 to 17 and some fall
    // inside the length itself.
    for (size_t cut = 0; cut < firstSize; ++cut)
        EXPECT_EQ(Decode(stream.substr(0, cut), frame, used), DdeDecodeResult::Incomplete) << cut;

    ASSERT_EQ(Decode(stream, frame, used), DdeDecodeResult::Complete);
    EXPECT_EQ(used, firstSize);
    EXPECT_EQ(frame.kind, kDdeFrameReply);
    EXPECT_EQ(frame.status, 1);
    EXPECT_EQ(frame.serial, 7u);
    EXPECT_EQ(frame.data, "TEXT");
    // The second frame starts at used; the substring is taken before Decode overwrites that value.
    ASSERT_EQ(Decode(stream.substr(used), frame, used), DdeDecodeResult::Complete);
    EXPECT_EQ(frame.name, "SET_TENDON");
    EXPECT_EQ(frame.data, std::string(300, 'x'));
}

TEST(DdeFrame, RefusesBrokenFramesAsSoonAsTheirHeaderShowsIt)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::string header = std::string("\x0C\x00\x00\x00", 4);
    // The bodies are cut short or absent, so Malformed must win over Incomplete. For the name of 3
    // bytes the body leaves only 12 - 10 = 2. In the last case the body is 0x020A = 522 bytes,
    // with room for a name of 256, so only the limit on names can refuse it.
    const Case cases[] = {
        {"body shorter than the header", std::string("\x09\x00\x00\x00", 4)},
        {"body longer than the largest frame", std::string("\xFF\xFF\xFF\x7F", 4)},
        {"unknown kind", header + std::string("\x09\x00\x00\x00\x00\x00\x00\x00\x00\x00", 10)},
        {"kind zero", header + std::string("\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 10)},
        {"name longer than the body", header + std::string("\x02\x00\x00\x00\x00\x00\x00\x00\x03\x00", 10)},
        {"name over 255 bytes", std::string("\x0A\x02\x00\x00", 4) +
                                    std::string("\x03\x00\x00\x00\x00\x00\x00\x00\x00\x01", 10)},
    };
    for (const Case& c : cases) {
        DdeFrame frame;
        size_t used = 0;
        EXPECT_EQ(Decode(c.bytes, frame, used), DdeDecodeResult::Malformed) << c.what;
    }
}

TEST(DdeFrame, EncoderRefusesWhatTheDecoderWouldRefuse)
{
    std::string bytes;
    DdeFrame frame;
    frame.kind = kDdeFrameRequest;
    frame.name = std::string(kDdeMaxName + 1, 'n');
    EXPECT_FALSE(EncodeDdeFrame(frame, bytes));
    // Each fault is mended before the next one is set, so that every refusal has a single cause.
    frame.name = "n";
    frame.data = std::string(kDdeMaxData + 1, 'd');
    EXPECT_FALSE(EncodeDdeFrame(frame, bytes));
    frame.data.clear();
    frame.kind = 99;
    EXPECT_FALSE(EncodeDdeFrame(frame, bytes));
    EXPECT_TRUE(bytes.empty());
}

} // namespace
