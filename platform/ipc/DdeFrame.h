// The frames that carry DDE transactions between two processes over a Unix-domain stream socket, and
// their encoder and decoder. Any program that writes and reads these frames can be a DDE peer.
//
// Frame layout, all numbers little-endian:
//
//   offset   size   field
//   0        4      body length L: the bytes after this field, 10 <= L <= kDdeFrameMaxBody
//   4        1      kind (DdeFrameKind)
//   5        1      status: in a reply 1 = acknowledged (with data, for a request), 0 = refused or no
//                   data; 0 in every other frame
//   6        2      clipboard format of the data (CF_TEXT = 1); 0 when the frame carries no data
//   8        4      serial: the number the client gave its request, repeated in the reply; 0 in
//                   advise data
//   12       2      name length N, at most kDdeMaxName (255)
//   14       N      name bytes, no terminating zero: the topic of a connect, the item of a poke,
//                   request, advise start, advise stop or advise data; empty for an execute
//   14 + N   L-10-N the data, at most kDdeMaxData bytes: the command of an execute, the poked text,
//                   the requested text in a reply, the advise text
//
// A conversation: the client connects to the server's socket and sends a connect frame with the topic;
// the server answers with a reply (status 1: the conversation stands, 0: refused, and the server
// closes the socket). Then the client sends one request at a time (execute, poke, request, advise
// start, advise stop) and waits for the reply with the same serial; a reply that comes too late (its
// serial is not the one awaited) is dropped. The server sends advise data on an item whose advise loop
// is started whenever it has news; advise data is not answered. Either side ends the conversation by
// closing the socket. A frame that breaks the layout ends the conversation.
#pragma once

#include "platform/base/Types.h"

#include <cstddef>
#include <string>

enum DdeFrameKind : BYTE {
    kDdeFrameConnect = 1,
    kDdeFrameExecute = 2,
    kDdeFramePoke = 3,
    kDdeFrameRequest = 4,
    kDdeFrameAdviseStart = 5,
    kDdeFrameAdviseStop = 6,
    kDdeFrameReply = 7,
    kDdeFrameAdviseData = 8,
};

inline constexpr size_t kDdeFrameLengthField = 4;
inline constexpr size_t kDdeFrameHeader = 10;    // kind, status, format, serial, name length
inline constexpr size_t kDdeMaxName = 255;
inline constexpr size_t kDdeMaxData = 65536;
inline constexpr size_t kDdeFrameMaxBody = kDdeFrameHeader + kDdeMaxName + kDdeMaxData;

struct DdeFrame {
    BYTE kind = 0;
    BYTE status = 0;
    WORD format = 0;
    DWORD serial = 0;
    std::string name;
    std::string data;
};

enum class DdeDecodeResult {
    Complete,     // a frame was decoded
    Incomplete,   // the bytes end inside a frame: wait for more
    Malformed,    // the bytes break the layout: end the conversation
};

// Decodes the frame at the start of bytes. On Complete, frame holds it and used its size in bytes.
DdeDecodeResult DecodeDdeFrame(const BYTE* bytes, size_t size, DdeFrame& frame, size_t& used);

// The bytes of a frame; false (and nothing appended) when its name or data is too long or its kind unknown.
bool EncodeDdeFrame(const DdeFrame& frame, std::string& out);
