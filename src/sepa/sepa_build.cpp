/*
 * Sorts the payments of a block into one credit message and one debit message in a single pass,
 * collecting what is wrong instead of stopping at the first fault. build_sepa first derives the
 * ids and the originator, lets start_message fill both headers, then checks each payment and
 * counts it into its message only if it passed. Success is judged by the problem count alone, so a
 * check that fails has to go through add_problem. The label, account and creditor identifier
 * helpers also serve the pre-notifications, which thereby judge debits by the same rules.
 */
#include "sepa/sepa_build.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "bank_codes/iban.h"
#include "output/dtaus_writer.h"
#include "platform/cp437.h"
#include "sepa/debit_cycle.h"
#include "sepa/sepa_amounts.h"
#include "sepa/sepa_text.h"

namespace {

// start_message indexes this with the payment kind itself, so the order must follow the values of
// KIND_CREDIT and KIND_DEBIT; sepa_file_name instead picks its prefix by comparison.
constexpr const char* ID_KINDS[2] = {"UEB", "LAS"};

}  // namespace

void add_problem(SepaProblems& p, const char* format, ...) {
    if (p.count < SEPA_PROBLEM_LINES) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(p.lines[p.count], SEPA_PROBLEM_SIZE, format, args);
        va_end(args);
    }
    // count can thus exceed the lines stored: a loop that prints them must stop at
    // SEPA_PROBLEM_LINES as well.
    ++p.count;
}

namespace {

// The block's name as ids may hold it: "U3_95_1" becomes "U3-95-1".
void block_id(const PaymentBlock& block, char (&out)[16]) {
    record_text(block.block_file_name, out);
    // Zero bytes are left alone, so the text keeps its end.
    for (char& c : out)
        if (!sepa_character(c) && c) c = '-';
}

bool resolve_account(const SepaExportValues& v, const char* account, const char* bank_code, SepaParty& party) {
    return sepa_party_account(v.mandates, v.banks, account, bank_code, party);
}

// Parts of a date or a time as the ids and the file write them: two digits, the year four.
unsigned two(int value) { return unsigned(value) % 100u; }
// The modulo bounds the printed width whatever the date holds, so stamp and created fit their
// buffers: two(2025) is 25, four(2025) stays 2025.
unsigned four(int value) { return unsigned(value) % 10000u; }

}  // namespace

void check_creditor_id(const SepaSettings& settings, SepaProblems& problems) {
    if (!settings.creditor_id[0]) add_problem(problems, "%s", "Gläubiger-ID fehlt (Optionen, SEPA)"_cp);
    else if (!creditor_id_valid(settings.creditor_id))
        add_problem(problems, "%s", "Gläubiger-ID ungültig (Optionen, SEPA)"_cp);
}

void payment_label(int slot, const PaymentRecord& p, char (&out)[32]) {
    char name[sizeof p.name];
    record_text(p.name, name);
    if (name[0]) std::snprintf(out, sizeof out, "Nr. %d %.14s", slot + 1, name);
    else std::snprintf(out, sizeof out, "Nr. %d", slot + 1);
}

namespace {

void start_message(SepaMessage& m, std::int16_t kind, const SepaSettings& settings, const char* block,
                   const char* stamp, const char* created, const platform::Date& today, const SepaParty& originator) {
    m.kind = kind;
    m.version = settings.version;
    m.debit_kind = settings.debit_kind;
    // The instant setting applies to credits alone; a debit message made under the same settings
    // stays an ordinary one.
    m.instant = kind == KIND_CREDIT && settings.instant;
    const calendar::RequestedDate due = sepa_requested_date(kind, settings, today);
    m.due_moved = due.moved;
    // Block U3_95_1, exported on 9 March 2025 at 14:05:07 as number 3, gives
    // "ZEP-U3-95-1-UEB-250309140507-3" for its credits. The kind in the middle keeps the ids of
    // the two messages apart.
    std::snprintf(m.message_id, sizeof m.message_id, "ZEP-%s-%s-%s", block, ID_KINDS[kind], stamp);
    std::snprintf(m.payment_info_prefix, sizeof m.payment_info_prefix, "%s-%s-%s", block, ID_KINDS[kind], stamp);
    std::snprintf(m.created, sizeof m.created, "%s", created);
    calendar::iso_date(due.date, m.due_date);
    std::snprintf(m.creditor_id, sizeof m.creditor_id, "%s", settings.creditor_id);
    m.originator = originator;
    m.count = 0;
}

}  // namespace

bool sepa_party_account(const Mandates& mandates, const BankData& banks, const char* account, const char* bank_code,
                        SepaParty& party) {
    return account_iban_bic(mandates, banks, account, bank_code, party.iban, party.bic);
}

calendar::RequestedDate sepa_requested_date(std::int16_t kind, const SepaSettings& settings, const platform::Date& today) {
    int rule = settings.instant ? calendar::INSTANT_TRANSFER : calendar::CREDIT_TRANSFER;
    if (kind == KIND_DEBIT) rule = settings.debit_kind == DEBIT_B2B ? calendar::B2B_DEBIT : calendar::CORE_DEBIT;
    return calendar::requested_date(rule, today, settings.lead_days);
}

void sepa_file_name(std::int16_t kind, const char* block_file_name, char* out, int size) {
    // The length is measured within the field, so a name without a terminator is not read past its
    // end. Unlike in block_id, underscores stay.
    const int n = int(strnlen(block_file_name, sizeof PaymentBlock::block_file_name - 1));
    std::snprintf(out, std::size_t(size), "%s%.*s.xml", SEPA_FILE_PREFIXES[kind == KIND_DEBIT ? 1 : 0], n,
                  block_file_name);
}

bool build_sepa(const PaymentBlock& block, const SepaExportValues& v, SepaMessage& credits, SepaMessage& debits,
                SepaProblems& problems) {
    problems.count = 0;
    const platform::Date& today = v.today;
    const platform::Time& now = v.now;
    const bool euro = v.settings.currency == CURRENCY_EURO;
    const int last = last_payment_slot(block);
    char id[16], stamp[24], created[20];
    block_id(block, id);
    // The time to the second and the day's export number: two exports in one second differ.
    std::snprintf(stamp, sizeof stamp, "%02u%02u%02u%02u%02u%02u-%u", two(today.year), two(today.month),
                  two(today.day), two(now.hour), two(now.minute), two(now.second),
                  unsigned(v.message_number) % 10000u);
    std::snprintf(created, sizeof created, "%04u-%02u-%02uT%02u:%02u:%02u", four(today.year), two(today.month),
                  two(today.day), two(now.hour), two(now.minute), two(now.second));

    const OriginatorRecord& o = block.originator;
    SepaParty originator{};
    // This buffer and the two for account and bank code are used again for the payments.
    // record_text takes only a buffer of the field's own size, so that compiles only while both
    // records agree on the sizes.
    char name[sizeof o.name];
    record_text(o.name, name);
    if (!sepa_text(name, SEPA_NAME_LENGTH, originator.name, sizeof originator.name))
        add_problem(problems, "%s", "Auftraggeber: Name fehlt"_cp);
    char account[sizeof o.account_number], bank_code[sizeof o.bank_code];
    record_text(o.account_number, account);
    record_text(o.bank_code, bank_code);
    if (!resolve_account(v, account, bank_code, originator))
        add_problem(problems, "%s", "Auftraggeber: keine gültige IBAN (Konto-Nr., BLZ)"_cp);

    // Both headers are filled even if the block has no payment of one kind; that message then
    // keeps a count of 0.
    start_message(credits, KIND_CREDIT, v.settings, id, stamp, created, today, originator);
    start_message(debits, KIND_DEBIT, v.settings, id, stamp, created, today, originator);
    // Only a block with debits needs a creditor identifier, so one of credits alone exports
    // without it. Looking ahead here puts that line before those of the payments.
    bool any_debit = false;
    for (int i = 0; i <= last; ++i) any_debit = any_debit || block.slots[i].kind == KIND_DEBIT;
    if (any_debit) check_creditor_id(v.settings, problems);

    for (int i = 0; i <= last; ++i) {
        const PaymentRecord& p = block.slots[i];
        char label[32];
        payment_label(i, p, label);
        // Without this test an unknown kind would land among the credits, since the choice below
        // asks only for debits.
        if (p.kind != KIND_CREDIT && p.kind != KIND_DEBIT) {
            add_problem(problems, "%s: unbekannte Zahlungsart", label);
            continue;
        }
        SepaMessage& m = p.kind == KIND_DEBIT ? debits : credits;
        SepaPayment& s = m.payments[m.count];
        // The entry may still hold a refused payment, because count rises only when all checks
        // pass. If slot 1 of three credits fails, slot 2 overwrites payments[1]; s.slot then
        // remembers its place in the block.
        s = SepaPayment{};
        s.slot = i;
        s.sequence = SEQUENCE_NONE;
        bool ok = true;
        if (!payment_cents(p.amount, sizeof p.amount, euro, s.cents) || s.cents <= 0) {
            add_problem(problems, "%s: Betrag ungültig"_cp, label);
            ok = false;
        }
        record_text(p.name, name);
        if (!sepa_text(name, SEPA_NAME_LENGTH, s.party.name, sizeof s.party.name)) {
            add_problem(problems, "%s: Name fehlt", label);
            ok = false;
        }
        record_text(p.account_number, account);
        record_text(p.bank_code, bank_code);
        if (!resolve_account(v, account, bank_code, s.party)) {
            add_problem(problems, "%s: keine gültige IBAN"_cp, label);
            ok = false;
        }
        if (p.kind == KIND_DEBIT) {
            const Mandate* found = find_mandate(v.mandates, account, bank_code);
            // An entry without a reference counts as no mandate, though sepa_party_account may
            // still have taken the IBAN from it.
            const Mandate* mandate = found && found->reference[0] ? found : nullptr;
            if (!mandate) {
                add_problem(problems, "%s: kein Mandat", label);
                ok = false;
            } else if (calendar::before(today, {mandate->signed_day, mandate->signed_month, mandate->signed_year})) {
                // Only a later day is refused: a mandate signed today passes.
                add_problem(problems, "%s: Mandat nach heute unterschrieben", label);
                ok = false;
            } else {
                std::memcpy(s.mandate_reference, mandate->reference, sizeof s.mandate_reference);
                calendar::iso_date({mandate->signed_day, mandate->signed_month, mandate->signed_year}, s.mandate_signed);
                s.sequence = mandate->sequence;
            }
        }
        // Numbered by slot, not by place in the message, so it matches the "Nr." of the problem
        // lines and does not repeat across the two messages: slot 2 of U3_95_1 gives "U3-95-1-3".
        std::snprintf(s.end_to_end_id, sizeof s.end_to_end_id, "%s-%d", id, i + 1);
        sepa_remittance(p.purpose, s.remittance, sizeof s.remittance);
        if (ok) ++m.count;
    }
    // Needs the finished debits, and takes the problem list, so it has to run between the loop and
    // the final look at the count.
    check_debit_cycle(block, v, debits, problems);
    return problems.count == 0;
}
