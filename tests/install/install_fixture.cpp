/*
 * Gives each installer test a temporary tree and runs install_main in it through a headless
 * session. SetUp moves the process into work, so a relative target lands there; prepare fills the
 * diskette, run plays the queued steps, and TearDown moves back before deleting the tree. The
 * current directory belongs to the whole process, so two such tests cannot run side by side in one
 * process.
 */
#include "tests/install/install_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "install/install_main.h"
#include "platform/cp437.h"

namespace install_test {

std::string script_for(const std::vector<std::string>& files, const ScriptOptions& o) {
    std::string s;
    auto line = [&s](const std::string& text) { s += cp437::from_utf8(text) + "\r\n"; };
    line("# test script");
    line("0, 0");
    line(std::to_string(o.dialog_column) + ", " + std::to_string(o.dialog_row));
    line("15, 1, 14");
    line("15, 4");
    line("0, 0");
    line("0, 0");
    line(o.heading);
    line(o.default_target);
    line("Copy@/V");
    line("\\");
    // File lines must follow a directory line; each file keeps its name in the target.
    for (const std::string& f : files) line(f + " " + f);
    line("\\A");
    line("~");
    return s;
}

void InstallFixture::SetUp() {
    // mkdtemp replaces the six X in place, so templ then holds the real path.
    std::string templ = (fs::temp_directory_path() / "zep-install-XXXXXX").string();
    if (!::mkdtemp(templ.data())) throw std::runtime_error("cannot make a temporary directory");
    root = templ;
    diskette = root / "diskette";
    work = root / "work";
    fs::create_directories(diskette);
    fs::create_directories(work);
    previous_ = fs::current_path();
    fs::current_path(work);
    set_source_dir(diskette.string());
}

void InstallFixture::TearDown() {
    std::error_code ec;
    fs::current_path(previous_, ec);
    // The variable keeps the tree for inspection, even when set to an empty value.
    if (!std::getenv("ZEP_KEEP_TEST_DIRS")) fs::remove_all(root, ec);
}

void InstallFixture::prepare(const std::vector<std::string>& files, const ScriptOptions& options) {
    write(diskette / "Install.INI", script_for(files, options));
    for (const std::string& f : files) write(diskette / f, "content of " + f + "\n");
}

void InstallFixture::write(const fs::path& path, const std::string& bytes) const {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string InstallFixture::read(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string InstallFixture::screen_text(const headless::Session& s) {
    std::string all;
    for (const std::string& row : s.text_grid()) all += row + "\n";
    return all;
}

void InstallFixture::record_screen(headless::Session& s) {
    // The step holds references and runs later, so s and the fixture must outlive the run.
    s.check([this, &s] { screens.push_back(screen_text(s)); });
}

int InstallFixture::run(headless::Session& s) { return s.run(install_main); }

std::vector<std::string> InstallFixture::entries(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // A directory that cannot be opened gives an empty list, just like an empty one.
    for (const auto& e : fs::directory_iterator(dir, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace install_test
