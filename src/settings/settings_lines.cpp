#include "settings/settings_lines.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/cp437.h"

namespace {

constexpr int MAX_LINE = 200;

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

bool same_settings_text(const char* text, int length, const char* name) {
    if (int(std::strlen(name)) != length) return false;
    for (int i = 0; i < length; ++i)
        if (upper(text[i]) != upper(name[i])) return false;
    return true;
}

int settings_value_index(const SettingsLine& line, const char* const* values) {
    for (int i = 0; values[i]; ++i)
        if (same_settings_text(line.value, line.value_length, values[i])) return i;
    return -1;
}

void add_settings_note(SettingsNotes& notes, const SettingsLine& line, const char* what) {
    if (notes.count < SETTINGS_NOTE_LINES) {
        // The line as the file has it, shown in the program's code page.
        const std::string shown = cp437::from_utf8(std::string_view(line.text, std::size_t(line.length)));
        std::snprintf(notes.lines[notes.count], SETTINGS_NOTE_SIZE, "Zeile %d: %.28s - %s", line.number,
                      shown.c_str(), what);
    }
    ++notes.count;
}

void read_settings_lines(const char* text, int length, SettingsNotes& notes,
                         void (*take)(const SettingsLine& line, void* context), void* context) {
    notes = SettingsNotes{};
    int at = 0;
    if (length >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0) at = 3;  // a byte-order mark
    for (int number = 1; at < length; ++number) {
        const char* end = static_cast<const char*>(std::memchr(text + at, '\n', std::size_t(length - at)));
        const int line_end = end ? int(end - text) : length;
        int begin = at, stop = line_end;
        at = line_end + 1;
        while (begin < stop && blank(text[begin])) ++begin;
        while (stop > begin && blank(text[stop - 1])) --stop;
        if (begin == stop || text[begin] == '#' || text[begin] == ';') continue;
        SettingsLine line{number, text + begin, stop - begin, nullptr, 0, nullptr, 0};
        if (line.length > MAX_LINE || std::memchr(line.text, 0, std::size_t(line.length))) {
            line.length = 0;
            add_settings_note(notes, line, "unlesbare Zeile"_cp);
            continue;
        }
        const char* eq = static_cast<const char*>(std::memchr(line.text, '=', std::size_t(line.length)));
        if (!eq) {
            add_settings_note(notes, line, "kein Eintrag Name=Wert"_cp);
            continue;
        }
        line.key = line.text;
        line.key_length = int(eq - line.text);
        while (line.key_length > 0 && blank(line.key[line.key_length - 1])) --line.key_length;
        line.value = eq + 1;
        line.value_length = line.length - int(line.value - line.text);
        while (line.value_length > 0 && blank(*line.value)) ++line.value, --line.value_length;
        while (line.value_length > 0 && blank(line.value[line.value_length - 1])) --line.value_length;
        take(line, context);
    }
}
