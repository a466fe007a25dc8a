/*
 * Turns dates into day numbers and back, reads and writes them as text, and works out on which day
 * a payment may fall. Adding days, finding weekdays and measuring the distance to Easter go
 * through std::chrono's sys_days, while before compares the fields directly. The payment rules
 * build on each other: requested_date steps forward with first_target_day_from, which asks
 * is_target_day, which needs the weekday and Easter Sunday. No state is kept, so calls may come in
 * any order.
 */
#include "calendar/target_calendar.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <tuple>

namespace calendar {
namespace {

namespace ch = std::chrono;

// Checks nothing: with a valid month, a day past its end such as 31 April counts on to 1 May once
// it becomes sys_days.
ch::year_month_day civil(const platform::Date& d) {
    return ch::year_month_day{ch::year{d.year}, ch::month{unsigned(d.month)}, ch::day{unsigned(d.day)}};
}

platform::Date plain(const ch::year_month_day& ymd) {
    return {int(unsigned(ymd.day())), int(unsigned(ymd.month())), int(ymd.year())};
}

bool same_day(const platform::Date& a, int day, int month) { return a.day == day && a.month == month; }

}  // namespace

long day_number(const platform::Date& date) {
    return ch::sys_days{civil(date)}.time_since_epoch().count();
}

platform::Date date_of_day(long day_number) { return plain(ch::year_month_day{ch::sys_days{ch::days{day_number}}}); }

platform::Date days_after(const platform::Date& date, long days) { return date_of_day(day_number(date) + days); }

bool is_real_date(const platform::Date& date) {
    // The ranges come first because chrono's day and month hold only small values; a number such
    // as 300 must not reach civil.
    return date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31 && civil(date).ok();
}

bool before(const platform::Date& a, const platform::Date& b) {
    return std::tuple(a.year, a.month, a.day) < std::tuple(b.year, b.month, b.day);
}

namespace {

// The three numbers of a date text of ten characters, each a run of digits at its place, the rest
// of the text separator (day, month, year in the order the starts give); false when it is none.
bool date_of_text(const char* text, int length, const int (&starts)[3], const int (&lengths)[3], char separator,
                  platform::Date& date) {
    if (length != 10) return false;
    int values[3] = {};
    for (int k = 0; k < 3; ++k) {
        for (int i = starts[k]; i < starts[k] + lengths[k]; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            values[k] = values[k] * 10 + (text[i] - '0');
        }
        // The run that ends the text has no separator after it, so position 10 is never read.
        const int after = starts[k] + lengths[k];
        if (after < 10 && text[after] != separator) return false;
    }
    const platform::Date read{values[0], values[1], values[2]};
    // The caller's date is written only after every check has passed.
    if (read.year < 1900 || read.year > 2099 || !is_real_date(read)) return false;
    date = read;
    return true;
}

// Keeps each field at two digits, even for a negative value, so the text always fits the eleven
// bytes.
unsigned two(int value) { return unsigned(value) % 100u; }

}  // namespace

bool parse_german_date(const char* text, int length, platform::Date& date) {
    return date_of_text(text, length, {0, 3, 6}, {2, 2, 4}, '.', date);
}

void german_date(const platform::Date& date, char (&out)[11]) {
    std::snprintf(out, sizeof out, "%02u.%02u.%04u", two(date.day), two(date.month), unsigned(date.year) % 10000u);
}

bool parse_iso_date(const char* text, int length, platform::Date& date) {
    return date_of_text(text, length, {8, 5, 0}, {2, 2, 4}, '-', date);
}

void iso_date(const platform::Date& date, char (&out)[11]) {
    std::snprintf(out, sizeof out, "%04u-%02u-%02u", unsigned(date.year) % 10000u, two(date.month), two(date.day));
}

int weekday(const platform::Date& date) { return int(ch::weekday{ch::sys_days{civil(date)}}.iso_encoding()); }

platform::Date easter_sunday(int year) {
    // The Gregorian computus in the anonymous algorithm (Meeus, Astronomical Algorithms).
    const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // For 2027, h = 1, l = 5 and m = 0 give 120: month 120 / 31 = 3, day 120 % 31 + 1 = 28, so 28
    // March.
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return {day, month, year};
}

bool is_target_day(const platform::Date& date) {
    if (weekday(date) >= 6) return false;
    if (same_day(date, 1, 1) || same_day(date, 1, 5) || same_day(date, 25, 12) || same_day(date, 26, 12))
        return false;
    const long easter = day_number(easter_sunday(date.year)), day = day_number(date);
    // Good Friday and Easter Monday; in 2027 these are 26 and 29 March.
    return day != easter - 2 && day != easter + 1;
}

platform::Date first_target_day_from(const platform::Date& date) {
    long day = day_number(date);
    while (!is_target_day(date_of_day(day))) ++day;
    return date_of_day(day);
}

RequestedDate requested_date(int kind, const platform::Date& today, int lead_days) {
    const long asked = day_number(today) + std::max(lead_days, 0);
    long date = asked;
    switch (kind) {
        case INSTANT_TRANSFER: break;
        case CORE_DEBIT:
        case B2B_DEBIT: {
            const long received = day_number(first_target_day_from(today));
            // With today Good Friday, 26 March 2027, and no lead, the file counts as received on
            // Tuesday 30 March, so the debit falls on 31 March.
            date = day_number(first_target_day_from(date_of_day(std::max(asked, received + 1))));
            break;
        }
        default: date = day_number(first_target_day_from(date_of_day(asked))); break;
    }
    // A debit with no lead time is always marked as moved, since its date lies after today.
    return {date_of_day(date), date != asked};
}

}  // namespace calendar
