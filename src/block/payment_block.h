// One payment (234 bytes, the same layout in memory and in block files) and the one payment
// block of 280 slots that lives for the whole run.
#pragma once

#include <cstddef>
#include <cstdint>

#include "master_records/records.h"

inline constexpr int SLOT_COUNT = 280;
inline constexpr int RECORD_SIZE = 234;
inline constexpr std::int16_t KIND_CREDIT = 0;
inline constexpr std::int16_t KIND_DEBIT = 1;
inline constexpr std::int16_t DEFAULT_TEXT_KEY = 51;

// Money in the block is the amount text ("1234,56": hundredths of the block's currency, DM or
// euro, as the settings say) and doubles of those hundredths, called pfennigs: the form, the
// total, the cash discount, the DTAUS file and the slips compute in doubles as the program always
// has, so every figure and every byte of the files stays as it was. The SEPA files take whole
// euro cents in integers instead; payment_cents (sepa/sepa_amounts.h) is the one conversion.
#pragma pack(push, 1)
struct PaymentRecord {
    char name[28];
    char place[28];
    char account_number[11];
    char bank_code[9];
    char bank_name[28];
    char amount[20];
    char purpose[3][28];
    double gross_amount;              // pfennigs before the last cash discount, -1 = none
    double net_amount;                // pfennigs after it, -1 = none
    std::int32_t accepted_bank_code;  // -1 = not checked
    std::int16_t payee_checksum;      // -1 = never compared
    std::int16_t kind;
    std::int16_t text_key;
};
#pragma pack(pop)

static_assert(sizeof(PaymentRecord) == RECORD_SIZE);
static_assert(offsetof(PaymentRecord, place) == 28);
static_assert(offsetof(PaymentRecord, account_number) == 56);
static_assert(offsetof(PaymentRecord, bank_code) == 67);
static_assert(offsetof(PaymentRecord, bank_name) == 76);
static_assert(offsetof(PaymentRecord, amount) == 104);
static_assert(offsetof(PaymentRecord, purpose) == 124);
static_assert(offsetof(PaymentRecord, gross_amount) == 208);
static_assert(offsetof(PaymentRecord, net_amount) == 216);
static_assert(offsetof(PaymentRecord, accepted_bank_code) == 224);
static_assert(offsetof(PaymentRecord, payee_checksum) == 228);
static_assert(offsetof(PaymentRecord, kind) == 230);
static_assert(offsetof(PaymentRecord, text_key) == 232);

struct PaymentBlock {
    PaymentRecord slots[SLOT_COUNT];
    std::int16_t current_index = 0;
    std::int16_t last_index = 0;
    std::int16_t save_index = -1;
    double total = 0.0;  // pfennigs as a double (see PaymentRecord), credits positive, debits negative
    std::int16_t entry_kind = KIND_CREDIT;
    std::int16_t entry_text_key = DEFAULT_TEXT_KEY;
    char block_file_name[16]{};
    char block_title[24]{};
    char reference_number[11]{};
    char date_text[15]{};
    OriginatorRecord originator{};
};

extern PaymentBlock payment_block;

// A payment with nothing in it, of the kind and text key: no discount, bank code not checked,
// never compared with the master data.
void clear_payment(PaymentRecord& payment, std::int16_t kind, std::int16_t text_key);
// Gives the slot its defaults (credit, text key 51).
void reset_slot(int index);
// The same defaults for a payment of any block.
void reset_payment(PaymentRecord& record);
// Like reset_slot, but the slot takes the form's kind and text key (the slot freed by deletion).
void reset_slot_for_entry(int index);
// The slot's amount in pfennigs: marks before the comma times 100 plus the digits after it;
// 0 without a comma.
double slot_amount_pfennigs(int index);
// The same conversion for any amount text.
double amount_text_pfennigs(const char* amount);
// True when the amount text has a comma.
bool amount_has_comma(const char* amount);
// The total of a block's slots 0 ... last_index in pfennigs, credits positive, debits negative;
// an amount without its comma counts nothing.
double block_total(const PaymentBlock& block);
// The direct debits among a block's slots 0 ... last.
int debit_count(const PaymentBlock& block, int last);
