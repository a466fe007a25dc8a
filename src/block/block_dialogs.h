// "Öffnen" and "Speichern unter": a year and a month first, then a subdivision of that month
// from the blocks that exist plus one new one.
#pragma once

struct OriginatorRecord;

// 1 when a block was chosen and made the current one (loaded, or started empty with the given
// originator, the default one); the caller then shows slot 0. 0 when cancelled. In the
// subdivision step S offers the chosen block's backup (after a question): the block is then
// opened with the backup's contents under its own name, its file untouched until it is saved.
int select_block(const OriginatorRecord& new_block_originator);
// Stores the current block under the chosen month and subdivision and goes on under that name;
// an existing block is overwritten only after a yes.
void save_block_as();

// What the subdivision step answers when S asked for the backup.
inline constexpr int SUBDIVISION_BACKUP = 2;

// The subdivision list of a month: "DTA·n" for every block file of the month in ascending order,
// plus the next subdivision when the largest is below 9; just "DTA·1" when there is none.
inline constexpr int SUBDIVISION_ENTRIES = 10;
struct SubdivisionList {
    char entries[SUBDIVISION_ENTRIES][6];
    int count;
};
void list_subdivisions(int month, int year, SubdivisionList& list);
