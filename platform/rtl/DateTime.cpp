/*
 * Converts between calendar fields, Unix seconds and TDateTime, a count of days whose fraction is
 * the time of day. Dates go through a day number based on 1970, which kDaysFrom1899To1970 shifts
 * to the TDateTime base, where day 0 is 30 December 1899. Encoding checks its fields and throws
 * EConvertError; decoding works back from whole milliseconds. Now and Date give local time, while
 * the Unix conversions apply no time zone.
 */
#include "DateTime.h"
#include "Exceptions.h"
#include <chrono>
#include <cmath>
#include <ctime>

namespace {
constexpr int64_t kDaysFrom1899To1970 = 25569;
constexpr double kMSecPerDay = 86400000.0;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the end. 1970-01-01 becomes year
    // 1969 with day of year 306, and the sum 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to land in the right
    // 400-year era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, by way of the same March-based year; 146097 is the number of days
// in 400 years.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March-based year before, so the civil year is one higher.
    y = static_cast<int>(yy + (m <= 2));
}
} // namespace

bool IsValidDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= days[month - 1] + (month == 2 && leap ? 1 : 0);
}

TDateTime EncodeDate(int year, int month, int day) {
    if (!IsValidDate(year, month, day)) throw EConvertError("Invalid argument to date encode");
    return TDateTime(static_cast<double>(DaysFromCivil(year, month, day) + kDaysFrom1899To1970));
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
        throw EConvertError("Invalid argument to time encode");
    // A fraction of a day below 1: noon is 0.5 and 06:00 is 0.25.
    return TDateTime(((hour * 60.0 + min) * 60.0 + sec + msec / 1000.0) / 86400.0);
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec) {
    return TDateTime(EncodeDate(year, month, day).Value + EncodeTime(hour, min, sec, msec).Value);
}

DateParts DecodeDateTime(TDateTime dt) {
    // Work in whole milliseconds so that 23:59:59.9995 does not decode as 24:00.
    const double totalMs = std::round(dt.Value * kMSecPerDay);
    int64_t ms = static_cast<int64_t>(totalMs);
    // Truncates toward zero, so -1.25 gives day -1 and a remainder of -6 hours, read below as
    // 06:00 on 29 December 1899.
    int64_t days = ms / 86400000;
    int64_t rest = ms % 86400000;
    if (rest < 0) { // negative dates: time of day is still counted forward
        rest = -rest;
    }
    DateParts p;
    CivilFromDays(days - kDaysFrom1899To1970, p.Year, p.Month, p.Day);
    p.Hour = static_cast<int>(rest / 3600000);
    p.Minute = static_cast<int>(rest / 60000 % 60);
    p.Second = static_cast<int>(rest / 1000 % 60);
    p.MSec = static_cast<int>(rest % 1000);
    return p;
}

TDateTime UnixToDateTime(int64_t unixSeconds) {
    return TDateTime(static_cast<double>(unixSeconds) / 86400.0 + kDaysFrom1899To1970);
}

int64_t DateTimeToUnix(TDateTime dt) {
    // Rounds to the nearest second, since a fraction of a day seldom holds a whole second exactly.
    return static_cast<int64_t>(std::llround((dt.Value - kDaysFrom1899To1970) * 86400.0));
}

TDateTime Now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Taken from the same clock reading as the seconds, so the two cannot fall on different sides
    // of a second.
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec, ms);
}

TDateTime Date() {
    return TDateTime(std::floor(Now().Value));
}
