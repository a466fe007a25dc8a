// A program directory as scripts/run.sh fills one, for the benchmarks that run the whole program:
// the programs, the data files (the bank information file among them), the manual and the
// drive A:, in a fresh directory. Without Banken.BLZ the program opens with its note, which
// swallows the keys a benchmark gives and leaves the accounts unchecked.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

// The directory made under parent (/dev/shm when it can be written, else /tmp); "" when it could
// not be made whole.
inline std::string make_program_directory(const char* name) {
    namespace fs = std::filesystem;
    std::string dir = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm/" : "/tmp/") + std::string(name) + "-XXXXXX";
    if (!::mkdtemp(dir.data())) return "";
    std::error_code ec;
    const fs::path built = ZEP_PROGRAM_DIR, source = ZEP_SOURCE_DIR;
    for (const char* program : {"zep", "zep-dtaus", "zep-blz"})
        if (fs::exists(built / program)) fs::copy_file(built / program, fs::path(dir) / program, ec);
    for (const char* data : {"formula.fmg", "Schrift.fnt", "Button.img", "BTree.BLZ", "Banken.BLZ"})
        if (!fs::copy_file(built / data, fs::path(dir) / data, ec)) return "";
    fs::copy_file(source / "docs" / "HANDBUCH.txt", fs::path(dir) / "HANDBUCH", ec);
    fs::copy_file(source / "docs" / "EMS.TXT", fs::path(dir) / "EMS.TXT", ec);
    fs::create_directory(fs::path(dir) / "A", ec);
    return ec ? "" : dir;
}

}  // namespace bench
