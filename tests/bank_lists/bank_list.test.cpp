// The update tool zep-blz on small lists in the Bundesbank's format: what it makes of a sound
// list, and that it refuses a damaged one with the old files untouched.
#include "bank_lists/bank_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bank_codes/bank_code_index.h"
#include "bank_codes/bank_info.h"
#include "platform/dos/dos.h"
#include "platform/platform_test_seam.h"
#include "tests/support/bank_code_lists.h"
#include "tests/support/null_host.h"
#include "tests/support/program_dir.h"
#include "tests/support/shell_command.h"

namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// resize also cuts a text longer than the width, so a field can never push the ones behind it out
// of place. It counts bytes, which makes an ISO 8859-1 umlaut one column.
std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// One line of the list, 168 characters; the fields not given are those of a plain bank.
struct Line {
    std::string code = "10020030";
    char feature = '1';
    std::string short_name = "Testbank Berlin";
    std::string bic = "TESTDEB1XXX";
    std::string method = "00";
    char deletion = '0';
    std::string successor = "00000000";
    std::string place = "Berlin";

    std::string text() const {
        // The widths add up to the 168: 8 + 1 + 58 + 5 + 35 + 27 + 5 + 11 + 2 + 6 + 1 + 1 + 8.
        // Code, method and successor are not padded, so a test has to give them in full width, or
        // the line changes its length and is refused for that instead.
        return code + feature + padded("Testbank", 58) + "10117" + padded(place, 35) +
               padded(short_name, 27) + "12345" + padded(bic, 11) + method + "000001" + "U" + deletion +
               successor;
    }
};

// Every line gets its line end, the last one too. A test that needs an unfinished last line
// appends it to the result.
std::string list_of(const std::vector<Line>& lines) {
    std::string text;
    for (const Line& l : lines) text += l.text() + "\r\n";
    return text;
}

// GoogleTest builds a new fixture for each test, so each starts in its own empty directory. The
// tool runs as a process of its own and meets the test only through the files there, its exit
// status and its output.
class BankListTool : public ::testing::Test {
protected:
    // Runs zep-blz in the program directory on the lists; its exit status, stderr in output.
    int run_tool(const std::vector<std::string>& lists, const std::string& options = "") {
        // The options go into the shell command unquoted, so an empty string adds nothing but a
        // blank. The list names stand in single quotes and keep their order, which decides which
        // list wins.
        std::string command = test_support::built_program_dir() + "/zep-blz " + options;
        for (const std::string& l : lists) command += " '" + dir.file(l) + "'";
        int status = 0;
        output = test_support::run_command(command + " 2>&1", status);
        // WEXITSTATUS means something only after a normal exit. A tool killed by a signal gives
        // -1, which matches neither the 0 nor the 1 the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<std::string> files_in_dir() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
        // directory_iterator promises no order. Sorted by bytes, capitals come before small
        // letters: "BTree.BLZ" before "Banken.BLZ" ('T' before 'a'), and "blz.txt" last.
        std::sort(names.begin(), names.end());
        return names;
    }

    test_support::NullHost host;
    test_support::ProgramDir dir{test_support::EMPTY};
    std::string output;
};

TEST_F(BankListTool, MakesBothFilesFromASoundList) {
    Line own, branch, dissolved, extended;
    // The branch keeps the default code 10020030 of the bank's own line, so the list has four
    // lines but three codes.
    branch.feature = '2';
    branch.bic = "";
    branch.short_name = "Testbank Filiale";
    dissolved.code = "10020040";
    dissolved.short_name = "Alte Bank M\xFCnchen";  // ISO 8859-1
    dissolved.deletion = '1';
    dissolved.successor = "10020030";
    dissolved.method = "A7";
    dissolved.bic = "ALTEDEMM";
    extended.code = "50010517";
    std::string extended_line = extended.text() + "000000";  // the extended list's IBAN rule
    dir.write("blz.txt", list_of({own, branch, dissolved}) + extended_line);  // no line end at the end

    ASSERT_EQ(run_tool({"blz.txt"}), 0) << output;
    // The three are 10020030, 10020040 and 50010517; the branch line adds none. The one marked for
    // deletion is the dissolved bank.
    EXPECT_THAT(output, HasSubstr("3 Bankleitzahlen, davon 1 zur Löschung vorgesehen"));

    open_bank_code_index();
    for (std::uint32_t code : {10020030u, 10020040u, 50010517u}) EXPECT_EQ(find_bank_code(code, BTREE_ROOT), 1) << code;
    // The neighbour of a listed code must miss, which shows that the search compares whole codes
    // and does not settle for the nearest one.
    EXPECT_EQ(find_bank_code(10020031, BTREE_ROOT), 0);
    close_bank_code_index();

    ASSERT_EQ(load_bank_info(), 1);
    // This record carries a value other than the default in each field checked below, so a field
    // read from the wrong place would show.
    const BankInfoRecord* r = find_bank_info(10020040);
    ASSERT_NE(r, nullptr);
    // One character more than the stored field, for the terminating zero of a name that fills its
    // full width.
    char name[BANK_SHORT_NAME_SIZE + 1], bic[BANK_BIC_SIZE + 1];
    bank_info_text(r->short_name, name);
    bank_info_text(r->bic, bic);
    // The ü is byte FC in the list and 81 in the file: the tool converts from ISO 8859-1 to the
    // code page of the program.
    EXPECT_STREQ(name, "Alte Bank M\x81nchen") << "code page 437";
    EXPECT_STREQ(bic, "ALTEDEMM");
    // The length is given, so the comparison takes exactly two characters and needs no terminating
    // zero in the record.
    EXPECT_EQ(std::string(r->method, 2), "A7");
    EXPECT_EQ(r->deletion, '1');
    EXPECT_EQ(r->successor, 10020030u);
    bank_info_text(find_bank_info(10020030)->short_name, name);
    EXPECT_STREQ(name, "Testbank Berlin") << "the code's own line, not its branch";
    EXPECT_EQ(files_in_dir(), (std::vector<std::string>{"BTree.BLZ", "Banken.BLZ", "ZEP.LCK", "blz.txt"}))
        << "the two files and the directory's lock";

    // A second list given later wins for the codes it lists.
    Line renamed;
    // The code stays the default 10020030, which blz.txt lists too, under another name.
    renamed.short_name = "Neue Testbank";
    dir.write("neu.txt", list_of({renamed}));
    ASSERT_EQ(run_tool({"blz.txt", "neu.txt"}), 0) << output;
    ASSERT_EQ(load_bank_info(), 1);
    bank_info_text(find_bank_info(10020030)->short_name, name);
    EXPECT_STREQ(name, "Neue Testbank");
    // 10020040 stands in the first list alone. It is still there, so the lists are merged and the
    // later one does not replace the earlier as a whole.
    EXPECT_NE(find_bank_info(10020040), nullptr);
}

TEST_F(BankListTool, RefusesADamagedListAndLeavesTheOldFiles) {
    // Neither text is a real tree or information file, so anything the tool wrote over them would
    // show in the comparison.
    dir.write("BTree.BLZ", "old tree");
    dir.write("Banken.BLZ", "old information");
    // Builds a sound line and lets the caller spoil it, so that a case differs from a good list
    // just in what it is about.
    auto line = [](auto change) {
        Line l;
        change(l);
        return l;
    };
    Line sound;
    // The list converted to UTF-8: the umlaut takes two bytes.
    std::string utf8;
    for (char c : line([](Line& l) { l.code = "10020040"; l.short_name = "Sparkasse K\xF6lnBonn"; }).text()) {
        // Where char is signed, F6 would be negative, pass the test for less than 80 and be copied
        // unconverted.
        auto b = static_cast<unsigned char>(c);
        if (b < 0x80) utf8 += c;
        else utf8 += std::string{char(0xC0 | (b >> 6)), char(0x80 | (b & 0x3F))};
    }
    struct Case {
        const char* what;
        // Raw text and not a vector of Line, since a line cut off after 100 characters or
        // converted to UTF-8 cannot be put together from the fields.
        std::string list;
        const char* named;  // in the message
    } cases[] = {
        {"empty", "", "enthält keine Bankleitzahlen"},
        {"cut off", list_of({sound}) + sound.text().substr(0, 100), "Zeile 2: 100 Zeichen"},
        {"UTF-8 instead of ISO 8859-1", list_of({sound}) + utf8, "Zeile 2: 169 Zeichen"},
        {"letter in the code", list_of({line([](Line& l) { l.code = "1002003O"; })}), "Feld Bankleitzahl"},
        {"code of seven digits", list_of({line([](Line& l) { l.code = "01002003"; })}), "Feld Bankleitzahl"},
        {"feature 3", list_of({line([](Line& l) { l.feature = '3'; })}), "Feld Merkmal"},
        {"no short name", list_of({line([](Line& l) { l.short_name = ""; })}), "Feld Kurzbezeichnung"},
        {"BIC of 9 characters", list_of({line([](Line& l) { l.bic = "TESTDEB1X"; })}), "Feld BIC"},
        {"method in lower case", list_of({line([](Line& l) { l.method = "a1"; })}),
         "Feld Prüfzifferberechnungsmethode"},
        {"deletion mark", list_of({line([](Line& l) { l.deletion = 'J'; })}), "Feld Bankleitzahllöschung"},
        {"successor", list_of({line([](Line& l) { l.successor = "00000001"; })}),
         "Feld Nachfolge-Bankleitzahl"},
        {"two own lines", list_of({sound, sound}), "Zeile 2: zweite Zeile mit Merkmal 1"},
        {"branch without its own line",
         list_of({sound, line([](Line& l) { l.code = "10020040"; l.feature = '2'; })}),
         "Zeile 2: die Bankleitzahl 10020040 hat keine Zeile mit Merkmal 1"},
    };
    // The two old files are written once, before the loop. A case that damaged them would fail
    // here and in the cases after it.
    for (const Case& c : cases) {
        dir.write("blz.txt", c.list);
        EXPECT_EQ(run_tool({"blz.txt"}), 1) << c.what;
        EXPECT_THAT(output, HasSubstr(c.named)) << c.what;
        EXPECT_THAT(output, HasSubstr("BTree.BLZ und Banken.BLZ bleiben unverändert")) << c.what;
        EXPECT_EQ(dir.read("BTree.BLZ"), "old tree") << c.what;
        EXPECT_EQ(dir.read("Banken.BLZ"), "old information") << c.what;
    }
    EXPECT_EQ(run_tool({"missing.txt"}), 1);
    EXPECT_THAT(output, HasSubstr("missing.txt: kann nicht gelesen werden"));
    // Replaces the damaged list of the last case by a sound one, so that the missing file is the
    // sole reason left for refusing.
    dir.write("blz.txt", list_of({sound}));
    EXPECT_EQ(run_tool({"blz.txt", "missing.txt"}), 1) << "one bad list of two";
    EXPECT_EQ(dir.read("BTree.BLZ"), "old tree");
    // Of all the refused runs nothing remains but the lock: no temporary file, and no missing.txt
    // created by trying to open it.
    EXPECT_EQ(files_in_dir(), (std::vector<std::string>{"BTree.BLZ", "Banken.BLZ", "ZEP.LCK", "blz.txt"}));
}

// Lists sound in every line that do not hold together, or hold far fewer codes than the files
// they would replace: refused with the line (or the counts), the old files untouched.
TEST_F(BankListTool, RefusesAListThatDoesNotHoldTogether) {
    auto bank = [](const char* code, const char* successor = "00000000") {
        Line l;
        l.code = code;
        l.successor = successor;
        // A bank with a successor is marked for deletion, one without is not, so the mark never
        // contradicts the successor. The std::string is needed because == on two char pointers
        // would compare addresses.
        l.deletion = successor == std::string("00000000") ? '0' : '1';
        return l;
    };
    // Also the yardstick for the last case below: the files made from this list hold three codes.
    const std::vector<Line> sound = {bank("10020030"), bank("10020040", "10020030"), bank("10020050")};
    dir.write("blz.txt", list_of(sound));
    ASSERT_EQ(run_tool({"blz.txt"}), 0) << output;
    const std::string tree = dir.read("BTree.BLZ"), information = dir.read("Banken.BLZ");
    Line odd_method = bank("10020060");
    // Two characters, so the line keeps its length and is refused for the content of the field.
    odd_method.method = "Z-";
    struct Case {
        const char* what;
        std::vector<Line> lines;
        const char* named;
    } cases[] = {
        {"its own successor", {bank("10020030"), bank("10020040", "10020040"), bank("10020050")},
         "neu.txt, Zeile 2: Nachfolge-Bankleitzahl 10020040 ist die Bankleitzahl selbst"},
        {"a circle", {bank("10020030", "10020050"), bank("10020040"), bank("10020050", "10020030")},
         "neu.txt, Zeile 1: Nachfolge-Bankleitzahlen im Kreis: 10020030 → 10020050 → 10020030"},
        {"a circle further on", {bank("10020030", "10020040"), bank("10020040", "10020050"), bank("10020050", "10020040")},
         "neu.txt, Zeile 2: Nachfolge-Bankleitzahlen im Kreis: 10020040 → 10020050 → 10020040"},
        {"a successor not listed", {bank("10020030"), bank("10020040", "10020099"), bank("10020050")},
         "neu.txt, Zeile 2: Nachfolge-Bankleitzahl 10020099 der Bankleitzahl 10020040 ist nicht verzeichnet"},
        {"a method of no digits or letters", {bank("10020030"), bank("10020040"), bank("10020050"), odd_method},
         "neu.txt, Zeile 4: Feld Prüfzifferberechnungsmethode \"Z-\" ungültig"},
        {"fewer than nine tenths of the codes", {bank("10020030"), bank("10020040")},
         "nur 2 Bankleitzahlen, Banken.BLZ bisher 3"},
    };
    for (const Case& c : cases) {
        dir.write("neu.txt", list_of(c.lines));
        EXPECT_EQ(run_tool({"neu.txt"}), 1) << c.what;
        EXPECT_THAT(output, HasSubstr(c.named)) << c.what;
        EXPECT_THAT(output, HasSubstr("BTree.BLZ und Banken.BLZ bleiben unverändert")) << c.what;
        EXPECT_EQ(dir.read("BTree.BLZ"), tree) << c.what;
        EXPECT_EQ(dir.read("Banken.BLZ"), information) << c.what;
    }
    // Told that the list is meant, the tool takes the shorter one.
    dir.write("neu.txt", list_of({bank("10020030"), bank("10020040")}));
    // The same two codes that were refused in the loop: the option lifts the check of the number.
    EXPECT_EQ(run_tool({"neu.txt"}, "--force"), 0) << output;
    EXPECT_THAT(output, HasSubstr("erneuert: 2 Bankleitzahlen"));
}

// The Bundesbank's list cut off at a line end, half of its lines gone: refused against the
// files made of the whole list.
TEST_F(BankListTool, RefusesTheHalfOfAList) {
    const auto lists = test_support::source_bank_lists();
    // back() on an empty vector is undefined, so the test has to stop here if there is no list.
    ASSERT_FALSE(lists.empty());
    // Binary, so that line ends and umlauts reach the tool byte for byte.
    std::ifstream in(lists.back(), std::ios::binary);
    std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, half;
    std::size_t lines = 0;
    for (char c : whole) lines += c == '\n';
    // Copies lines / 2 whole lines with their line ends; of 5 lines it would take 2. As no more
    // lines are taken than line feeds were counted, find always hits and end is the start of the
    // next line.
    for (std::size_t at = 0, n = 0; n < lines / 2; ++n) {
        const std::size_t end = whole.find('\n', at) + 1;
        half += whole.substr(at, end - at);
        at = end;
    }
    dir.write("blz.txt", whole);
    ASSERT_EQ(run_tool({"blz.txt"}), 0) << output;
    const std::string information = dir.read("Banken.BLZ");
    dir.write("halb.txt", half);
    EXPECT_EQ(run_tool({"halb.txt"}), 1) << output;
    // The cut falls between two lines, so no single line gives it away. The text shows that the
    // number of codes was the reason.
    EXPECT_THAT(output, HasSubstr("weniger als neun Zehntel"));
    EXPECT_EQ(dir.read("Banken.BLZ"), information);
    // As many codes as the present files hold, so the list passes without --force.
    EXPECT_EQ(run_tool({"blz.txt"}), 0) << "the whole list again: " << output;
}

// A method the library does not know (a list newer than the library) is taken, and named once
// as a warning: the accounts of those banks go unchecked. A list with lone "\r" line ends reads
// as lines.
TEST_F(BankListTool, NamesAMethodTheLibraryDoesNotKnowOnce) {
    Line a, b, c;
    b.code = "10020040";
    c.code = "10020050";
    a.method = b.method = "ZZ";
    std::string list = a.text() + "\r" + b.text() + "\r" + c.text() + "\r";
    dir.write("blz.txt", list);
    ASSERT_EQ(run_tool({"blz.txt"}), 0) << output;
    EXPECT_THAT(output, HasSubstr("erneuert: 3 Bankleitzahlen"));
    EXPECT_THAT(output, HasSubstr("Warnung: Prüfziffermethode ZZ (2 Bankleitzahlen, zuerst "));
    // Checked apart from the text before it, because the message may put a directory in front of
    // the file name.
    EXPECT_THAT(output, HasSubstr("blz.txt, Zeile 1) kennt libktoblzcheck nicht"));
    // The second search starts one character behind the first hit, so finding nothing means there
    // is just one warning.
    EXPECT_EQ(output.find("Warnung", output.find("Warnung") + 1), std::string::npos) << "once";
    EXPECT_EQ(output.find("Prüfziffermethode 00"), std::string::npos) << output;
}

// A write that fails part way leaves both old files and no temporary file.
TEST_F(BankListTool, AFailedWriteLeavesTheOldFiles) {
    dir.write("BTree.BLZ", "old tree");
    dir.write("Banken.BLZ", "old information");
    dir.write("blz.txt", list_of({Line{}}));
    // Read and written in this process and not through zep-blz, because the injected failure acts
    // on the process that sets it.
    std::vector<BankInfoRecord> banks;
    std::string error;
    ASSERT_TRUE(read_bank_list(dir.file("blz.txt"), banks, error)) << error;
    // The budgets stop the write at the first byte, after 100 bytes, and after 532, when the first
    // 512 have gone through.
    for (long budget : {0L, 100L, 512L + 20L}) {  // in the tree, in the information file
        dos::inject_write_failure_after(budget);
        EXPECT_EQ(write_bank_files(banks, error), 0) << budget;
        // Taken back before anything is checked, so that the limit does not reach into the next
        // round or the last write.
        dos::inject_write_failure_after(-1);
        EXPECT_EQ(dir.read("BTree.BLZ"), "old tree") << budget;
        EXPECT_EQ(dir.read("Banken.BLZ"), "old information") << budget;
        // No ZEP.LCK here, unlike in the tests that run the tool.
        EXPECT_EQ(files_in_dir(), (std::vector<std::string>{"BTree.BLZ", "Banken.BLZ", "blz.txt"})) << budget;
    }
    // The same banks go through without a limit, so the failures above came from the limit alone.
    EXPECT_EQ(write_bank_files(banks, error), 1);
    EXPECT_EQ(dir.read("Banken.BLZ"), bank_info_file(banks));
}

}  // namespace
