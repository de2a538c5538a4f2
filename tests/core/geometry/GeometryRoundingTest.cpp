// Tests of the quantity rounding: up, half up and down to units of 10^n and 5 x 10^n, its biases, its
// truncation toward zero for negative values, and values and units at the edges of the number range.
#include "core/geometry/Rounding.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

enum Mode { kUp = 0, kHalfUp = 1, kDown = 2 };

struct RoundingCase {
    double x;
    int n;
    int mode;
    int five;
    double expected;
    const char* why;
};

void ExpectRounding(const RoundingCase& c)
{
    SCOPED_TRACE(testing::Message() << "Marume45(" << c.x << ", " << c.n << ", " << c.mode << ", " << c.five << "): " << c.why);
    double result = Marume45(c.x, c.n, c.mode, c.five);
    EXPECT_DOUBLE_EQ(result, c.expected);
    EXPECT_FALSE(std::signbit(result) && result == 0.0) << "never -0: it would show as -0.00";
}

}  // namespace

TEST(GeometryRoundingTest, UnitsOfTenAndFiveInEveryMode)
{
    const RoundingCase cases[] = {
        {123.4, 1, kUp, 0, 130, "up to tens"},
        {123.4, 1, kUp, 1, 150, "up to fifties"},
        {130.0, 1, kUp, 0, 130, "a multiple of the unit stays"},
        {120.0000001, 1, kUp, 0, 120, "a hair above a multiple is not rounded up"},
        {120.00001, 1, kUp, 0, 130, "beyond the bias it is"},
        {0.74, -1, kUp, 1, 1.0, "up to halves"},
        {1234, 2, kUp, 0, 1300, "up to hundreds"},
        {125.0, 1, kHalfUp, 0, 130, "a half rounds up"},
        {124.9, 1, kHalfUp, 0, 120, "below a half rounds down"},
        {0.125, -2, kHalfUp, 0, 0.13, "a half in hundredths"},
        {1.25, -1, kHalfUp, 0, 1.3, "a half in tenths"},
        {12.4, 0, kHalfUp, 1, 10, "five-unit: below the half of 5"},
        {12.5, 0, kHalfUp, 1, 15, "five-unit: the half of 5 rounds up"},
        {129.99, 1, kDown, 0, 120, "down to tens"},
        {129.9999999999, 1, kDown, 0, 130, "the bias absorbs a representation error below a multiple"},
        {0.0567, -3, kDown, 1, 0.055, "down to five thousandths"},
        {0.0, 1, kUp, 0, 0, "zero in every mode"},
        {0.0, -2, kHalfUp, 1, 0, "zero in every mode"},
        {0.0, 3, kDown, 0, 0, "zero in every mode"},
    };
    for (const RoundingCase& c : cases)
        ExpectRounding(c);
}

TEST(GeometryRoundingTest, FineUnitsAreMadeByRepeatedMultiplication)
{
    // 0.1 x 0.1 is 0.010000000000000002, not the double nearest 0.01: the tables have always shown
    // twelve of those units, one ulp above 0.12.
    EXPECT_EQ(Marume45(0.1234, -2, kDown, 0), 12 * (0.1 * 0.1));
    EXPECT_NE(Marume45(0.1234, -2, kDown, 0), 12 * 0.01);
    EXPECT_EQ(Marume45(7.77, -1, kDown, 0), 77 * 0.1);
}

TEST(GeometryRoundingTest, UnknownModeGivesZero)
{
    for (int mode : {3, -1, 100, INT_MIN}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(Marume45(5, 0, mode, 0), 0.0);
        EXPECT_EQ(Marume45(123.4, 1, mode, 1), 0.0);
    }
}

TEST(GeometryRoundingTest, NegativeValuesTruncateTowardZero)
{
    // The rule is meant for quantities of 0 or more; below 0 "up" and "half up" move toward zero.
    const RoundingCase cases[] = {
        {-123.4, 1, kUp, 0, -110, "x / 10 + 0.9999999 = -11.34, truncated to -11"},
        {-125.0, 1, kUp, 0, -110, ""},
        {-123.4, 1, kHalfUp, 0, -110, "-12.34 + 0.5000001 truncates to -11"},
        {-126.0, 1, kHalfUp, 0, -120, ""},
        {-123.4, 1, kDown, 0, -120, "down truncates to -12"},
        {-123.4, 1, kDown, 1, -100, "five-unit: -2.468 truncates to -2"},
        {-0.3, 0, kDown, 0, 0, "a truncated -0 is shown as 0"},
        {-0.3, 0, kHalfUp, 0, 0, "a truncated -0 is shown as 0"},
        {-0.3, 0, kUp, 0, 0, ""},
    };
    for (const RoundingCase& c : cases)
        ExpectRounding(c);
}

TEST(GeometryRoundingTest, QuotientsBeyondTheIntRangeKeepTheirValue)
{
    // A conversion to int would turn these into -2147483648 units.
    const RoundingCase cases[] = {
        {3e9, 0, kHalfUp, 0, 3e9, "above INT_MAX"},
        {3e9 + 0.7, 0, kDown, 0, 3e9, "truncated, not wrapped"},
        {-3e9, 0, kDown, 0, -3e9, "below INT_MIN"},
        {1e12, -2, kHalfUp, 0, 1e12, "1e14 units of a hundredth"},
        {2.5e10, 1, kUp, 1, 2.5e10, ""},
    };
    for (const RoundingCase& c : cases)
        ExpectRounding(c);
}

TEST(GeometryRoundingTest, UnitsOutsideTheDoubleRangeEndAndLeaveTheValue)
{
    // These must return at once (no billion-step loop) and never divide by a zero or infinite unit.
    const RoundingCase cases[] = {
        {7.5, INT_MAX, kUp, 0, 7.5, "a unit of infinity"},
        {7.5, 400, kDown, 1, 7.5, "a unit of infinity"},
        {7.5, INT_MIN, kHalfUp, 0, 7.5, "a unit of zero"},
        {7.5, -400, kUp, 0, 7.5, "a unit of zero"},
    };
    for (const RoundingCase& c : cases)
        ExpectRounding(c);
    // The largest power of ten still rounds: half of it goes up to one unit of about 1e308.
    double largest = Marume45(5e307, 308, kUp, 0);
    EXPECT_TRUE(std::isfinite(largest));
    EXPECT_GT(largest, 9.9e307);
    EXPECT_EQ(Marume45(7.5, INT_MAX, 3, 0), 0.0) << "an unknown mode still gives 0";
}

TEST(GeometryRoundingTest, NotANumberStaysNotANumber)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int mode : {kUp, kHalfUp, kDown}) {
        SCOPED_TRACE(mode);
        EXPECT_TRUE(std::isnan(Marume45(nan, 1, mode, 0)));
    }
}
