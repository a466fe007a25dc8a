/*
 * Turns code page 437 names from the script or the user into host paths and checks the folders
 * they name. Both name conversions go through UTF-8 and then dos::host_path, so callers pass names
 * as they stand. make_usable_directory builds on the same conversion, while installation_folder_of
 * starts from the program path and uses no installer state.
 */
#include "install/install_paths.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "install/install_state.h"
#include "install/script_reader.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"

namespace {
constexpr const char* TEST_FILE = "\\Test.Zyl";
}

std::string source_file_path(std::string_view cp437_name) {
    return dos::host_path(source_dir + "/" + cp437::to_utf8(cp437_name));
}

std::string target_host_path(std::string_view cp437_path) {
    std::string path = cp437::to_utf8(cp437_path);
    // Just a lone "~" or one before a separator is expanded; "~abc" stays an ordinary name. With
    // HOME unset or empty the tilde is kept.
    if (!path.empty() && path[0] == '~' && (path.size() == 1 || path[1] == '/' || path[1] == '\\')) {
        const char* home = std::getenv("HOME");
        if (home && *home) path = std::string(home) + path.substr(1);
    }
    return dos::host_path(path);
}

bool is_directory(const std::string& host_path) {
    struct stat st {};
    return ::stat(host_path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool make_usable_directory(std::string_view cp437_dir) {
    dos::make_directory(target_host_path(cp437_dir));  // fails quietly when it exists
    const std::string test_file = target_host_path(std::string(cp437_dir) + TEST_FILE);
    std::FILE* f = std::fopen(test_file.c_str(), "wb");
    if (!f) return false;
    std::fclose(f);
    std::remove(test_file.c_str());
    return true;
}

std::string installation_folder_of(const std::string& program_path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = fs::path(program_path).parent_path();
    // A bare program name has no parent path, so the current directory stands in.
    if (dir.empty()) dir = fs::current_path(ec);
    auto has_script = [](const fs::path& d) {
        return fs::is_regular_file(dos::host_path(d.string() + "/" + SCRIPT_NAME));
    };
    if (!has_script(dir) && dir.filename() == "bin") {
        fs::path shared = dir.parent_path() / "share" / "zep";
        if (has_script(shared)) return shared.string();
    }
    return dir.string();
}
