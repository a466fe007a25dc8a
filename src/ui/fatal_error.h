// The red box that ends the program when it cannot go on.
#pragma once

inline constexpr int FATAL_MEMORY = 0;
inline constexpr int FATAL_INTERNAL = 2;

[[noreturn]] void fatal_error(int column, int row, int kind);
