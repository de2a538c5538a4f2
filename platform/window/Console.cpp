// The terminal as a stand-in for the user: interactivity, Shift-JIS text shown as UTF-8, reading a typed
// line and a choice among buttons.
#include "platform/window/Console.h"

#include <ext/stdio_sync_filebuf.h>

#include <cstdio>
#include <istream>
#include <mutex>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

std::mutex g_consoleMutex;
std::istream* g_in = nullptr;
std::ostream* g_out = nullptr;

// Standard input and output as streams, made the first time the terminal is used. They are what the
// standard streams are (stdio's own, in step with it); <iostream> would set those up when the library is
// loaded, at the start of every program, whether it ever talks to a user or not.
std::istream& StandardIn()
{
    static __gnu_cxx::stdio_sync_filebuf<char> buffer(stdin);
    static std::istream stream(&buffer);
    return stream;
}

std::ostream& StandardOut()
{
    static __gnu_cxx::stdio_sync_filebuf<char> buffer(stdout);
    static std::ostream stream(&buffer);
    return stream;
}

std::istream& In() { return g_in ? *g_in : StandardIn(); }
std::ostream& Out() { return g_out ? *g_out : StandardOut(); }

std::string Trimmed(const std::string& line)
{
    size_t first = line.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    size_t last = line.find_last_not_of(" \t\r\n");
    return line.substr(first, last - first + 1);
}

char LowerAscii(char ch) { return ch >= 'A' && ch <= 'Z' ? (char)(ch - 'A' + 'a') : ch; }

// The index named by a line: a number 1..count or a choice's key; -1 when it names none.
int ParseChoice(const std::string& answer, const std::vector<ConsoleChoice>& choices)
{
    if (answer.size() == 1 && !(answer[0] >= '0' && answer[0] <= '9')) {
        for (size_t i = 0; i < choices.size(); ++i) {
            if (choices[i].key && LowerAscii(choices[i].key) == LowerAscii(answer[0]))
                return (int)i;
        }
        return -1;
    }
    if (answer.empty() || answer.size() > 9)
        return -1;
    int number = 0;
    for (char ch : answer) {
        if (ch < '0' || ch > '9')
            return -1;
        number = number * 10 + (ch - '0');
    }
    return number >= 1 && number <= (int)choices.size() ? number - 1 : -1;
}

}  // namespace

bool ConsoleIsInteractive()
{
    std::lock_guard<std::mutex> lock(g_consoleMutex);
    if (g_in || g_out)
        return true;
    return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

void ConsolePrintText(const char* cp932Text)
{
    std::lock_guard<std::mutex> lock(g_consoleMutex);
    Out() << Utf8FromCp932(cp932Text ? cp932Text : "") << '\n';
    Out().flush();
}

int ConsoleReadChoice(const std::vector<ConsoleChoice>& choices, int defaultIndex)
{
    if (choices.empty())
        return -1;
    if (defaultIndex < 0 || defaultIndex >= (int)choices.size())
        defaultIndex = 0;
    std::lock_guard<std::mutex> lock(g_consoleMutex);
    std::ostream& out = Out();
    for (size_t i = 0; i < choices.size(); ++i) {
        out << "  [" << (i + 1) << "] " << Utf8FromCp932(choices[i].label.str());
        if (choices[i].key)
            out << " (" << LowerAscii(choices[i].key) << ")";
        if ((int)i == defaultIndex)
            out << " *";
        out << '\n';
    }
    for (;;) {
        out << "> ";
        out.flush();
        std::string line;
        if (!std::getline(In(), line))
            return defaultIndex;
        std::string answer = Trimmed(line);
        if (answer.empty())
            return defaultIndex;
        int index = ParseChoice(answer, choices);
        if (index >= 0)
            return index;
        out << "? 1-" << choices.size() << '\n';
    }
}

bool ConsoleReadLine(const char* prompt, CString& line)
{
    std::lock_guard<std::mutex> lock(g_consoleMutex);
    Out() << Utf8FromCp932(prompt ? prompt : "");
    Out().flush();
    std::string typed;
    if (!std::getline(In(), typed))
        return false;
    if (!typed.empty() && typed.back() == '\r')
        typed.pop_back();
    line = CString(Cp932FromUtf8(typed));
    return true;
}

bool ConsoleInputEnded()
{
    std::lock_guard<std::mutex> lock(g_consoleMutex);
    return In().fail();
}

void ConsoleRedirect(std::istream* in, std::ostream* out)
{
    std::lock_guard<std::mutex> lock(g_consoleMutex);
    g_in = in;
    g_out = out;
}
