// The archive scan: every payment of every block file from the starting month on, read from
// disk and tested against the search criteria; the block in memory is not touched.
#pragma once

#include <cstdint>

#include "block/block_files.h"
#include "block/payment_block.h"
#include "search/search_dialog.h"

inline constexpr int SEARCH_FILE_LIMIT = 201;
inline constexpr int SEARCH_HIT_CAPACITY = 280;

struct SearchHit {
    PaymentRecord payment;  // a copy, text fields terminated
    BlockId block;
};

// The blocks of the last scan in ascending BlockId order, and its hits in the order found.
extern BlockId search_blocks[SEARCH_FILE_LIMIT];
extern std::int16_t search_block_count;
extern SearchHit search_hits[SEARCH_HIT_CAPACITY];
extern std::int16_t search_hit_last;  // -1: no hit

// 1 when the scan went through (the hit list may be empty), -1 when more than 280 payments
// matched (the hits collected are not to be shown).
int scan_archive();

// The search's case folding: a-z to A-Z and the umlauts ü ä ö to Ü Ä Ö; ß and all else stay.
unsigned char search_fold(unsigned char c);
// Folds a copy of text (at most size - 1 characters) into out.
void search_fold(const char* text, char* out, int size);
// Position of the first occurrence of text in line, both folded, or -1.
int text_contains(const char* line, const char* text);

// The full year of a two-digit year: 90-99 are the 1990s, 00-89 the 2000s.
int full_year(int year);
// Orders by full year, then month, then subdivision: <0, 0, >0.
int compare_block_ids(const BlockId& a, const BlockId& b);
// "U" + month (one or two digits) + "_" + year (one or two digits) + "_" + subdivision (one
// digit), letters in either case; false for any other name.
bool parse_block_name(const char* name, BlockId& id);
