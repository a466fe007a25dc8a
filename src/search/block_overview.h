// The overview of the current block: one row per payment with its number, name, invoice number
// and amount, to jump to a payment on the form.
#pragma once

// The chosen slot, or -1 when cancelled or when fewer than two payments (slots 0 ... save_index)
// are there to list. The caller has run settle_form, which fixes save_index.
int show_block_overview();

// Shared with the search results. The invoice text of a first purpose line: behind an exact
// "Rech. Nr." what follows from its first non-blank character, otherwise the whole line.
const char* invoice_text(const char* purpose0);
// The entry numbers of a list whose last index is last: "%1d " up to 8, "%2d " up to 98,
// "%3d " above; the width counts the blank.
int entry_number_width(int last);
void format_entry_number(int number, int last, char* out, int size);
