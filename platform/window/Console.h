// The terminal as a stand-in for the user: whether one is there, showing a Shift-JIS text block on it
// (as UTF-8), reading a typed line and a choice among numbered or lettered buttons. Tests redirect its
// streams.
#pragma once

#include "platform/base/String.h"

#include <iosfwd>
#include <vector>

// True when standard input and output are terminals, or when a test has redirected the streams.
bool ConsoleIsInteractive();

// Writes a Shift-JIS text, converted to UTF-8, followed by a line end.
void ConsolePrintText(const char* cp932Text);

// One button of a choice: the key that picks it besides its number (0 for none; letters match either
// case) and its label (Shift-JIS).
struct ConsoleChoice {
    char key;
    CString label;
};

// Lists the choices as "  [1] label (key)" lines, then reads lines until one names a choice by number or
// key. An empty line picks defaultIndex; so does the end of input. Returns the chosen index.
int ConsoleReadChoice(const std::vector<ConsoleChoice>& choices, int defaultIndex);

// Shows a prompt (Shift-JIS) and reads one typed line (UTF-8, given back in Shift-JIS, without its line
// end); false at the end of input.
bool ConsoleReadLine(const char* prompt, CString& line);

// True when the console's last read found no line: the input has ended (or failed). A last line without
// its line end still counts as read.
bool ConsoleInputEnded();

// Redirects the console to the given streams (both are then taken as interactive); nulls restore
// standard input and output.
void ConsoleRedirect(std::istream* in, std::ostream* out);
