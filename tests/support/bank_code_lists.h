// The Bundesbank lists that the bank files are built from (blz_*.txt of the ktoblzcheck
// package), read here on their own, apart from the update tool, by the list's field positions.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace test_support {

inline std::vector<std::filesystem::path> source_bank_lists() {
    std::vector<std::filesystem::path> lists;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/share/ktoblzcheck")) {
        std::string name = entry.path().filename().string();
        if (name.rfind("blz_", 0) == 0 && entry.path().extension() == ".txt") lists.push_back(entry.path());
    }
    std::sort(lists.begin(), lists.end());
    return lists;
}

inline std::set<std::uint32_t> source_bank_codes() {
    std::set<std::uint32_t> codes;
    for (const auto& path : source_bank_lists()) {
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            if (line.size() >= 8 && std::all_of(line.begin(), line.begin() + 8, ::isdigit))
                codes.insert(std::uint32_t(std::stoul(line.substr(0, 8))));
    }
    return codes;
}

// A code's own line (feature 1) as the list gives it, texts in ISO 8859-1 with their blanks.
struct SourceBank {
    std::string short_name, place, bic, method;
    char deletion;
    std::uint32_t successor;
};

inline std::map<std::uint32_t, SourceBank> source_banks() {
    std::map<std::uint32_t, SourceBank> banks;
    for (const auto& path : source_bank_lists()) {
        std::ifstream in(path, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            if (line.size() < 168 || line[8] != '1') continue;
            banks[std::uint32_t(std::stoul(line.substr(0, 8)))] =
                SourceBank{line.substr(107, 27), line.substr(72, 35), line.substr(139, 11),
                           line.substr(150, 2), line[159], std::uint32_t(std::stoul(line.substr(160, 8)))};
        }
    }
    return banks;
}

}  // namespace test_support
