/*
 * Carries a SEPA export from the loaded block to the files and the printed list. transfer_sepa
 * takes a message number, builds sepa_credits and sepa_debits, asks for the diskette and has
 * write_sepa_files write and read back the files. Only after that succeeds does it remember the
 * transfer, record the use of the mandates and print the list. write_sepa_files shows no box
 * itself but returns a SepaOutcome, which the caller turns into a message.
 */
#include "sepa/sepa_export.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "bank_codes/bank_data.h"
#include "master_data/mandates.h"
#include "output/reprint.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "printer_output/printer_output.h"
#include "sepa/debit_commands.h"
#include "sepa/sepa_counter.h"
#include "sepa/sepa_list.h"
#include "sepa/sepa_test_seam.h"
#include "settings/sepa_settings.h"
#include "settings/settings.h"
#include "ui/message_box.h"
#include "ui/window_title.h"

void show_sepa_problems(const char* title, const char* heading, const SepaProblems& problems) {
    char more[SEPA_PROBLEM_SIZE];
    // Room for the heading, the problems shown and one closing line. Three problems beyond the
    // limit make that line "... und 3 weitere".
    const char* lines[SEPA_PROBLEMS_SHOWN + 2];
    int n = 0;
    lines[n++] = heading;
    for (int i = 0; i < problems.count && i < SEPA_PROBLEMS_SHOWN; ++i) lines[n++] = problems.lines[i];
    if (problems.count > SEPA_PROBLEMS_SHOWN) {
        std::snprintf(more, sizeof more, "... und %d weitere", problems.count - SEPA_PROBLEMS_SHOWN);
        lines[n++] = more;
    }
    // Lines as long as the box takes stand in the middle.
    int widest = 0;
    for (int i = 0; i < n; ++i) widest = std::max(widest, int(std::strlen(lines[i])));
    // A widest line of 60 gives column (80 - 60 - 6) / 2 = 7; one of 50 would give 12 and is held
    // at 8, so boxes with short lines keep a fixed left edge.
    MessageBoxLines(std::min(8, (80 - widest - 6) / 2), 8, 4, BUTTONS_OK, title, lines, n);
}

namespace {

// Goes by outcome.files, which counts finished files only; the path of a file that failed may
// already stand behind them and is not touched here.
void remove_files(const SepaOutcome& outcome) {
    for (int i = 0; i < outcome.files; ++i) dos::remove(outcome.paths[i]);
}

}  // namespace

bool build_sepa_messages(const platform::Date& today, const platform::Time& now, SepaProblems& problems,
                         int message_number) {
    // The messages go into the program-wide sepa_credits and sepa_debits, which transfer_sepa
    // writes and prints afterwards, so another build in between would change what is exported.
    const SepaExportValues values{sepa_settings, program_mandates(), program_bank_data(), today, now, message_number,
                                  read_announced_date(payment_block.block_file_name)};
    return build_sepa(payment_block, values, sepa_credits, sepa_debits, problems);
}

const char* sepa_counter_message() { return "SEPA-Zaehler.txt kann nicht geschrieben werden!"; }

SepaOutcome write_sepa_files(const SepaMessage& credits, const SepaMessage& debits, const std::string& place,
                             const char* block_file_name) {
    SepaOutcome outcome;
    // Runs for both prefixes, even when only one of the messages holds a payment.
    for (const char* prefix : SEPA_FILE_PREFIXES) dos::remove_stale_temporaries(place + prefix + "*.xml");
    std::string documents[2];
    // Filled in the order of writing, like the paths and documents, not by kind: with debits only,
    // they stand at index 0.
    const SepaMessage* written[2] = {};
    for (const SepaMessage* m : {&credits, &debits}) {
        if (m->count == 0) continue;
        char name[48];
        sepa_file_name(m->kind, block_file_name, name, int(sizeof name));
        const int f = outcome.files;
        outcome.paths[f] = place + name;
        written[f] = m;
        write_sepa_document(*m, documents[f]);
        dos::FileWriter writer;
        if (!writer.create(outcome.paths[f])) {
            remove_files(outcome);
            outcome.result = SEPA_NOT_CREATED;
            return outcome;
        }
        // The file in hand is not counted in outcome.files yet, so abort has to deal with it,
        // while remove_files takes away the one finished before it.
        if (!writer.write(documents[f].data(), documents[f].size()) || !writer.commit()) {
            writer.abort();
            remove_files(outcome);
            outcome.result = SEPA_NOT_WRITTEN;
            return outcome;
        }
        ++outcome.files;
    }

    // Read back what reached the medium, field by field, or nothing stays.
    for (int f = 0; f < outcome.files; ++f) {
        // An optional hook, skipped when not set. It runs before the file is read back, so the
        // comparison sees anything it did to the file.
        if (sepa_file_written) sepa_file_written(outcome.paths[f].c_str());
        outcome.finding = read_back_sepa(outcome.paths[f].c_str(), *written[f], documents[f]);
        if (outcome.finding.kind != SEPA_SAME) {
            remove_files(outcome);
            outcome.result = SEPA_READ_BACK;
            return outcome;
        }
    }
    // Two messages without payments also end here, as SEPA_DONE with no files.
    return outcome;
}

// SEPA_DONE gives an empty text; a result not named here is treated as a read-back finding.
void sepa_outcome_message(const SepaOutcome& outcome, char* out, std::size_t size) {
    switch (outcome.result) {
        case SEPA_DONE: std::snprintf(out, size, "%s", ""); break;
        case SEPA_NOT_CREATED: std::snprintf(out, size, "%s", file_error_text(FileError::CREATE)); break;
        case SEPA_NOT_WRITTEN: std::snprintf(out, size, "%s", file_error_text(FileError::DISKETTE_FULL)); break;
        default: sepa_finding_message(outcome.finding, out, size); break;
    }
}

void transfer_sepa() {
    SepaProblems problems;
    const platform::Date today = dos::get_date();
    const platform::Time now = dos::get_time();
    // The number goes into the messages, so it is taken before they are built. An export that then
    // stops at a problem or is cancelled has already taken its number.
    const int number = take_message_number(today);
    if (number == 0) {
        MessageBox(13, 12, 4, BUTTONS_OK, "Fehler", sepa_counter_message());
        return;
    }
    if (!build_sepa_messages(today, now, problems, number)) {
        show_sepa_problems("SEPA", "Keine SEPA-Datei erstellt:", problems);
        return;
    }
    if (MessageBox(17, 12, 3, BUTTONS_OK_CANCEL, "Überweisen"_cp, "Diskette für Kreditinstitut einlegen!"_cp) != 1)
        return;
    // Stands after the question, so cancelling leaves the remembered transfer alone, and before
    // the writing, so a failed export does not leave an earlier one remembered as if it were the
    // last.
    forget_transfer();

    const SepaOutcome outcome =
        write_sepa_files(sepa_credits, sepa_debits, settings.drive == dos::Drive::B ? "B:\\" : "A:\\", payment_block.block_file_name);
    switch (outcome.result) {
        case SEPA_DONE: break;
        case SEPA_NOT_CREATED: report_file_error(FileError::CREATE); return;
        case SEPA_NOT_WRITTEN: report_file_error(FileError::DISKETTE_FULL); return;
        default: {
            char text[112];
            sepa_outcome_message(outcome, text, sizeof text);
            MessageBox(centred_column(text), 12, 4, BUTTONS_OK, "Fehler", text);
            return;
        }
    }
    remember_transfer(TRANSFER_SEPA, outcome.paths, outcome.files, amounts_in_euro() != 0);
    // Set after remember_transfer, which is not given these values. Index 0 is the transfers and 1
    // the debits whichever files exist, unlike outcome.paths.
    last_transfer.due_moved[0] = sepa_credits.due_moved;
    last_transfer.due_moved[1] = sepa_debits.due_moved;
    last_transfer.debits_announced = sepa_debits.announced != 0;
    for (int f = 0; f < outcome.files; ++f) announce_result("SEPA-Datei " + outcome.paths[f] + " geschrieben");
    // Waits until the files have been read back, so a failed export does not count as a use of the
    // mandates.
    record_mandate_use(sepa_debits);
    print_sepa_list(sepa_credits, sepa_debits);
}
