// "Ersetzen im Verwendungszweck": replaces a text in the purpose lines of every payment of the
// block, one occurrence per line, asking before a line would be cut and, if wanted, before each
// replacement.
#pragma once

#include <cstdint>

// Kept for the whole run, offered again by the next use of the dialog.
extern char replace_search_text[28];
extern char replace_with_text[28];
extern std::int16_t replace_confirm;  // 1: each replacement is confirmed

// The command, run after settle_form answered 1: 1 when the replacement ran, 0 when cancelled.
int replace_in_purpose();

// The replacement itself over slots 0 ... save_index with the kept texts; shows the slot it
// asks about. Stops at a cancelled question; replacements made stay.
void replace_in_block();

// The line with the search_length characters at position replaced by with, cut to width.
void replace_at(char* line, int width, int position, int search_length, const char* with);
