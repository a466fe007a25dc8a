// The block files "U<month>_<year>_<subdivision>": one payment block each, named after its
// accounting month, so that the files are at the same time the payment archive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "block/payment_block.h"
#include "layouts/file_header.h"
#include "master_records/records.h"
#include "platform/host.h"
#include "printer_output/file_error.h"

inline constexpr VersionText BLOCK_VERSION_51 = "ZEP 5.1";
inline constexpr VersionText BLOCK_VERSION_50 = "ZEP 5.0";

// A block file: this fixed part, then the slots 0 ... last_index, each a PaymentRecord as in
// memory (version 5.0: without the text key).
#pragma pack(push, 1)
struct BlockFileHead {
    FileHeader header;
    OriginatorRecord originator;
    std::int16_t last_index;  // -1: no slot
    char date_text[15];       // zero-padded
};
#pragma pack(pop)

static_assert(sizeof(BlockFileHead) == 158);
static_assert(offsetof(BlockFileHead, originator) == 9);
static_assert(offsetof(BlockFileHead, last_index) == 141);
static_assert(offsetof(BlockFileHead, date_text) == 143);
static_assert(sizeof BlockFileHead::date_text == sizeof PaymentBlock::date_text);

inline constexpr int BLOCK_HEADER_SIZE = sizeof(FileHeader);
inline constexpr int BLOCK_FIXED_SIZE = sizeof(BlockFileHead);
inline constexpr int RECORD_SIZE_50 = offsetof(PaymentRecord, text_key);
static_assert(RECORD_SIZE_50 == 232);
// The largest block file the program writes: the fixed part and all 280 slots. A loader never
// looks further into a file.
inline constexpr std::size_t BLOCK_FILE_LIMIT = BLOCK_FIXED_SIZE + std::size_t(SLOT_COUNT) * RECORD_SIZE;

struct BlockId {
    std::int16_t month;        // 1-12
    std::int16_t year;         // modulo 100
    std::int16_t subdivision;  // 1-9
};

// The accounting month of a date: with month_break 1 a day before the 15th belongs to the
// previous month (January to December of the year before).
struct AccountingMonth {
    int month;
    int year;       // modulo 100
    int full_year;  // e.g. 1994
};
AccountingMonth month_of(platform::Date date, int month_break);
AccountingMonth month_of(platform::Date date);  // with the month break of the settings

const char* month_name(int month);  // "Januar" ... "Dezember", code page 437
void block_file_name(const BlockId& id, char out[16]);   // U3_95_1
void block_title(const BlockId& id, char out[24]);       // März 95/1
void reference_number(const BlockId& id, char out[11]);  // 0395000001
// Sets the block's file name, title and reference number (of the payment block, or of the block given).
void set_block_names(const BlockId& id);
void set_block_names(PaymentBlock& block, const BlockId& id);

// The next free subdivision of the month: the largest present plus one, at most 9.
int next_subdivision(int month, int year);
// Names the block of today's accounting month at start-up and loads it when all nine
// subdivisions exist; the caller then shows slot 0. A damaged ninth subdivision is not loaded:
// the block starts empty under its name, startup_block_refused is set for start-up to say so,
// and the first save keeps the damaged file aside.
void choose_startup_block();
extern std::int16_t startup_block_refused;

// What the loader makes of a block file.
inline constexpr int BLOCK_FILE_MISSING = 0;
inline constexpr int BLOCK_FILE_ACCEPTED = 1;  // ours; every stored amount has its comma
inline constexpr int BLOCK_FILE_NOT_OURS = 2;  // unknown header, too short or an impossible last
                                               // index: loads as empty or cut
inline constexpr int BLOCK_FILE_DAMAGED = 3;   // ours, but an amount without a comma: not opened
int block_file_state(const char* name);
// "Zahlungsblock U3_95_1 ist beschädigt und wird nicht geöffnet!"
void report_damaged_block(const char* name);

// Cuts every text field of a slot read from a file at its last byte, so that a damaged file
// leaves none unterminated.
void terminate_fields(PaymentRecord& record);

// The previous version of a block file, kept when a save replaces it: "U3_95_1.BAK". Its
// extension keeps it out of the archive, the block lists and the name scheme.
void backup_file_name(const char* block_name, char out[16]);

// The block format as pure functions over explicit values, for the program and zep-block alike.
// A block's payments are its slots 0 ... save_index (at most 280).
//
// The file of a block: the fixed part with its originator and date text, then its payments.
std::string block_file_bytes(const PaymentBlock& block);
// What the loader makes of a file's bytes (one of the BLOCK_FILE_ results, never MISSING).
int block_file_verdict(const unsigned char* data, std::size_t size);
// The bytes read into a block as the loader reads a file: for one of ours its originator, date
// text and slots (version 5.0 slots with the default text key of their kind), last_index the
// last slot read whole (-1: none); slots after it hold their defaults. A file not ours leaves
// the block without payments and its originator as it was. Names, indexes and total are not
// touched. The verdict of block_file_verdict.
int read_block(const unsigned char* data, std::size_t size, PaymentBlock& block);
// Replaces the block file "name" with the file of the block, keeping the previous version as
// its backup; nothing is shown. NONE written, CREATE or DISK_FULL; a failure leaves the old file
// intact.
FileError write_block_file(const PaymentBlock& block, const char* name);

// The same for any file of a block (its announcement): bytes replace the file "name", and the
// previous version, when it differs, is kept as backup_name.
FileError replace_keeping_backup(const char* name, const std::string& bytes, const std::string& backup_name);
// The first limit bytes of the file "name" into out (a block file's: BLOCK_FILE_LIMIT); false
// when it cannot be opened.
bool read_file_start(const char* name, std::size_t limit, std::string& out);

// Reading and writing the file named by block_file_name; the screen is not touched.
// read_block_file: true when the header was one of ours (otherwise the block is empty).
bool read_block_file();
bool read_block_file(const char* name);  // another file of the block format into the block
// Slots 0 ... save_index. NONE written, CREATE or DISK_FULL; a failure leaves the old file
// intact. A file replaced by other contents is first kept as its backup.
FileError write_block_file();
// The same block file under another name, without a backup; nothing is reported.
FileError write_block_file_as(const char* name);

// Showing a block is the form's business, so the form's steps are handed in at start-up:
// loading blanks the form's fields before it reads and shows the originator lines and the block
// title after, a new name shows the title. Until then the steps do nothing.
struct BlockLinks {
    void (*clear_form)();
    void (*show_originator)();
    void (*show_title)();
};
extern BlockLinks block_links;

// Clears the form, reads the file, recomputes the total, shows the originator and the title.
// False when the file is damaged (an amount without a comma): nothing is touched, the caller
// says so.
bool load_block();
// The same with the block's backup in place of its file; the names stay and the file is not
// touched, so the block differs from its file until it is saved.
bool load_block_backup();
// Writes slots 0 ... save_index; reports failures itself. True when the file was written. A
// file of that name that the loader would not accept is first kept aside as "<name>.defekt".
bool save_block();
