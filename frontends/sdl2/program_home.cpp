/*
 * Finds the installed data files from the program's own path and, when the current directory holds
 * none, moves the process into the home and copies them there. In enter_program_directory the home
 * must exist before the chdir, and its lock is asked for before the first copy. A failing step
 * fills why and gives the exit status; a file missing from the installation is passed over.
 */
#include "frontends/sdl2/program_home.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/dos/directory_lock.h"
#include "platform/dos/dos.h"

namespace sdl_front {
namespace {

namespace fs = std::filesystem;

// One of these is enough to mark a program directory; the first also proves an installation in
// installed_files_of, so its place matters.
constexpr const char* DATA_FILES[] = {"formula.fmg", "Schrift.fnt", "Button.img", "BTree.BLZ"};

bool is_program_directory() {
    for (const char* f : DATA_FILES)
        if (dos::exists(f)) return true;
    return false;
}

std::string home_directory() {
    if (const char* home = std::getenv("ZEP_HOME"); home && *home) return home;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/ZEP";
    return "";
}

// The contents are read only when the sizes agree; a size that cannot be read counts as a
// difference.
bool same_contents(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(x), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(y), std::istreambuf_iterator<char>());
}

// The bank files of the home that zep-blz made after the installed ones.
bool renewed_bank_file(const fs::path& from, const fs::path& to) {
    const std::string name = to.filename().string();
    std::error_code ec;
    return (name == "BTree.BLZ" || name == "Banken.BLZ") && fs::exists(to, ec) &&
           fs::last_write_time(to, ec) > fs::last_write_time(from, ec) && !ec;
}

// One installed file into the home, through a temporary name, so that a failed copy leaves the
// file there as it was.
bool bring_up_to_date(const fs::path& from, const fs::path& to, std::error_code& ec) {
    if (fs::exists(to, ec) && (same_contents(from, to) || renewed_bank_file(from, to))) return true;
    // The temporary name is in the target's own directory, so the rename stays on one file system
    // and replaces the old file in one step.
    const fs::path part = to.string() + ".neu";
    if (!fs::copy_file(from, part, fs::copy_options::overwrite_existing, ec)) return false;
    // copy_file carries over the source's mode, and an installed file may be read-only.
    fs::permissions(part, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    fs::rename(part, to, ec);
    if (ec) fs::remove(part);
    return !ec;
}

}  // namespace

std::string installed_files_of(const std::string& program_path) {
    std::error_code ec;
    // Links are resolved first, /proc/self/exe being one: /usr/bin/zep leads to /usr/share/zep.
    const fs::path program = fs::canonical(program_path, ec);
    if (ec || program.parent_path().filename() != "bin") return "";
    const fs::path shared = program.parent_path().parent_path() / "share" / "zep";
    return fs::is_regular_file(shared / DATA_FILES[0], ec) ? shared.string() : "";
}

int enter_program_directory(const std::string& installed, std::string& why) {
    constexpr int GO_ON = -1, CANNOT = 255;
    if (installed.empty() || is_program_directory()) return GO_ON;
    const std::string home = home_directory();
    if (home.empty()) return GO_ON;  // nowhere to go: the program's own check speaks

    std::error_code ec;
    // Missing parents are made too, so this creates the home along with its drive; directories
    // already there are no error.
    fs::create_directories(fs::path(home) / HOME_DRIVE_A, ec);
    if (ec) {
        why = "Das Programmverzeichnis " + home + " lässt sich nicht anlegen: " + ec.message();
        return CANNOT;
    }
    if (::chdir(home.c_str()) != 0) {
        why = "Das Programmverzeichnis " + home + " lässt sich nicht öffnen.";
        return CANNOT;
    }
    // Another zep there may be reading the files that would be brought up to date.
    if (dos::lock_program_directory(why) == dos::DirectoryLock::TAKEN) return 1;
    // Only TAKEN stops the start; text left by another result must not go out with GO_ON.
    why.clear();
    for (const char* name : HOME_FILES) {
        const fs::path from = fs::path(installed) / name;
        if (!fs::is_regular_file(from, ec)) continue;
        if (!bring_up_to_date(from, fs::path(home) / name, ec)) {
            why = "Die Datei " + std::string(name) + " lässt sich nicht nach " + home + " kopieren: " + ec.message();
            return CANNOT;
        }
    }
    for (const char* name : HOME_FILES_ONCE) {
        const fs::path from = fs::path(installed) / name, to = fs::path(home) / name;
        // A copy already there stays even if it differs, so bring_up_to_date only fills a gap
        // here.
        if (!fs::is_regular_file(from, ec) || fs::exists(to, ec)) continue;
        if (!bring_up_to_date(from, to, ec)) {
            why = "Die Datei " + std::string(name) + " lässt sich nicht nach " + home + " kopieren: " + ec.message();
            return CANNOT;
        }
    }
    return GO_ON;
}

}  // namespace sdl_front
