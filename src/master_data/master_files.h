// The payee table, the originator table and the default originator, with their files
// "Empfang.DTB", "Auftrag.DTB" and "OAuftrag.DTB".
#pragma once

#include <cstddef>
#include <cstdint>

#include "layouts/file_header.h"
#include "master_records/records.h"

inline constexpr int MASTER_RECORD_SIZE = 132;
inline constexpr int PAYEE_CAPACITY = 496;
inline constexpr int ORIGINATOR_CAPACITY = 10;
inline constexpr VersionText MASTER_VERSION = "ZEP 5.0";

#pragma pack(push, 1)
// "Empfang.DTB" and "Auftrag.DTB": this, then the records 0 ... last.
struct MasterFileHead {
    FileHeader header;
    std::int16_t last;  // -1: no entries
};
// "OAuftrag.DTB": the header and the one default originator; no count.
struct DefaultOriginatorFile {
    FileHeader header;
    OriginatorRecord originator;
};
#pragma pack(pop)

static_assert(sizeof(PayeeRecord) == MASTER_RECORD_SIZE);
static_assert(sizeof(OriginatorRecord) == MASTER_RECORD_SIZE);
static_assert(sizeof(MasterFileHead) == 11);
static_assert(offsetof(MasterFileHead, last) == 9);
static_assert(sizeof(DefaultOriginatorFile) == 141);
static_assert(offsetof(DefaultOriginatorFile, originator) == 9);

extern PayeeRecord payee_table[PAYEE_CAPACITY];
extern std::int16_t payee_last;  // -1 = no entries
extern OriginatorRecord originator_table[ORIGINATOR_CAPACITY];
extern std::int16_t originator_last;
extern OriginatorRecord default_originator;
extern std::int16_t payees_modified;

void clear_master_record(PayeeRecord& record);
void clear_master_record(OriginatorRecord& record);
bool master_record_empty(const PayeeRecord& record);
bool master_record_empty(const OriginatorRecord& record);
// Byte-wise unsigned comparison after folding A-Z to a-z: <0, 0, >0.
int compare_names(const char* a, const char* b);

void load_payees();
void load_originators();
void load_default_originator();  // also copies it into the block's originator
// Each reports its own failures; true when the file was written completely.
bool save_payees();
bool save_originators();
bool save_default_originator();
