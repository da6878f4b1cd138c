#pragma once
// Date-time as days since 1899-12-30; the fraction is the time of day.
#include <compare>
#include <cstdint>

struct TDateTime {
    double Value = 0;
    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double v) : Value(v) {}
    friend constexpr bool operator==(TDateTime a, TDateTime b) { return a.Value == b.Value; }
    friend constexpr auto operator<=>(TDateTime a, TDateTime b) { return a.Value <=> b.Value; }
};

struct DateParts {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, MSec = 0;
};

bool IsValidDate(int year, int month, int day);
TDateTime EncodeDate(int year, int month, int day); // raises EConvertError on an invalid date
TDateTime EncodeTime(int hour, int min, int sec, int msec);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec = 0);
DateParts DecodeDateTime(TDateTime dt);
// Day count of a Unix time in seconds, and back.
TDateTime UnixToDateTime(int64_t unixSeconds);
int64_t DateTimeToUnix(TDateTime dt);

// The workstation clock (local time).
TDateTime Now();
TDateTime Date();
