// DOS services as the program uses them. The program directory is the current directory; names
// are matched without regard to case ("u3_95_1" finds "U3_95_1"). Drives A: and B: are
// directories: A: = ZEP_DRIVE_A or "A/" in the program directory, B: = ZEP_DRIVE_B or "B/".
// A drive whose directory is missing (not ready) or cannot be written (write-protected) reaches
// the critical-error handler, as DOS would call it, when a file on it is opened.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/drive.h"
#include "platform/host.h"

namespace dos {

// ---- names and files -------------------------------------------------------------------

// Host path for a DOS name: "NAME", "A:\NAME", "B:NAME", "DIR\NAME". An existing entry is found
// whatever its case; otherwise the name is used as written (for creating).
std::string host_path(std::string_view dos_name);

bool exists(std::string_view dos_name);
// fopen on the resolved path. Opening on a drive first checks the drive (critical error on
// not ready / write-protected for writing); nullptr when it fails or the user aborts.
std::FILE* open(std::string_view dos_name, const char* mode);
bool remove(std::string_view dos_name);
// Renames an existing entry; the new name is used as written. False when it fails.
bool rename(std::string_view from, std::string_view to);
bool make_directory(std::string_view host_dir);

// Function 0x4E / 0x4F with DOS wildcards ('*' and '?', "U*." = names without extension)
// in the directory part of the pattern (program directory by default). Returns 0 when found.
struct FindData {
    char name[13];
    std::uint32_t size;
    std::uint8_t attributes;
    // search state: the directory's entries as find_first read them
    std::string directory, pattern;
    std::vector<std::string> entries;
    std::size_t next = 0;
};
int find_first(std::string_view pattern, FindData& data);
int find_next(FindData& data);
bool wildcard_match(std::string_view pattern, std::string_view name);  // case-insensitive

// The files of a directory ("A:", "B:", "" for the program directory) whose names end in
// `ending` in any letter case (".csv"), long names as the host keeps them, in no particular
// order; names beginning with "." (the temporary files of a save among them) are left out.
struct NamedFile {
    std::string name;
    std::uint64_t size;
};
std::vector<NamedFile> files_ending_in(std::string_view dos_directory, std::string_view ending);

// The one way the program writes its files: built in memory, then written with one write into
// a temporary file beside the target, flushed and renamed over it, so a failure never destroys
// the last good file. Modes as a careful editor keeps them: a replaced file keeps its mode (and
// its group, or the group's rights fall to the others'), a new one gets 0666 less the umask,
// and the temporary file has that mode from its creation on, never a wider one.
class FileWriter {
public:
    FileWriter() = default;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    ~FileWriter();

    // false: cannot be created (nothing is left behind). copy_of: the file this one copies (a
    // backup of a block), whose mode a new file takes instead of the umask's.
    bool create(std::string_view dos_name, std::string_view copy_of = {});
    bool write(const void* data, std::size_t size);  // appends to the contents in memory
    bool commit();  // write, sync, close, rename; false when any of it failed (temp removed)
    void abort();   // close and remove the temporary file
    // The first half of commit: write, sync, close, and keep the temporary file for commit to
    // rename; false when any of it failed (temp removed). Files that must be replaced together
    // are all finished before the first is committed.
    bool finish();

private:
    int fd_ = -1;
    bool finished_ = false;
    std::string temp_path_, target_path_, contents_;
};

// Removes the temporary files that FileWriter leaves when the program is killed half way
// through a save: ".<name>.XXXXXX" beside every name the DOS pattern matches ("U*_*_*",
// "A:\\dtaus1.txt"; a pattern longer than 8.3 such as "SEPA-Mandate.csv" or "A:\\SEPA-*.xml"
// is matched whole); nothing else is touched. The number removed.
int remove_stale_temporaries(std::string_view pattern);

// Writes all of data to an open file, taking care of short writes; false when it failed (a
// full disk). Every file ZEP writes, the printer spool included, is written through it.
// written, when given, receives how many bytes did reach the file.
bool write_all(int fd, const void* data, std::size_t size, std::size_t* written = nullptr);

// ---- drives --------------------------------------------------------------------------

// Present when configured or its default directory exists.
bool drive_present(Drive drive);
std::string drive_directory(Drive drive);
// Checks a drive before use; calls the critical-error handler while it is not ready (or not
// writable when for_writing) until the handler answers anything but retry. True when usable.
bool check_drive(Drive drive, bool for_writing);

// Critical-error handler (interrupt 0x24): answers 1 retry, 2 abort (0 ignore, 3 fail).
inline constexpr int CRITICAL_RETRY = 1;
inline constexpr int CRITICAL_ABORT = 2;
using CriticalErrorHandler = int (*)(int device_error, int error_code, void* device_header);
void set_critical_error_handler(CriticalErrorHandler handler);

// ---- memory, date, ending ------------------------------------------------------------

// Function 0x48 with 65,535 paragraphs: the largest free block in paragraphs.
std::uint16_t largest_free_paragraphs();
// Front-end side: how much the machine has free (600 kB unless set).
inline constexpr std::uint16_t DEFAULT_FREE_PARAGRAPHS = 600 * 64;
void set_largest_free_paragraphs(std::uint16_t paragraphs);
// Function 0x48 for a block of memory: nullptr when it is larger than the largest free block
// (the figure above; allocating does not lower it). Function 0x49 gives it back.
void* allocate(std::size_t bytes);
void release(void* block);

platform::Date get_date();
// Function 0x2C: the time of day.
platform::Time get_time();

// Text-mode output of code page 437 text (converted for the terminal).
void print(std::string_view cp437_text);

// Ends the program with the status (255 for -1) by unwinding to the front end.
[[noreturn]] void exit_program(int status);

}  // namespace dos
