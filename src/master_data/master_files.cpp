#include "master_data/master_files.h"

#include <cstdio>
#include <cstring>

#include "block/payment_block.h"
#include "platform/dos/dos.h"
#include "printer_output/damaged_file.h"
#include "printer_output/printer_output.h"

namespace {

constexpr const char* PAYEE_FILE = "Empfang.DTB";
constexpr const char* ORIGINATOR_FILE = "Auftrag.DTB";
constexpr const char* DEFAULT_ORIGINATOR_FILE = "OAuftrag.DTB";

// Opens a master-data file and reads its fixed part into head; nullptr when the file is missing,
// shorter than that or not ours.
template <typename Head>
std::FILE* open_master_file(const char* name, Head& head) {
    std::FILE* f = dos::open(name, "rb");
    if (!f) return nullptr;
    if (std::fread(&head, sizeof head, 1, f) != 1 || !has_version(head.header, MASTER_VERSION)) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

// A record from a damaged file could lack its terminators; every field is cut at its last byte,
// which no field written by the program uses.
void terminate_fields(PayeeRecord& r) {
    r.name[sizeof r.name - 1] = r.place[sizeof r.place - 1] = 0;
    r.bank_name[sizeof r.bank_name - 1] = r.bank_code[sizeof r.bank_code - 1] = 0;
    r.account_number[sizeof r.account_number - 1] = r.purpose[sizeof r.purpose - 1] = 0;
}
void terminate_fields(OriginatorRecord& r) {
    r.name[sizeof r.name - 1] = r.street[sizeof r.street - 1] = 0;
    r.place[sizeof r.place - 1] = r.bank_name[sizeof r.bank_name - 1] = 0;
    r.bank_code[sizeof r.bank_code - 1] = r.account_number[sizeof r.account_number - 1] = 0;
}

// Reads "header, last index, records" into table; keeps at most capacity records and, from a
// short file, the records read whole. Every entry behind the last index is emptied.
template <typename Record>
void load_table(const char* name, Record* table, int capacity, std::int16_t& last) {
    last = -1;
    MasterFileHead head;
    if (std::FILE* f = open_master_file(name, head)) {
        const int stored = head.last;
        int wanted = stored < 0 ? 0 : stored >= capacity ? capacity : stored + 1;
        int read = 0;
        Record record;
        while (read < wanted && std::fread(&record, sizeof record, 1, f) == 1) {
            terminate_fields(record);
            table[read++] = record;
        }
        last = static_cast<std::int16_t>(read - 1);
        std::fclose(f);
    }
    for (int i = last + 1; i < capacity; ++i) clear_master_record(table[i]);
}

// A table's count the program writes; a damaged one starts the table short or empty.
bool count_fits(const char*, const DefaultOriginatorFile&) { return true; }
bool count_fits(const char* name, const MasterFileHead& head) {
    const int capacity = std::strcmp(name, PAYEE_FILE) == 0 ? PAYEE_CAPACITY : ORIGINATOR_CAPACITY;
    return head.last >= -1 && head.last < capacity;
}

// Whether the loader takes the file whole: its fixed part is there, the header is ours and the
// count fits.
template <typename Head>
bool accepted(const char* name) {
    Head head;
    std::FILE* f = open_master_file(name, head);
    if (!f) return false;
    std::fclose(f);
    return count_fits(name, head);
}

// Writes the fixed part and the records anew; reports failures with the standard messages. A
// file there that was not accepted (so the table started empty) is first kept aside.
template <typename Head>
bool save_file(const char* name, const Head& head, const void* records, std::size_t size) {
    return save_whole_file(name, accepted<Head>, &head, sizeof head, records, size);
}

template <typename Record>
bool save_table(const char* name, const Record* table, std::int16_t last) {
    std::size_t count = last < 0 ? 0 : std::size_t(last) + 1;
    return save_file(name, MasterFileHead{file_header(MASTER_VERSION), last}, table,
                     count * sizeof(Record));
}

}  // namespace

void clear_master_record(PayeeRecord& r) {
    r.name[0] = r.place[0] = r.bank_name[0] = r.bank_code[0] = r.account_number[0] = 0;
    r.purpose[0] = 0;
}

void clear_master_record(OriginatorRecord& r) {
    r.name[0] = r.street[0] = r.place[0] = r.bank_name[0] = r.bank_code[0] = 0;
    r.account_number[0] = 0;
}

bool master_record_empty(const PayeeRecord& r) {
    return !r.name[0] && !r.place[0] && !r.bank_name[0] && !r.bank_code[0] &&
           !r.account_number[0] && !r.purpose[0];
}

bool master_record_empty(const OriginatorRecord& r) {
    return !r.name[0] && !r.street[0] && !r.place[0] && !r.bank_name[0] && !r.bank_code[0] &&
           !r.account_number[0];
}

int compare_names(const char* a, const char* b) {
    for (;; ++a, ++b) {
        unsigned char ca = static_cast<unsigned char>(*a), cb = static_cast<unsigned char>(*b);
        if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb - 'A' + 'a');
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

void load_payees() { load_table(PAYEE_FILE, payee_table, PAYEE_CAPACITY, payee_last); }

void load_originators() {
    load_table(ORIGINATOR_FILE, originator_table, ORIGINATOR_CAPACITY, originator_last);
}

void load_default_originator() {
    bool loaded = false;
    DefaultOriginatorFile file;
    if (std::FILE* f = open_master_file(DEFAULT_ORIGINATOR_FILE, file)) {
        default_originator = file.originator;
        terminate_fields(default_originator);
        loaded = true;
        std::fclose(f);
    }
    if (!loaded) {
        if (originator_last >= 0) default_originator = originator_table[0];
        else clear_master_record(default_originator);
    }
    payment_block.originator = default_originator;
}

bool save_payees() {
    if (!save_table(PAYEE_FILE, payee_table, payee_last)) return false;
    payees_modified = 0;
    return true;
}

bool save_originators() { return save_table(ORIGINATOR_FILE, originator_table, originator_last); }

bool save_default_originator() {
    return save_file(DEFAULT_ORIGINATOR_FILE,
                     DefaultOriginatorFile{file_header(MASTER_VERSION), default_originator}, nullptr, 0);
}
