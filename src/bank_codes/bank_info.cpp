#include "bank_codes/bank_info.h"

#include <cstdio>
#include <cstring>

#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "ui/message_box.h"

namespace {

struct BankInfo {
    BankInfoRecord records[BANK_INFO_CAPACITY];
    int count = 0;  // 0 while nothing is loaded
};
BankInfo bank_info;

bool upper_or_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }
bool is_code(std::uint32_t code) { return code >= 10000000 && code <= 99999999; }

// Everything the program relies on: codes in range and ascending (for the bisection), the
// method and the deletion mark in the list's characters, a successor that is a code.
bool sound(const BankInfoRecord& r, std::uint32_t previous) {
    return is_code(r.code) && r.code > previous && upper_or_digit(r.method[0]) &&
           upper_or_digit(r.method[1]) && (r.deletion == '0' || r.deletion == '1') &&
           (r.successor == 0 || is_code(r.successor));
}

// The whole file or nothing: the head as written, exactly its records, every record sound.
bool read_file(std::FILE* f) {
    BankInfo& info = bank_info;
    BankInfoHead head;
    if (std::fread(&head, sizeof head, 1, f) != 1 || !has_version(head.header, BANK_INFO_VERSION) ||
        head.record_size != sizeof(BankInfoRecord) || head.count == 0 ||
        head.count > std::uint32_t(BANK_INFO_CAPACITY))
        return false;
    const int count = int(head.count);
    if (std::fread(info.records, sizeof(BankInfoRecord), std::size_t(count), f) != std::size_t(count) ||
        std::fgetc(f) != EOF)
        return false;
    std::uint32_t previous = 0;
    for (int i = 0; i < count; ++i) {
        if (!sound(info.records[i], previous)) return false;
        previous = info.records[i].code;
    }
    info.count = count;
    return true;
}

}  // namespace

int load_bank_info() {
    reset_bank_info();
    std::FILE* f = dos::open(BANK_INFO_FILE, "rb");
    if (!f) return 0;
    bool read = read_file(f);
    std::fclose(f);
    if (!read) reset_bank_info();
    return read ? 1 : 0;
}

int bank_info_loaded() { return bank_info.count > 0 ? 1 : 0; }

void reset_bank_info() { bank_info.count = 0; }

void show_bank_info_note() {
    MessageBox(6, 12, 3, BUTTONS_OK, "Hinweis",
               "Banken.BLZ fehlt/beschädigt: ohne Kontoprüfung und Banknamen."_cp);
}

const BankInfoRecord* find_bank_info(std::uint32_t code) {
    const BankInfo& info = bank_info;
    int low = 0, high = info.count;
    while (low < high) {
        int mid = (low + high) / 2;
        if (info.records[mid].code < code) low = mid + 1;
        else high = mid;
    }
    return low < info.count && info.records[low].code == code ? &info.records[low] : nullptr;
}
