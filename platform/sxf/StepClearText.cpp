// The ISO 10303-21 clear text: writing values and instances, reading a DATA section.
#include "platform/sxf/StepClearText.h"

#include "platform/base/HexDigits.h"
#include "platform/base/String.h"
#include "platform/base/UnicodeEscape.h"
#include "platform/sxf/SxfStep.h"
#include "platform/sxf/SxfValues.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iconv.h>
#include <unordered_set>

namespace {

void AppendHex16(std::string& out, char16_t unit)
{
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kUpperHexDigits[(unit >> shift) & 0xF];
}

bool IsUpper(char ch) { return ch >= 'A' && ch <= 'Z'; }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
constexpr auto kKeywordChars = [] {
    std::array<bool, 256> chars{};
    for (int ch = 0; ch < 256; ++ch)
        chars[(std::size_t)ch] = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';
    return chars;
}();
bool IsKeywordChar(char ch) { return kKeywordChars[(unsigned char)ch]; }

// The characters \S\ gives in the alphabet of part 1-9 of ISO 8859 ('A' .. 'I'): the bytes 0xA0 ..
// 0xFE, by the character after the escape (0x20 .. 0x7E); 0 where the part has none.
using Iso8859Half = std::array<char16_t, 0x7F - 0x20>;
const Iso8859Half& Iso8859UpperHalf(char alphabet)
{
    static const std::array<Iso8859Half, 9> halves = [] {
        std::array<Iso8859Half, 9> all{};
        for (int part = 0; part < 9; ++part) {
            const iconv_t toUtf16 = iconv_open("UTF-16LE", ("ISO-8859-" + std::to_string(part + 1)).c_str());
            for (int i = 0; i < (int)all[(std::size_t)part].size(); ++i) {
                char byte = (char)(i + 0xA0);
                char16_t unit = part == 0 ? (char16_t)(i + 0xA0) : 0;
                if (part > 0 && toUtf16 != (iconv_t)-1) {
                    char* in = &byte;
                    std::size_t inLeft = 1, outLeft = sizeof unit;
                    char* out = reinterpret_cast<char*>(&unit);
                    iconv(toUtf16, nullptr, nullptr, nullptr, nullptr);
                    if (iconv(toUtf16, &in, &inLeft, &out, &outLeft) == (std::size_t)-1 || outLeft != 0)
                        unit = 0;
                }
                all[(std::size_t)part][(std::size_t)i] = unit;
            }
            if (toUtf16 != (iconv_t)-1)
                iconv_close(toUtf16);
        }
        return all;
    }();
    return halves[(std::size_t)(alphabet - 'A')];
}

constexpr std::size_t kNone = P21Instances::npos;
// Lists of more items than this are not kept for parsing other lists into.
constexpr std::size_t kKeptListItems = 4096;

// Where an ascending run of numbers holds number: its index, or kNone. Writers number their instances
// evenly more often than not: the search starts where the number would stand if they were, and widens
// from there.
std::size_t FindAscending(const std::uint64_t* numbers, std::size_t count, std::uint64_t number)
{
    if (count == 0 || number < numbers[0] || number > numbers[count - 1])
        return kNone;
    const std::uint64_t span = numbers[count - 1] - numbers[0];
    std::size_t guess = span == 0 ? 0 : (std::size_t)((double)(number - numbers[0]) / (double)span * (double)(count - 1));
    guess = std::min(guess, count - 1);
    std::size_t low = 0, high = 0;   // the number is in [low, high) if anywhere
    if (numbers[guess] == number) {
        return guess;
    } else if (numbers[guess] < number) {
        std::size_t step = 1;   // numbers[guess] < number
        while (guess + step < count && numbers[guess + step] < number) {
            guess += step;
            step *= 2;
        }
        low = guess + 1;
        high = std::min(guess + step + 1, count);
    } else {
        std::size_t step = 1;   // numbers[guess] > number
        while (guess >= step && numbers[guess - step] > number) {
            guess -= step;
            step *= 2;
        }
        low = guess >= step ? guess - step : 0;
        high = guess;
    }
    const std::uint64_t* found = std::lower_bound(numbers + low, numbers + high, number);
    return found != numbers + high && *found == number ? (std::size_t)(found - numbers) : kNone;
}

}  // namespace

// The reader of a DATA section: checks it whole once, and parses one instance when asked for. Both go
// through the same reading of values, so that what the check passes parses.
class P21Scanner {
public:
    P21Scanner(std::string_view bytes, std::size_t position) : m_bytes(bytes), m_at(position) {}

    // Checks every instance up to the file's end and notes where each stands and its number; then
    // every reference and, where one leads forward, that no instance reaches itself.
    void Check(P21Instances& instances)
    {
        std::vector<std::uint64_t>& numbers = instances.m_numbers;
        std::vector<std::uint64_t> references;
        m_references = &references;
        // While the numbers ascend, a number is new and a reference backwards resolves at once; after
        // the first that does not, every number is looked up in seen and every reference later.
        bool ascending = true;
        std::unordered_set<std::uint64_t> seen;
        std::vector<std::size_t> unresolved;   // the instances whose references are looked up later
        for (;;) {
            Skip();
            if (Ahead("ENDSEC;")) {
                m_at += 7;
                break;
            }
            if (m_at >= m_bytes.size())
                Refuse("the file ends within its DATA section");
            if (instances.size() >= kP21MaxInstances)
                Refuse("more instances than this library reads");
            const std::size_t position = m_at;
            references.clear();
            const std::uint64_t number = ReadInstance(nullptr);
            if (ascending && !numbers.empty() && number <= numbers.back()) {
                ascending = false;
                seen.insert(numbers.begin(), numbers.end());
            }
            if (!ascending && !seen.insert(number).second)
                Refuse("#" + std::to_string(number) + " is defined twice", position);
            bool resolved = ascending;
            for (std::size_t r = 0; resolved && r < references.size(); ++r)
                resolved = references[r] < number &&
                           FindAscending(numbers.data(), numbers.size(), references[r]) != kNone;
            if (!resolved)
                unresolved.push_back(instances.size());
            instances.AddPosition(position);
            numbers.push_back(number);
        }
        Skip();
        if (!Ahead("END-ISO-10303-21;"))
            Refuse("no \"END-ISO-10303-21;\" after the DATA section");
        m_at += 17;
        Skip();
        if (m_at != m_bytes.size())
            Refuse("text after \"END-ISO-10303-21;\"");
        seen = {};
        if (!ascending) {
            instances.m_byNumber.resize(numbers.size());
            for (std::size_t i = 0; i < numbers.size(); ++i)
                instances.m_byNumber[i] = (std::uint32_t)i;
            std::sort(instances.m_byNumber.begin(), instances.m_byNumber.end(),
                      [&numbers](std::uint32_t a, std::uint32_t b) { return numbers[a] < numbers[b]; });
        }
        if (Resolve(instances, unresolved))
            RefuseCycles(instances);
        m_references = nullptr;
        // Numbers written evenly (as most writers write them) are not kept: the first and the step give them.
        if (ascending && numbers.size() >= 2) {
            const std::uint64_t step = numbers[1] - numbers[0];
            bool even = true;
            for (std::size_t i = 1; even && i < numbers.size(); ++i)
                even = numbers[i] - numbers[i - 1] == step;
            if (even) {
                instances.m_first = numbers[0];
                instances.m_step = step;
                numbers = {};
            }
        }
    }

    // Parses the instance at position into instance (reusing its memory), its references resolved.
    void Parse(std::size_t position, const P21Instances& instances, P21Instance& instance)
    {
        m_at = position;
        m_instances = &instances;
        m_lists = instances.m_lists.data();
        ReadInstance(&instance);
    }

    // The keyword of the simple instance at position as the file writes it, read without parsing the
    // instance; empty for a complex one.
    std::string_view KeywordAt(std::size_t position)
    {
        m_at = position;
        ReadNumberAfterHash();
        Expect('=', "'='");
        Skip();
        if (m_at < m_bytes.size() && m_bytes[m_at] == '(')
            return {};
        const std::size_t start = m_at;
        ReadKeyword(nullptr);
        return m_bytes.substr(start, m_at - start);
    }

private:
    [[noreturn]] void Refuse(const std::string& what) const { Refuse(what, m_at); }
    [[noreturn]] void Refuse(const std::string& what, std::size_t at) const
    {
        SxfRefuse(SxfLineOf(m_bytes, at) + ": " + what);
    }

    void Skip()
    {
        if (m_at < m_bytes.size()) {
            const char ch = m_bytes[m_at];
            if (ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n' && ch != '/')
                return;   // the most common case, without the call
        }
        m_at = SkipSxfStepSpace(m_bytes, m_at);
    }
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

    // The item at index of items, made when items is shorter (its memory is kept for reuse).
    template <class T>
    static T& Slot(std::vector<T>& items, std::size_t index)
    {
        return index < items.size() ? items[index] : items.emplace_back();
    }

    // The references of the instance at index, in the order the check follows them (from the last).
    void ReferencesOf(const P21Instances& instances, std::size_t index, std::vector<std::uint64_t>& references)
    {
        references.clear();
        m_at = instances.Position(index);
        ReadInstance(nullptr);
    }

    // Every reference of the instances named must name an instance of the file (the last reference of
    // the first instance that names none is refused); true when one leads forward (to itself or later).
    bool Resolve(const P21Instances& instances, const std::vector<std::size_t>& unresolved)
    {
        bool forward = false;
        for (const std::size_t i : unresolved) {
            ReferencesOf(instances, i, *m_references);
            for (std::size_t r = m_references->size(); r-- > 0;) {
                const std::size_t target = instances.IndexOf((*m_references)[r]);
                if (target == kNone)
                    Refuse("#" + std::to_string(instances.m_numbers[i]) + " refers to #" +
                               std::to_string((*m_references)[r]) + ", which the file does not hold",
                           instances.Position(i));
                forward = forward || target >= i;
            }
        }
        return forward;
    }

    // No instance may reach itself: depth-first without recursion, each instance's references read
    // again as it is entered. state: 0 not seen, 1 on the path, 2 done.
    void RefuseCycles(const P21Instances& instances)
    {
        struct Step {
            std::size_t node;
            std::size_t first;   // its references in targets[first ..] while it is the deepest
            std::size_t next;
        };
        const std::size_t count = instances.size();
        std::vector<std::uint8_t> state(count, 0);
        std::vector<Step> path;
        std::vector<std::size_t> targets;
        const auto enter = [&](std::size_t node) {
            state[node] = 1;
            ReferencesOf(instances, node, *m_references);
            const std::size_t first = targets.size();
            for (std::size_t r = m_references->size(); r-- > 0;)
                targets.push_back(instances.IndexOf((*m_references)[r]));
            path.push_back(Step{node, first, first});
        };
        for (std::size_t root = 0; root < count; ++root) {
            if (state[root] != 0)
                continue;
            enter(root);
            while (!path.empty()) {
                Step& step = path.back();
                if (step.next == targets.size()) {
                    state[step.node] = 2;
                    targets.resize(step.first);
                    path.pop_back();
                    continue;
                }
                const std::size_t to = targets[step.next++];
                if (state[to] == 1)
                    Refuse("#" + std::to_string(instances.m_numbers[to]) + " refers to itself through its references",
                           instances.Position(to));
                if (state[to] == 0)
                    enter(to);
            }
        }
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

    // A keyword, upper case into out when given.
    void ReadKeyword(std::string* out)
    {
        Skip();
        const char* bytes = m_bytes.data();
        const std::size_t size = m_bytes.size(), start = m_at;
        std::size_t at = start;
        if (at < size && bytes[at] == '!')
            ++at;
        bool lower = false;
        for (; at < size && IsKeywordChar(bytes[at]); ++at)
            lower = lower || (bytes[at] >= 'a' && bytes[at] <= 'z');
        m_at = at;
        if (m_at == start || IsDigit(m_bytes[start]))
            Refuse(m_at >= m_bytes.size() ? "the file ends where a keyword belongs" : "a keyword expected");
        if (out == nullptr)
            return;
        out->assign(bytes + start, at - start);
        if (lower)
            for (char& ch : *out)
                if (ch >= 'a' && ch <= 'z')
                    ch = (char)(ch - 'a' + 'A');
    }

    // An instance from its '#' into out when given (else checked only); its number.
    std::uint64_t ReadInstance(P21Instance* out)
    {
        const std::size_t position = m_at;
        if (m_bytes[m_at] != '#')
            Refuse("an instance or \"ENDSEC;\" expected");
        const std::uint64_t number = ReadNumberAfterHash();
        Expect('=', "'='");
        Skip();
        std::size_t records = 0;
        const bool complex = m_at < m_bytes.size() && m_bytes[m_at] == '(';
        if (complex) {
            ++m_at;
            for (;;) {
                Skip();
                if (m_at < m_bytes.size() && m_bytes[m_at] == ')') {
                    ++m_at;
                    break;
                }
                if (records >= kP21MaxListItems)
                    Refuse("a complex instance of too many records");
                ReadRecord(out != nullptr ? &Slot(out->records, records) : nullptr);
                ++records;
            }
            if (records == 0)
                Refuse("a complex instance without records", position);
        } else {
            ReadRecord(out != nullptr ? &Slot(out->records, records) : nullptr);
            ++records;
        }
        Expect(';', "';' after an instance");
        if (out != nullptr) {
            out->records.resize(records);
            out->number = number;
            out->complex = complex;
            out->position = position;
        }
        return number;
    }

    void ReadRecord(P21Record* out)
    {
        ReadKeyword(out != nullptr ? &out->keyword : nullptr);
        Expect('(', "'(' after a keyword");
        ReadItems(out != nullptr ? &out->parameters : nullptr, 1);
    }

    // The items of a list up to its closing parenthesis, whose opening one was read, into items when
    // given; their count.
    std::size_t ReadItems(std::vector<P21Value>* items, int depth)
    {
        if (depth > kP21MaxDepth)
            Refuse("lists nested deeper than this library reads");
        Skip();
        // The items are read into the list of their depth, whose memory serves every list of that depth.
        std::vector<P21Value>* read = items != nullptr ? &m_lists[depth] : nullptr;
        std::size_t count = 0;
        if (m_at < m_bytes.size() && m_bytes[m_at] == ')') {
            ++m_at;
        } else {
            for (;;) {
                if (count >= kP21MaxListItems)
                    Refuse("a list longer than this library reads");
                if (read != nullptr && count == kKeptListItems) {
                    // Grown once, not doubled: the rest of the list is counted by reading it checked only.
                    const std::size_t at = m_at;
                    const std::size_t rest = ReadItems(nullptr, depth);
                    m_at = at;
                    read->reserve(count + rest);
                }
                ReadValue(read != nullptr ? &Slot(*read, count) : nullptr, depth);
                ++count;
                Skip();
                if (m_at >= m_bytes.size())
                    Refuse("the file ends within a list");
                const char ch = m_bytes[m_at++];
                if (ch == ')')
                    break;
                if (ch != ',')
                    Refuse("',' or ')' expected in a list", m_at - 1);
            }
        }
        if (items != nullptr) {
            // The list read becomes the value's; what the value held before serves the next list of this
            // depth, unless it is long (a layer of every feature): that is let go.
            read->resize(count);
            items->swap(*read);
            if (read->capacity() > kKeptListItems)
                *read = std::vector<P21Value>();
        }
        return count;
    }

    // A value into out when given (else checked only).
    void ReadValue(P21Value* out, int depth)
    {
        Skip();
        if (m_at >= m_bytes.size())
            Refuse("the file ends where a value belongs");
        P21Value scratch;
        P21Value& value = out != nullptr ? *out : scratch;
        const bool keep = out != nullptr;
        value.integer = 0;
        value.real = 0;
        value.reference = 0;
        value.target = 0;
        value.text.clear();
        const char ch = m_bytes[m_at];
        if (ch != '(' && !IsKeywordChar(ch) && ch != '!')
            value.items.clear();
        if (ch == '$' || ch == '*') {
            value.type = ch == '$' ? P21Value::Type::Unset : P21Value::Type::Derived;
            ++m_at;
        } else if (ch == '#') {
            value.type = P21Value::Type::Reference;
            value.reference = ReadNumberAfterHash();
            if (m_references != nullptr)
                m_references->push_back(value.reference);
            if (m_instances != nullptr)
                value.target = m_instances->IndexOf(value.reference);
        } else if (ch == '\'') {
            value.type = P21Value::Type::String;
            ReadString(keep ? &value.text : nullptr);
        } else if (ch == '"') {
            value.type = P21Value::Type::Binary;
            const std::size_t end = m_bytes.find('"', m_at + 1);
            if (end == std::string_view::npos)
                Refuse("a binary value is never closed");
            const std::string_view digits = m_bytes.substr(m_at + 1, end - m_at - 1);
            if (digits.empty() || digits[0] < '0' || digits[0] > '3')
                Refuse("a binary value without its count of unused bits");
            for (char digit : digits)
                if (HexDigitValue(digit) < 0 || (digit >= 'a' && digit <= 'f'))
                    Refuse("a binary value holds other than hexadecimal digits");
            if (keep)
                value.text.assign(digits);
            m_at = end + 1;
        } else if (ch == '.') {
            value.type = P21Value::Type::Enumeration;
            const std::size_t start = ++m_at;
            while (m_at < m_bytes.size() && (IsUpper(m_bytes[m_at]) || IsDigit(m_bytes[m_at]) || m_bytes[m_at] == '_'))
                ++m_at;
            if (m_at == start || m_at >= m_bytes.size() || m_bytes[m_at] != '.')
                Refuse("an enumeration is not closed by '.'", start - 1);
            if (keep)
                value.text.assign(m_bytes.substr(start, m_at - start));
            ++m_at;
        } else if (ch == '(') {
            value.type = P21Value::Type::List;
            ++m_at;
            ReadItems(keep ? &value.items : nullptr, depth + 1);
        } else if (IsDigit(ch) || ch == '+' || ch == '-') {
            ReadNumber(value);
        } else if (IsKeywordChar(ch) || ch == '!') {
            value.type = P21Value::Type::Typed;
            ReadKeyword(keep ? &value.text : nullptr);
            Expect('(', "'(' after a type");
            if (ReadItems(keep ? &value.items : nullptr, depth + 1) != 1)
                Refuse("a typed value holds other than one value");
        } else {
            Refuse("a value expected");
        }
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
        if (m_at - start > 400)
            Refuse("a number of too many digits", start);
        const char* first = m_bytes.data() + start + (m_bytes[start] == '+' ? 1 : 0);
        const char* last = m_bytes.data() + m_at;
        if (real) {
            value.type = P21Value::Type::Real;
            const auto result = std::from_chars(first, last, value.real);
            if (result.ec != std::errc() || result.ptr != last) {
                // Beyond what from_chars gives (a real too small for a double reads as strtod reads it).
                const std::string text(m_bytes.substr(start, m_at - start));
                value.real = std::strtod(text.c_str(), nullptr);
            }
            if (!std::isfinite(value.real))
                Refuse("a real beyond the range of the library's numbers", start);
        } else {
            value.type = P21Value::Type::Integer;
            const auto result = std::from_chars(first, last, value.integer);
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

    // A string from its opening quote, its escapes taken back to UTF-16, then to Shift_JIS, into out
    // when given; a character Shift_JIS does not hold is kept as its escape \U+XXXX, as the DXF
    // reader keeps it (Cp932FromUtf16Escaped). Printable ASCII is the same in Shift_JIS: a string
    // without escapes is taken as it stands.
    void ReadString(std::string* out)
    {
        // Most strings are printable ASCII without quotes or escapes inside.
        const char* bytes = m_bytes.data();
        std::size_t end = m_at + 1;
        while (end < m_bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x7E && bytes[end] != '\'' && bytes[end] != '\\')
            ++end;
        if (end < m_bytes.size() && bytes[end] == '\'' && (end + 1 >= m_bytes.size() || bytes[end + 1] != '\'')) {
            if (out != nullptr)
                out->assign(bytes + m_at + 1, end - m_at - 1);
            m_at = end + 1;
            return;
        }
        const std::size_t start = m_at++;
        std::u16string& text = m_utf16;
        text.clear();
        bool escaped = false;
        char alphabet = 'A';   // of \S\: ISO 8859-1 until \P?\ names another part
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
                ReadEscape(text, alphabet);
                escaped = true;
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
        if (out == nullptr)
            return;
        if (escaped)
            *out = Cp932FromUtf16Escaped(text);
        else
            out->assign(text.begin(), text.end());
    }

    // One escape from its backslash onto the end of text; alphabet is the part of ISO 8859 whose
    // characters the escape \S\ gives, which \P?\ changes.
    void ReadEscape(std::u16string& text, char& alphabet)
    {
        const std::string_view rest = m_bytes.substr(m_at);
        if (rest.substr(0, 2) == "\\\\") {
            text += u'\\';
            m_at += 2;
        } else if (rest.substr(0, 3) == "\\N\\" || rest.substr(0, 3) == "\\F\\") {
            m_at += 3;   // a new line or page where the file is printed, no part of the string
        } else if (rest.substr(0, 3) == "\\X\\") {
            m_at += 3;
            text += (char16_t)ReadHex(2);   // U+0000 .. U+00FF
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
        } else if (rest.size() >= 4 && rest[1] == 'S' && rest[2] == '\\') {
            // The character of the upper half of the alphabet; the one after the escape is taken as it
            // stands, a quote or a backslash too.
            const unsigned char ch = (unsigned char)rest[3];
            if (ch < 0x20 || ch > 0x7E)
                Refuse("a string escape \\S\\ without its character");
            const char16_t character = Iso8859UpperHalf(alphabet)[ch - 0x20];
            if (character == 0)
                Refuse(std::string("a string escape names no character of ISO 8859-") + (char)('1' + alphabet - 'A'));
            text += character;
            m_at += 4;
        } else if (rest.size() >= 4 && rest[1] == 'P' && rest[3] == '\\') {
            if (rest[2] < 'A' || rest[2] > 'I')
                Refuse("a string names an alphabet other than the parts 1-9 of ISO 8859 (\\PA\\ .. \\PI\\)");
            alphabet = rest[2];
            m_at += 4;
        } else {
            Refuse("a backslash in a string begins no escape");
        }
    }

    std::string_view m_bytes;
    std::size_t m_at;
    std::vector<std::uint64_t>* m_references = nullptr;   // the numbers of the references read, when given
    const P21Instances* m_instances = nullptr;            // resolves the references parsed
    std::vector<P21Value>* m_lists = nullptr;             // by depth: the items of the list being parsed
    std::u16string m_utf16;                               // a string being read
};

const P21Instance& P21Instances::operator[](std::size_t index) const
{
    std::uint32_t& slot = m_slotOf[index];
    if (slot == 0) {
        const std::size_t place = FreePlace();
        Parsed& parsed = m_parsed[place];
        if (parsed.index != npos)
            m_slotOf[parsed.index] = 0;
        parsed.index = npos;
        P21Scanner(m_bytes, 0).Parse(Position(index), *this, parsed.instance);
        parsed.index = index;
        slot = (std::uint32_t)place + 1;
    }
    Parsed& parsed = m_parsed[slot - 1];
    if (!parsed.held)
        m_held.push_back(slot - 1);
    parsed.held = true;
    parsed.recent = true;
    return parsed.instance;
}

std::size_t P21Instances::FreePlace() const
{
    // Enough for what one instance of a drawing reaches; more while over half of them are taken.
    constexpr std::size_t kKept = 1024;
    if (m_parsed.size() < kKept || m_held.size() * 2 >= m_parsed.size()) {
        m_parsed.emplace_back();
        return m_parsed.size() - 1;
    }
    for (;;) {
        Parsed& parsed = m_parsed[m_hand];
        const std::size_t place = m_hand;
        m_hand = (m_hand + 1) % m_parsed.size();
        if (parsed.held)
            continue;
        if (!parsed.recent)
            return place;
        parsed.recent = false;
    }
}

std::size_t P21Instances::Position(std::size_t index) const
{
    const std::size_t wraps = m_wraps.empty() ? 0
                                              : (std::size_t)(std::upper_bound(m_wraps.begin(), m_wraps.end(), index) - m_wraps.begin());
    return wraps << 32 | m_positions[index];
}

void P21Instances::AddPosition(std::size_t position)
{
    while (position >> 32 > m_wraps.size())
        m_wraps.push_back((std::uint32_t)m_positions.size());
    m_positions.push_back((std::uint32_t)position);
}

std::string_view P21Instances::Keyword(std::size_t index) const
{
    return P21Scanner(m_bytes, 0).KeywordAt(Position(index));
}

std::size_t P21Instances::IndexOf(std::uint64_t number) const
{
    if (m_step != 0) {
        if (number < m_first || (number - m_first) % m_step != 0 || (number - m_first) / m_step >= size())
            return kNone;
        return (std::size_t)((number - m_first) / m_step);
    }
    if (m_byNumber.empty())
        return FindAscending(m_numbers.data(), m_numbers.size(), number);
    const auto found = std::lower_bound(m_byNumber.begin(), m_byNumber.end(), number,
                                        [this](std::uint32_t index, std::uint64_t n) { return m_numbers[index] < n; });
    return found != m_byNumber.end() && m_numbers[*found] == number ? (std::size_t)*found : kNone;
}

void P21Instances::Release() const
{
    for (const std::uint32_t place : m_held) {
        Parsed& parsed = m_parsed[place];
        parsed.held = false;
        // An instance of a long list (a layer or a sheet of every feature) is let go at once.
        const bool large = std::any_of(parsed.instance.records.begin(), parsed.instance.records.end(), [](const P21Record& record) {
            return record.parameters.capacity() > kKeptListItems ||
                   std::any_of(record.parameters.begin(), record.parameters.end(),
                               [](const P21Value& value) { return value.items.capacity() > kKeptListItems; });
        });
        if (large) {
            m_slotOf[parsed.index] = 0;
            parsed.index = npos;
            parsed.instance = P21Instance();
        }
    }
    m_held.clear();
}

P21Data ScanP21Data(std::string_view bytes, std::size_t dataStart)
{
    P21Data data;
    P21Scanner(bytes, dataStart).Check(data.instances);
    data.instances.m_bytes = bytes;
    data.instances.m_lists.resize(kP21MaxDepth + 1);
    data.instances.m_slotOf.assign(data.instances.size(), 0);
    return data;
}

namespace {

// Characters as one escape: \X2\ of their UTF-16 units, those beyond U+FFFF (a surrogate pair) in \X4\.
void AppendEscaped(std::string& out, std::u16string_view units)
{
    const auto pairAt = [units](std::size_t i) {
        return units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
               units[i + 1] <= 0xDFFF;
    };
    std::size_t at = 0;
    while (at < units.size()) {
        const bool wide = pairAt(at);
        out += wide ? "\\X4\\" : "\\X2\\";
        for (; at < units.size() && pairAt(at) == wide; at += wide ? 2 : 1) {
            if (wide) {
                const char32_t character = 0x10000 + ((char32_t)(units[at] - 0xD800) << 10) + (units[at + 1] - 0xDC00u);
                AppendHex16(out, (char16_t)(character >> 16));
                AppendHex16(out, (char16_t)(character & 0xFFFF));
            } else {
                AppendHex16(out, units[at]);
            }
        }
        out += "\\X0\\";
    }
}

}  // namespace

void AppendP21String(std::string& out, std::string_view shiftJis)
{
    out += '\'';
    // The characters other than printable ASCII since the last of it, written as one escape: whole
    // Shift_JIS characters (from shiftJisRun on, not yet taken into units) and the characters that the
    // text holds as their escapes \U+XXXX.
    std::u16string units;
    std::size_t shiftJisRun = std::string_view::npos;
    std::size_t at = 0;
    const auto takeShiftJis = [&] {
        if (shiftJisRun != std::string_view::npos)
            units += Utf16FromCp932(shiftJis.substr(shiftJisRun, at - shiftJisRun));
        shiftJisRun = std::string_view::npos;
    };
    while (at < shiftJis.size()) {
        const unsigned char ch = (unsigned char)shiftJis[at];
        if (ch == '\\') {
            takeShiftJis();
            const std::size_t escape = ReadUnicodeEscape(shiftJis.substr(at), units);
            at += escape;
            if (escape > 0)
                continue;
        }
        if (ch >= 0x20 && ch <= 0x7E) {
            takeShiftJis();
            AppendEscaped(out, units);
            units.clear();
            if (ch == '\'' || ch == '\\')
                out += (char)ch;
            out += (char)ch;
            ++at;
            continue;
        }
        if (shiftJisRun == std::string_view::npos)
            shiftJisRun = at;
        at += IsDBCSLeadByte(ch) && at + 1 < shiftJis.size() ? 2 : 1;
    }
    takeShiftJis();
    AppendEscaped(out, units);
    out += '\'';
}

void AppendP21Value(std::string& out, const P21Value& value)
{
    switch (value.type) {
    case P21Value::Type::Unset: out += '$'; break;
    case P21Value::Type::Derived: out += '*'; break;
    case P21Value::Type::Integer: out += std::to_string(value.integer); break;
    case P21Value::Type::Real: AppendSxfExact(out, value.real); break;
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
