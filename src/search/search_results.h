// The search command from end to end: the dialog, the scan, then a message, the single hit, or
// the list of hits from which payments are opened one after the other in a read-only view.
#pragma once

#include "search/archive_scan.h"

void search_command();
// The list over the hit list; returns when the user cancels it.
void show_search_results();
// The read-only view of one hit; returns when the user closes it.
void view_payment(const SearchHit& hit);

// The result list's columns, computed over all hits before it opens.
struct ResultColumns {
    int number_width;   // w: 2, 3 or 4 with its blank
    int name_width;     // N
    int invoice_width;  // R
    int amount_width;   // A
};
ResultColumns result_columns();
// The amount line of the payment view, "DM" and 12 characters: a longer amount is cut to eleven
// and "»".
void view_amount_text(const char* amount, char out[16]);
// The rest of purpose line 1 behind a leading "Rech. Nr.", or the whole line.
void invoice_text(const PaymentRecord& payment, char out[28]);
// The hit's block month, always seven characters: "03/95  ".
void block_month_text(const BlockId& block, char out[8]);
// The row of hit i before the list cuts it (room for 160 bytes).
void result_row_text(int hit, const ResultColumns& columns, char* out);
// "Überweisung vom März 95/1" or "Lastschrift vom ...".
void view_title(const SearchHit& hit, char out[48]);
