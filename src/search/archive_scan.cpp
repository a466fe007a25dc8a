#include "search/archive_scan.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/dos/dos.h"


namespace {

// The criteria of one scan, the folded ones folded once.
struct Patterns {
    char name[sizeof SearchCriteria::name_pattern];
    char place[sizeof SearchCriteria::place_pattern];
    const char* account;
    const char* bank_code;
    const char* amount;
    char purpose[sizeof SearchCriteria::purpose_pattern];
};

Patterns prepare(const SearchCriteria& c) {
    Patterns p;
    search_fold(c.name_pattern, p.name, sizeof p.name);
    search_fold(c.place_pattern, p.place, sizeof p.place);
    p.account = c.account_pattern;
    p.bank_code = c.bank_code_pattern;
    p.amount = c.amount_pattern;
    search_fold(c.purpose_pattern, p.purpose, sizeof p.purpose);
    return p;
}

// A record field as a terminated text, whatever the file held.
template <std::size_t N>
bool holds(const char (&field)[N], const char* pattern) {
    if (!pattern[0]) return true;
    char text[N + 1];
    std::memcpy(text, field, N);
    text[N] = 0;
    return std::strstr(text, pattern) != nullptr;
}

template <std::size_t N>
bool holds_folded(const char (&field)[N], const char* folded_pattern) {
    if (!folded_pattern[0]) return true;
    char text[N + 1];
    search_fold(field, text, int(N + 1));
    return std::strstr(text, folded_pattern) != nullptr;
}

// In the order of the criteria; the first that fails ends the test.
bool matches(const PaymentRecord& r, const Patterns& p) {
    if (!holds_folded(r.name, p.name)) return false;
    if (!holds_folded(r.place, p.place)) return false;
    if (!holds(r.account_number, p.account)) return false;
    if (!holds(r.bank_code, p.bank_code)) return false;
    if (!holds(r.amount, p.amount)) return false;
    if (!p.purpose[0]) return true;
    for (const auto& line : r.purpose)
        if (holds_folded(line, p.purpose)) return true;
    return false;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// One or two digits at text[at], followed by the character `then`; the value, -1 otherwise.
int number_then(const char* text, int& at, char then) {
    if (!is_digit(text[at])) return -1;
    int value = text[at++] - '0';
    if (is_digit(text[at])) value = value * 10 + (text[at++] - '0');
    if (text[at] != then) return -1;
    ++at;
    return value;
}

// The starting month as (full year, month), or year 0 when every block counts.
struct Start {
    int year, month;
};

Start starting_month(const char* since) {
    if (!since[0] || !since_date_is_valid(since)) return Start{0, 0};
    return Start{full_year((since[2] - '0') * 10 + (since[3] - '0')), (since[0] - '0') * 10 + (since[1] - '0')};
}

bool counts_from(const BlockId& id, Start start) {
    const int year = full_year(id.year);
    return year > start.year || (year == start.year && id.month >= start.month);
}

void list_blocks(Start start) {
    search_block_count = 0;
    dos::FindData found;
    for (int r = dos::find_first("U*.", found); r == 0 && search_block_count < SEARCH_FILE_LIMIT;
         r = dos::find_next(found)) {
        BlockId id;
        if (parse_block_name(found.name, id) && counts_from(id, start))
            search_blocks[search_block_count++] = id;
    }
    std::sort(search_blocks, search_blocks + search_block_count,
              [](const BlockId& a, const BlockId& b) { return compare_block_ids(a, b) < 0; });
    // "U3_95_1" and "u3_95_1" are one name to the program: the file is searched once.
    BlockId* end = std::unique(search_blocks, search_blocks + search_block_count,
                               [](const BlockId& a, const BlockId& b) { return compare_block_ids(a, b) == 0; });
    search_block_count = std::int16_t(end - search_blocks);
}

// The slots of one file, read in one go.
union SlotBuffer {
    PaymentRecord current[SLOT_COUNT];
    unsigned char older[SLOT_COUNT][RECORD_SIZE_50];
};
SlotBuffer slot_buffer;

// Reads the slots of a block file into slot_buffer.current; their number, or -1 when the file
// cannot be opened or holds none of our headers.
int read_slots(const BlockId& id) {
    char name[16];
    block_file_name(id, name);
    std::FILE* f = dos::open(name, "rb");
    if (!f) return -1;
    BlockFileHead head;
    int count = -1;
    if (std::fread(&head, sizeof head, 1, f) == 1) {
        const bool current = has_version(head.header, BLOCK_VERSION_51);
        const bool older = !current && has_version(head.header, BLOCK_VERSION_50);
        if (current || older) {
            const int last = head.last_index;
            // A damaged last index never reads beyond the 280 slots; a short file keeps the
            // slots read whole.
            const int wanted = last < 0 ? 0 : last >= SLOT_COUNT ? SLOT_COUNT : last + 1;
            if (current) {
                count = int(std::fread(slot_buffer.current, RECORD_SIZE, std::size_t(wanted), f));
            } else {
                count = int(std::fread(slot_buffer.older, RECORD_SIZE_50, std::size_t(wanted), f));
                // Taken over from the back, so that no older slot is overwritten before it is read.
                for (int i = count - 1; i >= 0; --i) {
                    PaymentRecord r;
                    std::memcpy(&r, slot_buffer.older[i], RECORD_SIZE_50);
                    r.text_key = r.kind == KIND_DEBIT ? 5 : DEFAULT_TEXT_KEY;
                    slot_buffer.current[i] = r;
                }
            }
        }
    }
    std::fclose(f);
    return count;
}

}  // namespace

unsigned char search_fold(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
    switch (c) {
        case 0x81: return 0x9A;  // ü
        case 0x84: return 0x8E;  // ä
        case 0x94: return 0x99;  // ö
        default: return c;
    }
}

void search_fold(const char* text, char* out, int size) {
    int i = 0;
    for (; i < size - 1 && text[i]; ++i) out[i] = char(search_fold(static_cast<unsigned char>(text[i])));
    out[i] = 0;
}

int text_contains(const char* line, const char* text) {
    char folded_line[64], folded_text[64];
    search_fold(line, folded_line, sizeof folded_line);
    search_fold(text, folded_text, sizeof folded_text);
    const char* at = std::strstr(folded_line, folded_text);
    return at ? int(at - folded_line) : -1;
}

int full_year(int year) { return year >= 90 ? 1900 + year : 2000 + year; }

int compare_block_ids(const BlockId& a, const BlockId& b) {
    if (int d = full_year(a.year) - full_year(b.year)) return d;
    if (int d = a.month - b.month) return d;
    return a.subdivision - b.subdivision;
}

bool parse_block_name(const char* name, BlockId& id) {
    if (name[0] != 'U' && name[0] != 'u') return false;
    int at = 1;
    const int month = number_then(name, at, '_');
    if (month < 0) return false;
    const int year = number_then(name, at, '_');
    if (year < 0) return false;
    if (!is_digit(name[at]) || name[at + 1] != 0) return false;
    id = BlockId{std::int16_t(month), std::int16_t(year), std::int16_t(name[at] - '0')};
    return true;
}

int scan_archive() {
    search_hit_last = -1;
    list_blocks(starting_month(search_criteria.since_date));
    const Patterns patterns = prepare(search_criteria);
    for (int b = 0; b < search_block_count; ++b) {
        const int count = read_slots(search_blocks[b]);
        for (int i = 0; i < count; ++i) {
            const PaymentRecord& r = slot_buffer.current[i];
            if (!matches(r, patterns)) continue;
            if (search_hit_last == SEARCH_HIT_CAPACITY - 1) return -1;
            SearchHit& hit = search_hits[++search_hit_last];
            hit.payment = r;
            terminate_fields(hit.payment);
            hit.block = search_blocks[b];
        }
    }
    return 1;
}
