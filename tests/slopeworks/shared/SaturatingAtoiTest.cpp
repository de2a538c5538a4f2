// The conversion of cell texts to int: atoi's reading wherever an int holds the value, the ends of the
// int range beyond it.
#include "slopeworks/shared/SaturatingAtoi.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(SaturatingAtoiTest, ReadsAsAtoiWithinTheIntRange)
{
    const char* const texts[] = {"0", "42", "-17", "+8", "  \t\n12abc", "007", "-0", "1,234", "3.9", "abc",
                                 "", " ", "-", "+", "2147483647", "-2147483648", "１２", "- 5"};
    for (const char* text : texts)
        EXPECT_EQ(SaturatingAtoi(text), std::atoi(text)) << '"' << text << '"';
}

TEST(SaturatingAtoiTest, HoldsValuesBeyondTheRangeAtItsEnds)
{
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"2147483648", 2147483647},
        {"-2147483649", -2147483648},
        {"99999999999999999999999999999", 2147483647},
        {"-99999999999999999999999999999x", -2147483648},
        {"  +000000000000002147483647", 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaturatingAtoi(c.text), c.expected) << c.text;
    EXPECT_EQ(SaturatingAtoi(CString("4294967296")), 2147483647);
    EXPECT_EQ(SaturatingAtoi((const char*)nullptr), 0);
}
