// Picking named string values out of a JSON token stream, wherever in the text their keys stand.
#pragma once

#include "updatecheck/JsonReader.h"

#include <functional>
#include <initializer_list>

struct JsonField {
    const char16_t* key;
    CStringW* value;
};

// Reads tokens up to the end of the input or the first error token; a key of fields (at any depth)
// sets its value to the text of the token after it (empty for a value that is no string; the last one
// read wins). accept, when given, judges each value as it is set: false stops the reading, and the
// result is then false.
bool ReadJsonFields(JsonReader& reader, std::initializer_list<JsonField> fields,
                    const std::function<bool(const CStringW* value)>& accept = nullptr);
