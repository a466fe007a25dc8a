/*
 * Prints the payments of one kind as a paged list with a total. A first pass over the slots finds
 * out whether there is anything to print; a second one prints each match and adds up its amount.
 * The steps pass on 1 or 0, and the first 0 stops the list, so that its printout is abandoned.
 */
#include "output/payment_list.h"

#include <cstdio>
#include <cstring>

#include "block/payment_block.h"
#include "output/dtaus_writer.h"
#include "output/printer_output.h"
#include "settings/sepa_settings.h"
#include "settings/settings.h"
#include "ui/fatal_error.h"

namespace {

// A record field up to its terminator, never past the field.
template <std::size_t N>
int field_length(const char (&field)[N]) {
    // At most N - 1, so as a "%.*s" precision it keeps an unterminated field from being read past
    // its end.
    return static_cast<int>(strnlen(field, N - 1));
}

// The printed number is the slot's, not the list's: credits in slots 0 and 2 appear as 1 and 3.
int print_entry(int index, const PaymentRecord& slot) {
    char entry[64];
    std::snprintf(entry, sizeof entry, "%.*s, %.*s", field_length(slot.name), slot.name,
                  field_length(slot.place), slot.place);
    if (!print_line("%s", "\n\r")) return 0;
    // In euro the currency takes one column of the amount's: the amounts stay right-aligned.
    const bool euro = amounts_in_euro();
    if (!print_line(euro ? "%3d %-50s EUR%13.*s\n\r" : "%3d %-50s DM%14.*s\n\r", index + 1, entry,
                    field_length(slot.amount), slot.amount))
        return 0;
    const int p0 = field_length(slot.purpose[0]);
    // Held in hundredths: 12345 prints as 123.45.
    if (slot.gross_amount > 0.0) {
        if (!print_line("    %-27.*s %s %0.2lf\n\r", p0, slot.purpose[0], currency_name(), slot.gross_amount * 0.01))
            return 0;
    } else if (!print_line("    %-27.*s\n\r", p0, slot.purpose[0])) {
        return 0;
    }
    return print_line("    %-27.*s\n\r", field_length(slot.purpose[1]), slot.purpose[1]) &&
           print_line("    %-22.*s\n\r", field_length(slot.purpose[2]), slot.purpose[2]);
}

// Everything after the first paper prompt: the heading, the pages and the total.
int print_list_pages(std::int16_t kind) {
    const OriginatorRecord& o = payment_block.originator;
    if (!print_line("%s", "\n\r") ||
        !print_line("  %.*s  %.*s  %.*s\n\r", field_length(o.bank_name), o.bank_name,
                    field_length(o.account_number), o.account_number, field_length(o.name), o.name) ||
        !print_line(kind == KIND_CREDIT ? "  Gutschriften  DTA-Referenz-Nr: %s (%s)\n\r"
                                        : "  Lastschriften  DTA-Referenz-Nr: %s (%s)\n\r",
                    payment_block.reference_number, payment_block.block_title))
        return 0;

    double list_total = 0.0;
    int n = 0;
    for (int i = 0; i <= payment_block.save_index && i < SLOT_COUNT; ++i) {
        const PaymentRecord& slot = payment_block.slots[i];
        if (slot.kind != kind) continue;
        // n counts printed entries, not slots, so the break comes before the 12th, the 23rd and so
        // on.
        if (n > 0 && n % PAYMENTS_PER_PAGE == 0) {
            // A new page: the heading is not repeated.
            if (!print_line("%c\r", 12) || !paper_prompt(settings.manual_feed) ||
                !print_line("%s", "\n\n\n\r"))
                return 0;
        }
        if (!print_entry(i, slot)) return 0;
        double pfennigs = 0.0;
        if (!dtaus_amount_pfennigs(slot.amount, pfennigs)) fatal_error(20, 10, FATAL_INTERNAL);
        // Summed in whole pfennigs and scaled only for printing, so no rounding errors build up.
        list_total += pfennigs;
        ++n;
    }

    // Rule and total end in column 71 after the margin, like the amounts: 61 + 10 and 17 + 38 +
    // 16.
    return print_line("%61s----------\n\r", "") &&
           print_line(amounts_in_euro() ? "    Gesamtbetrag:%38sEUR%13.2lf\n\r" : "    Gesamtbetrag:%38sDM%14.2lf\n\r", "",
                      list_total * 0.01) &&
           print_line("%c\r", 12);
}

}  // namespace

int print_payment_list(std::int16_t kind) {
    bool any = false;
    for (int i = 0; i <= payment_block.save_index && i < SLOT_COUNT; ++i)
        if (payment_block.slots[i].kind == kind) any = true;
    if (!any) return 1;

    // Asked before the printout begins, so a cancel here leaves nothing to abandon.
    if (!paper_prompt(settings.manual_feed)) return 0;
    margin = settings.pitch == 0 ? 6 : settings.pitch == 1 ? 15 : 0;
    // The pages of one list are one printout.
    begin_printout("Zahlungsliste", settings.pitch);
    // Reached after a failure too: the 0 makes end_printout abandon the job.
    return end_printout(print_list_pages(kind));
}

void print_payment_lists() {
    print_payment_list(KIND_CREDIT);
    print_payment_list(KIND_DEBIT);
}
