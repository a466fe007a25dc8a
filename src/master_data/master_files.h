// The payee table, the originator table and the default originator, with their files
// "Empfang.DTB", "Auftrag.DTB" and "OAuftrag.DTB".
#pragma once

#include <cstdint>

#include "master_data/records.h"

inline constexpr int MASTER_RECORD_SIZE = 132;
inline constexpr int PAYEE_CAPACITY = 496;
inline constexpr int ORIGINATOR_CAPACITY = 10;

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
