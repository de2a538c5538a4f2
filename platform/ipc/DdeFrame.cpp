// Encoding and decoding of the DDE frames (layout in DdeFrame.h).
#include "platform/ipc/DdeFrame.h"

namespace {

DWORD ReadDword(const BYTE* bytes)
{
    // Built byte by byte, so neither the host's byte order nor the alignment matters: 0E 01 00 00
    // gives 14 + 256 = 270.
    return (DWORD)bytes[0] | ((DWORD)bytes[1] << 8) | ((DWORD)bytes[2] << 16) | ((DWORD)bytes[3] << 24);
}

WORD ReadWord(const BYTE* bytes)
{
    return (WORD)(bytes[0] | (bytes[1] << 8));
}

void AppendDword(std::string& out, DWORD value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back((char)((value >> shift) & 0xFF));
}

void AppendWord(std::string& out, WORD value)
{
    out.push_back((char)(value & 0xFF));
    out.push_back((char)(value >> 8));
}

bool IsKnownKind(BYTE kind)
{
    return kind >= kDdeFrameConnect && kind <= kDdeFrameAdviseData;
}

} // namespace

DdeDecodeResult DecodeDdeFrame(const BYTE* bytes, size_t size, DdeFrame& frame, size_t& used)
{
    if (size < kDdeFrameLengthField)
        return DdeDecodeResult::Incomplete;
    const DWORD bodyLength = ReadDword(bytes);
    // The upper bound also limits how much a reader buffers while it waits for one frame.
    if (bodyLength < kDdeFrameHeader || bodyLength > kDdeFrameMaxBody)
        return DdeDecodeResult::Malformed;
    // The header is checked as soon as it is there, so that a broken frame is refused before its body.
    if (size >= kDdeFrameLengthField + kDdeFrameHeader) {
        const BYTE* header = bytes + kDdeFrameLengthField;
        // The name must fit in the body: with a body of 20, 10 bytes remain after the header and a
        // name length of 12 is malformed. The data length computed below relies on this and cannot
        // wrap.
        const size_t nameLength = ReadWord(header + 8);
        if (!IsKnownKind(header[0]) || nameLength > kDdeMaxName || nameLength > bodyLength - kDdeFrameHeader)
            return DdeDecodeResult::Malformed;
    }
    if (size - kDdeFrameLengthField < bodyLength)
        return DdeDecodeResult::Incomplete;

    // A complete body has at least 10 bytes, so the header checks above have run by now.
    const BYTE* header = bytes + kDdeFrameLengthField;
    const size_t nameLength = ReadWord(header + 8);
    const BYTE* name = header + kDdeFrameHeader;
    frame.kind = header[0];
    frame.status = header[1];
    frame.format = ReadWord(header + 2);
    frame.serial = ReadDword(header + 4);
    frame.name.assign((const char*)name, nameLength);
    frame.data.assign((const char*)name + nameLength, bodyLength - kDdeFrameHeader - nameLength);
    // A 5-byte name and 3 data bytes make a body of 18 and use 22 bytes.
    used = kDdeFrameLengthField + bodyLength;
    return DdeDecodeResult::Complete;
}

bool EncodeDdeFrame(const DdeFrame& frame, std::string& out)
{
    // All checks come before the first append, so a refused frame leaves out unchanged.
    if (!IsKnownKind(frame.kind) || frame.name.size() > kDdeMaxName || frame.data.size() > kDdeMaxData)
        return false;
    AppendDword(out, (DWORD)(kDdeFrameHeader + frame.name.size() + frame.data.size()));
    out.push_back((char)frame.kind);
    out.push_back((char)frame.status);
    AppendWord(out, frame.format);
    AppendDword(out, frame.serial);
    AppendWord(out, (WORD)frame.name.size());
    out += frame.name;
    out += frame.data;
    return true;
}
