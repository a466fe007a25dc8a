// Where the installer's DOS-style names land on the host. Nothing here runs a command: every
// name is only ever a path handed to the file system.
#pragma once

#include <string>
#include <string_view>

// Host path of a file of the installation folder (its name as the script writes it; the
// letter case of the name on disk does not matter).
std::string source_file_path(std::string_view cp437_name);

// Host path of a directory or file named as the user types it (code page 437): "A:" and "B:"
// are the diskette drives of the stand-in layer, any other drive letter the root of the file
// system ("C:\ZEP" is /ZEP); a leading "~" is the home directory; "\" and "/" both separate
// names; a relative name is taken from the folder the installer was started in.
std::string target_host_path(std::string_view cp437_path);

bool is_directory(const std::string& host_path);

// Creates the directory (one level, its parent must exist; an existing one is fine) and proves
// it usable by creating, closing and deleting the file "Test.Zyl" in it.
bool make_usable_directory(std::string_view cp437_dir);

// The installation folder of an installer whose program lies at program_path: the program's
// own directory, or, for an installed program in a bin/ directory without "Install.INI"
// beside it, the share/zep/ directory next to that bin/.
std::string installation_folder_of(const std::string& program_path);
