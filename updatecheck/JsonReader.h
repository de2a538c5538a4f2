// The streaming JSON reader: hands out one token at a time from a character source and can skip
// forward to a key of the container it stands in. There is no document tree; callers walk the tokens.
#pragma once

#include "updatecheck/IReader.h"
#include "updatecheck/JsonToken.h"

#include <vector>

class JsonReader {
public:
    // The source must already be open; the reader does not own it.
    explicit JsonReader(KLib::IReader* source);

    JsonToken NextToken();
    // Reads forward to the key name of the container the reader stands in; true when found, the reader
    // then stands right after that key's ':'. Keys of nested containers are passed over.
    bool FindKey(const CStringW& name);

private:
    enum Container : int { kObject = 0, kArray = 1 };

    // The pushed-back character if there is one, else the next character that is not a blank.
    WCHAR NextChar();
    bool ReadString(CStringW& text);
    bool ReadNumber(WCHAR first, double& value);
    bool ReadLiteral(const char16_t* rest);
    int CloseContainer(int container, int kind);

    KLib::IReader* m_source;
    std::vector<int> m_stack;   // open containers, innermost last
    WCHAR m_pushedBack = 0;     // 0 = none
};
