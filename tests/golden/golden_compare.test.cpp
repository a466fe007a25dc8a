// The comparison behind every golden screen, on a stored golden: one changed pixel fails it and
// leaves the actual and the difference picture in the build tree; the switch rewrites it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/golden.h"
#include "tests/support/program_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::Picture;

// Plays the screen just drawn in each comparison; the goldens it is held against are altered
// copies or missing files.
const std::string STORED = test_support::golden_dir() + "/window_shots/message-box.png";

// Counts pure red, the colour that marks a differing pixel in the difference picture. The count is
// right only while nothing else in that picture is pure red.
long red_pixels(const Picture& p) {
    long n = 0;
    for (std::size_t i = 0; i + 2 < p.rgb.size(); i += 3) n += p.rgb[i] == 255 && p.rgb[i + 1] == 0 && p.rgb[i + 2] == 0;
    return n;
}

// Takes ZEP_UPDATE_GOLDEN out of the environment for each test and puts it back afterwards. Left
// set, it would make matches_golden store the picture where these tests expect a failure.
class GoldenCompare : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string because the pointer from getenv may not survive the unsetenv and
        // setenv calls that follow.
        if (const char* v = std::getenv("ZEP_UPDATE_GOLDEN")) update_ = v;
        ::unsetenv("ZEP_UPDATE_GOLDEN");
        ASSERT_TRUE(test_support::read_png(STORED, stored));
        // CHANGES works out its byte offsets and row counts for 640 x 480, so another size must
        // stop the test here.
        ASSERT_EQ(stored.width, 640);
        ASSERT_EQ(stored.height, 480);
    }
    void TearDown() override {
        if (update_) ::setenv("ZEP_UPDATE_GOLDEN", update_->c_str(), 1);
        else ::unsetenv("ZEP_UPDATE_GOLDEN");
    }
    // Stores picture as the golden name under the test's own root.
    void store(const std::string& name, const Picture& picture) {
        // Names such as "compare/same.png" contain a directory that a new root does not have yet.
        fs::create_directories((fs::path(dir.path()) / name).parent_path());
        ASSERT_TRUE(test_support::write_png(dir.file(name), picture));
    }

    // The root handed to matches_golden, so that storing and rewriting touch only files in here
    // and not the goldens in golden_dir().
    test_support::ProgramDir dir{test_support::EMPTY};
    Picture stored;
    // Empty when the variable was not set, which TearDown must tell apart from set to an empty
    // string.
    std::optional<std::string> update_;
};

struct Change {
    const char* name;
    void (*apply)(Picture&);
    long pixels;        // how many differ from the stored picture afterwards
    const char* shown;  // what the failure says
};

// The second change flips the lowest bit of one blue byte, (200 * 640 + 100) * 3 + 2 = 384302, so
// even a difference of 1 in one channel must fail. The third drops row 479, and the 640 pixels
// without a counterpart all count as different.
const Change CHANGES[] = {
    {"same", [](Picture&) {}, 0, ""},
    {"one-pixel", [](Picture& p) { p.rgb[(200 * 640 + 100) * 3 + 2] ^= 1; }, 1,
     "1 pixel differs within x 100-100, y 200-200"},
    {"one-row-short", [](Picture& p) { p.height = 479, p.rgb.resize(640 * 479 * 3); }, 640,
     "size 640x480 instead of 640x479, 640 pixels differ within x 0-639, y 479-479"},
};

TEST_F(GoldenCompare, AChangedStoredPictureFailsAndLeavesActualAndDifference) {
    for (const Change& c : CHANGES) {
        SCOPED_TRACE(c.name);
        Picture golden = stored;
        c.apply(golden);
        const std::string name = std::string("compare/") + c.name + ".png";
        store(name, golden);
        const ::testing::AssertionResult result = test_support::matches_golden(STORED, name, dir.path());
        const std::string stem = test_support::failure_dir() + "/compare/" + c.name;
        if (c.pixels == 0) {
            EXPECT_TRUE(result);
            EXPECT_FALSE(fs::exists(stem + ".diff.png"));
            continue;
        }
        ASSERT_FALSE(result);
        const std::string message = result.message();
        EXPECT_NE(message.find(c.shown), std::string::npos) << message;
        EXPECT_NE(message.find(stem + ".actual.png"), std::string::npos) << message;
        EXPECT_NE(message.find(stem + ".diff.png"), std::string::npos) << message;

        Picture actual, diff;
        ASSERT_TRUE(test_support::read_png(stem + ".actual.png", actual));
        // The actual picture must be the screen as passed in, not the altered golden.
        EXPECT_EQ(test_support::compare(stored, actual).pixels, 0);
        ASSERT_TRUE(test_support::read_png(stem + ".diff.png", diff));
        // For the short golden this also shows that the difference picture covers the missing row,
        // with 640 red pixels.
        EXPECT_EQ(red_pixels(diff), c.pixels);
        // These failures are wanted, so their pictures are removed.
        fs::remove(stem + ".actual.png");
        fs::remove(stem + ".diff.png");
    }
}

// The last call, with the switch off again, passes only if the second one really wrote the file.
TEST_F(GoldenCompare, AMissingGoldenFailsUnlessTheSwitchStoresIt) {
    EXPECT_FALSE(test_support::matches_golden(STORED, "compare/missing.png", dir.path()));
    ::setenv("ZEP_UPDATE_GOLDEN", "1", 1);
    EXPECT_TRUE(test_support::matches_golden(STORED, "compare/missing.png", dir.path()));
    ::unsetenv("ZEP_UPDATE_GOLDEN");
    EXPECT_TRUE(test_support::matches_golden(STORED, "compare/missing.png", dir.path()));
}

TEST_F(GoldenCompare, TheSwitchRewritesAChangedGolden) {
    Picture golden = stored;
    // Flips the top bit of the first pixel's red, a change of 128.
    golden.rgb[0] ^= 0x80;
    store("compare/rewritten.png", golden);
    ::setenv("ZEP_UPDATE_GOLDEN", "1", 1);
    EXPECT_TRUE(test_support::matches_golden(STORED, "compare/rewritten.png", dir.path()));
    ::unsetenv("ZEP_UPDATE_GOLDEN");
    Picture now;
    ASSERT_TRUE(test_support::read_png(dir.file("compare/rewritten.png"), now));
    // Read back from disk, since success with the switch on does not show what was written.
    EXPECT_EQ(test_support::compare(stored, now).pixels, 0);
    EXPECT_TRUE(test_support::matches_golden(STORED, "compare/rewritten.png", dir.path()));
}

}  // namespace
