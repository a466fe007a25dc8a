// The bank information file "Banken.BLZ", read whole at start: for each listed bank code the
// bank's short name, place, BIC, check-digit method, deletion mark and successor. Missing or
// damaged, it holds nothing, and whatever it would tell is left out (one note at start).
#pragma once

#include <cstdint>

#include "layouts/bank_info_file.h"

// 1 when the file was read; 0 when it is missing or damaged in any part (nothing is then known).
int load_bank_info();
int bank_info_loaded();
void reset_bank_info();
// The note at start that the file is missing or damaged.
void show_bank_info_note();

// The record of a code; nullptr when none is known.
const BankInfoRecord* find_bank_info(std::uint32_t code);

// A text field of a record (short_name, place, bic) as a zero-terminated text without trailing
// blanks; out holds N + 1 bytes.
template <int N>
void bank_info_text(const char (&field)[N], char (&out)[N + 1]) {
    int n = 0;
    while (n < N && field[n]) ++n;
    while (n > 0 && field[n - 1] == ' ') --n;
    for (int i = 0; i < n; ++i) out[i] = field[i];
    out[n] = 0;
}
