/*
 * Makes a temporary directory, fills it with the requested data files and switches the process
 * into it; destruction switches back and removes it. The current directory belongs to the whole
 * process, so directories that overlap in time must end in reverse order.
 */
#include "tests/support/program_dir.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace test_support {

std::string built_program_dir() { return ZEP_PROGRAM_DIR; }

ProgramDir::ProgramDir(std::vector<std::string> data_files) {
    std::string templ = (fs::temp_directory_path() / "zep-test-XXXXXX").string();
    // mkdtemp replaces the six X in templ itself, so templ holds the real name afterwards.
    if (!::mkdtemp(templ.data())) throw std::runtime_error("cannot make a temporary directory");
    path_ = templ;
    for (const std::string& name : data_files) {
        fs::path src = fs::path(built_program_dir()) / name;
        if (fs::exists(src)) {
            fs::copy_file(src, fs::path(path_) / name);
        } else {
            // Data files that are not generated yet are stood in for by placeholders.
            std::ofstream(fs::path(path_) / name, std::ios::binary) << std::string(16, '\0');
        }
    }
    previous_ = fs::current_path().string();
    fs::current_path(path_);
}

ProgramDir::~ProgramDir() {
    // The error code keeps failures from throwing out of the destructor. The directory is left
    // before it is removed.
    std::error_code ec;
    fs::current_path(previous_, ec);
    if (!std::getenv("ZEP_KEEP_TEST_DIRS")) fs::remove_all(path_, ec);
}

std::string ProgramDir::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void ProgramDir::write(const std::string& name, const std::string& bytes) const {
    std::ofstream(file(name), std::ios::binary) << bytes;
}

bool ProgramDir::exists(const std::string& name) const { return fs::exists(file(name)); }

}  // namespace test_support
