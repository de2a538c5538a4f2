// The console's readers fed truncated and garbage input: a choice is read only from a whole number or key
// and otherwise falls back to the default; a typed line always comes back as well-formed Shift-JIS.
#include "platform/window/Console.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The bytes of a UTF-8 literal as a plain string (the console reads UTF-8).
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// The console reads from the given text and writes into a string for the life of the object.
class ConsoleInput {
public:
    explicit ConsoleInput(const std::string& input) : m_in(input) { ConsoleRedirect(&m_in, &m_out); }
    ~ConsoleInput() { ConsoleRedirect(nullptr, nullptr); }
    ConsoleInput(const ConsoleInput&) = delete;
    ConsoleInput& operator=(const ConsoleInput&) = delete;

private:
    std::istringstream m_in;
    std::ostringstream m_out;
};

struct ChoiceCase {
    const char* name;
    std::string input;
    int expected;
};

// Choices: [1] yes (y), [2] no (n), [3] without a key; the default is the third.
TEST(ConsoleTest, ChoicesFromTruncatedOrGarbageLines)
{
    const std::vector<ConsoleChoice> choices{{'y', "yes"}, {'n', "no"}, {0, "other"}};
    const ChoiceCase cases[] = {
        {"no input at all", "", 2},
        {"an empty line", "\n", 2},
        {"a last line without its line end", "2", 1},
        {"a key in capitals with a carriage return", "  N \r\n", 1},
        {"zero, then a valid number", "0\n1\n", 0},
        {"a negative number, then the end", "-1\n", 2},
        {"a number out of range", "123456789\n", 2},
        {"a number too long to be read", "99999999999999999999\n1\n", 0},
        {"a digit with a NUL after it", std::string("1\0\n", 3), 2},
        {"binary noise, then a key", "\xff\xfe\x01\x80\n\x1b[A\ny\n", 0},
        {"a key nobody has", "q\n", 2},
    };
    for (const ChoiceCase& c : cases) {
        ConsoleInput console(c.input);
        EXPECT_EQ(ConsoleReadChoice(choices, 2), c.expected) << c.name;
    }
    ConsoleInput console("1\n");
    EXPECT_EQ(ConsoleReadChoice({}, 0), -1);
    EXPECT_EQ(ConsoleReadChoice(choices, 7), 0) << "a default outside the choices is the first";
}

struct LineCase {
    const char* name;
    std::string input;
    bool read;
    const char* expected; // Shift-JIS
};

TEST(ConsoleTest, TypedLinesFromTruncatedOrGarbageInput)
{
    const LineCase cases[] = {
        {"no input at all", "", false, ""},
        {"a last line without its line end", "abc", true, "abc"},
        {"a carriage return alone", "\r\n", true, ""},
        {"a character cut off at the end", "\xe6\xb3\n", true, "?"},
        {"a byte that is no UTF-8", Utf8(u8"法面") + "\xff!\n", true, "法面?!"},
        {"a lone continuation byte", "a\x80z\n", true, "a?z"},
    };
    for (const LineCase& c : cases) {
        ConsoleInput console(c.input);
        CString line("unchanged");
        EXPECT_EQ(ConsoleReadLine("> ", line), c.read) << c.name;
        if (c.read) {
            EXPECT_EQ(line, c.expected) << c.name;
        }
        EXPECT_EQ(ConsoleInputEnded(), !c.read) << c.name;
    }
}

} // namespace
