/*
 * Builds the target directories from the install script and copies its files into them one by one,
 * naming each in a progress window. Both passes derive directory paths the same way, and the
 * directories must exist before copying starts. A file that is missing after its copy ends the
 * installation.
 */
#include "install/copy_files.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "install/install_paths.h"
#include "install/install_state.h"
#include "install/window.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"

namespace {

constexpr int PROGRESS_WIDTH = 29;
constexpr int PROGRESS_HEIGHT = 5;
constexpr std::size_t COPY_CHUNK = 32 * 1024;

// target_dir + a directory entry, without a final backslash ("\" alone is target_dir).
std::string entry_directory(int entry) {
    std::string path = target_dir + install_script.directory_entries[entry];
    // Callers append their own backslash before a file name, so one left here would be doubled.
    if (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
}

// Compares device and inode, so different spellings of one path still match. A target that does
// not exist yet fails stat and counts as different.
bool same_file(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool exists(const std::string& host_path) {
    struct stat st {};
    return ::stat(host_path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A source mode of 0555 gives the copy 0755; if the source cannot be read by stat, 0644 is the
// base.
void clear_read_only(const std::string& source_host, const std::string& target_host) {
    struct stat st {};
    const mode_t mode = ::stat(source_host.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0644;
    ::chmod(target_host.c_str(), mode | S_IRUSR | S_IWUSR);
}

}  // namespace

bool copy_file(const std::string& source_host, const std::string& target_host) {
    std::FILE* in = std::fopen(source_host.c_str(), "rb");
    if (!in) return false;
    dos::FileWriter out;
    bool ok = out.create(target_host);
    static unsigned char buffer[COPY_CHUNK];
    while (ok) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, in);
        if (n > 0) ok = out.write(buffer, n);
        // A short read means end of file or an error; ferror below tells them apart before the
        // commit.
        if (n < sizeof buffer) break;
    }
    ok = ok && !std::ferror(in);
    std::fclose(in);
    ok = ok && out.commit();
    if (!ok) out.abort();
    if (ok) clear_read_only(source_host, target_host);
    return ok;
}

void create_directories() {
    for (int i = 0; i < install_script.directory_count; ++i) {
        const std::string path = entry_directory(i);
        if (!make_usable_directory(path))
            install_error("Unterverzeichnis "_cp + path + " kann nicht erzeugt werden!"_cp);
    }
}

void open_progress_window() {
    open_window(install_script.target_dialog_col, install_script.target_dialog_row, PROGRESS_WIDTH,
                PROGRESS_HEIGHT);
    write_text("Kopiert "_cp, 2, 4);
}

void show_copied_name(const char* target_name) {
    std::string shown = target_name;
    // Padding to 12 characters wipes the rest of a longer name shown before; a 7-character name
    // gets 5 spaces.
    if (shown.size() < 12) shown.resize(12, ' ');
    write_text(shown, 2, 12);
}

void copy_program_files() {
    open_progress_window();
    for (int i = 0; i < install_script.file_count; ++i) {
        const FileEntry& f = install_script.file_entries[i];
        show_copied_name(f.target_name);
        const std::string source = source_file_path(f.source_name);
        const std::string target = target_host_path(entry_directory(f.directory) + "\\" + f.target_name);
        if (same_file(source, target)) {
            // Installing into the installation folder itself: the file is already in place,
            // and deleting the "old copy" would delete the source.
            clear_read_only(source, target);
            continue;
        }
        // With the old file gone, one found by exists below comes from this copy.
        std::remove(target.c_str());
        copy_file(source, target);
        if (!exists(target)) {
            close_window();
            install_error("Plattenkapazität ist erschöpft!"_cp);
        }
    }
    close_window();
}
