// Where the window program runs. In a program directory (the current directory holds one of its
// data files) it stays, as it always did. An installed zep started anywhere else, from a desktop
// menu say, goes to its home instead: $ZEP_HOME, or ~/ZEP. The home is filled from the installed
// files first, as the installer would fill it: the data files and the two texts are put there,
// and brought up to date when the installed ones changed, the template for payments from a
// spreadsheet where there is none; the user's own files (blocks, master data, settings,
// printouts, a filled-in template) are never touched.
#pragma once

#include <string>

namespace sdl_front {

// The files a home gets from the installation, and its drive A:. The two bank files are kept
// when they are newer than the installed ones (zep-blz renewed them from a later list).
inline constexpr const char* HOME_FILES[] = {"formula.fmg", "Schrift.fnt", "Button.img", "BTree.BLZ",
                                             "Banken.BLZ", "HANDBUCH",   "EMS.TXT"};
inline constexpr const char* HOME_DRIVE_A = "A";
// The files a home gets only where it has none: the user fills in that copy.
inline constexpr const char* HOME_FILES_ONCE[] = {"Vorlage-Zahlungen.csv"};

// The installed files (<prefix>/share/zep) beside the program at program_path (<prefix>/bin/zep),
// or "" when the program is not an installed one.
std::string installed_files_of(const std::string& program_path);

// Makes the program's directory current: stays in a program directory; otherwise, with installed
// files, changes into the home, takes its lock and fills it from them. -1 to go on; otherwise
// the exit status, with the reason in why (German, UTF-8): 1 when another program holds the
// home, 255 when it cannot be made.
int enter_program_directory(const std::string& installed, std::string& why);

}  // namespace sdl_front
