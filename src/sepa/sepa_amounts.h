// Amounts in the SEPA files: whole cents in integers. The block's amounts are DM or euro (the
// settings say which); DM amounts are converted at the fixed rate, each payment on its own.
// payment_cents is the one way from a block's amount to the cents of a SEPA file, a GiroCode or a
// pre-notification.
#pragma once

#include <cstddef>
#include <cstdint>

// 1 euro = 1.95583 DM: the rate in hundred-thousandths.
inline constexpr std::int64_t DM_PER_EURO_E5 = 195583;

// A stored amount text ("1234,56": digits, one comma, two digits) in hundredths; false for
// anything else.
bool amount_hundredths(const char* amount, std::size_t size, std::int64_t& hundredths);
// Pfennigs to cents: pfennigs x 100000 / 195583, rounded to the cent, half away from zero,
// computed exactly in integers.
std::int64_t dm_to_euro_cents(std::int64_t pfennigs);
// The cents of a stored amount in the SEPA file's euro, converted when the amounts are DM.
bool payment_cents(const char* amount, std::size_t size, bool amounts_in_euro, std::int64_t& cents);
// "1234.56": the decimal form the files and the list print.
void format_cents(std::int64_t cents, char* out, std::size_t size);
