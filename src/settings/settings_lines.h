// Our own settings files beside "ZEP.ini" ("SEPA.ini", "Drucker.ini"): UTF-8 lines key=value
// that an administrator can also write by hand, all read the same way.
#pragma once

inline constexpr int SETTINGS_NOTE_LINES = 6;
inline constexpr int SETTINGS_NOTE_SIZE = 72;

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

// Hands each line key=value of text to take. Blank lines, lines beginning with '#' or ';' and a
// byte-order mark are left out; a line without '=', longer than 200 characters or holding a zero
// byte is noted instead.
void read_settings_lines(const char* text, int length, SettingsNotes& notes,
                         void (*take)(const SettingsLine& line, void* context), void* context);
// Notes the line, as the file has it, with what is wrong with it.
void add_settings_note(SettingsNotes& notes, const SettingsLine& line, const char* what);
// Compares without regard to the case of a-z.
bool same_settings_text(const char* text, int length, const char* name);
// The index of the line's value among values (a list ending in nullptr), -1 when it is none.
int settings_value_index(const SettingsLine& line, const char* const* values);
