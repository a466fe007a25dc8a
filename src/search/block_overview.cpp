/*
 * Lists the payments of the block in memory in a picker and returns the chosen slot. columns_of
 * first measures the widest name, invoice text and amount; row_text then formats each row to those
 * widths, so the columns line up. The picker fetches its rows through overview_row, with the
 * measured columns as context.
 */
#include "search/block_overview.h"

#include <cstdio>
#include <cstring>

#include "block/payment_block.h"
#include "master_data/list_picker.h"
#include "platform/cp437.h"
#include "search/search_results.h"

namespace {

// The column widths over the listed slots.
struct Columns {
    // Index of the last listed slot; it sets the width of the row numbers.
    int last;
    int name, invoice, amount;
};

int text_length(const char* field, std::size_t size) { return int(strnlen(field, size - 1)); }

Columns columns_of(int last) {
    Columns c{last, 0, 0, 0};
    // The second test keeps the loop inside the slot array whatever last holds.
    for (int i = 0; i <= last && i < SLOT_COUNT; ++i) {
        const PaymentRecord& slot = payment_block.slots[i];
        char invoice[28];
        invoice_text(slot, invoice);
        const int n = text_length(slot.name, sizeof slot.name);
        const int r = int(std::strlen(invoice));
        const int a = text_length(slot.amount, sizeof slot.amount);
        if (n > c.name) c.name = n;
        if (r > c.invoice) c.invoice = r;
        if (a > c.amount) c.amount = a;
    }
    return c;
}

// The number i + 1 as "%1d " up to index 8, "%2d " up to 98, "%3d " above.
void entry_number(int number, int last, char (&out)[16]) {
    if (last <= 8) std::snprintf(out, sizeof out, "%1d ", number);
    else if (last > 98) std::snprintf(out, sizeof out, "%3d ", number);
    else std::snprintf(out, sizeof out, "%2d ", number);
}

void row_text(int entry, const Columns& c, char* text) {
    const PaymentRecord& slot = payment_block.slots[entry];
    char number[16], invoice[28];
    entry_number(entry + 1, c.last, number);
    invoice_text(slot, invoice);
    // Name and invoice are left-aligned with two blanks after the longest, the amount
    // right-aligned. The precisions bound how much of the fields is read. The debit's minus comes
    // after the amount and so does not shift it.
    std::snprintf(text, LIST_TEXT_SIZE, "%s%-*.*s%-*s%*.*s%s", number, c.name + 2,
                  text_length(slot.name, sizeof slot.name), slot.name, c.invoice + 2, invoice, c.amount,
                  text_length(slot.amount, sizeof slot.amount), slot.amount, slot.kind == KIND_DEBIT ? "-" : "");
}

void overview_row(int entry, char* text, void* context) {
    row_text(entry, *static_cast<const Columns*>(context), text);
}

}  // namespace

// Measures all slots again on each call, whereas the picker's rows share one measurement.
void overview_row_text(int slot, char* text) { row_text(slot, columns_of(payment_block.save_index), text); }

int show_block_overview() {
    const int last = payment_block.save_index;
    if (last < 1) return -1;
    Columns columns = columns_of(last);
    // The picker gets a pointer to the local columns, which stay alive until run_list_picker
    // returns.
    ListPicker list{LIST_OVERVIEW, "Auswahl einer Überweisung"_cp, last + 1, overview_row, nullptr, &columns};
    return run_list_picker(list);
}
