#include "search/block_overview.h"

#include <cstdio>
#include <cstring>

#include "block/payment_block.h"
#include "master_data/list_picker.h"
#include "platform/cp437.h"

namespace {

constexpr char INVOICE_PREFIX[] = "Rech. Nr.";
constexpr int INVOICE_PREFIX_LENGTH = 9;

// The column widths over the listed slots.
struct Columns {
    int last;
    int name, invoice, amount;
};

int text_length(const char* field, std::size_t size) { return int(strnlen(field, size - 1)); }

void overview_row(int entry, char* text, void* context) {
    const Columns& c = *static_cast<const Columns*>(context);
    const PaymentRecord& slot = payment_block.slots[entry];
    char number[8];
    format_entry_number(entry + 1, c.last, number, sizeof number);
    std::snprintf(text, LIST_TEXT_SIZE, "%s%-*.*s%-*s%*.*s%s", number, c.name + 2,
                  text_length(slot.name, sizeof slot.name), slot.name, c.invoice + 2,
                  invoice_text(slot.purpose[0]), c.amount, text_length(slot.amount, sizeof slot.amount),
                  slot.amount, slot.kind == KIND_DEBIT ? "-" : "");
}

}  // namespace

const char* invoice_text(const char* purpose0) {
    if (std::strncmp(purpose0, INVOICE_PREFIX, INVOICE_PREFIX_LENGTH) != 0) return purpose0;
    const char* rest = purpose0 + INVOICE_PREFIX_LENGTH;
    while (*rest == ' ') ++rest;
    return rest;
}

int entry_number_width(int last) { return last <= 8 ? 2 : last > 98 ? 4 : 3; }

void format_entry_number(int number, int last, char* out, int size) {
    if (last <= 8) std::snprintf(out, std::size_t(size), "%1d ", number);
    else if (last > 98) std::snprintf(out, std::size_t(size), "%3d ", number);
    else std::snprintf(out, std::size_t(size), "%2d ", number);
}

int show_block_overview() {
    const int last = payment_block.save_index;
    if (last < 1) return -1;
    Columns columns{last, 0, 0, 0};
    for (int i = 0; i <= last && i < SLOT_COUNT; ++i) {
        const PaymentRecord& slot = payment_block.slots[i];
        const int n = text_length(slot.name, sizeof slot.name);
        const int r = int(strnlen(invoice_text(slot.purpose[0]), sizeof slot.purpose[0]));
        const int a = text_length(slot.amount, sizeof slot.amount);
        if (n > columns.name) columns.name = n;
        if (r > columns.invoice) columns.invoice = r;
        if (a > columns.amount) columns.amount = a;
    }
    ListPicker list{LIST_OVERVIEW, "Auswahl einer Überweisung"_cp, last + 1, overview_row, nullptr, &columns};
    return run_list_picker(list);
}
