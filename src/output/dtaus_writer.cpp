/*
 * Builds the DTAUS file of a block as one string in memory and starts its transfer to the
 * settings' drive. The slots are split into a logical file of credits and one of debits, each
 * closed by an E record with its own sums, while DtausFile gathers the records. The trial run of
 * dtaus_unwritable_slot and the real transfer both go through dtaus::write and so apply the same
 * checks. write_dtaus_file is the outermost step and prints the slips from what the transfer hands
 * back.
 */
#include "output/dtaus_writer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "block/payment_block.h"
#include "letters/letters.h"
#include "output/dtaus_transfer.h"
#include "output/reprint.h"
#include "output/slip.h"
#include "platform/dos/dos.h"
#include "printer_output/printer_output.h"
#include "settings/sepa_settings.h"
#include "settings/settings.h"
#include "ui/message_box.h"
#include "ui/window_title.h"


namespace {

namespace a = dtaus::a;
namespace c = dtaus::c;
namespace e = dtaus::e;

using dtaus::RunValues;

constexpr std::size_t NAME_TEXT_SIZE = 28;  // 27 characters and the terminator
constexpr const char* EURO_MARK = "1";       // the currency mark of the euro variant; blank: DM

// The records put one after the other; remembers the first failure: a record holding a value
// that does not fit its field (with the slot of that C record, -1 for an A or E record).
class DtausFile {
public:
    explicit DtausFile(std::string& out) : out_(out) {}
    bool ok() const { return ok_; }
    int failed_slot() const { return failed_slot_; }

    // The fit is asked before anything is appended, so out receives no refused record. After a
    // failure every later put does nothing, which lets callers carry on without checking and keeps
    // the slot of the first failure.
    template <typename Record>
    void put(const Record& record, const layout::FieldWriter<Record>& fields, int slot = DTAUS_ORIGINATOR_UNFIT) {
        if (!ok_) return;
        if (!fields.fits()) {
            failed_slot_ = slot;
            ok_ = false;
            return;
        }
        out_.append(record.text, sizeof record.text);
    }
    void fail(int slot) {
        if (ok_) failed_slot_ = slot;
        ok_ = false;
    }

private:
    std::string& out_;
    bool ok_ = true;
    int failed_slot_ = DTAUS_ORIGINATOR_UNFIT;
};

bool has_kind_other_than(const PaymentBlock& block, std::int16_t kind, int last) {
    for (int i = 0; i <= last; ++i)
        if (block.slots[i].kind != kind) return true;
    return false;
}

void put_a_record(DtausFile& file, const RunValues& run, const char* letters) {
    dtaus::ARecord record;
    layout::FieldWriter fields(record);
    fields.digits(a::RECORD_LENGTH, int(sizeof record.text));
    fields.text(a::RECORD_TYPE, "A");
    fields.text(a::KIND, letters);
    fields.number(a::BANK_CODE, run.originator_bank_code);
    fields.digits(a::SENDER_BANK, 0);
    fields.text(a::ORIGINATOR_NAME, run.originator_name27);
    fields.digit_text(a::DATE, run.date6);
    fields.number(a::ACCOUNT, run.originator_account);
    fields.text_right(a::REFERENCE, run.reference_number);
    if (run.euro) fields.text(a::CURRENCY, EURO_MARK);
    file.put(record, fields);
}

// The fields every C record of a run shares: its shape and the originator's values.
void put_shared_c_fields(layout::FieldWriter<dtaus::CRecord>& fields, const RunValues& run) {
    fields.digits(c::RECORD_LENGTH, int(dtaus::c_record_length(dtaus::C_EXTENSIONS)));
    fields.text(c::RECORD_TYPE, "C");
    fields.number(c::FIRST_BANK_CODE, run.originator_bank_code);
    fields.digits(c::CUSTOMER_NUMBER, 0);
    fields.digits(c::TEXT_KEY_EXTENSION, 0);
    fields.number(c::ORIGINATOR_BANK_CODE, run.originator_bank_code);
    fields.number(c::ORIGINATOR_ACCOUNT, run.originator_account);
    // The amount field of the other currency is zero; the euro variant carries its mark.
    fields.digits(run.euro ? c::AMOUNT : c::EURO_AMOUNT, 0);
    if (run.euro) fields.text(c::CURRENCY, EURO_MARK);
    fields.text(c::ORIGINATOR_NAME, run.originator_name27);
    fields.digits(c::EXTENSION_COUNT, dtaus::C_EXTENSIONS);
    // These types and the texts set in put_c_record belong together by index: 0 takes the slot's
    // place, 1 and 2 its second and third purpose. The first purpose has a field of its own and
    // needs no extension.
    fields.digits(c::EXTENSIONS[0].type, c::EXTENSION_PAYEE_NAME);
    fields.digits(c::EXTENSIONS[1].type, c::EXTENSION_PURPOSE);
    fields.digits(c::EXTENSIONS[2].type, c::EXTENSION_PURPOSE);
    fields.digits(c::EXTENSIONS[3].type, c::EXTENSION_ORIGINATOR_NAME);
    fields.text(c::EXTENSIONS[3].text, run.originator_place27);
}

// The C record of a slot, begun from the shared fields, with the amount (in the euro field of
// the euro variant), bank code and account number it sums.
void put_c_record(DtausFile& file, const layout::FieldWriter<dtaus::CRecord>& shared, bool euro,
                  const PaymentRecord& slot, int index, double amount, double bank_code, double account) {
    char name[NAME_TEXT_SIZE], place[NAME_TEXT_SIZE], purpose[3][NAME_TEXT_SIZE];
    dtaus_field_text(slot.name, sizeof slot.name, name);
    dtaus_field_text(slot.place, sizeof slot.place, place);
    for (int p = 0; p < 3; ++p) dtaus_field_text(slot.purpose[p], sizeof slot.purpose[p], purpose[p]);

    dtaus::CRecord record;
    layout::FieldWriter fields(record, shared);
    fields.number(c::BANK_CODE, bank_code);
    fields.number(c::ACCOUNT, account);
    fields.digits(c::TEXT_KEY, dtaus_text_key(slot.kind, slot.text_key));
    // The other amount field already holds the zero from put_shared_c_fields, so both functions
    // must go by the same euro flag. For 12,50 in euro, EURO_AMOUNT gets 1250 and AMOUNT stays 0.
    fields.number(euro ? c::EURO_AMOUNT : c::AMOUNT, amount);
    fields.text(c::NAME, name);
    fields.text(c::PURPOSE, purpose[0]);
    fields.text(c::EXTENSIONS[0].text, place);
    fields.text(c::EXTENSIONS[1].text, purpose[1]);
    fields.text(c::EXTENSIONS[2].text, purpose[2]);
    file.put(record, fields, index);
}

// The E record of the totals; its four numbers go to texts for the slip.
void put_e_record(DtausFile& file, const RunValues& run, const ControlTotals& totals, ControlTotalTexts& texts) {
    dtaus::ERecord record;
    layout::FieldWriter fields(record);
    fields.digits(e::RECORD_LENGTH, int(sizeof record.text));
    fields.text(e::RECORD_TYPE, "E");
    fields.digits(e::COUNT, totals.count);
    // Amounts of 12,50 and 7,30 in euro add up to 1980: EURO_SUM gets 1980 and AMOUNT_SUM 0.
    fields.number(e::AMOUNT_SUM, run.euro ? 0.0 : totals.amount_sum);
    fields.number(e::ACCOUNT_SUM, totals.account_sum);
    fields.number(e::BANK_CODE_SUM, totals.bank_code_sum);
    fields.number(e::EURO_SUM, run.euro ? totals.amount_sum : 0.0);
    // Copied out of the finished record rather than formatted again, so that the slip shows the
    // same digits as the file.
    layout::copy_field(record, e::COUNT, texts.count);
    layout::copy_field(record, run.euro ? e::EURO_SUM : e::AMOUNT_SUM, texts.amount_sum);
    layout::copy_field(record, e::ACCOUNT_SUM, texts.account_sum);
    layout::copy_field(record, e::BANK_CODE_SUM, texts.bank_code_sum);
    file.put(record, fields, DTAUS_SUMS_UNFIT);
}

// One logical file: A record, the C records of this kind in slot order, E record. The E record
// texts go to texts for the slip.
void write_logical_file(DtausFile& file, const PaymentBlock& block, const RunValues& run, std::int16_t kind,
                        const char* letters, int last, ControlTotalTexts& texts) {
    put_a_record(file, run, letters);
    dtaus::CRecord shared_record;
    layout::FieldWriter shared(shared_record);
    put_shared_c_fields(shared, run);
    ControlTotals totals;
    // i stays the index in the block, not the place in this logical file: with credit, debit,
    // credit, the GK file holds slots 0 and 2, and a failure of its second payment is reported as
    // slot 2.
    for (int i = 0; i <= last; ++i) {
        const PaymentRecord& slot = block.slots[i];
        if (slot.kind != kind) continue;
        double amount = 0.0;
        if (!dtaus_amount_pfennigs(slot.amount, amount)) {
            file.fail(i);
            return;
        }
        double bank_code = field_number(slot.bank_code, sizeof slot.bank_code);
        double account = field_number(slot.account_number, sizeof slot.account_number);
        totals.amount_sum += amount;
        totals.bank_code_sum += bank_code;
        totals.account_sum += account;
        put_c_record(file, shared, run.euro, slot, i, amount, bank_code, account);
        ++totals.count;
    }
    put_e_record(file, run, totals, texts);
}

}  // namespace

// field may fill its whole size without a terminator, so at most 27 characters go into a zeroed
// buffer first. The cut comes before the conversion and counts the characters of the block.
void dtaus_field_text(const char* field, std::size_t size, char (&out)[28]) {
    char text[28]{};
    std::memcpy(text, field, strnlen(field, std::min(size, sizeof text - 1)));
    letters::dtaus_text(text, out, sizeof out);
}

// A debit keeps key 4 and otherwise gets 5; any other kind keeps 53 and otherwise gets 51. An
// unexpected key such as 0 therefore becomes 5 or 51 and is not reported.
int dtaus_text_key(int kind, int text_key) {
    if (kind == KIND_DEBIT) return text_key == 4 ? 4 : 5;
    return text_key == 53 ? 53 : 51;
}

// Works in place and keeps the length, so that columns stay aligned: "00120" becomes two blanks
// and "120". A text of nothing but zeros ends up entirely blank.
void blank_leading_zeros(char* text) {
    for (; *text == '0'; ++text) *text = ' ';
}

namespace {

// atof of a terminated text. Up to 15 digits and nothing else (every valid amount, account and
// bank code) are read as an integer: below 10^15 every whole number is a double, which is what
// atof, rounding correctly, gives too.
double text_number(const char* text) {
    std::uint64_t value = 0;
    std::size_t n = 0;
    for (; text[n] >= '0' && text[n] <= '9'; ++n) value = value * 10 + std::uint64_t(text[n] - '0');
    // A very long run of digits may wrap value, but beyond 15 digits it is not used. An empty text
    // gives 0; any character other than a digit sends the whole text to atof.
    if (text[n] == 0 && n <= 15) return double(value);
    return std::atof(text);
}

}  // namespace

// size includes the terminator: at most size - 1 characters are read, so size must be at least 1.
// A text too long for the buffer is cut to NUMBER_TEXT_SIZE - 1 characters.
double field_number(const char* field, std::size_t size) {
    char text[NUMBER_TEXT_SIZE]{};
    std::size_t n = strnlen(field, std::min(size, sizeof text) - 1);
    std::memcpy(text, field, n);
    return text_number(text);
}

// Drops the comma and reads both sides as one number: "12,50" becomes "1250" and gives 1250. This
// relies on two places after the comma and on a terminated text. Without a comma the answer is
// false and pfennigs stays untouched.
bool dtaus_amount_pfennigs(const char* amount, double& pfennigs) {
    const char* comma = std::strchr(amount, ',');
    if (!comma) return false;
    char digits[NUMBER_TEXT_SIZE]{};
    std::size_t marks = std::min(std::size_t(comma - amount), sizeof digits - 1);
    std::memcpy(digits, amount, marks);
    std::size_t rest = std::min(std::strlen(comma + 1), sizeof digits - 1 - marks);
    std::memcpy(digits + marks, comma + 1, rest);
    pfennigs = text_number(digits);
    return true;
}

namespace {

void write_logical_files(DtausFile& file, const PaymentBlock& block, const RunValues& run, int last,
                         DtausContents& contents) {
    // A slot of neither kind (a damaged block) would belong to no logical file.
    for (int i = 0; i <= last; ++i) {
        const std::int16_t kind = block.slots[i].kind;
        if (kind != KIND_CREDIT && kind != KIND_DEBIT) {
            file.fail(i);
            return;
        }
    }
    if (contents.has_credits) write_logical_file(file, block, run, KIND_CREDIT, "GK", last, contents.credits);
    if (contents.has_debits) write_logical_file(file, block, run, KIND_DEBIT, "LK", last, contents.debits);
}

// "A:\dtaus1.txt" or "B:\dtaus1.txt": the file on the settings' drive.
std::string drive_path() { return std::string(1, dos::drive_letter(settings.drive)) + ":\\dtaus1.txt"; }

// The message for a block that cannot be written, in its box.
void report_unwritable(int slot) {
    char text[80];
    unwritable_message(slot, text, sizeof text);
    MessageBox(centred_column(text), 12, 4, BUTTONS_OK, "Fehler", text);
}

}  // namespace

// save_index is used as the index of the last slot, not as a count, and the upper bound keeps the
// loops inside slots. A negative value passes through; the loops from 0 to last then do nothing.
int last_payment_slot(const PaymentBlock& block) { return std::min<int>(block.save_index, SLOT_COUNT - 1); }

namespace dtaus {

RunValues run_values(const PaymentBlock& block, bool euro, const platform::Date& day) {
    RunValues run{};
    run.euro = euro;
    // The remainders keep each part at two digits, so that the text has exactly six: day 7, month
    // 3, year 2025 gives "070325".
    std::snprintf(run.date6, sizeof run.date6, "%02u%02u%02u", unsigned(day.day) % 100, unsigned(day.month) % 100,
                  unsigned(day.year) % 100);
    std::memcpy(run.reference_number, block.reference_number,
                strnlen(block.reference_number, sizeof run.reference_number - 1));
    const OriginatorRecord& originator = block.originator;
    run.originator_bank_code = field_number(originator.bank_code, sizeof originator.bank_code);
    run.originator_account = field_number(originator.account_number, sizeof originator.account_number);
    dtaus_field_text(originator.name, sizeof originator.name, run.originator_name27);
    dtaus_field_text(originator.place, sizeof originator.place, run.originator_place27);
    return run;
}

WrittenFile write(const PaymentBlock& block, const RunValues& run) {
    WrittenFile written;
    const int last = last_payment_slot(block);
    // Asked the other way round: a slot that is not a debit counts as a credit. This holds because
    // write_logical_files refuses a third kind before it uses the two flags.
    written.contents.has_credits = has_kind_other_than(block, KIND_DEBIT, last);
    written.contents.has_debits = has_kind_other_than(block, KIND_CREDIT, last);
    written.bytes.reserve(std::size_t(last + 1) * sizeof(CRecord) + 4 * PART_SIZE);
    DtausFile file(written.bytes);
    write_logical_files(file, block, run, last, written.contents);
    if (!file.ok()) {
        // Records put before the failure are already in bytes; clearing them leaves no partial
        // file for a caller to write.
        written.bytes.clear();
        written.failed_slot = file.failed_slot();
    }
    return written;
}

}  // namespace dtaus

bool dtaus_block_writable() {
    const int slot = dtaus_unwritable_slot();
    if (slot == DTAUS_WRITABLE) return true;
    report_unwritable(slot);
    return false;
}

// Builds the whole file in memory and keeps only failed_slot, without touching the medium. The
// answer holds for the block and settings of this moment and must be asked for again after a
// change.
int dtaus_unwritable_slot() {
    return dtaus::write(payment_block, dtaus::run_values(payment_block, amounts_in_euro(), dos::get_date()))
        .failed_slot;
}

bool write_dtaus_records(DtausContents& contents) {
    const dtaus::RunValues run = dtaus::run_values(payment_block, amounts_in_euro(), dos::get_date());
    // Set before the transfer, so it changes even when that fails. write_dtaus_file passes it to
    // the slips, which thus get the date used in the A records.
    std::memcpy(dtaus_date6, run.date6, sizeof dtaus_date6);
    const DtausOutcome outcome = write_dtaus_to(drive_path().c_str(), payment_block, run);
    switch (outcome.result) {
        case DTAUS_DONE: contents = outcome.contents; return true;
        case DTAUS_UNWRITABLE: report_unwritable(outcome.failed_slot); return false;
        case DTAUS_NOT_CREATED: report_file_error(FileError::CREATE); return false;
        case DTAUS_NOT_WRITTEN: report_file_error(FileError::DISKETTE_FULL); return false;
        default: show_read_back_finding(outcome.finding); return false;
    }
}

void write_dtaus_file() {
    // Comes before the attempt, while remember_transfer is reached only after success: a failed
    // attempt returns without having remembered anything.
    forget_transfer();
    DtausContents contents;
    if (!write_dtaus_records(contents)) return;
    const std::string written = drive_path();
    remember_transfer(TRANSFER_DTAUS, &written, 1, amounts_in_euro() != 0);
    announce_result("Diskettendatei " + written + " geschrieben");
    print_transfer_slips(contents, dtaus_date6);
}
