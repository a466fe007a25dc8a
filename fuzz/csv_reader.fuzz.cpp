// The CSV reader ("CSV einlesen", zep-block import): the whole buffer as a table, its rows as
// payments and the texts it gives people. What it reads must come back from the writer: the
// table's cells written again read as the same cells, and the payments it made, written as a
// block's export, read as the same payments.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "bank_codes/iban.h"
#include "csv/csv_table.h"
#include "csv_payments/csv_payments.h"
#include "settings/sepa_settings.h"

namespace {

// The cells under a header of known names (none of which a "," or a tab splits), so that the
// reader finds the same separator again.
void cells_come_back(const csv::Table& t) {
    csv::Writer w;
    for (int i = 0; i < t.width; ++i) w.cell(i < csv::COLUMN_COUNT ? csv::column_name(i) : "x");
    w.end_row();
    for (int r = 0; r < t.rows(); ++r) {
        for (int i = 0; i < t.width; ++i) {
            // The apostrophe in front of a formula could take a cell over the reader's limit.
            if (t.cell(r, i).size() >= std::size_t(csv::MAX_FIELD_CHARACTERS)) return;
            w.cell(t.cell(r, i));
        }
        w.end_row();
    }
    csv::Table again;
    csv::Error e;
    if (!csv::read_table(w.bytes(), again, e) || again.rows() != t.rows() || again.width != t.width) __builtin_trap();
    for (int r = 0; r < t.rows(); ++r)
        for (int i = 0; i < t.width; ++i)
            if (again.cell(r, i) != t.cell(r, i)) __builtin_trap();
}

void payments_come_back(const std::vector<CsvCandidate>& rows, const CsvImportOptions& options) {
    std::vector<PaymentRecord> payments;
    std::vector<Mandate> sepa;
    for (const CsvCandidate& c : rows) {
        if (!c.refusal.empty()) continue;
        payments.push_back(c.payment);
        Mandate m = c.sepa;
        if (!m.iban[0]) {
            SepaAccount computed;
            sepa_account(c.payment.account_number, c.payment.bank_code, computed);
            std::memcpy(m.iban, computed.iban, sizeof computed.iban);
        }
        sepa.push_back(m);
    }
    const std::string bytes = payments_csv(payments.data(), sepa.data(), int(payments.size()),
                                           options.currency == CURRENCY_EURO ? "EUR" : "DM");
    csv::Table t;
    csv::Error e;
    if (!csv::read_table(bytes, t, e)) __builtin_trap();
    const std::vector<CsvCandidate> back = payments_from_table(t, options);
    if (back.size() != payments.size()) __builtin_trap();
    std::size_t k = 0;
    for (const CsvCandidate& c : rows) {
        if (!c.refusal.empty()) continue;
        const CsvCandidate& b = back[k++];
        const PaymentRecord &x = c.payment, &y = b.payment;
        const bool same = b.refusal.empty() && std::strcmp(x.name, y.name) == 0 && std::strcmp(x.place, y.place) == 0 &&
                          std::strcmp(x.account_number, y.account_number) == 0 &&
                          std::strcmp(x.bank_code, y.bank_code) == 0 && std::strcmp(x.bank_name, y.bank_name) == 0 &&
                          std::strcmp(x.amount, y.amount) == 0 && std::strcmp(x.purpose[0], y.purpose[0]) == 0 &&
                          std::strcmp(x.purpose[1], y.purpose[1]) == 0 && std::strcmp(x.purpose[2], y.purpose[2]) == 0 &&
                          x.kind == y.kind && x.text_key == y.text_key &&
                          std::strcmp(c.sepa.iban, b.sepa.iban) == 0 && std::strcmp(c.sepa.bic, b.sepa.bic) == 0 &&
                          std::strcmp(c.sepa.reference, b.sepa.reference) == 0 && c.sepa.sequence == b.sepa.sequence;
        if (!same) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    csv::Table table;
    csv::Error error;
    if (!csv::read_table(bytes, table, error)) {
        if (csv::error_text(error).empty()) __builtin_trap();
        return 0;
    }
    cells_come_back(table);
    (void)missing_columns(table);
    // The first byte chooses the program's currency, SEPA and the kind of a row without one.
    const unsigned choice = size > 0 ? data[0] : 0;
    const CsvImportOptions options{std::int16_t(choice & 1 ? CURRENCY_EURO : CURRENCY_DM), (choice & 2) != 0,
                                   std::int16_t(choice & 4 ? KIND_DEBIT : KIND_CREDIT)};
    const std::vector<CsvCandidate> rows = payments_from_table(table, options);
    for (const CsvCandidate& c : rows) (void)candidate_notes(c);
    payments_come_back(rows, options);
    return 0;
}
