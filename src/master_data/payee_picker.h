// Taking a payee from the master data: into the form by an abbreviation typed into its name
// field, or as an entry of the payee editor.
#pragma once

#include <cstdint>

#include "master_data/master_files.h"

// The payees found by the last search, as indices into payee_table in table order.
extern std::int16_t payee_matches[PAYEE_CAPACITY];
extern int payee_match_count;

// Fills payee_matches with every payee whose name contains the pattern, the letters a-z
// folded to upper case on both sides (umlauts are not); an empty pattern matches all. Returns
// the number of matches.
int match_payees(const char* pattern);

// The row text of a payee: name, ", ", place.
void payee_row_text(const PayeeRecord& payee, char* text, int size);

// The form's payee picker: the text of the name field is the abbreviation; one match is taken
// at once, several are offered in a list. 1 when a payee was taken into the current slot.
int pick_payee_for_form();
// Writes the payee into the current slot ("Rech. Nr." into purpose line 1), shows the slot
// again and puts the cursor at the start of the amount field.
void take_payee_into_form(int payee_index);
// The payee editor's list of all payees: the chosen index into payee_table, -1 when cancelled.
int pick_payee_for_editor();
