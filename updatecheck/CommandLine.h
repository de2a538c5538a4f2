// The update checker's command line: the text after the program name, cut into words at blanks.
#pragma once

#include "platform/base/String.h"

#include <vector>

// Words cut at blanks (U+0020); a run of blanks separates like one. A run of two or more blanks at the
// very end adds one empty word.
std::vector<CStringW> SplitCommandLine(const CStringW& text);

// The command line text from the program's arguments (UTF-8), joined by single blanks.
CStringW CommandLineFromArguments(int argc, const char* const* argv);
