/*
 * Leads the payment block through its pre-notification and keeps the mandates up to date after an
 * export. The command checks the block, asks for the date, checks the mandates against that date,
 * prints, and stores the date last; each step that fails or is cancelled returns and leaves the
 * later ones undone. Both checks fill the same problem list, and the stored date is what
 * show_announced_date reads back.
 */
#include "sepa/debit_commands.h"

#include <cstdio>
#include <memory>

#include "bank_codes/bank_data.h"
#include "block/announced_date.h"
#include "block/payment_block.h"
#include "calendar/target_calendar.h"
#include "master_data/mandates.h"
#include "output/payment_list.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "printer_output/printer_output.h"
#include "sepa/debit_cycle.h"
#include "sepa/due_date_dialog.h"
#include "sepa/prenotification.h"
#include "sepa/sepa_export.h"
#include "settings/sepa_settings.h"
#include "settings/settings.h"
#include "ui/dialog.h"
#include "ui/message_box.h"

namespace {

constexpr const char* TITLE = "Vorabankündigung"_cp;
constexpr const char* NOTHING_PRINTED = "Keine Vorabankündigung gedruckt:"_cp;

}  // namespace

void prenotify_command() {
    const PaymentBlock& b = payment_block;
    const int debits = debit_count(b, b.save_index);
    if (debits == 0) {
        MessageBox(20, 12, 3, BUTTONS_OK, TITLE, "Der Block enthält keine Lastschrift."_cp);
        return;
    }
    // Date, time, mandates and the stored announcement are gathered once, so the checks, the
    // proposed date and the letters all work from the same day.
    const SepaExportValues values{sepa_settings, program_mandates(), program_bank_data(), dos::get_date(),
                                  dos::get_time(), 1, read_announced_date(b.block_file_name)};
    const auto problems = std::make_unique<SepaProblems>();
    if (!prenotification_check(b, values, *problems)) {
        show_sepa_problems(TITLE, NOTHING_PRINTED, *problems);
        return;
    }
    platform::Date due = proposed_due_date(values.settings, values.today, values.announced);
    if (!ask_due_date(values.settings, values.today, debits, due)) return;
    // This check can only follow the dialog, since whether a mandate has lapsed depends on the
    // chosen collection date.
    if (!prenotification_mandates(b, values, due, *problems)) {
        show_sepa_problems(TITLE, NOTHING_PRINTED, *problems);
        return;
    }
    const Printout letters = prenotification_letters(b, values, due);
    if (!paper_prompt(settings.manual_feed)) return;
    margin = std::int16_t(list_margin(settings.pitch));
    begin_printout("Vorabankuendigung", settings.pitch);
    // A printout that did not finish returns here, so no date is stored for letters that may not
    // exist.
    if (!end_printout(print_pages(letters, settings.manual_feed, false))) return;
    // The letters are out: the export asks for their day from now on.
    if (const FileError error = write_announced_date(b.block_file_name, due); error != FileError::NONE) report_file_error(error);
}

void show_announced_date(int row, int column) {
    const AnnouncedDate announced = read_announced_date(payment_block.block_file_name);
    // "keine" stands unless a date was read; ten characters of TT.MM.JJJJ and the terminator fill
    // the eleven bytes.
    char day[11] = "keine", line[48];
    if (announced.state == ANNOUNCED_DATE) calendar::german_date(announced.date, day);
    std::snprintf(line, sizeof line, "Vorabankündigung: %s"_cp,
                  announced.state == ANNOUNCED_DAMAGED ? "unlesbar" : day);
    text_at(row, column, line);
}

void record_mandate_use(const SepaMessage& debits) {
    // When no debit was recorded, the mandate file is not written.
    if (record_debit_use(debits, payment_block, mandate_table, mandate_count) == 0) return;
    mandates_modified = 1;
    save_mandates();
}
