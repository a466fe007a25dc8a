/*
 * Clears away leftovers of interrupted saves and later reports what start-up had to work round.
 * The checks and loaders leave their findings in global flags and counters; show_startup_notes
 * turns these into boxes, one after another, and resets each so that it is not reported twice.
 */
#include "app/startup_notes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/startup_checks.h"
#include "block/block_files.h"
#include "block/payment_block.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "settings/printer_settings.h"
#include "settings/settings.h"
#include "ui/message_box.h"

namespace {

// The files the program (and zep-blz) writes through dos::FileWriter in its directory. A save
// killed half way leaves ".<name>.XXXXXX" beside them; a new file the program writes belongs here.
constexpr const char* SAVED_FILES[] = {"U*_*_*", "U*_*_*.BAK", "U*_*_*.RE?", "U*_*_*.FAE", "U*_*_*.FAE.BAK",
                                       "RETTUNG.TXT", "Empfang.DTB", "Auftrag.DTB", "OAuftrag.DTB", "ZEP.ini",
                                       "SEPA.ini", "Drucker.ini", "SEPA-Mandate.csv", "BTree.BLZ", "Banken.BLZ",
                                       "U*_*_*.csv"};

void note(int background, const char* title, const char* text) {
    MessageBox(centred_column(text), 12, background, BUTTONS_OK, title, text);
}

}  // namespace

// start_up calls this after take_program_directory: if another ZEP holds the directory, this start
// has already ended and cannot delete the temporary file of a save still running there.
void remove_stale_temporaries() {
    for (const char* pattern : SAVED_FILES) dos::remove_stale_temporaries(pattern);
}

void show_startup_notes() {
    if (directory_unlocked) {
        directory_unlocked = 0;
        const char* lines[] = {"Das Programmverzeichnis lässt sich nicht sperren:"_cp,
                               "ein zweites ZEP darin wird nicht erkannt."};
        // The first line is the longer one and sets the width: 49 characters give 55 columns, and
        // the box starts at column 12.
        const int width = int(std::strlen(lines[0])) + 6;
        MessageBoxLines((80 - width) / 2, 11, 3, BUTTONS_OK, "Hinweis", lines, 2);
    }
    if (printer_settings_notes.count > 0) {
        // count may exceed the lines stored, so the lines are capped while the full count is
        // passed as well. The notes are cleared only after the box, which reads its lines from
        // them.
        MessageBoxNotes("Drucker.ini: Standardwert statt ungültiger Zeile:"_cp, printer_settings_notes.lines,
                        std::min(printer_settings_notes.count, SETTINGS_NOTE_LINES), printer_settings_notes.count);
        printer_settings_notes = SettingsNotes{};
    }
    if (settings_defaults_taken) {
        settings_defaults_taken = 0;
        note(3, "Hinweis", "Ungültige Werte in ZEP.ini durch Standardwerte ersetzt!"_cp);
    }
    if (startup_block_refused) {
        startup_block_refused = 0;
        char text[80];
        // The name comes from payment_block, so the refused file's name must still stand there.
        std::snprintf(text, sizeof text, "%s ist beschädigt: ein leerer Block wird gezeigt!"_cp,
                      payment_block.block_file_name);
        note(4, "Fehler", text);
    }
}
