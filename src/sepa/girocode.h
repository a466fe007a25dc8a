// GiroCodes: a credit transfer as an EPC QR code (EPC069-12, version 002), which a banking app
// scans to make the same payment. A PDF of the credit list ends with one for each credit, eight
// to a page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "bank_codes/bank_data.h"
#include "block/payment_block.h"
#include "master_data/mandates.h"
#include "platform/pdf/printout_pdf.h"

inline constexpr int GIROCODE_NAME_LENGTH = 70;          // characters
inline constexpr int GIROCODE_REMITTANCE_LENGTH = 140;   // characters
inline constexpr std::size_t GIROCODE_MAX_BYTES = 331;   // what a version 13 code holds at level M
inline constexpr std::int64_t GIROCODE_MAX_CENTS = 99999999999;  // 999,999,999.99 EUR

// One transfer as the code holds it (UTF-8): the payee's BIC (empty: the bank finds it), name and
// IBAN, the amount in euro cents (an integer, as in the SEPA files: from payment_cents), the
// remittance text.
struct GiroCodeValues {
    std::string bic, name, iban;
    std::int64_t cents = 0;
    std::string remittance;
};

// The code's text: the lines "BCD", "002", "1" (UTF-8), "SCT", BIC, name (at most 70
// characters), IBAN, "EUR" and the amount with a point ("EUR12.50"), purpose code and structured
// reference (both empty) and the remittance (at most 140 characters), joined by line feeds and
// ending with the last line that holds something. Where the whole would pass 331 bytes the
// remittance is cut further, then the name; texts are cut at whole characters, line breaks in
// them become blanks. Empty when name or IBAN are missing or the amount is not 0.01 to
// 999999999.99.
std::string girocode_payload(const GiroCodeValues& values);

// The codes of the block's credit transfers (slots 0 ... save_index) for the credit list's PDF,
// each payment as its SEPA file takes it: IBAN and BIC from the mandate table or the bank data,
// DM amounts converted payment by payment, name and remittance in the SEPA character set. Beside
// each code its number in the block, name, IBAN, BIC and amount; a credit that cannot have one
// (no IBAN, say) is named with the reason instead. Under the heading "GiroCodes der
// Überweisungen <block title>".
pdf::Codes block_girocodes(const PaymentBlock& block, bool euro, const Mandates& mandates, const BankData& banks);

// The payment block's, with the currency of the SEPA settings, the mandates and the bank data the
// program has loaded.
pdf::Codes payment_block_girocodes();
