// The TARGET calendar and the dates payment files ask for, against what the test works out on its
// own: Easter Sundays and closing days written down by hand, weekdays from the standard library.
#include "calendar/target_calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <string>

namespace {

namespace ch = std::chrono;
using platform::Date;

// Zero-padded year-month-day, the form the strings in CLOSED have, so a date can be looked up
// there. The tests also compare dates through this text, so a failed check prints both days in
// readable form. Ten characters and the terminator fit into the buffer for four-digit years.
std::string text(const Date& d) {
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", d.year, d.month, d.day);
    return out;
}
// Takes the year first, as the tables here are written, and turns the order round, since Date is
// filled with its day first.
Date date(int year, int month, int day) { return {day, month, year}; }

// Easter Sundays as the church's tables give them.
constexpr struct {
    int year, month, day;
} EASTER[] = {
    {1995, 4, 16}, {1996, 4, 7},  {1997, 3, 30}, {1998, 4, 12}, {1999, 4, 4},  {2000, 4, 23}, {2001, 4, 15},
    {2002, 3, 31}, {2003, 4, 20}, {2004, 4, 11}, {2005, 3, 27}, {2006, 4, 16}, {2007, 4, 8},  {2008, 3, 23},
    {2009, 4, 12}, {2010, 4, 4},  {2011, 4, 24}, {2012, 4, 8},  {2013, 3, 31}, {2014, 4, 20}, {2015, 4, 5},
    {2016, 3, 27}, {2017, 4, 16}, {2018, 4, 1},  {2019, 4, 21}, {2020, 4, 12}, {2021, 4, 4},  {2022, 4, 17},
    {2023, 4, 9},  {2024, 3, 31}, {2025, 4, 20}, {2026, 4, 5},  {2027, 3, 28}, {2028, 4, 16}, {2029, 4, 1},
    {2030, 4, 21}, {2031, 4, 13}, {2032, 3, 28}, {2033, 4, 17}, {2034, 4, 9},  {2035, 3, 25},
};

// The closing days on weekdays and weekends alike, year by year.
const std::set<std::string> CLOSED = {
    "2024-01-01", "2024-03-29", "2024-04-01", "2024-05-01", "2024-12-25", "2024-12-26",
    "2025-01-01", "2025-04-18", "2025-04-21", "2025-05-01", "2025-12-25", "2025-12-26",
    "2026-01-01", "2026-04-03", "2026-04-06", "2026-05-01", "2026-12-25", "2026-12-26",
    "2027-01-01", "2027-03-26", "2027-03-29", "2027-05-01", "2027-12-25", "2027-12-26",
    "2028-01-01", "2028-04-14", "2028-04-17", "2028-05-01", "2028-12-25", "2028-12-26",
    "2029-01-01",
};
// CLOSED has to list the closing days of all these years, and the first of the next: a search from
// Saturday 2028-12-30 runs over the Sunday and Monday 2029-01-01 and ends on 2029-01-02.
constexpr int FIRST_YEAR = 2024, LAST_YEAR = 2028;

// Expects a date that exists. The impossible dates in RealDatesOnly go to text() but not through
// here.
ch::sys_days days_of(const Date& d) {
    return ch::sys_days{ch::year{d.year} / ch::month{unsigned(d.month)} / ch::day{unsigned(d.day)}};
}
Date date_of(ch::sys_days days) {
    const ch::year_month_day ymd{days};
    return date(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())));
}
bool open(ch::sys_days days) {
    // ISO numbers run from Monday as 1 to Sunday as 7, so below 6 means Monday to Friday. With
    // Sunday as 0 the comparison would let Sundays through.
    const unsigned weekday = ch::weekday{days}.iso_encoding();
    return weekday < 6 && !CLOSED.contains(text(date_of(days)));
}
// Gives back the day itself when it is open. From Good Friday 2025-04-18 it passes the weekend and
// Easter Monday and stops at 2025-04-22.
ch::sys_days first_open_from(ch::sys_days days) {
    while (!open(days)) days += ch::days{1};
    return days;
}

// The rules as the issue states them, step by step over the days.
calendar::RequestedDate expected(int kind, const Date& today, int lead) {
    // The lead time counts calendar days, not open ones: Friday 2025-03-14 with a lead of 1 asks
    // for Saturday the 15th.
    const ch::sys_days asked = days_of(today) + ch::days{lead};
    // An instant transfer matches neither branch below and keeps this day, even when it is closed.
    ch::sys_days due = asked;
    if (kind == calendar::CREDIT_TRANSFER) due = first_open_from(asked);
    if (kind == calendar::CORE_DEBIT || kind == calendar::B2B_DEBIT) {
        // A debit counts as received on the first open day from today, and its due date must come
        // later than that. On Saturday 2025-03-15 with lead 0, both received and the first due are
        // Monday the 17th, so the loop moves due to Tuesday the 18th. The added day is needed
        // there, as first_open_from would otherwise return the same open day for ever.
        const ch::sys_days received = first_open_from(days_of(today));
        due = first_open_from(asked);
        while (due <= received) due = first_open_from(due + ch::days{1});
    }
    // Moved is measured against the day asked for, so a debit shifted only because of its
    // receiving day counts as moved too.
    return {date_of(due), due != asked};
}

constexpr int KINDS[] = {calendar::CREDIT_TRANSFER, calendar::CORE_DEBIT, calendar::B2B_DEBIT,
                         calendar::INSTANT_TRANSFER};
const char* kind_name(int kind) {
    // Indexed by the value of the kind, so the order must follow the constants, and a new kind
    // needs its name here.
    static const char* const NAMES[] = {"credit", "CORE debit", "B2B debit", "instant"};
    return NAMES[kind];
}

TEST(TargetCalendar, EasterSundaysOfFortyYears) {
    for (const auto& e : EASTER)
        EXPECT_EQ(text(calendar::easter_sunday(e.year)), text(date(e.year, e.month, e.day))) << e.year;
}

TEST(TargetCalendar, DaysCountAcrossMonthsAndLeapYears) {
    EXPECT_EQ(calendar::day_number(date(1970, 1, 1)), 0);
    // A day before the epoch has to count downwards from zero, not be cut off at it.
    EXPECT_EQ(calendar::day_number(date(1969, 12, 31)), -1);
    struct Case {
        Date from;
        // May be negative, as in the last row, which steps back from 1 March into February. The
        // rows for 1900 and 2000 hold the century rule: only the second has a 29 February. From
        // 1995-03-09, 30 days are 22 to the end of March and 8 into April.
        long days;
        Date to;
    } cases[] = {
        {date(2024, 2, 28), 1, date(2024, 2, 29)}, {date(2025, 2, 28), 1, date(2025, 3, 1)},
        {date(2000, 2, 28), 1, date(2000, 2, 29)}, {date(1900, 2, 28), 1, date(1900, 3, 1)},
        {date(1999, 12, 31), 1, date(2000, 1, 1)}, {date(1995, 3, 9), 30, date(1995, 4, 8)},
        {date(2025, 3, 1), -1, date(2025, 2, 28)},
    };
    for (const Case& c : cases) EXPECT_EQ(text(calendar::days_after(c.from, c.days)), text(c.to)) << text(c.from);
    // Same numbering as ISO, Thursday 4 and Sunday 7.
    EXPECT_EQ(calendar::weekday(date(1995, 3, 9)), 4) << "a Thursday";
    EXPECT_EQ(calendar::weekday(date(2025, 3, 16)), 7) << "a Sunday";
}

TEST(TargetCalendar, RealDatesOnly) {
    struct Case {
        Date date;
        bool real;
    } cases[] = {
        {date(2024, 2, 29), true},  {date(2000, 2, 29), true},  {date(1999, 2, 28), true},
        {date(1999, 2, 29), false}, {date(1900, 2, 29), false}, {date(1999, 2, 30), false},
        {date(2025, 4, 31), false}, {date(2025, 12, 31), true}, {date(2025, 1, 0), false},
        {date(2025, 1, 32), false}, {date(2025, 13, 1), false}, {date(2025, 0, 1), false},
        {date(1999, 99, 99), false},
    };
    // The date is printed as it stands, so a failing row shows its impossible month or day.
    for (const Case& c : cases) EXPECT_EQ(calendar::is_real_date(c.date), c.real) << text(c.date);
}

TEST(TargetCalendar, TargetDaysOfFiveYears) {
    for (ch::sys_days d = days_of(date(FIRST_YEAR, 1, 1)); d <= days_of(date(LAST_YEAR, 12, 31)); d += ch::days{1}) {
        // ASSERT ends the test at the first wrong day, as one wrong rule could otherwise fail on
        // many days of the range.
        ASSERT_EQ(calendar::is_target_day(date_of(d)), open(d)) << text(date_of(d));
        ASSERT_EQ(text(calendar::first_target_day_from(date_of(d))), text(date_of(first_open_from(d))))
            << text(date_of(d));
    }
}

// The cases to read: Saturdays and Sundays, Easter, 1 May, Christmas and New Year, no lead time.
TEST(TargetCalendar, RequestedDatesAtTheClosingDays) {
    // The due dates are written out and don't come from expected(), so these rows also hold if
    // that helper changes. For 2026-03-30 with a lead of 4, the day asked for is Good Friday
    // 2026-04-03; the weekend and Easter Monday follow, which leaves Tuesday 2026-04-07.
    struct Case {
        Date today;
        int lead;
        int kind;
        Date due;
        bool moved;
    } cases[] = {
        // A Saturday: a transfer on Monday, a debit on Tuesday at the earliest.
        {date(2025, 3, 15), 0, calendar::CREDIT_TRANSFER, date(2025, 3, 17), true},
        {date(2025, 3, 15), 0, calendar::CORE_DEBIT, date(2025, 3, 18), true},
        {date(2025, 3, 15), 1, calendar::B2B_DEBIT, date(2025, 3, 18), true},
        {date(2025, 3, 15), 5, calendar::CORE_DEBIT, date(2025, 3, 20), false},
        {date(2025, 3, 15), 0, calendar::INSTANT_TRANSFER, date(2025, 3, 15), false},
        {date(2025, 3, 16), 0, calendar::CREDIT_TRANSFER, date(2025, 3, 17), true},
        // An ordinary Wednesday and Friday.
        {date(2025, 3, 12), 0, calendar::CREDIT_TRANSFER, date(2025, 3, 12), false},
        {date(2025, 3, 12), 0, calendar::CORE_DEBIT, date(2025, 3, 13), true},
        {date(2025, 3, 12), 1, calendar::CORE_DEBIT, date(2025, 3, 13), false},
        {date(2025, 3, 12), 30, calendar::CREDIT_TRANSFER, date(2025, 4, 11), false},
        {date(2025, 3, 14), 1, calendar::CREDIT_TRANSFER, date(2025, 3, 17), true},
        {date(2025, 3, 14), 1, calendar::CORE_DEBIT, date(2025, 3, 17), true},
        // Easter: Good Friday to Easter Monday closed.
        {date(2025, 4, 17), 1, calendar::CREDIT_TRANSFER, date(2025, 4, 22), true},
        {date(2025, 4, 17), 0, calendar::CORE_DEBIT, date(2025, 4, 22), true},
        {date(2025, 4, 18), 0, calendar::B2B_DEBIT, date(2025, 4, 23), true},
        {date(2025, 4, 17), 1, calendar::INSTANT_TRANSFER, date(2025, 4, 18), false},
        {date(2026, 3, 30), 4, calendar::CREDIT_TRANSFER, date(2026, 4, 7), true},
        // 1 May on a Thursday.
        {date(2025, 4, 30), 1, calendar::CREDIT_TRANSFER, date(2025, 5, 2), true},
        {date(2025, 4, 30), 1, calendar::CORE_DEBIT, date(2025, 5, 2), true},
        {date(2025, 4, 30), 2, calendar::B2B_DEBIT, date(2025, 5, 2), false},
        // Christmas on Thursday and Friday, then a weekend.
        {date(2025, 12, 24), 1, calendar::CREDIT_TRANSFER, date(2025, 12, 29), true},
        {date(2025, 12, 24), 0, calendar::CORE_DEBIT, date(2025, 12, 29), true},
        {date(2025, 12, 23), 2, calendar::B2B_DEBIT, date(2025, 12, 29), true},
        {date(2025, 12, 27), 0, calendar::CORE_DEBIT, date(2025, 12, 30), true},
        {date(2026, 12, 24), 1, calendar::CREDIT_TRANSFER, date(2026, 12, 28), true},
        // New Year.
        {date(2025, 12, 31), 1, calendar::CREDIT_TRANSFER, date(2026, 1, 2), true},
        {date(2025, 12, 31), 0, calendar::CORE_DEBIT, date(2026, 1, 2), true},
        {date(2025, 12, 31), 1, calendar::INSTANT_TRANSFER, date(2026, 1, 1), false},
    };
    // EXPECT lets the remaining rows run after a failure, so one run shows every row that is
    // wrong.
    for (const Case& c : cases) {
        const calendar::RequestedDate due = calendar::requested_date(c.kind, c.today, c.lead);
        EXPECT_EQ(text(due.date), text(c.due)) << text(c.today) << " + " << c.lead << ", " << kind_name(c.kind);
        EXPECT_EQ(due.moved, c.moved) << text(c.today) << " + " << c.lead << ", " << kind_name(c.kind);
    }
}

// Every day of three years as today, every lead time the settings allow, every kind.
TEST(TargetCalendar, RequestedDatesOfEveryDay) {
    // The last start plus the longest lead, 2027-12-01 and 30 days, is 2027-12-31, an open Friday,
    // so the days looked up stay within the years CLOSED covers. A longer range or lead needs more
    // years there.
    for (ch::sys_days d = days_of(date(2024, 1, 1)); d <= days_of(date(2027, 12, 1)); d += ch::days{1})
        for (int lead = 0; lead <= 30; ++lead)
            for (int kind : KINDS) {
                const Date today = date_of(d);
                const calendar::RequestedDate due = calendar::requested_date(kind, today, lead);
                const calendar::RequestedDate want = expected(kind, today, lead);
                ASSERT_EQ(text(due.date), text(want.date)) << text(today) << " + " << lead << ", " << kind_name(kind);
                ASSERT_EQ(due.moved, want.moved) << text(today) << " + " << lead << ", " << kind_name(kind);
                // Instant transfers may fall on a closed day; for the other kinds the result must
                // be open, whatever lead and start led to it.
                if (kind != calendar::INSTANT_TRANSFER) {
                    ASSERT_TRUE(open(days_of(due.date))) << text(due.date);
                }
            }
}

}  // namespace
