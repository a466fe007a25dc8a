/*
 * Lets the user choose one of the stored originators for the payment block and makes the choice
 * the new default, in memory and on disk. The column widths are measured over the whole table
 * first and reach the row callback through the list's context. The result is 1 when an originator
 * was taken, otherwise 0.
 */
#include "master_data/originator_picker.h"

#include <cstdio>
#include <cstring>

#include "block/payment_block.h"
#include "form/form_layout.h"
#include "master_data/list_picker.h"
#include "master_data/master_files.h"
#include "platform/cp437.h"

namespace {

// The column widths over all stored originators.
struct Columns {
    int bank, account;
};

// At most size - 1, even when the field has no terminator.
int field_length(const char* field, std::size_t size) { return int(strnlen(field, size - 1)); }

void originator_row(int entry, char* text, void* context) {
    const Columns& c = *static_cast<const Columns*>(context);
    originator_row_text(originator_table[entry], c.bank, c.account, text, LIST_TEXT_SIZE);
}

}  // namespace

void originator_row_text(const OriginatorRecord& o, int bank_width, int account_width, char* text,
                         int size) {
    // Width pads and precision cuts: with a widest bank name of 12, each name fills 14 cells, two
    // of them the gap.
    std::snprintf(text, std::size_t(size), "%-*.*s%-*.*s%.*s", bank_width + 2,
                  field_length(o.bank_name, sizeof o.bank_name), o.bank_name, account_width + 2,
                  field_length(o.account_number, sizeof o.account_number), o.account_number,
                  field_length(o.name, sizeof o.name), o.name);
}

void take_originator(int index) {
    // The default must be set before the save, which writes that variable. The index is not
    // checked here.
    payment_block.originator = originator_table[index];
    default_originator = originator_table[index];
    save_default_originator();
    show_originator();
}

int pick_originator() {
    const int last = originator_last < ORIGINATOR_CAPACITY ? originator_last : ORIGINATOR_CAPACITY - 1;
    if (last < 0) return 0;
    // With a single originator there is nothing to choose, so no list opens.
    if (last == 0) {
        take_originator(0);
        return 1;
    }
    Columns columns{0, 0};
    for (int i = 0; i <= last; ++i) {
        const OriginatorRecord& o = originator_table[i];
        const int b = field_length(o.bank_name, sizeof o.bank_name);
        const int k = field_length(o.account_number, sizeof o.account_number);
        if (b > columns.bank) columns.bank = b;
        if (k > columns.account) columns.account = k;
    }
    const char* title = payment_block.entry_kind == KIND_DEBIT ? "Auswahl des Empfängers"_cp
                                                               : "Auswahl des Auftraggebers";
    ListPicker list{LIST_ORIGINATORS, title, last + 1, originator_row, nullptr, &columns};
    const int chosen = run_list_picker(list);
    if (chosen < 0) return 0;
    take_originator(chosen);
    return 1;
}
