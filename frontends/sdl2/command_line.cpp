/*
 * Settles the arguments of zep from argc and argv alone and tells the caller by an int whether
 * anything is left to do. A lone help or version option is answered on stdout, and anything else
 * that was given is refused on stderr with a short usage line. No state is kept between calls.
 */
#include "frontends/sdl2/command_line.h"

#include <cstdio>
#include <cstring>

namespace sdl_front {
namespace {

// The adjacent literals join into one string, so each line of the text needs its own \n, the last
// one included, because fputs adds none.
constexpr const char* HELP =
    "Aufruf: zep [--help | --version]\n"
    "\n"
    "ZEP erfasst inländische Überweisungen und Lastschriften, verwaltet sie in\n"
    "Zahlungsblöcken und gibt einen Block als SEPA-Dateien (pain.001, pain.008)\n"
    "oder als DTAUS-Datei mit dem Disketten-Begleitzettel an die Bank. Beträge\n"
    "in DM oder in Euro (Optionen - SEPA); Datei - DTAUS einlesen übernimmt die\n"
    "Zahlungen einer DTAUS-Datei, Datei - CSV einlesen die einer Tabelle (CSV,\n"
    "Vorlage-Zahlungen.csv), Datei - CSV ausgeben schreibt den Block als Tabelle.\n"
    "\n"
    "Programmverzeichnis: ZEP arbeitet im aktuellen Verzeichnis, wenn dort seine\n"
    "Datendateien liegen (formula.fmg, Schrift.fnt, Button.img, BTree.BLZ).\n"
    "Sonst startet das installierte zep in $ZEP_HOME oder ~/ZEP und füllt das\n"
    "Verzeichnis vorher aus den installierten Dateien. Ihre eigenen Dateien\n"
    "werden nie überschrieben: Zahlungsblöcke (U3_95_1 usw.) und ihre vorige\n"
    "Fassung (U3_95_1.BAK), Stammdaten (*.DTB), ZEP.ini, SEPA.ini (SEPA und\n"
    "Währung), SEPA-Mandate.csv (IBAN, BIC, Mandate), Drucker.ini (wohin\n"
    "gedruckt wird), LPT1.PRN (Druckausgabe), eine ausgefüllte\n"
    "Vorlage-Zahlungen.csv.\n"
    "\n"
    "Optionen:\n"
    "  --help       diese Hilfe\n"
    "  --version    die Version\n"
    "\n"
    "Umgebung:\n"
    "  ZEP_HOME     das Programmverzeichnis des installierten zep (Vorgabe ~/ZEP)\n"
    "  ZEP_DRIVE_A  das Verzeichnis für Laufwerk A: (Vorgabe A/)\n"
    "  ZEP_DRIVE_B  das Verzeichnis für Laufwerk B: (Vorgabe B/, wenn es besteht)\n"
    "  ZEP_PRINTER  wohin gedruckt wird: eine Datei (Vorgabe LPT1.PRN), |Befehl,\n"
    "               ein Verzeichnis für PDF-Dateien oder eine .pdf-Datei\n"
    "\n"
    "Im Fenster schalten F11 und Alt+Eingabetaste den ganzen Bildschirm ein und\n"
    "aus. Daneben: zep-dtaus prüft DTAUS-Dateien, zep-blz erneuert die\n"
    "Bankdateien, zep-block gibt Blöcke als DTAUS-, SEPA- oder CSV-Dateien aus und\n"
    "füllt sie aus solchen Dateien. Ausführlich: das HANDBUCH im\n"
    "Programmverzeichnis, man zep.\n"
    "\n"
    "In short: zep prepares German domestic bank transfers and direct debits and\n"
    "hands them to the bank as SEPA files or as a DTAUS file, amounts in DM or in\n"
    "euro; payments also come from DTAUS files and spreadsheets (CSV). It runs in the current directory when that holds its data files,\n"
    "otherwise in $ZEP_HOME or ~/ZEP, which it fills from the installed files\n"
    "first, never overwriting the user's files.\n";

}  // namespace

// Returns -1 when there is no argument to handle, 0 after an answer and 2 after a refusal. version
// must be a zero-terminated string, as it is printed with %s.
int zep_command_line(int argc, char** argv, const char* version) {
    // Must come before argv[1] is read; it also covers an argc of 0.
    if (argc <= 1) return -1;
    const char* option = argv[1];
    // The option has to stand alone: "zep --help x" has an argc of 3, skips both branches and ends
    // with 2.
    if (argc == 2 && (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0)) {
        // fputs takes the text literally, so a percent sign in the help would need no doubling.
        std::fputs(HELP, stdout);
        return 0;
    }
    if (argc == 2 && (std::strcmp(option, "--version") == 0 || std::strcmp(option, "-V") == 0)) {
        std::printf("ZEP Version %s (ZEP für Linux)\n", version);
        return 0;
    }
    // Only the first argument is named, however many follow.
    std::fprintf(stderr, "zep: unbekannte Angabe %s\nAufruf: zep [--help | --version]\n", option);
    return 2;
}

}  // namespace sdl_front
