// Reading numbers out of text the way the scanf family does: optional leading white space, a sign,
// then the digits; used by the profile strings of line types and by the DXF readers.
#pragma once

// Reads a decimal integer at p and moves p past it. Leading white space is skipped. Values beyond
// 32 bits wrap as they do in 32-bit arithmetic (so "4294967295" reads as -1). False, with p where it
// was, when no digit follows.
bool ScanInt(const char*& p, int& value);
// Reads a finite decimal fraction at p (as strtod, but never "inf" or "nan") and moves p past it.
// False, with p where it was, when there is none.
bool ScanDouble(const char*& p, double& value);
// The integer at the start of the text, 0 when there is none (as atoi).
int LeadingInt(const char* text);
