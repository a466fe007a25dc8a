// The SEPA files themselves: every one validates against its version's schema, and what they
// hold equals what this test works out from the block on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "bank_codes/bank_info.h"
#include "master_data/mandates.h"
#include "platform/cp437.h"
#include "platform/pdf/printout_pdf.h"
#include "printer_output/printer_output.h"
#include "sepa/sepa_counter.h"
#include "sepa/sepa_export.h"
#include "sepa/sepa_list.h"
#include "sepa/sepa_readback.h"
#include "settings/sepa_settings.h"
#include "tests/output/block_fixture.h"
#include "tests/sepa/independent_bank_data.h"
#include "tests/support/program_dir.h"
#include "tests/support/shell_command.h"

namespace {

using output_test::Payment;
using test_support::set;

// A Sunday, which the due dates below depend on. With the time it gives the digits 250309140509 in
// the ids.
constexpr platform::Date TODAY{9, 3, 2025};
constexpr platform::Time NOW{14, 5, 9};

// The kind picks the row and the version the column, so both must be 0 or 1: credits and the
// current version come first. The strings are static because the caller gets a pointer into them.
const char* schema(std::int16_t kind, std::int16_t version) {
    static const std::string dir = std::string(ZEP_SOURCE_DIR) + "/tests/sepa/schemas/";
    static const std::string names[2][2] = {{dir + "pain.001.001.09.xsd", dir + "pain.001.001.03.xsd"},
                                            {dir + "pain.008.001.08.xsd", dir + "pain.008.001.02.xsd"}};
    return names[kind][version].c_str();
}

// xmllint's verdict on the document; its complaints in the failure message.
::testing::AssertionResult validates(const std::string& document, std::int16_t kind, std::int16_t version,
                                     const test_support::ProgramDir& dir) {
    // The same two file names are used for each call, so a later document replaces the earlier one
    // and its complaints.
    dir.write("message.xml", document);
    const std::string command = std::string("xmllint --noout --schema ") + schema(kind, version) + " " +
                                dir.file("message.xml") + " 2>" + dir.file("xmllint.txt");
    // Success is exit status 0 alone. A missing xmllint also gives another status, so the test
    // fails then instead of passing unchecked.
    if (std::system(command.c_str()) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << dir.read("xmllint.txt");
}

// Returns what the first group of the pattern caught, for each match in document order. The
// pattern therefore needs a group; parts it should only pass over stay outside the parentheses.
std::vector<std::string> all(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    // Kept in a variable because the iterators refer to the expression while they run.
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1]);
    return found;
}

// Works in whole cents to stay clear of floating point: 63122 becomes "631.22" and 1 becomes
// "0.01". Meant for amounts of zero or more.
std::string cents_text(long long cents) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", cents / 100, cents % 100);
    return text;
}

// What the test expects of one payment.
struct Expected {
    // The amount has a decimal point as in the XML. An empty bic means that no bank is named for a
    // payee.
    std::string amount, iban, bic, name;
};

struct Variant {
    std::int16_t version, currency;
};
// GoogleTest finds this by its name and argument type and uses it in failure messages; without it
// a Variant would be shown as raw bytes.
void PrintTo(const Variant& v, std::ostream* os) {
    *os << (v.version == SEPA_VERSION_CURRENT ? "current" : "older") << "/"
        << (v.currency == CURRENCY_EURO ? "EUR" : "DM");
}

// Runs each TEST_P once per version and currency. The program keeps settings, block, mandates and
// messages in globals, so the constructor sets up what the tests depend on.
class SepaFiles : public ::testing::TestWithParam<Variant> {
protected:
    // The member dir, though declared last, is already constructed when this body runs, so the
    // bank file is in place for load_bank_info.
    SepaFiles() {
        load_bank_info();
        // Back to the defaults first, since the settings outlive a test; then only what differs is
        // set.
        sepa_settings = SepaSettings{};
        sepa_settings.output = OUTPUT_SEPA;
        sepa_settings.version = GetParam().version;
        sepa_settings.currency = GetParam().currency;
        std::strcpy(sepa_settings.creditor_id, "DE98ZZZ09999999999");
        set(payment_block.block_file_name, "U3_25_1");
    }

    // Stores a mandate, or with an empty reference only an IBAN and BIC for the account. It
    // returns void because ASSERT_TRUE needs that; a failure leaves this function but not the
    // calling test.
    void mandate(const char* account, const char* bank_code, const char* reference, std::int16_t sequence,
                 const char* iban = "", const char* bic = "") {
        Mandate m{};
        set(m.account_number, account);
        set(m.bank_code, bank_code);
        set(m.iban, iban);
        set(m.bic, bic);
        set(m.reference, reference);
        if (reference[0]) m.signed_day = 15, m.signed_month = 1, m.signed_year = 2024;
        // Without a reference there is nothing signed, so the date stays zero and the sequence
        // passed in is ignored.
        m.sequence = reference[0] ? sequence : SEQUENCE_NONE;
        ASSERT_TRUE(store_mandate(m));
    }

    // Independent of the program: the euro cents of an amount text, the IBAN and BIC of an
    // account (a mandate's IBAN where one is given).
    long long cents_of(const char* amount) const {
        // Dropping the comma gives hundredths, so the text must have two decimals: "1234,56" is
        // 123456. As DM that is 123456 / 1.95583 = 63122.05, rounded to 63122 cents. The smallest
        // amount, 0,01 DM, is 0.51 cents and rounds up to 1 instead of vanishing.
        std::string digits;
        for (const char* p = amount; *p; ++p)
            if (*p != ',') digits += *p;
        const long long hundredths = std::stoll(digits);
        return GetParam().currency == CURRENCY_EURO ? hundredths
                                                    : std::llround(static_cast<long double>(hundredths) / 1.95583L);
    }
    Expected expected(const Payment& p, const char* iban_override = "") const {
        Expected e;
        e.amount = cents_text(cents_of(p.amount));
        e.iban = iban_override[0] ? iban_override : sepa_test::german_iban(p.account, p.bank_code);
        // With an IBAN given, the BIC stays empty here, because the bank code no longer says which
        // bank it is; the caller fills it in.
        if (!iban_override[0]) e.bic = sepa_test::listed_bic(std::uint32_t(std::stoul(p.bank_code)));
        char name[80];
        // The name goes through the program's own sepa_text, so comparing it shows the right place
        // and order. The spelling itself is held against literal texts elsewhere in these tests.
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
    // 27 characters of one byte each in code page 437; every one of them becomes two letters in
    // the SEPA spelling.
    const std::string umlauts27 = cp437::from_utf8("Äöüßäöüßäöüßäöüßäöüßäöüßäöü");
    std::vector<Payment> payments;
    std::vector<std::string> names, accounts;
    // A Payment holds pointers into these strings. Without the reserve a growing vector would move
    // them and leave the earlier payments pointing at freed memory.
    names.reserve(SLOT_COUNT);
    accounts.reserve(SLOT_COUNT);
    const std::string no_bic = std::to_string(sepa_test::code_without_bic());
    // Checks the test's own ground: the code must be a full bank code and must have no BIC in the
    // independent list, or the case without a BIC would not be tested.
    ASSERT_EQ(no_bic.size(), 8u);
    ASSERT_EQ(sepa_test::listed_bic(std::uint32_t(std::stoul(no_bic))), "");
    const char* banks[] = {"37040044", "10000000", "50010517", no_bic.c_str()};  // the last has no BIC
    const char* amounts[] = {"0,01", "15000000,99", "1234,56", "7,00", "99,99"};
    // Kinds repeat every 3 payments, banks every 4 and amounts every 5. These have no common
    // factor, so each kind meets every bank and every amount within the 280.
    for (int i = 0; i < SLOT_COUNT; ++i) {
        names.push_back(i % 7 == 0 ? umlauts27 : "Kunde " + std::to_string(i + 1) + cp437::from_utf8(" Müller"));
        // The step of 37 makes each account number different, so every debit can have a mandate of
        // its own.
        accounts.push_back(std::to_string(1000000 + i * 37));
        Payment p{std::int16_t(i % 3 == 0 ? KIND_DEBIT : KIND_CREDIT), names.back().c_str(), "10115 Berlin",
                  accounts.back().c_str(), banks[i % 4], amounts[i % 5]};
        // Payments with an odd index get no purpose. The others fill all three lines, which is why
        // every remittance text found below has the same length.
        if (i % 2 == 0) p.purpose[0] = p.purpose[1] = p.purpose[2] = umlauts27.c_str();
        payments.push_back(p);
    }
    output_test::set_block(payments);
    set(payment_block.originator.name, umlauts27.c_str());
    const std::int16_t sequences[] = {SEQUENCE_FIRST, SEQUENCE_RECURRING, SEQUENCE_ONE_OFF, SEQUENCE_FINAL};
    // Steps through the debits, and i / 3 numbers them. The 94 debits fall to the four sequences
    // as 24, 24, 23 and 23. The second of each four, the recurring ones, have the bank without a
    // BIC.
    for (int i = 0; i < SLOT_COUNT; i += 3)
        mandate(accounts[i].c_str(), banks[i % 4], ("MANDAT-" + std::to_string(i) + "/2024").c_str(),
                sequences[(i / 3) % 4]);
    // A payee whose IBAN is not the computed one (an Austrian account) and a BIC of its own.
    mandate(accounts[1].c_str(), banks[1], "", SEQUENCE_NONE, "AT611904300234573201", "BKAUATWWXXX");

    SepaProblems problems;
    ASSERT_TRUE(build_sepa_messages(TODAY, NOW, problems)) << problems.lines[0];

    for (const SepaMessage* m : {&sepa_credits, &sepa_debits}) {
        std::string document;
        write_sepa_document(*m, document);
        ASSERT_TRUE(validates(document, m->kind, GetParam().version, dir)) << "kind " << m->kind;

        // Collected in block order from the payments alone, not from the built messages, so a
        // payment lost or doubled in building shows up.
        std::vector<Expected> wanted;
        long long sum = 0;
        for (int i = 0; i < SLOT_COUNT; ++i) {
            if (payments[std::size_t(i)].kind != m->kind) continue;
            // Index 1 is the credit with the Austrian account, so its IBAN and BIC come from the
            // mandate file and not from the bank code.
            wanted.push_back(expected(payments[std::size_t(i)], i == 1 ? "AT611904300234573201" : ""));
            if (i == 1) wanted.back().bic = "BKAUATWWXXX";
            sum += cents_of(payments[std::size_t(i)].amount);
        }
        const bool debits = m->kind == KIND_DEBIT;
        // Indexes 0, 3, 6 up to 279 are debits, 94 of them; the remaining 186 are credits.
        EXPECT_EQ(wanted.size(), debits ? 94u : 186u);

        // The group header and the parts count and sum the same.
        const auto counts = all(document, "<NbOfTxs>([0-9]+)</NbOfTxs>");
        const auto sums = all(document, "<CtrlSum>([0-9.]+)</CtrlSum>");
        // One count belongs to the group header and one to each part: 1 + 4 for the debits, 1 + 1
        // for the credits. The header comes first, so index 0 holds the totals of the file.
        ASSERT_EQ(counts.size(), debits ? 5u : 2u) << "debits: one part per sequence";
        EXPECT_EQ(counts[0], std::to_string(wanted.size()));
        EXPECT_EQ(sums[0], cents_text(sum));

        // Every payment's amount, IBAN, BIC and name, in block order (debits by sequence).
        const auto amounts_found = all(document, "<InstdAmt Ccy=\"EUR\">([0-9.]+)</InstdAmt>");
        ASSERT_EQ(amounts_found.size(), wanted.size());
        std::vector<std::string> wanted_amounts, found = amounts_found;
        for (const Expected& e : wanted) wanted_amounts.push_back(e.amount);
        // Debits are grouped by sequence and leave the block order, so both lists are sorted.
        // Sorting as text is enough, since only the same contents matter.
        if (debits) {
            std::sort(found.begin(), found.end());
            std::sort(wanted_amounts.begin(), wanted_amounts.end());
        }
        EXPECT_EQ(found, wanted_amounts);
        if (!debits) {
            // The enclosing tags are part of the pattern so that the originator's own IBAN is not
            // caught.
            const auto ibans = all(document, "<CdtrAcct>\\s*<Id>\\s*<IBAN>([A-Z0-9]+)</IBAN>");
            const auto names_found = all(document, "<Cdtr>\\s*<Nm>([^<]*)</Nm>");
            ASSERT_EQ(ibans.size(), wanted.size());
            for (std::size_t k = 0; k < wanted.size(); ++k) {
                EXPECT_EQ(ibans[k], wanted[k].iban) << k;
                EXPECT_EQ(names_found[k], wanted[k].name) << k;
            }
            // The two versions name the element differently, so the pattern has to be built for
            // the version under test.
            const std::string bic_tag = GetParam().version == SEPA_VERSION_CURRENT ? "BICFI" : "BIC";
            const auto bics = all(document, "<CdtrAgt>\\s*<FinInstnId>\\s*<" + bic_tag + ">([A-Z0-9]+)<");
            std::vector<std::string> wanted_bics;
            // The found list has no gaps for payments without a BIC, so these are left out of the
            // wanted list too; the rest must agree in order.
            for (const Expected& e : wanted)
                if (!e.bic.empty()) wanted_bics.push_back(e.bic);
            EXPECT_EQ(bics, wanted_bics) << "a payee without a BIC has no creditor agent";
        } else {
            EXPECT_EQ(all(document, "<SeqTp>([A-Z]+)</SeqTp>"),
                      (std::vector<std::string>{"FRST", "RCUR", "OOFF", "FNAL"}));
            // The service level is a Cd element as well, so the pattern names the two debit kinds.
            // Four hits mean one per part.
            EXPECT_EQ(all(document, "<Cd>(CORE|B2B)</Cd>").size(), 4u);
            EXPECT_NE(document.find("<Id>NOTPROVIDED</Id>"), std::string::npos)
                << "a payer's bank without a BIC";
        }
        // The longest texts: a name of 27 umlauts is 54 characters, three full purpose lines
        // are cut to 140.
        const auto remittances = all(document, "<Ustrd>([^<]*)</Ustrd>");
        ASSERT_FALSE(remittances.empty());
        // Three lines of 54 letters are 162 even before anything is put between them, so the limit
        // of 140 is reached each time.
        for (const std::string& r : remittances) EXPECT_EQ(r.size(), 140u) << r;
        // Only the first letter is a capital umlaut, hence one "Ae" at the start and small letters
        // after it.
        EXPECT_NE(document.find("<Nm>Aeoeuessaeoeuessaeoeuess"), std::string::npos);

        // The program's own reader must get the same count and sum from the finished text as the
        // test worked out from the block.
        SepaFileTotals read;
        ASSERT_TRUE(check_sepa_text(document.data(), document.size(), sepa_namespace(m->kind, GetParam().version),
                                    read));
        EXPECT_EQ(read.count, int(wanted.size()));
        EXPECT_EQ(read.cents, sum);
    }
}

// Which messages a block gives, and the ids that name the block.
TEST_P(SepaFiles, OnlyTheKindsInTheBlockAndIdsNamingIt) {
    // A block with a single credit: the debit message must come out empty, not left over from an
    // earlier test.
    output_test::set_block({{KIND_CREDIT, "Anna", "Ort", "532013000", "37040044", "10,00"}});
    SepaProblems problems;
    ASSERT_TRUE(build_sepa_messages(TODAY, NOW, problems)) << problems.lines[0];
    EXPECT_EQ(sepa_credits.count, 1);
    EXPECT_EQ(sepa_debits.count, 0);
    // The block name with hyphens for underscores, UEB for credits or LAS for debits, date and
    // time as 250309140509, and the export number, 1 unless given.
    EXPECT_STREQ(sepa_credits.message_id, "ZEP-U3-25-1-UEB-250309140509-1");
    EXPECT_STREQ(sepa_debits.message_id, "ZEP-U3-25-1-LAS-250309140509-1");
    // The block name and the payment's number, counted from 1 while the array starts at 0.
    EXPECT_STREQ(sepa_credits.payments[0].end_to_end_id, "U3-25-1-1");
    EXPECT_STREQ(sepa_credits.due_date, "2025-03-10") << "one day ahead by default (a Monday)";
    std::string document;
    write_sepa_document(sepa_credits, document);
    EXPECT_NE(document.find("<PmtInfId>U3-25-1-UEB-250309140509-1</PmtInfId>"), std::string::npos);
    EXPECT_EQ(document.find("<RmtInf>"), std::string::npos) << "no purpose, no remittance";
    EXPECT_TRUE(validates(document, KIND_CREDIT, GetParam().version, dir));

    output_test::set_block({{KIND_DEBIT, "Berta", "Ort", "12345678", "21050170", "10,00"}});
    // Stored before building, because a debit without a mandate is refused.
    mandate("12345678", "21050170", "M1", SEQUENCE_RECURRING);
    ASSERT_TRUE(build_sepa_messages(TODAY, NOW, problems)) << problems.lines[0];
    EXPECT_EQ(sepa_credits.count, 0);
    EXPECT_EQ(sepa_debits.count, 1);
    // The same string is used again, and the validation below would fail on two documents in a
    // row, so write_sepa_document has to start the text afresh.
    write_sepa_document(sepa_debits, document);
    // A part of debits holds one sequence, and its code ends the id; that keeps the ids of several
    // parts in one file apart.
    EXPECT_NE(document.find("<PmtInfId>U3-25-1-LAS-250309140509-1-RCUR</PmtInfId>"), std::string::npos);
    EXPECT_NE(document.find("<DtOfSgntr>2024-01-15</DtOfSgntr>"), std::string::npos);
    EXPECT_TRUE(validates(document, KIND_DEBIT, GetParam().version, dir));
}

INSTANTIATE_TEST_SUITE_P(Versions, SepaFiles,
                         ::testing::Values(Variant{SEPA_VERSION_CURRENT, CURRENCY_DM},
                                           Variant{SEPA_VERSION_CURRENT, CURRENCY_EURO},
                                           Variant{SEPA_VERSION_OLDER, CURRENCY_DM},
                                           Variant{SEPA_VERSION_OLDER, CURRENCY_EURO}),
                         [](const ::testing::TestParamInfo<Variant>& param) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so the slash that PrintTo uses cannot appear here.
                             return std::string(param.param.version == SEPA_VERSION_CURRENT ? "Current" : "Older") +
                                    (param.param.currency == CURRENCY_EURO ? "Euro" : "Dm");
                         });

// A credit to Anna and a debit from Berta under her mandate M1, with a creditor identifier.
void credit_and_debit() {
    // Restores a block that can be exported, which is what lets a test damage the globals and call
    // this again for the next case.
    output_test::set_block({{KIND_CREDIT, "Anna", "Ort", "532013000", "37040044", "10,00"},
                            {KIND_DEBIT, "Berta", "Ort", "12345678", "21050170", "20,00"}});
    std::strcpy(sepa_settings.creditor_id, "DE98ZZZ09999999999");
    // Forgets the mandates of earlier cases, so that M1 is entry 0, where the cases below change
    // it.
    mandate_count = 0;
    Mandate m{};
    set(m.account_number, "12345678");
    set(m.bank_code, "21050170");
    set(m.reference, "M1");
    m.signed_day = 1, m.signed_month = 1, m.signed_year = 2024, m.sequence = SEQUENCE_FIRST;
    store_mandate(m);
}

// What is missing is listed, and nothing is built.
TEST(SepaCheck, MissingDataIsListed) {
    // Must stand before load_bank_info, which needs the directory with the bank file.
    test_support::ProgramDir dir;
    load_bank_info();
    sepa_settings = SepaSettings{};
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas capture nothing and do their damage through the
        // globals.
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
    // Each case starts from a good block and damages one thing. The first build must succeed,
    // which ties the refusal after it to that damage and shows that the previous case left nothing
    // behind.
    for (const Case& c : cases) {
        credit_and_debit();
        SepaProblems problems;
        ASSERT_TRUE(build_sepa_messages(TODAY, NOW, problems)) << c.what;
        c.spoil();
        EXPECT_FALSE(build_sepa_messages(TODAY, NOW, problems)) << c.what;
        // Exactly one problem: a single fault must not draw further messages after it.
        ASSERT_EQ(problems.count, 1) << c.what << ": " << problems.lines[0] << " / " << problems.lines[1];
        EXPECT_NE(std::strstr(problems.lines[0], cp437::from_utf8(c.listed).c_str()), nullptr)
            << c.what << ": " << problems.lines[0];
    }
    // A block of many problems lists them all by count.
    output_test::set_block(std::vector<Payment>(9, Payment{KIND_DEBIT, "X", "Ort", "1", "21050170", "1,00"}));
    // With no mandates each of the nine debits has one problem. The creditor identifier and
    // originator are still good from the last case, so nothing else adds to the count.
    mandate_count = 0;
    SepaProblems problems;
    EXPECT_FALSE(build_sepa_messages(TODAY, NOW, problems));
    EXPECT_EQ(problems.count, 9);
}

// The export of a block of one credit and one debit, as the program makes it on the day given.
class SepaExport : public ::testing::Test {
protected:
    SepaExport() {
        load_bank_info();
        sepa_settings = SepaSettings{};
        sepa_settings.output = OUTPUT_SEPA;
        set(payment_block.block_file_name, "U3_25_1");
        // Comes after the settings are reset, because it also writes the creditor identifier into
        // them.
        credit_and_debit();
    }
    // Both documents, each validated against its version's schema.
    void build(const platform::Date& today, std::string (&documents)[2], int number = 1) {
        // Taking the array by reference fixes its size at two: credits at index 0, debits at 1. If
        // the build fails, the assertion returns early and the documents stay as they were.
        SepaProblems problems;
        ASSERT_TRUE(build_sepa_messages(today, NOW, problems, number)) << problems.lines[0];
        write_sepa_document(sepa_credits, documents[0]);
        write_sepa_document(sepa_debits, documents[1]);
        EXPECT_TRUE(validates(documents[0], KIND_CREDIT, sepa_settings.version, dir));
        EXPECT_TRUE(validates(documents[1], KIND_DEBIT, sepa_settings.version, dir));
    }
    // All pages as one UTF-8 text, so it can be searched with ordinary literals. The lines are
    // joined as they are and have to bring their own line ends, which the test of the dates looks
    // for.
    std::string list_text() const {
        std::string text;
        for (const PrintPage& page : sepa_list(sepa_credits, sepa_debits, payment_block, false))
            for (const std::string& line : page.lines) text += cp437::to_utf8(line);
        return text;
    }

    test_support::ProgramDir dir;
};

// The dates the files ask for, worked out here by hand from the calendar: Easter 2025 is 20 April,
// 1 May and 25 December 2025 are Thursdays, 8 March 2025 a Saturday.
TEST_F(SepaExport, RequestedDatesOnTargetDaysAndTheListSaysWhenMoved) {
    // A credit goes to the first target day on or after today plus the lead. A debit also needs
    // one target day after the first one from today on: Saturday 8 March counts as Monday the
    // 10th, so it falls due on Tuesday the 11th, and Friday the 14th leads to Monday the 17th.
    struct Case {
        platform::Date today;
        int lead;
        std::int16_t debit_kind, instant;
        const char *credit, *debit;  // DD.MM.YYYY, "*" when the rule moved it
    } cases[] = {
        {{8, 3, 2025}, 0, DEBIT_CORE, 0, "10.03.2025*", "11.03.2025*"},   // Saturday: due on Tuesday
        {{8, 3, 2025}, 0, DEBIT_CORE, 1, "08.03.2025", "11.03.2025*"},    // instant: any day
        {{8, 3, 2025}, 3, DEBIT_B2B, 1, "11.03.2025", "11.03.2025"},
        {{10, 3, 2025}, 1, DEBIT_CORE, 0, "11.03.2025", "11.03.2025"},    // an ordinary week
        {{14, 3, 2025}, 0, DEBIT_CORE, 0, "14.03.2025", "17.03.2025*"},   // a debit never falls due today
        {{17, 4, 2025}, 1, DEBIT_B2B, 0, "22.04.2025*", "22.04.2025*"},   // Good Friday to Easter Monday
        {{30, 4, 2025}, 1, DEBIT_CORE, 0, "02.05.2025*", "02.05.2025*"},  // 1 May
        {{23, 12, 2025}, 2, DEBIT_CORE, 0, "29.12.2025*", "29.12.2025*"}, // Christmas and a weekend
        {{30, 12, 2025}, 2, DEBIT_CORE, 1, "01.01.2026", "02.01.2026*"},  // New Year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.today.day << "." << c.today.month << "." << c.today.year << " +" << c.lead);
        sepa_settings.lead_days = std::int16_t(c.lead);
        sepa_settings.debit_kind = c.debit_kind;
        sepa_settings.instant = c.instant;
        std::string documents[2];
        build(c.today, documents);
        const std::string list = list_text();
        for (int k = 0; k < 2; ++k) {
            const std::string wanted = k == 0 ? c.credit : c.debit;
            // The date takes ten characters, so an eleventh can only be the star: "10.03.2025*"
            // gives the date 2025-03-10 and moved as true.
            const std::string date = wanted.substr(0, 10);
            const bool moved = wanted.size() > 10;
            const std::string iso = date.substr(6, 4) + "-" + date.substr(3, 2) + "-" + date.substr(0, 2);
            // The credit date sits in a Dt element of its own, as the current version's schema has
            // it. The test therefore depends on the version being left at its default.
            const std::string tag = k == 0 ? "<ReqdExctnDt>\\s*<Dt>" : "<ReqdColltnDt>";
            EXPECT_EQ(all(documents[k], tag + "([0-9-]+)<"), std::vector<std::string>{iso}) << k;
            const std::string line = std::string(k == 0 ? "Ausführung:        " : "Fälligkeit:        ") + date;
            const std::size_t at = list.find(line);
            ASSERT_NE(at, std::string::npos) << line << "\n" << list;
            // What follows the date up to the end of that line only; otherwise a mark on the
            // debit's line would count for the credit too.
            const std::string rest = list.substr(at + line.size(), list.find('\n', at) - at - line.size());
            EXPECT_EQ(rest.find("(verschoben)") != std::string::npos, moved) << line << rest;
        }
        // The mark must be there for instant transfers and absent for all others.
        EXPECT_EQ(documents[0].find("<Cd>INST</Cd>") != std::string::npos, c.instant == 1);
    }
}

// Letters of other languages are spelt in the SEPA set, not dropped.
TEST_F(SepaExport, LettersSpeltNotDropped) {
    set(payment_block.slots[0].name, "Café René"_cp);
    set(payment_block.slots[0].purpose[0], "Ñandú Tierpark"_cp);
    set(payment_block.slots[1].name, "Müller & Söhne"_cp);
    set(payment_block.originator.name, "Crème Brûlée GmbH"_cp);
    // Umlauts become two letters, while accented letters lose their accent and keep their place.
    // The ampersand, not in the SEPA set, turns into a plus sign.
    std::string documents[2];
    build(TODAY, documents);
    EXPECT_EQ(all(documents[0], "<Cdtr>\\s*<Nm>([^<]*)</Nm>"), std::vector<std::string>{"Cafe Rene"});
    EXPECT_EQ(all(documents[0], "<Ustrd>([^<]*)</Ustrd>"), std::vector<std::string>{"Nandu Tierpark"});
    EXPECT_EQ(all(documents[1], "<Dbtr>\\s*<Nm>([^<]*)</Nm>"), std::vector<std::string>{"Mueller + Soehne"});
    EXPECT_EQ(all(documents[1], "<InitgPty>\\s*<Nm>([^<]*)</Nm>"), std::vector<std::string>{"Creme Brulee GmbH"});
}

// With Echtzeit=Ja the credit transfers are SEPA Instant in both versions; the debits are not
// touched, and the read-back sees a file that lost the mark.
TEST_F(SepaExport, InstantTransfersCarryInst) {
    sepa_settings.instant = 1;
    sepa_settings.lead_days = 0;
    for (std::int16_t version : {SEPA_VERSION_CURRENT, SEPA_VERSION_OLDER}) {
        sepa_settings.version = version;
        std::string documents[2];
        build(TODAY, documents);
        // Fixes the order too: the service level has to come before the local instrument, both
        // inside the same payment type element.
        const std::regex inst("<PmtTpInf>\\s*<SvcLvl>\\s*<Cd>SEPA</Cd>\\s*</SvcLvl>\\s*<LclInstrm>\\s*<Cd>INST</Cd>"
                              "\\s*</LclInstrm>\\s*</PmtTpInf>");
        EXPECT_TRUE(std::regex_search(documents[0], inst)) << documents[0];
        EXPECT_EQ(documents[1].find("INST"), std::string::npos);
        // Also shows that an instant transfer keeps a Sunday as its date, where a standard one
        // would be moved.
        EXPECT_NE(list_text().find("Ausführung:        09.03.2025 (Echtzeitüberweisung)"), std::string::npos)
            << "today, a Sunday: " << list_text();

        std::string plain = documents[0];
        // The mark is 13 characters long and is replaced by as many, so the rest of the text keeps
        // its position and this is the only difference.
        plain.replace(plain.find("<Cd>INST</Cd>"), 13, "<Cd>XXXX</Cd>");
        const SepaFinding found = compare_sepa_file(plain.data(), plain.size(), sepa_credits, documents[0]);
        // The mark belongs to the whole part and not to one payment, so the finding has to name
        // some slot; the first credit is slot 0.
        EXPECT_EQ(found.kind, SEPA_PAYMENT) << "named by the group's first payment";
        EXPECT_EQ(found.slot, 0);
        EXPECT_STREQ(found.field, "Echtzeit");
    }
    sepa_settings.instant = 0;
    std::string documents[2];
    build(TODAY, documents);
    EXPECT_EQ(documents[0].find("LclInstrm"), std::string::npos) << "a standard transfer names no instrument";
}

// Message ids: the time and the day's export number, so that two exports in one second differ;
// the longest block name and number fit the 35 characters of an id, also with a sequence code.
TEST_F(SepaExport, TwoExportsInOneSecondHaveIdsOfTheirOwn) {
    std::string first[2], second[2];
    // A fresh directory has no counter file, so the first number taken is 1 and the second call
    // gets 2. Day and time are the same for both.
    build(TODAY, first, take_message_number(TODAY));
    // Copied as strings, because the second build writes its ids into the same global messages.
    const std::string ids[2] = {sepa_credits.message_id, sepa_debits.message_id};
    build(TODAY, second, take_message_number(TODAY));
    EXPECT_STREQ(ids[0].c_str(), "ZEP-U3-25-1-UEB-250309140509-1");
    EXPECT_STREQ(sepa_credits.message_id, "ZEP-U3-25-1-UEB-250309140509-2");
    EXPECT_NE(ids[1], sepa_debits.message_id);
    EXPECT_EQ(all(second[1], "<PmtInfId>([^<]*)<"), std::vector<std::string>{"U3-25-1-LAS-250309140509-2-FRST"});
    // The file holds the last number given out, not the next one.
    EXPECT_EQ(dir.read(SEPA_COUNTER_FILE), "2025-03-09 2\n");
    EXPECT_FALSE(dir.exists("SEPA.ini")) << "the counter is not a setting";

    set(payment_block.block_file_name, "U12_99_9");
    for (std::int16_t version : {SEPA_VERSION_CURRENT, SEPA_VERSION_OLDER}) {
        sepa_settings.version = version;
        std::string longest[2];
        // The part id U12-99-9-LAS-250309140509-9999-FRST has exactly 35 characters. There is no
        // room for the ZEP- of the message id, which has 34 without a sequence code. A longer
        // block name, number or code would break the limit.
        build(TODAY, longest, MAX_MESSAGE_NUMBER);
        EXPECT_STREQ(sepa_debits.message_id, "ZEP-U12-99-9-LAS-250309140509-9999");
        EXPECT_EQ(all(longest[1], "<PmtInfId>([^<]*)<"),
                  std::vector<std::string>{"U12-99-9-LAS-250309140509-9999-FRST"});
    }
}

// The list as the printer's PDF: at 10 and at 12 characters per inch, with the margin the settings
// give, every character stands inside the page's printable area, also for the longest texts, the
// DM line and a moved date; amounts in the program's format.
TEST_F(SepaExport, ListInsideThePageAtTenAndTwelveCharactersPerInch) {
    const std::string umlauts = "Äöüßäöüßäöüßäöüßäöüßäöüßäöü"_cp;  // 27 letters, 54 when spelt
    set(payment_block.block_file_name, "U12_99_9");
    set(payment_block.originator.name, umlauts.c_str());
    // Slot 0 is the credit and slot 1 the debit, so both halves of the list get the longest name
    // and a wide amount.
    for (int i = 0; i < 2; ++i) {
        set(payment_block.slots[i].name, umlauts.c_str());
        set(payment_block.slots[i].amount, "99999999,99");
    }
    sepa_settings.debit_kind = DEBIT_B2B;
    std::string documents[2];
    // A Saturday, so that the dates are moved and their lines carry the extra remark.
    build({8, 3, 2025}, documents, MAX_MESSAGE_NUMBER);
    const Printout list = sepa_list(sepa_credits, sepa_debits, payment_block, false);
    const std::string text = list_text();
    // 9999999999 hundredths of a mark / 1.95583 = 5112918811.45, so 5112918811 cents.
    EXPECT_NE(text.find("Kontrollsumme EUR:   51129188,11"), std::string::npos) << text;
    EXPECT_NE(text.find("Summe DM:            99999999,99"), std::string::npos) << text;
    EXPECT_NE(text.find("(verschoben)"), std::string::npos);
    EXPECT_EQ(text.find("51129188.11"), std::string::npos) << "no decimal point";

    // Twelve characters per inch are narrower and leave room for the wider margin of 15. Margin 0
    // tests the left edge, where nothing but the PDF itself keeps the text off the paper's border.
    struct Pitch {
        int cpi, margin;
    } pitches[] = {{10, 6}, {12, 15}, {10, 0}};
    for (const Pitch& p : pitches) {
        SCOPED_TRACE(testing::Message() << p.cpi << " cpi, margin " << p.margin);
        dir.write("liste.pdf", pdf::printout_pdf(printout_bytes(list, p.margin), p.cpi, "SEPA-Begleitliste"));
        int status = -1;
        // With -bbox pdftotext gives each word with its coordinates in points, so the test
        // measures the page as drawn and not the program's own idea of it.
        const std::string html = test_support::run_command("pdftotext -bbox '" + dir.file("liste.pdf") + "' -", status);
        ASSERT_EQ(status, 0) << html;
        const std::regex page_tag("<page width=\"([0-9.]+)\""), word("xMin=\"([0-9.]+)\"[^>]*xMax=\"([0-9.]+)\"[^>]*>([^<]*)<");
        std::smatch page;
        ASSERT_TRUE(std::regex_search(html, page, page_tag));
        // A quarter inch is 18 of the 72 points. The left edge is tested against the same 18.
        const double printable = std::stod(page[1]) - 18.0;  // a printer leaves a quarter inch
        int words = 0;
        for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
            ++words;
            EXPECT_GE(std::stod((*it)[1]), 18.0) << (*it)[3];
            EXPECT_LE(std::stod((*it)[2]), printable) << (*it)[3];
        }
        // Without this a PDF with no readable text would pass, since the loop above would have
        // nothing to check.
        EXPECT_GT(words, 40) << html;
    }
}

// The counter file: the next number of the same day, 1 on another day and after anything that is
// no counter; the file a counter writes reads back as it.
TEST(SepaCounter, NextNumberOfTheDay) {
    // A null file means that there is none, which is passed on separately from an empty one. A
    // second line, a second blank or bytes before the date spoil the whole file; no number is
    // picked out of the rest.
    struct Case {
        const char* file;  // nullptr: none
        int next;
    } cases[] = {
        {nullptr, 1},
        {"2025-03-09 1\n", 2},
        {"2025-03-09 41\r\n", 42},
        {"2025-03-09 9998", 9999},
        {"2025-03-09 9999\n", 1},  // the ids hold four digits
        {"2025-03-08 7\n", 1},     // yesterday's
        {"2024-03-09 7\n", 1},
        {"", 1},
        {"2025-03-09 0\n", 1},
        {"2025-03-09 10000\n", 1},
        {"2025-03-09 -3\n", 1},
        {"2025-02-30 3\n", 1},
        {"2025-03-09 3\n2025-03-09 9\n", 1},
        {"2025-03-09  3\n", 1},
        {"\xFF\xFE 2025-03-09 3", 1},
    };
    for (const Case& c : cases) {
        // Works on text alone, without touching the disk, so the cases need no directory.
        const MessageCounter next = next_message_counter(c.file ? c.file : "", c.file != nullptr, TODAY);
        EXPECT_EQ(next.number, c.next) << (c.file ? c.file : "none");
        MessageCounter again;
        // The counter's text has to read back, or the next export of the day would begin at 1
        // again and repeat its ids.
        ASSERT_TRUE(parse_message_counter(message_counter_text(next), again));
        EXPECT_EQ(again.number, next.number);
        EXPECT_EQ(again.day.day, TODAY.day);
    }

    // A damaged file on the disk begins the day again; one that cannot be written exports nothing.
    test_support::ProgramDir dir;
    dir.write(SEPA_COUNTER_FILE, "2025-03-09 drei\n");
    EXPECT_EQ(take_message_number(TODAY), 1);
    // The damaged text is replaced by a valid counter at once, so the following export goes on
    // with 2.
    EXPECT_EQ(dir.read(SEPA_COUNTER_FILE), "2025-03-09 1\n");
    std::filesystem::remove(dir.file(SEPA_COUNTER_FILE));
    // A directory under the file's name makes the writing fail whatever rights the test runs with.
    std::filesystem::create_directory(dir.file(SEPA_COUNTER_FILE));
    // Zero stands for failure. It cannot be mistaken for a number, since counting starts at 1 and
    // a stored 0 is refused.
    EXPECT_EQ(take_message_number(TODAY), 0);
}

}  // namespace
