// Block file names, the month break, the two file versions and damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "block/block_files.h"
#include "block/payment_block.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "platform/platform_test_seam.h"
#include "printer_output/printer_output.h"
#include "tests/support/program_dir.h"

namespace {

using test_support::ProgramDir;

// Fields not set here stay zero; the discount amounts and the checksum get -1, the value
// reset_slot gives them. The text keys 4 and 53 are other values than the 5 and 51 expected after
// loading a version 5.0 file, so a key taken over from the record would show there.
PaymentRecord payment(const char* name, const char* amount, std::int16_t kind) {
    PaymentRecord r{};
    std::strcpy(r.name, name);
    std::strcpy(r.account_number, "1234567890");
    std::strcpy(r.bank_code, "10000000");
    std::strcpy(r.amount, amount);
    r.gross_amount = r.net_amount = -1.0;
    r.accepted_bank_code = 10000000;
    r.payee_checksum = -1;
    r.kind = kind;
    r.text_key = kind == KIND_DEBIT ? 4 : 53;
    return r;
}

OriginatorRecord originator() {
    OriginatorRecord o{};
    std::strcpy(o.name, "Firma Adler");
    std::strcpy(o.place, "Bonn");
    std::strcpy(o.account_number, "555");
    return o;
}

// A block file: header text, stored last index, the slots (each cut to slot_size bytes).
std::string block_file(const VersionText& version, std::int16_t last, const PaymentRecord* slots,
                       int count, std::size_t slot_size = RECORD_SIZE) {
    // last goes into the head as given and is not compared with count, which lets the damaged-file
    // cases announce more or fewer slots than follow.
    const BlockFileHead head{file_header(version), originator(), last, "9.3.95"};
    std::string bytes(reinterpret_cast<const char*>(&head), sizeof head);
    // A slot_size below RECORD_SIZE drops the end of each record, which is how the version 5.0
    // slots are made. With count 0 the pointer is not used and may be null.
    for (int i = 0; i < count; ++i) bytes.append(reinterpret_cast<const char*>(&slots[i]), slot_size);
    return bytes;
}

// The load, read and write calls without arguments take the file name from the global
// payment_block, so a test sets it before calling them.
void name_block(const char* file) { std::strcpy(payment_block.block_file_name, file); }

// With the month break on, 14 January 1995 still belongs to December 1994 and the 15th opens
// January; with it off the 14th is January too. File name and title write the year without a
// leading zero (2005 gives 5). The reference pads it: month 03, year 05 and the subdivision in six
// digits make 0305000001.
TEST(BlockNames, MonthBreakAndNames) {
    struct Case {
        platform::Date date;
        int month_break;
        const char *file, *title, *reference;
    } cases[] = {
        {{14, 1, 1995}, 1, "U12_94_1", "Dezember 94/1", "1294000001"},
        {{15, 1, 1995}, 1, "U1_95_1", "Januar 95/1", "0195000001"},
        {{14, 1, 1995}, 0, "U1_95_1", "Januar 95/1", "0195000001"},
        {{9, 3, 1995}, 0, "U3_95_1", "März 95/1", "0395000001"},
        {{1, 3, 2005}, 0, "U3_5_1", "März 5/1", "0305000001"},
    };
    for (const Case& c : cases) {
        AccountingMonth m = month_of(c.date, c.month_break);
        BlockId id{std::int16_t(m.month), std::int16_t(m.year), 1};
        // Ten digits and the terminator fill reference exactly.
        char file[16], title[24], reference[11];
        block_file_name(id, file);
        block_title(id, title);
        reference_number(id, reference);
        EXPECT_STREQ(file, c.file);
        // The title is in CP437, where ä is a single byte, so it is converted before it meets the
        // UTF-8 literal.
        EXPECT_EQ(cp437::to_utf8(title), c.title);
        EXPECT_STREQ(reference, c.reference);
    }
    char reference[11];
    reference_number(BlockId{12, 3, 2}, reference);
    EXPECT_STREQ(reference, "1203000002");
    // Going back over New Year must lower the four-digit year as well as change the month.
    EXPECT_EQ(month_of({10, 1, 1996}, 1).full_year, 1995);
}

// The result is one above the highest subdivision in use, not the first free one: with 1, 2 and 5
// present it is 6. With 9 taken the answer stays 9, so a caller can get a subdivision whose file
// already exists.
TEST(BlockNames, NextSubdivisionLeavesGapsAndStopsAtNine) {
    ProgramDir dir{test_support::EMPTY};
    EXPECT_EQ(next_subdivision(3, 95), 1);
    dir.write("U3_95_1", "");
    dir.write("u3_95_2", "");  // found whatever its case
    dir.write("U3_95_5", "");
    dir.write("U3_94_8", "");  // another month
    dir.write("U3_95_7.BAK", "");  // not a block file
    EXPECT_EQ(next_subdivision(3, 95), 6);
    dir.write("U3_95_9", "");
    EXPECT_EQ(next_subdivision(3, 95), 9);
}

TEST(BlockFiles, WrittenFileHasTheStoredSlotsOnly) {
    ProgramDir dir{test_support::EMPTY};
    for (int i = 0; i < SLOT_COUNT; ++i) reset_slot(i);
    payment_block.slots[0] = payment("Adler", "10,00", KIND_CREDIT);
    payment_block.slots[1] = payment("Becker", "2,50", KIND_DEBIT);
    payment_block.slots[2] = payment("Zeller", "7,00", KIND_CREDIT);
    payment_block.originator = originator();
    std::strcpy(payment_block.date_text, "9.3.95");
    name_block("U3_95_1");
    // The index of the last slot to store decides the size: -1 gives the 158 bytes of the head
    // alone, 0 gives 392 and 1 gives 626. Slot 2 is filled but lies above every k, so its bytes
    // must not appear.
    for (int k : {-1, 0, 1}) {
        payment_block.save_index = std::int16_t(k);
        ASSERT_EQ(write_block_file(), FileError::NONE);
        std::string bytes = dir.read("U3_95_1");
        ASSERT_EQ(bytes.size(), std::size_t(158 + (k + 1) * 234)) << "last index " << k;
        EXPECT_EQ(bytes.substr(0, 9), "\xFF\xFFZEP 5.1");
        std::int16_t last;
        // The index sits at the odd offset 141, after 9 bytes of header and 132 of originator, so
        // it is copied out instead of being read through a pointer.
        std::memcpy(&last, bytes.data() + 141, 2);
        EXPECT_EQ(last, k);
        EXPECT_EQ(bytes.substr(143, 15), std::string("9.3.95\0\0\0\0\0\0\0\0\0", 15));
    }
}

TEST(BlockFiles, VersionFiftyLoadsWithTextKeysByKindAndIsWrittenBackAsFiftyOne) {
    ProgramDir dir{test_support::EMPTY};
    PaymentRecord slots[2] = {payment("Adler", "10,00", KIND_DEBIT), payment("Becker", "25,50", KIND_CREDIT)};
    dir.write("U3_95_1", block_file("ZEP 5.0", 1, slots, 2, RECORD_SIZE_50));
    for (int i = 0; i < SLOT_COUNT; ++i) reset_slot(i);
    name_block("U3_95_1");
    load_block();
    const PaymentBlock& b = payment_block;
    ASSERT_EQ(b.last_index, 1);
    EXPECT_STREQ(b.slots[0].name, "Adler");
    EXPECT_STREQ(b.slots[1].amount, "25,50");
    EXPECT_EQ(b.slots[0].kind, KIND_DEBIT);
    // payment() put 4 and 53 into these records, so 5 and 51 must come from the kind.
    EXPECT_EQ(b.slots[0].text_key, 5);
    EXPECT_EQ(b.slots[1].text_key, 51);
    EXPECT_EQ(b.slots[0].accepted_bank_code, 10000000);
    EXPECT_STREQ(b.originator.name, "Firma Adler");
    EXPECT_STREQ(b.date_text, "9.3.95");
    // 2550 pfennigs of credit less 1000 of debit.
    EXPECT_EQ(b.total, 1550.0);  // the debit counts negative

    payment_block.save_index = 1;
    ASSERT_EQ(write_block_file(), FileError::NONE);
    std::string bytes = dir.read("U3_95_1");
    EXPECT_EQ(bytes.size(), std::size_t(158 + 2 * 234));
    EXPECT_EQ(bytes.substr(2, 7), "ZEP 5.1");
}

TEST(BlockFiles, DamagedFilesNeverReadBeyondTheSlots) {
    // One record more than the block can hold, so that the first case has real bytes behind the
    // last slot, which a loader going by the stored 400 would copy.
    PaymentRecord many[SLOT_COUNT + 1];
    for (auto& r : many) r = payment("Adler", "1,00", KIND_CREDIT);
    // Index 4 announces five slots, but two whole ones and 100 bytes of a third follow. The cut
    // slot is dropped, which leaves last index 1.
    std::string half_slot = block_file("ZEP 5.1", 4, many, 2) + std::string(100, 'x');
    struct Case {
        const char* what;
        std::string bytes;
        int last_index;
    } cases[] = {
        {"last index beyond the capacity", block_file("ZEP 5.1", 400, many, SLOT_COUNT + 1), 279},
        {"last index below -1", block_file("ZEP 5.1", -5, many, 3), -1},
        {"fewer slots than announced", half_slot, 1},
        {"no slots at all", block_file("ZEP 5.1", 3, many, 0), -1},
        {"cut inside the originator", std::string("\xFF\xFFZEP 5.1Firma", 14), -1},
        {"unknown header", block_file("ZEP 4.0", 2, many, 3), -1},
        {"5.1 slots under a 5.0 header", block_file("ZEP 5.0", 2, many, 2), 1},
    };
    for (const Case& c : cases) {
        ProgramDir dir{test_support::EMPTY};
        dir.write("U3_95_1", c.bytes);
        // All slots start as named debits, so one that the loader leaves untouched fails the
        // checks for an empty name and KIND_CREDIT below.
        for (int i = 0; i < SLOT_COUNT; ++i) payment_block.slots[i] = payment("Old", "9,00", KIND_DEBIT);
        name_block("U3_95_1");
        read_block_file();
        EXPECT_EQ(payment_block.last_index, c.last_index) << c.what;
        for (int i = payment_block.last_index + 1; i < SLOT_COUNT; ++i) {
            ASSERT_EQ(payment_block.slots[i].name[0], 0) << c.what << ", slot " << i;
            ASSERT_EQ(payment_block.slots[i].kind, KIND_CREDIT) << c.what << ", slot " << i;
        }
    }
}

TEST(BlockFiles, TextFieldsWithoutTerminatorAreCut) {
    ProgramDir dir{test_support::EMPTY};
    PaymentRecord r = payment("Adler", "1,00", KIND_CREDIT);
    // memset fills the field to its last byte, so the file holds no terminator and the loader has
    // to give up the 28th character for one.
    std::memset(r.name, 'A', sizeof r.name);
    std::memset(r.purpose[2], 'P', sizeof r.purpose[2]);
    dir.write("U3_95_1", block_file("ZEP 5.1", 0, &r, 1));
    name_block("U3_95_1");
    read_block_file();
    EXPECT_EQ(std::strlen(payment_block.slots[0].name), 27u);
    EXPECT_EQ(std::strlen(payment_block.slots[0].purpose[2]), 27u);
}

TEST(BlockFiles, EmptyBlockFileOpensLikeANewBlock) {
    ProgramDir dir{test_support::EMPTY};
    dir.write("U3_95_1", block_file("ZEP 5.1", -1, nullptr, 0));
    name_block("U3_95_1");
    payment_block.total = 99.0;
    // read_block_file alone gives last index -1 for a file without slots, as the case "no slots at
    // all" shows; load_block raises it to 0. It must also replace the stale total set above.
    load_block();
    // Slot 0 belongs to the block, so that a payment typed there is saved.
    EXPECT_EQ(payment_block.last_index, 0);
    EXPECT_EQ(payment_block.total, 0.0);
}

TEST(BlockFiles, FailedSaveKeepsTheOldFile) {
    ProgramDir dir{test_support::EMPTY};
    for (int i = 0; i < SLOT_COUNT; ++i) reset_slot(i);
    payment_block.slots[0] = payment("Adler", "10,00", KIND_CREDIT);
    name_block("U3_95_1");
    dir.write("U3_95_1", "the last good file");
    payment_block.save_index = 0;
    // The whole file would have 392 bytes, so a limit of 200 falls within slot 0, after the head.
    dos::inject_write_failure_after(200);
    EXPECT_EQ(write_block_file(), FileError::DISK_FULL);
    // No ASSERT stands between the two calls, so the injection is taken back even when the check
    // above fails.
    dos::inject_write_failure_after(-1);
    EXPECT_EQ(dir.read("U3_95_1"), "the last good file");
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        ++entries;
        EXPECT_EQ(e.path().filename(), "U3_95_1") << "a temporary file was left";
    }
    EXPECT_EQ(entries, 1);
}

}  // namespace
