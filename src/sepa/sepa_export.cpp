#include "sepa/sepa_export.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "bank_codes/iban.h"
#include "output/printer_output.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "sepa/sepa_amounts.h"
#include "sepa/sepa_list.h"
#include "sepa/sepa_readback.h"
#include "sepa/sepa_test_seam.h"
#include "settings/sepa_settings.h"
#include "settings/settings.h"
#include "ui/fatal_error.h"
#include "ui/message_box.h"
#include "ui/window_title.h"

namespace {

constexpr const char* FILE_PREFIXES[2] = {"SEPA-Ueberweisungen-", "SEPA-Lastschriften-"};
constexpr const char* ID_KINDS[2] = {"UEB", "LAS"};

template <std::size_t N>
void copy_field(char (&out)[N], const char* field, std::size_t size) {
    const std::size_t n = strnlen(field, size < N ? size : N - 1);
    std::memcpy(out, field, n);
    out[n] = 0;
}

void add_problem(SepaProblems& p, const char* format, ...) {
    if (p.count < SEPA_PROBLEM_LINES) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(p.lines[p.count], SEPA_PROBLEM_SIZE, format, args);
        va_end(args);
    }
    ++p.count;
}

// The block's name as ids may hold it: "U3_95_1" becomes "U3-95-1".
void block_id(char (&out)[16]) {
    copy_field(out, payment_block.block_file_name, sizeof payment_block.block_file_name);
    for (char& c : out)
        if (!sepa_character(c) && c) c = '-';
}

// IBAN and BIC of an account: those of its entry in the mandate file, else the ones the bank
// data give. A BIC is taken from the bank list only for the IBAN of that same bank code.
bool resolve_account(const char* account, const char* bank_code, SepaParty& party) {
    party.iban[0] = party.bic[0] = 0;
    if (!account[0] || !bank_code[0]) return false;
    SepaAccount computed{};
    const bool formed = sepa_account(account, bank_code, computed) == 1;
    const int m = find_mandate(account, bank_code);
    if (m >= 0 && mandate_table[m].iban[0]) std::memcpy(party.iban, mandate_table[m].iban, IBAN_TEXT_SIZE);
    else if (formed) std::memcpy(party.iban, computed.iban, sizeof computed.iban);
    else return false;
    if (m >= 0 && mandate_table[m].bic[0]) std::memcpy(party.bic, mandate_table[m].bic, BIC_SIZE);
    else if (std::strncmp(party.iban, "DE", 2) == 0 && std::strncmp(party.iban + 4, bank_code, 8) == 0)
        std::memcpy(party.bic, computed.bic, BIC_SIZE);
    return true;
}

bool date_after_other(int d1, int m1, int y1, const platform::Date& other) {
    return y1 != other.year ? y1 > other.year : m1 != other.month ? m1 > other.month : d1 > other.day;
}

// Parts of a date or a time as the ids and the file write them: two digits, the year four.
unsigned two(int value) { return unsigned(value) % 100u; }
unsigned four(int value) { return unsigned(value) % 10000u; }

void iso_date(int day, int month, int year, char (&out)[11]) {
    std::snprintf(out, sizeof out, "%04u-%02u-%02u", four(year), two(month), two(day));
}

// The start of a payment's problem line: its number and the beginning of its name.
void payment_label(int slot, const PaymentRecord& p, char (&out)[32]) {
    char name[sizeof p.name];
    copy_field(name, p.name, sizeof p.name);
    if (name[0]) std::snprintf(out, sizeof out, "Nr. %d %.14s", slot + 1, name);
    else std::snprintf(out, sizeof out, "Nr. %d", slot + 1);
}

void start_message(SepaMessage& m, std::int16_t kind, const char* block, const char* stamp,
                   const char* created, const char* due, const SepaParty& originator) {
    m.kind = kind;
    m.version = sepa_settings.version;
    m.debit_kind = sepa_settings.debit_kind;
    std::snprintf(m.message_id, sizeof m.message_id, "ZEP-%s-%s-%s", block, ID_KINDS[kind], stamp);
    std::snprintf(m.payment_info_prefix, sizeof m.payment_info_prefix, "%s-%s-%s", block, ID_KINDS[kind], stamp);
    std::snprintf(m.created, sizeof m.created, "%s", created);
    std::snprintf(m.due_date, sizeof m.due_date, "%s", due);
    std::snprintf(m.creditor_id, sizeof m.creditor_id, "%s", sepa_settings.creditor_id);
    m.originator = originator;
    m.count = 0;
}

// The cents of the block's payments of a kind, counted straight from the block.
void block_totals(std::int16_t kind, int& count, std::int64_t& cents) {
    count = 0;
    cents = 0;
    for (int i = 0; i <= payment_block.save_index && i < SLOT_COUNT; ++i) {
        const PaymentRecord& p = payment_block.slots[i];
        std::int64_t c = 0;
        if (p.kind != kind || !payment_cents(p.amount, sizeof p.amount, amounts_in_euro(), c)) continue;
        ++count;
        cents += c;
    }
}

void show_problems(const SepaProblems& problems) {
    char more[SEPA_PROBLEM_SIZE];
    const char* lines[SEPA_PROBLEM_LINES + 2];
    int n = 0;
    lines[n++] = "Keine SEPA-Datei erstellt:";
    for (int i = 0; i < problems.count && i < SEPA_PROBLEM_LINES; ++i) lines[n++] = problems.lines[i];
    if (problems.count > SEPA_PROBLEM_LINES) {
        std::snprintf(more, sizeof more, "... und %d weitere", problems.count - SEPA_PROBLEM_LINES);
        lines[n++] = more;
    }
    MessageBoxLines(8, 8, 4, BUTTONS_OK, "SEPA", lines, n);
}

void remove_files(char (*paths)[64], int count) {
    for (int i = 0; i < count; ++i) dos::remove(paths[i]);
}

}  // namespace

platform::Date date_after(const platform::Date& date, int days) {
    static constexpr int LENGTHS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    platform::Date d = date;
    for (int i = 0; i < days; ++i) {
        const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
        const int length = d.month == 2 && leap ? 29 : LENGTHS[(d.month + 11) % 12];
        if (++d.day > length) {
            d.day = 1;
            if (++d.month > 12) {
                d.month = 1;
                ++d.year;
            }
        }
    }
    return d;
}

void sepa_file_path(std::int16_t kind, int drive, char* out, int size) {
    char block[sizeof payment_block.block_file_name];
    copy_field(block, payment_block.block_file_name, sizeof payment_block.block_file_name);
    std::snprintf(out, std::size_t(size), "%c:\\%s%s.xml", drive == 2 ? 'B' : 'A',
                  FILE_PREFIXES[kind == KIND_DEBIT ? 1 : 0], block);
}

bool build_sepa_messages(const platform::Date& today, const platform::Time& now, SepaProblems& problems) {
    problems = SepaProblems{};
    char block[16], stamp[16], created[20], due[11];
    block_id(block);
    std::snprintf(stamp, sizeof stamp, "%02u%02u%02u%02u%02u%02u", two(today.year), two(today.month),
                  two(today.day), two(now.hour), two(now.minute), two(now.second));
    std::snprintf(created, sizeof created, "%04u-%02u-%02uT%02u:%02u:%02u", four(today.year), two(today.month),
                  two(today.day), two(now.hour), two(now.minute), two(now.second));
    const platform::Date due_date = date_after(today, sepa_settings.lead_days);
    iso_date(due_date.day, due_date.month, due_date.year, due);

    const OriginatorRecord& o = payment_block.originator;
    SepaParty originator{};
    char name[sizeof o.name];
    copy_field(name, o.name, sizeof o.name);
    if (!sepa_text(name, SEPA_NAME_LENGTH, originator.name, sizeof originator.name))
        add_problem(problems, "Auftraggeber: Name fehlt"_cp);
    char account[sizeof o.account_number], bank_code[sizeof o.bank_code];
    copy_field(account, o.account_number, sizeof o.account_number);
    copy_field(bank_code, o.bank_code, sizeof o.bank_code);
    if (!resolve_account(account, bank_code, originator))
        add_problem(problems, "Auftraggeber: keine gültige IBAN (Konto-Nr., BLZ)"_cp);

    start_message(sepa_credits, KIND_CREDIT, block, stamp, created, due, originator);
    start_message(sepa_debits, KIND_DEBIT, block, stamp, created, due, originator);
    const bool any_debit = [] {
        for (int i = 0; i <= payment_block.save_index && i < SLOT_COUNT; ++i)
            if (payment_block.slots[i].kind == KIND_DEBIT) return true;
        return false;
    }();
    if (any_debit && !sepa_settings.creditor_id[0])
        add_problem(problems, "Gläubiger-ID fehlt (Optionen, SEPA)"_cp);
    else if (any_debit && !creditor_id_valid(sepa_settings.creditor_id))
        add_problem(problems, "Gläubiger-ID ungültig (Optionen, SEPA)"_cp);

    for (int i = 0; i <= payment_block.save_index && i < SLOT_COUNT; ++i) {
        const PaymentRecord& p = payment_block.slots[i];
        char label[32];
        payment_label(i, p, label);
        if (p.kind != KIND_CREDIT && p.kind != KIND_DEBIT) {
            add_problem(problems, "%s: unbekannte Zahlungsart"_cp, label);
            continue;
        }
        SepaMessage& m = p.kind == KIND_DEBIT ? sepa_debits : sepa_credits;
        SepaPayment& s = m.payments[m.count];
        s = SepaPayment{};
        s.slot = i;
        s.sequence = SEQUENCE_NONE;
        bool ok = true;
        if (!payment_cents(p.amount, sizeof p.amount, amounts_in_euro(), s.cents) || s.cents <= 0) {
            add_problem(problems, "%s: Betrag ungültig"_cp, label);
            ok = false;
        }
        copy_field(name, p.name, sizeof p.name);
        if (!sepa_text(name, SEPA_NAME_LENGTH, s.party.name, sizeof s.party.name)) {
            add_problem(problems, "%s: Name fehlt"_cp, label);
            ok = false;
        }
        copy_field(account, p.account_number, sizeof p.account_number);
        copy_field(bank_code, p.bank_code, sizeof p.bank_code);
        if (!resolve_account(account, bank_code, s.party)) {
            add_problem(problems, "%s: keine gültige IBAN"_cp, label);
            ok = false;
        }
        if (p.kind == KIND_DEBIT) {
            const int at = find_mandate(account, bank_code);
            const Mandate* mandate = at >= 0 && mandate_table[at].reference[0] ? &mandate_table[at] : nullptr;
            if (!mandate) {
                add_problem(problems, "%s: kein Mandat"_cp, label);
                ok = false;
            } else if (date_after_other(mandate->signed_day, mandate->signed_month, mandate->signed_year, today)) {
                add_problem(problems, "%s: Mandat nach heute unterschrieben"_cp, label);
                ok = false;
            } else {
                std::memcpy(s.mandate_reference, mandate->reference, sizeof s.mandate_reference);
                iso_date(mandate->signed_day, mandate->signed_month, mandate->signed_year, s.mandate_signed);
                s.sequence = mandate->sequence;
            }
        }
        std::snprintf(s.end_to_end_id, sizeof s.end_to_end_id, "%s-%d", block, i + 1);
        sepa_remittance(p.purpose, s.remittance, sizeof s.remittance);
        if (ok) ++m.count;
    }
    return problems.count == 0;
}

void transfer_sepa() {
    SepaProblems problems;
    if (!build_sepa_messages(dos::get_date(), dos::get_time(), problems)) {
        show_problems(problems);
        return;
    }
    if (MessageBox(17, 12, 3, BUTTONS_OK_CANCEL, "Überweisen"_cp, "Diskette für Kreditinstitut einlegen!"_cp) != 1)
        return;
    if (settings.drive != 1 && settings.drive != 2) fatal_error(20, 10, FATAL_INTERNAL);

    // The temporary files of transfers that were cut off go first.
    for (const char* prefix : FILE_PREFIXES) {
        char pattern[48];
        std::snprintf(pattern, sizeof pattern, "%c:\\%s*.xml", settings.drive == 2 ? 'B' : 'A', prefix);
        dos::remove_stale_temporaries(pattern);
    }
    char written[2][64];
    int files = 0;
    std::string document;
    for (const SepaMessage* m : {&sepa_credits, &sepa_debits}) {
        if (m->count == 0) continue;
        sepa_file_path(m->kind, settings.drive, written[files], int(sizeof written[files]));
        write_sepa_document(*m, document);
        dos::FileWriter writer;
        if (!writer.create(written[files])) {
            remove_files(written, files);
            report_file_error(FILE_ERROR_CREATE);
            return;
        }
        if (!writer.write(document.data(), document.size()) || !writer.commit()) {
            writer.abort();
            remove_files(written, files);
            report_file_error(FILE_ERROR_DISKETTE_FULL);
            return;
        }
        ++files;
    }

    // Read back what reached the drive: the same count and sum as the block, or nothing stays.
    for (int f = 0; f < files; ++f) {
        const std::int16_t kind = std::strstr(written[f], FILE_PREFIXES[1]) ? KIND_DEBIT : KIND_CREDIT;
        if (sepa_file_written) sepa_file_written(written[f]);
        SepaFileTotals read{};
        int count = 0;
        std::int64_t cents = 0;
        block_totals(kind, count, cents);
        if (!check_sepa_file(written[f], sepa_namespace(kind, sepa_settings.version), read) ||
            read.count != count || read.cents != cents) {
            remove_files(written, files);
            MessageBox(13, 12, 4, BUTTONS_OK, "Fehler",
                       "SEPA-Datei beim Nachlesen fehlerhaft: gelöscht!"_cp);
            return;
        }
    }
    for (int f = 0; f < files; ++f) announce_result(std::string("SEPA-Datei ") + written[f] + " geschrieben");
    print_sepa_list(sepa_credits, sepa_debits);
}
