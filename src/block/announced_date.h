// The collection date announced for a block's direct debits, kept beside the block file as
// "<block>.FAE": the pre-notifications sent to its payers named that day, so the SEPA export asks
// the bank for it and for no other. A small text file of our own, one line
//
//     Faelligkeit=30.03.2027
//
// The announcement belongs to the block's name: it goes with the payments when they are saved
// under another name, and it goes when the block is saved without a debit.
#pragma once

#include <cstddef>
#include <string>

#include "platform/host.h"
#include "printer_output/file_error.h"

inline constexpr int ANNOUNCED_NONE = 0;     // no file: nothing announced
inline constexpr int ANNOUNCED_DATE = 1;     // the date below
inline constexpr int ANNOUNCED_DAMAGED = 2;  // a file that names no date: what was announced is unknown

struct AnnouncedDate {
    int state = ANNOUNCED_NONE;
    platform::Date date{};
};

// "U3_95_1.FAE", and "U3_95_1.FAE.BAK", the announcement it replaced.
std::string announced_date_file(const char* block_name);
std::string announced_date_backup(const char* block_name);

// The file's text for a date, and what a file's text holds: ANNOUNCED_DATE for the one line the
// program writes (also with CR LF, blanks, comments or a byte-order mark), ANNOUNCED_DAMAGED for
// anything else.
std::string announced_date_text(const platform::Date& date);
AnnouncedDate parse_announced_date(const char* text, std::size_t length);

// The block's announcement as its file holds it.
AnnouncedDate read_announced_date(const char* block_name);
// Writes the block's file the safe way; a file with another announcement is kept as the backup
// first. NONE, CREATE or DISK_FULL; a failure leaves the old file as it was.
FileError write_announced_date(const char* block_name, const platform::Date& date);
// The block's announcement goes; its file becomes the backup. Nothing when there is none.
void drop_announced_date(const char* block_name);
// The payments of block from now stand under the name to: to's announcement becomes from's, or
// goes when from has none. NONE or the error.
FileError carry_announced_date(const char* from, const char* to);
