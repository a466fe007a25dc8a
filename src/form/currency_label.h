// The currency beside the amount field: the picture prints "DM"; with amounts in euro the form
// shows "EUR" there in the same lettering. The table is drawn by the form picture's generator.
#pragma once

#include <cstdint>

struct CurrencyLabels {
    std::int16_t left, top, width, height;  // the box both labels fit in, screen pixels
    std::uint32_t rows[2][16];              // [0] "DM", [1] "EUR"; bit 31 is the leftmost pixel
};

extern const CurrencyLabels CURRENCY_LABELS;

// Draws the label of the currency the settings name into the picture (the pointer hidden).
void show_currency_label();
