// The calendar the banks keep: TARGET days, on which euro payments are settled, and the dates a
// payment file asks for. Pure functions over explicit dates (the caller hands in today); a date
// is the platform's day, month and year, counted as a day number where days are added or
// compared.
//
//     const calendar::RequestedDate due = calendar::requested_date(calendar::CORE_DEBIT, today, lead);
//     print(due.date, due.moved ? "(verschoben)" : "");
#pragma once

#include "platform/host.h"

namespace calendar {

// Days since 1 January 1970 (negative before it).
long day_number(const platform::Date& date);
platform::Date date_of_day(long day_number);
// The date days after date (before it for a negative count).
platform::Date days_after(const platform::Date& date, long days);
// A day the calendar has: 300299 or 31 April are none.
bool is_real_date(const platform::Date& date);
// Whether a comes before b: year, month, day in turn (also of days the calendar lacks).
bool before(const platform::Date& a, const platform::Date& b);
// A date as people write it, "30.03.2027" (TT.MM.JJJJ), and back; false when the text is no such
// day of the years 1900 to 2099.
bool parse_german_date(const char* text, int length, platform::Date& date);
void german_date(const platform::Date& date, char (&out)[11]);
// The same as files and command lines write it, "2027-03-30" (JJJJ-MM-TT).
bool parse_iso_date(const char* text, int length, platform::Date& date);
void iso_date(const platform::Date& date, char (&out)[11]);
// 1 Monday ... 7 Sunday.
int weekday(const platform::Date& date);
// Easter Sunday of a year of the Gregorian calendar.
platform::Date easter_sunday(int year);

// A day on which TARGET settles payments: not a Saturday or Sunday, 1 January, Good Friday, Easter
// Monday, 1 May, 25 or 26 December. The closing days as they stand since 2002, for every year.
bool is_target_day(const platform::Date& date);
// The first TARGET day on or after date.
platform::Date first_target_day_from(const platform::Date& date);

// What a payment file asks the bank for.
inline constexpr int CREDIT_TRANSFER = 0;   // requested execution date
inline constexpr int CORE_DEBIT = 1;        // collection date
inline constexpr int B2B_DEBIT = 2;         // collection date
inline constexpr int INSTANT_TRANSFER = 3;  // requested execution date; instant payments run every day

struct RequestedDate {
    platform::Date date;
    bool moved;  // the rule put it after today + lead days
};

// The date for payments of a kind made today with lead days of lead time (0 for a negative count):
// a credit transfer on the first TARGET day on or after today + lead; a direct debit (CORE and B2B
// alike) on the first TARGET day on or after today + lead that comes after the day the bank
// receives the file (the first TARGET day on or after today), so that it reaches the payer's bank
// one TARGET day ahead; an instant transfer on today + lead, never moved.
RequestedDate requested_date(int kind, const platform::Date& today, int lead_days);

}  // namespace calendar
