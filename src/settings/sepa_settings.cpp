#include "settings/sepa_settings.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "output/damaged_file.h"
#include "output/printer_output.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "platform/text/text_lines.h"

namespace {

constexpr const char* SEPA_SETTINGS_FILE = "SEPA.ini";
constexpr int MAX_FILE_BYTES = 16384;  // a hand-made file is a few lines; the rest is not read
constexpr int MAX_LINE = 200;

// The keys in the order they are written, each with its values (the index of a value is the
// setting's value); lead days and the creditor identifier are read on their own.
enum Key { OUTPUT, VERSION, CURRENCY, CREDITOR_ID, DEBIT_KIND, LEAD_DAYS, KEY_COUNT };
constexpr const char* KEY_NAMES[KEY_COUNT] = {"Ausgabe", "Version", "Waehrung", "GlaeubigerID",
                                              "Lastschriftart", "Vorlauf"};
constexpr const char* OUTPUT_VALUES[] = {"DTAUS", "SEPA", nullptr};
constexpr const char* VERSION_VALUES[] = {"09", "03", nullptr};
constexpr const char* CURRENCY_VALUES[] = {"DM", "EUR", nullptr};
constexpr const char* DEBIT_KIND_VALUES[] = {"CORE", "B2B", nullptr};

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool same_text(const char* a, int length, const char* b) {
    if (int(std::strlen(b)) != length) return false;
    for (int i = 0; i < length; ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The index of the value among values, -1 when it is none of them.
int value_index(const char* text, int length, const char* const* values) {
    for (int i = 0; values[i]; ++i)
        if (same_text(text, length, values[i])) return i;
    return -1;
}

void add_note(SepaSettingsNotes& notes, int line, const char* text, int length, const char* what) {
    if (notes.count < SEPA_NOTE_LINES) {
        // The line as the file has it, shown in the program's code page.
        const std::string shown = cp437::from_utf8(std::string_view(text, std::size_t(length)));
        if (shown.empty() || !shown[0])
            std::snprintf(notes.lines[notes.count], SEPA_NOTE_SIZE, "Zeile %d: %s", line, what);
        else
            std::snprintf(notes.lines[notes.count], SEPA_NOTE_SIZE, "Zeile %d: %.28s - %s", line,
                          shown.c_str(), what);
    }
    ++notes.count;
}

// Takes one "key=value" line; false (and a note) when it is not one the settings know.
void take_line(SepaSettings& s, const char* text, int length, int number, SepaSettingsNotes& notes,
               bool (&seen)[KEY_COUNT]) {
    const char* eq = static_cast<const char*>(std::memchr(text, '=', std::size_t(length)));
    if (!eq) {
        add_note(notes, number, text, length, "kein Eintrag Name=Wert"_cp);
        return;
    }
    int key_length = int(eq - text);
    while (key_length > 0 && blank(text[key_length - 1])) --key_length;
    const char* value = eq + 1;
    int value_length = length - int(value - text);
    while (value_length > 0 && blank(*value)) ++value, --value_length;
    while (value_length > 0 && blank(value[value_length - 1])) --value_length;

    int key = -1;
    for (int k = 0; k < KEY_COUNT; ++k)
        if (same_text(text, key_length, KEY_NAMES[k])) key = k;
    if (key < 0) {
        add_note(notes, number, text, length, "unbekannter Name"_cp);
        return;
    }
    if (seen[key]) {
        add_note(notes, number, text, length, "doppelt, nicht beachtet"_cp);
        return;
    }
    seen[key] = true;
    const SepaSettings defaults;
    int index = -1;
    switch (key) {
        case OUTPUT:
            index = value_index(value, value_length, OUTPUT_VALUES);
            s.output = index < 0 ? defaults.output : std::int16_t(index);
            break;
        case VERSION:
            index = value_index(value, value_length, VERSION_VALUES);
            s.version = index < 0 ? defaults.version : std::int16_t(index);
            break;
        case CURRENCY:
            index = value_index(value, value_length, CURRENCY_VALUES);
            s.currency = index < 0 ? defaults.currency : std::int16_t(index);
            break;
        case DEBIT_KIND:
            index = value_index(value, value_length, DEBIT_KIND_VALUES);
            s.debit_kind = index < 0 ? defaults.debit_kind : std::int16_t(index);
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
            int days = 0;
            bool digits = value_length > 0 && value_length <= 2;
            for (int i = 0; i < value_length && digits; ++i) {
                digits = value[i] >= '0' && value[i] <= '9';
                days = days * 10 + (value[i] - '0');
            }
            index = digits && days <= MAX_LEAD_DAYS ? 0 : -1;
            s.lead_days = index == 0 ? std::int16_t(days) : defaults.lead_days;
            break;
        }
        default: break;
    }
    if (index < 0) add_note(notes, number, text, length, "ungültiger Wert, Standard gilt"_cp);
}

}  // namespace

SepaSettings parse_sepa_settings(const char* text, int length, SepaSettingsNotes& notes) {
    SepaSettings s;
    notes = SepaSettingsNotes{};
    bool seen[KEY_COUNT] = {};
    const std::string_view whole(text, std::size_t(length));
    std::size_t at = whole.starts_with("\xEF\xBB\xBF") ? 3 : 0;  // a byte-order mark
    std::string_view line;
    for (int number = 1; text_lines::next(whole, at, line); ++number) {
        const char* begin = line.data();
        const char* stop = begin + line.size();
        while (begin < stop && blank(*begin)) ++begin;
        while (stop > begin && blank(stop[-1])) --stop;
        if (begin == stop || *begin == '#' || *begin == ';') continue;
        if (std::memchr(begin, 0, std::size_t(stop - begin))) {
            add_note(notes, number, begin, 0, "unlesbare Zeile"_cp);
            continue;
        }
        if (stop - begin > MAX_LINE) {
            add_note(notes, number, begin, int(stop - begin), "zu lang, nicht beachtet"_cp);
            continue;
        }
        take_line(s, begin, int(stop - begin), number, notes, seen);
    }
    return s;
}

int sepa_settings_text(const SepaSettings& s, char* out, int size) {
    auto pick = [](const char* const* values, int index, int fallback) {
        return values[index == 0 || index == 1 ? index : fallback];
    };
    return std::snprintf(out, std::size_t(size),
                         "Ausgabe=%s\nVersion=%s\nWaehrung=%s\nGlaeubigerID=%s\nLastschriftart=%s\nVorlauf=%d\n",
                         pick(OUTPUT_VALUES, s.output, 0), pick(VERSION_VALUES, s.version, 0),
                         pick(CURRENCY_VALUES, s.currency, 0), s.creditor_id,
                         pick(DEBIT_KIND_VALUES, s.debit_kind, 0), int(s.lead_days));
}

namespace {

// Reads the file's settings; false when it is not there.
bool read_sepa_settings(const char* name, SepaSettings& s, SepaSettingsNotes& notes) {
    notes = SepaSettingsNotes{};
    std::FILE* f = dos::open(name, "rb");
    if (!f) return false;
    // A line too long is kept too long and no longer, so that the lines after it are read.
    static char text[MAX_FILE_BYTES];
    const text_lines::Read read = text_lines::read_lines(f, MAX_LINE, text, MAX_FILE_BYTES);
    std::fclose(f);
    s = parse_sepa_settings(text, read.length, notes);
    if (read.first_line_left) add_note(notes, read.first_line_left, "", 0, "Datei zu groß, Rest nicht gelesen"_cp);
    return true;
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
