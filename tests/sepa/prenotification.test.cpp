// "Bearbeiten - Vorabankündigung" in the running program, on a block of five payers (one of them
// with two debits, one without a mandate) and a credit: the box that names the payer without a
// mandate, then the letters as one PDF of one page per debit, read back with pdftotext, the date
// kept beside the block, and the SEPA export that asks the bank for it and ages the mandates.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "block/payment_block.h"
#include "master_data/mandates.h"
#include "master_data/update_prompts.h"
#include "platform/cp437.h"
#include "tests/app/flow.h"
#include "tests/sepa/independent_bank_data.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"
#include "tests/support/shell_command.h"

namespace {

namespace fs = std::filesystem;
using flow::SETTLE;
using headless::Session;
using test_support::screen_shows;
using test_support::set;

struct Debit {
    const char* name;
    const char* account;
    const char* amount;
    const char* reference;  // of the payer's mandate; "" for none
};
// Becker pays twice; Conrad has no mandate until the test gives him one.
const Debit DEBITS[] = {{"Adler", "532013000", "30,00", "M-ADLER"},   {"Becker", "1234567890", "12,50", "M-BECKER"},
                        {"Becker", "1234567890", "7,00", "M-BECKER"}, {"Conrad", "98760", "20,00", ""},
                        {"Dietz", "4711", "15,00", "M-DIETZ"},       {"Engel", "12344", "1234,56", "M-ENGEL"}};
constexpr int DEBIT_COUNT = int(std::size(DEBITS));

void fill(int slot, const char* name, const char* account, const char* amount, std::int16_t kind) {
    flow::fill_slot(slot, name, kind, amount, "Beitrag 2027");
    PaymentRecord& r = payment_block.slots[slot];
    set(r.account_number, account);
    r.payee_checksum = payee_checksum_of(payee_candidate(r));
}

std::string mandate_line(const char* account, const char* reference) {
    return std::string(account) + ";37050198;;;" + reference + ";15.01.2027;FRST;\n";
}

class Prenotification : public ::testing::Test {
protected:
    Prenotification() {
        ::unsetenv("ZEP_DRIVE_A");
        ::setenv("ZEP_PRINTER", (dir.path() + "/pdf/").c_str(), 1);
        fs::create_directory(dir.file("A"));
        fs::create_directory(dir.file("pdf"));
        dir.write("SEPA.ini", "Ausgabe=SEPA\nWaehrung=EUR\nGlaeubigerID=DE98ZZZ09999999999\n");
        std::string mandates = std::string(MANDATE_HEADER) + "\n";
        for (const Debit& d : DEBITS)
            if (d.reference[0] && mandates.find(d.reference) == std::string::npos)
                mandates += mandate_line(d.account, d.reference);
        dir.write(MANDATE_FILE, mandates);
    }
    ~Prenotification() override { ::unsetenv("ZEP_PRINTER"); }

    std::vector<std::string> pdfs(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(dir.file("pdf")))
            if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path().string());
        return found;
    }

    test_support::ProgramDir dir;
};

TEST_F(Prenotification, NamesThePayerWithoutAMandateThenPrintsOnePagePerDebit) {
    headless::Options options;
    options.today = platform::Date{12, 3, 2027};
    Session s(options);
    s.check([] {
         for (int i = 0; i < DEBIT_COUNT; ++i) fill(i, DEBITS[i].name, DEBITS[i].account, DEBITS[i].amount, KIND_DEBIT);
         fill(DEBIT_COUNT, "Zander", "4712", "99,00", KIND_CREDIT);
         flow::show_block(DEBIT_COUNT, 0);
         flow::set_originator();
     })
        .key("Alt+B")
        .type("V")
        .check([] {
            EXPECT_TRUE(screen_shows("Keine Vorabankündigung gedruckt:"));
            EXPECT_TRUE(screen_shows("Nr. 4 Conrad: kein Mandat"));
            EXPECT_FALSE(screen_shows("Fälligkeitstag")) << "nothing asked before the box";
        })
        .key("Enter")
        .key(SETTLE)
        .check([this] {
            EXPECT_TRUE(pdfs("").empty()) << "nothing printed";
            EXPECT_FALSE(dir.exists("U3_27_1.FAE"));
            // The user gives Conrad his mandate.
            Mandate m{};
            set(m.account_number, "98760");
            set(m.bank_code, "37050198");
            set(m.reference, "M-CONRAD");
            m.signed_day = 15, m.signed_month = 1, m.signed_year = 2027, m.sequence = SEQUENCE_ONE_OFF;
            ASSERT_TRUE(store_mandate(m));
            ASSERT_TRUE(save_mandates());
        })
        .key("Alt+B")
        .type("V")
        .check([] {
            EXPECT_TRUE(screen_shows("Ein Brief je Lastschrift: 6 Briefe."));
            EXPECT_TRUE(screen_shows("30.03.2027")) << "proposed: the first TARGET day on or after 26.03.2027";
        })
        .key("Enter")
        .key(SETTLE)
        .check([this] {
            EXPECT_FALSE(screen_shows("Vorabankündigung"));
            EXPECT_EQ(dir.read("U3_27_1.FAE"), "Faelligkeit=30.03.2027\n");
        })
        // The SEPA export asks the bank for the announced date without a question of its own.
        .key("Alt+I")
        .key(SETTLE)
        .key("Enter")
        .key(SETTLE);
    EXPECT_EQ(flow::run_all(s), 0);

    const std::vector<std::string> letters = pdfs("Vorabankuendigung-");
    ASSERT_EQ(letters.size(), 1u) << "one printout";
    int status = 0;
    const std::string info = test_support::run_command("pdfinfo '" + letters[0] + "'", status);
    EXPECT_NE(info.find("Pages:           6\n"), std::string::npos) << info;
    const std::string text = test_support::run_command("pdftotext -layout '" + letters[0] + "' -", status);
    ASSERT_EQ(status, 0) << text;
    // Each page with its runs of blanks as one: pdftotext lays the grid out in its own widths.
    std::vector<std::string> pages;
    for (std::size_t at = 0, end; (end = text.find('\f', at)) != std::string::npos; at = end + 1) {
        std::string page;
        for (char c : text.substr(at, end - at))
            if (c != ' ' || (!page.empty() && page.back() != ' ')) page += c;
        pages.push_back(page);
    }
    ASSERT_EQ(pages.size(), std::size_t(DEBIT_COUNT)) << text;
    const char* const EUROS[] = {"30,00 EUR", "12,50 EUR", "7,00 EUR", "20,00 EUR", "15,00 EUR", "1.234,56 EUR"};
    const char* const REFERENCES[] = {"M-ADLER", "M-BECKER", "M-BECKER", "M-CONRAD", "M-DIETZ", "M-ENGEL"};
    for (int i = 0; i < DEBIT_COUNT; ++i) {
        const std::string& page = pages[std::size_t(i)];
        const std::string iban = sepa_test::german_iban(DEBITS[i].account, "37050198");
        SCOPED_TRACE(page);
        EXPECT_NE(page.find(DEBITS[i].name), std::string::npos);
        EXPECT_NE(page.find("DE98ZZZ09999999999"), std::string::npos);
        EXPECT_NE(page.find(std::string("Mandatsreferenz: ") + REFERENCES[i]), std::string::npos);
        EXPECT_NE(page.find("IBAN endet auf " + iban.substr(iban.size() - 4)), std::string::npos);
        EXPECT_NE(page.find(std::string("Betrag: ") + EUROS[i]), std::string::npos);
        EXPECT_NE(page.find("Fälligkeitstag: 30.03.2027"), std::string::npos);
        EXPECT_EQ(page.find("Zander"), std::string::npos) << "the credit has no letter";
    }

    const std::string file = dir.read("A/SEPA-Lastschriften-U3_27_1.xml");
    EXPECT_NE(file.find("<ReqdColltnDt>2027-03-30</ReqdColltnDt>"), std::string::npos) << file;
    // The mandates taken: FRST became RCUR, OOFF stays; each one's last use is the collection date.
    const std::string mandates = dir.read(MANDATE_FILE);
    for (const char* line : {"532013000;37050198;;;M-ADLER;15.01.2027;RCUR;30.03.2027\n",
                             "1234567890;37050198;;;M-BECKER;15.01.2027;RCUR;30.03.2027\n",
                             "98760;37050198;;;M-CONRAD;15.01.2027;OOFF;30.03.2027\n"})
        EXPECT_NE(mandates.find(line), std::string::npos) << line << mandates;
    const std::vector<std::string> lists = pdfs("SEPA-Begleitliste-");
    ASSERT_EQ(lists.size(), 1u);
    const std::string list = test_support::run_command("pdftotext -layout '" + lists[0] + "' -", status);
    EXPECT_NE(list.find("30.03.2027 angekündigt"), std::string::npos) << list;
}

}  // namespace
