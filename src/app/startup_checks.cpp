#include "app/startup_checks.h"

#include <cstdio>
#include <cstring>

#include "dos/ems_buffer.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"

namespace {
// DOS does not give expanded memory back when a program ends, so every refusal after the
// buffer was obtained must release it.
[[noreturn]] void refuse() {
    if (ems_in_use) ems_release();
    dos::exit_program(-1);
}
}  // namespace

void check_memory() {
    int free_kb = dos::largest_free_paragraphs() / 64;
    ems_setup();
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

void check_required_files() {
    struct Required {
        const char* name;
        const char* upper;
    };
    static const Required files[] = {{"formula.fmg", "FORMULA.FMG"},
                                     {"Schrift.fnt", "SCHRIFT.FNT"},
                                     {"Button.img", "BUTTON.IMG"},
                                     {"BTree.BLZ", "BTREE.BLZ"}};
    char missing[20] = "";
    for (const Required& f : files)
        if (!dos::exists(f.name)) std::strcpy(missing, f.upper);
    if (missing[0]) {
        char line[96];
        std::snprintf(line, sizeof line, "Die zur Ausführung notwendige Datei %s existiert nicht!\n"_cp,
                      missing);
        dos::print(line);
        refuse();
    }
}

void enter_graphics_mode() {
    if (gfx::init_graph()) return;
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
