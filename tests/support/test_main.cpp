// The main of every test binary of the program and the installer: each test starts from the
// start-up state.
#include <gtest/gtest.h>

#include "tests/support/reset_for_test.h"

namespace {

class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
    // Before the fixture is built, so that what it sets up stays.
    void OnTestStart(const ::testing::TestInfo&) override { test_support::reset_for_test(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
    return RUN_ALL_TESTS();
}
