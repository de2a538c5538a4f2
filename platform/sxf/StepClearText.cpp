// The ISO 10303-21 clear text: writing values and instances, reading a DATA section.
#include "platform/sxf/StepClearText.h"

#include "platform/base/HexDigits.h"
#include "platform/base/String.h"
#include "platform/sxf/SxfStep.h"
#include "platform/sxf/SxfValues.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace {

void AppendHex16(std::string& out, char16_t unit)
{
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kUpperHexDigits[(unit >> shift) & 0xF];
}

bool IsUpper(char ch) { return ch >= 'A' && ch <= 'Z'; }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsKeywordChar(char ch) { return IsUpper(ch) || IsDigit(ch) || ch == '_' || (ch >= 'a' && ch <= 'z'); }

void AppendReal(std::string& out, double value)
{
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // A real needs its point: "1." and "1.E+20", never "1" or "1e+20".
    const std::size_t exponent = text.find('e');
    std::string mantissa = text.substr(0, exponent);
    if (mantissa.find('.') == std::string::npos)
        mantissa += '.';
    out += mantissa;
    if (exponent != std::string::npos) {
        out += 'E';
        out.append(text, exponent + 1);
    }
}

class Reader {
public:
    Reader(std::string_view bytes, std::size_t position) : m_bytes(bytes), m_at(position) {}

    P21Data Read()
    {
        P21Data data;
        std::unordered_map<std::uint64_t, std::size_t> index;
        for (;;) {
            Skip();
            if (Ahead("ENDSEC;")) {
                m_at += 7;
                break;
            }
            if (m_at >= m_bytes.size())
                Refuse("the file ends within its DATA section");
            if (data.instances.size() >= kP21MaxInstances)
                Refuse("more instances than this library reads");
            P21Instance instance = ReadInstance();
            if (!index.emplace(instance.number, data.instances.size()).second)
                Refuse("#" + std::to_string(instance.number) + " is defined twice", instance.position);
            data.instances.push_back(std::move(instance));
        }
        Skip();
        if (!Ahead("END-ISO-10303-21;"))
            Refuse("no \"END-ISO-10303-21;\" after the DATA section");
        m_at += 17;
        Skip();
        if (m_at != m_bytes.size())
            Refuse("text after \"END-ISO-10303-21;\"");
        Resolve(data, index);
        return data;
    }

private:
    [[noreturn]] void Refuse(const std::string& what) const { Refuse(what, m_at); }
    [[noreturn]] void Refuse(const std::string& what, std::size_t at) const
    {
        SxfRefuse(SxfLineOf(m_bytes, at) + ": " + what);
    }

    void Skip() { m_at = SkipSxfStepSpace(m_bytes, m_at); }
    bool Ahead(std::string_view word) const { return m_bytes.substr(m_at, word.size()) == word; }
    void Expect(char ch, const char* what)
    {
        Skip();
        if (m_at >= m_bytes.size())
            Refuse("the file ends where " + std::string(what) + " belongs");
        if (m_bytes[m_at] != ch)
            Refuse(std::string(what) + " expected");
        ++m_at;
    }

    std::uint64_t ReadNumberAfterHash()
    {
        ++m_at;   // '#'
        const std::size_t start = m_at;
        std::uint64_t number = 0;
        while (m_at < m_bytes.size() && IsDigit(m_bytes[m_at])) {
            if (number > (UINT64_MAX - 9) / 10)
                Refuse("an instance number too large");
            number = number * 10 + (std::uint64_t)(m_bytes[m_at++] - '0');
        }
        if (m_at == start)
            Refuse("'#' without an instance number");
        return number;
    }

    std::string ReadKeyword()
    {
        Skip();
        const std::size_t start = m_at;
        if (m_at < m_bytes.size() && m_bytes[m_at] == '!')
            ++m_at;
        while (m_at < m_bytes.size() && IsKeywordChar(m_bytes[m_at]))
            ++m_at;
        if (m_at == start || IsDigit(m_bytes[start]))
            Refuse(m_at >= m_bytes.size() ? "the file ends where a keyword belongs" : "a keyword expected");
        std::string keyword(m_bytes.substr(start, m_at - start));
        for (char& ch : keyword)
            if (ch >= 'a' && ch <= 'z')
                ch = (char)(ch - 'a' + 'A');
        return keyword;
    }

    P21Instance ReadInstance()
    {
        P21Instance instance;
        instance.position = m_at;
        if (m_bytes[m_at] != '#')
            Refuse("an instance or \"ENDSEC;\" expected");
        instance.number = ReadNumberAfterHash();
        Expect('=', "'='");
        Skip();
        if (m_at < m_bytes.size() && m_bytes[m_at] == '(') {
            instance.complex = true;
            ++m_at;
            for (;;) {
                Skip();
                if (m_at < m_bytes.size() && m_bytes[m_at] == ')') {
                    ++m_at;
                    break;
                }
                if (instance.records.size() >= kP21MaxListItems)
                    Refuse("a complex instance of too many records");
                instance.records.push_back(ReadRecord());
            }
            if (instance.records.empty())
                Refuse("a complex instance without records", instance.position);
        } else {
            instance.records.push_back(ReadRecord());
        }
        Expect(';', "';' after an instance");
        return instance;
    }

    P21Record ReadRecord()
    {
        P21Record record;
        record.keyword = ReadKeyword();
        Expect('(', "'(' after a keyword");
        ReadItems(record.parameters, 1);
        return record;
    }

    // The items of a list up to its closing parenthesis, whose opening one was read.
    void ReadItems(std::vector<P21Value>& items, int depth)
    {
        if (depth > kP21MaxDepth)
            Refuse("lists nested deeper than this library reads");
        Skip();
        if (m_at < m_bytes.size() && m_bytes[m_at] == ')') {
            ++m_at;
            return;
        }
        for (;;) {
            if (items.size() >= kP21MaxListItems)
                Refuse("a list longer than this library reads");
            items.push_back(ReadValue(depth));
            Skip();
            if (m_at >= m_bytes.size())
                Refuse("the file ends within a list");
            const char ch = m_bytes[m_at++];
            if (ch == ')')
                return;
            if (ch != ',')
                Refuse("',' or ')' expected in a list", m_at - 1);
        }
    }

    P21Value ReadValue(int depth)
    {
        Skip();
        if (m_at >= m_bytes.size())
            Refuse("the file ends where a value belongs");
        P21Value value;
        const char ch = m_bytes[m_at];
        if (ch == '$' || ch == '*') {
            value.type = ch == '$' ? P21Value::Type::Unset : P21Value::Type::Derived;
            ++m_at;
        } else if (ch == '#') {
            value.type = P21Value::Type::Reference;
            value.reference = ReadNumberAfterHash();
        } else if (ch == '\'') {
            value.type = P21Value::Type::String;
            value.text = ReadString();
        } else if (ch == '"') {
            value.type = P21Value::Type::Binary;
            const std::size_t end = m_bytes.find('"', m_at + 1);
            if (end == std::string_view::npos)
                Refuse("a binary value is never closed");
            value.text = std::string(m_bytes.substr(m_at + 1, end - m_at - 1));
            if (value.text.empty() || value.text[0] < '0' || value.text[0] > '3')
                Refuse("a binary value without its count of unused bits");
            for (char digit : value.text)
                if (HexDigitValue(digit) < 0 || (digit >= 'a' && digit <= 'f'))
                    Refuse("a binary value holds other than hexadecimal digits");
            m_at = end + 1;
        } else if (ch == '.') {
            value.type = P21Value::Type::Enumeration;
            const std::size_t start = ++m_at;
            while (m_at < m_bytes.size() && (IsUpper(m_bytes[m_at]) || IsDigit(m_bytes[m_at]) || m_bytes[m_at] == '_'))
                ++m_at;
            if (m_at == start || m_at >= m_bytes.size() || m_bytes[m_at] != '.')
                Refuse("an enumeration is not closed by '.'", start - 1);
            value.text = std::string(m_bytes.substr(start, m_at - start));
            ++m_at;
        } else if (ch == '(') {
            value.type = P21Value::Type::List;
            ++m_at;
            ReadItems(value.items, depth + 1);
        } else if (IsDigit(ch) || ch == '+' || ch == '-') {
            ReadNumber(value);
        } else if (IsKeywordChar(ch) || ch == '!') {
            value.type = P21Value::Type::Typed;
            value.text = ReadKeyword();
            Expect('(', "'(' after a type");
            ReadItems(value.items, depth + 1);
            if (value.items.size() != 1)
                Refuse("a typed value holds other than one value");
        } else {
            Refuse("a value expected");
        }
        return value;
    }

    void ReadNumber(P21Value& value)
    {
        const std::size_t start = m_at;
        if (m_bytes[m_at] == '+' || m_bytes[m_at] == '-')
            ++m_at;
        const std::size_t digits = m_at;
        while (m_at < m_bytes.size() && IsDigit(m_bytes[m_at]))
            ++m_at;
        if (m_at == digits)
            Refuse("a number without digits", start);
        bool real = false;
        if (m_at < m_bytes.size() && m_bytes[m_at] == '.') {
            real = true;
            ++m_at;
            while (m_at < m_bytes.size() && IsDigit(m_bytes[m_at]))
                ++m_at;
            if (m_at < m_bytes.size() && (m_bytes[m_at] == 'E' || m_bytes[m_at] == 'e')) {
                ++m_at;
                if (m_at < m_bytes.size() && (m_bytes[m_at] == '+' || m_bytes[m_at] == '-'))
                    ++m_at;
                const std::size_t exponent = m_at;
                while (m_at < m_bytes.size() && IsDigit(m_bytes[m_at]))
                    ++m_at;
                if (m_at == exponent)
                    Refuse("a real whose exponent has no digits", start);
            }
        }
        // strtod needs its terminator: the number is copied (it is short).
        const std::string text(m_bytes.substr(start, m_at - start));
        if (text.size() > 400)
            Refuse("a number of too many digits", start);
        if (real) {
            value.type = P21Value::Type::Real;
            value.real = std::strtod(text.c_str(), nullptr);
            if (!std::isfinite(value.real))
                Refuse("a real beyond the range of the library's numbers", start);
        } else {
            value.type = P21Value::Type::Integer;
            const char* first = text.c_str() + (text[0] == '+' ? 1 : 0);
            const auto result = std::from_chars(first, text.c_str() + text.size(), value.integer);
            if (result.ec != std::errc())
                Refuse("an integer beyond the range of the library's numbers", start);
            value.real = (double)value.integer;
        }
    }

    int ReadHex(std::size_t count)
    {
        int number = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const int digit = m_at < m_bytes.size() ? HexDigitValue(m_bytes[m_at]) : -1;
            if (digit < 0)
                Refuse("a string escape without its hexadecimal digits");
            number = number * 16 + digit;
            ++m_at;
        }
        return number;
    }

    // A string from its opening quote, its escapes taken back to UTF-16, then to Shift_JIS.
    std::string ReadString()
    {
        const std::size_t start = m_at++;
        std::u16string text;
        for (;;) {
            if (m_at >= m_bytes.size())
                Refuse("a string is never closed", start);
            const unsigned char ch = (unsigned char)m_bytes[m_at];
            if (ch == '\'') {
                if (m_at + 1 < m_bytes.size() && m_bytes[m_at + 1] == '\'') {
                    text += u'\'';
                    m_at += 2;
                    continue;
                }
                ++m_at;
                break;
            }
            if (ch == '\\') {
                ReadEscape(text);
                continue;
            }
            if (ch < 0x20 || ch > 0x7E) {
                // Line breaks inside a string are no part of it (long strings are wrapped).
                if (ch == '\r' || ch == '\n') {
                    ++m_at;
                    continue;
                }
                Refuse("a string holds a byte that is not printable ASCII; other characters are escaped");
            }
            text += (char16_t)ch;
            ++m_at;
        }
        const std::string shiftJis = Cp932FromUtf16(text);
        if (Utf16FromCp932(shiftJis) != text)
            Refuse("a string holds a character that Shift_JIS cannot hold", start);
        return shiftJis;
    }

    void ReadEscape(std::u16string& text)
    {
        const std::string_view rest = m_bytes.substr(m_at);
        if (rest.substr(0, 2) == "\\\\") {
            text += u'\\';
            m_at += 2;
        } else if (rest.substr(0, 3) == "\\X\\") {
            m_at += 3;
            text += (char16_t)ReadHex(2);
        } else if (rest.substr(0, 4) == "\\X2\\" || rest.substr(0, 4) == "\\X4\\") {
            const bool wide = rest[2] == '4';
            m_at += 4;
            while (m_bytes.substr(m_at, 4) != "\\X0\\") {
                if (m_at >= m_bytes.size())
                    Refuse("a string escape is never closed");
                if (wide) {
                    const unsigned high = (unsigned)ReadHex(4);
                    const unsigned code = high << 16 | (unsigned)ReadHex(4);
                    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                        Refuse("a string escape names no character");
                    if (code >= 0x10000) {
                        text += (char16_t)(0xD800 + ((code - 0x10000) >> 10));
                        text += (char16_t)(0xDC00 + ((code - 0x10000) & 0x3FF));
                    } else {
                        text += (char16_t)code;
                    }
                } else {
                    text += (char16_t)ReadHex(4);
                }
            }
            m_at += 4;
        } else if (rest.size() >= 3 && rest[1] == 'S' && rest[2] == '\\' && rest.size() >= 4) {
            // The character of the upper half of ISO 8859-1 (the only alphabet this library takes).
            text += (char16_t)((unsigned char)rest[3] + 0x80);
            m_at += 4;
        } else if (rest.size() >= 4 && rest[1] == 'P' && rest[3] == '\\') {
            if (rest[2] != 'A')
                Refuse("a string names an alphabet other than ISO 8859-1");
            m_at += 4;
        } else {
            Refuse("a backslash in a string begins no escape");
        }
    }

    // Every reference to its instance; then no instance may reach itself.
    void Resolve(P21Data& data, const std::unordered_map<std::uint64_t, std::size_t>& index)
    {
        std::vector<std::vector<std::size_t>> edges(data.instances.size());
        std::vector<P21Value*> pending;
        for (std::size_t i = 0; i < data.instances.size(); ++i) {
            for (P21Record& record : data.instances[i].records)
                for (P21Value& value : record.parameters)
                    pending.push_back(&value);
            while (!pending.empty()) {
                P21Value* value = pending.back();
                pending.pop_back();
                if (value->type == P21Value::Type::Reference) {
                    const auto found = index.find(value->reference);
                    if (found == index.end())
                        Refuse("#" + std::to_string(data.instances[i].number) + " refers to #" +
                                   std::to_string(value->reference) + ", which the file does not hold",
                               data.instances[i].position);
                    value->target = found->second;
                    edges[i].push_back(found->second);
                }
                for (P21Value& item : value->items)
                    pending.push_back(&item);
            }
        }
        // Depth-first without recursion: 0 not seen, 1 on the path, 2 done.
        std::vector<std::uint8_t> state(data.instances.size(), 0);
        std::vector<std::pair<std::size_t, std::size_t>> path;
        for (std::size_t root = 0; root < data.instances.size(); ++root) {
            if (state[root] != 0)
                continue;
            state[root] = 1;
            path.emplace_back(root, 0);
            while (!path.empty()) {
                auto& [node, next] = path.back();
                if (next == edges[node].size()) {
                    state[node] = 2;
                    path.pop_back();
                    continue;
                }
                const std::size_t to = edges[node][next++];
                if (state[to] == 1)
                    Refuse("#" + std::to_string(data.instances[to].number) + " refers to itself through its references",
                           data.instances[to].position);
                if (state[to] == 0) {
                    state[to] = 1;
                    path.emplace_back(to, 0);
                }
            }
        }
    }

    std::string_view m_bytes;
    std::size_t m_at;
};

}  // namespace

P21Data ReadP21Data(std::string_view bytes, std::size_t dataStart) { return Reader(bytes, dataStart).Read(); }

void AppendP21String(std::string& out, std::string_view shiftJis)
{
    out += '\'';
    std::size_t at = 0;
    while (at < shiftJis.size()) {
        const unsigned char ch = (unsigned char)shiftJis[at];
        if (ch >= 0x20 && ch <= 0x7E) {
            if (ch == '\'' || ch == '\\')
                out += (char)ch;
            out += (char)ch;
            ++at;
            continue;
        }
        // A run of other characters, whole Shift_JIS characters, as UTF-16.
        const std::size_t start = at;
        while (at < shiftJis.size()) {
            const unsigned char c = (unsigned char)shiftJis[at];
            if (c >= 0x20 && c <= 0x7E)
                break;
            at += IsDBCSLeadByte(c) && at + 1 < shiftJis.size() ? 2 : 1;
        }
        out += "\\X2\\";
        for (char16_t unit : Utf16FromCp932(shiftJis.substr(start, at - start)))
            AppendHex16(out, unit);
        out += "\\X0\\";
    }
    out += '\'';
}

void AppendP21Value(std::string& out, const P21Value& value)
{
    switch (value.type) {
    case P21Value::Type::Unset: out += '$'; break;
    case P21Value::Type::Derived: out += '*'; break;
    case P21Value::Type::Integer: out += std::to_string(value.integer); break;
    case P21Value::Type::Real: AppendReal(out, value.real); break;
    case P21Value::Type::String: AppendP21String(out, value.text); break;
    case P21Value::Type::Enumeration: out += '.' + value.text + '.'; break;
    case P21Value::Type::Reference: out += '#' + std::to_string(value.reference); break;
    case P21Value::Type::Binary: out += '"' + value.text + '"'; break;
    case P21Value::Type::List:
    case P21Value::Type::Typed:
        if (value.type == P21Value::Type::Typed)
            out += value.text;
        out += '(';
        for (std::size_t i = 0; i < value.items.size(); ++i) {
            if (i > 0)
                out += ',';
            AppendP21Value(out, value.items[i]);
        }
        out += ')';
        break;
    }
}

namespace {

void AppendRecord(std::string& out, const P21Record& record)
{
    out += record.keyword;
    out += '(';
    for (std::size_t i = 0; i < record.parameters.size(); ++i) {
        if (i > 0)
            out += ',';
        AppendP21Value(out, record.parameters[i]);
    }
    out += ')';
}

}  // namespace

void AppendP21Instance(std::string& out, const P21Instance& instance)
{
    out += '#' + std::to_string(instance.number) + '=';
    if (instance.complex) {
        out += "(\r\n";
        for (const P21Record& record : instance.records) {
            AppendRecord(out, record);
            out += "\r\n";
        }
        out += ')';
    } else {
        AppendRecord(out, instance.records.front());
    }
    out += ";\r\n";
}
