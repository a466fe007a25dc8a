#include "install/install_state.h"

#include <cstring>

#include "platform/platform_state.h"

InstallScript install_script;
std::string source_dir;
std::string target_dir;
bool installed = false;

void reset_install_state() {
    std::memset(&install_script, 0, sizeof install_script);
    // A box that reports a missing or unreadable script must still be legible: white on red,
    // dialogs white on blue, until the script says otherwise.
    install_script.window_text_colour = 15;
    install_script.window_back_colour = 1;
    install_script.cursor_colour = 14;
    install_script.error_text_colour = 15;
    install_script.error_back_colour = 4;
    target_dir.clear();
    installed = false;
    reset_window_state();
}

void reset_installer() {
    platform::reset_state();
    reset_install_state();
}
