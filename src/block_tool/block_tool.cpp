/*
 * Carries out one zep-block command on the files of a program directory, without the form.
 * parse_call turns the arguments into a Call; run_call loads the directory's data into the
 * program's globals and hands the Call to one command. The commands work on blocks of their own on
 * the heap, not on payment_block: open_block judges a file before reading it, and an import goes
 * back to disk through write_block_file. Results go to out, refusals and notes to err. Texts are
 * built in code page 437 and turned into UTF-8 by line.
 */
#include "block_tool/block_tool.h"

#include <strings.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <system_error>

#include "bank_codes/bank_code_index.h"
#include "bank_codes/bank_data.h"
#include "bank_codes/bank_info.h"
#include "block/announced_date.h"
#include "block/block_files.h"
#include "block/payment_block.h"
#include "calendar/target_calendar.h"
#include "csv/csv_table.h"
#include "csv_payments/csv_payments.h"
#include "form/form_startup.h"
#include "form/payment_check.h"
#include "master_data/mandates.h"
#include "master_data/master_files.h"
#include "output/dtaus_load.h"
#include "output/dtaus_transfer.h"
#include "output/dtaus_writer.h"
#include "output/payment_list.h"
#include "output/slip.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "platform/pdf/printout_pdf.h"
#include "printer_output/printer_output.h"
#include "search/archive_scan.h"
#include "sepa/debit_cycle.h"
#include "sepa/prenotification.h"
#include "sepa/sepa_build.h"
#include "sepa/sepa_counter.h"
#include "sepa/sepa_export.h"
#include "sepa/sepa_list.h"
#include "settings/sepa_settings.h"
#include "settings/settings.h"
#include "tools/csv_offer.h"
#include "tools/payment_import.h"

namespace block_tool {

// Written without _cp, so it is not in the program's code page and must not pass through line or
// say, which would convert it a second time.
const char* const HELP =
    "Aufruf: zep-block [-C VERZEICHNIS] BEFEHL ...\n"
    "\n"
    "Die Zahlungsblöcke eines Programmverzeichnisses von ZEP (des aktuellen\n"
    "Verzeichnisses oder VERZEICHNIS) für Skripte, mit denselben Prüfungen wie im\n"
    "Programm und mit dessen Stammdaten, Einstellungen, SEPA.ini und Mandaten.\n"
    "\n"
    "  zep-block list\n"
    "      die Blöcke, je Zeile: Datei, Monat und Unterteilung, Zahlungsarten,\n"
    "      Anzahl der Zahlungen, Summe\n"
    "  zep-block show BLOCK [--csv]\n"
    "      die Zahlungen des Blocks (z. B. U3_95_1); --csv als CSV-Tabelle, wie\n"
    "      \"CSV ausgeben\" sie schreibt\n"
    "  zep-block export BLOCK --dtaus VERZ | --sepa VERZ [--pdf DATEI] [--date JJJJ-MM-TT]\n"
    "      schreibt die Dateien, die \"Diskette\" schreibt (dtaus1.txt oder die\n"
    "      SEPA-Dateien), in VERZ (wird angelegt), liest sie nach und vergleicht sie;\n"
    "      --pdf schreibt den Begleitzettel oder die SEPA-Begleitliste als PDF;\n"
    "      --date ist der Tag, den das Programm der Uhr entnähme\n"
    "  zep-block import BLOCK DATEI [--accept ART[,ART...]] [--date JJJJ-MM-TT]\n"
    "      übernimmt die Zahlungen einer DTAUS-Datei oder einer CSV-Datei (Name auf\n"
    "      .csv) in den Block (einen neuen oder einen bestehenden, bis 280\n"
    "      Zahlungen), jede mit den Prüfungen des Formulars; was das Programm fragen\n"
    "      würde, wird nicht übernommen, sondern genannt, außer --accept nennt die\n"
    "      Art: blz (unbekannte Bankleitzahl), pruefziffer (Prüfziffer der\n"
    "      Kontonummer), doppelt (gleiche Zahlung)\n"
    "  zep-block prenotify BLOCK --pdf DATEI [--date JJJJ-MM-TT] [--due JJJJ-MM-TT]\n"
    "      schreibt die Vorabankündigungen der Lastschriften des Blocks als PDF,\n"
    "      einen Brief je Lastschrift, und merkt den Fälligkeitstag für den\n"
    "      SEPA-Export vor; --due nennt ihn, sonst gilt der vorgeschlagene (erster\n"
    "      TARGET-Tag nach dem Vorlauf der Vorabankündigung in SEPA.ini)\n"
    "\n"
    "Rückgabewert: 0 erledigt, 1 abgelehnt (die Gründe auf der Fehlerausgabe),\n"
    "2 falscher Aufruf. Ausführlich: man zep-block, das HANDBUCH.\n"
    "\n"
    "In short: zep-block lists, shows (also as a CSV table), exports (DTAUS or SEPA\n"
    "files, as \"Diskette\" writes them), imports (a DTAUS or CSV file) and\n"
    "pre-notifies (the direct debits' letters as a PDF) the payment blocks of a ZEP\n"
    "program directory, through the program's own checks.\n";

void print_version(std::FILE* out, const char* version) {
    // Printed directly for the same reason as HELP: the text is not in code page 437.
    std::fprintf(out, "zep-block (ZEP für Linux) Version %s\n", version);
}

namespace {

constexpr const char* DTAUS_FILE = "dtaus1.txt";

// ---- the command line ----------------------------------------------------------------------

bool parse_date(std::string_view s, platform::Date& d) { return calendar::parse_iso_date(s.data(), int(s.size()), d); }

// Turns the list of --accept into question bits: "blz,doppelt" sets QUESTION_BANK_CODE and
// QUESTION_DUPLICATE. An unknown word or an empty one between two commas refuses the whole list; a
// comma at the very end is tolerated, because the loop stops on the empty rest.
bool parse_accepted(std::string_view list, int& accepted) {
    accepted = 0;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view kind = list.substr(0, comma);
        if (kind == "blz") accepted |= QUESTION_BANK_CODE;
        else if (kind == "pruefziffer") accepted |= QUESTION_CHECK_DIGITS;
        else if (kind == "doppelt") accepted |= QUESTION_DUPLICATE;
        else return false;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    // An empty list never enters the loop and is refused here, so a nonzero accepted later proves
    // that the option was given.
    return accepted != 0;
}

// ---- output --------------------------------------------------------------------------------

// A line of the program's texts (code page 437) as UTF-8.
void line(std::FILE* to, const std::string& cp437_text) {
    const std::string text = cp437::to_utf8(cp437_text) + "\n";
    std::fputs(text.c_str(), to);
}

// The attribute lets the compiler check the arguments against the format. A line longer than 511
// bytes is cut; texts that need no formatting go to line, which has no such limit.
[[gnu::format(printf, 2, 3)]] void say(std::FILE* to, const char* cp437_format, ...) {
    char text[512];
    va_list args;
    va_start(args, cp437_format);
    std::vsnprintf(text, sizeof text, cp437_format, args);
    va_end(args);
    line(to, text);
}

// A refusal on err: "zep-block: " and the program's words.
int refuse(std::FILE* err, const std::string& cp437_text) {
    line(err, "zep-block: " + cp437_text);
    // Returned so that a command can say its reason and end in one statement. A caller with
    // several reasons ignores the result until the last one.
    return REFUSED;
}

// An amount in pfennigs or cents as the program writes it: "1234,56".
std::string amount_text(double value) {
    char text[32];
    // 123456 becomes "1234.56" and then "1234,56"; a negative total keeps its minus sign. When the
    // locale already writes a comma there is no point to find, and the text stays as it is.
    std::snprintf(text, sizeof text, "%.2f", value * 0.01);
    if (char* point = std::strchr(text, '.')) *point = ',';
    return text;
}

// ---- the program directory ---------------------------------------------------------------

// The directory's settings, SEPA settings, mandates, originators and bank files, read as the
// program reads them at start; what their loaders found wrong goes to err, as the program's
// start-up notes say it.
void load_directory(std::FILE* err) {
    // The commands rely on the globals filled here, such as sepa_settings, settings,
    // default_originator and the mandate table, so this must run before any of them.
    load_settings();
    load_sepa_settings();
    load_mandates();
    load_originators();
    load_default_originator();
    open_bank_code_index();
    // Missing bank data is only a note: the commands still run, with fewer checks and names.
    if (!load_bank_info()) line(err, "zep-block: Hinweis: Banken.BLZ fehlt/beschädigt: ohne Kontoprüfung und Banknamen."_cp);
    // The count of notes may be greater than the number of lines kept, so both limits are needed;
    // the mandate notes below are read the same way.
    for (int i = 0; i < sepa_settings_notes.count && i < SEPA_NOTE_LINES; ++i)
        line(err, std::string("zep-block: Hinweis: SEPA.ini: Standardwert statt "_cp) + sepa_settings_notes.lines[i]);
    // Some notes are of lines taken all the same (no header, a mandate signed later), as the
    // program's start-up note says.
    const char* said = mandate_notes.dropped == mandate_notes.count ? "nicht übernommen: "_cp : "";
    for (int i = 0; i < mandate_notes.count && i < MANDATE_NOTE_LINES; ++i)
        line(err, std::string("zep-block: Hinweis: SEPA-Mandate.csv: "_cp) + said + mandate_notes.lines[i]);
}

bool euro() { return amounts_in_euro() != 0; }

// A block of the directory by its name, with the names the program gives it.
struct NamedBlock {
    BlockId id{};
    // False after a successful open_block means a new block: import_file then gives it its date
    // text, and the first write creates the file.
    bool exists = false;
    // The 280 slots of 234 bytes alone take 65520 bytes, so the block is kept off the stack.
    std::unique_ptr<PaymentBlock> block = std::make_unique<PaymentBlock>();
};

// The pointer is good only while the string lives and is not changed.
const unsigned char* bytes_of(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Reads the block named; new_allowed: a missing one is a new, empty block of that name. REFUSED
// with the reason on err when it is no block name, missing, damaged or none of ours.
int open_block(const std::string& name, bool new_allowed, NamedBlock& nb, std::FILE* err) {
    // A name that can be parsed is not enough: the month must lie within 1 to 12 and the
    // subdivision must be at least 1, so that set_block_names gets an id it can name.
    if (!parse_block_name(name.c_str(), nb.id) || nb.id.month < 1 || nb.id.month > 12 || nb.id.subdivision < 1)
        return refuse(err, name + " ist kein Name eines Zahlungsblocks (etwa U3_95_1).");
    PaymentBlock& b = *nb.block;
    // A freshly made block's slots are all zero, which is not the empty state: no discount and an
    // unchecked bank code are -1, the text key 51. A new block is never read from a file, so it
    // must get these defaults here.
    for (PaymentRecord& slot : b.slots) reset_payment(slot);
    set_block_names(b, nb.id);
    std::string bytes;
    // Looked up under the name built from the id, not as it was typed, so that reading and a later
    // write use the same file.
    nb.exists = read_file_start(b.block_file_name, BLOCK_FILE_LIMIT, bytes);
    if (!nb.exists) {
        if (!new_allowed) return refuse(err, std::string("Zahlungsblock ") + b.block_file_name + " gibt es nicht.");
        // A new block starts with the directory's default originator. Both indexes must be set to
        // -1, because a PaymentBlock begins with last_index 0, which would count the empty slot 0
        // as a payment.
        b.originator = default_originator;
        b.last_index = -1;
        b.save_index = -1;
        b.total = 0.0;
        return DONE;
    }
    // Judged before reading, because read_block turns a foreign file into a block without
    // payments, which would look like a real empty one and could then be overwritten by an import.
    switch (block_file_verdict(bytes_of(bytes), bytes.size())) {
        case BLOCK_FILE_DAMAGED:
            return refuse(err, std::string("Zahlungsblock ") + b.block_file_name +
                                   " ist beschädigt und wird nicht geöffnet!"_cp);
        case BLOCK_FILE_NOT_OURS:
            return refuse(err, std::string(b.block_file_name) + " ist kein Zahlungsblock von ZEP.");
        default: break;
    }
    read_block(bytes_of(bytes), bytes.size(), b);
    // Writing and debit_count go by save_index, totals and lists by last_index. The reader sets
    // only last_index, so without this line the block would be written back without its payments.
    b.save_index = b.last_index;
    // read_block leaves the total alone, so it is computed once the slots are in place.
    b.total = block_total(b);
    return DONE;
}

// ---- list and show -------------------------------------------------------------------------

const char* kinds_text(const PaymentBlock& b) {
    bool credits = false, debits = false;
    // The conditional picks one of the two flags itself and sets it. A block without payments sets
    // neither and ends at "-".
    for (int i = 0; i <= b.last_index; ++i) (b.slots[i].kind == KIND_DEBIT ? debits : credits) = true;
    if (credits && debits) return "Überweisungen, Lastschriften"_cp;
    if (credits) return "Überweisungen"_cp;
    if (debits) return "Lastschriften";
    return "-";
}

const char* payments_word(int n) { return n == 1 ? "Zahlung" : "Zahlungen"; }

int list_blocks(std::FILE* out) {
    std::vector<BlockId> ids;
    dos::FindData found;
    // The pattern asks for names without an extension, which leaves out backups such as
    // "U3_95_1.BAK". Other names that begin with U are dropped by parse_block_name.
    for (int r = dos::find_first("U*.", found); r == 0; r = dos::find_next(found)) {
        BlockId id;
        if (parse_block_name(found.name, id)) ids.push_back(id);
    }
    // The directory gives the names in no useful order. Sorting must also come before unique,
    // which removes only equal neighbours; the same comparison serves both, so equal ids end up
    // side by side and are listed once.
    std::sort(ids.begin(), ids.end(), [](const BlockId& a, const BlockId& b) { return compare_block_ids(a, b) < 0; });
    ids.erase(std::unique(ids.begin(), ids.end(),
                          [](const BlockId& a, const BlockId& b) { return compare_block_ids(a, b) == 0; }),
              ids.end());
    // One block serves all the files in turn: read_block puts the slots after a file's last
    // payment back to their defaults, so nothing of the file before remains.
    const auto block = std::make_unique<PaymentBlock>();
    for (const BlockId& id : ids) {
        char name[16], title[24];
        block_file_name(id, name);
        block_title(id, title);
        std::string bytes;
        // A file that cannot be opened, for instance because it has gone since the search, is
        // passed over without a word.
        if (!read_file_start(name, BLOCK_FILE_LIMIT, bytes)) continue;
        const int verdict = block_file_verdict(bytes_of(bytes), bytes.size());
        // A file that would not load gets a line with its state in place of figures and does not
        // stop the list, which ends with DONE in either case.
        if (verdict != BLOCK_FILE_ACCEPTED) {
            say(out, "%-9s %-12s %s", name, title,
                verdict == BLOCK_FILE_DAMAGED ? "beschädigt"_cp : "kein Zahlungsblock von ZEP");
            continue;
        }
        read_block(bytes_of(bytes), bytes.size(), *block);
        const int count = block->last_index + 1;
        // The total is computed from the slots, because block->total is not set by read_block and
        // would still be 0.
        say(out, "%-9s %-12s %-28s %3d %-9s %14s %s", name, title, kinds_text(*block), count, payments_word(count),
            amount_text(block_total(*block)).c_str(), currency_name());
    }
    return DONE;
}

template <std::size_t N>
std::string field(const char (&text)[N]) {
    // A field that fills its array without a terminator ends at N instead of running into the next
    // one.
    return std::string(text, strnlen(text, N));
}

// The parts that are given, each after a comma.
std::string joined(std::initializer_list<std::string> parts) {
    std::string text;
    for (const std::string& part : parts)
        if (!part.empty()) text += (text.empty() ? "" : ", ") + part;
    return text;
}

int show_block(const Call& call, std::FILE* out, std::FILE* err) {
    NamedBlock nb;
    if (open_block(call.block, false, nb, err) != DONE) return REFUSED;
    const PaymentBlock& b = *nb.block;
    if (call.csv) {
        // The table "CSV ausgeben" writes, byte for byte.
        const std::string table = block_csv(b, b.last_index + 1, program_mandates(), program_bank_data(), currency_name());
        // Written raw and not through line, which would convert the characters and add a newline.
        std::fwrite(table.data(), 1, table.size(), out);
        return DONE;
    }
    const OriginatorRecord& o = b.originator;
    const int count = b.last_index + 1;
    say(out, "Zahlungsblock %s (%s), DTA-Referenz-Nr. %s", b.block_file_name, b.block_title, b.reference_number);
    // A block saved before its originator was given has none: say so rather than print empty commas.
    if (field(o.name).empty() && field(o.bank_code).empty()) {
        say(out, "Auftraggeber: keine Angaben");
    } else {
        say(out, "Auftraggeber: %s", joined({field(o.name), field(o.street), field(o.place)}).c_str());
        const std::string bank_name = field(o.bank_name);
        say(out, "              BLZ %s%s, Konto %s", field(o.bank_code).c_str(),
            bank_name.empty() ? "" : (" (" + bank_name + ")").c_str(), field(o.account_number).c_str());
    }
    say(out, "%d %s, Summe %s %s", count, payments_word(count), amount_text(b.total).c_str(), currency_name());
    for (int i = 0; i < count; ++i) {
        const PaymentRecord& p = b.slots[i];
        // Prints an empty line. The detour over "%s" avoids an empty format string, which the
        // compiler may warn about because of the format attribute.
        say(out, "%s", "");
        // Slots count from 0, the payments shown from 1.
        say(out, "%3d %s  %s, %s", i + 1, p.kind == KIND_DEBIT ? "Lastschrift" : "Überweisung"_cp,
            field(p.name).c_str(), field(p.place).c_str());
        say(out, "    BLZ %s (%s), Konto %s, %s %s, Textschlüssel %02d"_cp, field(p.bank_code).c_str(),
            field(p.bank_name).c_str(), field(p.account_number).c_str(), field(p.amount).c_str(), currency_name(),
            p.text_key);
        for (const auto& purpose : p.purpose)
            if (purpose[0]) say(out, "    %s", field(purpose).c_str());
        // A payment without a cash discount holds -1 here, so only a positive amount is shown.
        if (p.gross_amount > 0.0) say(out, "    Skonto: Betrag vorher %s %s", amount_text(p.gross_amount).c_str(), currency_name());
    }
    return DONE;
}

// ---- export --------------------------------------------------------------------------------

// The folder, made when it is missing; its path with a closing "/".
bool make_folder(const std::string& folder, std::string& place, std::FILE* err) {
    std::error_code failed;
    // The result is not looked at, since a folder that already exists is no failure. What counts
    // is whether a directory stands there afterwards; a plain file of that name is refused.
    std::filesystem::create_directories(folder, failed);
    if (!std::filesystem::is_directory(folder, failed)) {
        refuse(err, folder + ": Verzeichnis kann nicht angelegt werden.");
        return false;
    }
    // back() needs a text that is not empty; an empty folder name has already failed as no
    // directory.
    place = folder.back() == '/' ? folder : folder + "/";
    return true;
}

// The default ending for write_pdf: in both exports the PDF comes last, so its failure must not
// suggest that the bank files are missing too.
constexpr const char* BANK_FILES_WRITTEN = "die Dateien für die Bank sind geschrieben"_cp;

// The printout as a PDF in the file given, one page per printed page; besides: what is done
// already when it cannot be written.
int write_pdf(const std::string& path, const Printout& printout, int margin_blanks, const char* title,
              std::FILE* err, const char* besides = BANK_FILES_WRITTEN) {
    const std::string pdf = pdf::printout_pdf(printout_bytes(printout, margin_blanks), settings.pitch == 1 ? 12 : 10,
                                              title);
    dos::FileWriter writer;
    // The order matters: an empty PDF is refused before any file is created, and commit is reached
    // only when the whole content was written.
    if (pdf.empty() || !writer.create(path) || !writer.write(pdf.data(), pdf.size()) || !writer.commit())
        return refuse(err, path + ": PDF kann nicht geschrieben werden (" + besides + ").");
    return DONE;
}

// The problems of a check, one per line, under their heading.
int refuse_problems(std::FILE* err, const char* heading, const SepaProblems& problems) {
    line(err, std::string("zep-block: ") + heading);
    // The count may exceed the lines kept, so the loop stops at whichever limit comes first.
    for (int i = 0; i < problems.count && i < SEPA_PROBLEM_LINES; ++i)
        line(err, std::string("zep-block: ") + problems.lines[i]);
    return REFUSED;
}

// The mandates written as the program writes them; a damaged file kept aside first is named on err.
FileError save_mandates(std::FILE* err) {
    std::string kept;
    const FileError error = write_mandates(kept);
    // Said whether or not the write succeeded, since the file may have been set aside before the
    // write failed.
    if (!kept.empty()) line(err, "zep-block: Hinweis: Beschädigte Datei aufbewahrt als "_cp + kept + "!");
    return error;
}

// The values of the program's checks for a block of the directory on a day (number: the day's
// export, for the ids of the files).
SepaExportValues block_values(const PaymentBlock& b, const platform::Date& today, const platform::Time& now,
                              int number = 1) {
    // The announced date is read from its file at each call; this is how an export learns the due
    // date that an earlier prenotify stored. A pre-notification passes no number and keeps the
    // default 1, so it takes none from the day's counter.
    return SepaExportValues{sepa_settings, program_mandates(), program_bank_data(), today, now, number,
                            read_announced_date(b.block_file_name)};
}

bool originator_complete(const OriginatorRecord& o) {
    return o.name[0] && o.place[0] && o.street[0] && o.bank_code[0] && o.account_number[0];
}

int export_dtaus(const Call& call, const PaymentBlock& b, const platform::Date& today, std::FILE* out,
                 std::FILE* err) {
    // The bank in words is not needed in the file; the slip then names no bank.
    if (!originator_complete(b.originator)) return refuse(err, "Auftraggeberangaben sind unvollständig!"_cp);
    // Computed once and used for the trial run, the real file and the slips, so that what was
    // checked is also what is written and printed.
    const dtaus::RunValues run = dtaus::run_values(b, euro(), today);
    // Every value is checked before the folder is touched, as before the diskette is.
    if (const dtaus::WrittenFile check = dtaus::write(b, run); !check.ok()) {
        char text[112];
        // The trial run names the slot that cannot be written. Refusing here leaves no folder and
        // no file behind.
        unwritable_message(check.failed_slot, text, sizeof text);
        return refuse(err, text);
    }
    std::string place;
    if (!make_folder(call.dtaus_dir, place, err)) return REFUSED;
    const std::string path = place + DTAUS_FILE;
    const DtausOutcome outcome = write_dtaus_to(path.c_str(), b, run);
    if (outcome.result != DTAUS_DONE) {
        char text[112];
        dtaus_outcome_message(outcome, text, sizeof text);
        return refuse(err, text);
    }
    // Printed before the PDF is tried: the bank file is finished at this point, and a script
    // should learn its path even if the PDF fails and the call ends with REFUSED.
    line(out, path);
    if (call.pdf.empty()) return DONE;
    // The slips are made from the contents that write_dtaus_to hands back, not from the slots, so
    // that paper and file agree.
    const Printout slips = transfer_slips(outcome.contents, run.date6, b.originator, euro(), settings.duplicate);
    return write_pdf(call.pdf, slips, slip_margin(settings.pitch), "Begleitzettel", err);
}

int export_sepa(const Call& call, const PaymentBlock& b, const platform::Date& today, const platform::Time& now,
                std::FILE* out, std::FILE* err) {
    const auto credits = std::make_unique<SepaMessage>();
    const auto debits = std::make_unique<SepaMessage>();
    const auto problems = std::make_unique<SepaProblems>();
    // The file ids need the number, so it is taken before the block is checked, even for an export
    // that is refused afterwards. 0 means that there is none to give.
    const int number = take_message_number(today);
    if (number == 0) return refuse(err, sepa_counter_message());
    const SepaExportValues values = block_values(b, today, now, number);
    // Credits and debits are built completely in memory first, so a problem in any payment stops
    // the export before a folder or file is made.
    if (!build_sepa(b, values, *credits, *debits, *problems))
        return refuse_problems(err, "Keine SEPA-Datei erstellt:", *problems);
    std::string place;
    if (!make_folder(call.sepa_dir, place, err)) return REFUSED;
    const SepaOutcome outcome = write_sepa_files(*credits, *debits, place, b.block_file_name);
    if (outcome.result != SEPA_DONE) {
        char text[112];
        sepa_outcome_message(outcome, text, sizeof text);
        return refuse(err, text);
    }
    // Each path is named before the mandates are saved, so the written files are known even if
    // that step fails.
    for (int f = 0; f < outcome.files; ++f) line(out, outcome.paths[f]);
    // The debits went out: their mandates take the use, as after the program's export.
    if (record_debit_use(*debits, b, mandate_table, mandate_count) > 0) {
        // Saved only when the export changed a mandate, and only after the files were written, so
        // a failed export marks no mandate as used. If saving fails, the call ends with REFUSED
        // although the bank files exist, and the message says both.
        if (const FileError error = save_mandates(err); error != FileError::NONE)
            return refuse(err, std::string(file_error_text(error)) +
                                   " SEPA-Mandate.csv nennt die Nutzung der Mandate nicht (die Dateien für die Bank "
                                   "sind geschrieben)."_cp);
    }
    if (call.pdf.empty()) return DONE;
    const Printout list = sepa_list(*credits, *debits, b, euro());
    return write_pdf(call.pdf, list, list_margin(settings.pitch), "SEPA-Begleitliste", err);
}

int export_block(const Call& call, const platform::Date& today, const platform::Time& now, std::FILE* out,
                 std::FILE* err) {
    NamedBlock nb;
    if (open_block(call.block, false, nb, err) != DONE) return REFUSED;
    // Refused at this point so that an empty block takes no message number and creates no folder.
    if (nb.block->last_index < 0)
        return refuse(err, std::string("Zahlungsblock ") + nb.block->block_file_name + " enthält keine Zahlung."_cp);
    // parse_call lets an export through only with exactly one of the two folders, so testing one
    // of them decides.
    return call.dtaus_dir.empty() ? export_sepa(call, *nb.block, today, now, out, err)
                                  : export_dtaus(call, *nb.block, today, out, err);
}

// ---- pre-notification ----------------------------------------------------------------------

int prenotify_block(const Call& call, const platform::Date& today, const platform::Time& now, std::FILE* out,
                    std::FILE* err) {
    NamedBlock nb;
    if (open_block(call.block, false, nb, err) != DONE) return REFUSED;
    const PaymentBlock& b = *nb.block;
    const int debits = debit_count(b, b.save_index);
    if (debits == 0)
        return refuse(err, std::string("Zahlungsblock ") + b.block_file_name + " enthält keine Lastschrift."_cp);
    const SepaExportValues values = block_values(b, today, now);
    const auto problems = std::make_unique<SepaProblems>();
    // This check needs no due date and comes first; the mandates are checked further down, once
    // the date is settled.
    if (!prenotification_check(b, values, *problems))
        return refuse_problems(err, "Keine Vorabankündigung gedruckt:"_cp, *problems);
    // The proposal holds unless --due names a day, and that day replaces it only after
    // due_date_refused has raised no objection.
    platform::Date due = proposed_due_date(values.settings, today, values.announced);
    if (call.has_due) {
        char why[80];
        if (due_date_refused(call.due, values.settings, today, why, sizeof why)) return refuse(err, why);
        due = call.due;
    }
    // Asked with the final date, since the answer may depend on the day on which the debits fall
    // due.
    if (!prenotification_mandates(b, values, due, *problems))
        return refuse_problems(err, "Keine Vorabankündigung gedruckt:"_cp, *problems);
    const Printout letters = prenotification_letters(b, values, due);
    // The letters come before the date: if the PDF fails, no due date is stored and the export
    // does not count on an announcement that nobody received.
    if (write_pdf(call.pdf, letters, list_margin(settings.pitch), "Vorabankündigung"_cp, err,
                  "nichts angekündigt") != DONE)
        return REFUSED;
    // If only this fails, the letters exist but a later export would not know their date, so the
    // call is refused with that reason.
    if (const FileError error = write_announced_date(b.block_file_name, due); error != FileError::NONE)
        return refuse(err, std::string(file_error_text(error)) + " " + announced_date_file(b.block_file_name) +
                               " nicht geschrieben: der Export kennt den Fälligkeitstag nicht."_cp);
    char day[11];
    calendar::german_date(due, day);
    line(out, call.pdf);
    say(out, "%d %s, Fälligkeitstag %s"_cp, debits, debits == 1 ? "Vorabankündigung"_cp : "Vorabankündigungen"_cp, day);
    return DONE;
}

// ---- import --------------------------------------------------------------------------------

bool csv_file_name(const std::string& name) {
    // The ending is compared without regard to case, so "A.CSV" counts, while a bare ".csv" has
    // nothing before the ending and does not. Any other name is treated as a DTAUS file.
    return name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".csv") == 0;
}

// The payees' SEPA data as the program keeps them, reported here rather than in a box (a file
// holding lines the loader left out kept aside first, as the program does).
int save_sepa_data(std::FILE* err) {
    if (const FileError error = save_mandates(err); error != FileError::NONE)
        return refuse(err, std::string(file_error_text(error)) + " " + MANDATE_FILE +
                               " bleibt, wie sie war; der Zahlungsblock auch.");
    return DONE;
}

// The rows of a CSV file into the block, through the form's checks as the program's "CSV
// einlesen" takes them; what the program would ask about is named instead, as for a DTAUS file.
int import_csv_rows(const Call& call, PaymentBlock& b, const platform::Date& today, std::FILE* out, std::FILE* err) {
    LoadedFile file;
    // The size limit is applied while loading, so a file that is too large is refused before
    // anything is examined.
    switch (load_bounded_file(call.file, csv::MAX_FILE_BYTES, file)) {
        case LOAD_OK: break;
        case LOAD_TOO_LARGE: return refuse(err, call.file + ": Die Datei ist zu groß für ZEP (mehr als 4 MB)!"_cp);
        default: return refuse(err, call.file + ": Die Datei kann nicht gelesen werden!");
    }
    const CsvImportOptions options{sepa_settings.currency, sepa_settings.output == OUTPUT_SEPA, KIND_CREDIT, &today};
    const auto offer = std::make_unique<CsvOffer>();
    examine_csv_file(std::string_view(reinterpret_cast<const char*>(file.data.get()), file.size), options, *offer);
    // Reasons that concern the file as a whole are all named, and the call ends before a row is
    // taken.
    if (const std::vector<std::string> refusal = csv_refusal_lines(*offer); !refusal.empty()) {
        for (const std::string& text : refusal) refuse(err, text);
        return REFUSED;
    }
    // last_index 279 means that all 280 slots are filled.
    if (b.last_index >= SLOT_COUNT - 1) return refuse(err, "Der Block ist voll!");

    // The import works on the block in memory. The block file stays as it is until
    // write_block_file below, so each return before that leaves it unchanged.
    BlockImport im{&b, program_bank_data(), call.accepted};
    CsvTally tally;
    std::vector<std::string> notes;
    take_csv_rows(*offer, im, tally, notes);
    const CsvReport report = csv_report(tally);
    // Rows left out are named but do not fail the call: it ends with DONE as soon as one payment
    // was taken and saved, so a script has to read err to learn of the others.
    for (const std::string& text : report.reasons) line(err, "zep-block: " + text);
    for (const std::string& text : notes) line(err, "zep-block: Hinweis: " + text);
    // With nothing taken the summary moves to err and no file is written, so a new block leaves no
    // empty file behind.
    if (tally.taken == 0) {
        for (const std::string& text : report.summary) line(err, "zep-block: " + text);
        return REFUSED;
    }
    // The payees' SEPA data first: kept without the payments, they are still the payees'.
    if (tally.sepa_stored > 0 && save_sepa_data(err) != DONE) return REFUSED;
    // An existing block file is replaced only here, and its previous version is kept as the
    // backup.
    if (const FileError error = write_block_file(b, b.block_file_name); error != FileError::NONE)
        return refuse(err, std::string(file_error_text(error)) + " Der Zahlungsblock bleibt, wie er war.");
    for (const std::string& text : report.summary) line(out, text);
    return DONE;
}

int import_file(const Call& call, const platform::Date& today, std::FILE* out, std::FILE* err) {
    NamedBlock nb;
    // Unlike the other commands, an import accepts a missing block and starts a new one.
    if (open_block(call.block, true, nb, err) != DONE) return REFUSED;
    PaymentBlock& b = *nb.block;
    // An existing block keeps the date text from its file; only a new one takes the day of this
    // call.
    if (!nb.exists) date_text_of(today.day, today.month, today.year, b.date_text);
    if (csv_file_name(call.file)) return import_csv_rows(call, b, today, out, err);

    LoadedFile file;
    switch (load_dtaus_file(call.file, file)) {
        case LOAD_OK: break;
        case LOAD_TOO_LARGE: return refuse(err, call.file + ": Die Datei ist zu groß für ZEP!"_cp);
        default: return refuse(err, call.file + ": Die Datei kann nicht gelesen werden!");
    }
    const auto offer = std::make_unique<DtausOffer>();
    examine_dtaus_file(file.data.get(), file.size, *offer);
    // The file as a whole is judged before any payment is offered, so a broken file, one in the
    // other currency or one without payments leaves the block untouched.
    switch (offer_refusal(*offer, euro())) {
        case OFFER_BROKEN:
            for (const std::string& text : broken_file_lines(*offer)) refuse(err, text);
            return refuse(err, "Sie wird nicht übernommen."_cp);
        case OFFER_OTHER_CURRENCY: return refuse(err, other_currency_text(euro()));
        case OFFER_EMPTY: return refuse(err, "Die Datei enthält keine Zahlung."_cp);
        default: break;
    }
    if (b.last_index >= SLOT_COUNT - 1) return refuse(err, "Der Block ist voll!");

    BlockImport im{&b, program_bank_data(), call.accepted};
    im.tally.outside_set = offer->result.characters_outside_set;
    // Hands the payments to take_into_block with im as its context; what was taken, left out or
    // found no room is afterwards read from im.
    offer_payments(*offer, take_into_block, &im);
    for (const LeftOut& left : im.left_out)
        for (const std::string& text : left_out_lines(left)) line(err, "zep-block: " + text);
    for (const KeptBankCode& kept : im.kept_codes) line(err, "zep-block: Hinweis: " + kept_code_line(kept));
    // The payments without room are the last ones of the file: with 300 offered and 20 without
    // room, 300 - 20 + 1 = 281, so the message names 281 to 300.
    if (im.no_room > 0)
        say(err, "zep-block: Zahlung %ld bis %ld der Datei: kein Platz mehr im Block", im.tally.offered - im.no_room + 1,
            im.tally.offered);
    const std::vector<std::string> report = import_report_lines(im.tally, im.tally.offered);
    // As for a CSV file, an import that takes nothing is a refusal and writes nothing.
    if (im.tally.taken == 0) {
        for (const std::string& text : report) line(err, "zep-block: " + text);
        return REFUSED;
    }
    if (const FileError error = write_block_file(b, b.block_file_name); error != FileError::NONE)
        return refuse(err, std::string(file_error_text(error)) + " Der Zahlungsblock bleibt, wie er war.");
    for (const std::string& text : report) line(out, text);
    return DONE;
}

}  // namespace

// Works in two steps: the loop sorts the arguments into options and plain words, in any order,
// then the rest checks that they fit together. On false, why holds the reason and call may be
// partly filled, so it must not be run.
bool parse_call(const std::vector<std::string>& arguments, Call& call, std::string& why) {
    std::vector<std::string> words;
    for (std::size_t a = 0; a < arguments.size(); ++a) {
        const std::string& arg = arguments[a];
        const bool has_value = a + 1 < arguments.size();
        if (arg == "-h" || arg == "--help") {
            call.help = true;
        } else if (arg == "--csv") {
            call.csv = true;
        } else if (arg == "-V" || arg == "--version") {
            call.version = true;
        } else if (arg == "-C" || arg == "--dtaus" || arg == "--sepa" || arg == "--pdf" || arg == "--accept" ||
                   arg == "--date" || arg == "--due") {
            if (!has_value) {
                why = arg + " braucht eine Angabe";
                return false;
            }
            // The value is consumed here, so the loop does not meet it again. It is taken as it
            // stands, even when it begins with "-".
            const std::string& value = arguments[++a];
            // A valid --accept list does its work inside the condition: parse_accepted fills
            // call.accepted, its branch is skipped and no later one matches.
            if (arg == "-C") call.directory = value;
            else if (arg == "--dtaus") call.dtaus_dir = value;
            else if (arg == "--sepa") call.sepa_dir = value;
            else if (arg == "--pdf") call.pdf = value;
            else if (arg == "--accept" && !parse_accepted(value, call.accepted)) {
                why = "--accept nimmt blz, pruefziffer und doppelt, durch Kommas getrennt";
                return false;
            } else if (arg == "--date" || arg == "--due") {
                const bool date = arg == "--date";
                if (!parse_date(value, date ? call.date : call.due)) {
                    why = arg + " braucht ein Datum JJJJ-MM-TT";
                    return false;
                }
                (date ? call.has_date : call.has_due) = true;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" does not come here but counts as a plain word.
            why = "unbekannte Angabe " + arg;
            return false;
        } else {
            words.push_back(arg);
        }
    }
    // Help and version need no command, so the checks below are skipped; a faulty option read in
    // the loop has already refused the call.
    if (call.help || call.version) return true;
    if (words.empty()) {
        why = "kein Befehl";
        return false;
    }
    call.command = words[0];
    // The number of plain words including the command itself: "import U3_95_1 FILE" makes 3. An
    // unknown command gets 2 as well but is refused before the number is compared.
    const std::size_t wanted = call.command == "list" ? 1 : call.command == "import" ? 3 : 2;
    if (call.command != "list" && call.command != "show" && call.command != "export" && call.command != "import" &&
        call.command != "prenotify") {
        why = "unbekannter Befehl " + call.command;
        return false;
    }
    if (words.size() != wanted) {
        why = call.command == "list" ? "list nimmt keine weiteren Angaben"
                                     : call.command + (call.command == "import" ? " braucht BLOCK und DATEI" : " braucht BLOCK");
        return false;
    }
    if (words.size() > 1) call.block = words[1];
    if (words.size() > 2) call.file = words[2];
    const bool exports = call.command == "export", prenotifies = call.command == "prenotify";
    // Equal means both folders given or both absent; only exactly one passes. A folder given as an
    // empty text counts as absent.
    if (exports && call.dtaus_dir.empty() == call.sepa_dir.empty()) {
        why = "export braucht entweder --dtaus VERZEICHNIS oder --sepa VERZEICHNIS";
        return false;
    }
    if (prenotifies && call.pdf.empty()) {
        why = "prenotify braucht --pdf DATEI";
        return false;
    }
    // --pdf is optional for export and was required for prenotify above; for the other commands it
    // is refused, as the two folders are for everything but export.
    if (!exports && (!call.dtaus_dir.empty() || !call.sepa_dir.empty() || (!prenotifies && !call.pdf.empty()))) {
        why = "--dtaus und --sepa gehören zu export, --pdf zu export und prenotify";
        return false;
    }
    if (!prenotifies && call.has_due) {
        why = "--due gehört zu prenotify";
        return false;
    }
    if (call.command != "show" && call.csv) {
        why = "--csv gehört zu show";
        return false;
    }
    if (call.command != "import" && call.accepted) {
        why = "--accept gehört zu import";
        return false;
    }
    if (call.has_date && !exports && !prenotifies && call.command != "import") {
        why = "--date gehört zu export, import und prenotify";
        return false;
    }
    return true;
}

// Expects a Call that parse_call accepted, without help or version: their empty command would fall
// through to the import at the end. The files are looked up in the current directory and
// call.directory is not used, so the caller must have changed into it before.
int run_call(const Call& call, const platform::Date& clock_today, const platform::Time& now, std::FILE* out,
             std::FILE* err) {
    // A program directory holds the bank-code directory the checks need.
    if (!dos::exists("BTree.BLZ"))
        return refuse(err, "Hier ist kein Programmverzeichnis von ZEP: BTree.BLZ fehlt.");
    // --date replaces only the day; the time of day still comes from the clock.
    const platform::Date today = call.has_date ? call.date : clock_today;
    load_directory(err);
    if (call.command == "list") return list_blocks(out);
    if (call.command == "show") return show_block(call, out, err);
    if (call.command == "export") return export_block(call, today, now, out, err);
    if (call.command == "prenotify") return prenotify_block(call, today, now, out, err);
    // Only import is left, since parse_call admits no other command.
    return import_file(call, today, out, err);
}

}  // namespace block_tool
