/*
 * Reads and writes dates by a mask. Both directions first cut the mask into a list of elements and
 * then walk that list once, so they accept the same masks and raise the same error for an unknown
 * one. Reading only collects the fields during the walk; the range checks and the parts that
 * depend on one another, such as day of year and AM/PM, wait until the walk is over. Nothing is
 * kept between calls.
 */
#include "DateMask.h"

#include "rtl/StrUtils.h"
#include <cctype>
#include <cstdio>

namespace oracle {

namespace {

enum class Element {
    Year4,
    Year3,
    Year2,
    // The RR elements differ from the YY ones only in reading; writing treats RRRR as YYYY and RR
    // as YY.
    RoundYear4,
    RoundYear2,
    Month,
    DayOfYear,
    Day,
    Hour24,
    Hour12,
    Minute,
    Second,
    Meridian,
    FillMode,
    Exact,
    Literal
};

struct MaskItem {
    Element element;
    std::string text; // the literal, or the element as written (for the case of AM/PM)
};

std::vector<MaskItem> ParseMask(std::string_view mask) {
    // A longer name must come before its own prefix because the first match wins: with DD ahead of
    // DDD, the mask 'DDD' would give a day and then fail on the single D left over.
    static const std::pair<const char*, Element> names[] = {
        {"HH24", Element::Hour24},     {"HH12", Element::Hour12},   {"YYYY", Element::Year4},
        {"RRRR", Element::RoundYear4}, {"A.M.", Element::Meridian}, {"P.M.", Element::Meridian},
        {"DDD", Element::DayOfYear},   {"YYY", Element::Year3},     {"HH", Element::Hour12},
        {"YY", Element::Year2},        {"RR", Element::RoundYear2}, {"MM", Element::Month},
        {"MI", Element::Minute},       {"DD", Element::Day},        {"SS", Element::Second},
        {"AM", Element::Meridian},     {"PM", Element::Meridian},   {"FM", Element::FillMode},
        {"FX", Element::Exact}};
    std::vector<MaskItem> items;
    size_t i = 0;
    while (i < mask.size()) {
        const char c = mask[i];
        // Tested before the punctuation below, since ispunct accepts the quote too.
        if (c == '"') {
            const size_t end = mask.find('"', i + 1);
            if (end == std::string_view::npos) throw FunctionError("ORA-01821: date format not recognized");
            items.push_back({Element::Literal, std::string(mask.substr(i + 1, end - i - 1))});
            i = end + 1;
            continue;
        }
        if (std::ispunct(static_cast<unsigned char>(c)) || c == ' ') {
            // "A.M." starts with a letter, so punctuation here is always a separator.
            items.push_back({Element::Literal, std::string(1, c)});
            ++i;
            continue;
        }
        bool matched = false;
        for (const auto& [name, element] : names) {
            const std::string_view n(name);
            if (i + n.size() <= mask.size() && SameText(mask.substr(i, n.size()), n)) {
                items.push_back({element, std::string(mask.substr(i, n.size()))});
                i += n.size();
                matched = true;
                break;
            }
        }
        if (!matched) throw FunctionError("ORA-01821: date format not recognized");
    }
    return items;
}

// The most digits a field takes, which is what splits a text without separators: '20240305' under
// 'YYYYMMDD' is read as 2024, 03 and 05.
size_t Width(Element e) {
    switch (e) {
    case Element::Year4:
    case Element::RoundYear4:
        return 4;
    case Element::Year3:
    case Element::DayOfYear:
        return 3;
    default:
        return 2;
    }
}

// Bytes from 0x80 up count as letters, so that a UTF-8 character is not skipped as if it were a
// separator.
bool IsAlnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
}

// 5 March 2024 gives 5 + 31 + 29 = 65.
int DayOfYear(const DateFields& d) {
    int n = d.day;
    for (int m = 1; m < d.month; ++m)
        n += DaysInMonth(d.year, m);
    return n;
}

// The two-digit year in the century closest to `today` (Oracle's RR).
int RoundYear(int yy, int currentYear) {
    // In 2024, 49 becomes 2049 and 50 becomes 1950; in 2060, 49 becomes 2149 and 50 becomes 2050.
    const int century = currentYear / 100 * 100, current = currentYear % 100;
    if (current < 50) return yy < 50 ? century + yy : century - 100 + yy;
    return yy < 50 ? century + 100 + yy : century + yy;
}

} // namespace

DateFields ParseDateWithMask(std::string_view text, std::string_view mask, const DateFields& today) {
    DateFields d{today.year, today.month, 1, 0, 0, 0};
    // -1 stands for not given, so that a 0 in the text is still caught by the range checks.
    int hour12 = -1, dayOfYear = -1;
    bool pm = false, meridian = false;
    size_t i = 0;
    for (const MaskItem& item : ParseMask(mask)) {
        if (item.element == Element::FillMode || item.element == Element::Exact) continue;
        // The literal itself is not compared, and its place in the text may be empty: 'DD/MM/YYYY'
        // reads '05-03-2024' and '05032024' alike.
        if (item.element == Element::Literal) {
            while (i < text.size() && !IsAlnum(text[i]))
                ++i;
            continue;
        }
        while (i < text.size() && text[i] == ' ')
            ++i;
        if (i >= text.size()) break; // the text ended early: the rest keeps its defaults
        if (item.element == Element::Meridian) {
            const std::string rest = UpperCase(text.substr(i, 4));
            size_t len = 0;
            if (rest.rfind("A.M.", 0) == 0 || rest.rfind("P.M.", 0) == 0)
                len = 4;
            else if (rest.rfind("AM", 0) == 0 || rest.rfind("PM", 0) == 0)
                len = 2;
            else
                throw FunctionError("ORA-01855: AM/A.M. or PM/P.M. required");
            // Only noted here, as the hour may come after AM/PM in the mask.
            pm = rest[0] == 'P';
            meridian = true;
            i += len;
            continue;
        }
        const size_t start = i;
        // Cannot overflow: the width stops the loop after four digits at the latest.
        int value = 0;
        while (i < text.size() && i - start < Width(item.element) &&
               std::isdigit(static_cast<unsigned char>(text[i])))
            value = value * 10 + (text[i++] - '0');
        if (i == start)
            throw FunctionError("ORA-01858: a non-numeric character was found where a numeric was expected");
        // Leading zeros count as digits: under RRRR in 2024, '24' is 2024 but '0024' is the year
        // 24.
        const bool twoDigits = i - start <= 2;
        switch (item.element) {
        case Element::Year4:
            d.year = value;
            break;
        case Element::Year3:
            d.year = today.year / 1000 * 1000 + value;
            break;
        case Element::Year2:
            // The current century is kept without rounding: in 2024, '75' is 2075 here and 1975
            // under RR.
            d.year = today.year / 100 * 100 + value;
            break;
        case Element::RoundYear4:
            d.year = twoDigits ? RoundYear(value, today.year) : value;
            break;
        case Element::RoundYear2:
            d.year = RoundYear(value, today.year);
            break;
        case Element::Month:
            d.month = value;
            break;
        case Element::DayOfYear:
            dayOfYear = value;
            break;
        case Element::Day:
            d.day = value;
            break;
        case Element::Hour24:
            d.hour = value;
            break;
        case Element::Hour12:
            hour12 = value;
            break;
        case Element::Minute:
            d.minute = value;
            break;
        case Element::Second:
            d.second = value;
            break;
        default:
            break;
        }
    }
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i < text.size())
        throw FunctionError("ORA-01830: date format picture ends before converting entire input string");

    // The year and month are checked first because DaysInMonth is called with them below.
    if (d.year < 1 || d.year > 9999)
        throw FunctionError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    if (d.month < 1 || d.month > 12) throw FunctionError("ORA-01843: not a valid month");
    if (dayOfYear >= 0) {
        const int days = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0 ? 366 : 365;
        if (dayOfYear < 1 || dayOfYear > days)
            throw FunctionError("ORA-01848: day of year must be between 1 and 365 (366 for leap year)");
        // DDD replaces a month and day read from the text. For 65 in 2024: 65 - 31 = 34 and 34 -
        // 29 = 5, so 5 March. The check above keeps the loop from running past December.
        d.month = 1;
        d.day = dayOfYear;
        while (d.day > DaysInMonth(d.year, d.month))
            d.day -= DaysInMonth(d.year, d.month++);
    }
    // Day 32 fails here whatever the month; 30 February passes and fails the next check, with its
    // own message.
    if (d.day < 1 || d.day > 31)
        throw FunctionError("ORA-01847: day of month must be between 1 and last day of month");
    if (d.day > DaysInMonth(d.year, d.month))
        throw FunctionError("ORA-01839: date not valid for month specified");
    if (hour12 >= 0) {
        if (hour12 < 1 || hour12 > 12) throw FunctionError("ORA-01849: hour must be between 1 and 12");
        // 12 % 12 is 0, so 12 AM is hour 0 and 12 PM is hour 12. A 12-hour field replaces a
        // 24-hour one, and without AM/PM it counts as morning.
        d.hour = hour12 % 12 + (pm ? 12 : 0);
    } else if (meridian && pm && d.hour < 12) {
        // A 24-hour field with PM: 3 becomes 15, while 15 is left alone.
        d.hour += 12;
    }
    if (d.hour > 23) throw FunctionError("ORA-01850: hour must be between 0 and 23");
    if (d.minute > 59) throw FunctionError("ORA-01851: minutes must be between 0 and 59");
    if (d.second > 59) throw FunctionError("ORA-01852: seconds must be between 0 and 59");
    return d;
}

std::string FormatDateWithMask(const DateFields& d, std::string_view mask) {
    std::string out;
    bool fill = false; // FM: no leading zeros
    const auto number = [&](int value, int width) {
        char buf[16];
        // Width 1 pads nothing, which is how FM drops the zeros.
        std::snprintf(buf, sizeof buf, "%0*d", fill ? 1 : width, value);
        out += buf;
    };
    for (const MaskItem& item : ParseMask(mask)) {
        switch (item.element) {
        case Element::FillMode:
            // FM is a switch: 'FMDD/FMMM' writes 5 March as '5/03'.
            fill = !fill;
            break;
        case Element::Exact:
            break;
        case Element::Literal:
            out += item.text;
            break;
        case Element::Year4:
        case Element::RoundYear4:
            number(d.year, 4);
            break;
        case Element::Year3:
            number(d.year % 1000, 3);
            break;
        case Element::Year2:
        case Element::RoundYear2:
            number(d.year % 100, 2);
            break;
        case Element::Month:
            number(d.month, 2);
            break;
        case Element::DayOfYear:
            number(DayOfYear(d), 3);
            break;
        case Element::Day:
            number(d.day, 2);
            break;
        case Element::Hour24:
            number(d.hour, 2);
            break;
        case Element::Hour12:
            // Hours 0 and 12 are both written as 12, and 13 as 1.
            number(d.hour % 12 == 0 ? 12 : d.hour % 12, 2);
            break;
        case Element::Minute:
            number(d.minute, 2);
            break;
        case Element::Second:
            number(d.second, 2);
            break;
        case Element::Meridian: {
            // The hour picks AM or PM, whichever of them the mask names; the mask gives only the
            // style. At hour 9, 'pm' writes 'am' and 'P.M.' writes 'A.M.'.
            std::string m = d.hour < 12 ? "AM" : "PM";
            if (item.text.size() == 4) m = d.hour < 12 ? "A.M." : "P.M.";
            out += std::islower(static_cast<unsigned char>(item.text[0])) ? LowerCase(m) : m;
            break;
        }
        }
    }
    return out;
}

} // namespace oracle
