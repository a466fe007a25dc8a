// "CSV einlesen" and "CSV ausgeben" in the running program: a block written out and read back in
// is the same block; each small file shows what the program path does with it (a block that
// fills up, the form's questions, a file it refuses); the payees' SEPA data a sheet brings; the
// files to choose from; the place the table goes to.
#include "tools/csv_import.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bank_codes/bank_data.h"
#include "block/payment_block.h"
#include "csv_payments/csv_payments.h"
#include "form/form_paging.h"
#include "frontends/headless/session.h"
#include "master_data/mandates.h"
#include "master_data/update_prompts.h"
#include "platform/cp437.h"
#include "settings/sepa_settings.h"
#include "tests/app/flow.h"
#include "tests/form/form_program.h"
#include "tests/support/program_dir.h"
#include "tests/support/record_text.h"
#include "tests/support/screen_text.h"

namespace {

using flow::SETTLE;
using headless::Session;
using test_support::screen_shows;
using test_support::set;

class CsvCommands : public ::testing::Test {
protected:
    CsvCommands() {
        ::unsetenv("ZEP_DRIVE_A");
        ::unsetenv("ZEP_DRIVE_B");
        std::filesystem::create_directory(dir.file("A"));
    }
    // "Datei" - "CSV einlesen", the file in the first row of the list: the drive's come first.
    static Session& read_first_file(Session& s) { return s.key("Alt+D").type("V").key("Down").key("Enter"); }

    test_support::ProgramDir dir;
};

// An empty block on the form, as after "Öffnen" of a new one.
void empty_block() {
    for (int i = 0; i < SLOT_COUNT; ++i) reset_slot_for_entry(i);
    payment_block.last_index = payment_block.current_index = 0;
    payment_block.total = 0.0;
    page_form(0);
}

void expect_same_payment(const PaymentRecord& got, const PaymentRecord& want, int slot) {
    for (auto field : {&PaymentRecord::name, &PaymentRecord::place, &PaymentRecord::bank_name})
        EXPECT_STREQ(cp437::to_utf8(got.*field).c_str(), cp437::to_utf8(want.*field).c_str()) << slot;
    EXPECT_STREQ(got.account_number, want.account_number) << slot;
    EXPECT_STREQ(got.bank_code, want.bank_code) << slot;
    EXPECT_STREQ(got.amount, want.amount) << slot;
    for (int k = 0; k < 3; ++k) EXPECT_STREQ(cp437::to_utf8(got.purpose[k]).c_str(), cp437::to_utf8(want.purpose[k]).c_str()) << slot;
    EXPECT_EQ(int(got.kind), int(want.kind)) << slot;
    EXPECT_EQ(int(got.text_key), int(want.text_key)) << slot;
}

// ---- the round trip --------------------------------------------------------------------

// 280 payments: credits and debits in turn, every text key, umlauts and ß, texts that fill their
// fields, names and purposes beginning as a spreadsheet's formula would, accounts with zeros in
// front; the debits' payers with mandates, one payee with a foreign IBAN, one with a BIC of its own.
void fill_block_of_280() {
    const char* codes[] = {"10000000", "20000000", "30000000"};  // no check digits to ask about
    for (int i = 0; i < SLOT_COUNT; ++i) {
        const bool debit = i % 2 == 1;
        reset_slot(i);
        PaymentRecord& r = payment_block.slots[i];
        r.kind = debit ? KIND_DEBIT : KIND_CREDIT;
        r.text_key = std::int16_t(debit ? (i % 4 == 1 ? 4 : 5) : (i % 4 == 0 ? 51 : 53));
        std::snprintf(r.name, sizeof r.name, i % 3 ? "Müller & Söhne GmbH Nr. %d"_cp : "-Ärztekammer Süd %d"_cp, i);
        set(r.place, i % 5 ? "80331 München"_cp : "10115 Berlin-Mitte 2");
        std::snprintf(r.account_number, sizeof r.account_number, i % 7 ? "%d" : "00%d", 1000 + i);
        set(r.bank_code, codes[i % 3]);
        set(r.bank_name, i % 2 ? "Bundesbank Köln-Ehrenfeld"_cp : "");
        std::snprintf(r.amount, sizeof r.amount, "%d,%02d", 1 + (i * 7919) % 9000, i % 100);
        if (i % 6) std::snprintf(r.purpose[0], sizeof r.purpose[0], "Rechnung %d vom 1.3.95", 4711 + i);
        else set(r.purpose[0], "+Zuschlag für März"_cp);
        set(r.purpose[1], i % 4 ? "Kundennummer 0815 Größe XL"_cp : "");
        set(r.purpose[2], i % 8 ? "Danke ß 1234567890"_cp : "");
        r.accepted_bank_code = std::atoi(r.bank_code);
        r.payee_checksum = payee_checksum_of(payee_candidate(r));  // no question about the payee
        if (debit || i == 4 || i == 6) {
            Mandate m{};
            m.sequence = SEQUENCE_NONE;
            set(m.account_number, r.account_number);
            set(m.bank_code, r.bank_code);
            if (debit) {
                std::snprintf(m.reference, sizeof m.reference, "MITGLIED-%04d", i);
                m.signed_day = std::int16_t(1 + i % 28);
                m.signed_month = 2;
                m.signed_year = 1995;
                m.sequence = std::int16_t(i % 4);
            }
            if (i == 4) set(m.iban, "AT611904300234573201"), set(m.bic, "BKAUATWWXXX");
            if (i == 6) set(m.bic, "DEUTDEFFXXX");
            ASSERT_TRUE(store_mandate(m));
        }
    }
    flow::show_block(SLOT_COUNT - 1, 0);
}

TEST_F(CsvCommands, ABlockWrittenOutAndReadBackInIsTheSameBlock) {
    dir.write("SEPA.ini", "Ausgabe=SEPA\n");  // a foreign IBAN is paid with SEPA files
    auto written = std::make_unique<PaymentBlock>();
    std::vector<Mandate> mandates;
    Session s(form_test::on(9, 3, 1995));
    s.check(fill_block_of_280)
        .key("Alt+D")
        .type("A")
        .key("Down")
        .key("Enter")
        .check([] { EXPECT_TRUE(screen_shows("A:\\U3_95_1.csv geschrieben: 280 Zahlungen.")); })
        .key("Enter")
        .key(SETTLE)
        .check([&] {
            *written = payment_block;
            mandates.assign(mandate_table, mandate_table + mandate_count);
            mandate_count = 0;  // the table is read into another program's block
            empty_block();
        });
    read_first_file(s)
        .check([] {
            EXPECT_TRUE(screen_shows("A:\\U3_95_1.csv"));
            EXPECT_TRUE(screen_shows("Zeilen:         280, davon 280 Zahlungen"));
            EXPECT_TRUE(screen_shows("Alle Zahlungen passen in den Block."));
            EXPECT_TRUE(screen_shows("SEPA-Daten:     für 142 Konten neu oder geändert"));
        })
        .key("Enter")
        .key(SETTLE)
        .check([] {
            EXPECT_TRUE(screen_shows("280 von 280 Zeilen übernommen."));
            EXPECT_TRUE(screen_shows("SEPA-Daten (IBAN, BIC, Mandat) für 142 Konten gespeichert."));
        })
        .key("Enter")
        .key(SETTLE)
        .check([&] {
            ASSERT_EQ(payment_block.last_index, SLOT_COUNT - 1);
            for (int i = 0; i < SLOT_COUNT; ++i) expect_same_payment(payment_block.slots[i], written->slots[i], i);
            EXPECT_EQ(payment_block.total, written->total);
            // The debits' mandates, the foreign IBAN, the payee's own BIC; no entry for a BIC the
            // bank list gives.
            ASSERT_EQ(mandate_count, int(mandates.size()));
            for (int i = 0; i < mandate_count; ++i)
                EXPECT_EQ(std::memcmp(&mandate_table[i], &mandates[std::size_t(i)], sizeof(Mandate)), 0) << i;
        });
    EXPECT_EQ(flow::run_all(s), 0);
    const std::string file = dir.read("A/U3_95_1.csv");
    EXPECT_NE(file.find(";'-Ärztekammer Süd 0;"), std::string::npos) << "a formula's first character behind a '";
    EXPECT_NE(file.find(";AT611904300234573201;BKAUATWWXXX;"), std::string::npos);
}

// ---- what the program does with a file ---------------------------------------------------

// The screen shows text; then key answers it (nullptr: the next step looks at the same screen).
struct Step {
    const char* text;
    const char* key;
};
struct FileCase {
    const char* name;
    std::string file;
    std::vector<Step> steps;  // after the file was chosen
    int payments;             // the block holds afterwards
};
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

std::string rows_of_300() {
    std::string file = "Name;Konto;BLZ;Betrag\r\n";
    for (int i = 1; i <= 300; ++i)
        file += "Zahlung " + std::to_string(i) + ";" + std::to_string(1000 + i) + ";10000000;1,00\r\n";
    return file;
}

const FileCase FILE_CASES[] = {
    {"ThreeHundredRowsFillTheBlockWithTheFirst280",
     rows_of_300(),
     {{"Nur 280 der 300 Zahlungen passen noch in den Block.", "Enter"},
      {"280 von 300 Zeilen übernommen; Zeilen 282-301 nicht:", nullptr},
      {"Zeilen 282 bis 301: kein Platz mehr im Block", "Enter"}},
     280},
    {"CheckDigitsThatFailAreAskedAbout",
     "Name;Konto;BLZ;Betrag\n12344 ist richtig;12344;37050198;1,00\n12345 nicht;12345;37050198;2,00\n",
     {{"Alle Zahlungen passen in den Block.", "Enter"},
      {"Prüfziffer der Kontonummer falsch!", "Enter"},
      {"2 von 2 Zeilen übernommen.", "Enter"}},
     2},
    {"AnAccountFromAnIbanSaysWhyItsCheckDigitsMayFail",
     "Name;IBAN;Betrag\nAus der IBAN;DE27 3705 0198 0000 0123 45;1,00\n",
     {{"Die Zahlung passt in den Block.", "Enter"},
      {"Konto und Bankleitzahl von Zeile 2 stammen aus der IBAN.", "Enter"},
      {"Prüfziffer der Kontonummer falsch!", "Esc"},
      {"Zeile 2 nicht übernommen. Weiter einlesen?", "Enter"},
      {"0 von 1 Zeile übernommen; Zeile 2 nicht:", nullptr},
      {"Zeile 2: Prüfziffer der Kontonummer falsch!", "Enter"}},
     0},
    {"StoppedTheRestIsNamed",
     "Name;Konto;BLZ;Betrag\nEins;12345;37050198;1,00\nZwei;1002;10000000;1,00\nDrei;1003;10000000;1,00\n",
     {{"Alle Zahlungen passen in den Block.", "Enter"},
      {"Prüfziffer der Kontonummer falsch!", "Esc"},
      {"Zeile 2 nicht übernommen. Weiter einlesen?", "Esc"},
      {"0 von 3 Zeilen übernommen; Zeilen 2-4 nicht:", nullptr},
      {"Zeilen 3 bis 4: nicht eingelesen, das Einlesen wurde", "Enter"}},
     0},
    {"RowsThatAreNoPaymentsAreNamedWithTheirReasons",
     "Name;Konto;BLZ;Betrag;Währung\nGut;1001;10000000;1.234,56;\n;1002;10000000;1,00;\n"
     "Punkt;1003;10000000;12.5;\nDollar;1004;10000000;1,00;USD\n",
     {{"Zeilen:         4, davon 1 Zahlung", nullptr},
      {"Zeile 3: Name fehlt", nullptr},
      {"Zeile 4: Betrag \"12.5\" mehrdeutig: 1234,56 oder 1234.56", nullptr},
      {"Zeile 5: Währung \"USD\", ZEP rechnet in DM", "Enter"},
      {"1 von 4 Zeilen übernommen; Zeilen 3-5 nicht:", "Enter"}},
     1},
    {"ABrokenFileIsShownWhereItBreaksAndTakenNot",
     "Name;Konto;BLZ;Betrag\nA;1;10000000;\"1\"2\n",
     {{"Die Datei entspricht nicht dem CSV-Format:", nullptr}, {"Zeile 2, Feld 4", "Enter"}},
     0},
    {"WithoutAnAmountColumnNoRowIsAPayment",
     "Name;Konto;BLZ\nA;1;10000000\n",
     {{"Spalte fehlt: Betrag", nullptr}, {"Keine Zeile kann eine Zahlung werden", "Enter"}},
     0},
};

class WhatTheProgramDoes : public CsvCommands, public ::testing::WithParamInterface<FileCase> {};

TEST_P(WhatTheProgramDoes, WithTheFile) {
    const FileCase& c = GetParam();
    dir.write("A/Zahlungen.csv", c.file);
    Session s(form_test::on(9, 3, 1995));
    read_first_file(s);
    for (const Step& step : c.steps) {
        s.check([&] { EXPECT_TRUE(screen_shows(step.text)) << step.text; });
        if (step.key) s.key(step.key).key(SETTLE);
    }
    s.check([&] {
        EXPECT_FALSE(screen_shows("CSV einlesen")) << "every window answered";
        EXPECT_EQ(payment_block.last_index + 1 - form_is_empty(), c.payments);
        double total = 0.0;
        for (int i = 0; i < c.payments; ++i) total += slot_amount_pfennigs(i);
        EXPECT_EQ(payment_block.total, total);
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

INSTANTIATE_TEST_SUITE_P(CsvCommands, WhatTheProgramDoes, ::testing::ValuesIn(FILE_CASES),
                         [](const ::testing::TestParamInfo<FileCase>& p) { return std::string(p.param.name); });

// ---- the payees' SEPA data -----------------------------------------------------------------

// A mandate makes or replaces the payer's, a row without one keeps what the payer has (its last
// use too), a BIC
// of the payee's own is kept and the bank list's is not: all saved with the payees.
TEST_F(CsvCommands, MandateColumnsMakeOrChangeThePayeesSepaData) {
    dir.write(MANDATE_FILE, std::string(MANDATE_HEADER) + "\n1002;10000000;;;M-ALT-2;01.01.1990;RCUR;01.02.1995\n"
                                                          "1005;10000000;;;M-ALT-5;01.01.1990;FRST;01.02.1995\n");
    dir.write("A/Beitraege.csv",
              "Art;Name;Konto;BLZ;BIC;Betrag;Mandatsreferenz;Unterschrift;Sequenz\n"
              "Lastschrift;Neu;1001;10000000;;5,00;M-NEU;01.02.1995;FRST\n"
              "Lastschrift;Alt;1002;10000000;;5,00;;;\n"
              "Überweisung;Bankliste;1003;10000000;MARKDEF1100;5,00;;;\n"
              "Überweisung;Eigene BIC;1004;10000000;DEUT DE FF XXX;5,00;;;\n"
              "Lastschrift;Neues Mandat;1005;10000000;;5,00;M-NEU-5;1995-03-01;RCUR\n");
    Session s(form_test::on(9, 3, 1995));
    read_first_file(s)
        .check([] { EXPECT_TRUE(screen_shows("SEPA-Daten:     für 3 Konten neu oder geändert")); })
        .key("Enter")
        .key(SETTLE)
        .check([] {
            EXPECT_TRUE(screen_shows("5 von 5 Zeilen übernommen."));
            EXPECT_TRUE(screen_shows("SEPA-Daten (IBAN, BIC, Mandat) für 3 Konten gespeichert."));
        })
        .key("Enter");
    EXPECT_EQ(flow::run_all(s), 0);
    // A new mandate has not been used yet; the one kept keeps its last use.
    EXPECT_EQ(dir.read(MANDATE_FILE), std::string(MANDATE_HEADER) +
                                          "\n1002;10000000;;;M-ALT-2;01.01.1990;RCUR;01.02.1995\n"
                                          "1005;10000000;;;M-NEU-5;01.03.1995;RCUR;\n"
                                          "1001;10000000;;;M-NEU;01.02.1995;FRST;\n"
                                          "1004;10000000;;DEUTDEFFXXX;;;;\n");
}

// ---- the files and the places ------------------------------------------------------------

// The drive's CSV files and then the program directory's, long names and all, each sorted; the
// payees' SEPA data are no file to read payments from.
TEST_F(CsvCommands, TheListHoldsTheDrivesAndTheProgramDirectorysCsvFiles) {
    dir.write("A/Mitgliedsbeiträge 2024.csv", "Name;IBAN;Betrag\nA;DE89370400440532013000;1,00\n");
    dir.write("A/b.CSV", "Name;IBAN;Betrag\n");
    dir.write("A/notes.txt", "");
    dir.write("U3_95_1.csv", "Name;IBAN;Betrag\n");
    dir.write(MANDATE_FILE, std::string(MANDATE_HEADER) + "\n");
    Session s(form_test::on(9, 3, 1995));
    s.key("Alt+D").type("V").check([] {
        std::vector<std::string> rows;
        for (const std::string& row : headless::read_text_grid())
            for (const char* name : {"b.CSV ", "Mitgliedsbeiträge 2024.»", "U3_95_1.csv ", "Vorlage-Zahlungen.csv ",
                                     "SEPA-Mandate", "notes"})
                if (row.find(name) != std::string::npos) rows.push_back(name);
        EXPECT_EQ(rows, (std::vector<std::string>{"b.CSV ", "Mitgliedsbeiträge 2024.»", "U3_95_1.csv ",
                                                  "Vorlage-Zahlungen.csv "}));
        EXPECT_TRUE(screen_shows("Laufwerk A:")) << "where each file lies";
        EXPECT_TRUE(screen_shows("Programmverz."));
    });
    s.key("Down").key("Down").key("Enter").check([] {
        EXPECT_TRUE(screen_shows("A:\\Mitgliedsbeiträge 2024.csv"));
        EXPECT_TRUE(screen_shows("Die Zahlung passt in den Block."));
    });
    s.key("Esc");
    EXPECT_EQ(flow::run_all(s), 0);
}

// The program directory chosen as the place: a file there of the block's name is asked about
// and kept on "Nein".
TEST_F(CsvCommands, TheTableGoesWhereTheUserSaysAndReplacesAFileOnlyWhenTold) {
    dir.write("U3_95_1.csv", "alt");
    Session s(form_test::on(9, 3, 1995));
    const auto write_to_program_directory = [&](const char* answer) {
        s.key("Alt+D").type("A").key("Down").key("Down").key("Enter");
        s.check([] { EXPECT_TRUE(screen_shows("U3_95_1.csv gibt es dort schon. Überschreiben?")); });
        s.key(answer).key(SETTLE);
    };
    s.check([] {
        flow::fill_slot(0, "Anna Meier");
        flow::show_block(0, 0);
    });
    write_to_program_directory("Esc");
    s.check([&] { EXPECT_EQ(dir.read("U3_95_1.csv"), "alt"); });
    write_to_program_directory("Enter");
    s.check([&] {
        EXPECT_TRUE(screen_shows("U3_95_1.csv geschrieben: 1 Zahlung."));
        EXPECT_EQ(dir.read("U3_95_1.csv"),
                  block_csv(payment_block, 1, program_mandates(), program_bank_data(), currency_name()));
        EXPECT_FALSE(dir.exists("A/U3_95_1.csv"));
    });
    s.key("Enter");
    EXPECT_EQ(flow::run_all(s), 0);
}

}  // namespace
