// A fresh program directory for one test: a temporary directory holding the program's data
// files, made the current directory for the test's lifetime.
#pragma once

#include <string>
#include <vector>

namespace test_support {

// Tag for a program directory without data files.
struct Empty {};
inline constexpr Empty EMPTY{};

class ProgramDir {
public:
    explicit ProgramDir(Empty) : ProgramDir(std::vector<std::string>{}) {}
    // data_files: which of the built data files to copy (default: all of them).
    explicit ProgramDir(std::vector<std::string> data_files = {"formula.fmg", "Schrift.fnt",
                                                                 "Button.img", "BTree.BLZ",
                                                                 "Banken.BLZ", "Vorlage-Zahlungen.csv"});
    ~ProgramDir();
    ProgramDir(const ProgramDir&) = delete;
    ProgramDir& operator=(const ProgramDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    std::string read(const std::string& name) const;  // whole file, "" when missing
    void write(const std::string& name, const std::string& bytes) const;
    bool exists(const std::string& name) const;

private:
    std::string path_, previous_;
};

// The built program directory (data files, programs).
std::string built_program_dir();

}  // namespace test_support
