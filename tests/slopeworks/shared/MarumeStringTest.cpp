// Rounded quantity texts: the rounding position is the smaller of the display and rounding decimals, the
// text shows the display decimals, and a count of decimals out of reason is held within its bounds.
#include "slopeworks/shared/MarumeString.h"

#include "slopeworks/shared/FixedText.h"

#include <gtest/gtest.h>

TEST(MarumeStringTest, RoundsAtTheFewerDecimalsAndShowsTheDisplayDecimals)
{
    struct Case {
        double value;
        int display, rounding, mode, five;
        const char* expected;
    };
    const Case cases[] = {
        {12.345, 2, 3, 1, 0, "12.35"},     // rounded at 2, not at 3
        {12.341, 1, 3, 0, 0, "12.4"},      // up at 1
        {12.39, 3, 1, 2, 0, "12.300"},     // down at 1, trailing zeros shown
        {12.37, 1, 1, 1, 1, "12.5"},       // unit 0.5
        {1234.5, 0, 0, 1, 1, "1235"},      // unit 5, no decimal point
        {98.76, 2, 2, 3, 0, "0.00"},       // no such mode: 0
        {-0.004, 2, 2, 1, 0, "0.00"},      // never "-0.00"
        {1234.5, 0, -1, 1, 0, "1230"},     // rounding to tens
    };
    for (const Case& c : cases)
        EXPECT_STREQ((LPCTSTR)MarumeString(c.value, c.display, c.rounding, c.mode, c.five), c.expected)
            << c.value << " " << c.display << " " << c.rounding << " " << c.mode << " " << c.five;
}

TEST(MarumeStringTest, DisplayDecimalsBeyondReasonAreHeldAtTheirBounds)
{
    // A negative count prints as 0 decimals, a huge one as the most a format is built with: a text of
    // a line, not of millions of zeros, and no format the C library does not know.
    EXPECT_STREQ((LPCTSTR)MarumeString(12.5, -3, 5, 1, 0), "13");
    EXPECT_STREQ((LPCTSTR)MarumeString(12.4, -2147483647 - 1, -2147483647 - 1, 1, 0), "12");
    const CString wide = MarumeString(1.25, 100000000, 2, 1, 0);
    EXPECT_EQ(wide.GetLength(), 2 + kMaxFormatDecimals);
    EXPECT_EQ(wide.Left(6), "1.2500");
    EXPECT_STREQ((LPCTSTR)MarumeString(1.25, 3, 2147483647, 1, 0), "1.250");
}

TEST(FixedTextTest, PrintsExactlyTheDecimalsWithinBounds)
{
    EXPECT_STREQ((LPCTSTR)FixedText(2.5, 0), "3");
    EXPECT_STREQ((LPCTSTR)FixedText(0.125, 2), "0.13");
    const CString huge = FixedText(-9.0000001e32, 1);
    EXPECT_EQ(huge.Left(9), "-90000001");
    EXPECT_EQ(huge.GetLength(), 36);
    EXPECT_STREQ((LPCTSTR)FixedText(3.0, -1), "3");
    EXPECT_EQ(FormatDecimals(-5), 0);
    EXPECT_EQ(FormatDecimals(7), 7);
    EXPECT_EQ(FormatDecimals(1000), kMaxFormatDecimals);
}
