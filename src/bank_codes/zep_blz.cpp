// zep-blz: rebuilds the program directory's bank files "BTree.BLZ" and "Banken.BLZ" from the
// Bundesbank's bank-code list. A list that is not sound in every line is refused and the old
// files stay as they were. The build runs it on the list the ktoblzcheck package carries.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bank_codes/bank_list.h"

namespace {

constexpr const char* USAGE =
    "Aufruf: zep-blz [-C VERZEICHNIS] BANKLEITZAHLENDATEI...\n"
    "Erneuert BTree.BLZ und Banken.BLZ im Programmverzeichnis (dem aktuellen Verzeichnis oder\n"
    "VERZEICHNIS) aus der Bankleitzahlendatei der Deutschen Bundesbank im Textformat. Bei\n"
    "mehreren Dateien gilt für eine Bankleitzahl die zuletzt genannte.\n";

int refuse(const std::string& why, const char* outcome = "BTree.BLZ und Banken.BLZ bleiben unverändert") {
    std::fprintf(stderr, "zep-blz: %s.\n%s.\n", why.c_str(), outcome);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string directory;
    std::vector<std::string> lists;
    for (int a = 1; a < argc; ++a) {
        if (std::strcmp(argv[a], "-C") == 0 && a + 1 < argc) {
            directory = argv[++a];
        } else if (std::strcmp(argv[a], "-h") == 0 || std::strcmp(argv[a], "--help") == 0) {
            std::fputs(USAGE, stdout);
            return 0;
        } else if (argv[a][0] == '-' && argv[a][1]) {
            std::fputs(USAGE, stderr);
            return 2;
        } else {
            lists.push_back(argv[a]);
        }
    }
    if (lists.empty()) {
        std::fputs(USAGE, stderr);
        return 2;
    }

    std::vector<BankInfoRecord> banks;
    std::string error;
    for (const std::string& list : lists)
        if (!read_bank_list(list, banks, error)) return refuse(error);

    // The lists are read by the names given, then the directory becomes the current one: the
    // program's files are written where the program reads them.
    if (!directory.empty()) {
        std::error_code failed;
        std::filesystem::current_path(directory, failed);
        if (failed) return refuse(directory + ": kein Verzeichnis");
    }
    switch (write_bank_files(banks, error)) {
        case 0: return refuse(error);
        case -1: return refuse(error, "BTree.BLZ ist erneuert, Banken.BLZ blieb unverändert");
        default: break;
    }

    int marked = 0;
    for (const BankInfoRecord& r : banks) marked += r.deletion == '1';
    std::printf("BTree.BLZ und Banken.BLZ erneuert: %zu Bankleitzahlen, davon %d zur Löschung "
                "vorgesehen.\n",
                banks.size(), marked);
    return 0;
}
