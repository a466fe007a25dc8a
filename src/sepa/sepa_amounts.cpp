#include "sepa/sepa_amounts.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

// Whole marks or euro of a stored amount have at most 8 digits; a few more still convert
// exactly (the product stays far below 2^63), anything longer is damaged.
constexpr std::size_t MAX_WHOLE_DIGITS = 12;

}  // namespace

bool amount_hundredths(const char* amount, std::size_t size, std::int64_t& hundredths) {
    const std::size_t length = strnlen(amount, size);
    const char* comma = static_cast<const char*>(std::memchr(amount, ',', length));
    if (!comma) return false;
    const std::size_t whole = std::size_t(comma - amount);
    if (whole > MAX_WHOLE_DIGITS || length != whole + 3) return false;
    std::int64_t value = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (i == whole) continue;
        if (amount[i] < '0' || amount[i] > '9') return false;
        value = value * 10 + (amount[i] - '0');
    }
    hundredths = value;
    return true;
}

std::int64_t dm_to_euro_cents(std::int64_t pfennigs) {
    const std::int64_t scaled = pfennigs * 100000;
    const std::int64_t magnitude = scaled < 0 ? -scaled : scaled;
    // Half away from zero: add half the divisor to the magnitude before dividing.
    const std::int64_t cents = (2 * magnitude + DM_PER_EURO_E5) / (2 * DM_PER_EURO_E5);
    return scaled < 0 ? -cents : cents;
}

bool payment_cents(const char* amount, std::size_t size, bool amounts_in_euro, std::int64_t& cents) {
    std::int64_t hundredths = 0;
    if (!amount_hundredths(amount, size, hundredths)) return false;
    cents = amounts_in_euro ? hundredths : dm_to_euro_cents(hundredths);
    return true;
}

void format_cents(std::int64_t cents, char* out, std::size_t size) {
    const char* sign = cents < 0 ? "-" : "";
    const std::int64_t magnitude = cents < 0 ? -cents : cents;
    std::snprintf(out, size, "%s%" PRId64 ".%02" PRId64, sign, magnitude / 100, magnitude % 100);
}
