// A block of 280 payments for the export and the reader: credits and debits in turn, umlauts,
// texts that fill the form's fields, first characters a spreadsheet would take for a formula,
// every text key, mandates, a foreign IBAN; each with its IBAN and BIC as the export names them.
#pragma once

#include <cstdio>
#include <cstring>
#include <vector>

#include "bank_codes/iban.h"
#include "block/payment_block.h"
#include "master_data/mandates.h"
#include "platform/cp437.h"
#include "tests/support/record_text.h"

namespace csv_fixtures {

struct Block {
    std::vector<PaymentRecord> payments;
    std::vector<Mandate> sepa;
};

inline Block block_of_280() {
    using test_support::set;
    Block b;
    const char* codes[] = {"37040044", "50010517", "10000000", "70150000"};
    const char* bics[] = {"COBADEFFXXX", "INGDDEFFXXX", "MARKDEF1100", ""};
    for (int i = 0; i < SLOT_COUNT; ++i) {
        PaymentRecord r{};
        const bool debit = i % 2 == 1;
        clear_payment(r, debit ? KIND_DEBIT : KIND_CREDIT,
                      std::int16_t(debit ? (i % 4 == 1 ? 4 : 5) : (i % 4 == 0 ? 51 : 53)));
        std::snprintf(r.name, sizeof r.name, "%s %d", i % 3 ? "Müller & Söhne"_cp : "-Ärztekammer Süd"_cp, i);
        set(r.place, i % 5 ? "80331 München"_cp : "10115 Berlin-Mitte 2");
        std::snprintf(r.account_number, sizeof r.account_number, i % 7 ? "%d" : "00%d", 12345 + i * 37);
        set(r.bank_code, codes[i % 4]);
        set(r.bank_name, i % 2 ? "Commerzbank Köln-Ehrenfeld"_cp : "");
        std::snprintf(r.amount, sizeof r.amount, "%d,%02d", 1 + (i * 7919) % 1000000, i % 100);
        set(r.purpose[0], i % 6 ? "Rechnung 4711/95 vom 1.3.95" : "+Zuschlag für März"_cp);
        set(r.purpose[1], i % 4 ? "Kundennummer 0815 Größe XL"_cp : "");
        set(r.purpose[2], i % 8 ? "Danke ß 1234567890"_cp : "");
        Mandate m{};
        m.sequence = SEQUENCE_NONE;
        SepaAccount account{};
        sepa_account(r.account_number, r.bank_code, account);
        std::memcpy(m.iban, account.iban, sizeof account.iban);
        set(m.bic, bics[i % 4]);
        if (i == 10) {
            set(m.iban, "AT611904300234573201");
            set(m.bic, "BKAUATWWXXX");
        }
        if (debit) {
            std::snprintf(m.reference, sizeof m.reference, "MITGLIED-%04d", i);
            m.signed_day = std::int16_t(1 + i % 28);
            m.signed_month = std::int16_t(1 + i % 12);
            m.signed_year = 2024;
            m.sequence = std::int16_t(i % 4);
        }
        b.payments.push_back(r);
        b.sepa.push_back(m);
    }
    return b;
}

}  // namespace csv_fixtures
