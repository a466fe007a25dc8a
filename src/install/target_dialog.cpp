#include "install/target_dialog.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "install/install_paths.h"
#include "install/install_state.h"
#include "install/line_editor.h"
#include "install/window.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"

namespace {

constexpr int LABEL_LENGTH = 17;  // "Zielverzeichnis: "
constexpr int DIALOG_HEIGHT = 7;
constexpr int SCREEN_COLUMNS = 80;
constexpr int RUN_TIME_ERROR = 1;

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

int target_dialog_width() {
    const int heading = int(std::strlen(install_script.dialog_heading));
    const int proposal = int(std::strlen(install_script.default_target));
    return std::max({LABEL_LENGTH + 25, heading + 4, LABEL_LENGTH + proposal + 4});
}

int target_dialog() {
    const char* label = "Zielverzeichnis: "_cp;
    const int width = target_dialog_width();
    const int column = install_script.target_dialog_col, row = install_script.target_dialog_row;
    // The dialog must lie on the screen; the check uses the dialog's own column.
    if (column + width > SCREEN_COLUMNS) {
        gfx::close_graph();
        dos::print("Fehler\n");
        dos::exit_program(RUN_TIME_ERROR);
    }

    window_heading_flag = true;
    open_window(column, row, width, DIALOG_HEIGHT);
    window_heading_flag = false;
    const int heading = int(std::strlen(install_script.dialog_heading));
    write_text(install_script.dialog_heading, 1, (width - heading) / 2);
    write_text(label, 4, 2);
    std::string text = install_script.default_target;
    const int accepted = read_line(4, 2 + LABEL_LENGTH, width - LABEL_LENGTH - 4, text);
    close_window();
    if (!accepted) return 0;

    // A final separator names the same directory; "\" is the DOS one, "/" the Linux one.
    text = trimmed(text);
    if (!text.empty() && (text.back() == '\\' || text.back() == '/')) text.pop_back();
    target_dir = text;
    // An empty name would be the root of the current drive: never install there by accident.
    if (target_dir.empty() || !make_usable_directory(target_dir))
        install_error("Basisverzeichnis "_cp + target_dir + " kann nicht erzeugt werden!"_cp);
    return 1;
}
