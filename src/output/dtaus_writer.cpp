#include "output/dtaus_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "block/payment_block.h"
#include "output/printer_output.h"
#include "output/slip.h"
#include "platform/dos/dos.h"
#include "settings/settings.h"
#include "ui/fatal_error.h"

char dtaus_date6[7] = "";

namespace {

constexpr std::size_t NAME_TEXT_SIZE = 28;  // 27 characters and the terminator
constexpr std::size_t RECORD_TEXT_SIZE = 512;  // one 128-character part, and room to spare

void blanks_to_zeros(char* text, std::size_t count) {
    for (std::size_t i = 0; i < count && text[i]; ++i)
        if (text[i] == ' ') text[i] = '0';
}

// The per-run values every logical file shares.
struct RunValues {
    char reference_number[11];
    char originator_bank_code8[NUMBER_TEXT_SIZE];
    char originator_account10[NUMBER_TEXT_SIZE];
    char originator_name27[NAME_TEXT_SIZE];
    char originator_place27[NAME_TEXT_SIZE];
};

class DtausFile {
public:
    explicit DtausFile(dos::FileWriter& writer) : writer_(writer) {}
    bool ok() const { return ok_; }

    // Formats one record part and writes it; remembers the first failure.
    template <typename... Args>
    void put(const char* format, Args... args) {
        if (!ok_) return;
        char text[RECORD_TEXT_SIZE];
        int n = std::snprintf(text, sizeof text, format, args...);
        ok_ = n > 0 && writer_.write(text, std::min(std::size_t(n), sizeof text - 1));
    }

private:
    dos::FileWriter& writer_;
    bool ok_ = true;
};

// Text key of the C record: credits 51 or 53, debits 04 or 05.
const char* text_key_text(std::int16_t kind, std::int16_t text_key) {
    if (kind == KIND_DEBIT) return text_key == 4 ? "04" : "05";
    return text_key == 53 ? "53" : "51";
}

bool has_kind_other_than(std::int16_t kind, int last) {
    for (int i = 0; i <= last; ++i)
        if (payment_block.slots[i].kind != kind) return true;
    return false;
}

// One logical file: A record, the C records of this kind in slot order, E record. The E record
// texts go to texts for the slip.
void write_logical_file(DtausFile& file, const RunValues& run, std::int16_t kind,
                        const char* letters, int last, ControlTotalTexts& texts) {
    file.put("0128A%s%8s00000000%-27s%6s    %10s%10s%48s", letters, run.originator_bank_code8,
             run.originator_name27, dtaus_date6, run.originator_account10, run.reference_number, "");

    ControlTotals totals;
    for (int i = 0; i <= last; ++i) {
        const PaymentRecord& slot = payment_block.slots[i];
        if (slot.kind != kind) continue;
        double amount = 0.0;
        if (!dtaus_amount_pfennigs(slot.amount, amount)) fatal_error(20, 10, FATAL_INTERNAL);
        double bank_code = field_number(slot.bank_code, sizeof slot.bank_code);
        double account = field_number(slot.account_number, sizeof slot.account_number);
        totals.amount_sum += amount;
        totals.bank_code_sum += bank_code;
        totals.account_sum += account;

        char bank_code8[NUMBER_TEXT_SIZE], account10[NUMBER_TEXT_SIZE], amount11[NUMBER_TEXT_SIZE];
        zero_padded_number(bank_code8, 8, bank_code);
        zero_padded_number(account10, 10, account);
        zero_padded_number(amount11, 11, amount);
        char name[NAME_TEXT_SIZE], place[NAME_TEXT_SIZE], purpose[3][NAME_TEXT_SIZE];
        dtaus_upper(name, sizeof name, slot.name);
        dtaus_upper(place, sizeof place, slot.place);
        for (int p = 0; p < 3; ++p) dtaus_upper(purpose[p], sizeof purpose[p], slot.purpose[p]);

        file.put("0303C%8s%8s%10s0000000000000%2s000 %11s%8s%10s00000000000   %-27s%8s",
                 run.originator_bank_code8, bank_code8, account10, text_key_text(kind, slot.text_key),
                 amount11, run.originator_bank_code8, run.originator_account10, name, "");
        file.put("%-27s%-27s   0401%-27s02%-27s%11s", run.originator_name27, purpose[0], place,
                 purpose[1], "");
        file.put("02%-27s03%-27s%70s", purpose[2], run.originator_place27, "");
        ++totals.count;
    }

    zero_padded_int(texts.count, 7, totals.count);
    zero_padded_number(texts.amount_sum, 13, totals.amount_sum);
    zero_padded_number(texts.account_sum, 17, totals.account_sum);
    zero_padded_number(texts.bank_code_sum, 17, totals.bank_code_sum);
    file.put("0128E     %7s%13s%17s%17s0000000000000%51s", texts.count, texts.amount_sum,
             texts.account_sum, texts.bank_code_sum, "");
}

}  // namespace

void zero_padded_int(char (&out)[NUMBER_TEXT_SIZE], int width, int value) {
    std::snprintf(out, sizeof out, "%*d", width, value);
    blanks_to_zeros(out, std::size_t(width));
}

void zero_padded_number(char (&out)[NUMBER_TEXT_SIZE], int width, double value) {
    std::snprintf(out, sizeof out, "%*.0lf", width, value);
    blanks_to_zeros(out, sizeof out);
}

void dtaus_upper(char* out, std::size_t size, const char* text) {
    std::size_t i = 0;
    for (; i + 1 < size && text[i]; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
        else if (c == 0x81) c = 0x9A;  // ü -> Ü
        else if (c == 0x84) c = 0x8E;  // ä -> Ä
        else if (c == 0x94) c = 0x99;  // ö -> Ö
        out[i] = static_cast<char>(c);
    }
    if (size > 0) out[i] = 0;
}

void blank_leading_zeros(char* text) {
    for (; *text == '0'; ++text) *text = ' ';
}

double field_number(const char* field, std::size_t size) {
    char text[NUMBER_TEXT_SIZE]{};
    std::size_t n = strnlen(field, std::min(size, sizeof text) - 1);
    std::memcpy(text, field, n);
    return std::atof(text);
}

bool dtaus_amount_pfennigs(const char* amount, double& pfennigs) {
    const char* comma = std::strchr(amount, ',');
    if (!comma) return false;
    char digits[NUMBER_TEXT_SIZE]{};
    std::size_t marks = std::min(std::size_t(comma - amount), sizeof digits - 1);
    std::memcpy(digits, amount, marks);
    std::size_t rest = std::min(std::strlen(comma + 1), sizeof digits - 1 - marks);
    std::memcpy(digits + marks, comma + 1, rest);
    pfennigs = std::atof(digits);
    return true;
}

bool write_dtaus_records(DtausContents& contents) {
    const char* path = nullptr;
    if (settings.drive == 1) path = "A:\\dtaus1.txt";
    else if (settings.drive == 2) path = "B:\\dtaus1.txt";
    else fatal_error(20, 10, FATAL_INTERNAL);

    dos::FileWriter writer;
    if (!writer.create(path)) {
        report_file_error(FILE_ERROR_CREATE);
        return false;
    }

    RunValues run{};
    platform::Date today = dos::get_date();
    std::snprintf(dtaus_date6, sizeof dtaus_date6, "%02u%02u%02u", unsigned(today.day) % 100,
                  unsigned(today.month) % 100, unsigned(today.year) % 100);
    std::memcpy(run.reference_number, payment_block.reference_number,
                strnlen(payment_block.reference_number, sizeof run.reference_number - 1));
    const OriginatorRecord& originator = payment_block.originator;
    zero_padded_number(run.originator_bank_code8, 8,
                       field_number(originator.bank_code, sizeof originator.bank_code));
    zero_padded_number(run.originator_account10, 10,
                       field_number(originator.account_number, sizeof originator.account_number));
    dtaus_upper(run.originator_name27, sizeof run.originator_name27, originator.name);
    dtaus_upper(run.originator_place27, sizeof run.originator_place27, originator.place);

    int last = std::min<int>(payment_block.save_index, SLOT_COUNT - 1);
    contents.has_credits = has_kind_other_than(KIND_DEBIT, last);
    contents.has_debits = has_kind_other_than(KIND_CREDIT, last);

    DtausFile file(writer);
    if (contents.has_credits) write_logical_file(file, run, KIND_CREDIT, "GK", last, contents.credits);
    if (contents.has_debits) write_logical_file(file, run, KIND_DEBIT, "LK", last, contents.debits);
    if (!file.ok() || !writer.commit()) {
        // The temporary file goes; an earlier "dtaus1.txt" stays as it was.
        writer.abort();
        report_file_error(FILE_ERROR_DISKETTE_FULL);
        return false;
    }
    return true;
}

void write_dtaus_file() {
    DtausContents contents;
    if (!write_dtaus_records(contents)) return;
    if (contents.has_credits && !print_slips(KIND_CREDIT, contents.credits, dtaus_date6)) return;
    if (contents.has_debits) print_slips(KIND_DEBIT, contents.debits, dtaus_date6);
}
