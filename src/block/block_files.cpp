#include "block/block_files.h"

#include <cstdio>
#include <cstring>

#include "block/payment_block.h"
#include "block/saved_block.h"
#include "output/printer_output.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "settings/settings.h"
#include "ui/fatal_error.h"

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

// Reads the slots that follow the fixed part; a short file keeps the slots read whole.
int read_slots(std::FILE* f, int wanted, bool version_50) {
    int read = 0;
    PaymentRecord record;
    const std::size_t size = version_50 ? RECORD_SIZE_50 : RECORD_SIZE;
    while (read < wanted) {
        std::memset(&record, 0, sizeof record);
        if (std::fread(&record, size, 1, f) != 1) break;
        terminate_fields(record);
        // Version 5.0 had no text key: each slot gets the default of its kind.
        if (version_50) record.text_key = record.kind == KIND_DEBIT ? 5 : DEFAULT_TEXT_KEY;
        payment_block.slots[read++] = record;
    }
    return read;
}

void copy_out(char* out, std::size_t size, const char* text) {
    std::size_t n = strnlen(text, size - 1);
    std::memcpy(out, text, n);
    out[n] = 0;
}

void recompute_total() {
    PaymentBlock& b = payment_block;
    b.total = 0.0;
    for (int i = 0; i <= b.last_index; ++i) {
        const PaymentRecord& slot = b.slots[i];
        if (!amount_has_comma(slot.amount)) fatal_error(20, 7, FATAL_INTERNAL);
        double value = slot_amount_pfennigs(i);
        b.total += slot.kind == KIND_DEBIT ? -value : value;
    }
}

void no_step() {}

}  // namespace

BlockLinks block_links{no_step, no_step, no_step};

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

void set_block_names(const BlockId& id) {
    block_file_name(id, payment_block.block_file_name);
    block_title(id, payment_block.block_title);
    reference_number(id, payment_block.reference_number);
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
    if (dos::exists(payment_block.block_file_name)) load_block();
    else forget_saved_block();
}

int read_block_file() {
    PaymentBlock& b = payment_block;
    int stored = 0;
    std::FILE* f = dos::open(b.block_file_name, "rb");
    b.last_index = -1;
    BlockFileHead head;
    if (f && std::fread(&head, sizeof head, 1, f) == 1) {
        const bool current = has_version(head.header, BLOCK_VERSION_51);
        if (current || has_version(head.header, BLOCK_VERSION_50)) {
            b.originator = head.originator;
            terminate_fields(b.originator);
            std::memcpy(b.date_text, head.date_text, sizeof b.date_text);
            b.date_text[sizeof b.date_text - 1] = 0;
            // A damaged last index never reads beyond the 280 slots; below -1 the block is empty.
            const int last = head.last_index;
            int wanted = last < -1 ? 0 : last >= SLOT_COUNT ? SLOT_COUNT : last + 1;
            b.last_index = std::int16_t(read_slots(f, wanted, !current) - 1);
            stored = 1;
        }
    }
    if (f) std::fclose(f);
    for (int i = b.last_index + 1; i < SLOT_COUNT; ++i) reset_slot(i);
    return stored;
}

int write_block_file() {
    const PaymentBlock& b = payment_block;
    dos::FileWriter writer;
    if (!writer.create(b.block_file_name)) return FILE_ERROR_CREATE;
    BlockFileHead head{file_header(BLOCK_VERSION_51), b.originator, 0, {}};
    head.last_index = b.save_index < SLOT_COUNT ? b.save_index : std::int16_t(SLOT_COUNT - 1);
    std::memcpy(head.date_text, b.date_text, strnlen(b.date_text, sizeof head.date_text - 1));
    bool ok = writer.write(&head, sizeof head);
    for (int i = 0; ok && i <= head.last_index; ++i) ok = writer.write(&b.slots[i], RECORD_SIZE);
    if (ok) ok = writer.commit();
    else writer.abort();
    return ok ? 0 : FILE_ERROR_DISK_FULL;
}

void load_block() {
    PaymentBlock& b = payment_block;
    block_links.clear_form();
    read_block_file();
    remember_saved_block(b.last_index);
    recompute_total();
    // An empty block shows slot 0 like a new one, so that what is typed there is saved.
    if (b.last_index < 0) b.last_index = 0;
    block_links.show_originator();
    block_links.show_title();
}

int save_block() {
    int error = write_block_file();
    if (error) report_file_error(error);
    else remember_saved_block(payment_block.save_index);
    return error ? 0 : 1;
}
