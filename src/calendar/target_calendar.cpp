#include "calendar/target_calendar.h"

#include <algorithm>
#include <chrono>

namespace calendar {
namespace {

namespace ch = std::chrono;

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
    return date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31 && civil(date).ok();
}

int weekday(const platform::Date& date) { return int(ch::weekday{ch::sys_days{civil(date)}}.iso_encoding()); }

platform::Date easter_sunday(int year) {
    // The Gregorian computus in the anonymous algorithm (Meeus, Astronomical Algorithms).
    const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return {day, month, year};
}

bool is_target_day(const platform::Date& date) {
    if (weekday(date) >= 6) return false;
    if (same_day(date, 1, 1) || same_day(date, 1, 5) || same_day(date, 25, 12) || same_day(date, 26, 12))
        return false;
    const long easter = day_number(easter_sunday(date.year)), day = day_number(date);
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
            date = day_number(first_target_day_from(date_of_day(std::max(asked, received + 1))));
            break;
        }
        default: date = day_number(first_target_day_from(date_of_day(asked))); break;
    }
    return {date_of_day(date), date != asked};
}

}  // namespace calendar
