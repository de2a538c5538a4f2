// The streaming JSON reader.
#include "updatecheck/JsonReader.h"

#include <cmath>

namespace {

// Tab, line feed, carriage return and space, the four blanks JSON allows between tokens.
bool IsBlank(WCHAR c) { return c == 9 || c == 10 || c == 13 || c == 32; }
bool IsDigit(WCHAR c) { return c >= u'0' && c <= u'9'; }

// The value of a hexadecimal digit, or -1.
int HexValue(WCHAR c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// For tokens that carry no value: number stays 0.0 and text stays empty.
JsonToken MakeToken(int kind)
{
    JsonToken token;
    token.kind = kind;
    return token;
}

} // namespace

JsonReader::JsonReader(KLib::IReader* source) : m_source(source) {}

// Serves everything outside strings and literals. Those read m_source directly, which loses
// nothing: NextToken has just taken their first character through here, so no character is pushed
// back at that moment.
WCHAR JsonReader::NextChar()
{
    if (m_pushedBack) {
        WCHAR c = m_pushedBack;
        m_pushedBack = 0;
        return c;
    }
    WCHAR c;
    do {
        c = m_source->ReadChar();
    } while (IsBlank(c));
    return c;
}

// Gives kind when the innermost open container matches the closing bracket. For "[}" it gives
// kError and leaves the stack as it is.
int JsonReader::CloseContainer(int container, int kind)
{
    if (m_stack.empty() || m_stack.back() != container)
        return JsonToken::kError;
    m_stack.pop_back();
    return kind;
}

// One call consumes one token, and only a comma makes the loop go round again. m_stack carries the
// nesting from call to call, so brackets can be matched without a tree.
JsonToken JsonReader::NextToken()
{
    for (;;) {
        WCHAR c = NextChar();
        switch (c) {
        case u'"': {
            JsonToken token;
            if (!ReadString(token.text))
                return MakeToken(JsonToken::kError);
            // Only the next character that is not a blank tells a key from a string. A ':' is
            // consumed, so the next token is the key's value; anything else, the end mark
            // included, is pushed back for the next call.
            WCHAR after = NextChar();
            if (after == u':') {
                token.kind = JsonToken::kKey;
            } else {
                m_pushedBack = after;
                token.kind = JsonToken::kString;
            }
            return token;
        }
        case u',':
            if (m_stack.empty())
                return MakeToken(JsonToken::kError);
            continue; // a separator inside a container carries nothing
        case u'[':
            m_stack.push_back(kArray);
            return MakeToken(JsonToken::kBeginArray);
        case u']':
            return MakeToken(CloseContainer(kArray, JsonToken::kEndArray));
        case u'{':
            m_stack.push_back(kObject);
            return MakeToken(JsonToken::kBeginObject);
        case u'}':
            return MakeToken(CloseContainer(kObject, JsonToken::kEndObject));
        case u't':
            return MakeToken(ReadLiteral(u"rue") ? JsonToken::kTrue : JsonToken::kError);
        case u'f':
            return MakeToken(ReadLiteral(u"alse") ? JsonToken::kFalse : JsonToken::kError);
        case u'n':
            return MakeToken(ReadLiteral(u"ull") ? JsonToken::kNull : JsonToken::kError);
        case KLib::kEndOfInput:
            // The end of the input is a proper end only when each container has been closed: "[1"
            // gives kBeginArray, kNumber and then kError.
            return MakeToken(m_stack.empty() ? JsonToken::kEnd : JsonToken::kError);
        default:
            if (c == u'-' || IsDigit(c)) {
                JsonToken token;
                if (!ReadNumber(c, token.number))
                    return MakeToken(JsonToken::kError);
                token.kind = JsonToken::kNumber;
                return token;
            }
            return MakeToken(JsonToken::kError);
        }
    }
}

// The switch in NextToken has consumed the first letter, so rest is "rue" for true. The character
// after the literal is not looked at here; the next token starts with it.
bool JsonReader::ReadLiteral(const char16_t* rest)
{
    // The letters of a literal follow each other directly: no blank is skipped here.
    for (const char16_t* p = rest; *p; ++p) {
        if (m_source->ReadChar() != *p)
            return false;
    }
    return true;
}

// Starts after the opening quote and consumes the closing one. Blanks and line breaks inside the
// string are kept, since the source is read directly. text is set only on success.
bool JsonReader::ReadString(CStringW& text)
{
    std::u16string value;
    for (;;) {
        WCHAR c = m_source->ReadChar();
        if (c == u'"')
            break;
        if (c == KLib::kEndOfInput)
            return false;
        if (c != u'\\') {
            value.push_back(c);
            continue;
        }
        WCHAR escaped = m_source->ReadChar();
        switch (escaped) {
        case u'"':
        case u'/':
        case u'\\':
            value.push_back(escaped);
            break;
        case u'b': value.push_back(8); break;
        case u'f': value.push_back(12); break;
        case u'n': value.push_back(10); break;
        case u'r': value.push_back(13); break;
        case u't': value.push_back(9); break;
        case u'u': {
            // All four characters are read before the code unit is judged.
            int digits[4];
            for (int& digit : digits)
                digit = HexValue(m_source->ReadChar());
            for (int digit : digits) {
                if (digit < 0)
                    return false;
            }
            value.push_back((WCHAR)(digits[0] * 4096 + digits[1] * 256 + digits[2] * 16 + digits[3]));
            break;
        }
        case KLib::kEndOfInput:
            return false;
        default:
            break; // an unknown escape is dropped together with its backslash
        }
    }
    text = CStringW(value);
    return true;
}

// Gathers sign, mantissa and exponent separately and joins them at the end. "-12.5e2" gives sign
// -1, mantissa 1, 12, then 12.5, and exponent 2, so the value is -1250.
bool JsonReader::ReadNumber(WCHAR first, double& value)
{
    // Digits are read through NextChar, like every character outside strings and literals, so a blank
    // between digits is passed over and the character that ends the number is never a blank.
    enum Phase { kInteger, kFraction, kExponent };
    Phase phase = kInteger;
    double sign = 1.0;
    double mantissa = 0.0;
    double fractionUnit = 0.1;
    double exponent = 0.0;
    double exponentSign = 1.0;
    bool rightAfterMark = false;

    WCHAR c = first;
    if (c == u'-') {
        sign = -1.0;
        c = NextChar();
    }
    for (;; c = NextChar()) {
        if (IsDigit(c)) {
            int digit = c - u'0';
            if (phase == kInteger) {
                mantissa = mantissa * 10.0 + digit;
            } else if (phase == kFraction) {
                // Each further decimal place weighs a tenth of the one before: ".25" adds 2 * 0.1
                // and then 5 * 0.01.
                mantissa += digit * fractionUnit;
                fractionUnit *= 0.1;
            } else {
                exponent = exponent * 10.0 + digit;
            }
            rightAfterMark = false;
        } else if (c == u'.') {
            if (phase != kInteger)
                return false;
            phase = kFraction;
        } else if (c == u'e' || c == u'E') {
            if (phase == kExponent)
                return false;
            phase = kExponent;
            // A sign belongs to the exponent only directly after the 'e'. Anywhere else it ends
            // the number, so "1-2" is read as the two numbers 1 and -2.
            rightAfterMark = true;
        } else if (rightAfterMark && c == u'+') {
            rightAfterMark = false;
        } else if (rightAfterMark && c == u'-') {
            exponentSign = -1.0;
            rightAfterMark = false;
        } else {
            // The character that ends the number may be a bracket, a comma or the end mark, and
            // NextToken still has to see it: without this the ']' of "[7]" would be lost.
            m_pushedBack = c;
            break;
        }
    }
    value = sign * mantissa * std::pow(10.0, exponentSign * exponent);
    return true;
}

// depth counts from where the reader stands at the call. Once the outer '{' of {"a":{"b":1},"b":2}
// has been read, a search for "b" passes the inner one at depth 1 and stops at the second. Called
// before that '{', it would meet both outer keys at depth 1 and not match them. Tokens passed over
// are gone, so keys have to be looked for in the order of the text.
bool JsonReader::FindKey(const CStringW& name)
{
    int depth = 0;
    for (;;) {
        JsonToken token = NextToken();
        switch (token.kind) {
        case JsonToken::kEnd:
        case JsonToken::kError:
            return false;
        case JsonToken::kBeginObject:
        case JsonToken::kBeginArray:
            ++depth;
            break;
        case JsonToken::kEndObject:
        case JsonToken::kEndArray:
            --depth;
            break;
        case JsonToken::kKey:
            if (depth == 0 && token.text == name)
                return true;
            break;
        default:
            break;
        }
    }
}
