// One program per program directory: zep, zep-headless and the command-line tools take an
// advisory lock on the lock file in their directory before they read anything, so that two
// windows, a window and a script, or two desks on a shared folder never load the same master
// data and blocks and write them back over each other.
//
// The lock is an open file description lock (fcntl F_OFD_SETLK) on LOCK_FILE: the kernel lets
// go of it when the process ends, however it ends, so a lock file left by a killed program never
// blocks a start; NFS carries it, and so do SMB mounts as far as their mount options allow. The
// file holds the holder's host name and process id ("buero-2 4711"), for the message of the
// next one. It is written in place, never renamed over (a new file would be a lock of its own),
// no program reads it as data, and it never goes onto a drive.
#pragma once

#include <string>
#include <string_view>

namespace dos {

inline constexpr const char* LOCK_FILE = "ZEP.LCK";

enum class DirectoryLock {
    HELD,         // this process holds the current directory
    TAKEN,        // another process holds it: end, touching nothing
    UNAVAILABLE,  // no lock can be had here (a read-only medium, no locks on the file system)
};

// Takes the lock of the current directory for this process. Asked again for the same directory
// it still holds it; another directory gives the first one back. For TAKEN and UNAVAILABLE,
// message receives what to tell the user (German, UTF-8): "ZEP läuft bereits in diesem
// Verzeichnis (Prozess 4711 auf buero-2)." or that the directory cannot be locked.
DirectoryLock lock_program_directory(std::string& message);

// The one call of a command-line tool, in its program directory before it reads anything: true
// when it may go on (it holds the lock, or no lock can be had here, which it says on standard
// error once); false when another program holds the directory, said on standard error with the
// tool's name in front: the tool then ends with status 1.
bool claim_program_directory(const char* tool);

// The refusal for what a lock file holds: with the holder it names ("buero-2 4711"), or without
// one when it names none that can be shown.
std::string lock_refusal(std::string_view lock_file);

// Gives the lock back (a test's next directory); the lock file stays.
void release_program_directory();

}  // namespace dos
