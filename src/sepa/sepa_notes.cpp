/*
 * Passes on the lines noted while the two SEPA files were read, a box only for a file with notes,
 * and empties each record once it is shown.
 */
#include "sepa/sepa_notes.h"

#include "master_data/mandates.h"
#include "platform/cp437.h"
#include "settings/sepa_settings.h"
#include "ui/message_box.h"

void show_sepa_notes() {
    static_assert(SEPA_NOTE_SIZE == 72 && MANDATE_NOTE_SIZE == 72);
    if (sepa_settings_notes.count > 0) {
        // The count may exceed the lines kept, so the lines passed are capped at SEPA_NOTE_LINES
        // while the full count goes along.
        MessageBoxNotes("SEPA.ini: Standardwert statt ungültiger Zeile:"_cp, sepa_settings_notes.lines,
             sepa_settings_notes.count < SEPA_NOTE_LINES ? sepa_settings_notes.count : SEPA_NOTE_LINES,
             sepa_settings_notes.count);
        sepa_settings_notes = SepaSettingsNotes{};
    }
    if (mandate_notes.count > 0) {
        MessageBoxNotes("SEPA-Mandate.csv: nicht übernommene Zeilen:"_cp, mandate_notes.lines,
             mandate_notes.count < MANDATE_NOTE_LINES ? mandate_notes.count : MANDATE_NOTE_LINES,
             mandate_notes.count);
        mandate_notes = MandateNotes{};
    }
}
