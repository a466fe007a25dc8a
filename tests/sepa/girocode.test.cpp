// GiroCodes: the EPC payload of a transfer, the codes of a block as its SEPA file names the
// payments, and the pages that end a PDF of the credit list, decoded back with zbarimg.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bank_codes/bank_info.h"
#include "master_data/mandates.h"
#include "platform/cp437.h"
#include "sepa/girocode.h"
#include "sepa/sepa_build.h"
#include "settings/sepa_settings.h"
#include "tests/app/flow.h"
#include "tests/output/block_fixture.h"
#include "tests/sepa/independent_bank_data.h"
#include "platform/platform_test_seam.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"
#include "tests/support/shell_command.h"

namespace {

using flow::SETTLE;
using headless::Session;
using test_support::set;

std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The EPC lines as the test lays them down itself.
std::string epc(const std::string& bic, const std::string& name, const std::string& iban, const std::string& amount,
                const std::string& remittance) {
    std::string payload = "BCD\n002\n1\nSCT\n" + bic + "\n" + name + "\n" + iban + "\nEUR" + amount;
    return remittance.empty() ? payload : payload + "\n\n\n" + remittance;
}

constexpr const char* IBAN = "DE54370501980000012344";

struct PayloadCase {
    const char* what;
    GiroCodeValues values;
    std::string expected;
};

TEST(GiroCodePayload, EpcLinesAndTheirLimits) {
    const std::string name70 = repeated("Name ", 14);                      // 70 characters
    const std::string umlauts70 = repeated("\xC3\xA4", 70);                  // ä, 140 bytes
    const std::string text140 = repeated("Rechnung 1", 14);                // 140 characters
    const std::string accents = repeated("\xC3\xA9", 140);                   // é, 280 bytes
    const std::string wide = repeated("\xF0\x9F\x92\xB6", 70);               // 4 bytes each
    const PayloadCase cases[] = {
        {"all lines", {"COLSDE33XXX", "Anna Mueller", IBAN, 5113, "Rechnung 4711"},
         epc("COLSDE33XXX", "Anna Mueller", IBAN, "51.13", "Rechnung 4711")},
        {"no BIC, no remittance: ends at the amount", {"", "Anna", IBAN, 1, ""}, epc("", "Anna", IBAN, "0.01", "")},
        {"whole euros keep two decimals", {"", "Anna", IBAN, 1200, "x"}, epc("", "Anna", IBAN, "12.00", "x")},
        {"the largest amount", {"", "Anna", IBAN, GIROCODE_MAX_CENTS, ""}, epc("", "Anna", IBAN, "999999999.99", "")},
        {"name cut to 70 characters", {"", name70 + "X", IBAN, 100, ""}, epc("", name70, IBAN, "1.00", "")},
        {"70 characters, not bytes", {"", umlauts70 + "\xC3\xB6", IBAN, 100, ""}, epc("", umlauts70, IBAN, "1.00", "")},
        {"remittance cut to 140", {"", "Anna", IBAN, 100, text140 + "X"}, epc("", "Anna", IBAN, "1.00", text140)},
        {"a line break stays on its line", {"", "Anna\nB", IBAN, 100, "R 1\r\nR 2"},
         epc("", "Anna B", IBAN, "1.00", "R 1  R 2")},
        // 140 bytes of name and 280 of remittance: the remittance gives way, at a whole é.
        {"331 bytes: the remittance cut first", {"COLSDE33XXX", umlauts70, IBAN, 100, accents},
         epc("COLSDE33XXX", umlauts70, IBAN, "1.00", repeated("\xC3\xA9", 65))},
        {"then the name", {"COLSDE33XXX", wide, IBAN, 100, "Rechnung"},
         epc("COLSDE33XXX", repeated("\xF0\x9F\x92\xB6", 68), IBAN, "1.00", "")},
        {"no IBAN", {"", "Anna", "", 100, ""}, ""},
        {"no name", {"", "", IBAN, 100, ""}, ""},
        {"no amount", {"", "Anna", IBAN, 0, ""}, ""},
        {"too large an amount", {"", "Anna", IBAN, GIROCODE_MAX_CENTS + 1, ""}, ""},
    };
    for (const PayloadCase& c : cases) {
        const std::string payload = girocode_payload(c.values);
        EXPECT_EQ(payload, c.expected) << c.what;
        EXPECT_LE(payload.size(), GIROCODE_MAX_BYTES) << c.what;
    }
}

// The codes of a block: one per credit in slot order, each the payload of the payment its SEPA
// file holds (IBAN and BIC from the mandate table, DM converted, texts in the SEPA set), with
// number, name, IBAN and amount beside it; a credit without an IBAN named with the reason.
TEST(BlockGiroCodes, EachCreditAsItsSepaFileNamesIt) {
    test_support::ProgramDir dir;
    load_bank_info();
    using output_test::Payment;
    output_test::set_block({
        {KIND_CREDIT, "Anna Müller"_cp, "Berlin", "12344", "37050198", "19,56", 51, {"Rechnung 4711", "", "Mai"}},
        {KIND_DEBIT, "Bert Weiß"_cp, "Bonn", "12344", "37050198", "10,00", 5},
        {KIND_CREDIT, "Carla & Co"_cp, "Wien", "555", "37050198", "1234,56"},
        {KIND_CREDIT, "Dora", "Bonn", "12344", "3705019", "1,00"},  // a bank code too short: no IBAN
    });
    set(payment_block.block_title, "März 95/1"_cp);
    Mandate override{};
    set(override.account_number, "555");
    set(override.bank_code, "37050198");
    set(override.iban, "AT611904300234573201");
    set(override.bic, "BKAUATWW");
    override.sequence = SEQUENCE_NONE;
    const Mandates mandates{&override, 1};

    const pdf::Codes codes = block_girocodes(payment_block, false, mandates, program_bank_data());
    EXPECT_EQ(codes.heading, "GiroCodes der Überweisungen März 95/1 – zum Bezahlen mit einer Banking-App scannen");
    ASSERT_EQ(codes.codes.size(), 3u) << "the credits only";
    const std::string bic = sepa_test::listed_bic(37050198);
    const std::string iban = sepa_test::german_iban("12344", "37050198");
    EXPECT_EQ(codes.codes[0].bytes, epc(bic, "Anna Mueller", iban, "10.00", "Rechnung 4711 Mai"));
    EXPECT_EQ(codes.codes[0].lines, (std::vector<std::string>{"Nr. 1", "Anna Müller", "DE" + iban.substr(2, 2) +
                                                             " 3705 0198 0000 0123 44", "BIC " + bic,
                                                             "10,00 EUR", "(19,56 DM)"}));
    EXPECT_EQ(codes.codes[1].bytes, epc("BKAUATWW", "Carla + Co", "AT611904300234573201", "631.22", ""));
    EXPECT_EQ(codes.codes[1].lines[0], "Nr. 3");
    EXPECT_EQ(codes.codes[1].lines[2], "AT61 1904 3002 3457 3201");
    EXPECT_EQ(codes.codes[2].bytes, "");
    EXPECT_EQ(codes.codes[2].lines, (std::vector<std::string>{"Nr. 4", "Dora", "keine IBAN: kein GiroCode"}));

    // In euro nothing is converted.
    EXPECT_EQ(block_girocodes(payment_block, true, mandates, program_bank_data()).codes[0].bytes,
              epc(bic, "Anna Mueller", iban, "19.56", "Rechnung 4711 Mai"));

    // The same payments as the SEPA file holds them.
    SepaExportValues values{SepaSettings{}, mandates, program_bank_data(), {9, 3, 1995}, {12, 0, 0}};
    // The build refuses a payment without an IBAN, and a debit without its mandate.
    payment_block.slots[3].bank_code[7] = '8';
    payment_block.slots[1].kind = KIND_CREDIT;
    auto credits = std::make_unique<SepaMessage>(), debits = std::make_unique<SepaMessage>();
    auto problems = std::make_unique<SepaProblems>();
    ASSERT_TRUE(build_sepa(payment_block, values, *credits, *debits, *problems)) << problems->lines[0];
    const pdf::Codes all = block_girocodes(payment_block, false, mandates, program_bank_data());
    ASSERT_EQ(all.codes.size(), std::size_t(credits->count));
    for (int i = 0; i < credits->count; ++i) {
        const SepaPayment& p = credits->payments[i];
        EXPECT_EQ(all.codes[std::size_t(i)].bytes,
                  girocode_payload({p.party.bic, p.party.name, p.party.iban, p.cents, p.remittance}))
            << "slot " << p.slot;
    }
}

// Every code on a PDF page as zbarimg reads it.
std::vector<std::string> decoded(const std::string& png) {
    int status = -1;
    const std::string xml = test_support::run_command("zbarimg --xml -q '" + png + "' 2>/dev/null", status);
    std::vector<std::string> codes;
    const std::string open = "<data><![CDATA[", close = "]]></data>";
    for (std::size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at)) {
        at += open.size();
        const std::size_t end = xml.find(close, at);
        codes.push_back(xml.substr(at, end - at));
    }
    return codes;
}

// The credit list printed to a PDF folder ends with pages of GiroCodes, eight to a page, that a
// QR decoder reads back as exactly the payload of each credit, which the test lays down itself;
// the debits' list has none, and a credit without an IBAN is named, not drawn.
TEST(GiroCodePages, DecodeToThePayloadOfEachCredit) {
    test_support::ProgramDir dir;
    std::filesystem::create_directory(dir.file("A"));
    std::filesystem::create_directory(dir.file("pdf"));
    dir.write(MANDATE_FILE, std::string(MANDATE_HEADER) + "\n555;37050198;AT611904300234573201;BKAUATWW;;;\n");
    ::setenv("ZEP_PRINTER", dir.file("pdf").c_str(), 1);
    struct Credit {
        const char* name;
        const char* account;
        const char* amount;
        const char* purpose;
        std::string expected;  // the payload
    };
    const std::string bic = sepa_test::listed_bic(37050198);
    auto german = [&](const char* account, const char* name, const char* euro, const char* remittance) {
        return epc(bic, name, sepa_test::german_iban(account, "37050198"), euro, remittance);
    };
    const std::vector<Credit> credits = {
        {"Anna Müller", "12344", "10,00", "Rechnung 1", german("12344", "Anna Mueller", "5.11", "Rechnung 1")},
        {"Bert Weiß", "1234567", "19,56", "", german("1234567", "Bert Weiss", "10.00", "")},
        {"Carla & Co", "555", "1234,56", "Miete Mai",
         epc("BKAUATWW", "Carla + Co", "AT611904300234573201", "631.22", "Miete Mai")},
        {"Dora", "12344", "100,00", "Beitrag", german("12344", "Dora", "51.13", "Beitrag")},
        {"Emil", "12344", "24,45", "", german("12344", "Emil", "12.50", "")},
        {"Frieda", "12344", "1,96", "Spende", german("12344", "Frieda", "1.00", "Spende")},
        {"Gustav", "12344", "0,01", "", german("12344", "Gustav", "0.01", "")},
        {"Hanna", "12344", "99999,99", "", german("12344", "Hanna", "51129.18", "")},
        {"Ida", "12344", "7,77", "", german("12344", "Ida", "3.97", "")},
        {"Jan", "12344", "333,33", "", german("12344", "Jan", "170.43", "")},
    };
    Session s;
    s.check([&] {
        int i = 0;
        for (const Credit& c : credits) {
            flow::fill_slot(i, cp437::from_utf8(c.name).c_str(), KIND_CREDIT, c.amount,
                            cp437::from_utf8(c.purpose).c_str());
            set(payment_block.slots[i++].account_number, c.account);
        }
        flow::fill_slot(i++, "Kurt", KIND_DEBIT);
        flow::fill_slot(i, "Lisa", KIND_CREDIT);
        set(payment_block.slots[i].bank_code, "3705019");  // too short for an IBAN
        flow::show_block(i, 0);
        flow::set_originator();
    });
    s.key("Alt+R").key(SETTLE);
    EXPECT_EQ(flow::run_all(s), 0);
    ::unsetenv("ZEP_PRINTER");

    // The two lists, told apart by their headings.
    int status = -1;
    std::string credit_pdf, debit_pdf;
    for (const auto& e : std::filesystem::directory_iterator(dir.file("pdf"))) {
        const std::string text = test_support::run_command("pdftotext '" + e.path().string() + "' -", status);
        (text.find("Gutschriften") != std::string::npos ? credit_pdf : debit_pdf) = e.path().string();
    }
    ASSERT_FALSE(credit_pdf.empty());
    ASSERT_FALSE(debit_pdf.empty());
    test_support::run_command("pdftoppm -r 150 -png '" + credit_pdf + "' '" + dir.file("credits") + "'", status);
    ASSERT_EQ(status, 0);
    test_support::run_command("pdftoppm -r 150 -png '" + debit_pdf + "' '" + dir.file("debits") + "'", status);
    ASSERT_EQ(status, 0);

    // The list's page (eleven credits), then the codes: eight, and the last three.
    std::map<std::string, int> pages;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().extension() == ".png") pages[e.path().stem().string()] = int(decoded(e.path().string()).size());
    EXPECT_EQ(pages, (std::map<std::string, int>{{"credits-1", 0}, {"credits-2", 8}, {"credits-3", 2},
                                                {"debits-1", 0}}));
    std::vector<std::string> found = decoded(dir.file("credits-2.png")), last = decoded(dir.file("credits-3.png"));
    found.insert(found.end(), last.begin(), last.end());
    std::vector<std::string> expected;
    for (const Credit& c : credits) expected.push_back(c.expected);
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);

    const std::string text = test_support::run_command("pdftotext -f 3 '" + credit_pdf + "' -", status);
    EXPECT_NE(text.find("Nr. 12"), std::string::npos) << text;
    EXPECT_NE(text.find("keine IBAN: kein GiroCode"), std::string::npos) << text;
}

// Without libqrencode the credit list's PDF cannot be made: the printer error, not a list
// without its codes; the retry after the library is there makes it whole.
TEST(GiroCodePages, WithoutTheLibraryTheRetryMakesThemOnceItIsThere) {
    test_support::ProgramDir dir;
    std::filesystem::create_directory(dir.file("pdf"));
    ::setenv("ZEP_PRINTER", dir.file("pdf/Liste.pdf").c_str(), 1);
    pdf::use_qrencode_library("libzep-no-such-qrencode.so.4");
    Session s;
    s.check([] {
        flow::fill_slot(0, "Anna", KIND_CREDIT);
        flow::show_block(0, 0);
        flow::set_originator();
    });
    s.key("Alt+R").key(SETTLE).check([&] {
        EXPECT_TRUE(test_support::screen_shows("Drucker nicht ON-LINE!"));
        EXPECT_FALSE(dir.exists("pdf/Liste.pdf"));
        pdf::use_qrencode_library(nullptr);
    });
    s.key("Enter").key(SETTLE);
    EXPECT_EQ(flow::run_all(s), 0);
    ::unsetenv("ZEP_PRINTER");
    int status = -1;
    test_support::run_command("pdftoppm -r 150 -png -f 2 '" + dir.file("pdf/Liste.pdf") + "' '" + dir.file("p") + "'",
                              status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(decoded(dir.file("p-2.png")),
              (std::vector<std::string>{epc(sepa_test::listed_bic(37050198), "Anna",
                                            sepa_test::german_iban("12344", "37050198"), "5.11", "")}));
}

}  // namespace
