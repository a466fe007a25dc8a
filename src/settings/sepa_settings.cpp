#include "settings/sepa_settings.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "printer_output/damaged_file.h"
#include "printer_output/printer_output.h"
#include "settings/settings_lines.h"

namespace {

constexpr const char* SEPA_SETTINGS_FILE = "SEPA.ini";
constexpr int MAX_FILE_BYTES = 16384;  // a hand-made file is a few lines; the rest is not read

// The keys in the order they are written, each with its values (the index of a value is the
// setting's value); lead days and the creditor identifier are read on their own.
enum Key { OUTPUT, VERSION, CURRENCY, CREDITOR_ID, DEBIT_KIND, LEAD_DAYS, PRENOTICE_DAYS, INSTANT, KEY_COUNT };
constexpr const char* KEY_NAMES[KEY_COUNT] = {"Ausgabe", "Version", "Waehrung", "GlaeubigerID",
                                              "Lastschriftart", "Vorlauf", "Vorabankuendigung", "Echtzeit"};
constexpr const char* OUTPUT_VALUES[] = {"DTAUS", "SEPA", nullptr};
constexpr const char* VERSION_VALUES[] = {"09", "03", nullptr};
constexpr const char* CURRENCY_VALUES[] = {"DM", "EUR", nullptr};
constexpr const char* DEBIT_KIND_VALUES[] = {"CORE", "B2B", nullptr};
constexpr const char* INSTANT_VALUES[] = {"Nein", "Ja", nullptr};

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A count of days, at most two digits and at most largest; -1 when it is none.
int days_value(const char* value, int length, int largest) {
    int days = 0;
    bool digits = length > 0 && length <= 2;
    for (int i = 0; i < length && digits; ++i) {
        digits = value[i] >= '0' && value[i] <= '9';
        days = days * 10 + (value[i] - '0');
    }
    return digits && days <= largest ? days : -1;
}

struct Reading {
    SepaSettings& s;
    SepaSettingsNotes& notes;
    bool seen[KEY_COUNT] = {};
};

// Takes one "key=value" line; a key or value the settings do not know is noted.
void take_line(const SettingsLine& line, void* context) {
    Reading& r = *static_cast<Reading*>(context);
    SepaSettings& s = r.s;
    int key = -1;
    for (int k = 0; k < KEY_COUNT; ++k)
        if (same_settings_text(line.key, line.key_length, KEY_NAMES[k])) key = k;
    if (key < 0) {
        add_settings_note(r.notes, line, "unbekannter Name"_cp);
        return;
    }
    if (r.seen[key]) {
        add_settings_note(r.notes, line, "doppelt, nicht beachtet"_cp);
        return;
    }
    r.seen[key] = true;
    const SepaSettings defaults;
    const char* value = line.value;
    const int value_length = line.value_length;
    int index = -1;
    switch (key) {
        case OUTPUT:
            index = settings_value_index(line, OUTPUT_VALUES);
            s.output = index < 0 ? defaults.output : std::int16_t(index);
            break;
        case VERSION:
            index = settings_value_index(line, VERSION_VALUES);
            s.version = index < 0 ? defaults.version : std::int16_t(index);
            break;
        case CURRENCY:
            index = settings_value_index(line, CURRENCY_VALUES);
            s.currency = index < 0 ? defaults.currency : std::int16_t(index);
            break;
        case DEBIT_KIND:
            index = settings_value_index(line, DEBIT_KIND_VALUES);
            s.debit_kind = index < 0 ? defaults.debit_kind : std::int16_t(index);
            break;
        case INSTANT:
            index = settings_value_index(line, INSTANT_VALUES);
            s.instant = index < 0 ? defaults.instant : std::int16_t(index);
            break;
        case CREDITOR_ID: {
            // Blanks inside are allowed by hand ("DE98 ZZZ 0999..."), the file keeps none.
            char id[CREDITOR_ID_SIZE] = "";
            int n = 0;
            bool fits = true;
            for (int i = 0; i < value_length && fits; ++i) {
                if (blank(value[i])) continue;
                if (n + 1 >= CREDITOR_ID_SIZE) fits = false;
                else id[n++] = upper(value[i]);
            }
            id[n] = 0;
            index = fits && (n == 0 || creditor_id_valid(id)) ? 0 : -1;
            if (index == 0) std::memcpy(s.creditor_id, id, sizeof id);
            else s.creditor_id[0] = 0;
            break;
        }
        case LEAD_DAYS: {
            const int days = days_value(value, value_length, MAX_LEAD_DAYS);
            index = days >= 0 ? 0 : -1;
            s.lead_days = index == 0 ? std::int16_t(days) : defaults.lead_days;
            break;
        }
        case PRENOTICE_DAYS: {
            const int days = days_value(value, value_length, MAX_PRENOTICE_DAYS);
            index = days >= 0 ? 0 : -1;
            s.prenotice_days = index == 0 ? std::int16_t(days) : defaults.prenotice_days;
            break;
        }
        default: break;
    }
    if (index < 0) add_settings_note(r.notes, line, "ungültiger Wert, Standard gilt"_cp);
}

}  // namespace

SepaSettings parse_sepa_settings(const char* text, int length, SepaSettingsNotes& notes) {
    SepaSettings s;
    Reading reading{s, notes};
    read_settings_lines(text, length, notes, take_line, &reading);
    return s;
}

int sepa_settings_text(const SepaSettings& s, char* out, int size) {
    auto pick = [](const char* const* values, int index, int fallback) {
        return values[index == 0 || index == 1 ? index : fallback];
    };
    return std::snprintf(out, std::size_t(size),
                         "Ausgabe=%s\nVersion=%s\nWaehrung=%s\nGlaeubigerID=%s\nLastschriftart=%s\nVorlauf=%d\n"
                         "Vorabankuendigung=%d\nEchtzeit=%s\n",
                         pick(OUTPUT_VALUES, s.output, 0), pick(VERSION_VALUES, s.version, 0),
                         pick(CURRENCY_VALUES, s.currency, 0), s.creditor_id,
                         pick(DEBIT_KIND_VALUES, s.debit_kind, 0), int(s.lead_days), int(s.prenotice_days),
                         pick(INSTANT_VALUES, s.instant, 0));
}

namespace {

// Reads the file's settings; false when it is not there.
bool read_sepa_settings(const char* name, SepaSettings& s, SepaSettingsNotes& notes) {
    s = SepaSettings{};
    Reading reading{s, notes};
    return read_settings_file(name, MAX_FILE_BYTES, notes, take_line, &reading);
}

// A file without a line the settings left out: a save would lose the text of such a line, so
// that file is kept aside first.
bool sepa_settings_accepted(const char* name) {
    SepaSettings s;
    SepaSettingsNotes notes;
    read_sepa_settings(name, s, notes);
    return notes.count == 0;
}

}  // namespace

void load_sepa_settings() {
    sepa_settings = SepaSettings{};
    read_sepa_settings(SEPA_SETTINGS_FILE, sepa_settings, sepa_settings_notes);
}

bool save_sepa_settings() {
    char text[256];
    const int length = sepa_settings_text(sepa_settings, text, int(sizeof text));
    return save_whole_file(SEPA_SETTINGS_FILE, sepa_settings_accepted, text, std::size_t(length));
}

int amounts_in_euro() { return sepa_settings.currency == CURRENCY_EURO; }

const char* currency_name() { return amounts_in_euro() ? "EUR" : "DM"; }

int iso7064_remainder(const char* text) {
    int remainder = 0;
    for (const char* p = text; *p; ++p) {
        int value;
        if (*p >= '0' && *p <= '9') value = *p - '0';
        else if (*p >= 'A' && *p <= 'Z') value = *p - 'A' + 10;
        else return -1;
        remainder = (remainder * (value >= 10 ? 100 : 10) + value) % 97;
    }
    return remainder;
}

int creditor_id_valid(const char* id) {
    const int length = int(std::strlen(id));
    // Country, check digits, business code and a national part of at least one character.
    if (length < 8 || length >= CREDITOR_ID_SIZE) return 0;
    if (id[0] < 'A' || id[0] > 'Z' || id[1] < 'A' || id[1] > 'Z') return 0;
    if (id[2] < '0' || id[2] > '9' || id[3] < '0' || id[3] > '9') return 0;
    // The business code (positions 5-7) is free and left out of the check.
    for (int i = 4; i < 7; ++i)
        if (!((id[i] >= '0' && id[i] <= '9') || (id[i] >= 'A' && id[i] <= 'Z'))) return 0;
    // The national part, then the country and the check digits: remainder 1.
    char moved[CREDITOR_ID_SIZE + 4];
    std::snprintf(moved, sizeof moved, "%s%.4s", id + 7, id);
    return iso7064_remainder(moved) == 1;
}
