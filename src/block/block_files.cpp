#include "block/block_files.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "block/announced_date.h"
#include "block/block_state.h"
#include "block/payment_block.h"
#include "block/saved_block.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "printer_output/damaged_file.h"
#include "printer_output/printer_output.h"
#include "settings/settings.h"
#include "ui/message_box.h"
#include "ui/window_title.h"

namespace {

const char* const MONTH_NAMES[12] = {
    "Januar", "Februar", "März"_cp, "April", "Mai", "Juni", "Juli", "August", "September",
    "Oktober", "November", "Dezember",
};

// Text fields from a damaged file could lack their terminators; each is cut at its last byte,
// which no field written by the program uses.
template <std::size_t N>
void cut(char (&field)[N]) {
    field[N - 1] = 0;
}

}  // namespace

void terminate_fields(PaymentRecord& r) {
    cut(r.name);
    cut(r.place);
    cut(r.account_number);
    cut(r.bank_code);
    cut(r.bank_name);
    cut(r.amount);
    for (auto& line : r.purpose) cut(line);
}

namespace {

void terminate_fields(OriginatorRecord& r) {
    cut(r.name);
    cut(r.street);
    cut(r.place);
    cut(r.bank_name);
    cut(r.bank_code);
    cut(r.account_number);
}

void copy_out(char* out, std::size_t size, const char* text) {
    std::size_t n = strnlen(text, size - 1);
    std::memcpy(out, text, n);
    out[n] = 0;
}

void no_step() {}

// The links before link_layers, and after a reset.
constexpr BlockLinks UNLINKED{no_step, no_step, no_step};

bool accepted_for_save(const char* name) { return block_file_state(name) == BLOCK_FILE_ACCEPTED; }

const unsigned char* bytes_of(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// The fixed part of a file whose header is one of ours, and whether it is the current version.
bool read_head(const unsigned char* data, std::size_t size, BlockFileHead& head, bool& current) {
    if (size < sizeof head) return false;
    std::memcpy(&head, data, sizeof head);
    current = has_version(head.header, BLOCK_VERSION_51);
    return current || has_version(head.header, BLOCK_VERSION_50);
}

// The slots the fixed part announces, as many as a block holds: a damaged last index never
// reads beyond the 280 slots; below -1 the block is empty.
int wanted_slots(const BlockFileHead& head) {
    const int last = head.last_index;
    return last < -1 ? 0 : last >= SLOT_COUNT ? SLOT_COUNT : last + 1;
}

// Slot i of the file when the file holds it whole; a short file keeps the slots read whole.
bool slot_at(const unsigned char* data, std::size_t size, int i, bool current, PaymentRecord& record) {
    const std::size_t record_size = current ? RECORD_SIZE : RECORD_SIZE_50;
    const std::size_t at = BLOCK_FIXED_SIZE + std::size_t(i) * record_size;
    if (at + record_size > size) return false;
    std::memset(&record, 0, sizeof record);
    std::memcpy(&record, data + at, record_size);
    terminate_fields(record);
    return true;
}

FileError write_file_bytes(const char* name, const std::string& bytes) {
    dos::FileWriter writer;
    if (!writer.create(name)) return FileError::CREATE;
    bool ok = writer.write(bytes.data(), bytes.size());
    if (ok) ok = writer.commit();
    else writer.abort();
    return ok ? FileError::NONE : FileError::DISK_FULL;
}

// When a save replaces a block file by other contents, the previous version is kept as
// "<name>.BAK", one for each block: the block file as it is now goes into the backup's writer,
// which the caller commits once the new file is in place. True when there is such a version
// (the same contents saved again keep the older backup).
bool copy_previous_version(const char* name, const std::string& bytes, const std::string& backup_name,
                           dos::FileWriter& backup) {
    std::FILE* old = dos::open(name, "rb");
    if (!old) return false;
    bool ok = backup.create(backup_name, name), same = true;  // as private as the block
    std::size_t at = 0;
    unsigned char chunk[4096];
    for (std::size_t n; ok && (n = std::fread(chunk, 1, sizeof chunk, old)) > 0; at += n) {
        same = same && at + n <= bytes.size() && std::memcmp(chunk, bytes.data() + at, n) == 0;
        ok = backup.write(chunk, n);
    }
    std::fclose(old);
    return ok && !(same && at == bytes.size());
}

// The steps after a block was read: its total, slot 0 of an empty block, the originator and
// the title on the form.
void show_loaded_block() {
    PaymentBlock& b = payment_block;
    // Only accepted files are loaded, so every stored amount has its comma.
    b.total = block_total(b);
    // An empty block shows slot 0 like a new one, so that what is typed there is saved.
    if (b.last_index < 0) b.last_index = 0;
    block_links.show_originator();
    block_links.show_title();
}

}  // namespace

BlockLinks block_links = UNLINKED;

void reset_block_links() { block_links = UNLINKED; }

AccountingMonth month_of(platform::Date date, int month_break) {
    int month = date.month, year = date.year;
    if (month_break == 1 && date.day < 15) {
        if (--month == 0) {
            month = 12;
            --year;
        }
    }
    return AccountingMonth{month, year % 100, year};
}

AccountingMonth month_of(platform::Date date) { return month_of(date, settings.month_break); }

const char* month_name(int month) { return month >= 1 && month <= 12 ? MONTH_NAMES[month - 1] : ""; }

void block_file_name(const BlockId& id, char out[16]) {
    char text[48];
    std::snprintf(text, sizeof text, "U%d_%d_%d", id.month, id.year, id.subdivision);
    copy_out(out, 16, text);
}

void block_title(const BlockId& id, char out[24]) {
    char text[48];
    std::snprintf(text, sizeof text, "%s %d/%d", month_name(id.month), id.year, id.subdivision);
    copy_out(out, 24, text);
}

void reference_number(const BlockId& id, char out[11]) {
    char text[48];
    std::snprintf(text, sizeof text, "%2d%2d0000%2d", id.month, id.year, id.subdivision);
    for (int i = 0; text[i]; ++i)
        if (text[i] == ' ') text[i] = '0';
    copy_out(out, 11, text);
}

void set_block_names(const BlockId& id) { set_block_names(payment_block, id); }

void set_block_names(PaymentBlock& block, const BlockId& id) {
    block_file_name(id, block.block_file_name);
    block_title(id, block.block_title);
    reference_number(id, block.reference_number);
}

int next_subdivision(int month, int year) {
    char pattern[16];
    std::snprintf(pattern, sizeof pattern, "U%d_%d_*", month, year);
    int largest = 0;
    dos::FindData found;
    for (int r = dos::find_first(pattern, found); r == 0; r = dos::find_next(found)) {
        std::size_t n = std::strlen(found.name);
        char last = n ? found.name[n - 1] : 0;
        if (last >= '0' && last <= '9' && last - '0' > largest) largest = last - '0';
    }
    return largest + 1 > 9 ? 9 : largest + 1;
}

void choose_startup_block() {
    AccountingMonth m = month_of(dos::get_date());
    BlockId id{std::int16_t(m.month), std::int16_t(m.year),
               std::int16_t(next_subdivision(m.month, m.year))};
    set_block_names(id);
    if (!dos::exists(payment_block.block_file_name)) {
        forget_saved_block();
    } else if (!load_block()) {
        // The start goes on with the empty block of a new start, under the damaged file's name.
        payment_block.last_index = 0;
        payment_block.total = 0.0;
        forget_saved_block();
        startup_block_refused = 1;
    }
}

std::string block_file_bytes(const PaymentBlock& b) {
    BlockFileHead head{file_header(BLOCK_VERSION_51), b.originator, 0, {}};
    head.last_index = b.save_index < SLOT_COUNT ? b.save_index : std::int16_t(SLOT_COUNT - 1);
    std::memcpy(head.date_text, b.date_text, strnlen(b.date_text, sizeof head.date_text - 1));
    std::string bytes(reinterpret_cast<const char*>(&head), sizeof head);
    const int count = head.last_index + 1;
    if (count > 0) bytes.append(reinterpret_cast<const char*>(b.slots), std::size_t(count) * RECORD_SIZE);
    return bytes;
}

int block_file_verdict(const unsigned char* data, std::size_t size) {
    BlockFileHead head;
    bool current = false;
    if (!read_head(data, size, head, current)) return BLOCK_FILE_NOT_OURS;
    // A last index the program never writes keeps the block's slots from loading whole.
    const int last = head.last_index;
    const int state = last >= -1 && last < SLOT_COUNT ? BLOCK_FILE_ACCEPTED : BLOCK_FILE_NOT_OURS;
    PaymentRecord record;
    for (int i = 0; i < wanted_slots(head) && slot_at(data, size, i, current, record); ++i)
        if (!amount_has_comma(record.amount)) return BLOCK_FILE_DAMAGED;
    return state;
}

int read_block(const unsigned char* data, std::size_t size, PaymentBlock& b) {
    b.last_index = -1;
    BlockFileHead head;
    bool current = false;
    if (read_head(data, size, head, current)) {
        b.originator = head.originator;
        terminate_fields(b.originator);
        std::memcpy(b.date_text, head.date_text, sizeof b.date_text);
        b.date_text[sizeof b.date_text - 1] = 0;
        int read = 0;
        for (PaymentRecord record; read < wanted_slots(head) && slot_at(data, size, read, current, record);) {
            // Version 5.0 had no text key: each slot gets the default of its kind.
            if (!current) record.text_key = record.kind == KIND_DEBIT ? 5 : DEFAULT_TEXT_KEY;
            b.slots[read++] = record;
        }
        b.last_index = std::int16_t(read - 1);
    }
    for (int i = b.last_index + 1; i < SLOT_COUNT; ++i) reset_payment(b.slots[i]);
    return block_file_verdict(data, size);
}

int block_file_state(const char* name) {
    std::string bytes;
    if (!read_file_start(name, BLOCK_FILE_LIMIT, bytes)) return BLOCK_FILE_MISSING;
    return block_file_verdict(bytes_of(bytes), bytes.size());
}

void report_damaged_block(const char* name) {
    char text[80];
    std::snprintf(text, sizeof text, "Zahlungsblock %s ist beschädigt und wird nicht geöffnet!"_cp,
                  name);
    MessageBox(centred_column(text), 12, 4, BUTTONS_OK, "Fehler", text);
}

void backup_file_name(const char* block_name, char out[16]) {
    char text[48];
    std::snprintf(text, sizeof text, "%s.BAK", block_name);
    copy_out(out, 16, text);
}

bool read_block_file() { return read_block_file(payment_block.block_file_name); }

bool read_block_file(const char* name) {
    std::string bytes;
    read_file_start(name, BLOCK_FILE_LIMIT, bytes);  // a file that cannot be opened reads as none of ours
    BlockFileHead head;
    bool current = false;
    read_block(bytes_of(bytes), bytes.size(), payment_block);
    return read_head(bytes_of(bytes), bytes.size(), head, current);
}

bool read_file_start(const char* name, std::size_t limit, std::string& out) {
    std::FILE* f = dos::open(name, "rb");
    if (!f) return false;
    out.resize(limit);
    out.resize(std::fread(out.data(), 1, out.size(), f));
    std::fclose(f);
    return true;
}

FileError replace_keeping_backup(const char* name, const std::string& bytes, const std::string& backup_name) {
    dos::FileWriter backup;
    const bool replaces = copy_previous_version(name, bytes, backup_name, backup);
    const FileError error = write_file_bytes(name, bytes);
    // A backup that cannot be written does not fail the save: the new contents are in place.
    if (replaces && error == FileError::NONE) backup.commit();
    return error;
}

FileError write_block_file(const PaymentBlock& block, const char* name) {
    char backup_name[16];
    backup_file_name(name, backup_name);
    return replace_keeping_backup(name, block_file_bytes(block), backup_name);
}

FileError write_block_file() { return write_block_file(payment_block, payment_block.block_file_name); }

FileError write_block_file_as(const char* name) { return write_file_bytes(name, block_file_bytes(payment_block)); }

bool load_block() {
    PaymentBlock& b = payment_block;
    if (block_file_state(b.block_file_name) == BLOCK_FILE_DAMAGED) return false;
    block_links.clear_form();
    read_block_file();
    remember_saved_block(b.last_index);
    show_loaded_block();
    return true;
}

bool load_block_backup() {
    char name[16];
    backup_file_name(payment_block.block_file_name, name);
    if (block_file_state(name) == BLOCK_FILE_DAMAGED) return false;
    block_links.clear_form();
    read_block_file(name);
    show_loaded_block();
    return true;
}

bool save_block() {
    if (!keep_damaged_file(payment_block.block_file_name, accepted_for_save)) {
        report_file_error(FileError::CREATE);
        return false;
    }
    const FileError error = write_block_file();
    if (error != FileError::NONE) {
        report_file_error(error);
        return false;
    }
    remember_saved_block(payment_block.save_index);
    // An announcement for debits the block no longer holds would be taken by the next ones.
    if (debit_count(payment_block, payment_block.save_index) == 0) drop_announced_date(payment_block.block_file_name);
    announce_result("gespeichert");
    return true;
}
