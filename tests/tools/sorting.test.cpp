/*
 * Checks the order that compare_payments gives two payments: kind first, then name, then purpose.
 * Records are built in memory and compared directly, without the running program. Names are
 * compared by their character codes with case kept, while the purpose has A-Z folded to small
 * letters.
 */
#include "tools/sorting.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/cp437.h"

namespace {

PaymentRecord payment(std::int16_t kind, const char* name, const char* purpose = "") {
    PaymentRecord r{};
    r.kind = kind;
    // One byte less than the field is copied into a zeroed record, so even a text that is too long
    // stays terminated.
    std::strncpy(r.name, name, sizeof r.name - 1);
    std::strncpy(r.purpose[0], purpose, sizeof r.purpose[0] - 1);
    return r;
}

int sign(int v) { return (v > 0) - (v < 0); }

TEST(ComparePayments, OrderOfKindNameAndPurpose) {
    struct Case {
        PaymentRecord first, second;
        const char* why;
    } cases[] = {
        {payment(KIND_CREDIT, "Zander"), payment(KIND_DEBIT, "Adler"), "credits before debits"},
        {payment(KIND_CREDIT, "Mayer"), payment(KIND_CREDIT, "meier"), "capital M (0x4D) before small m"},
        {payment(KIND_CREDIT, "Zander"), payment(KIND_CREDIT, "adler"), "names are case-sensitive"},
        {payment(KIND_CREDIT, "meier"), payment(KIND_CREDIT, "Ärmel"_cp), "an umlaut after all plain letters"},
        {payment(KIND_CREDIT, "Mai"), payment(KIND_CREDIT, "Maier"), "a prefix first"},
        {payment(KIND_CREDIT, "Kunz", "Rechnung 11"), payment(KIND_CREDIT, "Kunz", "rechnung 12"),
         "purpose with A-Z read as a-z"},
        {payment(KIND_CREDIT, "Kunz", "Zins"), payment(KIND_CREDIT, "Kunz", "ärger"_cp),
         "only A-Z are folded in the purpose"},
    };
    // Both directions are checked, since a sort needs a comparison that changes sign when its
    // arguments are swapped.
    for (const Case& c : cases) {
        EXPECT_LT(compare_payments(c.first, c.second), 0) << c.why;
        EXPECT_GT(compare_payments(c.second, c.first), 0) << c.why;
    }
    EXPECT_EQ(compare_payments(payment(KIND_DEBIT, "Kunz", "RECHNUNG"), payment(KIND_DEBIT, "Kunz", "rechnung")), 0);
    EXPECT_EQ(sign(compare_payments(payment(KIND_DEBIT, "Kunz"), payment(KIND_DEBIT, "Kunz"))), 0);
}

TEST(ComparePayments, UnterminatedFieldsStopAtTheirEnd) {
    PaymentRecord a = payment(KIND_CREDIT, ""), b = payment(KIND_CREDIT, "");
    // Fills the whole field and leaves no terminator; a comparison running past the end would
    // reach the differing places and not return 0.
    std::memset(a.name, 'X', sizeof a.name);
    std::memset(b.name, 'X', sizeof b.name);
    a.place[0] = 'A';
    b.place[0] = 'B';  // what follows the name decides nothing
    EXPECT_EQ(compare_payments(a, b), 0);
}

}  // namespace
