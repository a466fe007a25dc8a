// A fresh installation for one flow test: a temporary installation folder ("diskette") with a
// script written by the test, and a working folder ("work") that is the current directory, as
// the folder the installer is started from.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontends/headless/session.h"

namespace install_test {

namespace fs = std::filesystem;

// The heading of the test scripts: long enough for a dialog of 75 columns (54 typed ones).
inline const std::string LONG_HEADING =
    "Bitte geben Sie das Verzeichnis an, in das ZEP installiert werden soll:";

struct ScriptOptions {
    std::string heading = LONG_HEADING;
    std::string default_target = "ZEP";
    int dialog_column = 2;
    int dialog_row = 19;
};

// An Install.INI (code page 437 text, DOS line ends) installing the files into the target
// directory and creating its subdirectory \A.
std::string script_for(const std::vector<std::string>& files, const ScriptOptions& options = {});

class InstallFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the script and one small file per name into the installation folder.
    void prepare(const std::vector<std::string>& files, const ScriptOptions& options = {});
    void write(const fs::path& path, const std::string& bytes) const;
    std::string read(const fs::path& path) const;

    // The whole screen as text, for finding what a box or dialog says.
    static std::string screen_text(const headless::Session& s);
    // Adds a step that records the screen text while the program waits.
    void record_screen(headless::Session& s);
    int run(headless::Session& s);

    // Entries of a directory (names only), sorted.
    static std::vector<std::string> entries(const fs::path& dir);

    fs::path root, diskette, work;
    std::vector<std::string> screens;  // what record_screen saw, in order

private:
    fs::path previous_;
};

}  // namespace install_test
