// The user's documents against the build: every command README.md and HANDBUCH mark as typed
// finds its program, and the lists of a program directory and of the installation folder name
// exactly the files the run command, the installer and the build put there.
//
// Typed commands are marked: in the README a code span beginning with "$ " and every line of a
// block marked sh; in HANDBUCH an indented line beginning with "$ ". A command runs in the
// program directory unless a "cd" before it in the same block went elsewhere.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_dir.h"
#include "tests/support/shell_command.h"

namespace {

namespace fs = std::filesystem;

const fs::path SOURCE = ZEP_SOURCE_DIR;
const fs::path BUILD = ZEP_BINARY_DIR;

std::vector<std::string> lines_of(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool starts_with(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// A block of typed commands: where it stands, and its lines in order.
struct Block {
    std::string where;  // "README.md:12"
    std::vector<std::string> commands;
};

std::vector<Block> readme_commands(const std::vector<std::string>& lines) {
    std::vector<Block> blocks;
    bool in_sh = false, in_other = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string where = "README.md:" + std::to_string(i + 1);
        if (starts_with(line, "```")) {
            if (in_sh || in_other) {
                in_sh = in_other = false;
            } else if (line == "```sh") {
                in_sh = true;
                blocks.push_back({where, {}});
            } else {
                in_other = true;
            }
            continue;
        }
        if (in_sh) {
            if (!line.empty() && line[0] != '#') blocks.back().commands.push_back(line);
            continue;
        }
        if (in_other) continue;
        for (std::size_t at = line.find("`$ "); at != std::string::npos; at = line.find("`$ ", at + 1)) {
            const std::size_t end = line.find('`', at + 1);
            if (end == std::string::npos) break;
            blocks.push_back({where, {line.substr(at + 3, end - at - 3)}});
        }
    }
    return blocks;
}

std::vector<Block> manual_commands(const std::vector<std::string>& lines) {
    std::vector<Block> blocks;
    bool open = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::size_t text = line.find_first_not_of(' ');
        const bool typed = text != std::string::npos && text >= 4 && line.compare(text, 2, "$ ") == 0;
        if (!typed) {
            open = false;
            continue;
        }
        if (!open) blocks.push_back({"HANDBUCH.txt:" + std::to_string(i + 1), {}});
        open = true;
        blocks.back().commands.push_back(line.substr(text + 2));
    }
    return blocks;
}

// The simple commands of a line (split at unquoted |, ||, && and ;), each as its words; a
// comment at the end is dropped.
std::vector<std::vector<std::string>> simple_commands(const std::string& line) {
    std::vector<std::vector<std::string>> out(1);
    std::string word;
    bool in_word = false;
    char quote = 0;
    auto end_word = [&] {
        if (in_word) out.back().push_back(word);
        word.clear();
        in_word = false;
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote) {
            if (c == quote) quote = 0;
            else word += c;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            in_word = true;
        } else if (c == ' ' || c == '\t') {
            end_word();
        } else if (c == '#' && !in_word) {
            break;
        } else if (c == '|' || c == ';' || (c == '&' && i + 1 < line.size() && line[i + 1] == '&')) {
            end_word();
            if (c != ';' && i + 1 < line.size() && line[i + 1] == c) ++i;
            out.emplace_back();
        } else {
            word += c;
            in_word = true;
        }
    }
    end_word();
    std::erase_if(out, [](const std::vector<std::string>& words) { return words.empty(); });
    return out;
}

bool is_assignment(const std::string& word) {
    const std::size_t eq = word.find('=');
    return eq != std::string::npos && eq > 0 &&
           std::all_of(word.begin(), word.begin() + std::ptrdiff_t(eq), [](char c) { return std::isalnum(c) || c == '_'; });
}

bool is_program(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

// A program directory as the run command leaves it, and the build installed into a prefix.
class Documentation : public ::testing::Test {
protected:
    void SetUp() override {
        int status = 0;
        std::string out = test_support::run_command("\"" + (SOURCE / "scripts/fill_program_dir.sh").string() + "\" \"" +
                                                        BUILD.string() + "\" \"" + program_dir.string() + "\" 2>&1",
                                                    status);
        ASSERT_EQ(status, 0) << out;
        out = test_support::run_command("cmake --install \"" + BUILD.string() + "\" --prefix \"" + prefix.string() +
                                            "\" >/dev/null 2>&1 || echo failed",
                                        status);
        ASSERT_EQ(out, "");
    }

    // The directory a path of the documents names: ~/ZEP is the program directory, build/ the
    // build folder, any other relative path is taken from dir.
    fs::path resolve(const std::string& path, const fs::path& dir) const {
        if (path == "~/ZEP" || starts_with(path, "~/ZEP/")) return program_dir / path.substr(std::min<std::size_t>(6, path.size()));
        if (starts_with(path, "~")) return fs::path("/nonexistent/home") / path.substr(1);
        if (path == "build" || starts_with(path, "build/")) return BUILD / path.substr(std::min<std::size_t>(6, path.size()));
        if (starts_with(path, "/")) return path;
        return dir / path;
    }

    // What is wrong with one command of a block, "" when its program is there. dir is where the
    // block stands so far.
    std::string check(const std::vector<std::string>& command, fs::path& dir) const {
        std::size_t w = 0;
        while (w < command.size() && is_assignment(command[w])) ++w;
        if (w == command.size()) return "";
        const std::string& program = command[w];
        if (program == "cd") {
            const std::string target = w + 1 < command.size() ? command[w + 1] : "~";
            // A cd into the source folder's build/ or scripts/ is taken from the source folder.
            const fs::path to = resolve(target, starts_with(target, "./") ? dir : SOURCE);
            if (!fs::is_directory(to)) return "cd " + target + ": no such directory after the build";
            dir = to;
            return "";
        }
        if (starts_with(program, "./")) {
            return is_program(dir / program.substr(2)) ? "" : program + " is not a program in " + dir.string();
        }
        if (program.find('/') != std::string::npos) {
            return is_program(resolve(program, SOURCE)) ? "" : program + " is no program after the build";
        }
        // Our programs are in bin/ after an installation; any other name is the system's.
        if (starts_with(program, "zep")) {
            return is_program(prefix / "bin" / program) ? "" : program + " is not installed into bin/";
        }
        return "";
    }

    // Names of the files of a directory, directories with a final "/".
    static std::set<std::string> files_in(const fs::path& dir) {
        std::set<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(dir))
            names.insert(e.path().filename().string() + (e.is_directory() ? "/" : ""));
        return names;
    }

    test_support::ProgramDir cwd{test_support::EMPTY};
    fs::path program_dir = fs::path(cwd.path()) / "ZEP";
    fs::path prefix = fs::path(cwd.path()) / "prefix";
};

TEST_F(Documentation, EveryTypedCommandFindsItsProgram) {
    struct Document {
        const char* name;
        std::vector<Block> blocks;
    };
    const Document documents[] = {
        {"README.md", readme_commands(lines_of(SOURCE / "README.md"))},
        {"HANDBUCH.txt", manual_commands(lines_of(SOURCE / "docs/HANDBUCH.txt"))},
    };
    for (const Document& d : documents) {
        // The documents do mark commands; a parser that finds none would pass anything.
        EXPECT_GE(d.blocks.size(), 5u) << d.name;
        for (const Block& b : d.blocks) {
            fs::path dir = program_dir;
            for (const std::string& line : b.commands)
                for (const std::vector<std::string>& command : simple_commands(line)) {
                    const std::string wrong = check(command, dir);
                    EXPECT_EQ(wrong, "") << b.where << ": " << line;
                }
        }
    }
}

// The names in the first column of the README's program-directory table down to the row that
// begins what ZEP makes as the user works.
std::set<std::string> readme_program_files(const std::vector<std::string>& lines) {
    std::set<std::string> names;
    bool in_section = false;
    for (const std::string& line : lines) {
        if (starts_with(line, "## ")) in_section = line == "## The program directory";
        if (!in_section || !starts_with(line, "| ")) continue;
        const std::string cell = line.substr(2, line.find(" |", 1) - 2);
        if (cell.find("made by ZEP as you work") != std::string::npos) break;
        for (std::size_t at = cell.find('`'); at != std::string::npos; at = cell.find('`', at + 1)) {
            const std::size_t end = cell.find('`', at + 1);
            names.insert(cell.substr(at + 1, end - at - 1));
            at = end;
        }
    }
    return names;
}

// The names of an indented list of HANDBUCH ("    NAME[, NAME]   what ..."), from the line after
// the one beginning with start up to the line beginning with stop (or the first line that is
// not indented).
std::set<std::string> manual_list(const std::vector<std::string>& lines, const std::string& start,
                                  const std::string& stop) {
    std::set<std::string> names;
    auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return starts_with(l, start); });
    if (line == lines.end()) return names;
    for (++line; line != lines.end() && !starts_with(*line, stop); ++line) {
        if (line->empty()) continue;
        if (!starts_with(*line, "    ")) {
            if (!names.empty()) break;
            continue;
        }
        if ((*line)[4] == ' ') continue;  // the description goes on
        std::string first = line->substr(4, line->find("  ", 4) - 4);
        std::stringstream items(first);
        for (std::string name; std::getline(items, name, ',');) names.insert(name.substr(name.find_first_not_of(' ')));
    }
    return names;
}

std::string listed(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
}

TEST_F(Documentation, ProgramDirectoryListsNameWhatTheRunCommandPutsThere) {
    const std::set<std::string> there = files_in(program_dir);
    struct List {
        const char* name;
        std::set<std::string> files;
    };
    const List lists[] = {
        {"README.md, \"The program directory\"", readme_program_files(lines_of(SOURCE / "README.md"))},
        {"HANDBUCH, 13, \"Vom Installationsprogramm\"",
         manual_list(lines_of(SOURCE / "docs/HANDBUCH.txt"), "Vom Installationsprogramm", "Von ZEP angelegt:")},
    };
    for (const List& l : lists) {
        EXPECT_EQ(listed(l.files), listed(there)) << l.name << " against the program directory after the run command";
    }
    // The installer puts the same files there as the run command.
    const std::string script = [] {
        std::ifstream in(BUILD / "diskette/Install.INI");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    for (const std::string& f : there) {
        if (f.back() == '/') continue;
        // The template's name is longer than the 17 characters the installer's script holds.
        if (f == "Vorlage-Zahlungen.csv") continue;
        EXPECT_NE(script.find("\n" + f + " " + f + "\r\n"), std::string::npos) << f;
    }
}

TEST_F(Documentation, InstallationFolderListNamesWhatTheBuildPutsThere) {
    const std::set<std::string> named = manual_list(lines_of(SOURCE / "docs/HANDBUCH.txt"),
                                                    "Das Installationsverzeichnis (nach dem Übersetzen", "Starten Sie");
    EXPECT_EQ(listed(named), listed(files_in(BUILD / "diskette"))) << "HANDBUCH, 1, against build/diskette";
}

}  // namespace
