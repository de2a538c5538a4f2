// The layer's clock (system or manual), tick counts and sleeping through it, and CTime / CTimeSpan with
// their Format.
#include "platform/base/Time.h"

#include "platform/base/Exception.h"

#include <atomic>
#include <cerrno>
#include <ctime>

namespace {

class SystemClock : public Clock {
public:
    ULONGLONG TickMilliseconds() override
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return (ULONGLONG)now.tv_sec * 1000u + (ULONGLONG)now.tv_nsec / 1000000u;
    }
    int64_t UnixSeconds() override { return (int64_t)time(nullptr); }
    void SleepMilliseconds(DWORD milliseconds) override
    {
        timespec wait{(time_t)(milliseconds / 1000), (long)(milliseconds % 1000) * 1000000L};
        while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
        }
    }
};

SystemClock& TheSystemClock()
{
    static SystemClock* clock = new SystemClock;
    return *clock;
}

std::atomic<Clock*> g_clock{nullptr};

const char* const kDayShort[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kDayLong[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthShort[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kMonthLong[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

void AppendNumber(std::string& out, long long value, int width, bool dropZeros)
{
    if (dropZeros)
        out += FormatString("%lld", value);
    else
        out += FormatString("%0*lld", width, value);
}

// strftime in the C locale, written out so that Shift-JIS text around the codes passes unchanged.
std::string FormatTm(const char* format, const tm& t)
{
    std::string out;
    if (!format)
        return out;
    for (const char* p = format; *p;) {
        if (IsDBCSLeadByte((BYTE)*p) && p[1]) {
            out.append(p, 2);
            p += 2;
            continue;
        }
        if (*p != '%') {
            out += *p++;
            continue;
        }
        const char* start = p++;
        bool alternate = false;
        if (*p == '#') {
            alternate = true;
            ++p;
        }
        int wday = (t.tm_wday % 7 + 7) % 7;
        int mon = (t.tm_mon % 12 + 12) % 12;
        switch (*p) {
        case 'a': out += kDayShort[wday]; break;
        case 'A': out += kDayLong[wday]; break;
        case 'b': out += kMonthShort[mon]; break;
        case 'B': out += kMonthLong[mon]; break;
        case 'c':
            out += alternate ? FormatTm("%A, %B %#d, %Y %H:%M:%S", t) : FormatTm("%m/%d/%y %H:%M:%S", t);
            break;
        case 'd': AppendNumber(out, t.tm_mday, 2, alternate); break;
        case 'H': AppendNumber(out, t.tm_hour, 2, alternate); break;
        case 'I': AppendNumber(out, t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12, 2, alternate); break;
        case 'j': AppendNumber(out, t.tm_yday + 1, 3, alternate); break;
        case 'm': AppendNumber(out, mon + 1, 2, alternate); break;
        case 'M': AppendNumber(out, t.tm_min, 2, alternate); break;
        case 'p': out += t.tm_hour < 12 ? "AM" : "PM"; break;
        case 'S': AppendNumber(out, t.tm_sec, 2, alternate); break;
        case 'U': AppendNumber(out, (t.tm_yday + 7 - wday) / 7, 2, alternate); break;
        case 'w': AppendNumber(out, wday, 1, alternate); break;
        case 'W': AppendNumber(out, (t.tm_yday + 7 - (wday + 6) % 7) / 7, 2, alternate); break;
        case 'x': out += alternate ? FormatTm("%A, %B %#d, %Y", t) : FormatTm("%m/%d/%y", t); break;
        case 'X': out += FormatTm("%H:%M:%S", t); break;
        case 'y': AppendNumber(out, (t.tm_year + 1900) % 100, 2, alternate); break;
        case 'Y': AppendNumber(out, t.tm_year + 1900, 4, alternate); break;
        case 'z': {
            long offset = t.tm_gmtoff / 60;
            out += FormatString("%c%02ld%02ld", offset < 0 ? '-' : '+', (offset < 0 ? -offset : offset) / 60,
                                (offset < 0 ? -offset : offset) % 60);
            break;
        }
        case 'Z': out += t.tm_zone ? t.tm_zone : ""; break;
        case '%': out += '%'; break;
        case '\0':
            out.append(start, (size_t)(p - start));
            return out;
        default:
            // Unknown code: kept as written.
            out.append(start, (size_t)(p - start) + 1);
            break;
        }
        ++p;
    }
    return out;
}

}  // namespace

// ---- The clock -------------------------------------------------------------------------------------

ManualClock::ManualClock(int64_t unixSeconds, ULONGLONG tick) : m_tick(tick), m_unixMilliseconds(unixSeconds * 1000) {}

ULONGLONG ManualClock::TickMilliseconds() { return m_tick.load(); }

int64_t ManualClock::UnixSeconds()
{
    int64_t ms = m_unixMilliseconds.load();
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

void ManualClock::Advance(ULONGLONG milliseconds)
{
    m_tick += milliseconds;
    m_unixMilliseconds += (int64_t)milliseconds;
}

void ManualClock::SetUnixSeconds(int64_t unixSeconds) { m_unixMilliseconds = unixSeconds * 1000; }

Clock& GetClock()
{
    Clock* clock = g_clock.load();
    return clock ? *clock : TheSystemClock();
}

void SetClock(Clock* clock) { g_clock.store(clock); }

double MonotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

DWORD GetTickCount() { return (DWORD)GetClock().TickMilliseconds(); }

ULONGLONG GetTickCount64() { return GetClock().TickMilliseconds(); }

void Sleep(DWORD dwMilliseconds) { GetClock().SleepMilliseconds(dwMilliseconds); }

// ---- CTimeSpan -------------------------------------------------------------------------------------

CTimeSpan::CTimeSpan(LONG days, int hours, int minutes, int seconds)
    : m_span((((int64_t)days * 24 + hours) * 60 + minutes) * 60 + seconds)
{
}

CString CTimeSpan::Format(LPCTSTR pFormat) const
{
    std::string out;
    if (!pFormat)
        return CString();
    for (const char* p = pFormat; *p; ++p) {
        if (IsDBCSLeadByte((BYTE)*p) && p[1]) {
            out.append(p, 2);
            ++p;
            continue;
        }
        if (*p != '%' || !p[1]) {
            out += *p;
            continue;
        }
        switch (*++p) {
        case 'D': out += FormatString("%lld", (long long)GetDays()); break;
        case 'H': out += FormatString("%02d", (int)GetHours()); break;
        case 'M': out += FormatString("%02d", (int)GetMinutes()); break;
        case 'S': out += FormatString("%02d", (int)GetSeconds()); break;
        case '%': out += '%'; break;
        default:
            out += '%';
            out += *p;
            break;
        }
    }
    return CString(out);
}

// ---- CTime -----------------------------------------------------------------------------------------

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    if (nYear < 1900 || nYear > 3000 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31 || nHour < 0 ||
        nHour > 23 || nMin < 0 || nMin > 59 || nSec < 0 || nSec > 59)
        AfxThrowInvalidArgException();
    tm t{};
    t.tm_year = nYear - 1900;
    t.tm_mon = nMonth - 1;
    t.tm_mday = nDay;
    t.tm_hour = nHour;
    t.tm_min = nMin;
    t.tm_sec = nSec;
    t.tm_isdst = nDST < 0 ? -1 : (nDST > 0 ? 1 : 0);
    m_time = (int64_t)mktime(&t);
}

CTime CTime::GetCurrentTime() { return CTime(GetClock().UnixSeconds()); }

namespace {
tm LocalTm(int64_t time)
{
    time_t value = (time_t)time;
    tm t{};
    localtime_r(&value, &t);
    return t;
}
}  // namespace

int CTime::GetYear() const { return LocalTm(m_time).tm_year + 1900; }
int CTime::GetMonth() const { return LocalTm(m_time).tm_mon + 1; }
int CTime::GetDay() const { return LocalTm(m_time).tm_mday; }
int CTime::GetHour() const { return LocalTm(m_time).tm_hour; }
int CTime::GetMinute() const { return LocalTm(m_time).tm_min; }
int CTime::GetSecond() const { return LocalTm(m_time).tm_sec; }
int CTime::GetDayOfWeek() const { return LocalTm(m_time).tm_wday + 1; }

CString CTime::Format(LPCTSTR pFormat) const { return CString(FormatTm(pFormat, LocalTm(m_time))); }

CString CTime::FormatGmt(LPCTSTR pFormat) const
{
    time_t value = (time_t)m_time;
    tm t{};
    gmtime_r(&value, &t);
    return CString(FormatTm(pFormat, t));
}
