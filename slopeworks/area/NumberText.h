// Numbers read from text written outside the program (a slope-area file, the application profile): the
// whole text must be the number, and a number is taken only when the type holds it.
#pragma once

#include <string_view>

// A whole number in the int range, in decimal digits with an optional sign.
bool ParseWholeNumber(std::string_view text, int& out);
// A finite floating-point number as strtod reads it.
bool ParseFiniteNumber(std::string_view text, double& out);
