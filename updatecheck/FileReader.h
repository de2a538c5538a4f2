// A UTF-8 text file read as UTF-16 code units: an optional byte-order mark is skipped and a carriage
// return before a line feed is dropped, as a text-mode wide read of a UTF-8 file does. The file is
// opened by name, or handed over already open (a file this program made and holds, never looked up
// again by its name).
#pragma once

#include "platform/base/File.h"
#include "updatecheck/IReader.h"

#include <cstdio>
#include <memory>

namespace KLib {

class FileReader : public IReader {
public:
    FileReader() = default;
    ~FileReader() override = default;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    bool Open(const CStringW& path) override;
    // Reads stream from its position on; the reader takes it over and closes it. False for a null stream.
    bool Open(FILE* stream);
    WCHAR ReadChar() override;

private:
    // The next code point of the file; kEndOfInput at its end. A malformed byte sequence gives U+FFFD.
    char32_t ReadCodePoint();
    int ReadByte();
    void UnreadByte(int byte);
    // Starts reading file (null: nothing open); true when it is open.
    bool Start(std::unique_ptr<CStdioFile> file);

    std::unique_ptr<CStdioFile> m_file;
    int m_unread = -1;        // a byte given back, read again next (-1: none)
    bool m_atStart = false;   // the byte-order mark is looked for once
    WCHAR m_lowSurrogate = 0; // second half of a code point above U+FFFF, still to be handed out
};

} // namespace KLib
