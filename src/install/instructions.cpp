/*
 * Builds the closing screen text as one string and prints it in a single call. The same
 * change-directory line, made from target_dir, stands before both commands, so the target must be
 * settled before this runs.
 */
#include "install/instructions.h"

#include "install/install_state.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"

namespace {
constexpr std::size_t CD_LINE_WIDTH = 23;
}

std::string change_directory_line(const std::string& target) {
    std::string line;
    // "C:\ZEP" becomes nine blanks and "CD \ZEP", 16 characters, which the padding below extends
    // to 23.
    if (target.size() >= 2 && target[1] == ':') line = "         C" + ("D " + target.substr(2));
    else line = "         CD " + target;
    // With the blank before "<Enter>" this lines up with the other commands; a longer target is
    // not cut and pushes "<Enter>" to the right.
    if (line.size() < CD_LINE_WIDTH) line.resize(CD_LINE_WIDTH, ' ');
    return line;
}

void print_instructions() {
    const std::string cd = change_directory_line(target_dir) + " <Enter>\n";
    std::string text;
    text += "Einblick in die Dokumentation erhalten Sie durch Eingabe von\n";
    text += "\n";
    text += cd;
    text += "         EDIT HANDBUCH  <Enter>\n";
    text += "\n";
    text += "am DOS-Prompt.\n";
    text += "\n\n";
    text += "Starten Sie ZEP durch Eingabe von\n";
    text += "\n";
    text += cd;
    text += "         ZEP            <Enter>\n";
    text += "\n";
    text += "am DOS-Prompt.\n";
    text += "\n\n";
    text += "Tip: Machen Sie Gebrauch von der kontextsensitiven Hilfe durch\n";
    text += "     Drücken der rechten Maustaste!\n"_cp;
    text += "     Unterstützt werden Schalter, Formularfelder und Funktionen\n"_cp;
    text += "     in den Pulldownmenüs.\n"_cp;
    text += "\n\n";
    text += "Zum Beenden eine beliebige Taste drücken.\n"_cp;
    dos::print(text);
}
