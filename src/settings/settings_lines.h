// Our own settings files beside "ZEP.ini" ("SEPA.ini", "Drucker.ini"): UTF-8 lines key=value
// that an administrator can also write by hand, all read the same way.
#pragma once

inline constexpr int SETTINGS_NOTE_LINES = 6;
inline constexpr int SETTINGS_NOTE_SIZE = 72;
inline constexpr int SETTINGS_MAX_LINE = 200;

// What reading a file found wrong, one line each (code page 437), for the note at start.
struct SettingsNotes {
    int count = 0;  // lines found wrong, also beyond those kept
    char lines[SETTINGS_NOTE_LINES][SETTINGS_NOTE_SIZE]{};
};

// One line key=value, trimmed of blanks, and its key and value trimmed too.
struct SettingsLine {
    int number;
    const char* text;
    int length;
    const char* key;
    int key_length;
    const char* value;
    int value_length;
};

// Hands each line key=value of text to take. Lines end at CR LF, LF or a lone CR and count from 1.
// Blank lines, lines beginning with '#' or ';' and a byte-order mark are left out; a line without
// '=', longer than SETTINGS_MAX_LINE characters or holding a zero byte is noted instead.
void read_settings_lines(const char* text, int length, SettingsNotes& notes,
                         void (*take)(const SettingsLine& line, void* context), void* context);
// The same over the file of that name, of which capacity bytes are read: a line too long is noted
// and the lines after it are read; what does not fit is noted as not read. False when the file is
// not there (notes then empty).
bool read_settings_file(const char* name, int capacity, SettingsNotes& notes,
                        void (*take)(const SettingsLine& line, void* context), void* context);
// Notes the line, as the file has it, with what is wrong with it.
void add_settings_note(SettingsNotes& notes, const SettingsLine& line, const char* what);
// Compares without regard to the case of a-z.
bool same_settings_text(const char* text, int length, const char* name);
// The index of the line's value among values (a list ending in nullptr), -1 when it is none.
int settings_value_index(const SettingsLine& line, const char* const* values);
