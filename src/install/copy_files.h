// Creating the directories of the script and copying the program files into them.
#pragma once

#include <string>

// Every directory entry below target_dir, created and proven usable; ends the installer with
// "Unterverzeichnis ... kann nicht erzeugt werden!" on the first that is not.
void create_directories();

// Every file entry in order, shown in the progress window; ends the installer with
// "Plattenkapazität ist erschöpft!" when a copy did not arrive.
void copy_program_files();

// The progress window and its line for one file (shared with the screenshots of the docs).
void open_progress_window();
void show_copied_name(const char* target_name);

// Copies the file itself (no command interpreter is involved) and clears the read-only bit of
// the copy, keeping the source's other permissions (the program stays executable). The copy
// is written beside the target and renamed over it, so a failed copy leaves no file behind.
// False when the copy could not be made.
bool copy_file(const std::string& source_host, const std::string& target_host);
