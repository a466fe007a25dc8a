// Reading "Install.INI" from source_dir into install_script.
#pragma once

inline constexpr const char* SCRIPT_NAME = "Install.INI";

// 1: read; 0: there is no script; -1: a read failure (the lines ran out while a mandatory one
// was expected, or the script holds more than the installer can take: over 51 directories,
// over 201 files, a file before the first directory, a name longer than its field).
int read_install_script();
