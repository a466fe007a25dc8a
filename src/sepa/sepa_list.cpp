/*
 * Prints the list from finished messages: print_sepa_list opens the printout, print_message writes
 * the head and the payments of one message, and end_printout closes it. Each step returns 0 on
 * failure or when the user gives up, and that ends the printing early. The DM sum is read from
 * payment_block through the slots noted in the messages, so the block must not change between
 * building and printing.
 */
#include "sepa/sepa_list.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "output/printer_output.h"
#include "platform/cp437.h"
#include "sepa/sepa_amounts.h"
#include "sepa/sepa_export.h"
#include "settings/sepa_settings.h"
#include "settings/settings.h"

namespace {

// Payments on one page; the head of the message comes on top of these on its first page.
constexpr int ENTRIES_PER_PAGE = 50;

// The part after the last colon, so "urn:a:b" gives "b". The namespace must contain a colon.
const char* schema_name(const SepaMessage& m) {
    const char* ns = sepa_namespace(m.kind, m.version);
    return std::strrchr(ns, ':') + 1;
}

// "2025-03-10" as "10.03.2025".
void german_date(const char* iso, char (&out)[11]) {
    // The precisions cut each part out by position, so a created stamp with a time behind the date
    // works as well.
    std::snprintf(out, sizeof out, "%.2s.%.2s.%.4s", iso + 8, iso + 5, iso);
}

// The block's DM sum of the payments of a message (the amounts as typed, before conversion).
std::int64_t block_pfennigs(const SepaMessage& m) {
    std::int64_t sum = 0;
    for (int i = 0; i < m.count; ++i) {
        const PaymentRecord& p = payment_block.slots[m.payments[i].slot];
        std::int64_t h = 0;
        if (amount_hundredths(p.amount, sizeof p.amount, h)) sum += h;
    }
    return sum;
}

int print_message(const SepaMessage& m) {
    char path[64], iban[IBAN_GROUPED_SIZE], due[11], sum[24];
    sepa_file_path(m.kind, settings.drive, path, int(sizeof path));
    grouped_iban(m.originator.iban, iban);
    german_date(m.due_date, due);
    format_cents(sepa_control_sum(m), sum, sizeof sum);
    const bool debits = m.kind == KIND_DEBIT;
    // The chain stops at the first line that fails. The file name is the path without drive and
    // backslash.
    if (!print_line("%s", "\n\r") ||
        !print_line("  Datei:             %s (%s)\n\r", std::strchr(path, '\\') + 1, schema_name(m)) ||
        !print_line("  Nachricht:         %s\n\r", m.message_id) ||
        !print_line(debits ? "  Empfänger:         %s\n\r"_cp : "  Auftraggeber:      %s\n\r", m.originator.name) ||
        !print_line("  IBAN:              %s\n\r", iban) ||
        (m.originator.bic[0] && !print_line("  BIC:               %s\n\r", m.originator.bic)) ||
        (debits && !print_line("  Gläubiger-ID:      %s (%s)\n\r"_cp, m.creditor_id,
                               m.debit_kind == DEBIT_B2B ? "B2B" : "CORE")) ||
        !print_line(debits ? "  Fälligkeit:        %s\n\r"_cp : "  Ausführung:        %s\n\r"_cp, due) ||
        !print_line("  Anzahl Zahlungen:  %13d\n\r", m.count) ||
        !print_line("  Kontrollsumme EUR: %13s\n\r", sum))
        return 0;
    // Rounding each payment can move the euro sum away from the converted DM sum: five payments of
    // 1,00 DM give 5 x 0,51 = 2,55 EUR, but 5,00 DM in one piece would be 2,56.
    if (!amounts_in_euro()) {
        char dm[24];
        format_cents(block_pfennigs(m), dm, sizeof dm);
        if (!print_line("  Summe DM:          %13s  (1 EUR = 1,95583 DM, je Zahlung gerundet)\n\r", dm))
            return 0;
    }
    if (!print_line("%s", "\n\r") ||
        !print_line("  %-3s %-25s %-27s %13s\n\r", "Nr.", "Name", "IBAN", "Betrag EUR") ||
        !print_line("  %s\n\r", "------------------------------------------------------------------------"))
        return 0;
    for (int i = 0; i < m.count; ++i) {
        const SepaPayment& p = m.payments[i];
        // Tested before an entry, so exactly 50 payments cause no empty page; 120 change pages
        // before the 51st and the 101st. Character 12 is the form feed.
        if (i > 0 && i % ENTRIES_PER_PAGE == 0 &&
            (!print_line("%c\r", 12) || !paper_prompt(settings.manual_feed) || !print_line("%s", "\n\n\n\r")))
            return 0;
        char amount[24];
        format_cents(p.cents, amount, sizeof amount);
        grouped_iban(p.party.iban, iban);
        if (!print_line("  %3d %-25.25s %-27s %13s\n\r", p.slot + 1, p.party.name, iban, amount)) return 0;
    }
    return print_line("%c\r", 12);
}

}  // namespace

int print_sepa_list(const SepaMessage& credits, const SepaMessage& debits) {
    // Giving up here returns before begin_printout, so there is no printout to end. After
    // begin_printout each path runs through end_printout.
    if (!paper_prompt(settings.manual_feed)) return 0;
    margin = settings.pitch == 0 ? 6 : settings.pitch == 1 ? 15 : 0;
    begin_printout("SEPA-Begleitliste", settings.pitch);
    char created[11];
    german_date((credits.count > 0 ? credits : debits).created, created);
    bool sent = print_line("\n\r  SEPA-Begleitliste vom %s\n\r", created);
    if (sent && credits.count > 0) sent = print_message(credits);
    // The first page was already asked for at the top, so the prompt is needed here just when the
    // credits came before.
    if (sent && debits.count > 0) {
        // The debits' file on a page of its own.
        sent = (credits.count == 0 || paper_prompt(settings.manual_feed)) && print_message(debits);
    }
    return end_printout(sent);
}
