// Time: the manual clock behind ticks and sleeping, CTime fields and Format, CTimeSpan and its Format.
#include "platform/base/Exception.h"
#include "platform/base/Time.h"

#include <gtest/gtest.h>

namespace {

// ManualClock feeds the tick count and the wall clock from one source. The 250 ms of Sleep do not
// complete a second, so CTime still reads 1700000000; with the 1750 ms of Advance the total is
// 2000 ms and it reads two seconds more.
TEST(TimeTest, TicksAndSleepGoThroughTheInstalledClock)
{
    ManualClock clock(1700000000, 5000);
    SetClock(&clock);
    EXPECT_EQ(GetTickCount(), 5000u);
    Sleep(250);   // returns at once, the clock moved
    EXPECT_EQ(GetTickCount64(), 5250u);
    EXPECT_EQ(CTime::GetCurrentTime().GetTime(), 1700000000);
    clock.Advance(1750);
    EXPECT_EQ(CTime::GetCurrentTime().GetTime(), 1700000002);
    // The clock is a local and SetClock was given its address, so it has to be uninstalled before
    // the test returns.
    SetClock(nullptr);
    EXPECT_NE(CTime::GetCurrentTime().GetTime(), 1700000002);
}

TEST(TimeTest, FieldsAreReadInLocalTime)
{
    CTime time(2024, 2, 29, 13, 5, 9);
    EXPECT_EQ(time.GetYear(), 2024);
    EXPECT_EQ(time.GetMonth(), 2);
    EXPECT_EQ(time.GetDay(), 29);
    EXPECT_EQ(time.GetHour(), 13);
    EXPECT_EQ(time.GetMinute(), 5);
    EXPECT_EQ(time.GetSecond(), 9);
    EXPECT_EQ(time.GetDayOfWeek(), 5);   // Thursday
    // 1 day, 2 h, 3 min and 4 s are 86400 + 7200 + 180 + 4 = 93784 seconds. The leap year makes 29
    // February roll over to 1 March.
    CTime later = time + CTimeSpan(1, 2, 3, 4);
    EXPECT_EQ((later - time).GetTotalSeconds(), 93784);
    EXPECT_EQ(later.GetDay(), 1);
    EXPECT_EQ(later.GetMonth(), 3);
    EXPECT_THROW(CTime(2024, 13, 1, 0, 0, 0), CInvalidArgException);
    EXPECT_THROW(CTime(1899, 1, 1, 0, 0, 0), CInvalidArgException);
}

struct FormatCase {
    const char* format;
    const char* expected;
};

class TimeFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TimeFormatTest, FormatsLikeStrftimeInTheCLocale)
{
    CTime time(2024, 3, 5, 7, 8, 9);   // a Tuesday
    EXPECT_EQ(time.Format(GetParam().format), GetParam().expected);
}

// 5 March 2024 is day 31 + 29 + 5 = 65. The year began on a Monday, so %W (weeks from Monday) is
// already at 10 while %U (weeks from Sunday) is at 09. Unknown codes and a lone % at the end come
// out unchanged.
INSTANTIATE_TEST_SUITE_P(
    Codes, TimeFormatTest,
    ::testing::Values(FormatCase{"%Y/%m/%d %H:%M:%S", "2024/03/05 07:08:09"}, FormatCase{"%y%j", "24065"},
                      FormatCase{"%#m/%#d %#H", "3/5 7"}, FormatCase{"%a %A %b %B", "Tue Tuesday Mar March"},
                      FormatCase{"%I %p %w", "07 AM 2"}, FormatCase{"%x %X", "03/05/24 07:08:09"},
                      FormatCase{"%c", "03/05/24 07:08:09"}, FormatCase{"%U %W", "09 10"},
                      FormatCase{"%Y年%m月%d日", "2024年03月05日"},   // the trail byte of 年 is not a code
                      FormatCase{"100%%", "100%"}, FormatCase{"%q", "%q"}, FormatCase{"end%", "end%"},
                      FormatCase{"", ""}));

TEST(TimeTest, NullFormatGivesNothing)
{
    EXPECT_EQ(CTime(0).Format(nullptr), "");
    EXPECT_EQ(CTimeSpan(5).Format(nullptr), "");
}

struct SpanCase {
    int64_t seconds;
    const char* format;
    const char* expected;
};

class SpanFormatTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(SpanFormatTest, FormatsDaysHoursMinutesSeconds)
{
    EXPECT_EQ(CTimeSpan(GetParam().seconds).Format(GetParam().format), GetParam().expected);
}

// 93784 is the span of 1 day, 02:03:04. %x is a CTime code only, so a span leaves it as written.
INSTANTIATE_TEST_SUITE_P(Spans, SpanFormatTest,
                         ::testing::Values(SpanCase{93784, "%D %H:%M:%S", "1 02:03:04"},
                                           SpanCase{59, "%M分%S秒", "00分59秒"}, SpanCase{3 * 86400, "%D%%", "3%"},
                                           SpanCase{0, "%H%x", "00%x"}, SpanCase{61, "%", "%"}));

TEST(TimeTest, SpanParts)
{
    CTimeSpan span(2, 23, 59, 58);
    EXPECT_EQ(span.GetDays(), 2);
    EXPECT_EQ(span.GetHours(), 23);
    EXPECT_EQ(span.GetMinutes(), 59);
    EXPECT_EQ(span.GetSeconds(), 58);
    // The totals take in the larger units: 2 * 24 + 23 = 71 hours, where GetHours gives only the
    // 23.
    EXPECT_EQ(span.GetTotalHours(), 71);
    EXPECT_EQ(span.GetTotalMinutes(), 71 * 60 + 59);
}

}  // namespace
