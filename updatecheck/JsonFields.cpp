// Picking named string values out of a JSON token stream.
#include "updatecheck/JsonFields.h"

namespace {

// An error token stops the reading just as the end of the input does; the caller is not told which
// it was.
bool Ends(const JsonToken& token)
{
    return token.kind == JsonToken::kEnd || token.kind == JsonToken::kError;
}

} // namespace

bool ReadJsonFields(JsonReader& reader, std::initializer_list<JsonField> fields,
                    const std::function<bool(const CStringW* value)>& accept)
{
    for (;;) {
        JsonToken token = reader.NextToken();
        if (Ends(token))
            return true;
        if (token.kind != JsonToken::kKey)
            continue;
        CStringW* value = nullptr;
        for (const JsonField& field : fields) {
            if (token.text.Compare(field.key) == 0)
                value = field.value;
        }
        // Only the key is dropped here: the tokens of its value pass through the loop, so wanted
        // keys nested inside it are still found.
        if (!value)
            continue;
        JsonToken valueToken = reader.NextToken();
        *value = valueToken.text;
        // accept runs before the end check, so it also judges the empty text left by a missing
        // value.
        if (accept && !accept(value))
            return false;
        if (Ends(valueToken))
            return true;
    }
}
