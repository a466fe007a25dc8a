// "DTAUS einlesen": a payment of a file as the form takes it, and the command in the running
// program — the drive's files in the list, what a file holds, payments through the form's check
// with its questions, a block that fills up.
#include "tools/dtaus_import.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bank_codes/bank_data.h"
#include "block/payment_block.h"
#include "dtaus_reader/dtaus_charset.h"
#include "form/amount_entry.h"
#include "form/form_paging.h"
#include "frontends/headless/session.h"
#include "platform/cp437.h"
#include "tests/app/flow.h"
#include "tests/dtaus_reader/dtaus_file_builder.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using dtaus_test::CPayment;
using dtaus_test::LogicalFile;
using flow::SETTLE;
using headless::Session;
using test_support::screen_shows;

// Builds the parsed payment that the tests below hand to imported_payment, without going through a
// file. Bank code, account and amount are fixed, so a test names just what it varies: the name,
// the extensions in their order, the text key and the kind.
dtaus::Payment payment_of(const char* name, std::vector<std::pair<int, const char*>> extensions = {},
                          int text_key = 51, int kind = dtaus::KIND_CREDITS) {
    // Value-initialised, so extension_count starts at 0 and the loop below can use it as the next
    // free index.
    dtaus::Payment p{};
    p.kind = kind;
    p.text_key = text_key;
    p.bank_code = 60050101;
    p.account = 9876543210;
    // In hundredths: 50 becomes "0,50" in the form.
    p.amount = 50;
    // set copies the bytes as they are, so a name may be given in whichever character set the test
    // then passes to imported_payment.
    test_support::set(p.name, name);
    test_support::set(p.purpose, "RECHNUNG 1");
    for (const auto& [type, text] : extensions) {
        p.extensions[p.extension_count].type = type;
        test_support::set(p.extensions[p.extension_count].text, text);
        ++p.extension_count;
    }
    return p;
}

// Extension type 1 continues the name and lands in place, type 2 gives the purpose lines after the
// first. The type 3 text in front of them reaches none of the fields checked here.
TEST(ImportedPayment, TakesTheFieldsTheFormHas) {
    ImportTextCounts counts;
    const PaymentRecord r = imported_payment(
        payment_of("ADLER KG", {{3, "MUSTERSTADT"}, {1, "10115 BERLIN"}, {2, "ZWEI"}, {2, "DREI"}}, 53),
        dtaus::CHARSET_CP437, counts);
    EXPECT_STREQ(r.name, "ADLER KG");
    EXPECT_STREQ(r.place, "10115 BERLIN") << "the name continuation";
    EXPECT_STREQ(r.purpose[0], "RECHNUNG 1");
    EXPECT_STREQ(r.purpose[1], "ZWEI");
    EXPECT_STREQ(r.purpose[2], "DREI");
    // Ten digits and above 4294967295, so the account would not survive a 32-bit integer on its
    // way into the text field.
    EXPECT_STREQ(r.account_number, "9876543210");
    EXPECT_STREQ(r.bank_code, "60050101");
    EXPECT_STREQ(r.amount, "0,50");
    EXPECT_STREQ(r.bank_name, "");
    EXPECT_EQ(int(r.kind), KIND_CREDIT);
    EXPECT_EQ(int(r.text_key), 53);
    EXPECT_EQ(int(r.accepted_bank_code), -1) << "the bank code is looked up when the payment is checked";
    // The unused type 3 text is not counted as cut either.
    EXPECT_EQ(counts.replaced + counts.cut + counts.text_keys, 0);
}

// Texts in the file's character set, in the characters and widths of the form.
TEST(ImportedPayment, TextsBecomeTheFormsCharacters) {
    // The form takes fewer characters than code page 437 has: É is in that code page, yet it
    // becomes E and counts as replaced. In the UTF-8 row both brackets become blanks; the last one
    // falls off the end of the name but is still counted. The literal there is split before CKER
    // because C is a hex digit and would be read as part of the escape.
    struct Case {
        const char* what;
        const char* name;  // in the file's bytes
        int charset;
        const char* form;  // UTF-8
        int replaced;
    } cases[] = {
        {"code page 437 umlauts", "M\x9ALLER & S\x99HNE", dtaus::CHARSET_CP437, "MÜLLER & SÖHNE", 0},
        {"ISO 8859-1", "M\xDCLLER CAF\xC9 ST.-\xC9TIENNE", dtaus::CHARSET_LATIN1, "MÜLLER CAFE ST.-ETIENNE", 2},
        {"DIN 66003", "M]LLER STRA~E", dtaus::CHARSET_DIN66003, "MÜLLER STRAßE", 0},
        {"UTF-8", "B\xC3\x84" "CKER (K\xC3\x96LN)", dtaus::CHARSET_UTF8, "BÄCKER  KÖLN", 2},
        {"signs the form lacks", "A@B#C:D;E'F", dtaus::CHARSET_CP437, "A B C D E F", 5},
    };
    for (const Case& c : cases) {
        // Fresh for each row, since imported_payment adds to the counts it is given.
        ImportTextCounts counts;
        const PaymentRecord r = imported_payment(payment_of(c.name), c.charset, counts);
        // The record holds code page 437 bytes and the table UTF-8, hence the conversion before
        // comparing.
        EXPECT_EQ(cp437::to_utf8(r.name), c.form) << c.what;
        EXPECT_EQ(counts.replaced, c.replaced) << c.what;
    }
}

// The first purpose line comes from the payment itself, so of three type 2 extensions two fit.
// "VIER" would be the fourth line and is dropped whole, which counts as one cut just like a
// shortened text.
TEST(ImportedPayment, CountsWhatTheFormCannotHold) {
    ImportTextCounts counts;
    const PaymentRecord r = imported_payment(
        payment_of("A", {{1, "12345 EIN SEHR LANGER ORTSNAME"}, {2, "ZWEI"}, {2, "EIN DRITTER ZWECK ZU LANG"}, {2, "VIER"}},
                   54),
        dtaus::CHARSET_CP437, counts);
    EXPECT_STREQ(r.place, "12345 EIN SEHR LANGER") << "21 characters";
    EXPECT_STREQ(r.purpose[2], "EIN DRITTER ZWECK ZU") << "20 characters";
    EXPECT_EQ(counts.cut, 3) << "the place, the third purpose line and a fourth one";
    // Key 54 is not kept for the credit: it falls back to 51, and the change is counted. The debit
    // below keeps its key 4.
    EXPECT_EQ(int(r.text_key), 51);
    EXPECT_EQ(counts.text_keys, 1);

    const PaymentRecord debit = imported_payment(payment_of("B", {}, 4, dtaus::KIND_DEBITS), 0, counts);
    EXPECT_EQ(int(debit.kind), KIND_DEBIT);
    EXPECT_EQ(int(debit.text_key), 4);
}

// ---- the command in the running program ----------------------------------------------

class Import : public ::testing::Test {
protected:
    // With both variables gone, drive A: is the folder A of the test's program directory. The
    // member dir is already built when this body runs, so the folder can be created in it.
    Import() {
        ::unsetenv("ZEP_DRIVE_A");
        ::unsetenv("ZEP_DRIVE_B");
        std::filesystem::create_directory(dir.file("A"));
    }
    // "Datei" - "DTAUS einlesen", the file in the first row of the list.
    Session& open_first_file(Session& s) { return s.key("Alt+D").type("D").key("Down").key("Enter"); }

    test_support::ProgramDir dir;
};

// Bundesbank branches: their method 09 checks no account, so the form asks only about a code.
const std::uint64_t BANK_CODES[] = {10000000, 20000000, 30000000};

// count payments of the kind, amounts from 101 on.
LogicalFile payments(const char* kind, int count, std::uint64_t first_amount) {
    // The second member is the euro flag: files are in DM unless a test sets it afterwards.
    LogicalFile f{kind, false, {}};
    for (int i = 0; i < count; ++i) {
        CPayment p;
        // The codes take turns by index, so the payment at index 79 has code 79 % 3 = 1, which is
        // 20000000.
        p.bank_code = BANK_CODES[i % 3];
        p.account = 1000 + std::uint64_t(i);
        p.amount = first_amount + std::uint64_t(i);
        // "GK" makes credits with key 51, "LK" debits with key 5.
        p.text_key = kind[0] == 'G' ? 51 : 5;
        // Numbering starts at 1 in each logical file, so credits and debits of one file share
        // names and account numbers.
        p.name = "ZAHLUNG " + std::to_string(i + 1);
        f.payments.push_back(p);
    }
    return f;
}

TEST_F(Import, ThreeHundredPaymentsFillTheBlockWithTheFirst280) {
    dir.write("A/dtaus1.txt", dtaus_test::file({payments("GK", 200, 101), payments("LK", 100, 5001)}));
    Session s;
    open_first_file(s)
        .check([] {
            // 101 to 300 pfennigs add up to 401 * 100 = 40100; the debits below, 5001 to 5100, to
            // 10101 * 50 = 505050.
            EXPECT_TRUE(screen_shows("Gutschriften:   200 Zahlungen, Summe 401,00 DM"));
            EXPECT_TRUE(screen_shows("Lastschriften:  100 Zahlungen, Summe 5050,50 DM"));
            EXPECT_TRUE(screen_shows("Nur 280 der 300 Zahlungen passen noch in den Block."));
        })
        .key("Enter")
        .key(SETTLE)
        .check([] {
            EXPECT_TRUE(screen_shows("280 von 300 Zahlungen übernommen."));
            EXPECT_TRUE(screen_shows("Der Block ist voll: 20 Zahlungen haben keinen Platz mehr."));
            // A full block has no room for the fresh slot that otherwise follows the imported
            // payments, so the last index is that of the last payment.
            EXPECT_EQ(payment_block.last_index, 279);
            EXPECT_EQ(payment_block.current_index, 279);
            // The first 280 of the file: 200 credits of 101 ... 300 pfennigs, 80 debits of 5001 ... 5080.
            const double credits = (101 + 300) * 200 / 2, debits = (5001 + 5080) * 80 / 2;
            // Debits count against credits: 40100 - 403240 = -363140 pfennigs.
            EXPECT_EQ(payment_block.total, credits - debits);
            const PaymentRecord& last = payment_block.slots[279];
            // Slot 279 is the 280th payment. The 200 credits come first, so it is the 80th debit,
            // with 5001 + 79 = 5080 pfennigs.
            EXPECT_STREQ(last.name, "ZAHLUNG 80");
            EXPECT_EQ(int(last.kind), KIND_DEBIT);
            EXPECT_STREQ(last.amount, "50,80");
            EXPECT_EQ(int(last.accepted_bank_code), 20000000) << "the bank code went through the form's check";
        })
        .key("Enter")
        .key(SETTLE)
        .check([] {
            char total[20];
            total_text(payment_block.total, total);
            EXPECT_TRUE(screen_shows(total)) << "the form shows the total of the 280";
        });
    // The steps above are a script that the program works through during this call, so whatever a
    // check captures by reference has to live until here.
    EXPECT_EQ(flow::run_all(s), 0);
}

// A payment the form takes without a word goes into the block without being drawn, one it asks
// about through the form's fields: the block holds what the check without a screen (zep-block's)
// takes, field for field, and the form stands on the fresh slot behind them.
TEST_F(Import, TheBlockHoldsWhatTheCheckWithoutAScreenTakes) {
    LogicalFile credits = payments("GK", 3, 1000), debits = payments("LK", 2, 700);
    credits.payments[0].name = "M\x9aLLER & S\x99HNE EIN NAME ZU LANG";
    credits.payments[0].extensions = {{1, "80331 M\x9aNCHEN"}, {2, "ZWEITE ZEILE"}, {2, "DRITTE ZEILE UND MEHR"}};
    credits.payments[1].bank_code = 99999999;  // asked about, and taken
    // Built after the changes above, because the bytes are fixed from here on. The same string
    // goes to the drive and, further down, to the check without a screen.
    const std::string file = dtaus_test::file({credits, debits});
    dir.write("A/dtaus1.txt", file);
    Session s;
    open_first_file(s)
        .key("Enter")
        .key(SETTLE)
        .check([] { EXPECT_TRUE(screen_shows("Unbekannte Bankleitzahl!")); })
        .key("Enter")
        .key(SETTLE)
        .check([] { EXPECT_TRUE(screen_shows("5 von 5 Zahlungen übernommen.")); })
        .key("Enter")
        .key(SETTLE)
        .check([&] {
            auto expected = std::make_unique<PaymentBlock>();
            for (PaymentRecord& r : expected->slots) reset_payment(r);
            // -1 marks a block without payments: five taken ones bring it to 4. The program's own
            // block starts with one empty slot at index 0 instead.
            expected->last_index = -1;
            // QUESTION_BANK_CODE plays the part of the Enter given to "Unbekannte Bankleitzahl!"
            // above. With it the payment with code 99999999 is taken here too and the two blocks
            // can match.
            BlockImport im{expected.get(), program_bank_data(), QUESTION_BANK_CODE};
            DtausOffer offer;
            examine_dtaus_file(reinterpret_cast<const unsigned char*>(file.data()), file.size(), offer);
            offer_payments(offer, take_into_block, &im);
            ASSERT_EQ(expected->last_index, 4);
            EXPECT_EQ(payment_block.last_index, 5);
            EXPECT_EQ(payment_block.current_index, 5) << "on the fresh slot";
            EXPECT_EQ(payment_block.total, expected->total);
            for (int i = 0; i <= 4; ++i) {
                const PaymentRecord &got = payment_block.slots[i], &want = expected->slots[i];
                // The list needs one common pointer type, so it can hold only fields of equal
                // width; the others are compared on lines of their own.
                for (auto field : {&PaymentRecord::name, &PaymentRecord::place, &PaymentRecord::bank_name})
                    EXPECT_STREQ(got.*field, want.*field) << i;
                EXPECT_STREQ(got.account_number, want.account_number) << i;
                EXPECT_STREQ(got.bank_code, want.bank_code) << i;
                EXPECT_STREQ(got.amount, want.amount) << i;
                for (int k = 0; k < 3; ++k) EXPECT_STREQ(got.purpose[k], want.purpose[k]) << i;
                EXPECT_EQ(int(got.kind), int(want.kind)) << i;
                EXPECT_EQ(int(got.text_key), int(want.text_key)) << i;
                EXPECT_EQ(int(got.accepted_bank_code), int(want.accepted_bank_code)) << i;
                EXPECT_EQ(int(got.payee_checksum), -1) << i;
            }
            EXPECT_EQ(form_is_empty(), 1) << "the form shows the fresh slot";
        });
    EXPECT_EQ(flow::run_all(s), 0);
}

// A payment whose bank code the directory does not list gets the form's question; refused, the
// import asks whether to go on.
struct Answers {
    const char* name;
    const char* to_the_code;      // "Enter" takes the code, "Esc" refuses it
    const char* to_going_on;      // after a refusal, or nullptr
    std::vector<const char*> names;  // what the block holds behind the typed payment
    const char* report;
};
// GoogleTest prints the parameter through this function; without it a failure would show the bytes
// of the struct.
void PrintTo(const Answers& a, std::ostream* os) { *os << a.name; }

class ThroughTheFormsCheck : public Import, public ::testing::WithParamInterface<Answers> {};

TEST_P(ThroughTheFormsCheck, AsksAboutAnUnknownBankCode) {
    const Answers& a = GetParam();
    LogicalFile f = payments("GK", 3, 1000);
    f.payments[1].bank_code = 99999999;
    dir.write("A/dtaus1.txt", dtaus_test::file({f}));
    Session s;
    s.check([] {
        flow::fill_slot(0, "Typed Before");
        flow::show_block(0, 0);
    });
    open_first_file(s)
        .key("Enter")
        .key(SETTLE)
        .check([] {
            EXPECT_TRUE(screen_shows("Unbekannte Bankleitzahl!"));
            // Slot 0 holds the typed payment and slot 1 the first of the file, so the second one
            // stands in slot 2.
            EXPECT_EQ(payment_block.current_index, 2) << "the form shows the payment asked about";
        })
        .key(a.to_the_code)
        .key(SETTLE);
    // Once the code is taken no second question appears, and an extra key would answer the wrong
    // box.
    if (a.to_going_on) {
        s.check([] { EXPECT_TRUE(screen_shows("Zahlung 2 der Datei nicht übernommen. Weiter einlesen?")); })
            .key(a.to_going_on)
            .key(SETTLE);
    }
    s.check([&] {
         EXPECT_TRUE(screen_shows(a.report)) << a.report;
         EXPECT_STREQ(payment_block.slots[0].name, "Typed Before") << "the typed payment was stored first";
         // A refused payment leaves no gap. With "ZAHLUNG 1" and "ZAHLUNG 3" in slots 1 and 2, the
         // fresh slot is 3.
         ASSERT_EQ(payment_block.last_index, int(a.names.size()) + 1) << "a fresh slot after the last";
         for (std::size_t i = 0; i < a.names.size(); ++i)
             EXPECT_STREQ(payment_block.slots[i + 1].name, a.names[i]);
         // The file's payments are 1000, 1001 and 1002, so the total is 4003 with all three, 3002
         // without the second and 2000 when stopped after the first.
         double total = 1000;  // the typed payment's 10,00
         for (int i = 1; i <= int(a.names.size()); ++i) total += slot_amount_pfennigs(i);
         EXPECT_EQ(payment_block.total, total);
     }).key("Enter");
    EXPECT_EQ(flow::run_all(s), 0);
}

// The last argument turns each name into part of the test's name, so names must be unique and
// without blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Import, ThroughTheFormsCheck,
    ::testing::Values(
        Answers{"CodeTaken", "Enter", nullptr, {"ZAHLUNG 1", "ZAHLUNG 2", "ZAHLUNG 3"}, "3 von 3 Zahlungen übernommen."},
        Answers{"RefusedAndGoneOn", "Esc", "Enter", {"ZAHLUNG 1", "ZAHLUNG 3"}, "1 Zahlung abgelehnt."},
        Answers{"RefusedAndStopped", "Esc", "Esc", {"ZAHLUNG 1"}, "Das Einlesen wurde abgebrochen."}),
    [](const ::testing::TestParamInfo<Answers>& param) { return std::string(param.param.name); });

TEST_F(Import, ListsTheDrivesDtausFilesAndTakesNothingOfABrokenOne) {
    const std::string sound = dtaus_test::file({payments("GK", 2, 100)});
    dir.write("A/dtaus1.txt", sound);
    // 300 bytes are the whole first record of 128 and 172 of the C record's 256, so the cut falls
    // inside the first payment.
    dir.write("A/BANK.TXT", sound.substr(0, 300));
    CPayment euro_debit;
    euro_debit.text_key = 5;
    dir.write("A/DTAUS0", dtaus_test::file({LogicalFile{"LK", true, {euro_debit}}}));
    // The content is a valid file: the list leaves it out because of its name.
    dir.write("A/notes.doc", sound);
    Session s;
    s.key("Alt+D")
        .type("D")
        .check([] {
            const std::vector<std::string> rows = headless::read_text_grid();
            std::string list;
            // Rows are read from top to bottom, so the string also fixes the order of the list.
            // The keys below depend on it: one Down reaches BANK.TXT, two reach DTAUS0.
            for (const std::string& row : rows)
                for (const char* name : {"BANK.TXT", "DTAUS0", "dtaus1.txt", "notes.doc"})
                    if (row.find(std::string(name) + " ") != std::string::npos) list += std::string(name) + ";";
            EXPECT_EQ(list, "BANK.TXT;DTAUS0;dtaus1.txt;");
        })
        .key("Down")
        .key("Enter")
        .check([] {
            EXPECT_TRUE(screen_shows("Die Datei entspricht nicht dem DTAUS-Format:"));
            // Byte 300 is counted from 0 and is the first one missing; as a position counted from
            // 1 within the C record it is 300 - 128 + 1 = 173.
            EXPECT_TRUE(screen_shows("Logische Datei 1, Satz 2 (C-Satz), Byte 300 = Stelle 173"));
            EXPECT_TRUE(screen_shows("Satzende: erwartet 256 Bytes, gefunden 172 Bytes"));
            EXPECT_FALSE(screen_shows("Übernehmen")) << "only OK";
        })
        .key("Enter")
        .key(SETTLE)
        .key("Alt+D")
        .type("D")
        .key("Down")
        .key("Down")
        .key("Enter")
        .check([] {
            EXPECT_TRUE(screen_shows("Lastschriften:  1 Zahlung, Summe 1234,56 EUR"));
            EXPECT_TRUE(screen_shows("Die Datei enthält Euro-Beträge, ZEP rechnet in DM:"));
        })
        .key("Enter")
        .key(SETTLE)
        .check([] {
            // Still the empty block of the start: one slot and no amount.
            EXPECT_EQ(payment_block.last_index, 0);
            EXPECT_EQ(payment_block.total, 0.0);
            EXPECT_FALSE(screen_shows("DTAUS einlesen"));
        });
    EXPECT_EQ(flow::run_all(s), 0);
}

// With amounts in euro a euro file is taken and a DM file is not.
TEST_F(Import, TakesTheFilesOfTheBlocksCurrency) {
    LogicalFile euro = payments("GK", 2, 100);
    euro.euro = true;
    dir.write("A/DTAUS0", dtaus_test::file({euro}));
    // Listed after DTAUS0, so the first import takes the euro file and the two Downs later reach
    // this one.
    dir.write("A/dtaus1.txt", dtaus_test::file({payments("GK", 1, 100)}));
    dir.write("SEPA.ini", "Waehrung=EUR\n");
    Session s;
    open_first_file(s)
        .check([] {
            EXPECT_TRUE(screen_shows("Gutschriften:   2 Zahlungen, Summe 2,01 EUR"));
            EXPECT_FALSE(screen_shows("ZEP rechnet in"));
        })
        .key("Enter")
        .key(SETTLE)
        .check([] { EXPECT_TRUE(screen_shows("2 von 2 Zahlungen übernommen.")); })
        .key("Enter")
        .key(SETTLE)
        .check([] {
            EXPECT_STREQ(payment_block.slots[1].amount, "1,01");
            EXPECT_EQ(payment_block.total, 201.0) << "cents, as the block's euro amounts are";
        })
        .key("Alt+D")
        .type("D")
        .key("Down")
        .key("Down")
        .key("Enter")
        .check([] { EXPECT_TRUE(screen_shows("Die Datei enthält DM-Beträge, ZEP rechnet in Euro:")); })
        .key("Enter")
        .key(SETTLE)
        .check([] { EXPECT_EQ(payment_block.total, 201.0) << "nothing of the DM file"; });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(Import, SaysWhenTheDriveHoldsNoDtausFile) {
    // The drive is there and not empty, so the message comes from no file name matching.
    dir.write("A/notes.doc", "nothing");
    Session s;
    s.key("Alt+D").type("D").check([] { EXPECT_TRUE(screen_shows("Keine DTAUS-Datei auf Laufwerk A: gefunden!")); });
    s.key("Enter");
    EXPECT_EQ(flow::run_all(s), 0);
}

}  // namespace
