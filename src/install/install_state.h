// What the installer knows for the whole run: the script "Install.INI", where it came from and
// where it goes. All of it is global and lives until the installer ends.
#pragma once

#include <string>

inline constexpr int MAX_DIRECTORY_ENTRIES = 51;
inline constexpr int MAX_FILE_ENTRIES = 201;
inline constexpr int DIRECTORY_TEXT_SIZE = 151;  // 150 characters and the terminator
inline constexpr int FILE_NAME_SIZE = 18;        // 17 characters and the terminator
inline constexpr int LINE_TEXT_SIZE = 81;        // one screen line

struct FileEntry {
    char source_name[FILE_NAME_SIZE];
    char target_name[FILE_NAME_SIZE];
    int directory;  // index into InstallScript::directory_entries
};

// Texts are code page 437, as the script holds them.
struct InstallScript {
    int picture_x, picture_y;
    int target_dialog_col, target_dialog_row;
    int window_text_colour, window_back_colour, cursor_colour;
    int error_text_colour, error_back_colour;
    int unused[4];
    char dialog_heading[LINE_TEXT_SIZE];
    char default_target[DIRECTORY_TEXT_SIZE];
    char copy_option[LINE_TEXT_SIZE];
    char directory_entries[MAX_DIRECTORY_ENTRIES][DIRECTORY_TEXT_SIZE];
    int directory_count;
    FileEntry file_entries[MAX_FILE_ENTRIES];
    int file_count;
};

extern InstallScript install_script;

// The folder the installer's own program lies in (a host path, without a final separator);
// the script, the picture and every source file are taken from there.
extern std::string source_dir;
// The directory the user confirmed, code page 437 as typed (without a final backslash).
extern std::string target_dir;
extern bool installed;

// The installer's own state back to its start: no script (with the colours an error box has
// before the script could give its own), no target, nothing installed, no window open. The
// source folder, set by the front end, stays.
void reset_install_state();
// The window layer's part of it (window.cpp).
void reset_window_state();

// The whole installer back to its start-up state: the stand-in machine's run-time state first,
// then its own. The installer starts with it, and so does every test of it.
void reset_installer();
