// The SEPA files themselves: every one validates against its version's schema, and what they
// hold equals what this test works out from the block on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "master_data/mandates.h"
#include "platform/cp437.h"
#include "sepa/sepa_export.h"
#include "sepa/sepa_readback.h"
#include "settings/sepa_settings.h"
#include "tests/output/block_fixture.h"
#include "bank_codes/bank_info.h"
#include "tests/sepa/independent_bank_data.h"
#include "tests/support/program_dir.h"

namespace {

using output_test::Payment;
using test_support::set;

// Builds SEPA messages from payment blocks and compares them with values computed here. A test
// fills the global payment block, settings and mandate table, then build_sepa_messages turns them
// into sepa_credits and sepa_debits or lists problems. write_sepa_document gives the XML, which
// goes through xmllint, through regular expressions and through the program's own reader. Because
// these globals outlive a test, the fixture and the loops set them up again before use. Day and
// time are fixed so that ids and due dates can be compared literally.
constexpr platform::Date TODAY{9, 3, 2025};
// Both values show up in the ids as 250309 and 140509, so the leading zeros of month, day, minute
// and second are covered.
constexpr platform::Time NOW{14, 5, 9};

// Kind and version serve directly as array indices: row 0 is the credit transfer, row 1 the direct
// debit, column 0 the current version, column 1 the older one. The constants must keep the values
// 0 and 1, or a document is checked against the wrong schema.
const char* schema(std::int16_t kind, std::int16_t version) {
    static const std::string dir = std::string(ZEP_SOURCE_DIR) + "/tests/sepa/schemas/";
    // Static, because the function hands out a pointer into these strings.
    static const std::string names[2][2] = {{dir + "pain.001.001.09.xsd", dir + "pain.001.001.03.xsd"},
                                            {dir + "pain.008.001.08.xsd", dir + "pain.008.001.02.xsd"}};
    return names[kind][version].c_str();
}

// xmllint's verdict on the document; its complaints in the failure message.
::testing::AssertionResult validates(const std::string& document, std::int16_t kind, std::int16_t version,
                                     const test_support::ProgramDir& dir) {
    // The same file name is used for each document, so a later call overwrites the earlier one.
    dir.write("message.xml", document);
    // The complaints go to a file because std::system returns nothing but a status.
    const std::string command = std::string("xmllint --noout --schema ") + schema(kind, version) + " " +
                                dir.file("message.xml") + " 2>" + dir.file("xmllint.txt");
    // Zero means xmllint ran and found the document valid. If the tool is not installed the status
    // is not zero either, so the test fails instead of passing unchecked.
    if (std::system(command.c_str()) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << dir.read("xmllint.txt");
}

// Returns the first capture group of each match, in document order. The pattern therefore needs a
// group around the wanted value.
std::vector<std::string> all(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    // The iterators refer to the expression and do not copy it, so it has to be a named object
    // that lives as long as the loop.
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1]);
    return found;
}

// For amounts from zero upwards: 7 gives "0.07" and 123456 gives "1234.56", the point notation of
// the XML.
std::string cents_text(long long cents) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", cents / 100, cents % 100);
    return text;
}

// What the test expects of one payment.
struct Expected {
    // An empty bic means that no creditor agent is expected for this payment.
    std::string amount, iban, bic, name;
};

// One combination of file version and block currency; the suite runs its tests once for each.
struct Variant {
    std::int16_t version, currency;
};
// GoogleTest finds this function by its name and argument type, and a failure then shows
// "older/DM" in place of raw bytes.
void PrintTo(const Variant& v, std::ostream* os) {
    *os << (v.version == SEPA_VERSION_CURRENT ? "current" : "older") << "/"
        << (v.currency == CURRENCY_EURO ? "EUR" : "DM");
}

class SepaFiles : public ::testing::TestWithParam<Variant> {
protected:
    SepaFiles() {
        // The member dir is constructed before this body runs, so the bank information file is
        // already in place when it is loaded.
        load_bank_info();
        // The settings are global and still hold what the previous test left, so they go back to
        // their defaults before the variant is applied.
        sepa_settings = SepaSettings{};
        sepa_settings.output = OUTPUT_SEPA;
        sepa_settings.version = GetParam().version;
        sepa_settings.currency = GetParam().currency;
        // A valid identifier is needed for debits. The block's file name set after it comes back
        // in the message ids, with hyphens for its underscores.
        std::strcpy(sepa_settings.creditor_id, "DE98ZZZ09999999999");
        set(payment_block.block_file_name, "U3_25_1");
    }

    // Stores one entry under account and bank code. With an empty reference the entry carries just
    // an IBAN and a BIC, as for a payee of credits.
    void mandate(const char* account, const char* bank_code, const char* reference, std::int16_t sequence,
                 const char* iban = "", const char* bic = "") {
        Mandate m{};
        set(m.account_number, account);
        set(m.bank_code, bank_code);
        set(m.iban, iban);
        set(m.bic, bic);
        set(m.reference, reference);
        // Date and sequence go together with a reference; the mandate file refuses them without
        // one, so the entry leaves both unset in that case.
        if (reference[0]) m.signed_day = 15, m.signed_month = 1, m.signed_year = 2024;
        m.sequence = reference[0] ? sequence : SEQUENCE_NONE;
        // An ASSERT in a helper leaves just the helper. The calling test goes on and then fails at
        // the build for lack of the mandate.
        ASSERT_TRUE(store_mandate(m));
    }

    // Independent of the program: the euro cents of an amount text, the IBAN and BIC of an
    // account (a mandate's IBAN where one is given).
    long long cents_of(const char* amount) const {
        // Dropping the comma turns "1234,56" into 123456 hundredths. This relies on amounts with
        // exactly two decimals, as the tests here use them.
        std::string digits;
        for (const char* p = amount; *p; ++p)
            if (*p != ',') digits += *p;
        const long long hundredths = std::stoll(digits);
        // In a DM block 123456 pfennigs / 1.95583 = 63122.05, so 631.22 euros are expected. The
        // smallest amount, 1 pfennig, gives 0.51 and rounds up to one cent instead of vanishing.
        return GetParam().currency == CURRENCY_EURO ? hundredths
                                                    : std::llround(static_cast<long double>(hundredths) / 1.95583L);
    }
    // With an override the bic stays empty, because the bank code then says nothing about the
    // other bank. The caller fills it in.
    Expected expected(const Payment& p, const char* iban_override = "") const {
        Expected e;
        e.amount = cents_text(cents_of(p.amount));
        e.iban = iban_override[0] ? iban_override : sepa_test::german_iban(p.account, p.bank_code);
        // The listed BIC belongs to the bank code, and the code to the computed IBAN, so it is
        // looked up just for that case.
        if (!iban_override[0]) e.bic = sepa_test::listed_bic(std::uint32_t(std::stoul(p.bank_code)));
        char name[80];
        // The name is the one value taken from the program's own conversion; its rules have tests
        // of their own. The limit of 70 characters and the ending zero fit in the 80 bytes.
        sepa_text(p.name, 70, name, sizeof name);
        e.name = name;
        return e;
    }

    test_support::ProgramDir dir;  // with the bank information file
};

// One block with everything at once: 280 payments, both kinds, umlauts, full fields, the
// smallest and the largest amount, all four sequences, banks with and without a BIC, an IBAN
// from the mandate file.
TEST_P(SepaFiles, FullBlockValidatesAndHoldsWhatTheBlockSays) {
    const std::string umlauts27 = cp437::from_utf8("Äöüßäöüßäöüßäöüßäöüßäöüßäöü");
    std::vector<Payment> payments;
    std::vector<std::string> names, accounts;
    // The payments keep pointers into these strings. Growing the vectors would move the strings
    // and leave earlier payments pointing at freed text, so the full capacity is reserved first.
    names.reserve(SLOT_COUNT);
    accounts.reserve(SLOT_COUNT);
    const std::string no_bic = std::to_string(sepa_test::code_without_bic());
    // The helper returns 0 when the list has no such bank, which gives the one-character text "0"
    // and stops the test here.
    ASSERT_EQ(no_bic.size(), 8u);
    ASSERT_EQ(sepa_test::listed_bic(std::uint32_t(std::stoul(no_bic))), "");
    // Banks repeat every 4 payments and amounts every 5, while kinds repeat every 3, so bank,
    // amount and kind meet in all combinations within 60 payments.
    const char* banks[] = {"37040044", "10000000", "50010517", no_bic.c_str()};  // the last has no BIC
    const char* amounts[] = {"0,01", "15000000,99", "1234,56", "7,00", "99,99"};
    for (int i = 0; i < SLOT_COUNT; ++i) {
        names.push_back(i % 7 == 0 ? umlauts27 : "Kunde " + std::to_string(i + 1) + cp437::from_utf8(" Müller"));
        // Steps of 37 keep the accounts distinct, from 1000000 to 1010323. The mandates are keyed
        // by account and bank code, so none replaces another.
        accounts.push_back(std::to_string(1000000 + i * 37));
        Payment p{std::int16_t(i % 3 == 0 ? KIND_DEBIT : KIND_CREDIT), names.back().c_str(), "10115 Berlin",
                  accounts.back().c_str(), banks[i % 4], amounts[i % 5]};
        // Even positions get three full purpose lines and odd ones none, so a remittance text that
        // appears at all comes from three full lines.
        if (i % 2 == 0) p.purpose[0] = p.purpose[1] = p.purpose[2] = umlauts27.c_str();
        payments.push_back(p);
    }
    output_test::set_block(payments);
    set(payment_block.originator.name, umlauts27.c_str());
    const std::int16_t sequences[] = {SEQUENCE_FIRST, SEQUENCE_RECURRING, SEQUENCE_ONE_OFF, SEQUENCE_FINAL};
    // Steps of 3 hit exactly the debits, and (i / 3) % 4 deals out the four sequences in turn:
    // payment 0 is first, 3 recurring, 6 one-off, 9 final, 12 first again. A debit left without a
    // mandate would make the build fail.
    for (int i = 0; i < SLOT_COUNT; i += 3)
        mandate(accounts[i].c_str(), banks[i % 4], ("MANDAT-" + std::to_string(i) + "/2024").c_str(),
                sequences[(i / 3) % 4]);
    // A payee whose IBAN is not the computed one (an Austrian account) and a BIC of its own.
    mandate(accounts[1].c_str(), banks[1], "", SEQUENCE_NONE, "AT611904300234573201", "BKAUATWWXXX");

    SepaProblems problems;
    // On failure the first listed problem becomes the message, which names the payment at fault.
    ASSERT_TRUE(build_sepa_messages(TODAY, NOW, problems)) << problems.lines[0];

    for (const SepaMessage* m : {&sepa_credits, &sepa_debits}) {
        std::string document;
        write_sepa_document(*m, document);
        // Comes before the comparisons because the expressions below assume well-formed output. A
        // failure ends the test, so after a bad credit document the debits are not looked at.
        ASSERT_TRUE(validates(document, m->kind, GetParam().version, dir)) << "kind " << m->kind;

        std::vector<Expected> wanted;
        long long sum = 0;
        for (int i = 0; i < SLOT_COUNT; ++i) {
            if (payments[std::size_t(i)].kind != m->kind) continue;
            // Payment 1 is the payee with the Austrian account. It is a credit, since 1 is not
            // divisible by 3, so it turns up in the first pass alone.
            wanted.push_back(expected(payments[std::size_t(i)], i == 1 ? "AT611904300234573201" : ""));
            if (i == 1) wanted.back().bic = "BKAUATWWXXX";
            // Adds the converted cents of the single payments. Converting the DM total once would
            // give a different sum, because rounding happens per payment.
            sum += cents_of(payments[std::size_t(i)].amount);
        }
        const bool debits = m->kind == KIND_DEBIT;
        // The debits sit at 0, 3, ... 279, which makes 94; the other 186 of the 280 are credits.
        EXPECT_EQ(wanted.size(), debits ? 94u : 186u);

        // The group header and the parts count and sum the same.
        const auto counts = all(document, "<NbOfTxs>([0-9]+)</NbOfTxs>");
        const auto sums = all(document, "<CtrlSum>([0-9.]+)</CtrlSum>");
        // One match is the group header and the rest are the parts: 1 + 4 sequences for debits, 1
        // + 1 for credits.
        ASSERT_EQ(counts.size(), debits ? 5u : 2u) << "debits: one part per sequence";
        // The header stands first in the document, so match 0 is the total over all parts.
        EXPECT_EQ(counts[0], std::to_string(wanted.size()));
        EXPECT_EQ(sums[0], cents_text(sum));

        // Every payment's amount, IBAN, BIC and name, in block order (debits by sequence).
        const auto amounts_found = all(document, "<InstdAmt Ccy=\"EUR\">([0-9.]+)</InstdAmt>");
        ASSERT_EQ(amounts_found.size(), wanted.size());
        std::vector<std::string> wanted_amounts, found = amounts_found;
        for (const Expected& e : wanted) wanted_amounts.push_back(e.amount);
        // Debits are grouped by sequence and so lose the block order. Both lists are sorted as
        // texts, which compares the amounts regardless of their places.
        if (debits) {
            std::sort(found.begin(), found.end());
            std::sort(wanted_amounts.begin(), wanted_amounts.end());
        }
        EXPECT_EQ(found, wanted_amounts);
        if (!debits) {
            // Credits alone, because in a debit message the creditor is the originator and not the
            // payee.
            const auto ibans = all(document, "<CdtrAcct>\\s*<Id>\\s*<IBAN>([A-Z0-9]+)</IBAN>");
            const auto names_found = all(document, "<Cdtr>\\s*<Nm>([^<]*)</Nm>");
            ASSERT_EQ(ibans.size(), wanted.size());
            for (std::size_t k = 0; k < wanted.size(); ++k) {
                EXPECT_EQ(ibans[k], wanted[k].iban) << k;
                EXPECT_EQ(names_found[k], wanted[k].name) << k;
            }
            // The two schema versions name the same element differently.
            const std::string bic_tag = GetParam().version == SEPA_VERSION_CURRENT ? "BICFI" : "BIC";
            const auto bics = all(document, "<CdtrAgt>\\s*<FinInstnId>\\s*<" + bic_tag + ">([A-Z0-9]+)<");
            std::vector<std::string> wanted_bics;
            // Payments without a BIC are skipped, so a creditor agent written for one of them
            // would shift the found list and fail the comparison.
            for (const Expected& e : wanted)
                if (!e.bic.empty()) wanted_bics.push_back(e.bic);
            EXPECT_EQ(bics, wanted_bics) << "a payee without a BIC has no creditor agent";
        } else {
            // The element occurs once per part, so this checks the four parts and their order
            // together.
            EXPECT_EQ(all(document, "<SeqTp>([A-Z]+)</SeqTp>"),
                      (std::vector<std::string>{"FRST", "RCUR", "OOFF", "FNAL"}));
            EXPECT_EQ(all(document, "<Cd>(CORE|B2B)</Cd>").size(), 4u);
            // Payment 3 is such a case: it is a debit and uses the fourth bank, the one without a
            // BIC.
            EXPECT_NE(document.find("<Id>NOTPROVIDED</Id>"), std::string::npos)
                << "a payer's bank without a BIC";
        }
        // The longest texts: a name of 27 umlauts is 54 characters, three full purpose lines
        // are cut to 140.
        const auto remittances = all(document, "<Ustrd>([^<]*)</Ustrd>");
        ASSERT_FALSE(remittances.empty());
        // Three lines of 54 characters and two blanks make 164. The cut at 140 falls 30 characters
        // into the third line, not on a blank, so the length is exactly 140.
        for (const std::string& r : remittances) EXPECT_EQ(r.size(), 140u) << r;
        EXPECT_NE(document.find("<Nm>Aeoeuessaeoeuessaeoeuess"), std::string::npos);

        SepaFileTotals read;
        // The program's own reader must arrive at the same count and sum when given the namespace
        // of this kind and version.
        ASSERT_TRUE(check_sepa_text(document.data(), document.size(), sepa_namespace(m->kind, GetParam().version),
                                    read));
        EXPECT_EQ(read.count, int(wanted.size()));
        EXPECT_EQ(read.cents, sum);
    }
}

// Which messages a block gives, and the ids that name the block.
TEST_P(SepaFiles, OnlyTheKindsInTheBlockAndIdsNamingIt) {
    // One credit and no debit: the debit message must come out empty instead of being an error.
    output_test::set_block({{KIND_CREDIT, "Anna", "Ort", "532013000", "37040044", "10,00"}});
    SepaProblems problems;
    ASSERT_TRUE(build_sepa_messages(TODAY, NOW, problems)) << problems.lines[0];
    EXPECT_EQ(sepa_credits.count, 1);
    EXPECT_EQ(sepa_debits.count, 0);
    // Made of the block name, the kind UEB or LAS, then the date as year, month, day and the time.
    // The part id below is the same without the leading ZEP.
    EXPECT_STREQ(sepa_credits.message_id, "ZEP-U3-25-1-UEB-250309140509");
    EXPECT_STREQ(sepa_debits.message_id, "ZEP-U3-25-1-LAS-250309140509");
    // The block name followed by the payment's number, counted from 1.
    EXPECT_STREQ(sepa_credits.payments[0].end_to_end_id, "U3-25-1-1");
    EXPECT_STREQ(sepa_credits.due_date, "2025-03-10") << "one day ahead by default";
    std::string document;
    write_sepa_document(sepa_credits, document);
    EXPECT_NE(document.find("<PmtInfId>U3-25-1-UEB-250309140509</PmtInfId>"), std::string::npos);
    EXPECT_EQ(document.find("<RmtInf>"), std::string::npos) << "no purpose, no remittance";
    EXPECT_TRUE(validates(document, KIND_CREDIT, GetParam().version, dir));

    // The second block reverses the case and reuses the globals, so the credit left from the first
    // build has to be cleared by the second.
    output_test::set_block({{KIND_DEBIT, "Berta", "Ort", "12345678", "21050170", "10,00"}});
    mandate("12345678", "21050170", "M1", SEQUENCE_RECURRING);
    ASSERT_TRUE(build_sepa_messages(TODAY, NOW, problems)) << problems.lines[0];
    EXPECT_EQ(sepa_credits.count, 0);
    EXPECT_EQ(sepa_debits.count, 1);
    // The string still holds the credit document. The writer has to replace it, or the schema
    // check below would see two documents in one.
    write_sepa_document(sepa_debits, document);
    // Debits have one part per sequence, so the sequence is appended to keep the part ids of one
    // message apart.
    EXPECT_NE(document.find("<PmtInfId>U3-25-1-LAS-250309140509-RCUR</PmtInfId>"), std::string::npos);
    EXPECT_NE(document.find("<DtOfSgntr>2024-01-15</DtOfSgntr>"), std::string::npos);
    EXPECT_TRUE(validates(document, KIND_DEBIT, GetParam().version, dir));
}

INSTANTIATE_TEST_SUITE_P(Versions, SepaFiles,
                         ::testing::Values(Variant{SEPA_VERSION_CURRENT, CURRENCY_DM},
                                           Variant{SEPA_VERSION_CURRENT, CURRENCY_EURO},
                                           Variant{SEPA_VERSION_OLDER, CURRENCY_DM},
                                           Variant{SEPA_VERSION_OLDER, CURRENCY_EURO}),
                         [](const ::testing::TestParamInfo<Variant>& param) {
                             // GoogleTest accepts letters, digits and underscores in these names
                             // and needs them distinct, hence CurrentDm or OlderEuro without a
                             // separator.
                             return std::string(param.param.version == SEPA_VERSION_CURRENT ? "Current" : "Older") +
                                    (param.param.currency == CURRENCY_EURO ? "Euro" : "Dm");
                         });

// What is missing is listed, and nothing is built.
TEST(SepaCheck, MissingDataIsListed) {
    test_support::ProgramDir dir;
    load_bank_info();
    sepa_settings = SepaSettings{};
    struct Case {
        const char* what;
        // A lambda without captures converts to this plain pointer. It can do its damage because
        // block, settings and mandates are globals.
        void (*spoil)();
        const char* listed;
    } cases[] = {
        {"debit without mandate", [] { mandate_count = 0; }, "Nr. 2 Berta: kein Mandat"},
        {"originator without account", [] { payment_block.originator.account_number[0] = 0; },
         "Auftraggeber: keine gültige IBAN"},
        {"originator without name", [] { payment_block.originator.name[0] = 0; }, "Auftraggeber: Name fehlt"},
        {"no creditor id", [] { sepa_settings.creditor_id[0] = 0; }, "Gläubiger-ID fehlt"},
        {"bad creditor id", [] { std::strcpy(sepa_settings.creditor_id, "DE97ZZZ09999999999"); },
         "Gläubiger-ID ungültig"},
        {"payee without bank code", [] { payment_block.slots[0].bank_code[0] = 0; },
         "Nr. 1 Anna: keine gültige IBAN"},
        {"damaged amount", [] { set(payment_block.slots[0].amount, "12,5"); }, "Nr. 1 Anna: Betrag ungültig"},
        {"mandate signed tomorrow", [] { mandate_table[0].signed_day = 10, mandate_table[0].signed_month = 3,
                                         mandate_table[0].signed_year = 2025; },
         "Nr. 2 Berta: Mandat nach heute unterschrieben"},
        {"payment of no kind", [] { payment_block.slots[0].kind = 7; }, "Nr. 1 Anna: unbekannte Zahlungsart"},
    };
    // Each round sets up the block, the identifier and the mandate afresh, because the case before
    // has damaged one of them.
    for (const Case& c : cases) {
        output_test::set_block({{KIND_CREDIT, "Anna", "Ort", "532013000", "37040044", "10,00"},
                                {KIND_DEBIT, "Berta", "Ort", "12345678", "21050170", "20,00"}});
        std::strcpy(sepa_settings.creditor_id, "DE98ZZZ09999999999");
        // Empties the table first, so the mandate stored below has index 0, the place the spoiling
        // lambda for the date writes to.
        mandate_count = 0;
        Mandate m{};
        set(m.account_number, "12345678");
        set(m.bank_code, "21050170");
        set(m.reference, "M1");
        m.signed_day = 1, m.signed_month = 1, m.signed_year = 2024, m.sequence = SEQUENCE_FIRST;
        store_mandate(m);
        SepaProblems problems;
        // The undamaged block must build, otherwise a failure after spoiling would prove nothing
        // about the spoiled value.
        ASSERT_TRUE(build_sepa_messages(TODAY, NOW, problems)) << c.what;
        c.spoil();
        EXPECT_FALSE(build_sepa_messages(TODAY, NOW, problems)) << c.what;
        // Exactly one problem: the damage must not cause follow-up complaints, and debits and
        // credits must not each report the same missing originator.
        ASSERT_EQ(problems.count, 1) << c.what << ": " << problems.lines[0] << " / " << problems.lines[1];
        // The problem texts are in code page 437, so the expected part is converted before the
        // search.
        EXPECT_NE(std::strstr(problems.lines[0], cp437::from_utf8(c.listed).c_str()), nullptr)
            << c.what << ": " << problems.lines[0];
    }
    // A block of many problems lists them all by count.
    output_test::set_block(std::vector<Payment>(9, Payment{KIND_DEBIT, "X", "Ort", "1", "21050170", "1,00"}));
    mandate_count = 0;
    SepaProblems problems;
    EXPECT_FALSE(build_sepa_messages(TODAY, NOW, problems));
    // One missing mandate per payment. The check goes on after the first problem and counts to the
    // end.
    EXPECT_EQ(problems.count, 9);
}

// Covers month, year and leap day limits. 15 January plus 30 days uses up the 16 days left in
// January and lands on 14 February. The year 2000 has a 29 February because 400 divides it, and
// 2100 has none.
TEST(SepaDates, DaysAhead) {
    struct Case {
        platform::Date from;
        int days;
        platform::Date to;
    } cases[] = {{{9, 3, 2025}, 0, {9, 3, 2025}},   {{28, 2, 2024}, 1, {29, 2, 2024}},
                 {{28, 2, 2025}, 1, {1, 3, 2025}},  {{31, 12, 2025}, 1, {1, 1, 2026}},
                 {{15, 1, 2025}, 30, {14, 2, 2025}}, {{28, 2, 2000}, 1, {29, 2, 2000}},
                 {{28, 2, 2100}, 1, {1, 3, 2100}}};
    for (const Case& c : cases) {
        const platform::Date d = date_after(c.from, c.days);
        EXPECT_EQ(d.day, c.to.day);
        EXPECT_EQ(d.month, c.to.month);
        EXPECT_EQ(d.year, c.to.year);
    }
}

}  // namespace
