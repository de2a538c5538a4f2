// What the SXF files can carry and how their numbers are written: the refusal that every check of the
// library throws, the rules for names and texts, and the two ways a number is written.
#pragma once

#include <string>
#include <string_view>

// A call or a file the library refuses. Thrown inside the library and answered at its calls as a
// failure whose message is one line.
struct SxfRefusal {
    std::string message;
};
[[noreturn]] void SxfRefuse(std::string message);

// Why text cannot stand in a name or text field of either form, or empty when it can. The files are
// Shift_JIS: a lead byte must have its trail byte; control bytes have no place.
std::string SxfTextProblem(std::string_view text);

// Why text cannot stand in a feature-comment file besides, or empty when it can: a quote after a
// backslash would end the text there and "*/" the comment around it. The AP202 form carries both.
std::string SxfCommentTextProblem(std::string_view text);

// The text of a 257-byte name field, which must be zero-terminated within it and free of problems;
// what names the field in the refusal.
std::string_view SxfFieldText(const char* field, const char* what);

// Copies text (at most 256 bytes, checked by the caller) into a 257-byte field, zero-filled.
void SxfSetFieldText(char* field, std::string_view text);

// Every number is written with its point, so that the AP202 form holds it as a real, never as an
// integer; the value must be finite.
// Lengths are written with six decimals ("12.500000").
void AppendSxfLength(std::string& out, double value);
// Angles, scales and ratios with fifteen significant digits, the integer part's included
// ("180.000000000000", "0.26666666666667", "123456789012345."); from 1e15 up, and below a millionth
// (where the decimals would keep fewer than nine digits of it), as AppendSxfExact writes it ("1.E+19").
void AppendSxfFine(std::string& out, double value);
// A number in the shortest form that reads back as the same number, with its point: "1.", "0.25",
// "1.E+19", "-2.5E-300".
void AppendSxfExact(std::string& out, double value);
