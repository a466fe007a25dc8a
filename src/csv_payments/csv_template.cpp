// Writes "Vorlage-Zahlungen.csv", the template beside the program: the header and two example
// rows, a credit transfer and a direct debit with its mandate, made by the writer the program
// exports blocks with. csv_template OUT_FILE
#include <cstdio>
#include <cstring>
#include <string>

#include "csv_payments/csv_payments.h"
#include "platform/cp437.h"

namespace {

template <std::size_t N>
void set(char (&field)[N], const char* text) {
    std::snprintf(field, N, "%s", text);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: csv_template OUT_FILE\n");
        return 2;
    }
    PaymentRecord rows[2]{};
    Mandate sepa[2]{};
    PaymentRecord& credit = rows[0];
    set(credit.name, "Muster GmbH");
    set(credit.place, "10115 Berlin");
    set(credit.account_number, "532013000");
    set(credit.bank_code, "37040044");
    set(credit.bank_name, "Commerzbank");
    set(credit.amount, "1234,56");
    set(credit.purpose[0], "Rechnung 4711 vom 1.3.2024");
    credit.kind = KIND_CREDIT;
    credit.text_key = 51;
    set(sepa[0].iban, "DE89370400440532013000");
    set(sepa[0].bic, "COBADEFFXXX");

    PaymentRecord& debit = rows[1];
    set(debit.name, "Erika Mustermann");
    set(debit.place, "80331 München"_cp);
    set(debit.account_number, "648489890");
    set(debit.bank_code, "50010517");
    set(debit.bank_name, "ING-DiBa");
    set(debit.amount, "25,00");
    set(debit.purpose[0], "Mitgliedsbeitrag 2024");
    set(debit.purpose[1], "Mitglied 815");
    debit.kind = KIND_DEBIT;
    debit.text_key = 5;
    set(sepa[1].iban, "DE12500105170648489890");
    set(sepa[1].bic, "INGDDEFFXXX");
    set(sepa[1].reference, "MITGLIED-0815");
    sepa[1].signed_day = 1;
    sepa[1].signed_month = 2;
    sepa[1].signed_year = 2024;
    sepa[1].sequence = SEQUENCE_RECURRING;

    // No currency: the rows read in as amounts of whichever currency the program keeps.
    const std::string bytes = payments_csv(rows, sepa, 2, "");
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f) return 1;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && written ? 0 : 1;
}
