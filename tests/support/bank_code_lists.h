// The bank codes of the Bundesbank lists that BTree.BLZ is built from (blz_*.txt of the
// ktoblzcheck package), read here on their own, apart from the generator.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace test_support {

inline std::set<std::uint32_t> source_bank_codes() {
    std::set<std::uint32_t> codes;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/share/ktoblzcheck")) {
        std::string name = entry.path().filename().string();
        if (name.rfind("blz_", 0) != 0 || entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            if (line.size() >= 8 && std::all_of(line.begin(), line.begin() + 8, ::isdigit))
                codes.insert(std::uint32_t(std::stoul(line.substr(0, 8))));
    }
    return codes;
}

}  // namespace test_support
