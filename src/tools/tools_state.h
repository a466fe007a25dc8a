// The payment tools' run-time state and its reset to the start-up values: what the replace
// dialog keeps for its next use (tools_state.cpp).
#pragma once

void reset_tools_state();
