// The 132-byte master-data records. Payees and originators hold their fields in different orders.
#pragma once

#include <cstddef>

#pragma pack(push, 1)
// The text fields keep their last byte for the terminator, so name takes 27 characters, bank_code
// 8 and account_number 10.
struct PayeeRecord {
    char name[28];
    char place[28];
    char bank_name[28];
    char bank_code[9];
    char account_number[11];
    char purpose[28];
};

// Bytes 28 to 55 hold the street here but the place in PayeeRecord, so copy between the two types
// field by field, never as raw bytes.
struct OriginatorRecord {
    char name[28];
    char street[28];
    char place[28];
    char bank_name[28];
    char bank_code[9];
    char account_number[11];
};
#pragma pack(pop)

// Both records go to disk as raw bytes, so a changed size or offset would misread existing files.
static_assert(sizeof(PayeeRecord) == 132);
static_assert(offsetof(PayeeRecord, place) == 28);
static_assert(offsetof(PayeeRecord, bank_name) == 56);
static_assert(offsetof(PayeeRecord, bank_code) == 84);
static_assert(offsetof(PayeeRecord, account_number) == 93);
static_assert(offsetof(PayeeRecord, purpose) == 104);
static_assert(sizeof(OriginatorRecord) == 132);
static_assert(offsetof(OriginatorRecord, street) == 28);
static_assert(offsetof(OriginatorRecord, place) == 56);
static_assert(offsetof(OriginatorRecord, bank_name) == 84);
static_assert(offsetof(OriginatorRecord, bank_code) == 112);
static_assert(offsetof(OriginatorRecord, account_number) == 121);
