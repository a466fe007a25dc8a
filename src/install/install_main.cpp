/*
 * Runs the installation from graphics start to the closing instructions. The script must be read
 * before the source check and target dialog, and only when both return 1 are directories made and
 * files copied. A cancel still closes graphics and returns 0, while missing graphics returns 1. A
 * ProgramExit thrown on the way discards the open windows and travels on to the caller.
 */
#include "install/install_main.h"

#include <unistd.h>

#include <climits>
#include <utility>

#include "install/copy_files.h"
#include "install/install_paths.h"
#include "install/install_state.h"
#include "install/instructions.h"
#include "install/picture.h"
#include "install/script_reader.h"
#include "install/source_check.h"
#include "install/target_dialog.h"
#include "install/window.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/wait.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "platform/host.h"

namespace {

constexpr int RUN_TIME_ERROR = 1;
constexpr std::uint32_t PICTURE_PAUSE_US = 2'000'000;

void refuse_hardware() {
    dos::print("\n"
               "ZEP Version 5.0 benötigt eine VGA-Grafikkarte.\n"
               "\n"
               "Hardwareanforderungen: - 286/386/486/Pentium\n"
               "                       - VGA-Grafikkarte\n"
               "                       - 520 kByte freier DOS-Speicher\n"
               "                       - Maus (optional)\n"_cp);
}

void show_completion() {
    open_window(16, 10, 41, 8);
    write_text("Die Installation ist abgeschlossen!"_cp, 2, 3);
    write_text("Hinweise zur Bedienung von ZEP"_cp, 4, 3);
    write_text("befinden sich in der Datei HANDBUCH."_cp, 5, 3);
    wait_for_any_key();
    close_window();
}

int run_installer() {
    if (!gfx::init_graph()) {
        refuse_hardware();
        return RUN_TIME_ERROR;
    }
    const int script = read_install_script();
    if (script == 0) install_error("Install.INI existiert nicht"_cp);
    if (script < 0) install_error("Lesefehler: Install.INI"_cp);
    show_picture();
    bios::wait_us(PICTURE_PAUSE_US);

    // The dialog is not opened when the source check fails. The installed flag is set last, so it
    // stands only for a run that got through copying.
    if (check_source() == 1 && target_dialog() == 1) {
        create_directories();
        copy_program_files();
        show_completion();
        installed = true;
    }

    // The target becomes the current directory, as the instructions expect; after a cancel
    // there is none, and a target that vanished meanwhile changes nothing.
    if (!target_dir.empty()) {
        const int ignored = ::chdir(target_host_path(target_dir).c_str());
        (void)ignored;
    }
    // Graphics must close before the instructions are printed.
    gfx::close_graph();
    if (!installed) return 0;
    print_instructions();
    bios::read_keystroke();
    return 0;
}

}  // namespace

// Trailing slashes go, but the root stays: "/opt/zep//" becomes "/opt/zep" and "/" is kept.
void set_source_dir(std::string host_dir) {
    while (host_dir.size() > 1 && host_dir.back() == '/') host_dir.pop_back();
    source_dir = std::move(host_dir);
}

std::string installer_program_path(const char* argv0) {
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length. If the
    // link cannot be read, argv0 serves, or an empty string when that is null.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n > 0) return std::string(buffer, std::size_t(n));
    return argv0 ? argv0 : "";
}

void locate_installation_files(const char* argv0) {
    set_source_dir(installation_folder_of(installer_program_path(argv0)));
}

int install_main() {
    reset_installer();
    try {
        return run_installer();
    } catch (const platform::ProgramExit&) {
        discard_windows();
        throw;
    }
}
