// The overview of the current block: one row per payment with its number, name, invoice number
// and amount, to jump to a payment on the form.
#pragma once

// The chosen slot, or -1 when cancelled or when fewer than two payments (slots 0 ... save_index)
// are there to list. The caller has run settle_form, which fixes save_index.
int show_block_overview();

// The row text of slot i before the list cuts it (room for LIST_TEXT_SIZE bytes), with the
// columns measured over slots 0 ... save_index.
void overview_row_text(int slot, char* text);
