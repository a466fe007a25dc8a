#include "sepa/sepa_notes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "master_data/mandates.h"
#include "platform/cp437.h"
#include "settings/sepa_settings.h"
#include "ui/message_box.h"

namespace {

constexpr int SHOWN = MESSAGE_MAX_LINES - 2;  // the heading and the count of the rest

void note(const char* heading, const char (*lines)[72], int kept, int count) {
    const char* shown[MESSAGE_MAX_LINES];
    char more[40];
    int n = 0;
    shown[n++] = heading;
    for (int i = 0; i < kept && i < SHOWN; ++i) shown[n++] = lines[i];
    if (count > SHOWN) {
        std::snprintf(more, sizeof more, "... und %d weitere", count - SHOWN);
        shown[n++] = more;
    }
    int widest = 0;
    for (int i = 0; i < n; ++i) widest = std::max(widest, int(std::strlen(shown[i])));
    MessageBoxLines(std::max(0, (80 - std::min(widest, MESSAGE_MAX_LENGTH) - 6) / 2), 9, 3, BUTTONS_OK, "Hinweis",
                    shown, n);
}

}  // namespace

void show_sepa_notes() {
    static_assert(SEPA_NOTE_SIZE == 72 && MANDATE_NOTE_SIZE == 72);
    if (sepa_settings_notes.count > 0) {
        note("SEPA.ini: Standardwert statt ungültiger Zeile:"_cp, sepa_settings_notes.lines,
             sepa_settings_notes.count < SEPA_NOTE_LINES ? sepa_settings_notes.count : SEPA_NOTE_LINES,
             sepa_settings_notes.count);
        sepa_settings_notes = SepaSettingsNotes{};
    }
    if (mandate_notes.count > 0) {
        // Some notes are of lines taken all the same (no header, a mandate signed later).
        note(mandate_notes.dropped == mandate_notes.count ? "SEPA-Mandate.csv: nicht übernommene Zeilen:"_cp
                                                          : "SEPA-Mandate.csv: Zeilen mit Hinweis:",
             mandate_notes.lines,
             mandate_notes.count < MANDATE_NOTE_LINES ? mandate_notes.count : MANDATE_NOTE_LINES,
             mandate_notes.count);
        mandate_notes = MandateNotes{};
    }
}
