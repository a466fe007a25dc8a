// zep-blz: rebuilds the program directory's bank files "BTree.BLZ" and "Banken.BLZ" from the
// Bundesbank's bank-code list. A list that is not sound in every line, whose successors do not
// hold together, or that has far fewer codes than the files it would replace (a download cut
// short) is refused and the old files stay as they were. The build runs it on the list the
// ktoblzcheck package carries.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "bank_lists/bank_list.h"
#include "bank_lists/check_methods.h"
#include "platform/dos/directory_lock.h"

namespace {

constexpr const char* USAGE =
    "Aufruf: zep-blz [-C VERZEICHNIS] [--force] BANKLEITZAHLENDATEI...\n"
    "Erneuert BTree.BLZ und Banken.BLZ im Programmverzeichnis (dem aktuellen Verzeichnis oder\n"
    "VERZEICHNIS) aus der Bankleitzahlendatei der Deutschen Bundesbank im Textformat. Bei\n"
    "mehreren Dateien gilt für eine Bankleitzahl die zuletzt genannte. Eine Liste mit weniger\n"
    "als neun Zehnteln der Bankleitzahlen der bisherigen Banken.BLZ wird nur mit --force\n"
    "übernommen.\n";

constexpr const char* UNCHANGED = "BTree.BLZ und Banken.BLZ bleiben unverändert";

int refuse(const std::string& why, const char* outcome = UNCHANGED) {
    std::fprintf(stderr, "zep-blz: %s.\n%s.\n", why.c_str(), outcome);
    return 1;
}

// The codes of the bank information file in the current directory; -1 when there is none whole.
long current_codes() {
    std::ifstream in(BANK_INFO_FILE, std::ios::binary);
    if (!in) return -1;
    return bank_info_codes(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

// Each check-digit method the library does not know, named once with the first code that uses
// it: the accounts of those banks go unchecked until the library knows it too.
void warn_unknown_methods(const std::vector<BankInfoRecord>& banks, const BankListPlaces& places) {
    std::map<std::string, std::pair<std::uint32_t, int>> unknown;  // method -> first code, codes
    for (const BankInfoRecord& r : banks) {
        const std::string method(r.method, 2);
        if (method_known(method)) continue;
        auto [it, fresh] = unknown.try_emplace(method, r.code, 0);
        ++it->second.second;
    }
    for (const auto& [method, first] : unknown) {
        const auto place = places.find(first.first);
        std::fprintf(stderr,
                     "zep-blz: Warnung: Prüfziffermethode %s (%d Bankleitzahl%s, zuerst %s) kennt "
                     "libktoblzcheck nicht: diese Konten bleiben ungeprüft.\n",
                     method.c_str(), first.second, first.second == 1 ? "" : "en",
                     place != places.end() ? place->second.c_str() : std::to_string(first.first).c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string directory;
    std::vector<std::string> lists;
    bool force = false;
    for (int a = 1; a < argc; ++a) {
        if (std::strcmp(argv[a], "-C") == 0 && a + 1 < argc) {
            directory = argv[++a];
        } else if (std::strcmp(argv[a], "--force") == 0) {
            force = true;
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

    // The lists are named as given; the directory becomes the current one, so that the program's
    // files are written where the program reads them, and its lock is taken before anything is read.
    std::error_code failed;
    for (std::string& list : lists) list = std::filesystem::absolute(list, failed).string();
    if (!directory.empty()) {
        std::filesystem::current_path(directory, failed);
        if (failed) return refuse(directory + ": kein Verzeichnis");
    }
    if (!dos::claim_program_directory("zep-blz")) {
        std::fprintf(stderr, "%s.\n", UNCHANGED);
        return 1;
    }

    std::vector<BankInfoRecord> banks;
    BankListPlaces places;
    std::string error;
    for (const std::string& list : lists)
        if (!read_bank_list(list, banks, error, &places)) return refuse(error);
    // A download cut short is sound up to its end: the count tells it first.
    const long before = current_codes();
    if (!force && before > 0 && long(banks.size()) * 10 < before * 9)
        return refuse("die Liste hat nur " + std::to_string(banks.size()) + " Bankleitzahlen, Banken.BLZ bisher " +
                      std::to_string(before) + " (weniger als neun Zehntel: eine abgeschnittene Datei?); "
                      "mit --force wird sie trotzdem übernommen");
    if (!check_successors(banks, places, error)) return refuse(error);
    warn_unknown_methods(banks, places);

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
