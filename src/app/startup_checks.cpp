/*
 * Tests what the program needs before it can run and ends it with a text message when something is
 * lacking. start_up calls the functions in the order lock, memory, files, graphics. check_memory
 * sets up the expanded-memory buffer, so the refusals after it go through refuse, which gives the
 * buffer back; where none is held, dos::exit_program is called directly.
 */
#include "app/startup_checks.h"

#include <cstdio>
#include <string>

#include "ems/ems_buffer.h"
#include "platform/cp437.h"
#include "platform/dos/directory_lock.h"
#include "platform/dos/dos.h"
#include "ui/style_painter.h"

namespace {
// DOS does not give expanded memory back when a program ends, so every refusal after the
// buffer was obtained must release it.
[[noreturn]] void refuse() {
    if (ems_in_use) ems_release();
    dos::exit_program(-1);
}
}  // namespace

void take_program_directory() {
    std::string message;
    switch (dos::lock_program_directory(message)) {
        case dos::DirectoryLock::HELD: break;
        case dos::DirectoryLock::TAKEN:
            dos::print(cp437::from_utf8(message + "\n"));
            // Control must not come back from here: the case has no break and would run on into
            // UNAVAILABLE.
            dos::exit_program(1);
        // No refusal: start-up goes on, and show_startup_notes reports the flag and clears it.
        case dos::DirectoryLock::UNAVAILABLE: directory_unlocked = 1; break;
    }
}

void check_memory() {
    // A paragraph is 16 bytes, so 64 of them make one kByte; the division rounds down, and 4543
    // paragraphs count as 70.
    int free_kb = dos::largest_free_paragraphs() / 64;
    ems_setup();
    // With the buffer in expanded memory 71 kByte are enough, without it 171: with 100 free, the
    // program starts only when ems_in_use is set.
    if (ems_in_use && free_kb < 71) {
        dos::print("Es ist nicht genügend freier Speicher zur Ausführung von ZEP.exe vorhanden!\n"_cp);
        dos::print("Mindestanforderung: 502 kByte freier DOS-Speicher.\n"_cp);
        refuse();
    }
    if (!ems_in_use && free_kb < 171) {
        dos::print("Es ist nicht genügend freier Speicher zur Ausführung von ZEP.exe vorhanden!\n"_cp);
        dos::print("Mindestanforderung: 603 kByte freier DOS-Speicher\n"_cp);
        dos::print("                    oder\n"_cp);
        dos::print("                    502 kByte freier DOS-Speicher und \n"_cp);
        dos::print("                    256 kByte freier EMS-Speicher.\n\n"_cp);
        dos::print("Hinweise zur Bereitstellung von EMS-Speicher finden Sie in der Datei EMS.TXT.\n"_cp);
        dos::exit_program(-1);
    }
}

// The message names the last missing file as it is spelt on disk, so that it can be looked for
// on a file system that tells case.
void check_required_files() {
    static const char* const files[] = {"formula.fmg", "Schrift.fnt", "Button.img", "BTree.BLZ"};
    const char* missing = nullptr;
    // The loop runs on after a gap: with Schrift.fnt and BTree.BLZ both absent, BTree.BLZ is
    // named.
    for (const char* f : files)
        if (!dos::exists(f)) missing = f;
    if (missing) {
        char line[96];
        std::snprintf(line, sizeof line, "Die zur Ausführung notwendige Datei %s existiert nicht!\n"_cp,
                      missing);
        dos::print(line);
        refuse();
    }
}

void enter_graphics_mode() {
    if (paint::graphics_on()) return;
    dos::print("Zur Ausführung von ZEP.EXE wird eine VGA-Grafikkarte benötigt!\n\n"_cp);
    dos::print("Hardwareanforderungen: - AT/386/486/Pentium\n"_cp);
    for (const char* req : {"- VGA-Grafikkarte"_cp, "- VGA-Monitor (color oder sw)"_cp,
                            "- 550 kByte freier DOS-Speicher"_cp, "- Maus"_cp}) {
        dos::print("                       "_cp);
        dos::print(req);
        dos::print("\n"_cp);
    }
    refuse();
}
