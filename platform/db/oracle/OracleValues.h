#pragma once
// Oracle's conversions between numbers, text and dates, whatever the engine.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace oracle {

// An error a built-in function reports as the statement's failure (Oracle's message).
class FunctionError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Oracle's text of a number: 15, 1.5, .5, -.5 (no trailing zeros, no leading zero).
std::string NumberText(double value);
// The number in a text, blanks around it allowed; false when the text is no number.
bool ParseNumber(std::string_view text, double& out);

// A date-time at one-second resolution, the precision of Oracle's DATE.
struct DateFields {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
int DaysInMonth(int year, int month);
// The stored form "YYYY-MM-DD HH:MM:SS" (also "YYYY-MM-DD", "YYYY-MM-DD HH:MM", a 'T' separator
// and fractions of a second).
bool ParseDateText(std::string_view text, DateFields& out);
std::string FormatDateText(const DateFields& date);
// The same text written into a buffer of the caller's (no allocation: dates are bound per row).
std::string_view FormatDateText(const DateFields& date, char (&buffer)[40]);
// Seconds since 1899-12-30 (the day zero of TDateTime), and back.
int64_t DateToSeconds(const DateFields& date);
DateFields SecondsToDate(int64_t seconds);
// The server clock: the machine's local time moved by the dialect's offset.
DateFields ServerNow();

// The UTF-8 characters of a text.
std::vector<std::string_view> Utf8Chars(std::string_view text);

} // namespace oracle
