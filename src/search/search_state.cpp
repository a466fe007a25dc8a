/*
 * The state gets its values at compile time, so other start-up code cannot find it uninitialised;
 * the last-hit index rests at -1 because 0 already means one hit.
 */
#include "search/search_state.h"

#include "search/archive_scan.h"
#include "search/search_dialog.h"

constinit SearchCriteria search_criteria = {};

constinit BlockId search_blocks[SEARCH_FILE_LIMIT]{};
constinit std::int16_t search_block_count = 0;
constinit SearchHit search_hits[SEARCH_HIT_CAPACITY]{};
constinit std::int16_t search_hit_last = -1;

void reset_search_state() {
    search_criteria = SearchCriteria{};
    for (BlockId& b : search_blocks) b = BlockId{};
    search_block_count = 0;
    for (SearchHit& h : search_hits) h = SearchHit{};
    search_hit_last = -1;
}
