// The installer's entry. The front ends install their host and tell it where its own program
// lies before they run it.
#pragma once

#include <string>

// 0 after a completed or cancelled installation; 1 (a run-time error) after a reported error.
int install_main();

// The folder of the installation files: normally the directory of the installer's program.
void set_source_dir(std::string host_dir);
// The installer's own program path as the system knows it (/proc/self/exe), else argv0.
std::string installer_program_path(const char* argv0);
// For the front ends: set_source_dir from the program's own path, the share/zep/ folder for an
// installer installed into a bin/ directory.
void locate_installation_files(const char* argv0);
