/*
 * Builds the accompanying list of a SEPA export as pages of printer text and prints it. sepa_list
 * writes the heading and lets add_message append the transfers, then the debits, each as a summary
 * followed by a table of payments. The euro amounts come from the messages; the block is needed
 * for its file name and for the DM total. Building is separate from printing, so the pages can be
 * made without a printer.
 */
#include "sepa/sepa_list.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "output/payment_list.h"
#include "platform/cp437.h"
#include "sepa/sepa_amounts.h"
#include "sepa/sepa_build.h"
#include "settings/sepa_settings.h"
#include "settings/settings.h"

namespace {

// Counts payments, not lines: a message's first page carries the summary above its 50 entries.
constexpr int ENTRIES_PER_PAGE = 50;

const char* schema_name(const SepaMessage& m) {
    const char* ns = sepa_namespace(m.kind, m.version);
    // Keeps what follows the last colon, "pain.001.001.09" for the current transfers. The search
    // needs no check because each namespace sepa_namespace returns contains colons.
    return std::strrchr(ns, ':') + 1;
}

// An amount as the program writes amounts: "127,82".
void list_amount(std::int64_t cents, char (&out)[24]) {
    // The amount arrives with the decimal point the XML uses; only the list shows a comma.
    format_cents(cents, out, sizeof out);
    if (char* point = std::strchr(out, '.')) *point = ',';
}

// "2025-03-10" as "10.03.2025".
void german_date(const char* iso, char (&out)[11]) {
    // Reads fixed positions, so the text must hold at least ten characters. Anything after them is
    // ignored, which lets a time stamp pass as well: "2025-03-10T08:15:00" gives "10.03.2025".
    std::snprintf(out, sizeof out, "%.2s.%.2s.%.4s", iso + 8, iso + 5, iso);
}

// The block's DM sum of the payments of a message (the amounts as typed, before conversion).
std::int64_t block_pfennigs(const SepaMessage& m, const PaymentBlock& block) {
    // The slot leads from a message's payment back to its record in the block. A slot out of range
    // or an amount that cannot be read adds nothing.
    std::int64_t sum = 0;
    for (int i = 0; i < m.count; ++i) {
        const int slot = m.payments[i].slot;
        if (slot < 0 || slot >= SLOT_COUNT) continue;
        const PaymentRecord& p = block.slots[slot];
        std::int64_t h = 0;
        if (amount_hundredths(p.amount, sizeof p.amount, h)) sum += h;
    }
    return sum;
}

void add_message(Printout& list, const SepaMessage& m, const PaymentBlock& block, bool euro) {
    char name[64], iban[IBAN_GROUPED_SIZE], due[11], sum[24];
    sepa_file_name(m.kind, block.block_file_name, name, int(sizeof name));
    grouped_iban(m.originator.iban, iban);
    german_date(m.due_date, due);
    list_amount(sepa_control_sum(m), sum);
    const bool debits = m.kind == KIND_DEBIT;
    // Has to point at the last page of the list, so the loop below sets it anew whenever it adds a
    // page.
    PrintPage* page = &list.back();
    add_print_line(*page, "%s", "\n\r");
    add_print_line(*page, "  Datei:             %s (%s)\n\r", name, schema_name(m));
    add_print_line(*page, "  Nachricht:         %s\n\r", m.message_id);
    // Every line stays inside the page at 10 characters per inch with the margin: 71 columns.
    add_print_line(*page, debits ? "  Empfänger:         %.50s\n\r"_cp : "  Auftraggeber:      %.50s\n\r", m.originator.name);
    add_print_line(*page, "  IBAN:              %s\n\r", iban);
    if (m.originator.bic[0]) add_print_line(*page, "  BIC:               %s\n\r", m.originator.bic);
    if (debits)
        add_print_line(*page, "  Gläubiger-ID:      %s (%s)\n\r"_cp, m.creditor_id,
                       m.debit_kind == DEBIT_B2B ? "B2B" : "CORE");
    // The date the file asks for, and why it is not today + lead days when the rule moved it.
    const char* note = m.due_moved ? " (verschoben)" : m.instant ? " (Echtzeitüberweisung)"_cp : "";
    // The note gives one reason only, and a moved date comes before instant: a message with both
    // shows "(verschoben)".
    add_print_line(*page, debits ? "  Fälligkeit:        %s%s\n\r"_cp : "  Ausführung:        %s%s\n\r"_cp, due, note);
    if (debits && m.announced) add_print_line(*page, "  Vorabankündigung:  %s angekündigt\n\r"_cp, due);
    add_print_line(*page, "  Anzahl Zahlungen:  %13d\n\r", m.count);
    add_print_line(*page, "  Kontrollsumme EUR: %13s\n\r", sum);
    // Only a DM block needs the second total. Rounding each payment makes the sums differ from a
    // conversion of the total: four payments of 1,00 DM give 4 x 0,51 = 2,04 EUR, while 4,00 DM at
    // once would be 2,05.
    if (!euro) {
        char dm[24];
        list_amount(block_pfennigs(m, block), dm);
        add_print_line(*page, "  Summe DM:          %13s\n\r", dm);
        add_print_line(*page, "%s", "                     (1 EUR = 1,95583 DM, je Zahlung gerundet)\n\r");
    }
    add_print_line(*page, "%s", "\n\r");
    // The columns of 3, 24, 27 and 12 with three blanks between them make 69, and the two leading
    // blanks bring the line to the 71 allowed. A German IBAN of 22 characters in groups of four
    // fills its 27 exactly.
    add_print_line(*page, "  %-3s %-24s %-27s %12s\n\r", "Nr.", "Name", "IBAN", "Betrag EUR");
    add_print_line(*page, "  %s\n\r", "---------------------------------------------------------------------");
    for (int i = 0; i < m.count; ++i) {
        const SepaPayment& p = m.payments[i];
        // Breaks before an entry rather than after one, so exactly 50 payments leave no empty page
        // behind; the 51st, at i = 50, sends the form feed (12) and opens the next page.
        if (i > 0 && i % ENTRIES_PER_PAGE == 0) {
            add_print_line(*page, "%c\r", 12);
            page = &list.emplace_back();
            add_print_line(*page, "%s", "\n\n\n\r");
        }
        char amount[24];
        list_amount(p.cents, amount);
        grouped_iban(p.party.iban, iban);
        // Prints the payment's place in the block, counted from 1, not a running number, so the
        // numbers may have gaps. Longer names are cut at 24 characters to keep the columns
        // aligned.
        add_print_line(*page, "  %3d %-24.24s %-27s %12s\n\r", p.slot + 1, p.party.name, iban, amount);
    }
    add_print_line(*page, "%c\r", 12);
}

}  // namespace

Printout sepa_list(const SepaMessage& credits, const SepaMessage& debits, const PaymentBlock& block, bool euro) {
    Printout list(1);
    char created[11];
    // Takes the date from the transfers, or from the debits when there are no transfers.
    german_date((credits.count > 0 ? credits : debits).created, created);
    add_print_line(list.back(), "\n\r  SEPA-Begleitliste vom %s\n\r", created);
    if (credits.count > 0) add_message(list, credits, block, euro);
    if (debits.count > 0) {
        // The debits' file on a page of its own.
        if (credits.count > 0) list.emplace_back();
        add_message(list, debits, block, euro);
    }
    return list;
}

// The messages refer to payments by slot, so the loaded block must still be the one they were
// built from.
int print_sepa_list(const SepaMessage& credits, const SepaMessage& debits) {
    return print_sepa_list(credits, debits, payment_block, amounts_in_euro() != 0);
}

int print_sepa_list(const SepaMessage& credits, const SepaMessage& debits, const PaymentBlock& block, bool euro) {
    const Printout list = sepa_list(credits, debits, block, euro);
    // Declining the prompt returns 0 before the margin is changed or a printout begun.
    if (!paper_prompt(settings.manual_feed)) return 0;
    margin = std::int16_t(list_margin(settings.pitch));
    begin_printout("SEPA-Begleitliste", settings.pitch);
    return end_printout(print_pages(list, settings.manual_feed, false));
}
