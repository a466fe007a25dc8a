// Running the whole program in a flow test.
#pragma once

#include <gtest/gtest.h>

#include "app/zep_main.h"
#include "frontends/headless/session.h"

namespace flow {

// Runs the program through every step; fails when it ended before the last one, so that no
// check is skipped unseen.
inline int run_all(headless::Session& s) {
    bool reached = false;
    s.check([&] { reached = true; });
    int status = s.run(zep_main);
    EXPECT_TRUE(reached) << "the program ended before the last step";
    return status;
}

// Closing a box or a pressed button waits for the mouse button, and the harness takes the next
// step at that wait already. A key without a meaning on the main screen lets the program get
// back to its loop first.
inline constexpr const char* SETTLE = "F5";

}  // namespace flow
