// Writes the seed corpora with the program's own save functions: fuzz_seeds OUT_DIR BLZ_LIST makes
// OUT_DIR/<target>/ for every target whose file the program writes itself.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bank_codes/bank_data.h"
#include "bank_lists/bank_list.h"
#include "block/announced_date.h"
#include "block/block_files.h"
#include "block/payment_block.h"
#include "csv_payments/csv_payments.h"
#include "master_data/mandates.h"
#include "master_data/master_files.h"
#include "master_data/update_prompts.h"
#include "output/dtaus_writer.h"
#include "platform/cp437.h"
#include "platform/dos/directory_lock.h"
#include "platform/host.h"
#include "sepa/sepa_build.h"
#include "sepa/sepa_counter.h"
#include "settings/printer_settings.h"
#include "settings/sepa_settings.h"
#include "settings/settings.h"
#include "tests/csv/csv_fixtures.h"

namespace fs = std::filesystem;

namespace {

fs::path out;

std::string read(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void seed(const std::string& target, const std::string& name, const std::string& bytes) {
    fs::create_directories(out / target);
    std::ofstream(out / target / name, std::ios::binary) << bytes;
}

// A file just saved under name becomes a seed of target, and one of the whole program with the
// byte that chooses that file.
void keep(const char* file, const std::string& target, const std::string& name, char whole_program) {
    const std::string bytes = read(file);
    seed(target, name, bytes);
    seed("whole_program", target + "-" + name, std::string(1, whole_program) + bytes);
}

template <std::size_t N>
void set(char (&field)[N], const char* text) {
    std::snprintf(field, N, "%s", text);
}

void fill_slot(int i, const char* name, const char* amount, std::int16_t kind) {
    reset_slot(i);
    PaymentRecord& r = payment_block.slots[i];
    set(r.name, name);
    set(r.place, "10115 Berlin");
    set(r.account_number, "12345");
    set(r.bank_code, "37050198");
    set(r.bank_name, "Sparkasse");
    set(r.amount, amount);
    set(r.purpose[0], "Rechnung 17");
    r.kind = kind;
    r.text_key = kind == KIND_DEBIT ? 5 : 51;
    // Compared with the master data already, so that paging over it asks nothing.
    r.accepted_bank_code = 37050198;
    r.payee_checksum = payee_checksum_of(payee_candidate(r));
}

// The writer asks for today's date and nothing else of a front end.
struct DateHost final : platform::Host {
    bool enter_graphics() override { return false; }
    void leave_graphics() override {}
    void poll(bool) override {}
    std::uint64_t now_us() override { return 0; }
    void wait_us(std::uint32_t) override {}
    platform::Date today() override { return {9, 3, 1995}; }
    void text_out(std::string_view) override {}
};

// A text the program writes becomes a seed of target, and one of the whole program.
void keep_text(const char* text, int length, const std::string& target, const std::string& name, char whole_program) {
    const std::string bytes(text, std::size_t(length));
    seed(target, name, bytes);
    seed("whole_program", target + "-" + name, std::string(1, whole_program) + bytes);
}

// The SEPA settings as the dialog saves them: the defaults and every other choice.
void sepa_seeds() {
    char text[256];
    SepaSettings s;
    keep_text(text, sepa_settings_text(s, text, int(sizeof text)), "sepa_settings", "defaults", 5);
    s = SepaSettings{OUTPUT_SEPA, SEPA_VERSION_OLDER, CURRENCY_EURO, "DE98ZZZ09999999999", DEBIT_B2B, 30, 1, 5};
    keep_text(text, sepa_settings_text(s, text, int(sizeof text)), "sepa_settings", "changed", 5);
}

// The printer's choice as the dialog saves it: not chosen yet, and each choice.
void printer_seeds() {
    char text[64 + PRINTER_NAME_SIZE + PDF_FOLDER_SIZE];
    PrinterSettings s;
    keep_text(text, printer_settings_text(s, text, int(sizeof text)), "printer_settings", "defaults", 8);
    s = PrinterSettings{PRINT_TO_PRINTER, "Büro-Drucker", "~/Ausdrucke"};
    keep_text(text, printer_settings_text(s, text, int(sizeof text)), "printer_settings", "printer", 8);
    s = PrinterSettings{PRINT_TO_PDF_FOLDER, "", "/home/anna/Belege/ZEP"};
    keep_text(text, printer_settings_text(s, text, int(sizeof text)), "printer_settings", "pdf-folder", 8);
}

// A mandate table with a mandate of each part: one signed, one with IBAN and BIC, one for the
// payers of the seed block.
void mandate_seeds() {
    Mandate table[3]{};
    set(table[0].account_number, "532013000");
    set(table[0].bank_code, "37040044");
    set(table[0].reference, "M-1995-001");
    table[0].signed_day = 1;
    table[0].signed_month = 2;
    table[0].signed_year = 1995;
    table[0].sequence = SEQUENCE_FIRST;
    set(table[1].account_number, "12345");
    set(table[1].bank_code, "37050198");
    set(table[1].reference, "Mitglied 7, Jugend");
    table[1].signed_day = 28;
    table[1].signed_month = 2;
    table[1].signed_year = 1995;
    table[1].sequence = SEQUENCE_RECURRING;
    table[1].used_day = 31;  // collected on before
    table[1].used_month = 3;
    table[1].used_year = 1995;
    set(table[2].account_number, "12345678");
    set(table[2].bank_code, "10000000");
    set(table[2].iban, "DE89370400440532013000");
    set(table[2].bic, "COBADEFFXXX");
    table[2].sequence = SEQUENCE_NONE;
    static char text[4096];
    keep_text(text, mandate_file_text(table, 3, text, int(sizeof text)), "mandates", "three", 6);
    // A file of before the last use was kept: its header has no such column.
    const std::string old = std::string(MANDATE_HEADER_WITHOUT_LAST_USE) + "\n532013000;37040044;;;M-1;01.02.1995;FRST\n";
    keep_text(old.data(), int(old.size()), "mandates", "old-header", 6);
}

// The SEPA files of the seed block in both versions, its payers' mandates from the seed table
// (the debit's account), as the export writes them.
bool sepa_file_seeds() {
    Mandate mandate{};
    set(mandate.account_number, "12345");
    set(mandate.bank_code, "37050198");
    set(mandate.reference, "Mitglied 7");
    mandate.signed_day = 28;
    mandate.signed_month = 2;
    mandate.signed_year = 1995;
    mandate.sequence = SEQUENCE_RECURRING;
    for (std::int16_t version : {SEPA_VERSION_CURRENT, SEPA_VERSION_OLDER}) {
        SepaSettings settings;
        settings.version = version;
        std::strcpy(settings.creditor_id, "DE98ZZZ09999999999");
        const SepaExportValues values{settings, Mandates{&mandate, 1}, program_bank_data(), platform::Date{9, 3, 1995},
                                      platform::Time{10, 0, 0}};
        const auto credits = std::make_unique<SepaMessage>();
        const auto debits = std::make_unique<SepaMessage>();
        const auto problems = std::make_unique<SepaProblems>();
        if (!build_sepa(payment_block, values, *credits, *debits, *problems)) return false;
        for (const SepaMessage* m : {credits.get(), debits.get()}) {
            std::string document;
            write_sepa_document(*m, document);
            seed("sepa_document", std::string(m->kind == KIND_DEBIT ? "debits-" : "credits-") + (version ? "03" : "09"),
                 document);
        }
    }
    return true;
}

// The small CSV files of the tests, sound and damaged, and the seed block as the export writes it.
void csv_seeds() {
    for (const auto& f : csv_fixtures::GOOD) seed("csv_reader", f.name, std::string(f.bytes));
    for (const auto& f : csv_fixtures::DAMAGED) seed("csv_reader", std::string("damaged-") + f.name, std::string(f.bytes));
    Mandate sepa[3]{};
    set(sepa[1].reference, "MITGLIED-7");
    sepa[1].signed_day = 28;
    sepa[1].signed_month = 2;
    sepa[1].signed_year = 1995;
    sepa[1].sequence = SEQUENCE_RECURRING;
    set(sepa[2].iban, "AT611904300234573201");
    set(sepa[2].bic, "BKAUATWWXXX");
    seed("csv_reader", "block", payments_csv(payment_block.slots, sepa, 3, "DM"));
    // The import takes the same files.
    for (const auto& f : csv_fixtures::GOOD) seed("csv_import", f.name, std::string(f.bytes));
    seed("csv_import", "block", payments_csv(payment_block.slots, sepa, 3, "DM"));
}

}  // namespace

// The first lines of the Bundesbank's list (its codes' own lines first), as zep-blz reads it, and
// the bank information file made of them.
bool bank_seeds(const char* list) {
    std::ifstream in(list, std::ios::binary);
    std::string lines, line;
    for (int n = 0; n < 40 && std::getline(in, line); ++n) lines += line + "\n";
    std::ofstream("blz.txt", std::ios::binary) << lines;
    std::vector<BankInfoRecord> banks;
    std::string error;
    if (!read_bank_list("blz.txt", banks, error)) return false;
    seed("bank_list", "first-lines", lines);
    seed("bank_info", "first-banks", bank_info_file(banks));
    return true;
}

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    std::string error_text;
    out = fs::absolute(argv[1]);
    const fs::path work = out / "work";
    fs::create_directories(work);
    fs::current_path(work);

    OriginatorRecord& o = payment_block.originator;
    set(o.name, "Muster GmbH");
    set(o.street, "Hauptstr. 1");
    set(o.place, "12345 Musterstadt");
    set(o.bank_name, "Sparkasse");
    set(o.bank_code, "37050198");
    set(o.account_number, "1234567");
    set(payment_block.date_text, "9.3.95");
    BlockId id{3, 95, 1};
    set_block_names(id);
    payment_block.save_index = -1;
    if (write_block_file() != FileError::NONE) return 1;
    keep("U3_95_1", "block_file", "empty", 0);
    fill_slot(0, "Zander GmbH", "250,00", KIND_CREDIT);
    fill_slot(1, "Meier Hans", "75,50", KIND_DEBIT);
    fill_slot(2, "Adler KG", "1234,56", KIND_CREDIT);
    payment_block.save_index = 2;
    if (write_block_file() != FileError::NONE) return 1;
    keep("U3_95_1", "block_file", "three", 0);

    // The DTAUS files the writer makes of that block: credits and debits, and credits alone.
    DateHost host;
    platform::set_host(&host);
    fs::create_directory("A");
    DtausContents contents;
    if (!write_dtaus_records(contents)) return 1;
    for (const char* target : {"dtaus_reader", "dtaus_import"}) seed(target, "mixed", read("A/dtaus1.txt"));
    payment_block.save_index = 0;
    if (!write_dtaus_records(contents)) return 1;
    for (const char* target : {"dtaus_reader", "dtaus_import"}) seed(target, "credits", read("A/dtaus1.txt"));
    platform::set_host(nullptr);
    payment_block.save_index = 2;
    if (!sepa_file_seeds()) return 1;

    payee_last = 1;
    set(payee_table[0].name, "Adler KG");
    set(payee_table[0].bank_code, "10000000");
    set(payee_table[0].account_number, "12345678");
    set(payee_table[1].name, "Zander GmbH");
    set(payee_table[1].purpose, "Miete");
    originator_last = 0;
    originator_table[0] = o;
    default_originator = o;
    if (!save_payees() || !save_originators() || !save_default_originator()) return 1;
    keep("Empfang.DTB", "master_data", "payees", 1);
    keep("Auftrag.DTB", "master_data", "originators", 2);
    keep("OAuftrag.DTB", "master_data", "default", 3);

    if (!save_settings()) return 1;
    keep("ZEP.ini", "settings", "defaults", 4);
    settings = Settings{1, dos::Drive::B, 1, 1, 45.0, 1};
    if (!save_settings()) return 1;
    keep("ZEP.ini", "settings", "changed", 4);

    sepa_seeds();
    printer_seeds();
    mandate_seeds();
    // The announcement of a block as the pre-notifications write it.
    if (write_announced_date("U3_95_1", {30, 3, 2027}) != FileError::NONE) return 1;
    seed("announced_date", "written", read("U3_95_1.FAE"));
    // The lock file as the program writes it; text files with every kind of line end.
    if (dos::lock_program_directory(error_text) != dos::DirectoryLock::HELD) return 1;
    seed("lock_file", "holder", read(dos::LOCK_FILE));
    dos::release_program_directory();
    seed("text_lines", "line-ends", "Ausgabe=SEPA\r\nVersion=03\rVorlauf=2\n\n" + std::string(40, 'x') + "\n");
    // The day's export counter as the export writes it, twice on one day.
    for (int n = 0; n < 2; ++n)
        if (take_message_number(platform::Date{9, 3, 1995}) == 0) return 1;
    seed("sepa_counter", "second", read(SEPA_COUNTER_FILE));
    csv_seeds();
    seed("whole_program", "rescue-note", std::string(1, 7) + "U3_95_1.RET\r\n");  // as the rescue file writes it
    if (!bank_seeds(argv[2])) return 1;

    fs::current_path(out);
    fs::remove_all(work);
    return 0;
}
