// One SEPA message as the bank receives it: the credit transfers of a block as a customer credit
// transfer initiation (pain.001), its direct debits as a customer direct debit initiation
// (pain.008), in the current or the older version. Everything in it is already in the SEPA
// character set and cut to its field; the writer only lays it out.
#pragma once

#include <cstdint>
#include <string>

#include "block/payment_block.h"
#include "master_data/mandates.h"
#include "sepa/sepa_text.h"

inline constexpr int SEPA_NAME_SIZE = SEPA_NAME_LENGTH + 1;
inline constexpr int SEPA_REMITTANCE_SIZE = SEPA_REMITTANCE_LENGTH + 1;
inline constexpr int SEPA_ID_SIZE = SEPA_ID_LENGTH + 1;

// The originator or a payee: name, IBAN and BIC (empty: none given, the bank finds it).
struct SepaParty {
    char name[SEPA_NAME_SIZE];
    char iban[IBAN_TEXT_SIZE];
    char bic[BIC_SIZE];
};

struct SepaPayment {
    int slot;            // the payment's index in the block
    // Whole euro cents in an integer: the amounts and the control sums of a SEPA file add up
    // exactly. A DM block's amount is converted payment by payment (payment_cents).
    std::int64_t cents;
    SepaParty party;     // the payee of a transfer, the payer of a debit
    char end_to_end_id[SEPA_ID_SIZE];
    char remittance[SEPA_REMITTANCE_SIZE];  // empty: none
    // Direct debits only.
    char mandate_reference[MANDATE_REFERENCE_SIZE];
    char mandate_signed[11];  // YYYY-MM-DD
    std::int16_t sequence;
};

struct SepaMessage {
    std::int16_t kind;     // KIND_CREDIT: pain.001, KIND_DEBIT: pain.008
    std::int16_t version;  // SEPA_VERSION_CURRENT or SEPA_VERSION_OLDER
    char message_id[SEPA_ID_SIZE];
    char payment_info_prefix[SEPA_ID_SIZE - 5];  // a sequence code follows for debits
    char created[20];   // YYYY-MM-DDTHH:MM:SS
    char due_date[11];  // requested execution or collection date, YYYY-MM-DD
    bool due_moved;     // the date rule put it after today + lead days (not in the file)
    bool instant;       // credit transfers as SEPA Instant: local instrument INST
    SepaParty originator;  // the debtor of the transfers, the creditor of the debits
    char creditor_id[SEPA_ID_SIZE];
    std::int16_t debit_kind;  // DEBIT_CORE or DEBIT_B2B
    std::int16_t announced;   // debits: 1 when due_date is the one the pre-notifications named
    int count;
    SepaPayment payments[SLOT_COUNT];
};

// The namespace of the message's schema, "urn:iso:std:iso:20022:tech:xsd:pain.001.001.09" ...
const char* sepa_namespace(int kind, int version);
// The XML document, UTF-8 (all of it in the SEPA character set).
void write_sepa_document(const SepaMessage& message, std::string& out);
// The sum of the message's amounts in cents.
std::int64_t sepa_control_sum(const SepaMessage& message);
