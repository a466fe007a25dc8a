// The bank information file "Banken.BLZ": one record for each listed bank code, with what the
// Bundesbank's list says about the bank, as the update tool writes it and the program reads it.
// The head, then the records in strictly ascending order of their codes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "layouts/file_header.h"

inline constexpr char BANK_INFO_FILE[] = "Banken.BLZ";
inline constexpr VersionText BANK_INFO_VERSION = "ZEP 6.0";
inline constexpr int BANK_INFO_CAPACITY = 10000;  // the list holds some 3,500 codes

// Texts are code page 437, filled with zeros behind the text; a text of the full width has no
// terminating zero.
inline constexpr int BANK_SHORT_NAME_SIZE = 27;  // the width of "bei (Kreditinstitut)"
inline constexpr int BANK_PLACE_SIZE = 35;
inline constexpr int BANK_BIC_SIZE = 11;

#pragma pack(push, 1)
struct BankInfoHead {
    FileHeader header;
    std::uint16_t record_size;  // sizeof (BankInfoRecord)
    std::uint32_t count;        // records behind the head
};

struct BankInfoRecord {
    std::uint32_t code;  // 10000000 ... 99999999
    char short_name[BANK_SHORT_NAME_SIZE];
    char place[BANK_PLACE_SIZE];
    char bic[BANK_BIC_SIZE];  // 8 or 11 characters; empty when the list gives none
    char method[2];           // the check-digit method, "00" ... "E9"
    char deletion;            // '1' when the code is marked for deletion, else '0'
    std::uint32_t successor;  // the code that takes over, 0 for none
};
#pragma pack(pop)

static_assert(sizeof(BankInfoHead) == 15);
static_assert(offsetof(BankInfoHead, record_size) == 9);
static_assert(offsetof(BankInfoHead, count) == 11);
static_assert(sizeof(BankInfoRecord) == 84);
static_assert(offsetof(BankInfoRecord, short_name) == 4);
static_assert(offsetof(BankInfoRecord, place) == 31);
static_assert(offsetof(BankInfoRecord, bic) == 66);
static_assert(offsetof(BankInfoRecord, method) == 77);
static_assert(offsetof(BankInfoRecord, deletion) == 79);
static_assert(offsetof(BankInfoRecord, successor) == 80);
