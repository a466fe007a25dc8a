/*
 * Holds the global settings, the notes from reading them and the defaults-taken flag, all set at
 * compile time. The reset assigns the same start values again, so a variable added here needs its
 * line there too.
 */
#include "settings/settings_state.h"

#include "settings/printer_settings.h"
#include "settings/sepa_settings.h"
#include "settings/settings.h"

constinit Settings settings{};
constinit SepaSettings sepa_settings{};
constinit SepaSettingsNotes sepa_settings_notes{};
constinit std::int16_t settings_defaults_taken = 0;
constinit PrinterSettings printer_settings{};
constinit SettingsNotes printer_settings_notes{};

void reset_settings_state() {
    settings = Settings{};
    sepa_settings = SepaSettings{};
    sepa_settings_notes = SepaSettingsNotes{};
    settings_defaults_taken = 0;
    printer_settings = PrinterSettings{};
    printer_settings_notes = SettingsNotes{};
}
