#include "install/source_check.h"

#include <sys/stat.h>

#include <optional>
#include <string>

#include "install/install_paths.h"
#include "install/install_state.h"
#include "install/window.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"

namespace {

bool regular_file(const std::string& host_path) {
    struct stat st {};
    return ::stat(host_path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A source folder on a drive letter: the diskette drives exist when the stand-in layer has
// them; any other letter is the host's root, which is always there.
bool drive_available(const std::string& dir) {
    const std::optional<dos::Drive> drive = dos::diskette_of(dir);
    return !drive || dos::drive_present(*drive);
}

}  // namespace

int check_source() {
    const std::string shown = cp437::from_utf8(source_dir);
    if (source_dir.empty()) install_error("Quellverzeichnis existiert nicht!"_cp);
    if (!drive_available(source_dir) || !is_directory(dos::host_path(source_dir)))
        install_error("Quellverzeichnis "_cp + shown + " existiert nicht!"_cp);

    bool missing = false;
    for (int i = 0; i < install_script.file_count; ++i) {
        const char* name = install_script.file_entries[i].source_name;
        if (regular_file(source_file_path(name))) continue;
        error_box(-1, -1, "Quelldatei "_cp + std::string(name) + " existiert nicht!"_cp);
        missing = true;
    }
    if (missing) error_box(-1, -1, "Die Installation wird abgebrochen!"_cp);
    return missing ? 0 : 1;
}
