// The whole program back to the state a fresh process has: the stand-in machine's run-time state
// first, then each subsystem's in the order of the layers, up to the application frame. Start-up
// begins with it, and so does every test. The subsystems' globals are constant-initialised
// (constinit) to the same values, so they hold them before any code runs.
#pragma once

void reset_program();
