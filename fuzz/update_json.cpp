// Fuzz target: the update checker's JSON reading of the server's answer file: the UTF-8 file reader,
// the token stream (its containers must nest, its end must stay the end) and the field picking that
// reads the answer.
#include "fuzz/FuzzSupport.h"
#include "updatecheck/FileReader.h"
#include "updatecheck/JsonFields.h"
#include "updatecheck/JsonReader.h"
#include "updatecheck/UpdateInfo.h"
#include "updatecheck/VersionFiles.h"

#include <vector>

namespace {

// The code units of the file: at most one per byte, and once the end is reported it stays the end.
void CheckCodeUnits(const char* path, std::size_t bytes)
{
    KLib::FileReader file;
    if (!file.Open(CStringW::FromUtf8(path)))
        fuzz::Fail("the input's memory file does not open");
    std::size_t units = 0;
    while (file.ReadChar() != KLib::kEndOfInput) {
        if (++units > bytes)
            fuzz::Fail("the file reader hands out more code units than the file has bytes");
    }
    for (int i = 0; i < 2; ++i) {
        if (file.ReadChar() != KLib::kEndOfInput)
            fuzz::Fail("the file reader hands out more after the end of its input");
    }
}

// The tokens up to the end or an error: each one takes at least one code unit, containers close in
// the order they opened, and the end comes only outside every container and then stays.
void CheckTokens(const char* path, std::size_t bytes)
{
    KLib::FileReader file;
    file.Open(CStringW::FromUtf8(path));
    JsonReader reader(&file);
    std::vector<int> open;
    for (std::size_t count = 0;; ++count) {
        if (count > bytes + 1)
            fuzz::Fail("the JSON reader hands out more tokens than its input has characters");
        const JsonToken token = reader.NextToken();
        switch (token.kind) {
        case JsonToken::kBeginObject:
        case JsonToken::kBeginArray:
            open.push_back(token.kind);
            break;
        case JsonToken::kEndObject:
        case JsonToken::kEndArray:
            if (open.empty() || open.back() != (token.kind == JsonToken::kEndObject ? JsonToken::kBeginObject
                                                                                      : JsonToken::kBeginArray))
                fuzz::Fail("the JSON reader closes a container that is not the innermost one open");
            open.pop_back();
            break;
        case JsonToken::kEnd:
            if (!open.empty())
                fuzz::Fail("the JSON reader ends inside a container");
            if (reader.NextToken().kind != JsonToken::kEnd)
                fuzz::Fail("the JSON reader hands out more after its end");
            return;
        case JsonToken::kError:
            return;
        default:
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::MemoryFile input({reinterpret_cast<const char*>(data), size});
    CheckCodeUnits(input.Path(), size);
    CheckTokens(input.Path(), size);

    // The answer as the version query (QueryServer) reads it: past the first token, then the fields.
    KLib::FileReader file;
    file.Open(CStringW::FromUtf8(input.Path()));
    JsonReader reader(&file);
    reader.NextToken();
    UpdateInfo server;
    ReadJsonFields(reader, {{u"msg", &server.msg}, {u"ver", &server.ver}, {u"url", &server.url},
                            {u"update_type", &server.updateType}});
    if (IsNewerVersion(server.ver, server.ver))
        fuzz::Fail("a version is newer than itself");
    return 0;
}
