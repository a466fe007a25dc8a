// A file that was there but not accepted when it was read (an unknown header, a damaged value)
// loads as empty; before a save replaces it, it is moved aside so the user's records are never
// overwritten by that empty start.
#pragma once

#include <cstddef>
#include <string>

#include "printer_output/file_error.h"

// Moves "<name>" to "<name>.defekt" (".defekt2" ... ".defekt9" when those are taken) when it
// exists and accepted(name) says the loader would not take it, and says so in one message.
// False when it is there and could not be moved: the caller then refuses the save.
bool keep_damaged_file(const char* name, bool (*accepted)(const char* name));
// The same without a message, for the tools that say it themselves: kept receives the name the
// file was moved to, or stays empty when nothing was moved.
bool move_damaged_file(const char* name, bool (*accepted)(const char* name), std::string& kept);

// Replaces the saved file "name" with head followed by rest through the one file-writing path,
// keeping a damaged file aside first (as above). A failure shows its message ("cannot be
// created", "disk full") and leaves the old file as it was. True when the file was written.
bool save_whole_file(const char* name, bool (*accepted)(const char* name), const void* head,
                     std::size_t head_size, const void* rest = nullptr, std::size_t rest_size = 0);
// The same without a message: NONE, CREATE or DISK_FULL, and the name a
// damaged file was kept as in kept.
FileError write_whole_file(const char* name, bool (*accepted)(const char* name), const void* head,
                           std::size_t head_size, const void* rest, std::size_t rest_size, std::string& kept);
