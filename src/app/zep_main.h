// The program's entry: start-up, the main loop and shutdown. Returns the exit status; the
// front ends install their host first.
#pragma once

#include <cstdint>

int zep_main();

extern std::int16_t quit_requested;
