// The credit transfer form and the direct debit form share one picture: the mode remaps the
// palette entries of the labels that belong to only one of them, and the form shows its text key.
#pragma once

#include <cstdint>

inline constexpr std::int16_t DEBIT_TEXT_KEY = 5;

// reset_key 1 also gives the form the mode's default text key (51 or 5).
void set_credit_mode(int reset_key);
void set_debit_mode(int reset_key);
// entry_text_key as two digits in its box.
void show_text_key();
