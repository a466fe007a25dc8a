// The cash discount ("Skontoabzug"): lowers the amount on the form by a percentage and notes the
// deduction in purpose line 3. The payment is stored the next time the form is.
#pragma once

#include <cstdint>

inline constexpr double DISCOUNT_MAX_TENTHS = 150.0;  // 15 %
inline constexpr double DISCOUNT_MIN_TENTHS = 5.0;    // 0.5 %
inline constexpr double DISCOUNT_STEP_TENTHS = 5.0;

// A discount of base pfennigs by tenths (of a percent).
struct Discount {
    std::int32_t marks, pfennigs;          // the deduction
    std::int32_t new_marks, new_pfennigs;  // what is left to pay
    char amount[24];                       // the new amount text, e.g. 120,98
    char note[21];                         // the purpose note, at most 20 characters
};
Discount compute_discount(double base, double tenths);
void discount_note(double tenths, std::int32_t marks, std::int32_t pfennigs, char out[21]);

// The base of a discount on the amount current (pfennigs) of the slot: the amount before the
// last discount while the slot's discounted amount is still the one on the form.
double discount_base(double current, int slot);

// The command; the dispatcher runs it only after validate_form accepted the form.
void cash_discount();
