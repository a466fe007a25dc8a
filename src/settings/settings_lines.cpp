/*
 * Cuts the text of a settings file into trimmed key=value lines and hands them to a callback,
 * while lines it cannot use become numbered notes. The file reader loads at most the given
 * capacity into a buffer and passes it to the text reader, which does the cutting. Key and value
 * point into that text and carry lengths instead of ending zeros, so a callback must copy what it
 * wants to keep.
 */
#include "settings/settings_lines.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "platform/text/text_lines.h"

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

bool same_settings_text(const char* text, int length, const char* name) {
    // Equal lengths come first, so the loop stays inside both texts and a mere beginning of a name
    // does not match.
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
    // Past the sixth note only the count goes on, so count may exceed the lines kept and must not
    // serve as an index unchecked.
    if (notes.count < SETTINGS_NOTE_LINES) {
        // The line as the file has it, shown in the program's code page.
        const std::string shown = cp437::from_utf8(std::string_view(line.text, std::size_t(line.length)));
        // Without text the note is number and reason alone. Otherwise 28 characters of the line
        // are shown, which leaves the reason room within SETTINGS_NOTE_SIZE.
        if (shown.empty())
            std::snprintf(notes.lines[notes.count], SETTINGS_NOTE_SIZE, "Zeile %d: %s", line.number, what);
        else
            std::snprintf(notes.lines[notes.count], SETTINGS_NOTE_SIZE, "Zeile %d: %.28s - %s", line.number,
                          shown.c_str(), what);
    }
    ++notes.count;
}

void read_settings_lines(const char* text, int length, SettingsNotes& notes,
                         void (*take)(const SettingsLine& line, void* context), void* context) {
    notes = SettingsNotes{};
    const std::string_view whole(text, std::size_t(length));
    std::size_t at = whole.starts_with("\xEF\xBB\xBF") ? 3 : 0;  // a byte-order mark
    std::string_view read;
    // The number also rises on continue, so skipped and noted lines count and a note names the
    // line an editor shows.
    for (int number = 1; text_lines::next(whole, at, read); ++number) {
        const char* begin = read.data();
        const char* stop = begin + read.size();
        while (begin < stop && blank(*begin)) ++begin;
        while (stop > begin && blank(stop[-1])) --stop;
        if (begin == stop || *begin == '#' || *begin == ';') continue;
        SettingsLine line{number, begin, int(stop - begin), nullptr, 0, nullptr, 0};
        if (std::memchr(line.text, 0, std::size_t(line.length))) {
            // Length 0 makes the note leave the text out.
            line.length = 0;
            add_settings_note(notes, line, "unlesbare Zeile"_cp);
            continue;
        }
        if (line.length > SETTINGS_MAX_LINE) {
            add_settings_note(notes, line, "zu lang, nicht beachtet"_cp);
            continue;
        }
        // The first '=' divides, so a value may hold more of them. "ab = c=d" gives the key "ab"
        // and the value "c=d"; "=x" is handed on with an empty key.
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

bool read_settings_file(const char* name, int capacity, SettingsNotes& notes,
                        void (*take)(const SettingsLine& line, void* context), void* context) {
    notes = SettingsNotes{};
    std::FILE* file = dos::open(name, "rb");
    if (!file) return false;
    std::string text(std::size_t(capacity), '\0');
    // A line too long is kept too long and no longer, so that the lines after it are read.
    const text_lines::Read read = text_lines::read_lines(file, SETTINGS_MAX_LINE, text.data(), capacity);
    std::fclose(file);
    read_settings_lines(text.data(), read.length, notes, take, context);
    // This note has to follow read_settings_lines, which empties the notes when it begins.
    if (read.first_line_left) {
        const SettingsLine rest{read.first_line_left, "", 0, nullptr, 0, nullptr, 0};
        add_settings_note(notes, rest, "Datei zu groß, Rest nicht gelesen"_cp);
    }
    return true;
}
