// The debit cycle beyond one file: the date the pre-notifications announce (worked out here from
// the closing days written down by hand), the export that takes it, mandates that age, and the
// letters themselves.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bank_codes/bank_info.h"
#include "master_data/mandates.h"
#include "platform/cp437.h"
#include "sepa/debit_cycle.h"
#include "sepa/prenotification.h"
#include "sepa/sepa_build.h"
#include "settings/sepa_settings.h"
#include "tests/output/block_fixture.h"
#include "tests/sepa/independent_bank_data.h"
#include "tests/support/program_dir.h"

namespace {

namespace ch = std::chrono;
using output_test::Payment;
using platform::Date;
using test_support::set;

constexpr Date TODAY{12, 3, 2027};  // a Friday; Good Friday is 26 March, Easter Monday 29 March
constexpr platform::Time NOW{9, 30, 0};

std::string text(const Date& d) {
    char out[16];
    std::snprintf(out, sizeof out, "%02d.%02d.%04d", d.day, d.month, d.year);
    return out;
}

// The first day from a date on which the banks settle: no weekend, none of the closing days of
// 2027 as the calendar of the year lists them.
Date open_day_from(Date d) {
    static const char* const CLOSED[] = {"01.01.2027", "26.03.2027", "29.03.2027", "01.05.2027", "25.12.2027",
                                         "26.12.2027"};
    for (ch::sys_days days = ch::sys_days{ch::year{d.year} / ch::month{unsigned(d.month)} / ch::day{unsigned(d.day)}};;
         days += ch::days{1}) {
        const ch::year_month_day ymd{days};
        const Date day{int(unsigned(ymd.day())), int(unsigned(ymd.month())), int(ymd.year())};
        const bool closed = std::find_if(std::begin(CLOSED), std::end(CLOSED),
                                         [&](const char* c) { return text(day) == c; }) != std::end(CLOSED);
        if (ch::weekday{days}.iso_encoding() < 6 && !closed) return day;
    }
}

Date plus_days(const Date& d, int days) {
    const ch::year_month_day ymd{ch::sys_days{ch::year{d.year} / ch::month{unsigned(d.month)} / ch::day{unsigned(d.day)}} +
                                 ch::days{days}};
    return {int(unsigned(ymd.day())), int(unsigned(ymd.month())), int(ymd.year())};
}

SepaSettings creditor_settings() {
    SepaSettings s;
    s.output = OUTPUT_SEPA;
    s.currency = CURRENCY_EURO;
    std::strcpy(s.creditor_id, "DE98ZZZ09999999999");
    return s;
}

Mandate mandate(const char* account, const char* reference, std::int16_t sequence, Date signed_on,
                Date used = Date{0, 0, 0}) {
    Mandate m{};
    set(m.account_number, account);
    set(m.bank_code, "37050198");
    set(m.reference, reference);
    m.signed_day = std::int16_t(signed_on.day), m.signed_month = std::int16_t(signed_on.month);
    m.signed_year = std::int16_t(signed_on.year);
    m.sequence = sequence;
    m.used_day = std::int16_t(used.day), m.used_month = std::int16_t(used.month), m.used_year = std::int16_t(used.year);
    return m;
}

class DebitCycle : public ::testing::Test {
protected:
    DebitCycle() { load_bank_info(); }

    SepaExportValues values(const Mandate* table, int count, AnnouncedDate announced = {}) const {
        return SepaExportValues{creditor_settings(), Mandates{table, count}, program_bank_data(), TODAY, NOW, 1, announced};
    }
    // The problems of building the block's messages, one string each (UTF-8).
    std::vector<std::string> build(const SepaExportValues& v) {
        problems = std::make_unique<SepaProblems>();
        build_sepa(payment_block, v, *credits, *debits, *problems);
        std::vector<std::string> lines;
        for (int i = 0; i < problems->count; ++i) lines.push_back(cp437::to_utf8(problems->lines[i]));
        return lines;
    }

    test_support::ProgramDir dir;
    std::unique_ptr<SepaMessage> credits = std::make_unique<SepaMessage>(), debits = std::make_unique<SepaMessage>();
    std::unique_ptr<SepaProblems> problems = std::make_unique<SepaProblems>();
};

TEST_F(DebitCycle, ProposedDateIsTheFirstTargetDayAfterTheLead) {
    const SepaSettings s = creditor_settings();
    ASSERT_EQ(s.prenotice_days, 14);
    const Date expected = open_day_from(plus_days(TODAY, 14));
    EXPECT_EQ(text(expected), "30.03.2027") << "26 March is Good Friday, 29 March Easter Monday";
    EXPECT_EQ(text(proposed_due_date(s, TODAY, {})), text(expected));
    // Letters for a payer added later name the day announced before, while it can be kept.
    EXPECT_EQ(text(proposed_due_date(s, TODAY, {ANNOUNCED_DATE, {16, 3, 2027}})), "16.03.2027");
    EXPECT_EQ(text(proposed_due_date(s, TODAY, {ANNOUNCED_DATE, {12, 3, 2027}})), "30.03.2027") << "no longer reachable";
    EXPECT_EQ(text(proposed_due_date(s, TODAY, {ANNOUNCED_DAMAGED, {}})), "30.03.2027");

    // A lead of 0 still leaves the bank its day: the first collection date of a file made today.
    SepaSettings none = s;
    none.prenotice_days = 0;
    EXPECT_EQ(text(earliest_due_date(none, TODAY)), text(open_day_from(plus_days(TODAY, 1))));
    EXPECT_EQ(text(first_collection_date(DEBIT_CORE, {13, 3, 2027})), "16.03.2027") << "received Monday, due Tuesday";
}

TEST_F(DebitCycle, DueDatesThatCannotBeAnnouncedAreRefusedWithWhy) {
    const SepaSettings s = creditor_settings();
    struct Case {
        Date due;
        const char* refusal;  // "" when the date is taken
    } cases[] = {
        {{26, 3, 2027}, "Am 26.03.2027 buchen die Banken nicht (kein TARGET-Tag)!"},
        {{27, 3, 2027}, "kein TARGET-Tag"},
        {{29, 3, 2027}, "kein TARGET-Tag"},
        {{25, 3, 2027}, "Frühestens am 30.03.2027 (14 Tage Vorabankündigung)!"},
        {{15, 3, 2027}, "Frühestens am 30.03.2027"},
        {{30, 3, 2027}, ""},
        {{14, 5, 2027}, ""},
    };
    for (const Case& c : cases) {
        char why[80] = "";
        EXPECT_EQ(due_date_refused(c.due, s, TODAY, why, sizeof why), c.refusal[0] != 0) << text(c.due);
        EXPECT_NE(cp437::to_utf8(why).find(c.refusal), std::string::npos) << text(c.due) << ": " << why;
    }
    SepaSettings none = s;
    none.prenotice_days = 0;
    char why[80] = "";
    EXPECT_TRUE(due_date_refused({12, 3, 2027}, none, TODAY, why, sizeof why));
    EXPECT_EQ(cp437::to_utf8(why), "Frühestens am 15.03.2027 (Einzug durch die Bank)!");
}

// A mandate takes a debit while its last use (or, never used, its signature) lies at most 36
// months before the collection date; OOFF and FNAL once.
TEST_F(DebitCycle, MandatesAge) {
    const Date due{30, 3, 2027};
    struct Case {
        const char* what;
        Mandate m;
        int use;
    } cases[] = {
        {"used 35 months before", mandate("1", "M", SEQUENCE_RECURRING, {1, 1, 2020}, {30, 4, 2024}), MANDATE_USABLE},
        {"used 36 months before", mandate("1", "M", SEQUENCE_RECURRING, {1, 1, 2020}, {30, 3, 2024}), MANDATE_USABLE},
        {"used 36 months and a day", mandate("1", "M", SEQUENCE_RECURRING, {1, 1, 2020}, {29, 3, 2024}), MANDATE_LAPSED},
        {"used 37 months before", mandate("1", "M", SEQUENCE_RECURRING, {1, 1, 2020}, {28, 2, 2024}), MANDATE_LAPSED},
        {"never used, signed 35 months before", mandate("1", "M", SEQUENCE_FIRST, {30, 4, 2024}), MANDATE_USABLE},
        {"never used, signed 37 months before", mandate("1", "M", SEQUENCE_FIRST, {28, 2, 2024}), MANDATE_LAPSED},
        {"an old signature, a recent use", mandate("1", "M", SEQUENCE_RECURRING, {1, 1, 1995}, {1, 3, 2027}),
         MANDATE_USABLE},
        {"OOFF unused", mandate("1", "M", SEQUENCE_ONE_OFF, {1, 1, 2027}), MANDATE_USABLE},
        {"OOFF used", mandate("1", "M", SEQUENCE_ONE_OFF, {1, 1, 2027}, {1, 2, 2027}), MANDATE_ONE_OFF_USED},
        {"FNAL used", mandate("1", "M", SEQUENCE_FINAL, {1, 1, 2027}, {1, 2, 2027}), MANDATE_FINAL_USED},
    };
    for (const Case& c : cases) EXPECT_EQ(mandate_use(c.m, due), c.use) << c.what;
    // 29 February has no day three years on: 28 February is the last.
    EXPECT_EQ(text(mandate_valid_until(mandate("1", "M", SEQUENCE_FIRST, {29, 2, 2024}))), "28.02.2027");
}

// The export asks for the announced date and checks each mandate for it; a date past reach, or
// an announcement that cannot be read, refuses the whole export in its one box.
TEST_F(DebitCycle, ExportTakesTheAnnouncedDateOrRefuses) {
    output_test::set_block({{KIND_CREDIT, "Anna", "Ort", "532013000", "37040044", "10,00"},
                            {KIND_DEBIT, "Berta", "Ort", "4711", "37050198", "30,00"},
                            {KIND_DEBIT, "Carl", "Ort", "4712", "37050198", "40,00"}});
    set(payment_block.block_file_name, "U3_27_1");
    const Mandate table[] = {mandate("4711", "M-BERTA", SEQUENCE_FIRST, {1, 1, 2027}),
                             mandate("4712", "M-CARL", SEQUENCE_RECURRING, {1, 1, 2020}, {15, 1, 2027})};

    EXPECT_EQ(build(values(table, 2, {ANNOUNCED_DATE, {30, 3, 2027}})), std::vector<std::string>{});
    EXPECT_STREQ(debits->due_date, "2027-03-30");
    EXPECT_EQ(debits->announced, 1);
    EXPECT_EQ(debits->count, 2);
    EXPECT_EQ(credits->announced, 0) << "the transfers keep their own date";

    EXPECT_EQ(build(values(table, 2, {})), std::vector<std::string>{}) << "without an announcement: as before";
    EXPECT_EQ(debits->announced, 0);

    struct Case {
        const char* what;
        AnnouncedDate announced;
        std::string refused;
    } cases[] = {
        {"past", {ANNOUNCED_DATE, {11, 3, 2027}}, "Angekündigt für 11.03.2027, nicht mehr erreichbar: bitte neu ankündigen"},
        {"today", {ANNOUNCED_DATE, {12, 3, 2027}}, "Angekündigt für 12.03.2027, nicht mehr erreichbar: bitte neu ankündigen"},
        {"a holiday", {ANNOUNCED_DATE, {29, 3, 2027}}, "Angekündigt für 29.03.2027, kein TARGET-Tag: bitte neu ankündigen"},
        {"unreadable", {ANNOUNCED_DAMAGED, {}}, "Vorabankündigung U3_27_1.FAE unlesbar: bitte neu ankündigen"},
    };
    for (const Case& c : cases) EXPECT_EQ(build(values(table, 2, c.announced)), std::vector<std::string>{c.refused}) << c.what;
    EXPECT_EQ(build(values(table, 2, {ANNOUNCED_DATE, {15, 3, 2027}})), std::vector<std::string>{})
        << "the first collection date of a file made today is taken";

    // Each mandate for that day, named with its reference where the line has room.
    Mandate lapsed[] = {table[0], mandate("4712", "M-CARL", SEQUENCE_RECURRING, {1, 1, 2020}, {28, 2, 2024})};
    EXPECT_EQ(build(values(lapsed, 2, {ANNOUNCED_DATE, {30, 3, 2027}})),
              std::vector<std::string>{"Nr. 3 Carl: Mandat M-CARL verfallen, seit 36 Monaten nicht genutzt"});
    Mandate long_reference[] = {table[0], lapsed[1]};
    set(long_reference[1].reference, "MITGLIEDSNUMMER-2020-000004712-CARL");
    EXPECT_EQ(build(values(long_reference, 2)),
              std::vector<std::string>{"Nr. 3 Carl: Mandat verfallen, seit 36 Monaten nicht genutzt"});
}

// One OOFF mandate takes one debit: a second in the same block, or any after the first went out,
// is refused; so is a used FNAL.
TEST_F(DebitCycle, OneOffAndFinalMandatesAreUsedOnce) {
    output_test::set_block({{KIND_DEBIT, "Berta", "Ort", "4711", "37050198", "30,00"},
                            {KIND_DEBIT, "Berta", "Ort", "4711", "37050198", "5,00"},
                            {KIND_DEBIT, "Dora", "Ort", "4713", "37050198", "7,00"}});
    Mandate table[] = {mandate("4711", "M-B", SEQUENCE_ONE_OFF, {1, 1, 2027}),
                       mandate("4713", "M-D", SEQUENCE_FINAL, {1, 1, 2027}, {1, 2, 2027})};
    EXPECT_EQ(build(values(table, 2)),
              (std::vector<std::string>{"Nr. 2 Berta: Einmal-Mandat M-B schon bei Nr. 1",
                                        "Nr. 3 Dora: FNAL-Mandat M-D bereits genutzt"}));
    output_test::set_block({{KIND_DEBIT, "Berta", "Ort", "4711", "37050198", "30,00"}});
    ASSERT_EQ(build(values(table, 1)), std::vector<std::string>{});
    ASSERT_EQ(record_debit_use(*debits, payment_block, table, 1), 1);
    EXPECT_EQ(table[0].sequence, SEQUENCE_ONE_OFF) << "OOFF stays OOFF";
    EXPECT_EQ(build(values(table, 1)), std::vector<std::string>{"Nr. 1 Berta: Einmal-Mandat M-B bereits genutzt"});
}

// After the file went out: FRST becomes RCUR, the collection date is the last use, and an
// earlier collection never moves a later last use back.
TEST_F(DebitCycle, AnExportRecordsTheUseOfEachMandate) {
    output_test::set_block({{KIND_DEBIT, "Berta", "Ort", "4711", "37050198", "30,00"},
                            {KIND_CREDIT, "Anna", "Ort", "4712", "37050198", "10,00"},
                            {KIND_DEBIT, "Dora", "Ort", "4713", "37050198", "7,00"}});
    Mandate table[] = {mandate("4711", "M-B", SEQUENCE_FIRST, {1, 1, 2027}),
                       mandate("4712", "M-A", SEQUENCE_FIRST, {1, 1, 2027}),
                       mandate("4713", "M-D", SEQUENCE_RECURRING, {1, 1, 2027}, {1, 6, 2027})};
    ASSERT_EQ(build(values(table, 3, {ANNOUNCED_DATE, {30, 3, 2027}})), std::vector<std::string>{});
    EXPECT_EQ(debits->payments[0].sequence, SEQUENCE_FIRST);
    EXPECT_EQ(record_debit_use(*debits, payment_block, table, 3), 2);
    EXPECT_EQ(table[0].sequence, SEQUENCE_RECURRING);
    EXPECT_EQ(text({table[0].used_day, table[0].used_month, table[0].used_year}), "30.03.2027");
    EXPECT_EQ(table[1].sequence, SEQUENCE_FIRST) << "a credit takes no mandate";
    EXPECT_EQ(mandate_used(table[1]), 0);
    EXPECT_EQ(text({table[2].used_day, table[2].used_month, table[2].used_year}), "01.06.2027");
    ASSERT_EQ(build(values(table, 3, {ANNOUNCED_DATE, {30, 3, 2027}})), std::vector<std::string>{});
    EXPECT_EQ(debits->payments[0].sequence, SEQUENCE_RECURRING) << "the next file";
}

// The letters: one page per debit, each its own form feed; what each says comes from the block,
// the mandate and the settings; DM amounts are converted per payment.
TEST_F(DebitCycle, OneLetterPerDebit) {
    output_test::set_block({{KIND_DEBIT, "Berta Meier", "10115 Berlin", "532013000", "37040044", "58,67", 5,
                             {"Beitrag 2027", "Jugendgruppe", ""}},
                            {KIND_CREDIT, "Anna", "Ort", "4712", "37050198", "10,00"},
                            {KIND_DEBIT, "Berta Meier", "10115 Berlin", "532013000", "37040044", "1956,00"}});
    Mandate table[] = {mandate("532013000", "MITGLIED-7", SEQUENCE_RECURRING, {1, 1, 2027})};
    set(table[0].bank_code, "37040044");
    SepaExportValues v = values(table, 1);
    v.settings.currency = CURRENCY_DM;
    ASSERT_TRUE(prenotification_check(payment_block, v, *problems)) << problems->lines[0];
    const Printout letters = prenotification_letters(payment_block, v, {30, 3, 2027});
    ASSERT_EQ(letters.size(), 2u);
    const std::string iban = sepa_test::german_iban("532013000", "37040044");
    std::string pages[2];
    for (int i = 0; i < 2; ++i) {
        for (const std::string& l : letters[std::size_t(i)].lines) pages[i] += cp437::to_utf8(l);
        EXPECT_EQ(pages[i].back(), '\r');
        EXPECT_EQ(pages[i][pages[i].size() - 2], '\f') << "the letter ends its page";
        EXPECT_EQ(std::count(pages[i].begin(), pages[i].end(), '\f'), 1);
        EXPECT_LT(std::count(pages[i].begin(), pages[i].end(), '\n'), 60) << "one sheet";
        for (const std::string& said : {std::string("Muster GmbH"), std::string("Berta Meier"), std::string("10115 Berlin"),
                                        std::string("Gläubiger-ID:       DE98ZZZ09999999999"),
                                        std::string("Mandatsreferenz:    MITGLIED-7"),
                                        "IBAN endet auf " + iban.substr(iban.size() - 4),
                                        std::string("Fälligkeitstag:     30.03.2027"), std::string("Musterstadt, 12.03.2027")})
            EXPECT_NE(pages[i].find(said), std::string::npos) << said << "\n" << pages[i];
        EXPECT_EQ(pages[i].find(iban.substr(0, 8)), std::string::npos) << "only the last four digits";
    }
    EXPECT_NE(pages[0].find("Betrag:             30,00 EUR"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("Verwendungszweck:   Beitrag 2027"), std::string::npos);
    EXPECT_NE(pages[0].find("                    Jugendgruppe"), std::string::npos);
    EXPECT_NE(pages[1].find("Betrag:             1.000,09 EUR"), std::string::npos) << pages[1];
    EXPECT_EQ(pages[1].find("Verwendungszweck"), std::string::npos) << "none typed";

    // A payer without a mandate, and one without an IBAN, are named before anything is made.
    mandate_count = 0;
    set(payment_block.slots[2].bank_code, "");
    v.mandates = Mandates{table, 1};
    EXPECT_FALSE(prenotification_check(payment_block, v, *problems));
    ASSERT_EQ(problems->count, 2);
    EXPECT_STREQ(problems->lines[0], "Nr. 3 Berta Meier: kein Mandat");
    EXPECT_STREQ(problems->lines[1], cp437::from_utf8("Nr. 3 Berta Meier: keine gültige IBAN").c_str());
}

}  // namespace
