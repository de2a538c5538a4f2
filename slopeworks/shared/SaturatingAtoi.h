// The one conversion of a cell or field text to an int in darvex5: the C library's atoi (leading white
// space, an optional sign, the digits up to the first other character; 0 when the text begins with no
// number) with a value beyond the int range held at INT_MIN or INT_MAX instead of left undefined.
#pragma once

#include "platform/base/String.h"

int SaturatingAtoi(const char* text);
inline int SaturatingAtoi(const CString& text) { return SaturatingAtoi((const char*)text); }
