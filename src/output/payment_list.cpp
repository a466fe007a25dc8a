/*
 * Turns the payments of one kind in a block into formatted pages and sends them to the printer.
 * The page builder only reads the block it is given and reports an amount without a comma through
 * a flag. The printing function runs it on the open block and deals with an empty list or a
 * damaged amount before it asks for paper, sets the margin and starts the printout.
 */
#include "output/payment_list.h"

#include <cstdio>
#include <cstring>

#include "output/dtaus_writer.h"
#include "settings/sepa_settings.h"
#include "settings/settings.h"
#include "ui/fatal_error.h"

namespace {

// A record field up to its terminator, never past the field.
template <std::size_t N>
int field_length(const char (&field)[N]) {
    // At most N - 1, so a field filled to its last byte loses that byte. The results serve as %.*s
    // precisions, which keep an unterminated text inside its field.
    return static_cast<int>(strnlen(field, N - 1));
}

void add_entry(PrintPage& page, int index, const PaymentRecord& slot, bool euro) {
    char entry[64];
    std::snprintf(entry, sizeof entry, "%.*s, %.*s", field_length(slot.name), slot.name,
                  field_length(slot.place), slot.place);
    add_print_line(page, "%s", "\n\r");
    // In euro the currency takes one column of the amount's: the amounts stay right-aligned.
    add_print_line(page, euro ? "%3d %-50s EUR%13.*s\n\r" : "%3d %-50s DM%14.*s\n\r", index + 1, entry,
                   field_length(slot.amount), slot.amount);
    const int p0 = field_length(slot.purpose[0]);
    // gross_amount is in hundredths: 12345 prints as 123.45. At 0 the line holds the purpose
    // alone.
    if (slot.gross_amount > 0.0)
        add_print_line(page, "    %-27.*s %s %0.2lf\n\r", p0, slot.purpose[0], euro ? "EUR" : "DM",
                       slot.gross_amount * 0.01);
    else
        add_print_line(page, "    %-27.*s\n\r", p0, slot.purpose[0]);
    add_print_line(page, "    %-27.*s\n\r", field_length(slot.purpose[1]), slot.purpose[1]);
    add_print_line(page, "    %-22.*s\n\r", field_length(slot.purpose[2]), slot.purpose[2]);
}

}  // namespace

Printout payment_list(const PaymentBlock& block, std::int16_t kind, bool euro, bool* damaged) {
    Printout list;
    if (damaged) *damaged = false;
    const int last = last_payment_slot(block);
    double list_total = 0.0;
    // Counts the payments of this kind for the page breaks, while the printed number comes from
    // the slot: credits in slots 0 and 2 are numbered 1 and 3.
    int n = 0;
    for (int i = 0; i <= last; ++i) {
        const PaymentRecord& slot = block.slots[i];
        if (slot.kind != kind) continue;
        if (n == 0) {
            const OriginatorRecord& o = block.originator;
            PrintPage& first = list.emplace_back();
            add_print_line(first, "%s", "\n\r");
            add_print_line(first, "  %.*s  %.*s  %.*s\n\r", field_length(o.bank_name), o.bank_name,
                           field_length(o.account_number), o.account_number, field_length(o.name), o.name);
            add_print_line(first,
                           kind == KIND_CREDIT ? "  Gutschriften  DTA-Referenz-Nr: %s (%s)\n\r"
                                               : "  Lastschriften  DTA-Referenz-Nr: %s (%s)\n\r",
                           block.reference_number, block.block_title);
        } else if (n % PAYMENTS_PER_PAGE == 0) {
            // A new page: the heading is not repeated.
            add_print_line(list.back(), "%c\r", 12);
            add_print_line(list.emplace_back(), "%s", "\n\n\n\r");
        }
        add_entry(list.back(), i, slot, euro);
        double pfennigs = 0.0;
        if (!dtaus_amount_pfennigs(slot.amount, pfennigs) && damaged) *damaged = true;
        // The sum stays in hundredths until the total line: 1234,56 adds 123456.
        list_total += pfennigs;
        // n is 11 when the twelfth payment comes, and that one opens page two; exactly eleven
        // payments leave the total on page one.
        ++n;
    }
    // Without a payment there is no page, and list.back() below needs one.
    if (n == 0) return list;
    PrintPage& end = list.back();
    add_print_line(end, "%61s----------\n\r", "");
    add_print_line(end, euro ? "    Gesamtbetrag:%38sEUR%13.2lf\n\r" : "    Gesamtbetrag:%38sDM%14.2lf\n\r", "",
                   list_total * 0.01);
    add_print_line(end, "%c\r", 12);
    return list;
}

int list_margin(int pitch) { return pitch == 0 ? 6 : pitch == 1 ? 15 : 0; }

int print_payment_list(std::int16_t kind) {
    bool damaged = false;
    const Printout list = payment_list(payment_block, kind, amounts_in_euro(), &damaged);
    if (list.empty()) return 1;
    // Only a damaged block holds an amount without its comma; none is ever loaded.
    if (damaged) fatal_error(20, 10, FATAL_INTERNAL);

    // A cancel here comes before begin_printout, so there is no printout to end.
    if (!paper_prompt(settings.manual_feed)) return 0;
    margin = std::int16_t(list_margin(settings.pitch));
    // The pages of one list are one printout.
    begin_printout("Zahlungsliste", settings.pitch,
                   kind == KIND_CREDIT ? payment_list_links.credit_codes : nullptr);
    // The last argument is false because the prompt for the first page was shown above; later
    // pages still get theirs.
    return end_printout(print_pages(list, settings.manual_feed, false));
}

void print_payment_lists() {
    print_payment_list(KIND_CREDIT);
    print_payment_list(KIND_DEBIT);
}
