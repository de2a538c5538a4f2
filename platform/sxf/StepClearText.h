// The ISO 10303-21 clear text of the AP202 form: how values and instances are written, and a general
// reader of a file's DATA section into instances whose references are resolved.
//
// Texts inside the library are Shift_JIS, a character Shift_JIS does not hold kept as its escape \U+XXXX
// (Cp932FromUtf16Escaped); in the file a string holds printable ASCII with quote and backslash doubled,
// and every other character as \X2\hhhh...\X0\ (UTF-16; \X4\00hhhhhh\X0\ beyond U+FFFF), those the text
// holds as \U+XXXX too. Reading takes every string escape of the standard back to Shift_JIS, with its
// \U+XXXX for a character Shift_JIS does not hold: what is written reads back as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// Bounds of what a file may hold; a file beyond them is refused, never read in part.
inline constexpr int kP21MaxDepth = 16;                           // lists and typed values within each other
inline constexpr std::size_t kP21MaxListItems = 1u << 20;         // items of one list
inline constexpr std::size_t kP21MaxInstances = 1u << 24;         // instances of a file (of about 2 GB)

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

// The instances of a file's DATA section, in file order, parsed from the file's bytes when asked for and
// kept until Release.
class P21Instances {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = P21Instance;
        using difference_type = std::ptrdiff_t;
        using pointer = const P21Instance*;
        using reference = const P21Instance&;
        Iterator(const P21Instances& instances, std::size_t index) : m_instances(&instances), m_index(index) {}
        const P21Instance& operator*() const { return (*m_instances)[m_index]; }
        const P21Instance* operator->() const { return &(*m_instances)[m_index]; }
        Iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++m_index;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_index == other.m_index; }

    private:
        const P21Instances* m_instances;
        std::size_t m_index;
    };

    static constexpr std::size_t npos = (std::size_t)-1;

    std::size_t size() const { return m_positions.size(); }
    bool empty() const { return m_positions.empty(); }
    // The instance at index, parsed now if it is not held.
    const P21Instance& operator[](std::size_t index) const;
    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, size()); }

    // The keyword of a simple instance as the file writes it (in lower case, it may be), read without
    // parsing the instance; empty for a complex one.
    std::string_view Keyword(std::size_t index) const;
    // The index of the instance of number; npos when the file holds none.
    std::size_t IndexOf(std::uint64_t number) const;
    // Lets go of the instances taken since the last call: what they gave out must no longer be used.
    // Their memory serves those parsed next.
    void Release() const;

private:
    friend class P21Scanner;
    friend struct P21Data ScanP21Data(std::string_view bytes, std::size_t dataStart);
    std::string_view m_bytes;
    // Where instance i's '#' stands in the bytes: the low 32 bits in m_positions, above them the count of
    // the entries of m_wraps at or below i (the indices where the low bits begin again).
    std::size_t Position(std::size_t index) const;
    void AddPosition(std::size_t position);
    std::vector<std::uint32_t> m_positions;
    std::vector<std::uint32_t> m_wraps;
    std::vector<std::uint64_t> m_numbers;          // each instance's number, unless m_step gives it
    std::uint64_t m_first = 0, m_step = 0;         // the numbers of a file that numbers evenly: m_first + i * m_step
    std::vector<std::uint32_t> m_byNumber;         // the indices in the order of their numbers; empty when
                                                   // the file wrote its numbers ascending
    // A parsed instance: those released stay until their place is needed (least recently read first),
    // so that what the next instance reaches again is not parsed again.
    struct Parsed {
        P21Instance instance;
        std::size_t index = npos;   // its index, npos when the place is free
        bool held = false;          // taken since the last Release
        bool recent = false;        // read since the hand last passed
    };
    std::size_t FreePlace() const;

    mutable std::deque<Parsed> m_parsed;
    mutable std::vector<std::uint32_t> m_slotOf;   // by index: its place in m_parsed + 1, 0 when not parsed
    mutable std::vector<std::uint32_t> m_held;     // the places taken since the last Release
    mutable std::size_t m_hand = 0;                // where the search for a free place goes on
    mutable std::vector<std::vector<P21Value>> m_lists;   // by depth: the items of the list being parsed
};

struct P21Data {
    P21Instances instances;
};

// Checks the instances from dataStart (the byte after "DATA;") to the file's end: "ENDSEC;" and
// "END-ISO-10303-21;" must close it, nothing but spaces and comments may follow. Every reference must
// name an instance of the file and no instance may reach itself through its references. Refuses with an
// SxfRefusal naming the line. Keeps only where each instance stands: an instance is parsed when asked
// for, from bytes, which must outlive what this returns, so that a file too large to hold parsed whole is
// read with little more than its bytes as long as the reader releases what it has taken as it goes
// (P21Instances::Release).
P21Data ScanP21Data(std::string_view bytes, std::size_t dataStart);

// ---- Writing

// A string value with its quotes.
void AppendP21String(std::string& out, std::string_view shiftJis);
// A value as it stands in a file (lists, typed values and all), for instances written from values.
void AppendP21Value(std::string& out, const P21Value& value);
// A whole instance "#n=...;" and its line end CR LF; a complex one as "#n=(\r\nA(...)\r\nB(...)\r\n);".
void AppendP21Instance(std::string& out, const P21Instance& instance);
