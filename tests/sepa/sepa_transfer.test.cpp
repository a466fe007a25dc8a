// "Diskette" with SEPA chosen, in the running program: the files on the drive, the list, the box
// that lists what is missing, and the read-back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "app/command_table.h"
#include "block/payment_block.h"
#include "master_data/mandates.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "sepa/sepa_test_seam.h"
#include "settings/sepa_settings.h"
#include "tests/app/flow.h"
#include "tests/sepa/independent_bank_data.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using flow::SETTLE;
using headless::Session;
using test_support::screen_shows;

// Together with bank code 37050198 this is the payer's account: the mandate row, the IBAN expected
// on the printed list and the IBAN altered in the read-back test must all use the same pair.
constexpr const char* ACCOUNT = "12344";

// The mandate is signed on 1 January of the clock's year, which the program runs in: a mandate
// unused for 36 months would have lapsed.
int this_year() {
    // tm_year counts from 1900, so the constant is added back to get the calendar year.
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_year + 1900;
}
// One date in two spellings: the German form goes into the mandate file, the ISO form is what the
// read-back test looks for in the XML. Change both together.
const std::string SIGNED = "01.01." + std::to_string(this_year());
const std::string SIGNED_ISO = std::to_string(this_year()) + "-01-01";

// Shared ground for the SEPA tests. The constructor prepares the program directory, set_up queues
// the input steps, and the helpers then compare the payment block and the drive with what they
// should hold. Each test gets a fresh fixture, so neither the directory nor the kept block carries
// over.
class SepaTransfer : public ::testing::Test {
protected:
    // The environment is cleared first, because the tests look for output in the directory A and
    // in LPT1.PRN, and an inherited setting could send it elsewhere. The member dir is already
    // constructed when this body runs, although it is declared further down.
    SepaTransfer() {
        ::unsetenv("ZEP_DRIVE_A");
        ::unsetenv("ZEP_DRIVE_B");
        ::unsetenv("ZEP_PRINTER");
        std::filesystem::create_directory(dir.file("A"));
        // Both files have to exist before a session runs, since the program works from its own
        // directory. The creditor identifier has valid check digits here; one refusal case breaks
        // them later.
        dir.write("SEPA.ini", "Ausgabe=SEPA\nGlaeubigerID=DE98ZZZ09999999999\nVorlauf=2\n");
        // The payer's account as flow::fill_slot gives it.
        dir.write(MANDATE_FILE, std::string(MANDATE_HEADER) + "\n" + ACCOUNT + ";37050198;;;MITGLIED-7;" + SIGNED + ";FRST\n");
    }

    // A credit and a debit on the form, a complete originator, the block kept for comparing;
    // then the other settings, and Alt+I.
    void set_up(Session& s, void (*spoil)() = [] {}) {
        // This only queues the step; it runs later, inside flow::run_all. The function pointer
        // spoil is therefore captured by value, as the parameter is gone by then. Within the step,
        // spoil comes after set_originator so that its damage is not overwritten, and the copy is
        // taken last, so the damaged block is the one that has to stay unchanged.
        s.check([this, spoil] {
             flow::fill_slot(0, "Anna Meier", KIND_CREDIT, "10,00", "Rechnung 1");
             flow::fill_slot(1, "Bert Müller"_cp, KIND_DEBIT, "19,56", "Beitrag 1995");
             flow::show_block(1, 0);
             flow::set_originator();
             spoil();
             before = payment_block;
         })
            .key("Alt+I")
            .key(SETTLE);
    }
    // Compares the slots, the last index, the total and the originator, not the whole structure: a
    // difference in another field, such as the block's file name, goes unnoticed here.
    void block_unchanged() const {
        EXPECT_EQ(std::memcmp(before.slots, payment_block.slots, sizeof before.slots), 0);
        EXPECT_EQ(before.last_index, payment_block.last_index);
        EXPECT_EQ(before.total, payment_block.total);
        EXPECT_EQ(std::memcmp(&before.originator, &payment_block.originator, sizeof before.originator), 0);
    }
    std::string block_name() const { return payment_block.block_file_name; }
    // The iterator also returns names that begin with a dot, so a temporary file left behind
    // raises the count.
    int files_on_drive() const {
        return int(std::distance(std::filesystem::directory_iterator(dir.file("A")),
                                 std::filesystem::directory_iterator{}));
    }
    // True only when xmllint exits with 0. Its messages are discarded, and a missing xmllint or
    // schema also gives false, so run the printed command by hand when this fails.
    bool validates(const std::string& file, const char* schema) const {
        const std::string command = "xmllint --noout --schema " + std::string(ZEP_SOURCE_DIR) + "/tests/sepa/schemas/" +
                                    schema + " " + dir.file(file) + " 2>/dev/null";
        return std::system(command.c_str()) == 0;
    }

    test_support::ProgramDir dir;
    PaymentBlock before{};
};

TEST_F(SepaTransfer, WritesBothFilesAndPrintsTheList) {
    // Left by transfers that were cut off: they go.
    dir.write("A/.SEPA-Ueberweisungen-U2_95_1.xml.a1B2c3", "half");
    // The two leftovers differ in kind, in upper and lower case and in suffix, so the clean-up has
    // to recognise more than one exact name.
    dir.write("A/.sepa-lastschriften-U3_95_1.XML.Zz09zz", "half");
    Session s;
    set_up(s);
    s.check([] { EXPECT_TRUE(screen_shows("Diskette für Kreditinstitut einlegen!")); })
        .key("Enter")
        .key(SETTLE)
        .check([this] { block_unchanged(); });
    // The queued steps run here. The files and the block's name are looked at only afterwards,
    // when the transfer has finished.
    EXPECT_EQ(flow::run_all(s), 0);

    const std::string credits = "A/SEPA-Ueberweisungen-" + block_name() + ".xml";
    const std::string debits = "A/SEPA-Lastschriften-" + block_name() + ".xml";
    ASSERT_TRUE(dir.exists(credits));
    ASSERT_TRUE(dir.exists(debits));
    EXPECT_EQ(files_on_drive(), 2) << "no dtaus1.txt, no temporary file";
    EXPECT_TRUE(validates(credits, "pain.001.001.09.xsd"));
    EXPECT_TRUE(validates(debits, "pain.008.001.08.xsd"));
    // 19,56 DM are 10.00 EUR: 1956 / 1.95583 = 1000.09..., 10,00 DM are 5.11 EUR.
    EXPECT_NE(dir.read(credits).find("<InstdAmt Ccy=\"EUR\">5.11</InstdAmt>"), std::string::npos);
    EXPECT_NE(dir.read(debits).find("<InstdAmt Ccy=\"EUR\">10.00</InstdAmt>"), std::string::npos);
    // The form holds the name with an umlaut in code page 437; in the XML it has to appear
    // transliterated, as "ue".
    EXPECT_NE(dir.read(debits).find("<Nm>Bert Mueller</Nm>"), std::string::npos);
    EXPECT_NE(dir.read(debits).find("<MndtId>MITGLIED-7</MndtId>"), std::string::npos);

    // The printer file holds code page 437 bytes, so it is converted before being searched for
    // UTF-8 literals with umlauts.
    const std::string list = cp437::to_utf8(dir.read("LPT1.PRN"));
    EXPECT_NE(list.find("SEPA-Begleitliste vom"), std::string::npos) << list;
    EXPECT_NE(list.find("SEPA-Ueberweisungen-" + block_name() + ".xml (pain.001.001.09)"), std::string::npos);
    // The blanks are part of the check: the amounts are right-aligned. The label takes 18
    // characters, then come 10 blanks and 4 characters for 5,11, ending at column 32; 10,00 ends
    // there too, with 9 blanks.
    EXPECT_NE(list.find("Kontrollsumme EUR:          5,11"), std::string::npos) << list;
    EXPECT_NE(list.find("Summe DM:                  10,00"), std::string::npos) << "both totals in DM";
    EXPECT_NE(list.find("Kontrollsumme EUR:         10,00"), std::string::npos);
    std::string grouped;
    const std::string iban = sepa_test::german_iban(ACCOUNT, "37050198");
    // Puts a blank before every fourth character except the first. The 22 characters of a German
    // IBAN get blanks at indexes 4, 8, 12, 16 and 20, which leaves a last group of two.
    for (std::size_t i = 0; i < iban.size(); ++i) grouped += (i > 0 && i % 4 == 0 ? " " : "") + iban.substr(i, 1);
    EXPECT_NE(list.find(grouped), std::string::npos) << "the payer's IBAN " << grouped;
    EXPECT_NE(list.find("Gläubiger-ID:      DE98ZZZ09999999999 (CORE)"), std::string::npos);
}

// What a bank would reject: one box saying what is missing, no file, nothing printed, the block
// as it was.
struct Missing {
    const char* name;
    // A plain function pointer, so a case can use only a lambda without captures and has to do its
    // damage through global state.
    void (*spoil)();
    const char* listed;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of raw
// bytes; it has to stay in the namespace of the type.
void PrintTo(const Missing& m, std::ostream* os) { *os << m.name; }

class SepaRefused : public SepaTransfer, public ::testing::WithParamInterface<Missing> {};

TEST_P(SepaRefused, OneBoxNoFileBlockUnchanged) {
    Session s;
    set_up(s, GetParam().spoil);
    s.check([] {
         EXPECT_TRUE(screen_shows("Keine SEPA-Datei erstellt:"));
         EXPECT_TRUE(screen_shows(GetParam().listed));
         EXPECT_FALSE(screen_shows("Diskette für Kreditinstitut einlegen!"));
     })
        .key("Enter")
        .key(SETTLE)
        .check([this] {
            // A single Enter must clear the message; a second box with the same heading would
            // still show it here.
            EXPECT_FALSE(screen_shows("Keine SEPA-Datei erstellt:")) << "one box";
            block_unchanged();
        });
    EXPECT_EQ(flow::run_all(s), 0);
    EXPECT_EQ(files_on_drive(), 0);
    EXPECT_EQ(dir.read("LPT1.PRN"), "");
}

// Each case damages one thing after the form is complete. The debit sits in slot 1 and is listed
// as Nr. 2, because the numbering shown starts at 1. A zero in the first character empties the
// bank code. The creditor identifier differs from the valid one only in its last digit, 9 turned
// into 0, so its check digits 98 no longer fit.
INSTANTIATE_TEST_SUITE_P(
    Sepa, SepaRefused,
    ::testing::Values(
        Missing{"DebitWithoutMandate", [] { mandate_count = 0; }, "Nr. 2 Bert Müller: kein Mandat"},
        Missing{"OriginatorWithoutIban", [] { payment_block.originator.bank_code[0] = 0; },
                "Auftraggeber: keine gültige IBAN"},
        Missing{"BadCreditorId", [] { std::strcpy(sepa_settings.creditor_id, "DE98ZZZ09999999990"); },
                "Gläubiger-ID ungültig"}),
    [](const ::testing::TestParamInfo<Missing>& param) { return std::string(param.param.name); });

// A medium that does not keep what was written: one character of a file changed after it is in
// place, before the read-back. The message names the payment (its number in the block) and the
// field, or the part's field; no file of the transfer stays, nothing is printed.
struct Alteration {
    const char* name;
    const char* file;   // "Ueberweisungen" or "Lastschriften"
    // Has to occur in the file exactly as written there, line break and indentation included; it
    // is a std::string because some cases are put together at run time.
    std::string found;  // the text whose last character changes (the dates' years: today's)
    const char* message;
};
void PrintTo(const Alteration& a, std::ostream* os) { *os << a.name; }

// The hook receives nothing but a path, so the current case reaches it through this pointer, which
// must be set before the session runs.
const Alteration* alteration = nullptr;
void alter_one_character(const char* path) {
    // The hook can be called for either file of the transfer; the one that the case does not name
    // is left as it is.
    if (!std::strstr(path, alteration->file)) return;
    const std::string host = dos::host_path(path);
    std::FILE* f = std::fopen(host.c_str(), "rb");
    // The buffer takes up to 1 MiB and is then cut to the number of bytes read; the file has to
    // fit, as it is rewritten from this text.
    std::string text(1 << 20, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), f));
    std::fclose(f);
    const std::size_t at = text.find(alteration->found);
    // Stops the test from going on with an unaltered file when the expected text is not there.
    ASSERT_NE(at, std::string::npos) << alteration->found;
    char& changed = text[at + alteration->found.size() - 1];
    // The length stays the same and a digit stays a digit: 5.11 becomes 5.12, a final 9 becomes 8.
    // In the case named Tag, "</Nm" becomes "</Nn", which no longer closes its element.
    changed = changed == '9' ? '8' : changed == 'z' ? 'y' : char(changed + 1);
    f = std::fopen(host.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

class SepaReadBack : public SepaTransfer, public ::testing::WithParamInterface<Alteration> {};

TEST_P(SepaReadBack, NamesPaymentAndFieldAndLeavesNoFile) {
    alteration = &GetParam();
    Session s;
    s.check([] { sepa_file_written = alter_one_character; });  // once the program has started
    set_up(s);
    s.key("Enter")
        .key(SETTLE)
        .check([this] {
            EXPECT_TRUE(screen_shows(GetParam().message)) << GetParam().message;
            block_unchanged();
        })
        .key("Enter")
        .key(SETTLE);
    EXPECT_EQ(flow::run_all(s), 0);
    // Only one file was altered, so an empty drive shows that the intact one was removed as well.
    EXPECT_EQ(files_on_drive(), 0) << "the other file of the same transfer goes too";
    EXPECT_EQ(dir.read("LPT1.PRN"), "") << "no list";
}

// Anna Meier's credit of 10,00 DM (5.11 EUR) is payment 1, Bert Müller's debit payment 2.
INSTANTIATE_TEST_SUITE_P(
    Sepa, SepaReadBack,
    ::testing::Values(
        Alteration{"PayersIban", "Lastschriften", "<IBAN>" + sepa_test::german_iban(ACCOUNT, "37050198"),
                   "SEPA-Datei fehlerhaft (Zahlung 2, IBAN) und gelöscht!"},
        Alteration{"Amount", "Ueberweisungen", "<InstdAmt Ccy=\"EUR\">5.11", "SEPA-Datei fehlerhaft (Zahlung 1, Betrag) und gelöscht!"},
        Alteration{"DebitAmount", "Lastschriften", "<InstdAmt Ccy=\"EUR\">10.0", "SEPA-Datei fehlerhaft (Zahlung 2, Betrag) und gelöscht!"},
        Alteration{"MandateId", "Lastschriften", "<MndtId>MITGLIED-7", "SEPA-Datei fehlerhaft (Zahlung 2, Mandatsreferenz) und gelöscht!"},
        Alteration{"MandateDate", "Lastschriften", "<DtOfSgntr>" + SIGNED_ISO, "SEPA-Datei fehlerhaft (Zahlung 2, Mandatsdatum) und gelöscht!"},
        Alteration{"Name", "Ueberweisungen", "<Nm>Anna Meier", "SEPA-Datei fehlerhaft (Zahlung 1, Name) und gelöscht!"},
        Alteration{"Remittance", "Ueberweisungen", "<Ustrd>Rechnung 1", "SEPA-Datei fehlerhaft (Zahlung 1, Verwendungszweck) und gelöscht!"},
        Alteration{"RequestedExecutionDate", "Ueberweisungen", "<ReqdExctnDt>\n        <Dt>2",
                   "SEPA-Datei fehlerhaft (Zahlung 1, Ausführungstag) und gelöscht!"},
        Alteration{"RequestedCollectionDate", "Lastschriften", "<ReqdColltnDt>2", "SEPA-Datei fehlerhaft (Zahlung 2, Fälligkeitstag) und gelöscht!"},
        Alteration{"CreditorId", "Lastschriften", "<Id>DE98ZZZ", "SEPA-Datei fehlerhaft (Zahlung 2, Gläubiger-ID) und gelöscht!"},
        Alteration{"SequenceType", "Lastschriften", "<SeqTp>FRS", "SEPA-Datei fehlerhaft (Zahlung 2, Sequenz) und gelöscht!"},
        Alteration{"GroupControlSum", "Ueberweisungen", "<CtrlSum>5.1", "SEPA-Datei fehlerhaft (Kontrollsumme) und gelöscht!"},
        Alteration{"Tag", "Lastschriften", "</Nm", "SEPA-Datei fehlerhaft (XML, Zeile"}),
    [](const ::testing::TestParamInfo<Alteration>& param) { return std::string(param.param.name); });

}  // namespace
