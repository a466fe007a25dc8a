// "SEPA.ini": whatever it holds, every setting is one the dialog offers, and the file the program
// writes of them reads back as the same settings without a note.
#include <cstdlib>
#include <cstring>

#include "settings/sepa_settings.h"

namespace {

// Field by field, since a memcmp would also compare padding and whatever lies behind the id's
// terminator. A field added to SepaSettings goes unchecked until it is compared here.
bool same(const SepaSettings& a, const SepaSettings& b) {
    return a.output == b.output && a.version == b.version && a.currency == b.currency &&
           a.debit_kind == b.debit_kind && a.lead_days == b.lead_days && a.prenotice_days == b.prenotice_days &&
           a.instant == b.instant &&
           std::strcmp(a.creditor_id, b.creditor_id) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SepaSettingsNotes notes;
    const SepaSettings s = parse_sepa_settings(reinterpret_cast<const char*>(data), int(size), notes);
    const auto either = [](std::int16_t v) { return v == 0 || v == 1; };
    // The order matters: memchr finds the terminator within creditor_id before creditor_id_valid
    // reads it as a string. An empty id passes.
    if (!either(s.output) || !either(s.version) || !either(s.currency) || !either(s.debit_kind) || !either(s.instant) ||
        s.lead_days < 0 || s.lead_days > MAX_LEAD_DAYS || s.prenotice_days < 0 ||
        s.prenotice_days > MAX_PRENOTICE_DAYS || !std::memchr(s.creditor_id, 0, sizeof s.creditor_id) ||
        (s.creditor_id[0] && !creditor_id_valid(s.creditor_id)) || notes.count < 0)
        std::abort();
    // Looks at all SEPA_NOTE_LINES lines whatever notes.count says, so unused ones must be
    // terminated too.
    for (int i = 0; i < SEPA_NOTE_LINES; ++i)
        if (!std::memchr(notes.lines[i], 0, sizeof notes.lines[i])) std::abort();

    char text[256];
    const int length = sepa_settings_text(s, text, int(sizeof text));
    SepaSettingsNotes again_notes;
    const SepaSettings again = parse_sepa_settings(text, length, again_notes);
    // Notes from the first parse are fine, as the input is arbitrary; here even one note aborts,
    // because the program wrote this text itself.
    if (!same(s, again) || again_notes.count != 0) std::abort();
    return 0;
}
