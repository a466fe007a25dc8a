// The check of the installation folder before anything is asked or written.
#pragma once

// Ends the installer when source_dir does not exist. Reports every source file of the script
// that is missing, one box each; then, if any was missing, "Die Installation wird
// abgebrochen!" and 0. 1 when every file is there.
int check_source();
