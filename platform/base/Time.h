// Time of the window layer: the injectable clock behind tick counts, sleeping and timers, and the class
// library's CTime (a calendar time in seconds) and CTimeSpan with their strftime-style Format.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <atomic>
#include <cstdint>

// The clock every time-dependent call of the layer goes through. The system clock is the default;
// tests install a manual clock, whose sleeping and waiting only move its time forward.
class Clock {
public:
    virtual ~Clock() = default;
    virtual ULONGLONG TickMilliseconds() = 0;   // monotonic milliseconds since some start
    virtual int64_t UnixSeconds() = 0;           // calendar time, seconds since 1970-01-01 UTC
    virtual void SleepMilliseconds(DWORD milliseconds) = 0;
    // True when waiting on this clock must move its time instead of waiting in real time.
    virtual bool IsManual() const { return false; }
};

// A clock that stands still until it is advanced; sleeping advances it.
class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t unixSeconds = 946684800 /* 2000-01-01 00:00:00 UTC */, ULONGLONG tick = 0);
    ULONGLONG TickMilliseconds() override;
    int64_t UnixSeconds() override;
    void SleepMilliseconds(DWORD milliseconds) override { Advance(milliseconds); }
    bool IsManual() const override { return true; }
    void Advance(ULONGLONG milliseconds);            // moves tick and calendar time together
    void SetUnixSeconds(int64_t unixSeconds);

private:
    std::atomic<ULONGLONG> m_tick;
    std::atomic<int64_t> m_unixMilliseconds;
};

// The clock in use; SetClock(nullptr) restores the system clock. The clock is not owned.
Clock& GetClock();
void SetClock(Clock* clock);

DWORD GetTickCount();
ULONGLONG GetTickCount64();
// Seconds of the system's monotonic clock, to the nanosecond, whatever clock is in use: for measuring
// how long work takes (benchmarks, progress displays), never for the layer's timers.
double MonotonicSeconds();
void Sleep(DWORD dwMilliseconds);

class CTimeSpan {
public:
    CTimeSpan() = default;
    CTimeSpan(int64_t seconds) : m_span(seconds) {}
    CTimeSpan(LONG days, int hours, int minutes, int seconds);

    LONGLONG GetDays() const { return m_span / (24 * 3600); }
    LONGLONG GetTotalHours() const { return m_span / 3600; }
    LONG GetHours() const { return (LONG)(GetTotalHours() - GetDays() * 24); }
    LONGLONG GetTotalMinutes() const { return m_span / 60; }
    LONG GetMinutes() const { return (LONG)(GetTotalMinutes() - GetTotalHours() * 60); }
    LONGLONG GetTotalSeconds() const { return m_span; }
    LONG GetSeconds() const { return (LONG)(GetTotalSeconds() - GetTotalMinutes() * 60); }
    int64_t GetTimeSpan() const { return m_span; }

    // %D days, %H hours (00-23), %M minutes, %S seconds (two digits each), %% a percent sign.
    CString Format(LPCTSTR pFormat) const;

    CTimeSpan operator+(CTimeSpan other) const { return CTimeSpan(m_span + other.m_span); }
    CTimeSpan operator-(CTimeSpan other) const { return CTimeSpan(m_span - other.m_span); }
    CTimeSpan& operator+=(CTimeSpan other) { m_span += other.m_span; return *this; }
    CTimeSpan& operator-=(CTimeSpan other) { m_span -= other.m_span; return *this; }
    bool operator==(CTimeSpan other) const { return m_span == other.m_span; }
    bool operator!=(CTimeSpan other) const { return m_span != other.m_span; }
    bool operator<(CTimeSpan other) const { return m_span < other.m_span; }
    bool operator>(CTimeSpan other) const { return m_span > other.m_span; }
    bool operator<=(CTimeSpan other) const { return m_span <= other.m_span; }
    bool operator>=(CTimeSpan other) const { return m_span >= other.m_span; }

private:
    int64_t m_span = 0;
};

// A calendar time (seconds since 1970 UTC) read in local time.
class CTime {
public:
    CTime() = default;
    CTime(int64_t time) : m_time(time) {}
    // Local time; nDST < 0 lets the C library decide. Fields out of range are carried over as mktime does.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);

    static CTime GetCurrentTime();   // from the layer's clock
    int64_t GetTime() const { return m_time; }
    int GetYear() const;
    int GetMonth() const;            // 1-12
    int GetDay() const;              // 1-31
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;        // 1 = Sunday .. 7 = Saturday

    // strftime codes in the C locale: %a %A %b %B %c %d %H %I %j %m %M %p %S %U %w %W %x %X %y %Y
    // %z %Z %%; '#' after '%' drops leading zeros. Other bytes, double-byte characters included, are
    // copied; an unknown code is copied as it stands.
    CString Format(LPCTSTR pFormat) const;
    CString FormatGmt(LPCTSTR pFormat) const;

    CTimeSpan operator-(CTime other) const { return CTimeSpan(m_time - other.m_time); }
    CTime operator+(CTimeSpan span) const { return CTime(m_time + span.GetTimeSpan()); }
    CTime operator-(CTimeSpan span) const { return CTime(m_time - span.GetTimeSpan()); }
    CTime& operator+=(CTimeSpan span) { m_time += span.GetTimeSpan(); return *this; }
    CTime& operator-=(CTimeSpan span) { m_time -= span.GetTimeSpan(); return *this; }
    bool operator==(CTime other) const { return m_time == other.m_time; }
    bool operator!=(CTime other) const { return m_time != other.m_time; }
    bool operator<(CTime other) const { return m_time < other.m_time; }
    bool operator>(CTime other) const { return m_time > other.m_time; }
    bool operator<=(CTime other) const { return m_time <= other.m_time; }
    bool operator>=(CTime other) const { return m_time >= other.m_time; }

private:
    int64_t m_time = 0;
};
