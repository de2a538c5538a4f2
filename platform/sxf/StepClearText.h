// The ISO 10303-21 clear text of the AP202 form: how values and instances are written, and a general
// reader of a file's DATA section into instances whose references are resolved.
//
// Texts inside the library are Shift_JIS; in the file a string holds printable ASCII with quote and
// backslash doubled, and every other character as \X2\hhhh...\X0\ (UTF-16). Reading takes every string
// escape of the standard back to Shift_JIS and refuses a character Shift_JIS cannot hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Bounds of what a file may hold; a file beyond them is refused, never read in part.
inline constexpr int kP21MaxDepth = 16;                           // lists and typed values within each other
inline constexpr std::size_t kP21MaxListItems = 1u << 20;         // items of one list
inline constexpr std::size_t kP21MaxInstances = 1u << 22;         // instances of a file

// One parameter of an instance.
struct P21Value {
    enum class Type : std::uint8_t { Unset, Derived, Integer, Real, String, Enumeration, Reference, Binary, List, Typed };
    Type type = Type::Unset;
    std::int64_t integer = 0;    // Integer
    double real = 0;             // Real (and Integer, as a double)
    std::string text;            // String (Shift_JIS), Enumeration (without dots), Binary (hex), Typed (keyword)
    std::uint64_t reference = 0; // Reference: the instance number as written
    std::size_t target = 0;      // Reference: the index of that instance in P21Data::instances, once resolved
    std::vector<P21Value> items; // List: its items; Typed: its one value
};

// One record of an instance: a simple instance has one, a complex one a record per partial entity.
struct P21Record {
    std::string keyword;   // upper case, as written
    std::vector<P21Value> parameters;
};

struct P21Instance {
    std::uint64_t number = 0;
    bool complex = false;
    std::vector<P21Record> records;
    std::size_t position = 0;   // its '#' in the file, for messages
};

struct P21Data {
    std::vector<P21Instance> instances;   // in file order
};

// Reads the instances from dataStart (the byte after "DATA;") to the file's end: "ENDSEC;" and
// "END-ISO-10303-21;" must close it, nothing but spaces and comments may follow. Every reference must
// name an instance of the file and no instance may reach itself through its references. Refuses with an
// SxfRefusal naming the line.
P21Data ReadP21Data(std::string_view bytes, std::size_t dataStart);

// ---- Writing

// A string value with its quotes.
void AppendP21String(std::string& out, std::string_view shiftJis);
// A value as it stands in a file (lists, typed values and all), for instances written from values.
void AppendP21Value(std::string& out, const P21Value& value);
// A whole instance "#n=...;" and its line end CR LF; a complex one as "#n=(\r\nA(...)\r\nB(...)\r\n);".
void AppendP21Instance(std::string& out, const P21Instance& instance);
